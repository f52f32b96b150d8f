/*
 * Formats a double by a picture with up to three ';'-separated sections: for positive values, for
 * negative values and for values that round to zero. The value becomes significant decimal digits
 * with an exponent and is rounded to the section's fraction places. Render then walks the parsed
 * items, writing integer digits with optional grouping, the point and the fraction digits. An
 * empty format or a magnitude of 1e18 or more uses a general 15-digit form instead, and a
 * per-thread cache sits in front of the work.
 */
#include "platform/vcl/FormatFloat.h"

#include <langinfo.h>
#include <locale.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

namespace rz {

namespace {

// With the 1e18 limit in FormatFloatText, every integer digit of a value formatted by a picture
// comes from these 18 digits rather than from padding.
constexpr int kSignificantDigits = 18;

// |v| as decimal digits "d0 d1 ..." with value 0.d0d1... x 10^Exponent.
struct TDecimal {
  std::string Digits;  // empty for zero
  int Exponent = 0;
};

TDecimal ToDecimal(double v, int significant) {
  TDecimal d;
  v = std::fabs(v);
  if (v == 0) return d;
  char buf[64];
  // For 0.5 this prints "5.00000000000000000e-01", so Digits is "5" followed by seventeen zeros
  // and Exponent is 0. RoundDecimal drops the trailing zeros.
  std::snprintf(buf, sizeof buf, "%.*e", significant - 1, v);  // correctly rounded by the C library
  const std::string s = buf;
  const std::size_t e = s.find('e');
  for (std::size_t i = 0; i < e; ++i)
    if (s[i] != '.') d.Digits += s[i];
  d.Exponent = std::stoi(s.substr(e + 1)) + 1;
  return d;
}

// Keeps `decimals` places, the next digit deciding (5 and up rounds away from zero).
void RoundDecimal(TDecimal& d, int decimals) {
  // keep counts the digits that stay. For 0.5 to 0 places, keep is 0 and the digit '5' rounds up.
  // Nothing is left to increment, so '1' is inserted with Exponent 1, giving 1.
  const int keep = d.Exponent + decimals;
  if (keep >= int(d.Digits.size())) return;
  // A negative keep means the value lies below a tenth of the last kept place, e.g. 0.004 to 1
  // place (Exponent -2), so it becomes zero.
  if (keep < 0) {
    d.Digits.clear();
    return;
  }
  const bool up = d.Digits[std::size_t(keep)] >= '5';
  d.Digits.resize(std::size_t(keep));
  if (up) {
    // Carry through nines: 0.96 to 1 place keeps "9" and carries it to "0". It then inserts '1',
    // giving "10" with Exponent 1, i.e. 1.0.
    int i = keep - 1;
    while (i >= 0 && d.Digits[std::size_t(i)] == '9') d.Digits[std::size_t(i--)] = '0';
    if (i >= 0) {
      ++d.Digits[std::size_t(i)];
    } else {
      d.Digits.insert(d.Digits.begin(), '1');
      ++d.Exponent;
    }
  }
  while (!d.Digits.empty() && d.Digits.back() == '0') d.Digits.pop_back();
  // Empty digits mean zero; FormatFloatText relies on this to choose the zero section and to drop
  // the sign.
  if (d.Digits.empty()) d.Exponent = 0;
}

// One section of a format, split into what it writes in order.
struct TPicture {
  enum TKind { Literal, IntDigit, DecimalPoint, FracDigit };
  struct TItem {
    TKind Kind;
    char Placeholder;  // '0' or '#'
    std::string Text;  // for literals
  };
  std::vector<TItem> Items;
  bool Thousands = false;
  // IntDigits and FracDigits count placeholders. MinInt counts the integer placeholders from the
  // first '0' on, and MinFrac is the position of the last '0' after the point.
  int IntDigits = 0, MinInt = 0, FracDigits = 0, MinFrac = 0;
};

TPicture ParsePicture(std::string_view s) {
  TPicture p;
  bool afterPoint = false;
  bool seenIntZero = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '\'' || c == '"') {
      const std::size_t end = s.find(c, i + 1);
      const std::size_t stop = end == std::string_view::npos ? s.size() : end;
      p.Items.push_back({TPicture::Literal, 0, std::string(s.substr(i + 1, stop - i - 1))});
      i = stop;
    } else if (c == '0' || c == '#') {
      if (afterPoint) {
        ++p.FracDigits;
        if (c == '0') p.MinFrac = p.FracDigits;
        p.Items.push_back({TPicture::FracDigit, c, {}});
      } else {
        ++p.IntDigits;
        if (c == '0') seenIntZero = true;
        if (seenIntZero) ++p.MinInt;
        p.Items.push_back({TPicture::IntDigit, c, {}});
      }
    } else if (c == '.' && !afterPoint) {
      afterPoint = true;
      p.Items.push_back({TPicture::DecimalPoint, 0, {}});
    } else if (c == ',' && !afterPoint) {
      p.Thousands = true;
    } else {
      p.Items.push_back({TPicture::Literal, 0, std::string(1, c)});
    }
  }
  return p;
}

