/*
 * Joins the parts that parsers read from consecutive stretches of a file into one table, in file
 * order. A part that stopped on cancel or error ends the load, with parser lines turned into file
 * lines. Each column's gaps are counted from the parts' number counts, and each part's blocks are
 * then drained into one vector per column. X and the numeric series are chosen from those vectors,
 * and warnings are written for cells that are not numbers. ETableError is raised when nothing can
 * be drawn.
 */
#include "data/TableAssembly.h"

#include <cmath>
#include <limits>

namespace rz::table {

namespace {

[[noreturn]] void Fail(const std::string& Message) { throw ETableError(Message); }

std::string Place(const std::string& Source, std::int64_t Line, int Column) {
  return Source + ":" + std::to_string(Line) + ":" + std::to_string(Column) + ": ";
}

// A cell's text as a message shows it: on one line, at most 40 bytes.
std::string Shown(std::string_view Text) {
  constexpr std::size_t kMax = 40;
  std::string s(Text.substr(0, kMax));
  if (Text.size() > kMax) {
    while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
    if (!s.empty() && static_cast<unsigned char>(s.back()) >= 0xC0) s.pop_back();
    s += "...";
  }
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return "\"" + s + "\"";
}

// Cells(1) is "1 cell is", Cells(12) is "12 cells are".
std::string Cells(std::uint64_t n) { return n == 1 ? "1 cell is" : std::to_string(n) + " cells are"; }

}  // namespace

TTable AssembleTable(const std::vector<TTableParser*>& Parts, const TTableLayout& Layout, const std::string& Source,
                     TLoadProgress* Progress) {
  const int columns = Layout.Columns, x = Layout.XColumn;
  std::vector<TCellCount> notNumbers(static_cast<std::size_t>(columns));
  TCellCount xEmpty;
  std::uint64_t rows = 0, dataRows = 0;
  std::int64_t line = Layout.DataStartLine;  // where the part starts
  for (TTableParser* part : Parts) {
    if (part->Stopped == TTableParser::TStop::Cancelled) throw ETableCancelled();
    if (part->Stopped == TTableParser::TStop::Error) {
      const TParseError& e = *part->Error;
      // A negative line marks an error with no place; otherwise the part's own line is offset by
      // the line where the part starts.
      Fail(e.Line < 0 ? Source + ": " + e.Reason : Place(Source, line + e.Line, e.Column) + e.Reason);
    }
    for (std::size_t c = 0; c < notNumbers.size(); ++c) notNumbers[c].Add(part->NotNumbers[c], line);
    xEmpty.Add(part->XEmpty, line);
    rows += part->Values.Rows();
    dataRows += part->DataRows;
    line += part->Lines;
  }

  TTable table;
  table.SourceName = Source;
  table.XDateTime = Layout.XDateTime;
  table.XName = x < 0 ? "Row" : Layout.Name(x);
  const std::string xColumn = x < 0 ? "" : "column \"" + table.XName + "\"";
  // No rows were committed. Either the file had no data rows at all, or every one was left out for
  // its X cell.
  if (!rows) {
    if (!dataRows) Fail(Source + (Layout.HasHeader ? ": a header but no data rows" : ": no rows"));
    const TCellCount& bad = notNumbers[std::size_t(x)];
    if (bad.Count)
      Fail(Place(Source, bad.FirstLine, x + 1) + xColumn + ", which is X, holds no " +
           (Layout.XDateTime ? "dates" : "numbers") + " (first " + Shown(bad.FirstText) + ")");
    Fail(Place(Source, xEmpty.FirstLine, x + 1) + xColumn + ", which is X, is empty");
  }

  // The columns that held a number somewhere, joined block by block in file order; each
  // block is freed once taken, so the table never needs the room of its values twice.
  std::vector<std::size_t> gaps(static_cast<std::size_t>(columns), rows);
  for (int c = 0; c < columns; ++c)
    for (TTableParser* part : Parts) gaps[std::size_t(c)] -= part->Values.Numbers(c);
  std::vector<std::vector<double>> values(static_cast<std::size_t>(columns));
  // Huge pages for the first 16 columns: the pages not yet full then take 32 MiB at most.
  for (int c = 0, huge = 0; c < columns; ++c)
    if (gaps[std::size_t(c)] < rows) ReserveValues(values[std::size_t(c)], rows, huge++ < 16);
  for (TTableParser* part : Parts)
    part->Values.Drain([&](int c, const double* v, std::size_t n) {
      std::vector<double>& out = values[std::size_t(c)];
      // Columns without numbers are still drained, so that their blocks are unmapped.
      if (gaps[std::size_t(c)] == rows) return;
      if (v)
        out.insert(out.end(), v, v + n);
      else
        out.insert(out.end(), n, std::numeric_limits<double>::quiet_NaN());
    });

  if (x >= 0) {
    table.X = std::move(values[std::size_t(x)]);
  } else {
    table.X.resize(rows);
    for (std::size_t i = 0; i < rows; ++i) table.X[i] = double(i);
  }
  // The scan stops at the first X smaller than the one before.
  for (std::size_t i = 1; i < table.X.size() && table.XAscending; ++i) table.XAscending = table.X[i] >= table.X[i - 1];

  if (x >= 0) {
    const std::string what = Layout.XDateTime ? "date" : "number";
    const TCellCount& bad = notNumbers[std::size_t(x)];
    if (bad.Count)
      table.Warnings.push_back(Place(Source, bad.FirstLine, x + 1) + xColumn + ": " + Cells(bad.Count) + " not " +
                               (bad.Count == 1 ? "a " + what + " (" : what + "s (first ") + Shown(bad.FirstText) +
                               (bad.Count == 1 ? "); its row is left out" : "); their rows are left out"));
    if (xEmpty.Count)
      table.Warnings.push_back(Place(Source, xEmpty.FirstLine, x + 1) + xColumn + ": " + Cells(xEmpty.Count) +
                               (xEmpty.Count == 1 ? " empty; its row is left out" : " empty; their rows are left out"));
  }
  for (int c = 0; c < columns; ++c) {
    if (c == x) continue;
    const std::string name = Layout.Name(c);
    const TCellCount& bad = notNumbers[std::size_t(c)];
    if (gaps[std::size_t(c)] == rows) {
      const bool named = Layout.HasHeader && !Layout.Header[std::size_t(c)].empty();
      // A column with no numbers is left out; it is reported only when the header names it or it
      // held cells that are not numbers.
      if (named || bad.Count) table.Warnings.push_back(Source + ": column \"" + name + "\" holds no numbers; not drawn");
      continue;
    }
    if (bad.Count)
      table.Warnings.push_back(Place(Source, bad.FirstLine, c + 1) + "column \"" + name + "\": " + Cells(bad.Count) +
                               (bad.Count == 1 ? " not a number (" : " not numbers (first ") + Shown(bad.FirstText) +
                               (bad.Count == 1 ? "); drawn as a gap" : "); drawn as gaps"));
    table.Series.push_back(TTableColumn{name, c + 1, std::move(values[std::size_t(c)]), gaps[std::size_t(c)]});
  }
  // Picks the message by case: no X column, a file of one column, or X beside columns that hold no
  // numbers.
  if (table.Series.empty()) {
    if (x < 0) Fail(Source + ": no column holds numbers");
    if (columns == 1)
      Fail(Source + ": one column only, " + xColumn + ", which is X; nothing to draw against it (--index draws it " +
           "against the row number)");
    Fail(Source + ": no column beside X (" + xColumn + ") holds numbers");
  }
  if (Progress) Progress->Rows = rows;
  return table;
}

}  // namespace rz::table
