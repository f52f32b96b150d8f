// The device canvas: mapping, buffering, frames, attribute copying, clipping,
// transparency, text measures, check boxes, shadows and the class list.
#include <gtest/gtest.h>

#include <cstdlib>

#include "chart/canvas/CanvasClassList.h"
#include "chart/canvas/DodCanvas3D.h"
#include "tests/chart/canvas/CanvasFixture.h"

namespace rz {
namespace {

// The mean of the three channels, from 0 for black to 255 for white, is used to judge dark or
// light pixels where the exact colour depends on blending or font rendering.
int Gray(TColor c) { return (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3; }

// --- mapping ------------------------------------------------------------------------

TEST_F(CanvasFixture, FlatMappingIgnoresDepth) {
  // The fixture paints flat (no options, not 3D), so z is ignored in both directions of the
  // mapping.
  EXPECT_EQ(canvas.Calculate3DPosition(10, 20, 500), (TPoint{10, 20}));
  EXPECT_EQ(canvas.Calculate2DPosition(10, 20, 500), (TPoint{10, 20}));
  // RectFromRectZ puts reversed corners in order and adds one to right and bottom so the end
  // pixels are covered: (20, 30, 10, 10) gives (10, 10, 21, 31). CalcRect3D returns the rectangle
  // unchanged.
  EXPECT_EQ(canvas.RectFromRectZ({10, 10, 20, 30}, 0), (TRect{10, 10, 21, 31}));
  EXPECT_EQ(canvas.RectFromRectZ({20, 30, 10, 10}, 7), (TRect{10, 10, 21, 31}));
  EXPECT_EQ(canvas.CalcRect3D({10, 10, 20, 30}, 9), (TRect{10, 10, 20, 30}));
  // The four corners come back clockwise from the top-left.
  TFourPoints p;
  canvas.FourPointsFromRect({1, 2, 3, 4}, 0, p);
  EXPECT_EQ(p[0], (TPoint{1, 2}));
  EXPECT_EQ(p[1], (TPoint{3, 2}));
  EXPECT_EQ(p[2], (TPoint{3, 4}));
  EXPECT_EQ(p[3], (TPoint{1, 4}));
}

// In a flat chart, the floating-point form adds the view offsets: 10.5 + 5 = 15.5 and 20 - 3 = 17.
// The integer form is not shifted.
TEST_F(CanvasFixture, FloatMappingFollowsTheOffsetsInFlatCharts) {
  TView3DOptions options;
  options.SetHorizOffset(5);
  options.SetVertOffset(-3);
  BeginPaint(&options, false);
  const TPointFloat p = canvas.Calculate3DPosition(TPointFloat{10.5, 20}, 0);
  EXPECT_DOUBLE_EQ(p.X, 15.5);
  EXPECT_DOUBLE_EQ(p.Y, 17);
  EXPECT_EQ(canvas.Calculate3DPosition(10, 20, 0), (TPoint{10, 20}));  // integer form: no shift
}

// In 3D at 45 degrees, a depth of 10 moves a point 10 right and 10 up, and Calculate2DPosition
// undoes it. At zoom 200, x is scaled about the centre 30, so 40 becomes 30 + 10 x 2 = 50.
TEST_F(CanvasFixture, OrthogonalMapping) {
  TView3DOptions options;  // orthogonal, 45 degrees, zoom 100
  BeginPaint(&options, true);
  // Centre (30, 20): z moves right and up by z x tan 45.
  EXPECT_EQ(canvas.Calculate3DPosition(10, 20, 0), (TPoint{10, 20}));
  EXPECT_EQ(canvas.Calculate3DPosition(10, 20, 10), (TPoint{20, 10}));
  EXPECT_EQ(canvas.Calculate2DPosition(20, 10, 10), (TPoint{10, 20}));
  options.SetZoom(200);
  BeginPaint(&options, true);
  EXPECT_EQ(canvas.Calculate3DPosition(40, 20, 0), (TPoint{50, 20}));
  // Flat front elements ignore the projection, nested.
  canvas.FrontPlaneBegin();
  canvas.FrontPlaneBegin();
  canvas.FrontPlaneEnd();
  EXPECT_EQ(canvas.Calculate3DPosition(40, 20, 10), (TPoint{40, 20}));
  canvas.FrontPlaneEnd();
  EXPECT_EQ(canvas.Calculate3DPosition(40, 20, 0), (TPoint{50, 20}));
}

// --- buffering ----------------------------------------------------------------------

TEST_F(CanvasFixture, PaintGoesToTheBufferAndIsShownInOneCopy) {
  // While painting into the buffer, the reference canvas is the buffer's canvas and the window
  // stays untouched. ShowImage clears Dirty and points the reference back at the window.
  ASSERT_NE(canvas.Bitmap(), nullptr);
  EXPECT_EQ(canvas.ReferenceCanvas(), &canvas.Bitmap()->Canvas());
  canvas.Brush().SetColor(clRed);
  canvas.FillRect({0, 0, 60, 40});
  EXPECT_EQ(WindowAt(5, 5), clWhite);  // nothing reaches the window while drawing
  EXPECT_TRUE(canvas.Dirty());
  canvas.ShowImage(&window.Canvas(), &window.Canvas(), kWindow);
  EXPECT_FALSE(canvas.Dirty());
  EXPECT_EQ(canvas.ReferenceCanvas(), &window.Canvas());
  EXPECT_EQ(WindowAt(5, 5), clRed);
}

// When the buffer is clean, ReDrawBitmap copies it into the window without drawing, and the buffer
// stays byte for byte the same. After Invalidate it returns false, and the caller must paint anew.
TEST_F(CanvasFixture, CleanRepaintCopiesTheBufferAndDrawsNothing) {
  canvas.Brush().SetColor(clBlue);
  canvas.FillRect({0, 0, 60, 40});
  canvas.ShowImage(&window.Canvas(), &window.Canvas(), kWindow);
  window.Pixels().Fill(ColorToPixel(clWhite));  // another window covered ours
  const TDeviceBitmap before = Buffer();

  EXPECT_TRUE(canvas.ReDrawBitmap());
  EXPECT_EQ(WindowAt(30, 20), clBlue);
  EXPECT_EQ(Buffer().Width(), before.Width());
  EXPECT_TRUE(std::equal(before.Data(), before.Data() + 60 * 40, Buffer().Data()));

  canvas.Invalidate();
  EXPECT_FALSE(canvas.ReDrawBitmap());
}

// The picture is handed to the window by exchanging pixels; buffer and window must still
// behave as if it had been copied: the next picture for the window starts from the last
// one, a picture drawn for another canvas leaves the window's, and the buffer read at any
// time holds the last picture.
TEST_F(CanvasFixture, AShownPictureIsInTheWindowAndStillInTheBuffer) {
  canvas.Brush().SetColor(clRed);
  canvas.FillRect({0, 0, 60, 40});
  canvas.ShowImage(&window.Canvas(), &window.Canvas(), kWindow);
  EXPECT_EQ(WindowAt(5, 5), clRed);
  EXPECT_TRUE(canvas.ReDrawBitmap());
  EXPECT_EQ(WindowAt(5, 5), clRed);

  // A new InitWindow for the same window starts from the last picture, so the parts not redrawn
  // stay red.
  canvas.InitWindow(&window.Canvas(), nullptr, clWhite, false, kWindow);
  EXPECT_EQ(At(30, 30), clRed);
  canvas.Brush().SetColor(clBlue);
  canvas.FillRect({0, 0, 10, 10});
  canvas.ShowImage(&window.Canvas(), &window.Canvas(), kWindow);
  EXPECT_EQ(WindowAt(5, 5), clBlue);
  EXPECT_EQ(WindowAt(30, 30), clRed);

  // A picture made for another target reaches only that target; the window keeps its blue, while
  // the buffer now holds the green.
  TBitmap other{60, 40};
  canvas.InitWindow(&other.Canvas(), nullptr, clWhite, false, kWindow);
  EXPECT_EQ(At(5, 5), clBlue);
  canvas.Brush().SetColor(clGreen);
  canvas.FillRect({0, 0, 60, 40});
  canvas.ShowImage(&other.Canvas(), &window.Canvas(), kWindow);
  EXPECT_EQ(PixelToColor(std::as_const(other.Pixels()).At(5, 5)), clGreen);
  EXPECT_EQ(WindowAt(5, 5), clBlue);
  EXPECT_EQ(At(5, 5), clGreen);

  // After the picture is shown and the window is resized, the buffer still holds the green
  // picture, and ReDrawBitmap can put it back.
  canvas.InitWindow(&window.Canvas(), nullptr, clWhite, false, kWindow);
  canvas.ShowImage(&window.Canvas(), &window.Canvas(), kWindow);
  window.SetSize(30, 20);  // the window's pixels go: the buffer keeps the picture
  EXPECT_EQ(At(50, 30), clGreen);
  EXPECT_TRUE(canvas.ReDrawBitmap());
  EXPECT_EQ(WindowAt(5, 5), clGreen);
}

// The same bounds reuse the bitmap and its pixels. New bounds (10, 10, 40, 30) give a 30 x 20
// buffer: InitWindow returns the drawing rectangle at the origin (0, 0, 30, 20), and Bounds keeps
// the window coordinates.
TEST_F(CanvasFixture, BufferIsReusedUntilTheSizeChanges) {
  TBitmap* first = canvas.Bitmap();
  canvas.Brush().SetColor(clRed);
  canvas.FillRect({0, 0, 5, 5});
  canvas.InitWindow(&window.Canvas(), nullptr, clWhite, false, kWindow);
  EXPECT_EQ(canvas.Bitmap(), first);
  EXPECT_EQ(At(2, 2), clRed);  // same buffer, same pixels
  const TRect r = canvas.InitWindow(&window.Canvas(), nullptr, clWhite, false, {10, 10, 40, 30});
  EXPECT_EQ(r, (TRect{0, 0, 30, 20}));
  EXPECT_EQ(canvas.Bitmap()->Width(), 30);
  EXPECT_EQ(canvas.Bounds(), (TRect{10, 10, 40, 30}));
}

// Without a buffer, Bitmap is null and Dirty is always true. InitWindow returns the bounds
// unchanged, drawing lands straight in the window, and ReDrawBitmap has nothing to copy.
TEST_F(CanvasFixture, UnbufferedCanvasDrawsStraightToTheWindow) {
  canvas.SetUseBuffer(false);
  EXPECT_EQ(canvas.Bitmap(), nullptr);
  EXPECT_TRUE(canvas.Dirty());
  const TRect r = canvas.InitWindow(&window.Canvas(), nullptr, clWhite, false, kWindow);
  EXPECT_EQ(r, kWindow);
  canvas.Brush().SetColor(clGreen);
  canvas.FillRect({0, 0, 10, 10});
  EXPECT_EQ(WindowAt(5, 5), clGreen);
  canvas.ShowImage(&window.Canvas(), &window.Canvas(), kWindow);
  EXPECT_FALSE(canvas.ReDrawBitmap());
}

// RenderToBitmap succeeds only when the buffer is clean and the requested rectangle is the whole
// buffer; a dirty buffer or a 10 x 10 part both fail.
TEST_F(CanvasFixture, RenderToBitmapOnlyFromACleanFullBuffer) {
  TBitmap out;
  EXPECT_FALSE(canvas.RenderToBitmap(out, kWindow));  // dirty
  canvas.ShowImage(&window.Canvas(), &window.Canvas(), kWindow);
  EXPECT_FALSE(canvas.RenderToBitmap(out, {0, 0, 10, 10}));
  EXPECT_TRUE(canvas.RenderToBitmap(out, kWindow));
  EXPECT_EQ(out.Width(), 60);
}

// --- frames, lines and rectangles --------------------------------------------------------

TEST_F(CanvasFixture, Frame3DDrawsNestedBevels) {
  // Frame3D draws Width bevels, each one pixel further in, with top and left in the first colour
  // and right and bottom in the second; the rectangle shrinks by the width, so (0, 0, 10, 10)
  // becomes (2, 2, 8, 8). In the expected picture, bevel k runs from k to 9 - k; its top-left
  // corner is red, and its top-right and bottom-left corners are blue. Pixels beyond 9 stay white.
  TRect r{0, 0, 10, 10};
  canvas.Frame3D(r, clRed, clBlue, 2);
  EXPECT_EQ(r, (TRect{2, 2, 8, 8}));
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x) {
      TColor expected = clWhite;
      for (int k = 0; k < 2; ++k) {
        const int L = k, T = k, R = 9 - k, B = 9 - k;
        if ((x == L && y > T && y < B) || (y == T && x >= L && x < R)) expected = clRed;
        if ((x == R && y >= T && y < B) || (y == B && x >= L && x <= R)) expected = clBlue;
      }
      EXPECT_EQ(At(x, y), expected) << x << "," << y;
    }
  }
}

// Line leaves out its end pixel, so 2 to 8 draws 2 to 7, and Rectangle covers up to 19 for 20.
// RectangleWithZ covers one more, up to 40 and 20, as RectFromRectZ does.
TEST_F(CanvasFixture, LinesExcludeTheirEndAndRectanglesWithZCoverOneMore) {
  canvas.Line(2, 2, 8, 2);
  EXPECT_EQ(At(7, 2), clBlack);
  EXPECT_EQ(At(8, 2), clWhite);

  canvas.Brush().SetColor(clBlack);
  canvas.Rectangle(10, 10, 20, 20);
  EXPECT_EQ(At(19, 19), clBlack);
  EXPECT_EQ(At(20, 20), clWhite);
  canvas.RectangleWithZ({30, 10, 40, 20}, 0);
  EXPECT_EQ(At(40, 20), clBlack);
  EXPECT_EQ(At(41, 21), clWhite);
}

// --- attribute copying ------------------------------------------------------------------

TEST_F(CanvasFixture, PensReachTheDeviceAsTheirWidthAndDotsAsk) {
  // Pen width 3 reaches the device as a geometric pen with the flat end, bevel join and colour
  // override. Width 1 with small dots is a cosmetic psAlternate pen, and a small space of 2 turns
  // it into the user dash pattern {0, 3}. Without dots the pen is plain solid, and a hidden pen
  // becomes psClear.
  const TPen& device = canvas.ReferenceCanvas()->Pen();
  TDodPen pen;
  pen.SetWidth(3);
  pen.SetEndStyle(esFlat);
  pen.SetJoinStyle(jsBevel);
  canvas.AssignVisiblePenColor(pen, clRed);
  TDevicePen dp = device.DevicePen();
  EXPECT_TRUE(dp.Geometric);
  EXPECT_EQ(dp.Width, 3);
  EXPECT_EQ(dp.EndCap, pecFlat);
  EXPECT_EQ(dp.Join, pjBevel);
  EXPECT_EQ(dp.Color, clRed);

  pen.SetWidth(1);
  pen.SetSmallDots(true);
  canvas.AssignVisiblePen(pen);
  dp = device.DevicePen();
  EXPECT_EQ(dp.Style, psAlternate);
  EXPECT_FALSE(dp.Geometric);

  pen.SetSmallSpace(2);
  canvas.AssignVisiblePen(pen);
  dp = device.DevicePen();
  EXPECT_EQ(dp.Style, psUserStyle);
  EXPECT_EQ(dp.UserDashes, (std::vector<unsigned>{0, 3}));

  pen.SetSmallDots(false);
  canvas.AssignVisiblePen(pen);
  EXPECT_EQ(device.DevicePen().Style, psSolid);
  EXPECT_FALSE(device.DevicePen().Geometric);

  pen.Hide();
  canvas.AssignVisiblePen(pen);
  EXPECT_EQ(device.DevicePen().Style, psClear);
}

// For a pen 3 wide with square ends, the pen mode reaches the device as its raster operation:
// pmXor gives rop2XorPen.
TEST_F(CanvasFixture, WidePenWithoutRoundEndsSetsTheRasterMode) {
  TDodPen pen;
  pen.SetWidth(3);
  pen.SetEndStyle(esSquare);
  pen.SetMode(pmXor);
  canvas.AssignVisiblePen(pen);
  EXPECT_EQ(canvas.Handle()->GetROP2(), rop2XorPen);
}

// An explicit colour replaces the brush's own colour. A hatch with a back colour paints an opaque
// background in that colour, while clNone leaves it transparent. A clear brush keeps its own
// colour and stays transparent even when given a back colour.
TEST_F(CanvasFixture, BrushesSetTheBackground) {
  TDodBrush hatch;
  hatch.SetStyle(bsCross);
  canvas.AssignBrush(hatch, clRed, clGreen);
  EXPECT_EQ(canvas.Brush().Color(), clRed);
  EXPECT_EQ(canvas.BackMode(), cbmOpaque);
  EXPECT_EQ(canvas.BackColor(), clGreen);
  EXPECT_EQ(canvas.ReferenceCanvas()->Brush().Style(), bsCross);

  canvas.AssignBrush(hatch, clRed, clNone);
  EXPECT_EQ(canvas.BackMode(), cbmTransparent);

  TDodBrush clear;
  clear.SetStyle(bsClear);
  clear.SetColor(clBlue);
  canvas.AssignBrush(clear, clRed, clWhite);
  EXPECT_EQ(canvas.Brush().Color(), clBlue);  // a clear brush keeps its own colour
  EXPECT_EQ(canvas.BackMode(), cbmTransparent);
}

// Font zoom 150 scales 8 points to 12, which the device holds as height -16 (12 x 96 / 72); the
// inter-character size reaches the device as 2 extra pixels. With ztNo, the size stays at 8.
TEST_F(CanvasFixture, FontsFollowTheFontZoom) {
  TView3DOptions options;
  options.SetFontZoom(150);
  BeginPaint(&options, false);
  TDodFont font;
  font.SetSizeFloat(8);
  font.SetInterCharSize(2);
  canvas.AssignFont(font);
  EXPECT_DOUBLE_EQ(canvas.Font().SizeFloat(), 12);
  EXPECT_EQ(canvas.ReferenceCanvas()->Font().Height(), -16);
  EXPECT_EQ(canvas.Handle()->GetTextCharacterExtra(), 2);

  options.SetZoomText(ztNo);
  BeginPaint(&options, false);
  canvas.AssignFont(font);
  EXPECT_DOUBLE_EQ(canvas.Font().SizeFloat(), 8);
}

// ResetState returns pen, brush, font, background and alignment to the defaults that BeginPaint
// relies on for each picture.
TEST_F(CanvasFixture, ResetState) {
  canvas.Pen().SetWidth(4);
  canvas.Brush().SetStyle(bsClear);
  canvas.Font().SetColor(clRed);
  canvas.SetTextAlign(taCenter);
  canvas.ResetState();
  EXPECT_EQ(canvas.Pen().Width(), 1);
  EXPECT_EQ(canvas.Brush().Style(), bsSolid);
  EXPECT_EQ(canvas.Brush().Color(), clWhite);
  EXPECT_EQ(canvas.Font().Color(), clBlack);
  EXPECT_EQ(canvas.BackMode(), cbmTransparent);
  EXPECT_EQ(canvas.BackColor(), clWhite);
  EXPECT_EQ(canvas.TextAlign(), 0u);
}

// --- gradients ------------------------------------------------------------------------

TEST_F(CanvasFixture, GradientsRunFromStartThroughMiddleToEnd) {
  // Without a direction set, the gradient runs from the start colour on the top row to the end
  // colour on the bottom row, and gdRightLeft puts the start at the right.
  TDodGradient g;
  g.SetStartColor(clRed);
  g.SetEndColor(clBlue);
  g.Draw(canvas, {0, 0, 10, 20});  // top to bottom
  EXPECT_EQ(At(5, 0), clRed);
  EXPECT_EQ(At(5, 19), clBlue);
  g.SetDirection(gdRightLeft);
  g.Draw(canvas, {0, 0, 10, 20});
  EXPECT_EQ(At(9, 5), clRed);
  EXPECT_EQ(At(0, 5), clBlue);

  // With a mid colour, the 21-row box is two halves that meet near white at rows 9 and 10, in both
  // vertical directions.
  g.SetMidColor(clWhite);
  for (const auto d : {gdTopBottom, gdBottomTop}) {
    g.SetDirection(d);
    g.Draw(canvas, {20, 0, 30, 21});
    const TColor top = d == gdTopBottom ? clRed : clBlue, bottom = d == gdTopBottom ? clBlue : clRed;
    EXPECT_EQ(At(25, 0), top) << int(d);
    EXPECT_EQ(At(25, 20), bottom) << int(d);
    // Both halves meet in the middle colour.
    EXPECT_GT(Gray(At(25, 9)), 200) << int(d);
    EXPECT_GT(Gray(At(25, 10)), 200) << int(d);
  }
}

// The gradient fill is clipped to the ellipse, so the bounding corner stays white. Afterwards the
// device brush is set back to solid.
TEST_F(CanvasFixture, FilledShapesTakeTheBrushGradientInsideTheirOutline) {
  TDodBrush brush;
  brush.Gradient().SetVisible(true);
  brush.Gradient().SetStartColor(clRed);
  brush.Gradient().SetEndColor(clRed);
  canvas.AssignBrush(brush);
  canvas.Ellipse(10, 10, 30, 30);
  EXPECT_EQ(At(20, 20), clRed);
  EXPECT_EQ(At(10, 10), clWhite);  // outside the ellipse: clipped
  EXPECT_EQ(canvas.ReferenceCanvas()->Brush().Style(), bsSolid);  // given back
}

// --- clipping -------------------------------------------------------------------------

TEST_F(CanvasFixture, NestedClipsIntersectAndUnwindOneByOne) {
  // Clips intersect, so (10, 10, 50, 30) with (20, 0, 60, 40) leaves (20, 10, 50, 30). Each
  // UnClipRectangle removes one level, and after both there is no clip at all.
  TDeviceContext* dc = canvas.Handle();
  canvas.ClipRectangle({10, 10, 50, 30});
  canvas.ClipRectangle({20, 0, 60, 40});
  EXPECT_EQ(dc->ClipBox(), (TRect{20, 10, 50, 30}));
  canvas.UnClipRectangle();
  EXPECT_EQ(dc->ClipBox(), (TRect{10, 10, 50, 30}));
  canvas.UnClipRectangle();
  EXPECT_FALSE(dc->HasClip());
}

// In a flat chart, ClipCube clips to the inside of the frame: (0, 0, 50, 30) gives (1, 1, 50, 29).
TEST_F(CanvasFixture, ClipCubeInAFlatChartKeepsInsideTheFrame) {
  canvas.ClipCube({0, 0, 50, 30}, 0, 0);
  TRegion clip;
  ASSERT_TRUE(canvas.Handle()->GetClipRgn(clip));
  EXPECT_EQ(clip.Bounds(), (TRect{1, 1, 50, 29}));
  canvas.UnClipRectangle();
  EXPECT_FALSE(canvas.Handle()->HasClip());
}

// --- transparency ---------------------------------------------------------------------

TEST_F(CanvasFixture, NestedBlendsCombineAndRestore) {
  // Nested blends combine their opacity: 50 inside 50 leaves half of half opaque, so 75. Ending
  // the blends in reverse order restores 50, then 0.
  canvas.Transparency = 0;
  auto outer = canvas.BeginBlending({0, 0, 10, 10}, 50);
  EXPECT_EQ(canvas.Transparency, 50);
  auto inner = canvas.BeginBlending({0, 0, 10, 10}, 50);
  EXPECT_EQ(canvas.Transparency, 75);
  canvas.EndBlending(std::move(inner));
  EXPECT_EQ(canvas.Transparency, 50);
  canvas.EndBlending(std::move(outer));
  EXPECT_EQ(canvas.Transparency, 0);
}

// Black at half transparency over white gives a red channel near 127. Only the blend rectangle is
// mixed; the fill beyond x = 10 stays black.
TEST_F(CanvasFixture, HalfTransparentDrawingMixesWithWhatWasThere) {
  auto blend = canvas.BeginBlending({0, 0, 10, 10}, 50);
  canvas.Brush().SetColor(clBlack);
  canvas.FillRect({0, 0, 20, 10});
  canvas.EndBlending(std::move(blend));
  EXPECT_NEAR(GetRValue(At(5, 5)), 127, 1);  // black and white, alpha 127
  EXPECT_EQ(At(15, 5), clBlack);             // outside the blend
}

// --- text and check boxes ---------------------------------------------------------------

TEST_F(CanvasFixture, TextMeasuresAddShadowOffsets) {
  // The text measures add the size of each shadow offset: horizontal -3 adds 3 to the width, and
  // vertical 2 adds 2 to the height. FontHeight matches the height of "W".
  TDodFont font;
  canvas.AssignFont(font);
  const int plainW = canvas.TextWidth("Series1");
  const int plainH = canvas.TextHeight("Series1");
  ASSERT_GT(plainW, 0);
  EXPECT_EQ(canvas.FontHeight(), canvas.TextHeight("W"));
  font.Shadow().SetHorizSize(-3);
  font.Shadow().SetVertSize(2);
  canvas.AssignFont(font);
  EXPECT_EQ(canvas.TextWidth("Series1"), plainW + 3);
  EXPECT_EQ(canvas.TextHeight("Series1"), plainH + 2);
  EXPECT_DOUBLE_EQ(canvas.TextSize("Series1").Width, plainW + 3);
}

// Right alignment ends the text at x = 50, so every dark pixel lies to its left; more than five of
// them show that text was drawn.
TEST_F(CanvasFixture, TextIsWrittenWithTheFontColourAtTheAlignment) {
  TDodFont font;
  font.SetColor(clBlack);
  canvas.AssignFont(font);
  canvas.SetBackMode(cbmTransparent);
  canvas.SetTextAlign(taRight);
  canvas.TextOut(50, 5, "W");
  int darkLeft = 0, darkRight = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x)
      if (Gray(At(x, y)) < 128) (x < 50 ? darkLeft : darkRight)++;
  EXPECT_GT(darkLeft, 5);
  EXPECT_EQ(darkRight, 0);
}

