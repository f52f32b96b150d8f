// One-pixel lines: the step rule, the excluded end pixel, styles, raster operations and
// blending.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <random>
#include <vector>

#include "DeviceTestUtil.h"

namespace rz {
namespace {

using test::Pixels;
using test::TPixelSet;
using test::TSurface;

TPixelSet Line(TPoint a, TPoint b, int size = 40) {
  TSurface s(size, size);
  s.Dc.MoveTo(a.X, a.Y);
  s.Dc.LineTo(b.X, b.Y);
  return Pixels(s, clBlack);
}

struct TLineCase {
  TPoint A, B;
  TPixelSet Expected;
};

TEST(DeviceLine, PixelsFollowTheStepRuleWithoutTheEndPixel) {
  const TLineCase cases[] = {
      {{2, 3}, {6, 3}, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},           // right
      {{6, 3}, {2, 3}, {{6, 3}, {5, 3}, {4, 3}, {3, 3}}},           // left
      {{4, 1}, {4, 4}, {{4, 1}, {4, 2}, {4, 3}}},                   // down
      {{4, 4}, {4, 1}, {{4, 4}, {4, 3}, {4, 2}}},                   // up
      {{1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}}},                   // diagonal
      {{4, 1}, {1, 4}, {{4, 1}, {3, 2}, {2, 3}}},                   // anti-diagonal
      {{0, 0}, {4, 1}, {{0, 0}, {1, 0}, {2, 0}, {3, 1}}},           // shallow: the halfway step goes up
      {{4, 1}, {0, 0}, {{4, 1}, {3, 1}, {2, 0}, {1, 0}}},           // the same line backwards
      {{0, 0}, {1, 4}, {{0, 0}, {0, 1}, {0, 2}, {1, 3}}},           // steep
      {{5, 5}, {5, 5}, {}},                                         // zero length draws nothing
  };
  for (const TLineCase& c : cases) {
    EXPECT_EQ(Line(c.A, c.B), c.Expected) << c.A.X << "," << c.A.Y << " -> " << c.B.X << "," << c.B.Y
                                          << ": " << test::Describe(Line(c.A, c.B));
  }
}

// The step rule worked out on its own for random lines in every direction, partly off
// the bitmap: minor = P.minor + floor((2 i dMinor + length - 1) / (2 length)) from the
// end P with the smaller major coordinate, the end pixel b left out.
TEST(DeviceLine, RandomLinesFollowTheStepRule) {
  std::mt19937 rng(3);
  auto pick = [&] { return int(rng() % 161) - 60; };
  for (int round = 0; round < 2000; ++round) {
    const TPoint a{pick(), pick()}, b{pick(), pick()};
    TPixelSet expected;
    const long long dx = b.X - a.X, dy = b.Y - a.Y;
    if (dx != 0 || dy != 0) {
      const bool xMajor = std::llabs(dx) >= std::llabs(dy);
      const TPoint p = (xMajor ? a.X <= b.X : a.Y <= b.Y) ? a : b, q = (p == a) ? b : a;
      const long long len = xMajor ? q.X - p.X : q.Y - p.Y, dMin = xMajor ? q.Y - p.Y : q.X - p.X;
      for (long long i = 0; i <= len; ++i) {
        const long long n = 2 * i * dMin + len - 1, d = 2 * len;
        const long long minor = (xMajor ? p.Y : p.X) + (n >= 0 ? n / d : -((-n + d - 1) / d));
        const int x = int(xMajor ? p.X + i : minor), y = int(xMajor ? minor : p.Y + i);
        if ((TPoint{x, y} != b) && x >= 0 && y >= 0 && x < 40 && y < 40) expected.insert({x, y});
      }
    }
    ASSERT_EQ(Line(a, b), expected) << a.X << "," << a.Y << " -> " << b.X << "," << b.Y;
  }
}

TEST(DeviceLine, BothDirectionsCoverTheSamePixelsButForTheirEnds) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> d(-10, 50);
  for (int i = 0; i < 500; ++i) {
    const TPoint a{d(rng), d(rng)}, b{d(rng), d(rng)};
    TPixelSet ab = Line(a, b), ba = Line(b, a);
    if (a == b) continue;
    // Adding each line's excluded end makes both the closed line.
    auto inside = [](TPoint p) { return p.X >= 0 && p.Y >= 0 && p.X < 40 && p.Y < 40; };
    if (inside(b)) ab.insert({b.X, b.Y});
    if (inside(a)) ba.insert({a.X, a.Y});
    ASSERT_EQ(ab, ba) << a.X << "," << a.Y << " - " << b.X << "," << b.Y;
  }
}

