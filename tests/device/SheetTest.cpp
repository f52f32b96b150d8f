// Renders one sheet of every primitive and some text to a PNG for a person to look at
// (/tmp/ruzedo-device-sheet.png), and checks a few facts of it on the way.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/backend/headless/PngWriter.h"
#include "platform/device/DeviceContext.h"

namespace rz {
namespace {

// Paints a 640 x 480 test sheet in bands from top to bottom. Pen, brush, background mode and
// colour, text alignment, clip and ROP all stay selected on the context between calls, so each
// section sets what it needs and later sections reset what would leak, such as the transparent
// mode, the alignment, the clip and the ROP.
void DrawSheet(TDeviceContext& dc) {
  dc.FillRect(TRect{0, 0, 640, 480}, TDeviceBrush{bsSolid, RGBColor(0xF0, 0xF0, 0xF0)});
  // Row 1: cosmetic line styles, a fan of lines, round-capped wide lines.
  const TPenStyle styles[] = {psSolid, psDash, psDot, psDashDot, psDashDotDot, psAlternate};
  for (int i = 0; i < 6; ++i) {
    TDevicePen p;
    p.Style = styles[i];
    dc.SelectPen(p);
    // Six style samples stacked 8 pixels apart, from y = 10 to y = 50.
    dc.MoveTo(10, 10 + i * 8);
    dc.LineTo(150, 10 + i * 8);
  }
  dc.SelectPen(TDevicePen{});
  for (int a = 0; a < 16; ++a) {
    // Sixteen directions in steps of pi/8 around (220, 40), radius 35; int() truncates the end
    // coordinates toward zero.
    const double t = a * 3.14159265 / 8;
    dc.MoveTo(220, 40);
    dc.LineTo(220 + int(35 * std::cos(t)), 40 + int(35 * std::sin(t)));
  }
  const TPenEndCap caps[] = {pecRound, pecSquare, pecFlat};
  for (int i = 0; i < 3; ++i) {
    TDevicePen p;
    p.Width = 7;
    p.Geometric = true;
    p.EndCap = caps[i];
    p.Color = RGBColor(0x20, 0x60, 0xC0);
    dc.SelectPen(p);
    dc.MoveTo(280, 15 + i * 20);
    dc.LineTo(360, 15 + i * 20);
  }
  const TPenJoin joins[] = {pjRound, pjBevel, pjMitre};
  for (int i = 0; i < 3; ++i) {
    TDevicePen p;
    p.Width = 8;
    p.Geometric = true;
    p.Join = joins[i];
    p.EndCap = pecFlat;
    p.Color = RGBColor(0xC0, 0x40, 0x20);
    dc.SelectPen(p);
    // An inverted V for each join, 80 pixels apart, so the join shows at its apex (415 + i * 80,
    // 15).
    TPoint pts[3] = {{385 + i * 80, 70}, {415 + i * 80, 15}, {445 + i * 80, 70}};
    dc.Polyline(pts, 3);
  }
  // Row 2: shapes with hatches, a series-like polyline of width 3, dotted small dots.
  const TBrushStyle hatches[] = {bsSolid, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross};
  dc.SelectPen(TDevicePen{});
  for (int i = 0; i < 7; ++i) {
    dc.SelectBrush(TDeviceBrush{hatches[i], RGBColor(0x00, 0x80, 0x00)});
    dc.SetBkColor(RGBColor(0xFF, 0xFF, 0xC0));
    // Odd rectangles use opaque mode, so their hatch gaps take the pale yellow background; even
    // ones leave the grey showing.
    dc.SetBkMode(i % 2 ? bkOpaque : bkTransparent);
    dc.Rectangle(10 + i * 45, 90, 50 + i * 45, 130);
  }
  // Reset to transparent so the opaque setting of the last hatch does not reach the shapes and
  // text below.
  dc.SetBkMode(bkTransparent);
  dc.SelectBrush(TDeviceBrush{bsSolid, RGBColor(0xFF, 0xE0, 0x80)});
  dc.Ellipse(330, 90, 400, 130);
  dc.RoundRect(410, 90, 480, 130, 20, 20);
  TPoint star[5] = {{530, 90}, {545, 130}, {505, 105}, {555, 105}, {515, 130}};
  dc.Polygon(star, 5);
  TDevicePen wide;
  wide.Width = 5;
  wide.Color = RGBColor(0x80, 0x00, 0x80);
  dc.SelectPen(wide);
  // A clear brush draws this ellipse as a 5-pixel outline only.
  dc.SelectBrush(TDeviceBrush{bsClear, 0});
  dc.Ellipse(570, 90, 630, 130);
  TDevicePen series;
  series.Width = 3;
  series.Color = RGBColor(0x44, 0x66, 0xA3);
  dc.SelectPen(series);
  TPoint wave[12];
  // The y offset (37 i) mod 30 zigzags: i = 1 gives 177, i = 2 gives 184, i = 3 gives 171.
  for (int i = 0; i < 12; ++i) wave[i] = {10 + i * 25, 170 + ((i * 37) % 30)};
  dc.Polyline(wave, 12);
  TDevicePen dots;
  dots.Geometric = true;
  dots.Style = psUserStyle;
  // A zero-length dash with round caps, then a 4-pixel gap, paints one-pixel dots every 4 pixels.
  dots.UserDashes = {0, 4};
  dots.EndCap = pecRound;
  dc.SelectPen(dots);
  dc.MoveTo(10, 215);
  dc.LineTo(300, 215);
  TDevicePen half;
  half.Width = 9;
  half.Color = 0x800000FF;  // red at half alpha
  dc.SelectPen(half);
  dc.MoveTo(320, 150);
  dc.LineTo(460, 210);
  dc.MoveTo(320, 210);
  dc.LineTo(460, 150);
  // Row 3: text.
  TDeviceFont f;
  f.FaceName = "Arial";
  f.Height = -11;
  dc.SelectFont(f);
  dc.SetTextColor(clBlack);
  dc.TextOut(10, 240, "Arial 8: The quick brown fox 0123456789 -1,234.5");
  f.Quality = dfqNonAntialiased;
  dc.SelectFont(f);
  dc.TextOut(10, 256, "Arial 8, not antialiased: The quick brown fox");
  f.Quality = dfqDefault;
  f.Height = -16;
  f.Weight = fwBold;
  dc.SelectFont(f);
  dc.TextOut(10, 272, "RUzedo bold 12");
  f.Weight = fwNormal;
  f.Italic = true;
  f.Underline = true;
  dc.SelectFont(f);
  dc.TextOut(160, 272, "italic underlined");
  f.Italic = false;
  f.Underline = false;
  f.StrikeOut = true;
  dc.SelectFont(f);
  dc.TextOut(330, 272, "struck out");
  f.StrikeOut = false;
  f.Height = -12;
  f.FaceName = "Segoe UI";
  dc.SelectFont(f);
  // Opaque mode fills behind this text with the light blue background colour.
  dc.SetBkMode(bkOpaque);
  dc.SetBkColor(RGBColor(0xC0, 0xE0, 0xFF));
  dc.TextOut(450, 272, "Segoe UI opaque");
  dc.SetBkMode(bkTransparent);
  f.FaceName = "Arial";
  f.Height = -11;
  const int angles[] = {900, 450, 2700};
  for (int i = 0; i < 3; ++i) {
    // Each of the three escapement values gets its own font selection before its text is drawn.
    f.Escapement = angles[i];
    dc.SelectFont(f);
    dc.TextOut(40 + i * 70, 400, "Rotated text");
  }
  f.Escapement = 0;
  dc.SelectFont(f);
  const unsigned aligns[] = {taLeft | taTop, taCenter | taTop, taRight | taTop, taLeft | taBottom, taLeft | taBaseline};
  dc.SelectPen(TDevicePen{psSolid, 1, clRed});
  for (int i = 0; i < 5; ++i) {
    // Three anchors per row, 100 apart, in two rows 40 apart: i = 3 sits at (320, 360).
    const int x = 320 + (i % 3) * 100, y = 320 + (i / 3) * 40;
    // A red cross marks each anchor, so the text's placement against it shows each alignment.
    dc.MoveTo(x - 3, y);
    dc.LineTo(x + 4, y);
    dc.MoveTo(x, y - 3);
    dc.LineTo(x, y + 4);
    dc.SetTextAlign(aligns[i]);
    dc.TextOut(x, y, "Align");
  }
  // Restore the alignment so later text is not affected.
  dc.SetTextAlign(taLeft | taTop);
  // Check boxes and radio buttons, clipped shapes.
  for (int i = 0; i < 4; ++i) dc.DrawCheckBox(260 + i * 20, 420, i % 2 == 1, i < 2);
  TRegion clip = TRegion::FromEllipse(360, 390, 460, 470);
  // The hatched rectangle is larger than the ellipse clip, so only its part inside the ellipse is
  // painted.
  dc.SelectClipRgn(&clip);
  dc.SelectBrush(TDeviceBrush{bsDiagCross, RGBColor(0x80, 0x00, 0x00)});
  dc.SelectPen(TDevicePen{psSolid, 1, clBlack});
  dc.Rectangle(350, 380, 470, 480);
  // The clip is dropped before the XOR lines, which lie outside it.
  dc.SelectClipRgn(nullptr);
  // XOR with white inverts each pixel under the 20 vertical lines, spaced 3 apart; copy mode is
  // restored afterwards.
  dc.SetROP2(rop2XorPen);
  dc.SelectPen(TDevicePen{psSolid, 1, clWhite});
  for (int i = 0; i < 20; ++i) {
    dc.MoveTo(480 + i * 3, 380);
    dc.LineTo(480 + i * 3, 470);
  }
  dc.SetROP2(rop2CopyPen);
}

TEST(DeviceSheet, RendersAllPrimitivesToAPng) {
  TDeviceBitmap bmp(640, 480);
  TDeviceContext dc(&bmp);
  DrawSheet(dc);
  const std::string path = "/tmp/ruzedo-device-sheet.png";
  std::string error;
  ASSERT_TRUE(WritePng(path, bmp, &error)) << error;
  // A PNG file starts with byte 0x89 followed by 'P', 'N', 'G', so byte 1 being 'P' shows the
  // encoder wrote the signature.
  const auto png = EncodePng(bmp);
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');
}

}  // namespace
}  // namespace rz