// DrawCheckBox resets the text alignment to 0 and draws only inside the 13-pixel square from (5,
// 5) to (17, 17); the centre (11, 11) is dark from the tick.
TEST_F(CanvasFixture, CheckBoxFillsItsThirteenPixelSquare) {
  canvas.SetTextAlign(taCenter);
  canvas.DrawCheckBox(5, 5, true, clWhite, true);
  EXPECT_EQ(canvas.TextAlign(), 0u);
  int changedInside = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 60; ++x) {
      const bool inside = x >= 5 && x < 18 && y >= 5 && y < 18;
      if (!inside) {
        EXPECT_EQ(At(x, y), clWhite) << x << "," << y;
      } else if (At(x, y) != clWhite) {
        ++changedInside;
      }
    }
  }
  EXPECT_GT(changedInside, 20);
  EXPECT_LT(Gray(At(11, 11)), 128);  // the tick crosses the middle
}

// --- shadows ----------------------------------------------------------------------------

TEST_F(CanvasFixture, SmoothShadowDarkensASoftBandBesideTheShape) {
  // At transparency 0, the middle of the shadow is near black. The point (11, 11) stays white
  // because Draw paints only the shadow, not the shape, and the rim at x = 42 is blended between
  // black and white.
  TDodShadow s;
  s.SetShadowDefaults(true, clBlack, 3);
  s.SetTransparency(0);
  s.Draw(canvas, {10, 10, 40, 30});
  EXPECT_LT(Gray(At(26, 22)), 40);       // the middle of the shadow rectangle
  EXPECT_EQ(At(11, 11), clWhite);        // above-left of the shadow
  EXPECT_EQ(At(55, 35), clWhite);        // far away
  const int edge = Gray(At(42, 22));     // the blurred rim
  EXPECT_GT(edge, 40);
  EXPECT_LT(edge, 255);
}