TEST(DeviceLine, HugeCoordinatesAreClippedExactly) {
  // A horizontal line from far left to far right fills its whole row and nothing else.
  EXPECT_EQ(Line({INT_MIN, 7}, {INT_MAX, 7}).size(), 40u);
  // A long diagonal through the bitmap matches the same line cut to a short piece:
  // (x, x) for every x.
  TPixelSet diag = Line({-1000000000, -1000000000}, {1000000000, 1000000000});
  TPixelSet expected;
  for (int x = 0; x < 40; ++x) expected.insert({x, x});
  EXPECT_EQ(diag, expected);
  // A steep line far beyond the range of 16-bit coordinates steps at the right place:
  // from (20, -2^30) to (21, 2^30) it is halfway at y = 0, which rounds to x = 20.
  TPixelSet steep = Line({20, -(1 << 30)}, {21, 1 << 30});
  EXPECT_EQ(steep.count({20, 0}), 1u);
  EXPECT_EQ(steep.count({21, 0}), 0u);
  EXPECT_EQ(steep.count({21, 1}), 1u);
  EXPECT_EQ(steep.size(), 40u);
  // Lines that miss the bitmap entirely draw nothing.
  EXPECT_TRUE(Line({INT_MIN, INT_MIN}, {INT_MIN + 5, INT_MAX}).empty());
  EXPECT_TRUE(Line({-50, 100}, {100, 200}).empty());
}

TEST(DeviceLine, StylesRepeatFromTheStartAndCarryAcrossAPolyline) {
  TSurface s(60, 4);
  s.Dc.SetBkMode(bkTransparent);
  s.Dc.SelectPen(test::Cosmetic(clBlack, psDot));
  TPoint pts[3] = {{0, 1}, {4, 1}, {12, 1}};
  s.Dc.Polyline(pts, 3);
  // Dots are 3 on, 3 off from the first point, continuing across the corner at x = 4.
  for (int x = 0; x < 12; ++x) EXPECT_EQ(s.At(x, 1) == clBlack, (x % 6) < 3) << x;

  TSurface t(20, 2);
  t.Dc.SelectPen(test::Cosmetic(clBlack, psAlternate));
  t.Dc.SetBkColor(clRed);  // opaque mode: the gaps take the background colour
  t.Dc.MoveTo(0, 0);
  t.Dc.LineTo(10, 0);
  for (int x = 0; x < 10; ++x) EXPECT_EQ(t.At(x, 0), x % 2 ? clRed : clBlack) << x;
  EXPECT_EQ(t.At(10, 0), clWhite);
}

TEST(DeviceLine, AllSixteenRasterOperations) {
  const TPixel P = 0x0FF00F, D = 0x33CC55;  // pixel layout 0xRRGGBB
  const TPixel expected[17] = {0,
                               0,                      // 1 black
                               ~(D | P) & 0xFFFFFF,    // 2
                               D & ~P & 0xFFFFFF,      // 3
                               ~P & 0xFFFFFF,          // 4
                               P & ~D & 0xFFFFFF,      // 5
                               ~D & 0xFFFFFF,          // 6
                               (D ^ P),                // 7
                               ~(D & P) & 0xFFFFFF,    // 8
                               D & P,                  // 9
                               ~(D ^ P) & 0xFFFFFF,    // 10
                               D,                      // 11
                               (D | ~P) & 0xFFFFFF,    // 12
                               P,                      // 13
                               (P | ~D) & 0xFFFFFF,    // 14
                               D | P,                  // 15
                               0xFFFFFF};              // 16
  // A level line, an upright one (written down its column) and a slanted one.
  for (int rop = 1; rop <= 16; ++rop) {
    TSurface s(4, 3);
    s.Bitmap.Fill(D);
    s.Dc.SetROP2(rop);
    s.Dc.SelectPen(test::Cosmetic(PixelToColor(P)));
    s.Dc.MoveTo(0, 0);
    s.Dc.LineTo(2, 0);
    s.Dc.MoveTo(3, 0);
    s.Dc.LineTo(3, 2);
    s.Dc.MoveTo(0, 1);
    s.Dc.LineTo(2, 2);
    for (TPoint p : {TPoint{0, 0}, TPoint{3, 0}, TPoint{3, 1}, TPoint{0, 1}, TPoint{1, 1}})
      EXPECT_EQ(s.Bitmap.At(p.X, p.Y), expected[rop]) << "rop " << rop << " at " << p.X << "," << p.Y;
    for (TPoint p : {TPoint{2, 0}, TPoint{3, 2}, TPoint{2, 2}})
      EXPECT_EQ(s.Bitmap.At(p.X, p.Y), D) << "rop " << rop << " at " << p.X << "," << p.Y;
  }
  TSurface s(2, 1);
  EXPECT_EQ(s.Dc.SetROP2(0), 0);
  EXPECT_EQ(s.Dc.SetROP2(17), 0);
  EXPECT_EQ(s.Dc.GetROP2(), rop2CopyPen);
}

TEST(DeviceLine, AlphaInThePenColourBlends) {
  TSurface s(4, 3);
  s.Dc.SelectPen(test::Cosmetic(0x800000FF));  // red at alpha 128 over white
  s.Dc.MoveTo(0, 0);
  s.Dc.LineTo(1, 0);
  s.Dc.MoveTo(3, 0);
  s.Dc.LineTo(3, 2);
  EXPECT_EQ(s.At(0, 0), RGBColor(255, 127, 127));
  EXPECT_EQ(s.At(3, 1), RGBColor(255, 127, 127));
  EXPECT_EQ(s.At(3, 2), clWhite);
  // System colours are colours, not alpha: window text is black.
  s.Dc.SelectPen(test::Cosmetic(clWindowText));
  s.Dc.MoveTo(1, 0);
  s.Dc.LineTo(2, 0);
  EXPECT_EQ(s.At(1, 0), clBlack);
}

}  // namespace
}  // namespace rz
