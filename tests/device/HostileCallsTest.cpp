// Calls with arguments at the ends of their types: each must finish at a cost bounded by
// the bitmap (no overflow, no out-of-range conversion, no allocation for what lies
// outside) and draw what is visible of the shape.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "DeviceTestUtil.h"

namespace rz::test {
namespace {

TDevicePen WidePen(int width, TPenStyle style = psSolid, TPenJoin join = pjRound, TPenEndCap cap = pecRound) {
  TDevicePen p = Geometric(width, cap, join, clRed);
  p.Style = style;
  return p;
}

TEST(HostileCalls, HugePensCoverTheBitmapAtABoundedCost) {
  struct Case {
    const char* name;
    TDevicePen pen;
    std::function<void(TDeviceContext&)> draw;
    bool covers;  // every pixel ends up red
  };
  const Case cases[] = {
      {"round joins of a pen 2^31-1 wide", WidePen(INT_MAX),
       [](TDeviceContext& dc) { const TPoint p[] = {{0, 0}, {30, 5}, {5, 30}}; dc.Polyline(p, 3); }, true},
      {"mitre joins and square caps", WidePen(INT_MAX, psSolid, pjMitre, pecSquare),
       [](TDeviceContext& dc) { const TPoint p[] = {{0, 0}, {30, 5}, {5, 30}}; dc.Polyline(p, 3); }, true},
      {"a dashed rectangle", WidePen(INT_MAX, psDash),
       [](TDeviceContext& dc) { dc.Rectangle(5, 5, 30, 30); }, true},
      {"an alternate-style pen 2^30 wide on a tall ellipse", WidePen(1 << 30, psAlternate),
       [](TDeviceContext& dc) { dc.Ellipse(10, INT_MIN / 2, 30, INT_MAX / 2); }, false},
      {"a user style of tiny dashes on a long line", [] { TDevicePen p = WidePen(1 << 20, psUserStyle); p.UserDashes = {1, 1}; return p; }(),
       [](TDeviceContext& dc) { dc.MoveTo(INT_MIN, 20); dc.LineTo(INT_MAX, 20); }, false},
      {"an ellipse spanning every int with a wide pen", WidePen(5),
       [](TDeviceContext& dc) { dc.Ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX); }, false},
      {"an ellipse spanning every int with the widest pen", WidePen(INT_MAX),
       [](TDeviceContext& dc) { dc.Ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX); }, false},
      {"round rectangle corners of INT_MIN", WidePen(3),
       [](TDeviceContext& dc) { dc.RoundRect(2, 2, 38, 38, INT_MIN, INT_MIN); }, false},
      {"round rectangle corners of INT_MAX", WidePen(3),
       [](TDeviceContext& dc) { dc.RoundRect(2, 2, 38, 38, INT_MAX, INT_MAX); }, false},
      {"round rectangle over every int, corners of INT_MAX", WidePen(INT_MAX, psDot),
       [](TDeviceContext& dc) { dc.RoundRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX, INT_MIN); }, false},
      {"cosmetic round rectangle over every int", Cosmetic(clRed),
       [](TDeviceContext& dc) { dc.RoundRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MIN, INT_MAX); }, false},
      // Dashes much thinner than the pen, laid across the rows beside the bitmap too.
      {"square-capped alternate dashes 2^16 wide on a wild polyline", WidePen(1 << 16, psAlternate, pjMitre, pecSquare),
       [](TDeviceContext& dc) {
         const TPoint p[] = {{66, INT_MAX}, {-1476300689, 32768}, {70, 56}, {INT_MAX, 521203550}, {6, -(1 << 29)}, {25, -12},
                             {INT_MIN, 28}, {-(1 << 29), 6}, {32768, 27}, {39, 27}, {56, 51}};
         dc.Polyline(p, 11);
       }, true},
      {"flat-capped alternate dashes 2^16 wide on a long line", WidePen(1 << 16, psAlternate, pjMitre, pecFlat),
       [](TDeviceContext& dc) { dc.MoveTo(-(1 << 29), 20); dc.LineTo(1 << 29, 23); }, false},
      {"an inside-frame pen wider than its box", WidePen(INT_MAX, psInsideFrame),
       [](TDeviceContext& dc) { dc.Ellipse(0, 0, 40, 40); dc.Rectangle(0, 0, 40, 40); }, false},
  };
  for (const Case& c : cases) {
    TSurface s;
    s.Dc.SelectPen(c.pen);
    s.Dc.SelectBrush(TDeviceBrush{bsSolid, clBlue});
    c.draw(s.Dc);
    if (c.covers) {
      EXPECT_EQ(Pixels(s, clRed).size(), 40u * 40u) << c.name;
    }
    // A shape always shows something of its pen or brush here, and nothing else.
    EXPECT_FALSE(Inked(s).empty()) << c.name;
  }
}

TEST(HostileCalls, GiantTextCostsOnlyWhatShows) {
  TSurface s;
  TDeviceFont font;
  font.Height = -32768;
  const std::string text = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
  s.Dc.SetTextColor(clBlack);
  s.Dc.SetTextAlign(taBaseline);
  for (int escapement : {0, 450, 2700}) {
    font.Escapement = escapement;
    s.Dc.SelectFont(font);
    // Far outside: nothing drawn (and no glyph rendered: the calls stay cheap).
    s.Dc.TextOut(-1000000, -1000000, text);
    s.Dc.TextOut(INT_MAX, INT_MIN, text);
    s.Dc.TextOut(20, 1000000, text);
    EXPECT_TRUE(Inked(s).empty()) << escapement;
    EXPECT_GT(s.Dc.GetTextExtent(text).Width, 40 * 1000);
  }
  // Character spacing at the ends of int: the advances are summed without overflow.
  for (int extra : {INT_MAX, INT_MIN}) {
    font.Escapement = 0;
    font.Height = -12;
    s.Dc.SelectFont(font);
    s.Dc.SetTextCharacterExtra(extra);
    s.Dc.TextOut(0, 20, "ab");
    EXPECT_NE(s.Dc.GetTextExtent("ab").Width, 0);
  }
  s.Dc.SetTextCharacterExtra(0);
  font.Height = -32768;
  // Over the bitmap: the left stem of a giant H covers it.
  font.Escapement = 0;
  s.Dc.SelectFont(font);
  s.Dc.TextOut(-400, 40, "HHHH");
  EXPECT_EQ(Pixels(s, clBlack).size(), 40u * 40u);
}

}  // namespace
}  // namespace rz::test
