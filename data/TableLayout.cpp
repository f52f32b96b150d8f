/*
 * Finds a table's layout from the start of its text. FindLayout first turns away UTF-16, an empty
 * file, and text with a NUL or a malformed UTF-8 sequence in its first megabyte, along with
 * contradictory options. Split then cuts up to 100 records with the given delimiter, or with each
 * candidate delimiter in turn. Score rates each sample and Better picks the winner. From the
 * winning sample it decides the header, the column count, X and whether X holds dates, and it
 * counts the numeric columns and estimates the bytes per row. When the text ends before enough
 * whole rows, it returns NeedMoreText so the caller can call again with more text.
 */
#include "data/TableLayout.h"

#include <algorithm>
#include <cstring>

#include "data/DateTimeText.h"
#include "data/TableCells.h"

namespace rz::table {

namespace {

// How much of the table the layout is judged from.
constexpr std::size_t kSampleRecords = 100;
// CheckText looks at no more than this many bytes past the byte order mark.
constexpr std::size_t kCheckedBytes = std::size_t(1) << 20;
// At most this many non-empty X cells vote on whether X holds dates.
constexpr int kDateSample = 16;

// The record's cells are copied into strings, because ReadCell may return a view into the scratch
// string that the next cell overwrites.
struct TRecord {
  std::vector<std::string> Cells;
  std::size_t Start = 0, End = 0;  // End: after its newline
  std::int64_t Line = 0;           // 1-based
  int Newlines = 0;                // inside quoted cells
};

struct TSample {
  std::vector<TRecord> Records;
  std::size_t Pending = std::string_view::npos;  // where a record starts that the text cuts short
  std::int64_t PendingLine = 0;
  // The 1-based column of the cut cell; it is reported together with PendingLine when a quote
  // never closes.
  int PendingColumn = 1;  // of the cell that the text cuts short
  bool Unterminated = false;
};

[[noreturn]] void Fail(const std::string& Message) { throw ETableError(Message); }

// The line number counts every newline before At, including those inside quoted cells, so it is
// the line of the file, starting at 1.
std::string LineNote(std::string_view Text, std::size_t At) {
  return "line " + std::to_string(1 + std::count(Text.begin(), Text.begin() + std::ptrdiff_t(At), '\n'));
}

// A NUL byte or a byte sequence that is not UTF-8 in the first megabyte: not a table.
void CheckText(std::string_view Text, std::size_t From, bool AtEnd, const std::string& Source) {
  const std::size_t n = std::min(Text.size(), From + kCheckedBytes);
  // When the checked bytes stop before the real end of the text, a multi-byte character cut at
  // that edge is not an error.
  const bool cut = !AtEnd || n < Text.size();
  const auto* s = reinterpret_cast<const unsigned char*>(Text.data());
  for (std::size_t i = From; i < n;) {
    const unsigned c = s[i];
    if (c == 0) Fail(Source + ": binary data, not a table (a NUL byte on " + LineNote(Text, i) + ")");
    if (c < 0x80) {
      ++i;
      continue;
    }
    // The lead byte gives the number of continuation bytes. Lone continuation bytes, the overlong
    // leads C0 and C1, and leads from F5 up give -1 and fail.
    const int more = c >= 0xC2 && c <= 0xDF ? 1 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xF0 && c <= 0xF4 ? 3 : -1;
    bool ok = more > 0;
    for (int k = 1; ok && k <= more; ++k) {
      if (i + std::size_t(k) >= n) {
        // Returning here ends the whole check, which is harmless: the cut character is the last
        // one in range.
        if (cut) return;  // a character the sample cuts in two
        ok = false;
        break;
      }
      const unsigned t = s[i + std::size_t(k)];
      ok = (t & 0xC0) == 0x80;
      // The second byte is held to narrower ranges for some leads: E0 80 80 is an overlong form
      // and ED A0 80 is a surrogate, so both are refused.
      if (ok && k == 1) {  // overlong forms, surrogates, beyond U+10FFFF
        ok = !(c == 0xE0 && t < 0xA0) && !(c == 0xED && t > 0x9F) && !(c == 0xF0 && t < 0x90) &&
             !(c == 0xF4 && t > 0x8F);
      }
    }
    if (!ok) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", c);
      Fail(Source + ": not UTF-8 text (a byte " + hex + " on " + LineNote(Text, i) +
           "); save the table as UTF-8");
    }
    i += std::size_t(more) + 1;
  }
}

// Any reading at all counts here, nan and inf included. The numeric column count later in this
// file requires a finite value.
bool IsNumberLike(std::string_view Cell, char Delimiter) {
  double v;
  return CellNumber(Cell, TakesDecimalComma(Delimiter), v) != TNumber::None;
}

bool IsDate(std::string_view Cell) {
  TDateTimeText t;
  return ReadDateTime(Cell, t);
}

// The first records from From on, split at Delimiter; blank lines, comments and rows of
// empty cells are passed over as the parser passes over them.
TSample Split(std::string_view Text, std::size_t From, bool AtEnd, char Delimiter) {
  TSample sample;
  const char* const begin = Text.data();
  const char* const end = begin + Text.size();
  const char* p = begin + From;
  // Line numbers start from the line that holds From, so a skipped byte order mark does not shift
  // them.
  std::int64_t line = 1 + std::count(begin, p, '\n');
  std::string scratch;
  while (p < end && sample.Records.size() < kSampleRecords) {
    const char* q = p;
    while (q < end && IsBlank(*q, Delimiter)) ++q;
    if (q < end && (*q == '\n' || *q == '#')) {
      const void* nl = std::memchr(q, '\n', std::size_t(end - q));
      // A blank or comment line whose newline has not arrived yet ends the sample without marking
      // it pending.
      if (!nl && !AtEnd) break;
      p = nl ? static_cast<const char*>(nl) + 1 : end;
      ++line;
      continue;
    }
    if (q == end) break;
    TRecord r;
    r.Start = std::size_t(p - begin);
    r.Line = line;
    bool empty = true, cut = false;
    p = Delimiter == kWhitespace ? q : p;
    for (;;) {
      TCell cell;
      p = ReadCell(p, end, Delimiter, AtEnd, scratch, cell);
      r.Newlines += cell.Newlines;
      if (cell.Status != TCell::Complete) {
        cut = true;
        sample.Unterminated = cell.Status == TCell::Unterminated;
        sample.PendingColumn = int(r.Cells.size()) + 1;
        break;
      }
      // At most kMaxColumns + 1 cells are kept. That is enough for FindLayout to see that a row is
      // too wide, without storing an unbounded row.
      if (r.Cells.size() <= std::size_t(kMaxColumns)) r.Cells.emplace_back(cell.Text);
      empty = empty && cell.Text.empty();
      // After a cell, the whitespace delimiter skips the whole run of blanks and the others step
      // over their single delimiter. A newline ends the record, and End ends it as well, marking
      // it cut when more text may follow.
      if (p < end && *p != '\n' && Delimiter == kWhitespace)
        while (p < end && IsBlank(*p, kWhitespace)) ++p;  // the blanks that separate, and a CR
      else if (p < end && *p != '\n')
        ++p;
      else if (p < end) {
        ++p;
        break;
      } else {
        cut = !AtEnd;
        break;
      }
      // Under the whitespace delimiter, blanks at the end of a line close the record without
      // adding an empty last cell.
      if (Delimiter == kWhitespace && (p == end || *p == '\n')) {
        if (p < end) ++p;
        cut = p == end && !AtEnd && p[-1] != '\n';
        break;
      }
    }
    // A cut record stops the sample. Pending marks where it starts, so FindLayout can tell whether
    // it waits for more text or has a line that is too long.
    if (cut) {
      sample.Pending = r.Start;
      sample.PendingLine = line;
      break;
    }
    // The next record's line counts the newlines inside quoted cells as well as the newline that
    // ends this one.
    line += 1 + r.Newlines;
    r.End = std::size_t(p - begin);
    if (!empty) sample.Records.push_back(std::move(r));
  }
  return sample;
}

struct TScore {
  bool Viable = false;
  std::size_t Agreeing = 0, Records = 1;  // records with the most common cell count
  double Numeric = 0;                     // share of data cells that are numbers or dates
};

// Each record is measured up to its last non-empty cell. The most common length wins, and a tie
// goes to the shorter length, because the counts are sorted and only a strictly larger run
// replaces the best. For counts {3,3,3,4} the mode is 3 with 3 agreeing.
TScore Score(const TSample& Sample, char Delimiter) {
  TScore s;
  const auto& records = Sample.Records;
  if (records.empty()) return s;
  // Cells up to the last that is not empty: a trailing delimiter does not make a row longer.
  std::vector<std::size_t> counts;
  for (const TRecord& r : records) {
    std::size_t n = r.Cells.size();
    while (n > 0 && r.Cells[n - 1].empty()) --n;
    counts.push_back(n);
  }
  std::sort(counts.begin(), counts.end());
  std::size_t mode = 0, best = 0;
  for (std::size_t i = 0; i < counts.size();) {
    std::size_t j = i;
    while (j < counts.size() && counts[j] == counts[i]) ++j;
    if (j - i > best) best = j - i, mode = counts[i];
    i = j;
  }
  // A delimiter that splits most rows into fewer than two cells is not viable.
  s.Viable = mode >= 2;
  s.Agreeing = best;
  s.Records = records.size();
  std::size_t cells = 0, numeric = 0;
  // The first record is left out when there is more than one, since it may be a header.
  for (std::size_t i = records.size() > 1 ? 1 : 0; i < records.size(); ++i)
    for (const std::string& c : records[i].Cells)
      if (!c.empty()) ++cells, numeric += IsNumberLike(c, Delimiter) || IsDate(c);
  s.Numeric = cells ? double(numeric) / double(cells) : 0;
  return s;
}

// The agreeing shares are compared by cross multiplication, which needs no division. 90 of 100
// against 50 of 50 gives 4500 against 5000, so b wins. The small margin on Numeric leaves near
// ties to the candidate tried first.
bool Better(const TScore& a, const TScore& b) {
  if (a.Viable != b.Viable) return a.Viable;
  const auto l = a.Agreeing * b.Records, r = b.Agreeing * a.Records;
  if (l != r) return l > r;
  return a.Numeric > b.Numeric + 1e-9;
}

// At most 20 columns are named, so the error message for a wide table stays short.
std::string ColumnList(const TTableLayout& Layout) {
  std::string list;
  for (int c = 0; c < Layout.Columns; ++c) {
    if (c == 20) {
      list += ", ... (" + std::to_string(Layout.Columns) + " in all)";
      break;
    }
    list += (c ? ", " : "") + std::to_string(c + 1) + " \"" + Layout.Name(c) + "\"";
  }
  return list;
}

// A header cell equal to Wanted takes precedence, then a 1-based column number. Fewer than 10
// digits keeps stoi in the int range: "3" gives column index 2. Fail throws, so the function never
// falls off its end.
int FindXColumn(const TTableLayout& Layout, const std::string& Wanted, const std::string& Source) {
  for (int c = 0; c < Layout.Columns && Layout.HasHeader; ++c)
    if (Layout.Header[std::size_t(c)] == Wanted) return c;
  if (!Wanted.empty() && Wanted.size() < 10 && std::all_of(Wanted.begin(), Wanted.end(), [](char ch) {
        return ch >= '0' && ch <= '9';
      })) {
    const int n = std::stoi(Wanted);
    if (n >= 1 && n <= Layout.Columns) return n - 1;
  }
  Fail(Source + ": no column \"" + Wanted + "\" to take as X; the columns are " + ColumnList(Layout));
}

}  // namespace

