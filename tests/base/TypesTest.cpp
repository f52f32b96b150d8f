#include <gtest/gtest.h>

#include "platform/base/Exception.h"
#include "platform/base/Rounding.h"
#include "platform/base/Types.h"

using namespace rz;

TEST(Colors, SystemColorsResolveThroughTheTable) {
  EXPECT_EQ(ResolveSystemColor(clBtnFace), RGBColor(0xF0, 0xF0, 0xF0));
  EXPECT_EQ(ResolveSystemColor(clWindowText), clBlack);
  EXPECT_EQ(ResolveSystemColor(clSystemColor | 0xEE), clBlack);  // beyond the table
  EXPECT_EQ(ResolveSystemColor(0x00A36644), 0x00A36644u);        // RGB 4466A3 unchanged
  EXPECT_EQ(RGBColor(0x44, 0x66, 0xA3), 0x00A36644u);
}

TEST(Rounding, HalvesToEvenAndAwayFromZero) {
  struct Case { long double v; std::int64_t even, away; };
  for (const Case& c : {Case{0.5L, 0, 1}, Case{1.5L, 2, 2}, Case{2.5L, 2, 3}, Case{-0.5L, 0, -1},
                        Case{-2.5L, -2, -3}, Case{10.67L, 11, 11}, Case{-1.2L, -1, -1}}) {
    EXPECT_EQ(Round(c.v), c.even) << double(c.v);
    EXPECT_EQ(RoundHalfAway(c.v), c.away) << double(c.v);
  }
}

TEST(Exceptions, ArgumentOutOfRangeHasThePlatformMessage) {
  try {
    throw EArgumentOutOfRangeException();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Argument out of range");
  }
}
