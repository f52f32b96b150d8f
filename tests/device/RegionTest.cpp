// Regions: set operations, shapes, queries and the banded form.
#include <gtest/gtest.h>

#include <random>

#include "platform/device/Region.h"
#include "platform/device/ScanConverter.h"

namespace rz {
namespace {

// Shorthand so the per-pixel expectations below read as set membership.
bool Has(const TRegion& r, int x, int y) { return r.Contains(x, y); }

// Rows under unchanged vertical edges take the spans of the row before them; each row
// scanned on its own must give the same spans. The polygons mix vertical edges at whole
// and fractional columns (strips, steps, nested and crossing boxes) with slanted ones.
TEST(DeviceScanConverter, RowsTakenFromTheRowBeforeAreThoseOfScanningEachRow) {
  std::mt19937 rng(7);
  // Gives half-pixel coordinates: rng() % (4 * span) is 0 to 4 span - 1, less span, halved; for
  // span 20 that is -10 to 29.5 in steps of 0.5, so edges land on whole and fractional columns.
  auto coord = [&](int span) { return double(int(rng() % unsigned(span * 4)) - span) / 2.0; };
  for (int round = 0; round < 400; ++round) {
    TScanConverter sc;
    // One to three polygons go into the same converter, so their edges overlap and cross.
    const int shapes = 1 + int(rng() % 3);
    for (int k = 0; k < shapes; ++k) {
      const double x0 = coord(20), x1 = coord(20), y0 = coord(30), y1 = coord(30);
      // About one round in three adds a quadrilateral with one vertical edge at x0 and slanted
      // top, right and bottom edges.
      if (rng() % 3 == 0) {
        const TPointFloat slanted[] = {{x0, y0}, {x1, y0 + 1}, {x1 + coord(4), y1}, {x0, y1}};
        sc.AddPolygon(slanted, 4);
      } else {
        const double xm = coord(20), ym = coord(30);
        const TPointFloat steps[] = {{x0, y0}, {x1, y0}, {x1, ym}, {xm, ym}, {xm, y1}, {x0, y1}};
        // Half the time only the first four of the six step vertices are used, which closes the
        // outline along the ym row.
        sc.AddPolygon(steps, rng() % 2 ? 6 : 4);
      }
    }
    // Each set of polygons is checked under both values of the winding flag.
    for (const bool winding : {false, true}) {
      // The shapes can reach past this limit (x up to 35, y up to 44.5), so clipping at the limit
      // is exercised too.
      const TRect limit{-25, -35, 25, 35};
      const TRegion whole = sc.Rasterise(limit, winding);
      for (int y = limit.Top; y < limit.Bottom; ++y) {
        // A limit one row high leaves no earlier row to copy spans from, so this row is scanned on
        // its own.
        const TRegion row = sc.Rasterise({limit.Left, y, limit.Right, y + 1}, winding);
        const auto* a = whole.RowSpans(y);
        const auto* b = row.RowSpans(y);
        // Both results must agree on whether the row has any spans before their spans are
        // compared.
        ASSERT_EQ(a == nullptr, b == nullptr) << "round " << round << " row " << y;
        if (a) {
          ASSERT_EQ(*a, *b) << "round " << round << " row " << y;
        }
      }
    }
  }
}

TEST(DeviceRegion, CombineOperationsMatchThePixelSets) {
  std::mt19937 rng(3);
  std::uniform_int_distribution<int> d(0, 20);
  // Each region is the union of two rectangles and an ellipse; extents of 0 give empty pieces, and
  // pixels reach at most 39 in each axis.
  auto randomRegion = [&] {
    TRegion r;
    for (int k = 0; k < 3; ++k) {
      int l = d(rng), t = d(rng);
      TRegion part = k == 1 ? TRegion::FromEllipse(l, t, l + d(rng), t + d(rng))
                            : TRegion(TRect{l, t, l + d(rng), t + d(rng)});
      r.CombineWith(part, rgnOr);
    }
    return r;
  };
  for (int iter = 0; iter < 200; ++iter) {
    const TRegion a = randomRegion(), b = randomRegion();
    for (TRegionOp op : {rgnAnd, rgnOr, rgnXor, rgnDiff, rgnCopy}) {
      const TRegion c = TRegion::Combine(a, b, op);
      // The grid runs one pixel beyond the largest reach on each side, so pixels outside both
      // regions are checked too.
      for (int y = -1; y < 42; ++y)
        for (int x = -1; x < 42; ++x) {
          const bool ia = Has(a, x, y), ib = Has(b, x, y);
          // rgnCopy takes the first region's pixels only.
          const bool want = op == rgnAnd   ? ia && ib
                            : op == rgnOr  ? ia || ib
                            : op == rgnXor ? ia != ib
                            : op == rgnDiff ? ia && !ib
                                            : ia;
          ASSERT_EQ(Has(c, x, y), want) << "op " << op << " at " << x << "," << y;
        }
      // The banded form is canonical: the same pixels give equal regions.
      if (op == rgnOr) {
        EXPECT_EQ(c, TRegion::Combine(b, a, rgnOr));
      }
    }
  }
}

TEST(DeviceRegion, CanonicalFormMergesTouchingPieces) {
  // Two rectangles touching at x = 5 merge into one rectangle.
  TRegion halves = TRegion::Combine(TRegion(TRect{0, 0, 5, 10}), TRegion(TRect{5, 0, 10, 10}), rgnOr);
  EXPECT_EQ(halves, TRegion(TRect{0, 0, 10, 10}));
  EXPECT_TRUE(halves.IsRect());
  // Rows 0-3 and 4-9 with equal spans merge into one band equal to the merged halves.
  TRegion stacked = TRegion::Combine(TRegion(TRect{0, 0, 10, 4}), TRegion(TRect{0, 4, 10, 10}), rgnOr);
  EXPECT_EQ(stacked, halves);
  EXPECT_TRUE(TRegion::Combine(halves, halves, rgnXor).IsEmpty());
}

TEST(DeviceRegion, QueriesAndOffset) {
  TRegion r(TRect{2, 3, 6, 8});
  EXPECT_EQ(r.Bounds(), (TRect{2, 3, 6, 8}));
  EXPECT_TRUE(r.Contains(2, 3));
  // Right and bottom edges are exclusive: x = 6 and y = 8 lie outside.
  EXPECT_FALSE(r.Contains(6, 3));
  EXPECT_FALSE(r.Contains(2, 8));
  r.Offset(-10, 5);
  // Offset moves both corners: (2 - 10, 3 + 5) to (6 - 10, 8 + 5).
  EXPECT_EQ(r.Bounds(), (TRect{-8, 8, -4, 13}));
  // A rectangle of zero or negative width holds no pixels.
  EXPECT_TRUE(TRegion(TRect{5, 5, 5, 9}).IsEmpty());
  EXPECT_TRUE(TRegion(TRect{5, 5, 2, 9}).IsEmpty());
  EXPECT_EQ(TRegion::FromRect(1, 1, 3, 3).Rects().size(), 1u);
}

TEST(DeviceRegion, ShapesCoverTheirBoxes) {
  EXPECT_EQ(TRegion::FromEllipse(0, 0, 20, 10).Bounds(), (TRect{0, 0, 20, 10}));
  // The corner of the ellipse's box is outside the ellipse.
  EXPECT_FALSE(TRegion::FromEllipse(0, 0, 20, 10).Contains(0, 0));
  EXPECT_EQ(TRegion::FromRoundRect(0, 0, 20, 10, 4, 4).Bounds(), (TRect{0, 0, 20, 10}));
  // The top edge midway between the rounded corners is inside.
  EXPECT_TRUE(TRegion::FromRoundRect(0, 0, 20, 10, 4, 4).Contains(10, 0));
  // A rounded rectangle with no rounding is the rectangle.
  EXPECT_EQ(TRegion::FromRoundRect(0, 0, 20, 10, 0, 0), TRegion(TRect{0, 0, 20, 10}));
  const TPoint tri[3] = {{0, 0}, {10, 0}, {0, 10}};
  const TRegion t = TRegion::FromPolygon(tri, 3);
  EXPECT_TRUE(t.Contains(0, 0));
  // Along the top edge the right vertex is excluded: x = 9 is in, x = 10 is out.
  EXPECT_TRUE(t.Contains(9, 0));
  EXPECT_FALSE(t.Contains(10, 0));
  EXPECT_FALSE(t.Contains(5, 5));  // on the hypotenuse's right side: excluded
  EXPECT_TRUE(t.Contains(4, 5));
  // Absurd coordinates give a bounded region, not a hang.
  const TRegion huge = TRegion::FromEllipse(-2000000000, -2000000000, 2000000000, 2000000000);
  EXPECT_TRUE(huge.Contains(0, 0));
}

}  // namespace
}  // namespace rz
