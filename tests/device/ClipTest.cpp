// Invariants over random drawing: every primitive keeps to the clip region, and wild
// coordinates neither crash nor write outside the bitmap.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "DeviceTestUtil.h"

namespace rz {
namespace {

using test::TSurface;

// One random drawing call, replayable on any device context.
using TDraw = std::function<void(TDeviceContext&)>;

// Every random value is drawn here, before the closure is built, and captured by copy, so calling
// the result twice replays the identical call while the generator advances only once per
// RandomDraw.
TDraw RandomDraw(std::mt19937& rng, int lo, int hi) {
  // kind picks one of twelve calls: 0 to 10 have their own cases and 11 falls to the default
  // rotated text.
  std::uniform_int_distribution<int> c(lo, hi), kind(0, 11), w(1, 9), small(0, 30);
  const int a = c(rng), b = c(rng), x = c(rng), y = c(rng), k = kind(rng), width = w(rng), r = small(rng);
  TDevicePen pen;
  pen.Width = width;
  pen.Geometric = (k % 2) == 0;
  pen.Style = TPenStyle(small(rng) % 9);
  pen.EndCap = TPenEndCap(small(rng) % 3);
  pen.Join = TPenJoin(small(rng) % 3);
  pen.UserDashes = {unsigned(small(rng) % 4), unsigned(1 + small(rng) % 4)};
  pen.Color = RGBColor(small(rng) * 8, 40, 200);
  const TDeviceBrush brush{TBrushStyle(small(rng) % 8), RGBColor(200, small(rng) * 8, 0)};
  const int rop = 1 + small(rng) % 16;
  std::vector<TPoint> pts;
  for (int i = 0; i < 3 + (r % 5); ++i) pts.push_back({c(rng), c(rng)});
  return [=](TDeviceContext& dc) {
    dc.SelectPen(pen);
    dc.SelectBrush(brush);
    dc.SetROP2(rop);
    dc.SetBkMode(1 + (r % 2));
    switch (k) {
      case 0: dc.MoveTo(a, b); dc.LineTo(x, y); break;
      case 1: dc.Polyline(pts.data(), int(pts.size())); break;
      case 2: dc.Polygon(pts.data(), int(pts.size())); break;
      case 3: dc.Rectangle(a, b, x, y); break;
      case 4: dc.Ellipse(a, b, x, y); break;
      case 5: dc.RoundRect(a, b, x, y, r, r / 2); break;
      case 6: dc.FillRect(TRect{a, b, x, y}); break;
      case 7: dc.SetTextColor(clRed); dc.TextOut(a, b, "Clip 12.5"); break;
      case 8: dc.DrawCheckBox(a, b, r % 2, r % 3); break;
      case 9: dc.SetPixel(a, b, clBlue); break;
      case 10: {
        TDeviceBitmap src(17, 11);
        src.Fill(0x123456);
        // The difference is taken in long long and clamped into int, so the width from INT_MIN to
        // INT_MAX (2^32 - 1) becomes INT_MAX instead of overflowing.
        auto span = [](int from, int to) { return int(std::clamp<long long>((long long)to - from, INT_MIN, INT_MAX)); };
        // The source offset runs from -5 to 25 across and -3 to 7 down, so some copies begin
        // before or past the 17 x 11 source.
        dc.BitBlt(a, b, span(a, x), span(b, y), src, r - 5, r / 3 - 3);
        dc.AlphaBlend(a, b, 20, 20, src, 0, 0, 17, 11, 100);
        break;
      }
      // Escapement is r * 120, so from 0 to 3600.
      default: {
        TDeviceFont f;
        f.Escapement = r * 120;
        dc.SelectFont(f);
        dc.TextOut(a, b, "Rotated");
      }
    }
  };
}

TEST(DeviceClip, NothingIsDrawnOutsideTheClipRegion) {
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> c(-5, 45);
  for (int iter = 0; iter < 400; ++iter) {
    // Corners drawn from -5 to 45 may be reversed or reach past the 40 x 40 surface.
    TRegion clip = TRegion::FromEllipse(c(rng), c(rng), c(rng), c(rng));
    clip.CombineWith(TRegion(TRect{c(rng), c(rng), c(rng), c(rng)}), rgnXor);
    const TDraw draw = RandomDraw(rng, -10, 50);
    TSurface free(40, 40), clipped(40, 40);
    // The same closure runs unclipped and clipped, so the two surfaces differ only by the clip.
    draw(free.Dc);
    clipped.Dc.SelectClipRgn(&clip);
    draw(clipped.Dc);
    // Clipped drawing equals the unclipped picture inside the clip and the untouched
    // paper outside it.
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) {
        // 0xFFFFFF is the white every TSurface starts with.
        const TPixel want = clip.Contains(x, y) ? free.Bitmap.At(x, y) : 0xFFFFFFu;
        ASSERT_EQ(clipped.Bitmap.At(x, y), want) << "iteration " << iter << " at " << x << "," << y;
      }
  }
}

TEST(DeviceClip, WildCoordinatesAreSafe) {
  std::mt19937 rng(5);
  TSurface s(64, 48);
  for (int iter = 0; iter < 3000; ++iter) {
    // Iterations cycle through the whole int range, then plus or minus 70000, then plus or minus
    // 40000.
    const int lo = iter % 3 == 0 ? INT_MIN : iter % 3 == 1 ? -70000 : -40000;
    const int hi = iter % 3 == 0 ? INT_MAX : iter % 3 == 1 ? 70000 : 40000;
    RandomDraw(rng, lo, hi)(s.Dc);
  }
  // Reaching here under the sanitizers is the point; the picture is still a picture.
  EXPECT_EQ(s.Bitmap.Width(), 64);
}

TEST(DeviceClip, ClipCallsCombineWithTheCurrentClip) {
  TSurface s(20, 20);
  TRegion out;
  // A fresh context has no clip, so GetClipRgn reports false.
  EXPECT_FALSE(s.Dc.GetClipRgn(out));
  s.Dc.IntersectClipRect(TRect{2, 2, 10, 10});
  // Two intersections leave {5, 5, 10, 10}: 5 x 5 = 25 pixels.
  s.Dc.IntersectClipRect(TRect{5, 5, 15, 15});
  ASSERT_TRUE(s.Dc.GetClipRgn(out));
  EXPECT_EQ(out, TRegion(TRect{5, 5, 10, 10}));
  const TRegion hole(TRect{6, 6, 8, 8});
  // Subtracting the 2 x 2 hole leaves 21 of those pixels drawable, which the fill then inks.
  s.Dc.ExtSelectClipRgn(&hole, rgnDiff);
  s.Dc.FillRect(TRect{0, 0, 20, 20}, TDeviceBrush{bsSolid, clBlack});
  EXPECT_EQ(test::Inked(s).size(), 25u - 4u);
  // Pixel (6, 6) lies in the hole, so GetPixel answers clInvalidPixel rather than a colour.
  EXPECT_EQ(s.Dc.GetPixel(6, 6), TDeviceContext::clInvalidPixel);
  EXPECT_EQ(s.Dc.GetPixel(5, 5), clBlack);
  // A null region with rgnCopy removes the clip entirely.
  s.Dc.ExtSelectClipRgn(nullptr, rgnCopy);
  EXPECT_FALSE(s.Dc.HasClip());
  // Without a clip, "or" starts from the whole bitmap.
  const TRegion r(TRect{30, 30, 40, 40});
  // The expected box is the 20 x 20 bitmap alone, so r, lying past it at 30 to 40, adds nothing to
  // the box.
  s.Dc.ExtSelectClipRgn(&r, rgnOr);
  EXPECT_EQ(s.Dc.ClipBox(), (TRect{0, 0, 20, 20}));
}

}  // namespace
}  // namespace rz
