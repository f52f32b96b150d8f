// FormatFloat: numbers as text by a picture format, with the user's separators.
//
// Format: up to three sections "positive;negative;zero" (a negative or zero section is
// used when present and not empty; the negative one is written without a sign). In a
// section: '0' a digit that is always written, '#' a digit written when significant, '.'
// the place of the decimal separator (the first one counts), ',' anywhere before it groups
// the integer digits by thousands, text in '...' or "..." and any other character is
// written as it stands. Exponent pictures are not offered.
//
// The value is rounded to the number of decimal places the section has, halves away from
// zero, working on its 18 significant decimal digits (so 1.005 stays 1.00 with "0.00": its
// stored double is just below 1.005). A value that rounds to zero has no sign. Values of
// 1e18 and beyond are written in general form with 15 significant digits ("1E18"); NaN and
// infinities as "NAN", "INF", "-INF".
#pragma once

#include <string>
#include <string_view>

namespace rz {

struct TFormatSettings {
  std::string ThousandSeparator = ",";
  std::string DecimalSeparator = ".";
};

// The separators of a locale's LC_NUMERIC ("" = the user's, from the environment). Where
// the locale defines no thousands separator (the C locale) or cannot be loaded: "," and
// ".".
TFormatSettings LocaleFormatSettings(const char* LocaleName = "");
// The separators FormatFloat uses: the user's locale, looked up on first use.
const TFormatSettings& FormatSettings();
void SetFormatSettings(const TFormatSettings& Settings);

std::string FormatFloat(std::string_view Format, double Value);
std::string FormatFloat(std::string_view Format, double Value, const TFormatSettings& Settings);

}  // namespace rz