// A shadow with zero sizes, or with colour clNone, leaves every pixel of the picture white.
TEST_F(CanvasFixture, ShadowsDrawNothingWithoutSizeOrColour) {
  TDodShadow s;
  s.SetTransparency(0);
  s.SetColor(clBlack);
  s.Draw(canvas, {10, 10, 40, 30});  // sizes 0
  s.SetSize(3);
  s.SetColor(clNone);
  s.Draw(canvas, {10, 10, 40, 30});
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) ASSERT_EQ(At(x, y), clWhite) << x << "," << y;
}

// Without a buffer, the shadow is a flat fill mixed at the default 50 per cent (red channel near
// 127) and leaves (12, 12) white; the canvas pen is given back unchanged.
TEST_F(CanvasFixture, PlainShadowWithoutBufferIsAFlatHalfMixedFill) {
  canvas.SetUseBuffer(false);
  canvas.InitWindow(&window.Canvas(), nullptr, clWhite, false, kWindow);
  TDodShadow s;
  s.SetShadowDefaults(true, clBlack, 3);
  canvas.Pen().SetColor(clRed);
  s.Draw(canvas, {10, 10, 40, 30});
  EXPECT_NEAR(GetRValue(WindowAt(20, 20)), 127, 1);
  EXPECT_EQ(WindowAt(12, 12), clWhite);
  EXPECT_EQ(canvas.Pen().Color(), clRed);  // the pen is given back
}

