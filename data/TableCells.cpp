/*
 * Reads one cell of delimited text, and numbers in the forms the inline fast path in the header
 * hands on. ReadCell skips leading blanks and then either scans an unquoted cell to its end, or
 * walks a quoted cell from quote to quote. It copies into the caller's Scratch only when a doubled
 * quote or text after the closing quote means the content is no longer one run of the input.
 * Cell.Text therefore views either the input or Scratch, and a view into Scratch holds only until
 * Scratch is next changed.
 */
#include "data/TableCells.h"

#include <algorithm>
#include <cstring>

namespace rz::table {

namespace {

std::string_view Trim(std::string_view Text, char Delimiter) {
  std::size_t a = 0, b = Text.size();
  while (a < b && IsBlank(Text[a], Delimiter)) ++a;
  while (b > a && IsBlank(Text[b - 1], Delimiter)) --b;
  return Text.substr(a, b - a);
}

// Under the whitespace delimiter any blank ends the cell; otherwise only the delimiter or a
// newline does, so a CR before the newline stays in the cell until Trim removes it.
const char* ScanToEnd(const char* p, const char* End, char Delimiter) {
  if (Delimiter == kWhitespace) {
    while (p < End && !EndsCell(*p, Delimiter)) ++p;
    return p;
  }
  while (p < End && *p != Delimiter && *p != '\n') ++p;
  return p;
}

// With the whitespace delimiter, a bare date cell ending at p takes the time written after
// it ("2024-03-01 12:00:00"): returns the end of the time, or p when none follows.
const char* TimeAfterDate(const char* p, const char* End) {
  const char* t = p;
  while (t < End && (*t == ' ' || *t == '\t')) ++t;
  auto digit = [&](const char* q) { return q < End && *q >= '0' && *q <= '9'; };
  // The time must follow at least one blank and start with two digits, a colon and two digits:
  // "2024-03-01 12:00" joins the date, "2024-03-01 7:00" does not.
  if (t == p || !(digit(t) && digit(t + 1) && t + 2 < End && t[2] == ':' && digit(t + 3) && digit(t + 4))) return p;
  return ScanToEnd(t, End, kWhitespace);
}

}  // namespace

TNumber ReadNumberSlow(const char* First, const char* Last, bool DecimalComma, double& Value, const char*& End) {
  const char* s = First;
  // The '+' is passed over only when a digit, point or comma follows, so from_chars starts at the
  // digits.
  if (s < Last && *s == '+' && s + 1 < Last && ((s[1] >= '0' && s[1] <= '9') || s[1] == '.' || s[1] == ','))
    ++s;
  fast_float::from_chars_result r = fast_float::from_chars(s, Last, Value);
  // With DecimalComma, a comma reading is tried when the point reading failed or stopped at a
  // comma. For "1,5" the point reading stops after "1" and the comma reading takes "1,5" as 1.5.
  if (DecimalComma && (r.ec != std::errc() || (r.ptr < Last && *r.ptr == ','))) {
    double v;
    const fast_float::from_chars_result c =
        fast_float::from_chars_advanced(s, Last, v, fast_float::parse_options{fast_float::chars_format::general, ','});
    // The comma reading wins only when the point reading failed or the comma reading got further,
    // so "1.5" stays 1.5.
    if (c.ec == std::errc() && (r.ec != std::errc() || c.ptr > r.ptr)) {
      Value = v;
      r = c;
    }
  }
  if (r.ec != std::errc()) return TNumber::None;
  End = r.ptr;
  return std::isfinite(Value) ? TNumber::Finite : TNumber::NonFinite;
}

const char* ReadCell(const char* p, const char* End, char Delimiter, bool AtEnd, std::string& Scratch, TCell& Cell) {
  Cell = TCell{};
  while (p < End && IsBlank(*p, Delimiter)) ++p;
  if (p == End || *p != '"') {
    const char* start = p;
    p = ScanToEnd(p, End, Delimiter);
    Cell.Text = Trim(std::string_view(start, std::size_t(p - start)), Delimiter);
    if (Delimiter == kWhitespace && LooksLikeDate(Cell.Text)) {
      p = TimeAfterDate(p, End);
      Cell.Text = std::string_view(start, std::size_t(p - start));
    }
    if (p == End && !AtEnd) Cell.Status = TCell::Incomplete;
    return p;
  }
  Cell.Quoted = true;
  const char* run = ++p;  // the content not yet copied
  bool scratch = false;
  for (;;) {
    // Each pass of the loop jumps to the next quote, counting the newlines it passes over for the
    // record's line numbers.
    const char* q = static_cast<const char*>(std::memchr(p, '"', std::size_t(End - p)));
    Cell.Newlines += int(std::count(p, q ? q : End, '\n'));
    if (!q) {
      Cell.Status = AtEnd ? TCell::Unterminated : TCell::Incomplete;
      return End;
    }
    // A quote in the last byte before End may be the first half of a doubled quote, so the cell is
    // left incomplete until more text shows which it is.
    if (q + 1 == End && !AtEnd) {  // a closing quote, or the first of a doubled one
      Cell.Status = TCell::Incomplete;
      return End;
    }
    // A doubled quote adds the content up to and including its first quote to Scratch, then goes
    // on after the second: "a""b" gives Scratch a" and resumes at b.
    if (q + 1 < End && q[1] == '"') {
      if (!scratch) Scratch.clear();
      scratch = true;
      Scratch.append(run, q + 1);
      p = run = q + 2;
      continue;
    }
    p = q + 1;
    const char* end = ScanToEnd(p, End, Delimiter);
    const std::string_view after = Trim(std::string_view(p, std::size_t(end - p)), Delimiter);
    // Text after the closing quote is kept: "ab" cd reads as ab followed by cd once trimmed, and
    // from then on the content lives in Scratch.
    if (scratch || !after.empty()) {
      if (!scratch) Scratch.clear();
      Scratch.append(run, q);
      Scratch.append(after);
      Cell.Text = Trim(Scratch, Delimiter);
    } else {
      Cell.Text = Trim(std::string_view(run, std::size_t(q - run)), Delimiter);
    }
    if (end == End && !AtEnd) Cell.Status = TCell::Incomplete;
    return end;
  }
}

}  // namespace rz::table