// c must be below Columns, and Header holds Columns cells whenever HasHeader is set.
std::string TTableLayout::Name(int c) const {
  if (HasHeader && !Header[std::size_t(c)].empty()) return Header[std::size_t(c)];
  return "Column " + std::to_string(c + 1);
}

TLayoutFound FindLayout(std::string_view Text, bool AtEnd, const TTableOptions& Options, const std::string& Source,
                        TTableLayout& Layout) {
  std::size_t from = 0;
  // A UTF-8 byte order mark is skipped by starting every scan at byte 3, so the offsets stay
  // offsets into Text.
  if (Text.starts_with("\xEF\xBB\xBF")) from = 3;
  if (Text.starts_with("\xFF\xFE") || Text.starts_with("\xFE\xFF"))
    Fail(Source + ": UTF-16 text, not a table; save the table as UTF-8");
  // Text is known to be empty only when nothing follows it.
  if (Text.size() == from && AtEnd) Fail(Source + ": the file is empty");
  CheckText(Text, from, AtEnd, Source);
  if (Options.Index && Options.XColumn)
    Fail(Source + ": X is either a column or the row number, not both");
  if (Options.Delimiter && *Options.Delimiter != ',' && *Options.Delimiter != '\t' && *Options.Delimiter != ';' &&
      *Options.Delimiter != ' ')
    Fail(Source + ": the delimiter must be a comma, a tab, a semicolon or blanks");

  // The delimiter: the one given, else the candidate whose rows agree best on their
  // number of cells (two at least), then whose cells are numbers most often, then the
  // first in this order.
  const char candidates[] = {'\t', ',', ';', ' '};
  char delimiter = Options.Delimiter.value_or(',');
  TSample sample;
  if (Options.Delimiter) {
    sample = Split(Text, from, AtEnd, delimiter);
  } else {
    TScore best;
    bool first = true;
    // Each candidate is tried in the order tab, comma, semicolon, blank. The first is taken
    // unconditionally and a later one only when it is strictly Better, so ties keep the earlier
    // delimiter.
    for (char d : candidates) {
      TSample s = Split(Text, from, AtEnd, d);
      const TScore score = Score(s, d);
      if (first || Better(score, best)) {
        best = score;
        delimiter = d;
        sample = std::move(s);
        first = false;
      }
    }
    // With one column, any delimiter splits it the same way, so the comma is used.
    if (!best.Viable && delimiter != ',') {  // one column: any delimiter splits it the same
      delimiter = ',';
      sample = Split(Text, from, AtEnd, delimiter);
    }
  }

  // When fewer than two whole records were found and a row was cut by the end of the text, not by
  // an open quote, the row is either too long or waits for more text.
  if (sample.Pending != std::string_view::npos && sample.Records.size() < 2 && !sample.Unterminated) {
    if (Text.size() - sample.Pending > kMaxLineBytes)
      Fail(Source + ":" + std::to_string(sample.PendingLine) + ":1: a line longer than 16 MiB");
    if (!AtEnd) return TLayoutFound::NeedMoreText;
  }
  if (sample.Records.empty()) {
    if (!AtEnd) return TLayoutFound::NeedMoreText;
    if (sample.Unterminated)
      Fail(Source + ":" + std::to_string(sample.PendingLine) + ":" + std::to_string(sample.PendingColumn) +
           ": a quote opens here and never closes");
    Fail(Source + ": no rows, only blank lines and comments");
  }

  Layout = TTableLayout{};
  Layout.Delimiter = delimiter;
  const TRecord& first = sample.Records.front();
  // The first row is a header when any of its non-empty cells is neither a number nor a date.
  Layout.HasHeader = std::any_of(first.Cells.begin(), first.Cells.end(), [&](const std::string& c) {
    return !c.empty() && !IsNumberLike(c, delimiter) && !IsDate(c);
  });
  // Split keeps up to kMaxColumns + 1 cells, so more than kMaxColumns cells here means the first
  // row is too wide.
  if (first.Cells.size() > std::size_t(kMaxColumns))
    Fail(Source + ":" + std::to_string(first.Line) + ":" + std::to_string(kMaxColumns + 1) + ": more than " +
         std::to_string(kMaxColumns) + " columns");
  Layout.Columns = int(first.Cells.size());
  if (Layout.HasHeader) Layout.Header = first.Cells;

  // Without either option XColumn keeps its default of 0, the first column.
  if (Options.Index)
    Layout.XColumn = -1;
  else if (Options.XColumn)
    Layout.XColumn = FindXColumn(Layout, *Options.XColumn, Source);

  const std::size_t firstData = Layout.HasHeader ? 1 : 0;
  if (Layout.HasHeader) {
    // Data starts after the header, and its line counts the newlines inside the header's quoted
    // cells.
    Layout.DataStart = first.End;
    Layout.DataStartLine = first.Line + 1 + first.Newlines;
  } else {
    Layout.DataStart = first.Start;
    Layout.DataStartLine = first.Line;
  }

  // X holds dates when more of its first cells are dates than numbers.
  if (Layout.XColumn >= 0) {
    int dates = 0, numbers = 0, seen = 0;
    for (std::size_t i = firstData; i < sample.Records.size() && seen < kDateSample; ++i) {
      const auto& cells = sample.Records[i].Cells;
      // Rows too short to reach X, and empty X cells, do not vote; a tie between dates and numbers
      // goes to numbers.
      if (std::size_t(Layout.XColumn) >= cells.size() || cells[std::size_t(Layout.XColumn)].empty()) continue;
      const std::string& x = cells[std::size_t(Layout.XColumn)];
      ++seen;
      TDateTimeText t;
      if (ReadDateTime(x, t)) {
        ++dates;
        if (t.HasOffset && !Layout.FirstOffset) Layout.FirstOffset = t.OffsetSeconds;
      } else if (IsNumberLike(x, delimiter)) {
        ++numbers;
      }
    }
    Layout.XDateTime = dates > numbers;
    // An offset is kept only when X holds dates, because only date cells use it.
    if (!Layout.XDateTime) Layout.FirstOffset.reset();
  }

  // A column counts as numeric as soon as any sampled data row holds a finite number in it; once
  // set, the flag is not cleared. X is never flagged, so it is left out of the count.
  std::vector<char> numeric(std::size_t(Layout.Columns), 0);
  for (std::size_t i = firstData; i < sample.Records.size(); ++i) {
    const auto& cells = sample.Records[i].Cells;
    for (std::size_t c = 0; c < cells.size() && c < numeric.size(); ++c)
      if (int(c) != Layout.XColumn && !numeric[c]) {
        double v;
        numeric[c] = CellNumber(cells[c], TakesDecimalComma(delimiter), v) == TNumber::Finite;
      }
  }
  Layout.NumericColumns = int(std::count(numeric.begin(), numeric.end(), 1));
  // The mean length spans from the first data record to the end of the last one. For example, 99
  // rows from byte 40 to byte 2020 give 20 bytes per row.
  if (sample.Records.size() > firstData)
    Layout.BytesPerRow = double(sample.Records.back().End - sample.Records[firstData].Start) /
                         double(sample.Records.size() - firstData);
  // Records is non-empty here, because an empty sample has already thrown or asked for more text.
  // The search covers the header too.
  Layout.SampleHasQuotes = std::memchr(Text.data(), '"', std::min(Text.size(), sample.Records.back().End)) != nullptr;
  return TLayoutFound::Yes;
}

}  // namespace rz::table