std::vector<std::string_view> SplitSections(std::string_view f) {
  std::vector<std::string_view> sections;
  std::size_t start = 0;
  char quote = 0;
  for (std::size_t i = 0; i < f.size(); ++i) {
    if (quote) {
      if (f[i] == quote) quote = 0;
    } else if (f[i] == '\'' || f[i] == '"') {
      quote = f[i];
    } else if (f[i] == ';') {
      sections.push_back(f.substr(start, i - start));
      start = i + 1;
    }
  }
  sections.push_back(f.substr(start));
  return sections;
}

// 15 significant digits, fixed where the exponent allows, else d.dddE[-]x.
std::string FormatGeneral(double v, const TFormatSettings& s) {
  TDecimal d = ToDecimal(v, 15);
  while (!d.Digits.empty() && d.Digits.back() == '0') d.Digits.pop_back();
  std::string out = v < 0 ? "-" : "";
  if (d.Digits.empty()) return "0";
  // 1e-4 has Exponent -3 and prints fixed as 0.0001. 1e-5 (Exponent -4) prints 1E-5, and 1e15
  // (Exponent 16) prints 1E15.
  if (d.Exponent > 15 || d.Exponent < -3) {
    out += d.Digits[0];
    if (d.Digits.size() > 1) out += s.DecimalSeparator + d.Digits.substr(1);
    return out + "E" + std::to_string(d.Exponent - 1);
  }
  if (d.Exponent <= 0) return out + "0" + s.DecimalSeparator + std::string(std::size_t(-d.Exponent), '0') + d.Digits;
  std::string digits = d.Digits;
  if (int(digits.size()) < d.Exponent) digits.append(std::size_t(d.Exponent) - digits.size(), '0');
  out += digits.substr(0, std::size_t(d.Exponent));
  if (int(digits.size()) > d.Exponent) out += s.DecimalSeparator + digits.substr(std::size_t(d.Exponent));
  return out;
}

std::string Render(const TPicture& p, const TDecimal& d, bool negative, const TFormatSettings& s) {
  // Integer digits, padded with zeros to the forced minimum.
  std::string intDigits;
  if (d.Exponent > 0) {
    intDigits = d.Digits.substr(0, std::min<std::size_t>(d.Digits.size(), std::size_t(d.Exponent)));
    intDigits.append(std::size_t(d.Exponent) - intDigits.size(), '0');
  }
  if (int(intDigits.size()) < p.MinInt) intDigits.insert(0, std::size_t(p.MinInt) - intDigits.size(), '0');
  // Fraction digits, trailing zeros dropped down to the forced minimum.
  std::string frac;
  for (int i = 0; i < p.FracDigits; ++i) {
    const int pos = d.Exponent + i;  // index into Digits
    // Positions before the first digit read as zeros: 0.05 (Exponent -1) to two places gives "05".
    frac += (pos >= 0 && pos < int(d.Digits.size())) ? d.Digits[std::size_t(pos)] : '0';
  }
  while (int(frac.size()) > p.MinFrac && frac.back() == '0') frac.pop_back();

  std::string out = negative ? "-" : "";
  const int total = int(intDigits.size());
  // For 12345 with "#0", total is 5 and extra is 3, so the first placeholder writes "1234" and the
  // second writes "5". With fewer digits than placeholders, extra is negative and the leading
  // placeholders write nothing.
  const int extra = total - p.IntDigits;  // digits beyond the placeholders go to the first one
  int intIndex = 0, fracIndex = 0;
  auto emitInt = [&](int from, int to) {
    for (int k = from; k < to; ++k) {
      out += intDigits[std::size_t(k)];
      const int fromRight = total - 1 - k;
      // A separator follows a digit when the digits still to its right are a positive multiple of
      // three, so 1234567 gives 1,234,567.
      if (p.Thousands && fromRight > 0 && fromRight % 3 == 0) out += s.ThousandSeparator;
    }
  };
  for (const TPicture::TItem& item : p.Items) {
    switch (item.Kind) {
      case TPicture::Literal:
        out += item.Text;
        break;
      case TPicture::IntDigit: {
        const int k = intIndex++;
        if (k == 0 && extra > 0) {
          emitInt(0, extra + 1);
        } else {
          const int digit = k + extra;  // position in intDigits; negative: no digit here
          if (digit >= 0) emitInt(digit, digit + 1);
        }
        break;
      }
      // E.g. 12.5 with ".00" gives "12.50".
      case TPicture::DecimalPoint:
        // A picture without integer placeholders still shows the integer part.
        if (p.IntDigits == 0) emitInt(0, total);
        // The point is left out when every fraction digit was dropped, so 3 with "0.##" gives "3".
        if (!frac.empty()) out += s.DecimalSeparator;
        break;
      case TPicture::FracDigit: {
        const int k = fracIndex++;
        if (k < int(frac.size())) out += frac[std::size_t(k)];
        break;
      }
    }
  }
  return out;
}

