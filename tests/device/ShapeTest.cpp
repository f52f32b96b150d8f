// Filled shapes: edge rules of rectangles, ellipses, rounded rectangles and polygons,
// hatch brushes and wide pens with their caps and joins.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "DeviceTestUtil.h"
#include "platform/device/ScanConverter.h"
#include "platform/device/Stroker.h"

namespace rz {
namespace {

using test::BoundsOf;
using test::Pixels;
using test::TPixelSet;
using test::TSurface;

constexpr TColor kFill = RGBColor(0, 200, 0);

struct TRectCase {
  const char* Name;
  TDevicePen Pen;
  TRect Args;
  TRect Outline;  // bounds of the pen's pixels (empty: none)
  TRect Fill;     // bounds of the brush's pixels (empty: none)
};

TEST(DeviceShape, RectangleEdgeRules) {
  TDevicePen none = test::Cosmetic();
  none.Style = psClear;
  TDevicePen wide3 = test::Geometric(3, pecFlat, pjMitre);
  TDevicePen inside3 = wide3;
  inside3.Style = psInsideFrame;
  const TRectCase cases[] = {
      {"one-pixel pen", test::Cosmetic(), {2, 3, 12, 9}, {2, 3, 12, 9}, {3, 4, 11, 8}},
      {"inverted corners", test::Cosmetic(), {12, 9, 2, 3}, {2, 3, 12, 9}, {3, 4, 11, 8}},
      {"no pen fills one less each way", none, {2, 3, 12, 9}, {}, {2, 3, 11, 8}},
      {"three-pixel pen centred", wide3, {5, 5, 15, 15}, {4, 4, 16, 16}, {7, 7, 13, 13}},
      {"three-pixel inside frame", inside3, {5, 5, 15, 15}, {5, 5, 15, 15}, {8, 8, 12, 12}},
      {"one pixel wide", test::Cosmetic(), {4, 4, 5, 9}, {4, 4, 5, 9}, {}},
  };
  for (const TRectCase& c : cases) {
    TSurface s(20, 20);
    s.Dc.SelectPen(c.Pen);
    s.Dc.SelectBrush(TDeviceBrush{bsSolid, kFill});
    s.Dc.Rectangle(c.Args.Left, c.Args.Top, c.Args.Right, c.Args.Bottom);
    EXPECT_EQ(BoundsOf(Pixels(s, clBlack)), c.Outline) << c.Name;
    EXPECT_EQ(BoundsOf(Pixels(s, kFill)), c.Fill) << c.Name;
    // The pen frame is closed and solid: every pixel of the outline box that is not
    // fill is pen.
    if (!c.Outline.IsEmpty()) {
      EXPECT_EQ(Pixels(s, clBlack).size() + Pixels(s, kFill).size(),
                size_t(c.Outline.Width() * c.Outline.Height())) << c.Name;
    }
  }
}

TEST(DeviceShape, FillRectExcludesRightAndBottomAndIgnoresRop) {
  TSurface s(10, 10);
  s.Dc.SetROP2(rop2XorPen);
  s.Dc.FillRect(TRect{2, 2, 5, 4}, TDeviceBrush{bsSolid, clBlack});
  EXPECT_EQ(BoundsOf(Pixels(s, clBlack)), (TRect{2, 2, 5, 4}));
  EXPECT_EQ(Pixels(s, clBlack).size(), 6u);
}

TEST(DeviceShape, EllipseFitsItsBoxAndIsSymmetric) {
  for (TRect box : {TRect{2, 2, 13, 9}, TRect{1, 1, 21, 21}, TRect{3, 4, 5, 6}, TRect{0, 0, 30, 7}}) {
    TSurface s(32, 32);
    s.Dc.SelectBrush(TDeviceBrush{bsSolid, kFill});
    s.Dc.Ellipse(box.Left, box.Top, box.Right, box.Bottom);
    const TPixelSet all = test::Inked(s);
    EXPECT_EQ(BoundsOf(all), box) << box.Left << "," << box.Top << "," << box.Right << "," << box.Bottom;
    for (auto [x, y] : all) {
      EXPECT_TRUE(all.count({box.Left + box.Right - 1 - x, y})) << x << "," << y;
      EXPECT_TRUE(all.count({x, box.Top + box.Bottom - 1 - y})) << x << "," << y;
    }
    // Corners of a box larger than 2 x 2 are cut.
    if (box.Width() > 2 && box.Height() > 2) {
      EXPECT_FALSE(all.count({box.Left, box.Top}));
    }
  }
}

TEST(DeviceShape, EllipseOutlineIsAThinClosedRing) {
  TSurface s(24, 24);
  s.Dc.SelectBrush(TDeviceBrush{bsSolid, kFill});
  s.Dc.Ellipse(2, 2, 22, 22);
  const TPixelSet ring = Pixels(s, clBlack), fill = Pixels(s, kFill);
  // Every fill pixel has its four neighbours in the shape; every ring pixel has one out.
  auto inShape = [&](int x, int y) { return ring.count({x, y}) || fill.count({x, y}); };
  for (auto [x, y] : fill) {
    EXPECT_TRUE(inShape(x - 1, y) && inShape(x + 1, y) && inShape(x, y - 1) && inShape(x, y + 1));
  }
  for (auto [x, y] : ring) {
    EXPECT_FALSE(inShape(x - 1, y) && inShape(x + 1, y) && inShape(x, y - 1) && inShape(x, y + 1));
  }
  EXPECT_TRUE(ring.count({2, 11}) && ring.count({21, 11}) && ring.count({11, 2}) && ring.count({11, 21}));
}

TEST(DeviceShape, RoundRectCutsOnlyItsCorners) {
  TSurface s(30, 30);
  s.Dc.SelectBrush(TDeviceBrush{bsSolid, kFill});
  s.Dc.RoundRect(2, 2, 26, 20, 8, 8);
  const TPixelSet all = test::Inked(s);
  EXPECT_EQ(BoundsOf(all), (TRect{2, 2, 26, 20}));
  EXPECT_FALSE(all.count({2, 2}));
  EXPECT_FALSE(all.count({25, 19}));
  // The straight parts of the edges run the full width between the corners.
  for (int x = 6; x < 22; ++x) EXPECT_TRUE(all.count({x, 2}) && all.count({x, 19})) << x;
  for (int y = 6; y < 16; ++y) EXPECT_TRUE(all.count({2, y}) && all.count({25, y})) << y;
}

TEST(DeviceShape, PolygonFillsByTheAlternateRuleAndOutlinesItsVertices) {
  TSurface s(40, 40);
  s.Dc.SelectBrush(TDeviceBrush{bsSolid, kFill});
  // A square from (0,0) to (10,10): its fill covers 1..9 inside an outline through the
  // vertices, one more column and row than the Rectangle of the same corners.
  TPoint square[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  s.Dc.Polygon(square, 4);
  EXPECT_EQ(BoundsOf(Pixels(s, clBlack)), (TRect{0, 0, 11, 11}));
  EXPECT_EQ(BoundsOf(Pixels(s, kFill)), (TRect{1, 1, 10, 10}));
  // A five-pointed star's centre is covered twice: alternate filling leaves it empty.
  TSurface t(40, 40);
  t.Dc.SelectPen(test::Cosmetic(clBlack, psClear));
  t.Dc.SelectBrush(TDeviceBrush{bsSolid, kFill});
  TPoint star[5] = {{20, 2}, {31, 36}, {2, 14}, {38, 14}, {9, 36}};
  t.Dc.Polygon(star, 5);
  EXPECT_EQ(t.At(20, 20), clWhite);
  EXPECT_EQ(t.At(20, 8), kFill);
}

TEST(DeviceShape, HatchBrushesHonourTheBackgroundMode) {
  for (int mode : {bkTransparent, bkOpaque}) {
    TSurface s(16, 16);
    s.Dc.SelectPen(test::Cosmetic(clBlack, psClear));
    s.Dc.SelectBrush(TDeviceBrush{bsCross, clBlack});
    s.Dc.SetBkMode(mode);
    s.Dc.SetBkColor(clYellow);
    s.Dc.Rectangle(0, 0, 17, 17);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const bool line = (x % 8) == 7 || (y % 8) == 7;
        EXPECT_EQ(s.At(x, y), line ? clBlack : (mode == bkOpaque ? clYellow : clWhite)) << x << "," << y;
      }
  }
}

struct TCapCase {
  TPenEndCap Cap;
  TRect Bounds;  // of a width-5 line from (10, 10) to (20, 10)
};

TEST(DeviceShape, WidePenCaps) {
  const TCapCase cases[] = {
      {pecFlat, {10, 8, 20, 13}},
      {pecSquare, {8, 8, 23, 13}},
      {pecRound, {8, 8, 23, 13}},
  };
  for (const TCapCase& c : cases) {
    TSurface s(30, 20);
    s.Dc.SelectPen(test::Geometric(5, c.Cap));
    s.Dc.MoveTo(10, 10);
    s.Dc.LineTo(20, 10);
    const TPixelSet px = Pixels(s, clBlack);
    EXPECT_EQ(BoundsOf(px), c.Bounds) << c.Cap;
    // Round ends leave the outer corners out; square ends fill them.
    if (c.Cap == pecRound) {
      EXPECT_FALSE(px.count({8, 8}));
    }
    if (c.Cap == pecSquare) {
      EXPECT_TRUE(px.count({8, 8}));
    }
  }
}

// Wide lines drawn again take rows remembered from the first time: every drawing, first
// or again, must cover exactly what stroking and scan converting its outline covers in the
// box it is limited to (the same line under another clip box is another line).
TEST(DeviceShape, WideLinesDrawnAgainCoverWhatTheirOutlineCovers) {
  std::mt19937 rng(11);
  auto coord = [&] { return int(rng() % 90) - 20; };
  for (int round = 0; round < 150; ++round) {
    const int w = 20 + int(rng() % 40), h = 20 + int(rng() % 40);
    const TPoint a{coord(), coord()}, b{coord(), coord()};
    TDevicePen pen = test::Geometric(2 + int(rng() % 8), TPenEndCap(rng() % 3), TPenJoin(rng() % 3));
    if (rng() % 4 == 0) pen.Geometric = false;  // a wide cosmetic pen: round ends
    const TRect inner{int(rng() % 10), int(rng() % 10), w - int(rng() % 10), h - int(rng() % 10)};
    const TRect whole{0, 0, w, h};
    TDevicePen otherCap = pen, wider = pen;
    otherCap.EndCap = TPenEndCap((pen.EndCap + 1) % 3);
    wider.Width += 1;
    // Each drawing differs from one before it in one thing only, or in nothing.
    const std::pair<TRect, TDevicePen> drawings[] = {
        {inner, pen}, {whole, pen}, {whole, pen}, {whole, otherCap}, {whole, wider}, {inner, pen}};
    for (int time = 0; time < 6; ++time) {
      const auto& [clip, drawn] = drawings[time];
      TSurface s(w, h);
      s.Dc.IntersectClipRect(clip);
      s.Dc.SelectPen(drawn);
      s.Dc.MoveTo(a.X, a.Y);
      s.Dc.LineTo(b.X, b.Y);

      TStrokeStyle style;
      style.Width = std::max(drawn.Width, 1);
      if (drawn.Geometric) {
        style.Cap = drawn.EndCap;
        style.Join = drawn.Join;
      }
      TScanConverter sc;
      StrokePath({{double(a.X), double(a.Y)}, {double(b.X), double(b.Y)}}, false, style, clip, sc);
      TPixelSet expected;
      sc.Scan(clip, true, [&](int y, const std::vector<TRegion::TSpan>& spans) {
        for (const TRegion::TSpan& sp : spans)
          for (int x = sp.Left; x < sp.Right; ++x) expected.insert({x, y});
      });
      ASSERT_EQ(Pixels(s, clBlack), expected) << "round " << round << " time " << time;
    }
  }
}

TEST(DeviceShape, WidePenJoins) {
  // A right angle at (10, 10) with a 6-pixel pen: the mitre fills the outer corner to a
  // point, the bevel cuts it, the round join rounds it.
  auto corner = [](TPenJoin j) {
    TSurface s(30, 30);
    s.Dc.SelectPen(test::Geometric(6, pecFlat, j));
    TPoint pts[3] = {{10, 25}, {10, 10}, {25, 10}};
    s.Dc.Polyline(pts, 3);
    return Pixels(s, clBlack);
  };
  const TPixelSet mitre = corner(pjMitre), bevel = corner(pjBevel), round = corner(pjRound);
  EXPECT_TRUE(mitre.count({7, 7}));
  EXPECT_FALSE(bevel.count({7, 7}));
  EXPECT_FALSE(round.count({7, 7}));
  EXPECT_LT(bevel.size(), round.size());
  EXPECT_LT(round.size(), mitre.size());
}

TEST(DeviceShape, RoundCappedUserPatternDrawsSpacedDots) {
  // The pattern (0, 4) with round caps: one-pixel dots every 4 pixels from the start.
  TSurface s(30, 5);
  TDevicePen p = test::Geometric(1, pecRound);
  p.Style = psUserStyle;
  p.UserDashes = {0, 4};
  s.Dc.SelectPen(p);
  s.Dc.MoveTo(2, 2);
  s.Dc.LineTo(25, 2);
  TPixelSet expected;
  for (int x = 2; x <= 25; x += 4) expected.insert({x, 2});
  EXPECT_EQ(Pixels(s, clBlack), expected) << test::Describe(Pixels(s, clBlack));
}

TEST(DeviceShape, TranslucentWidePolylinePaintsEachPixelOnce) {
  // Overlapping segments and joins of one polyline must not darken where they overlap.
  TSurface s(40, 40);
  TDevicePen p = test::Geometric(7, pecRound);
  p.Color = 0x80000000;  // black at half alpha
  s.Dc.SelectPen(p);
  TPoint zig[5] = {{5, 5}, {30, 30}, {5, 30}, {30, 5}, {20, 35}};
  s.Dc.Polyline(zig, 5);
  const TPixelSet ink = test::Inked(s);
  ASSERT_FALSE(ink.empty());
  for (auto [x, y] : ink) ASSERT_EQ(s.At(x, y), RGBColor(127, 127, 127)) << x << "," << y;
}

}  // namespace
}  // namespace rz
