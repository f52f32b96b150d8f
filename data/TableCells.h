// Cells of delimited text: where a cell ends, what it holds once its quotes and blanks are
// taken off, and whether that is a number. The layout detector and the record parser both
// take cells apart here, so a cell reads the same wherever it is read.
//
// A cell: blanks (space, CR, and tab unless tab delimits) around it do not count. A cell
// whose first character after blanks is '"' is quoted: it runs to the closing quote, holds
// delimiters and newlines, and a doubled quote inside stands for one; anything after the
// closing quote up to the delimiter is kept as part of the cell rather than refused. With
// the whitespace delimiter (' ') any run of blanks separates cells, and a date followed by
// a time ("2024-03-01 12:00:00") is one cell, since that is how such files write them.
#pragma once

#include <bit>
#include <cmath>
#include <cstring>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <fast_float/fast_float.h>

namespace rz::table {

// The whitespace delimiter: any run of blanks and tabs.
constexpr char kWhitespace = ' ';

constexpr bool IsBlank(char c, char delimiter) {
  // Every blank is at most ' ': one comparison turns away digits and signs.
  return static_cast<unsigned char>(c) <= ' ' && (c == ' ' || c == '\r' || (c == '\t' && delimiter != '\t'));
}

// Whether c ends an unquoted cell: the delimiter (any blank for whitespace) or a newline.
constexpr bool EndsCell(char c, char delimiter) {
  return c == '\n' || (delimiter == kWhitespace ? (c == ' ' || c == '\t' || c == '\r') : c == delimiter);
}

// Semicolon files come from places that write decimal commas ("1,5;2,25"), so there a
// comma may stand for the decimal point; elsewhere it never does.
constexpr bool TakesDecimalComma(char delimiter) { return delimiter == ';'; }

enum class TNumber { None, Finite, NonFinite };

// Reads a number at the start of [First, Last) the way fast_float does, but '+' and, with
// DecimalComma, ',' for the point too. Out of line: the forms the fast path leaves.
TNumber ReadNumberSlow(const char* First, const char* Last, bool DecimalComma, double& Value, const char*& End);

// Adds the run of digits at p to W (W * 10 + digit for each) and returns its end; eight
// digits at a time, and the last few of a run in one go too.
inline const char* ReadDigits(const char* p, const char* Last, std::uint64_t& W) {
  while (Last - p >= 8) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    if (fast_float::is_made_of_eight_digits_fast(v)) {
      W = W * 100000000 + fast_float::parse_eight_digits_unrolled(v);
      p += 8;
      continue;
    }
    // The high bit of each byte that is not a digit, without carries between bytes.
    const std::uint64_t high = 0x8080808080808080ull, low7 = v & 0x7F7F7F7F7F7F7F7Full;
    const std::uint64_t digits =
        ((low7 + 0x5050505050505050ull) & ~(low7 + 0x4646464646464646ull) & ~v & high);  // '0' <= b <= '9'
    const int n = std::countr_zero(~digits & high) / 8;
    if (n) {
      static constexpr std::uint64_t kScale[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
      // The n digits moved to the top, zeros before them: the same eight-digit sum.
      const std::uint64_t padded = (v << (64 - 8 * n)) | (0x3030303030303030ull >> (8 * n));
      W = W * kScale[n] + fast_float::parse_eight_digits_unrolled(padded);
    }
    return p + n;
  }
  for (; p < Last && unsigned(*p - '0') <= 9; ++p) W = W * 10 + unsigned(*p - '0');
  return p;
}

// Reads a number at the start of [First, Last): an optional sign ('+' too), digits with
// an optional fraction and exponent, or nan/inf. Sets End past it. Exact: the double
// nearest the decimal value (17 significant digits come back bit for bit); locale-free.
//
// Most cells of a table are plain decimals of at most 19 significant digits; those are
// read here and converted by the exact fast paths of fast_float (Clinger's for short
// values, Eisel-Lemire's otherwise). Anything else, or a value whose rounding those
// cannot settle, goes through fast_float in full.
[[gnu::always_inline]] inline TNumber ReadNumber(const char* First, const char* Last, bool DecimalComma, double& Value, const char*& End) {
  auto digit = [](char c) { return unsigned(c - '0') <= 9; };
  const char* p = First;
  const bool negative = p < Last && *p == '-';
  if (p < Last && (*p == '-' || *p == '+')) ++p;
  const char* const digits = p;
  std::uint64_t w = 0;
  p = ReadDigits(p, Last, w);
  std::int64_t count = p - digits, exponent = 0;
  if (p < Last && (*p == '.' || (DecimalComma && *p == ','))) {
    const char* const fraction = ++p;
    p = ReadDigits(p, Last, w);
    exponent = fraction - p;
    count -= exponent;
  }
  if (count == 0 || count > 19) return ReadNumberSlow(First, Last, DecimalComma, Value, End);
  if (p < Last && (*p == 'e' || *p == 'E')) {
    const char* e = p + 1;
    const bool down = e < Last && *e == '-';
    if (e < Last && (*e == '-' || *e == '+')) ++e;
    if (e < Last && digit(*e)) {
      std::int64_t n = 0;
      for (; e < Last && digit(*e); ++e)
        if (n < 0x10000000) n = n * 10 + (*e - '0');
      exponent += down ? -n : n;
      p = e;
    }
  }
  End = p;
  if (w <= (std::uint64_t(1) << 53) && exponent >= -22 && exponent <= 22) {
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    double v = double(w);
    v = exponent < 0 ? v / kPowers[-exponent] : v * kPowers[exponent];
    Value = negative ? -v : v;
    return TNumber::Finite;
  }
  const fast_float::adjusted_mantissa am = fast_float::compute_float<fast_float::binary_format<double>>(exponent, w);
  if (am.power2 < 0) return ReadNumberSlow(First, Last, DecimalComma, Value, End);
  fast_float::to_float(negative, am, Value);
  return std::isfinite(Value) ? TNumber::Finite : TNumber::NonFinite;
}

// A whole trimmed cell as a number.
inline TNumber CellNumber(std::string_view Text, bool DecimalComma, double& Value) {
  if (Text.empty()) return TNumber::None;
  const char* end = nullptr;
  const TNumber n = ReadNumber(Text.data(), Text.data() + Text.size(), DecimalComma, Value, end);
  return n != TNumber::None && end == Text.data() + Text.size() ? n : TNumber::None;
}

struct TCell {
  enum TStatus {
    Complete,
    Incomplete,    // the text ends inside the cell and more may follow (a stream)
    Unterminated,  // a quote opens and the text ends without closing it
  };
  std::string_view Text;  // the content, trimmed; into the input or into the scratch string
  bool Quoted = false;
  int Newlines = 0;  // newlines inside the quotes
  TStatus Status = Complete;
};

// Reads the cell that starts at p (blanks before it allowed) in [p, End); returns where it
// stops: at the delimiter, the newline, or End. AtEnd: nothing follows End.
const char* ReadCell(const char* p, const char* End, char Delimiter, bool AtEnd, std::string& Scratch, TCell& Cell);

// Whether Text has the shape of a bare date, "YYYY-MM-DD".
constexpr bool LooksLikeDate(std::string_view Text) {
  auto digit = [&](std::size_t i) { return Text[i] >= '0' && Text[i] <= '9'; };
  return Text.size() == 10 && digit(0) && digit(1) && digit(2) && digit(3) && Text[4] == '-' && digit(5) &&
         digit(6) && Text[7] == '-' && digit(8) && digit(9);
}

}  // namespace rz::table