std::optional<TFormatSettings>& CurrentSettings() {
  static std::optional<TFormatSettings> settings;
  return settings;
}

}  // namespace

TFormatSettings LocaleFormatSettings(const char* LocaleName) {
  TFormatSettings result;
  // An empty name takes the numeric locale from the environment. If it cannot be made, the
  // defaults of TFormatSettings are returned.
  locale_t loc = newlocale(LC_NUMERIC_MASK, LocaleName ? LocaleName : "", locale_t(0));
  if (loc == locale_t(0)) return result;
  const std::string thousands = nl_langinfo_l(THOUSEP, loc);
  const std::string decimal = nl_langinfo_l(RADIXCHAR, loc);
  // The texts are copied into strings first, since the pointers from nl_langinfo_l must not be
  // used after freelocale.
  freelocale(loc);
  if (thousands.empty() || decimal.empty()) return result;
  result.ThousandSeparator = thousands;
  result.DecimalSeparator = decimal;
  return result;
}

const TFormatSettings& FormatSettings() {
  auto& s = CurrentSettings();
  if (!s) s = LocaleFormatSettings("");
  return *s;
}

void SetFormatSettings(const TFormatSettings& Settings) { CurrentSettings() = Settings; }

std::string FormatFloat(std::string_view Format, double Value) {
  return FormatFloat(Format, Value, FormatSettings());
}

namespace {
std::string FormatFloatText(std::string_view Format, double Value, const TFormatSettings& Settings);
}  // namespace

// Axis labels ask for the same few texts on every picture: the last results are kept,
// keyed by everything the text depends on (the format, the value's bits, the
// separators), so a repeated request gives the same text without working it out again.
std::string FormatFloat(std::string_view Format, double Value, const TFormatSettings& Settings) {
  struct TEntry {
    bool Used = false;
    std::uint64_t Bits = 0;
    std::string Format, Thousand, Decimal, Text;
  };
  constexpr std::size_t kEntries = 256;
  // thread_local gives each thread its own 256 entries, and no thread sees another thread's
  // entries.
  thread_local std::vector<TEntry> kept(kEntries);
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(Value);
  std::uint64_t h = bits * 0x9E3779B97F4A7C15ull;
  for (char c : Format) h = (h ^ std::uint8_t(c)) * 0x100000001B3ull;
  h ^= h >> 31;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 27;
  // The cache is direct-mapped, so a new result overwrites whatever shared its slot. The full key
  // is compared before reuse, so a hash collision only costs a recomputation.
  TEntry& e = kept[h % kEntries];
  if (e.Used && e.Bits == bits && e.Format == Format && e.Thousand == Settings.ThousandSeparator &&
      e.Decimal == Settings.DecimalSeparator)
    return e.Text;
  std::string text = FormatFloatText(Format, Value, Settings);
  e.Used = true;
  e.Bits = bits;
  e.Format.assign(Format);
  e.Thousand = Settings.ThousandSeparator;
  e.Decimal = Settings.DecimalSeparator;
  e.Text = text;
  return text;
}

namespace {
std::string FormatFloatText(std::string_view Format, double Value, const TFormatSettings& Settings) {
  if (std::isnan(Value)) return "NAN";
  if (std::isinf(Value)) return Value > 0 ? "INF" : "-INF";
  if (Format.empty() || std::fabs(Value) >= 1e18) return FormatGeneral(Value, Settings);

  const std::vector<std::string_view> sections = SplitSections(Format);
  TPicture picture = ParsePicture(sections[0]);
  TDecimal d = ToDecimal(Value, kSignificantDigits);
  // Rounding by the first section decides zero and sign. With "0.00;-0.00;'zero'", -0.004 rounds
  // to no digits and uses the third section.
  RoundDecimal(d, picture.FracDigits);
  // A value that rounds to zero loses its sign, so -0.004 with "0.00" prints "0.00".
  bool negative = Value < 0 && !d.Digits.empty();
  if (d.Digits.empty() && sections.size() >= 3 && !sections[2].empty()) {
    picture = ParsePicture(sections[2]);
    negative = false;
  } else if (negative && sections.size() >= 2 && !sections[1].empty()) {
    // The negative section is parsed and the value rounded again by its own fraction places. No
    // sign is written, so this section must carry any mark it wants.
    picture = ParsePicture(sections[1]);
    d = ToDecimal(Value, kSignificantDigits);
    RoundDecimal(d, picture.FracDigits);
    negative = false;
  }
  return Render(picture, d, negative, Settings);
}

}  // namespace

}  // namespace rz
