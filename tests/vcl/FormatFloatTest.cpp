/*
 * Checks FormatFloat against a table of pictures and values, then checks that the separators come
 * from the TFormatSettings passed in and that LocaleFormatSettings falls back to comma and point.
 * The table covers rounding of halves away from zero, the sign dropped when a value rounds to
 * zero, grouping, required and optional digits, quoted literals, the positive;negative;zero
 * picture, exponent form for very large magnitudes, and NaN and infinity.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/vcl/FormatFloat.h"

using namespace rz;

TEST(FormatFloat, PicturesTheChartUses) {
  const TFormatSettings c;  // "," and "."
  struct Case {
    const char* format;
    double value;
    const char* expected;
  };
  // Several values lie just off a half in binary, so the expected text follows the stored double
  // and not the decimal literal: 2.675 is held slightly below 2.675, so "0.00" rounds it down to
  // 2.67 instead of up to 2.68.
  const Case cases[] = {
      {"#,##0.###", 1234.5678, "1,234.568"},
      {"#,##0.###", 100, "100"},
      {"#,##0.###", 1000, "1,000"},
      {"#,##0.###", 0.12345, "0.123"},
      {"#,##0.###", 0, "0"},
      {"#,##0.###", -0.0004, "0"},  // rounds to zero: no sign
      {"#,##0.###", -0.0005, "-0.001"},
      {"#,##0.###", -1234567.25, "-1,234,567.25"},
      {"#,##0.###", 1e15, "1,000,000,000,000,000"},
      {"#,##0.###", 9999.9996, "10,000"},
      {"#,##0.###", 999.9995, "1,000"},  // stored as 999.99950000000001...
      {"#,##0.###", 427.28699612325295, "427.287"},
      {"0.###", 2.5, "2.5"},
      {"0.###", 0.0005, "0.001"},  // halves away from zero
      {"0", 2.5, "3"},
      {"0", -2.5, "-3"},
      {"0", 0.49999999999999994, "0"},
      {"0.0", 0.05, "0.1"},
      {"0.00", 1.005, "1.00"},  // the double is just below 1.005
      {"0.00", 2.675, "2.67"},  // stored as 2.67499999999999982...
      {"0.00", 7, "7.00"},
      {"#,##0", 1234567.5, "1,234,568"},
      {"#,##0", -999.5, "-1,000"},
      {"#.##", 0.5, ".5"},
      {"00.0", 3.14159, "03.1"},
      {"0.0 'm'", 2, "2.0 m"},
      {"0.0;(0.0);zero", -2, "(2.0)"},
      {"0.0;(0.0);zero", 0, "zero"},
      {"#,##0.###", 1e18, "1E18"},
      {"#,##0.###", -2.5e20, "-2.5E20"},
      {"#,##0.###", std::numeric_limits<double>::quiet_NaN(), "NAN"},
      {"#,##0.###", -std::numeric_limits<double>::infinity(), "-INF"},
      {"#,##0.###", 1e-300, "0"},
      {"#,##0.###", std::numeric_limits<double>::max(), "1.79769313486232E308"},
  };
  // The picture and the value are streamed with a failure, so the failing row can be found in the
  // table.
  for (const Case& t : cases) EXPECT_EQ(FormatFloat(t.format, t.value, c), t.expected) << t.format << " " << t.value;
}

TEST(FormatFloat, UsesTheLocaleSeparators) {
  // The roles of the separators are swapped here: the point groups thousands and the comma marks
  // decimals, so 1234567.125 becomes 1.234.567,125.
  const TFormatSettings german{".", ","};
  EXPECT_EQ(FormatFloat("#,##0.###", 1234567.125, german), "1.234.567,125");
  const TFormatSettings french{"\u202f", ","};
  EXPECT_EQ(FormatFloat("#,##0.###", -1234.5, french), "-1\u202f234,5");
  // The C locale defines no thousands separator: comma and point.
  const TFormatSettings cLocale = LocaleFormatSettings("C");
  EXPECT_EQ(cLocale.ThousandSeparator, ",");
  EXPECT_EQ(cLocale.DecimalSeparator, ".");
  // An unknown locale name also falls back to a comma as the thousands separator.
  EXPECT_EQ(LocaleFormatSettings("xx_NOWHERE.UTF-8").ThousandSeparator, ",");
}
