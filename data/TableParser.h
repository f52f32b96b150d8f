// The record parser: turns the rows of a stretch of text into columns of numbers, once the
// layout is known. One parser reads one stretch; a large file is read by several at once,
// each from a line start of its own, and their results are joined in file order (see
// TableReader.cpp), so nothing here depends on what came before the stretch: lines are
// counted from its start and the reader adds the lines before it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/ColumnBlocks.h"
#include "data/Table.h"
#include "data/TableLayout.h"

namespace rz::table {

// Cells of one column that were not what the column holds, or (for X) empty.
struct TCellCount {
  std::uint64_t Count = 0;
  std::int64_t FirstLine = 0;  // relative to the stretch's start, 0-based
  std::string FirstText;
  void Add(std::uint64_t n, std::int64_t Line, std::string_view Text) {
    if (!Count) FirstLine = Line, FirstText = Text;
    Count += n;
  }
  void Add(const TCellCount& Later, std::int64_t LineShift) {
    if (Later.Count) Add(Later.Count, Later.FirstLine + LineShift, Later.FirstText);
  }
};

struct TParseError {
  std::int64_t Line = -1;  // relative to the stretch's start, 0-based; -1: no place
  int Column = 0;          // 1-based
  std::string Reason;
};

struct TParseSetup {
  TTableLayout Layout;
  TLoadProgress* Progress = nullptr;  // Rows counted and Cancel looked at once per MiB
  // Bytes one row takes once charted, and how many may be taken; 0: no limit.
  double BytesPerRow = 0;
  std::uint64_t MemoryLimit = 0;
};

// "too large for the memory: charting it takes about 2.1 GB, and 1.5 GB is available"
std::string TooLargeReason(double Bytes, std::uint64_t Available);

class TTableParser {
 public:
  enum class TStop {
    End,         // the text is read
    Limit,       // a row starts at or after the limit
    Incomplete,  // the text ends inside a row and more may follow: call again with it
    Error,
    Cancelled,
  };

  TTableParser(const TParseSetup& Setup, std::optional<std::int32_t> FirstOffset);

  // Reads the rows of [Begin, End) up to the first row that starts at or after Limit.
  // AtEnd: nothing follows End. After Incomplete, StopAt is the start of the row cut short;
  // call again with the text from there on.
  TStop Run(const char* Begin, const char* End, const char* Limit, bool AtEnd);

  const char* StopAt = nullptr;
  TStop Stopped = TStop::End;  // what the last Run returned
  std::int64_t Lines = 0;  // newlines passed
  std::uint64_t DataRows = 0;  // rows with a cell that is not empty, kept or not
  TColumnBlocks Values;
  std::vector<TCellCount> NotNumbers;  // per column
  TCellCount XEmpty;
  // The offset the date-times of X are shown in: the first one met, or the one given.
  std::optional<std::int32_t> FirstOffset;
  bool OffsetAdopted = false;  // whether FirstOffset was met here rather than given
  std::optional<TParseError> Error;

 private:
  template <char D>
  TStop RunAs(const char* p, const char* End, const char* Limit, bool AtEnd);
  bool Check(const char* p, const char* End);
  double XDateValue(std::string_view Text, bool& Ok);

  const TParseSetup& FSetup;
  const char* FNextCheck = nullptr;
  std::uint64_t FReportedRows = 0;
  std::string FScratch;
  struct TPending {
    int Column;
    std::int64_t Line;
    std::size_t Offset, Size;  // in FPendingText
  };
  std::vector<TPending> FPending;  // cells of the row being read that are not numbers
  std::string FPendingText;
};

}  // namespace rz::table
