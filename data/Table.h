// A table of numbers read from delimited text (CSV, TSV, semicolon or whitespace
// separated): the X column and every numeric column beside it, with their names. This
// layer knows nothing of charts or windows; the viewer turns a table into line series.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rz {

// A file that cannot be charted; the message reads "FILE:LINE:COLUMN: reason" (or
// "FILE: reason" when no place in the file is to blame). The program exits with 2.
class ETableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TTableOptions {
  // ',', '\t', ';' or ' ' (any run of blanks and tabs); detected from the first lines
  // when unset.
  std::optional<char> Delimiter;
  // The X column: a 1-based column number or a header name; the first column when unset.
  std::optional<std::string> XColumn;
  // X is the row number (0, 1, 2 ...) and every column is a series.
  bool Index = false;
  // Memory the table may take; a file whose estimated need is larger is refused before
  // it is read. 0: what the machine has available.
  std::uint64_t MemoryLimit = 0;
  // How many threads may read a large file or text, each its own stretch of rows: 0 as
  // many as help on this machine (at most 8), 1 to read in this thread alone.
  unsigned Threads = 0;
};

// Progress of a load, shared with the thread that shows it: written by the reader,
// read by anyone; Cancel asks the reader to stop (it throws ETableCancelled).
struct TLoadProgress {
  std::atomic<std::uint64_t> BytesRead{0};
  std::atomic<std::uint64_t> TotalBytes{0};  // 0 when unknown (standard input, a pipe)
  std::atomic<std::uint64_t> Rows{0};
  std::atomic<bool> Cancel{false};
};

class ETableCancelled : public std::runtime_error {
 public:
  ETableCancelled() : std::runtime_error("cancelled") {}
};

struct TTableColumn {
  std::string Name;            // the header cell, else "Column N" (N 1-based)
  int FileColumn = 0;          // 1-based column number in the file
  std::vector<double> Values;  // one per row; NaN for a gap (empty or not a number)
  std::size_t Gaps = 0;        // NaN entries in Values
};

struct TTable {
  std::string SourceName;  // the path as given, or "standard input"
  std::string XName;       // the X column's header, "Column N", or "Row" for --index
  // X holds dates or date-times (ISO 8601): days since 30 December 1899, the fraction the
  // time of day. A date-time written without an offset is taken as written, on the wall
  // clock. Date-times written with one ("Z", "+02:00", "+0200") are placed on one
  // timeline shown in the offset of the first date-time in the file that has one: each is
  // turned to UTC and then to that first offset. So a file written in one zone reads
  // exactly as written, and a file that crosses a change of daylight saving time stays
  // in order.
  bool XDateTime = false;
  bool XAscending = true;  // every X is >= the one before
  std::vector<double> X;   // one per row
  std::vector<TTableColumn> Series;  // the numeric columns in file order
  // One line per column with cells that are not numbers, and per other loss, as
  // "FILE:LINE:COLUMN: column "NAME": 12 cells are not numbers (first "n/a"); drawn as gaps".
  std::vector<std::string> Warnings;
};

// Reads the file Path ("-": standard input). Throws ETableError for anything that cannot
// be charted, ETableCancelled when Progress->Cancel was set.
TTable ReadTableFile(const std::string& Path, const TTableOptions& Options,
                     TLoadProgress* Progress = nullptr);

// The checks the first whole lines of a file of FileSize bytes allow: throws what
// ReadTableText throws for those lines, and refuses a file too large for the memory.
void CheckTableHead(std::string_view Head, std::uint64_t FileSize, const std::string& SourceName,
                    const TTableOptions& Options);

// Reads a table held in memory; SourceName names it in messages.
TTable ReadTableText(std::string_view Text, const std::string& SourceName,
                     const TTableOptions& Options);

}  // namespace rz
