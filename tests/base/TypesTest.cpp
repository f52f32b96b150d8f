/*
 * Tests system-colour lookup, the two rounding rules (halves to even and halves away from zero),
 * and the message of the out-of-range exception.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/base/Exception.h"
#include "platform/base/Rounding.h"
#include "platform/base/Types.h"

using namespace rz;

TEST(Colors, SystemColorsResolveThroughTheTable) {
  EXPECT_EQ(ResolveSystemColor(clBtnFace), RGBColor(0xF0, 0xF0, 0xF0));
  EXPECT_EQ(ResolveSystemColor(clWindowText), clBlack);
  EXPECT_EQ(ResolveSystemColor(clSystemColor | 0xEE), clBlack);  // beyond the table
  EXPECT_EQ(ResolveSystemColor(0x00A36644), 0x00A36644u);        // RGB 4466A3 unchanged
  // RGBColor puts red in the low byte, so red 0x44, green 0x66 and blue 0xA3 give 0x00A36644.
  EXPECT_EQ(RGBColor(0x44, 0x66, 0xA3), 0x00A36644u);
}

TEST(Rounding, HalvesToEvenAndAwayFromZero) {
  struct Case { long double v; std::int64_t even, away; };
  // The two rules differ only on exact halves: 2.5 becomes 2 under Round and 3 under
  // RoundHalfAway.
  for (const Case& c : {Case{0.5L, 0, 1}, Case{1.5L, 2, 2}, Case{2.5L, 2, 3}, Case{-0.5L, 0, -1},
                        Case{-2.5L, -2, -3}, Case{10.67L, 11, 11}, Case{-1.2L, -1, -1}}) {
    EXPECT_EQ(Round(c.v), c.even) << double(c.v);
    EXPECT_EQ(RoundHalfAway(c.v), c.away) << double(c.v);
  }
}

// Both rules against the library's own rounding, on values where they can go wrong:
// exact halves, the neighbours of halves, whole numbers, and magnitudes up to 2^70.
TEST(Rounding, AgreesWithTheLibraryOnHalvesAndTheirNeighbours) {
  std::mt19937_64 rng(11);
  for (int i = 0; i < 200000; ++i) {
    const int scale = int(rng() % 71);
    // rng() >> 11 leaves 53 random bits, and scaling by 2^(scale - 53) puts the magnitude below
    // 2^scale, with scale from 0 to 70.
    long double v = std::ldexp((long double)(rng() >> 11), scale - 53);
    switch (i % 4) {
      case 0: v = std::floor(v) + 0.5L; break;
      // This case runs when i % 8 is 1 or 5, stepping from the half toward zero for 1 and toward
      // large values for 5.
      case 1: v = std::nextafter(std::floor(v) + 0.5L, (long double)(i % 8 < 4 ? 0 : 1e30)); break;
      case 2: v = std::floor(v); break;
      default: break;
    }
    if (rng() & 1) v = -v;
    // Values of 2^62 and above are skipped, which keeps the results within std::int64_t.
    if (std::fabs(v) < 0x1p62L) {
      ASSERT_EQ(Round(v), std::int64_t(std::nearbyintl(v))) << double(v);
      ASSERT_EQ(RoundHalfAway(v), std::int64_t(std::roundl(v))) << double(v);
      const double d = double(v);
      // Also checks the double overload, on v after rounding it to double.
      ASSERT_EQ(Round(d), std::int64_t(std::nearbyintl((long double)d))) << d;
    }
  }
}

TEST(Exceptions, ArgumentOutOfRangeHasThePlatformMessage) {
  try {
    throw EArgumentOutOfRangeException();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Argument out of range");
  }
}