// Chart positions reach +-32767: shadows, gradients and blends over such shapes work on
// the visible pixels only.
TEST_F(CanvasFixture, HugeShapesCostNoMoreThanThePicture) {
  // A rectangle at ±32767 covers the whole picture: the shadow darkens the centre pixel, and the
  // blend rectangle is cut to the picture's 60 x 40.
  const TRect huge{-32767, -32767, 32767, 32767};
  TDodShadow s;
  s.SetShadowDefaults(true, clBlack, 3);
  s.SetTransparency(0);
  s.Draw(canvas, huge);
  EXPECT_LT(Gray(At(30, 20)), 40);

  TDodGradient g;
  g.SetStartColor(clRed);
  g.SetEndColor(clBlue);
  g.SetDirection(gdRadial);
  g.Draw(canvas, huge);
  EXPECT_EQ(At(30, 20), clRed);  // the centre of the huge rectangle is far off the picture

  auto blend = canvas.BeginBlending(huge, 50);
  ASSERT_TRUE(blend->Valid());
  EXPECT_EQ(blend->Rect(), (TRect{0, 0, 60, 40}));
  canvas.EndBlending(std::move(blend));
}

// --- colours and classes -------------------------------------------------------------------

TEST(DodCanvasColourTest, SystemColorAlphaAndFrom) {
  // SystemColor turns clNone into black and clBtnFace into 0xF0F0F0. Ordinary RGB values, and
  // values past the system table, pass through unchanged. ColorAlpha reads the top byte, and
  // ColorFrom replaces it with the given alpha.
  EXPECT_EQ(TDodCanvas::SystemColor(clNone), clBlack);
  EXPECT_EQ(TDodCanvas::SystemColor(clBtnFace), TColor(0xF0F0F0));
  EXPECT_EQ(TDodCanvas::SystemColor(0x4466A3), TColor(0x4466A3));
  EXPECT_EQ(TDodCanvas::SystemColor(0xFF00001F), TColor(0xFF00001F));  // past the table
  EXPECT_EQ(TDodCanvas::ColorAlpha(0x80A36644), 0x80);
  EXPECT_EQ(TDodCanvas::ColorFrom(0x12A36644, 0x40), TColor(0x40A36644));
}

