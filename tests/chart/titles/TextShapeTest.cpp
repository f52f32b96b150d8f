// Text boxes on their own: the size they take from their text, frame and margins, where
// the text goes for each alignment, and clipping to the box.
#include <gtest/gtest.h>

#include "chart/canvas/DodCanvas3D.h"
#include "chart/panel/CustomDodPanelExtended.h"
#include "chart/shapes/TextShape.h"
#include "platform/device/Graphics.h"

namespace rz::test {
namespace {

class TextShapeTest : public ::testing::Test {
 protected:
  static constexpr TRect kWindow{0, 0, 160, 40};

  TextShapeTest() : window(kWindow.Right, kWindow.Bottom), panel(nullptr), shape(&panel) {}

  void SetUp() override {
    TCanvas3D& c = panel.Canvas();
    c.SetReferenceCanvas(&window.Canvas());
    const TRect bounds = c.InitWindow(&window.Canvas(), nullptr, clWhite, false, kWindow);
    c.Projection(100, bounds, bounds);
    c.ResetState();
    Buffer().Fill(ColorToPixel(clWhite));
    shape.IDraw2D = true;
    shape.Shadow().SetVisible(false);
  }

  TDeviceBitmap& Buffer() { return static_cast<TDodCanvas3D&>(panel.Canvas()).Bitmap()->Pixels(); }
  int TextWidth(const std::string& s) {
    panel.Canvas().AssignFont(shape.Font());
    return panel.Canvas().TextWidth(s);
  }
  int FontHeight() {
    panel.Canvas().AssignFont(shape.Font());
    return panel.Canvas().FontHeight();
  }
  // Leftmost and rightmost columns holding dark (text) pixels, -1 when none.
  std::pair<int, int> InkColumns() {
    int first = -1, last = -1;
    for (int y = 0; y < kWindow.Bottom; ++y)
      for (int x = 0; x < kWindow.Right; ++x)
        if (GetGValue(PixelToColor(Buffer().At(x, y))) < 0x80) {
          if (first < 0 || x < first) first = x;
          last = std::max(last, x);
        }
    return {first, last};
  }

  TBitmap window;
  TCustomDodPanelExtended panel;
  TTextShape shape;
};

TEST_F(TextShapeTest, SizeFollowsTextFrameAndMargins) {
  shape.SetText("Ab\r\nLonger");
  shape.Margins().SetUnits(maPixels);
  shape.Margins().SetLeft(2);
  shape.Margins().SetTop(1);
  shape.Margins().SetRight(3);
  shape.Margins().SetBottom(4);
  const int w = TextWidth("Longer"), h = 2 * FontHeight();

  // Opaque with a 1-pixel frame: the text grows by frame width + 1, then the margins.
  shape.ShapeBounds = {10, 5, 11, 6};
  shape.CalcChildrenBounds(&panel);
  EXPECT_EQ(shape.INumLines, 2);
  EXPECT_EQ(shape.ShapeBounds, (TRect{10, 5, 10 + w + 2 + 5, 5 + h + 2 + 5}));
  EXPECT_EQ(shape.Margins().ILast, (TRect{2, 1, 3, 4}));

  // Transparent: no frame room and no margins.
  shape.SetTransparent(true);
  shape.CalcChildrenBounds(&panel);
  EXPECT_EQ(shape.ShapeBounds, (TRect{10, 5, 10 + w, 5 + h}));
  EXPECT_EQ(shape.Margins().ILast, (TRect{}));

  // Margins in per cent of the font height and of the text size.
  shape.SetTransparent(false);
  shape.Frame().SetVisible(false);
  shape.Margins().SetUnits(maPercentSize);
  shape.Margins().SetLeft(50);
  shape.CalcChildrenBounds(&panel);
  EXPECT_EQ(shape.Margins().ILast.Left, w * 50 / 100);
  shape.Margins().SetUnits(maPercentFont);
  shape.Margins().SetLeft(100);
  shape.CalcChildrenBounds(&panel);
  EXPECT_EQ(shape.Margins().ILast.Left, FontHeight());

  // Without AutoSize the box keeps its size; an empty text counts no line.
  shape.SetAutoSize(false);
  shape.ShapeBounds = {0, 0, 30, 20};
  shape.CalcChildrenBounds(&panel);
  EXPECT_EQ(shape.ShapeBounds, (TRect{0, 0, 30, 20}));
  shape.SetText("");
  shape.CalcChildrenBounds(&panel);
  EXPECT_EQ(shape.INumLines, 0);
}

TEST_F(TextShapeTest, TextAlignmentAnchorsTheLines) {
  struct Case {
    TAlignment Align;
    int ExpectedLeft;  // of the text's ink, within a pixel or two
  };
  shape.SetTransparent(true);
  shape.SetAutoSize(false);
  shape.SetText("Ab");
  const int w = TextWidth("Ab");
  const TRect box{20, 5, 140, 30};
  const Case cases[] = {{TAlignment::taLeftJustify, 20},
                        {TAlignment::taCenter, 80 - w / 2},
                        {TAlignment::taRightJustify, 140 - w}};
  for (const Case& c : cases) {
    Buffer().Fill(ColorToPixel(clWhite));
    shape.SetTextAlignment(c.Align);
    shape.Draw(&panel, box, 0, 0);
    const auto [first, last] = InkColumns();
    EXPECT_NEAR(first, c.ExpectedLeft, 2) << int(c.Align);
    EXPECT_LE(last, c.ExpectedLeft + w);
  }
}

TEST_F(TextShapeTest, ClipTextKeepsTheTextInsideAFixedBox) {
  shape.SetTransparent(true);
  shape.SetAutoSize(false);
  shape.SetText("Wide text");
  const TRect box{20, 5, 40, 30};
  shape.Draw(&panel, box, 0, 0);
  auto [first, last] = InkColumns();
  EXPECT_GE(first, 20);
  EXPECT_LT(last, 40);

  Buffer().Fill(ColorToPixel(clWhite));
  shape.SetClipText(false);
  shape.Draw(&panel, box, 0, 0);
  std::tie(first, last) = InkColumns();
  EXPECT_GT(last, 40);
}

}  // namespace
}  // namespace rz::test
