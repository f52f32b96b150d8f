/*
 * Parses the data rows of one stretch of text into column values. Run picks a RunAs instance for
 * the layout's delimiter, so the delimiter is a constant inside the cell loop. RunAs reads row by
 * row: a plain number is read where it stands by ReadNumber, and any other cell goes through
 * ReadCell and then CellNumber, or XDateValue for a date X. A row's values go to Values and are
 * committed only when the row is whole and its X is a number; otherwise they are discarded. Cells
 * that are not numbers are counted per column in NotNumbers, and empty X cells in XEmpty. StopAt
 * tells the caller where reading stopped, and a row the text cuts short is given back whole so it
 * can be read again with more text.
 */
#include "data/TableParser.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

#include "data/DateTimeText.h"
#include "data/TableCells.h"

namespace rz::table {

namespace {

// Progress and cancelling are looked at once per this many bytes.
constexpr std::ptrdiff_t kCheckBytes = std::ptrdiff_t(1) << 20;

enum TKind { Empty, Number, NotNumber };

}  // namespace


// Values and NotNumbers get at least one slot even when the layout has no columns.
TTableParser::TTableParser(const TParseSetup& Setup, std::optional<std::int32_t> Offset)
    : Values(std::max(Setup.Layout.Columns, 1)),
      NotNumbers(std::size_t(std::max(Setup.Layout.Columns, 1))),
      FirstOffset(Offset),
      FSetup(Setup) {}

// FNextCheck is reset to Begin so the first row of each run checks for progress and cancelling,
// and Stopped keeps the result.
TTableParser::TStop TTableParser::Run(const char* Begin, const char* End, const char* Limit, bool AtEnd) {
  FNextCheck = Begin;
  switch (FSetup.Layout.Delimiter) {
    case '\t': return Stopped = RunAs<'\t'>(Begin, End, Limit, AtEnd);
    case ';': return Stopped = RunAs<';'>(Begin, End, Limit, AtEnd);
    case ' ': return Stopped = RunAs<' '>(Begin, End, Limit, AtEnd);
    default: return Stopped = RunAs<','>(Begin, End, Limit, AtEnd);
  }
}

// The next check comes 1 MiB further on, or at End. Rows are reported as the difference since the
// last report, so the shared counter can sum several parsers. The memory check multiplies the rows
// so far by BytesPerRow: 200 bytes times 5 million rows is 1e9, which fails a limit of 8e8. Line
// -1 marks an error that belongs to no line.
bool TTableParser::Check(const char* p, const char* End) {
  FNextCheck = End - p > kCheckBytes ? p + kCheckBytes : End;
  if (TLoadProgress* progress = FSetup.Progress) {
    progress->Rows.fetch_add(Values.Rows() - FReportedRows, std::memory_order_relaxed);
    FReportedRows = Values.Rows();
    if (progress->Cancel.load(std::memory_order_relaxed)) return false;
  }
  if (FSetup.MemoryLimit && FSetup.BytesPerRow * double(Values.Rows()) > double(FSetup.MemoryLimit)) {
    Error = TParseError{-1, 0, TooLargeReason(FSetup.BytesPerRow * double(Values.Rows()), FSetup.MemoryLimit) +
                                   " (after " + std::to_string(Values.Rows()) + " rows)"};
    return false;
  }
  return true;
}

// The first offset seen is adopted when none was given, and every later value gets the difference
// between that offset and its own as a shift. With +02:00 adopted, a +00:00 cell is passed a shift
// of 7200 seconds.
double TTableParser::XDateValue(std::string_view Text, bool& Ok) {
  TDateTimeText t;
  Ok = ReadDateTime(Text, t);
  if (!Ok) return 0;
  std::int64_t shift = 0;
  if (t.HasOffset) {
    if (!FirstOffset) {
      FirstOffset = t.OffsetSeconds;
      OffsetAdopted = true;
    }
    shift = std::int64_t(*FirstOffset) - t.OffsetSeconds;
  }
  return DateTimeValue(t, shift);
}

template <char D>
TTableParser::TStop TTableParser::RunAs(const char* p, const char* const End, const char* const Limit,
                                        const bool AtEnd) {
  constexpr bool WS = D == kWhitespace;
  constexpr bool DC = TakesDecimalComma(D);
  const TTableLayout& layout = FSetup.Layout;
  const int columns = layout.Columns;
  const int xColumn = layout.XColumn;
  const bool xDates = layout.XDateTime;
  TCell cell;

  const char* rowStart = p;
  std::int64_t rowLine = Lines;
  int written = 0;  // columns of the row set so far
  // Discarding the written columns and rewinding Lines and StopAt to the row start lets the next
  // run read the whole row again.
  auto cut = [&] {  // the text ends inside this row: it is read again with what follows
    Values.Discard(written);
    Lines = rowLine;
    StopAt = rowStart;
    return TStop::Incomplete;
  };
  auto fail = [&](std::int64_t Line, int Column, std::string Reason) {
    Error = TParseError{Line, Column, std::move(Reason)};
    StopAt = rowStart;
    return TStop::Error;
  };

  for (;;) {
    if (p == End) {
      StopAt = End;
      return TStop::End;
    }
    // Limit is checked only between rows, so a stretch never ends in the middle of a row.
    if (p >= Limit) {
      StopAt = p;
      return TStop::Limit;
    }
    if (p >= FNextCheck && !Check(p, End)) {
      StopAt = p;
      return Error ? TStop::Error : TStop::Cancelled;
    }
    rowStart = p;
    rowLine = Lines;

    // Blank lines and comments.
    const char* q = p;
    while (q < End && IsBlank(*q, D)) ++q;
    // A line of nothing but blanks up to End may still go on in later text, so it is handed back
    // unless AtEnd.
    if (q == End) {
      if (!AtEnd) return cut();
      StopAt = End;
      return TStop::End;
    }
    if (*q == '\n' || *q == '#') {
      const void* nl = *q == '\n' ? q : std::memchr(q, '\n', std::size_t(End - q));
      if (!nl) {
        if (!AtEnd) return cut();
        StopAt = End;
        return TStop::End;
      }
      p = static_cast<const char*>(nl) + 1;
      ++Lines;
      continue;
    }
    // Under the whitespace delimiter, leading blanks would otherwise be read as an empty first
    // cell.
    if constexpr (WS) p = q;

    FPending.clear();
    FPendingText.clear();
    written = 0;
    int c = 0;
    bool any = false;
    TKind xKind = Empty;
    std::int64_t xLine = rowLine;
    std::size_t xText = 0, xSize = 0;
    for (;;) {
      const std::int64_t cellLine = Lines;
      const char* s = p;
      if constexpr (!WS)
        while (s < End && IsBlank(*s, D)) ++s;
      TKind kind = Empty;
      double v = 0;
      const char* next = s;  // where the cell ends: a delimiter, a newline or End
      std::string_view text;
      if (s < End && *s != '\n' && (WS || *s != D)) {
        bool done = false;
        // The common case first: a plain number, read where it stands.
        if (*s != '"' && !(c == xColumn && xDates)) {
          const char* e;
          const TNumber n = ReadNumber(s, End, DC, v, e);
          if (n != TNumber::None) {
            const char* t = e;
            if constexpr (WS) {
              // Under the whitespace delimiter the number must end at a blank, a newline or End.
              // "12abc" fails this and goes through ReadCell, where it becomes NotNumber.
              done = t == End || EndsCell(*t, D);
            } else {
              // With other delimiters, blanks may follow the number before the delimiter: "12 ,"
              // still reads as 12.
              if (t < End && *t != D) {
                while (t < End && IsBlank(*t, D)) ++t;
              }
              done = t == End || *t == D || *t == '\n';
            }
            if (done) {
              next = t;
              // nan, inf and values that overflow a double come back NonFinite and count as not
              // numbers, so only finite values are charted.
              kind = n == TNumber::Finite ? Number : NotNumber;
              text = std::string_view(s, std::size_t(e - s));
            }
          }
        }
        if (!done) {
          // ReadCell takes AtEnd so that a cell reaching End only counts as incomplete when more
          // text may follow.
          next = ReadCell(s, End, D, AtEnd, FScratch, cell);
          if (cell.Status == TCell::Incomplete) return cut();
          if (cell.Status == TCell::Unterminated) return fail(cellLine, c + 1, "a quote opens here and never closes");
          Lines += cell.Newlines;
          text = cell.Text;
          if (text.empty()) {
            kind = Empty;
          } else if (c == xColumn && xDates) {
            bool ok;
            v = XDateValue(text, ok);
            kind = ok ? Number : NotNumber;
          } else {
            kind = CellNumber(text, DC, v) == TNumber::Finite ? Number : NotNumber;
          }
        }
      }

      if (c < columns) {
        any = any || kind != Empty;
        if (c == xColumn) {
          xKind = kind;
          xLine = cellLine;
          if (kind == Number) {
            Values.Set(c, v);
          } else {
            Values.SetGap(c);
            // The text of X is kept only while the X column has no not-number recorded yet, so at
            // most the first example is stored.
            if (kind == NotNumber && !NotNumbers[std::size_t(c)].Count) {
              xText = FPendingText.size();
              xSize = text.size();
              FPendingText.append(text);
            }
          }
        } else if (kind == Number) {
          Values.Set(c, v);
        } else {
          Values.SetGap(c);
          if (kind == NotNumber) {
            // Each non-number cell is noted with its line, and text only while its column has none
            // recorded. These notes are added to NotNumbers only if the row is kept.
            TPending pending{c, cellLine, FPendingText.size(), 0};
            if (!NotNumbers[std::size_t(c)].Count) {
              pending.Size = text.size();
              FPendingText.append(text);
            }
            FPending.push_back(pending);
          }
        }
        written = c + 1;
      } else if (kind != Empty) {
        return fail(cellLine, c + 1,
                    "more cells than the " + std::to_string(columns) + " columns of the " +
                        (layout.HasHeader ? "header" : "first row"));
      }

      p = next;
      // A row that reaches End without its newline may go on in later text, so it is handed back
      // whole unless AtEnd.
      if (p == End) {
        if (!AtEnd) return cut();
        break;
      }
      if (*p == '\n') {
        ++p;
        ++Lines;
        break;
      }
      // Under the whitespace delimiter, blanks at the end of a line do not start another cell.
      if constexpr (WS) {
        while (p < End && IsBlank(*p, D)) ++p;
        if (p == End) {
          if (!AtEnd) return cut();
          break;
        }
        if (*p == '\n') {
          ++p;
          ++Lines;
          break;
        }
      } else {
        ++p;
      }
      ++c;
    }

    // The length is checked once the row has been read, from its start to the position after it.
    if (std::size_t(p - rowStart) > kMaxLineBytes) return fail(rowLine, 1, "a line longer than 16 MiB");
    for (int k = c + 1; k < columns; ++k) Values.SetGap(k);  // a short row: gaps at its end
    if (!any) continue;  // a row of empty cells loses nothing
    // DataRows also counts the rows that are dropped because of their X below.
    ++DataRows;
    // A row whose X is empty or not a number cannot be charted. All of its values are discarded
    // and only the X problem is recorded; the non-number notes of its other cells are dropped with
    // it.
    if (xColumn >= 0 && xKind != Number) {
      Values.Discard(columns);
      if (xKind == Empty)
        XEmpty.Add(1, xLine, {});
      else
        NotNumbers[std::size_t(xColumn)].Add(1, xLine, std::string_view(FPendingText).substr(xText, xSize));
      continue;
    }
    // The non-number notes of a kept row are recorded only now, so dropped rows add nothing to
    // them.
    for (const TPending& pending : FPending)
      NotNumbers[std::size_t(pending.Column)].Add(1, pending.Line,
                                                  std::string_view(FPendingText).substr(pending.Offset, pending.Size));
    Values.Commit();
  }
}

std::string TooLargeReason(double Bytes, std::uint64_t Available) {
  auto size = [](double b) {
    char text[32];
    if (b >= 1e9)
      std::snprintf(text, sizeof text, "%.1f GB", b / 1e9);
    else if (b >= 1e6)
      std::snprintf(text, sizeof text, "%.0f MB", b / 1e6);
    else
      std::snprintf(text, sizeof text, "%.0f kB", std::max(1.0, b / 1e3));
    return std::string(text);
  };
  return "too large for the memory: charting it takes about " + size(Bytes) + ", and " + size(double(Available)) +
         " is available";
}

}  // namespace rz::table