// The device canvas is first in the list. Lookup by name is case-sensitive, and unregistered names
// give nullptr. Create builds an instance of the found class, and that instance buffers by
// default.
TEST(CanvasClassListTest, HoldsTheDeviceCanvasAndCreatesByClass) {
  ASSERT_FALSE(CanvasClassList().empty());
  EXPECT_EQ(CanvasClassList().front(), TDodCanvas3D::StaticClass());
  const TCanvasClass c = FindCanvasClass("TDodCanvas3D");
  ASSERT_EQ(c, TDodCanvas3D::StaticClass());
  EXPECT_EQ(FindCanvasClass("tdodcanvas3d"), nullptr);
  EXPECT_EQ(FindCanvasClass("TGDIPlusCanvas"), nullptr);
  EXPECT_TRUE(c->IsAvailable());
  std::unique_ptr<TCanvas3D> made = TCanvas3D::Create(c);
  EXPECT_EQ(made->ClassName(), "TDodCanvas3D");
  EXPECT_EQ(made->ClassType(), c);
  EXPECT_EQ(made->Description(), "GDI");
  EXPECT_TRUE(made->UseBuffer());
}

// The class info is static, so the registered pointer stays valid. Registering it twice lists it
// once, and unregistering removes it, so the list is left as other tests expect it.
TEST(CanvasClassListTest, RegisteredClassesAreFoundInOrder) {
  static const TCanvasClassInfo other{"TOtherCanvas", [] { return std::unique_ptr<TCanvas3D>(); },
                                      [] { return false; }};
  RegisterCanvasClass(&other);
  RegisterCanvasClass(&other);
  EXPECT_EQ(std::count(CanvasClassList().begin(), CanvasClassList().end(), &other), 1);
  EXPECT_EQ(FindCanvasClass("TOtherCanvas"), &other);
  UnregisterCanvasClass(&other);
  EXPECT_EQ(FindCanvasClass("TOtherCanvas"), nullptr);
}

}  // namespace
}  // namespace rz
