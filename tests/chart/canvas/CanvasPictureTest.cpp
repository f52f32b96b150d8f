// A small chart-like picture drawn through the canvas and written as a PNG: bevels,
// text (plain, bold, rotated, with a shadow), dotted grid lines, wide lines, a framed
// box with a smooth shadow and legend check boxes. RUZEDO_CANVAS_PNG names the file to
// keep for a look; otherwise it goes to the test's temporary folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "chart/canvas/DodCanvas3D.h"
#include "platform/backend/headless/PngWriter.h"

namespace rz {
namespace {

void DrawSample(TDodCanvas3D& c) {
  const TRect all{0, 0, 240, 160};
  TDodPen noPen;
  noPen.Hide();
  TDodBrush face;
  face.SetColor(clBtnFace);
  c.AssignVisiblePen(noPen);
  c.AssignBrush(face, TDodCanvas::SystemColor(clBtnFace), clNone);
  c.FillRect(all);
  TRect bevel = all;
  c.Frame3D(bevel, clWhite, 0xA0A0A0, 1);

  TDodFont title;
  title.SetSizeFloat(12);
  title.SetStyle({fsBold});
  title.SetColor(clNavy);
  c.AssignFont(title);
  c.SetBackMode(cbmTransparent);
  c.SetTextAlign(taCenter);
  c.TextOut(120, 6, "RUzedo");

  // Chart area with a frame, dotted grid lines and two wide lines.
  TDodPen frame;
  TDodBrush white;
  white.SetColor(clWhite);
  c.AssignVisiblePen(frame);
  c.AssignBrush(white);
  c.Rectangle(34, 30, 160, 140);
  TDodPen grid;
  grid.SetColor(clGray);
  grid.SetSmallDots(true);
  c.AssignVisiblePen(grid);
  for (int y = 50; y < 140; y += 20) c.DoHorizLine(35, 159, y);

  TDodPen red;
  red.SetWidth(3);
  c.AssignVisiblePenColor(red, clRed);
  const TPoint line1[] = {{40, 120}, {65, 80}, {90, 100}, {120, 50}, {150, 70}};
  c.Polyline(line1);
  TDodPen blue;
  blue.SetWidth(3);
  blue.SetEndStyle(esFlat);
  c.AssignVisiblePenColor(blue, clBlue);
  const TPoint line2[] = {{40, 130}, {70, 110}, {110, 125}, {150, 95}};
  c.Polyline(line2);

  TDodFont axis;
  c.AssignFont(axis);
  c.SetTextAlign(taRight);
  for (int i = 0; i <= 4; ++i) c.TextOut(32, 132 - i * 20, std::to_string(i * 25));
  c.SetTextAlign(taCenter);
  c.RotateLabel(4, 85, "Values", 90);

  // Legend: a framed box with a smooth shadow, check boxes and names.
  const TRect legend{170, 30, 232, 80};
  TDodShadow shadow;
  shadow.SetShadowDefaults(true, clBlack, 3);
  shadow.Draw(c, legend);
  c.AssignVisiblePen(frame);
  c.AssignBrush(white);
  c.Rectangle(legend);
  c.AssignFont(axis);
  c.SetTextAlign(0);
  c.SetBackMode(cbmTransparent);
  c.DrawCheckBox(174, 36, true, clWhite);
  c.TextOut(191, 36, "Series1");
  c.DrawCheckBox(174, 58, false, clWhite);
  c.TextOut(191, 58, "Series2");

  TDodFont shadowed;
  shadowed.SetSizeFloat(10);
  shadowed.SetColor(clGreen);
  shadowed.Shadow().SetSize(2);
  shadowed.Shadow().SetColor(clGray);
  shadowed.Shadow().SetTransparency(0);
  c.AssignFont(shadowed);
  c.TextOut(172, 90, "Shadow");

  // A three-colour gradient box (no chart element of the program shows one).
  TDodBrush fill;
  fill.Gradient().SetVisible(true);
  fill.Gradient().SetStartColor(clYellow);
  fill.Gradient().SetMidColor(clRed);
  fill.Gradient().SetEndColor(clBlue);
  fill.Gradient().SetDirection(gdLeftRight);
  c.AssignVisiblePen(frame);
  c.AssignBrush(fill);
  c.Rectangle(172, 115, 232, 140);
}

TEST(CanvasPictureTest, SampleRendersAndWritesAPng) {
  TBitmap window(240, 160);
  TDodCanvas3D canvas;
  canvas.SetReferenceCanvas(&window.Canvas());
  ASSERT_FALSE(canvas.ReDrawBitmap());
  const TRect bounds = canvas.InitWindow(&window.Canvas(), nullptr, clWhite, false, {0, 0, 240, 160});
  canvas.Projection(0, bounds, bounds);
  DrawSample(canvas);
  canvas.ShowImage(&window.Canvas(), &window.Canvas(), {0, 0, 240, 160});

  const TDeviceBitmap& px = window.Pixels();
  EXPECT_EQ(PixelToColor(px.At(0, 0)), clWhite);               // bevel top-left
  EXPECT_EQ(PixelToColor(px.At(239, 159)), TColor(0xA0A0A0));  // bevel bottom-right
  EXPECT_EQ(PixelToColor(px.At(100, 140 - 1)), clBlack);       // chart frame bottom
  EXPECT_NE(PixelToColor(px.At(234, 60)), TColor(0xF0F0F0));   // shadow beside the legend

  const char* env = std::getenv("RUZEDO_CANVAS_PNG");
  const std::string path = env && *env ? env : ::testing::TempDir() + "canvas_sample.png";
  std::string error;
  EXPECT_TRUE(WritePng(path, px, &error)) << error;
}

}  // namespace
}  // namespace rz
