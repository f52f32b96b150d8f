// The graphics objects over the device: selection on demand, pen modes, bitmaps, copies.
#include <gtest/gtest.h>

#include "DeviceTestUtil.h"
#include "platform/device/Graphics.h"

namespace rz {
namespace {

TEST(DeviceGraphics, PenModesMapToTheirRasterOperations) {
  const int expected[16] = {1, 16, 11, 6, 13, 4, 14, 5, 12, 3, 15, 2, 9, 8, 7, 10};
  for (int m = 0; m < 16; ++m) EXPECT_EQ(PenModeToRop2(TPenMode(m)), expected[m]) << m;
}

TEST(DeviceGraphics, CanvasSelectsWhatChangedWhenTheHandleIsTaken) {
  TBitmap bmp(20, 20);
  TCanvas& c = bmp.Canvas();
  c.Pen().SetColor(clRed);
  c.Pen().SetMode(pmXor);
  c.Brush().SetColor(clBtnFace);
  c.Font().SetColor(clWindowText);
  TDeviceContext* dc = c.Handle();
  ASSERT_EQ(dc, &bmp.Device());
  EXPECT_EQ(dc->Pen().Color, clRed);
  EXPECT_EQ(dc->GetROP2(), rop2XorPen);
  EXPECT_EQ(dc->Brush().Color, RGBColor(0xF0, 0xF0, 0xF0));  // system colours resolve
  EXPECT_EQ(dc->GetTextColor(), clBlack);
  // A pen put into the device directly stays until the canvas pen changes.
  TDevicePen geometric = test::Geometric(3, pecFlat);
  dc->SelectPen(geometric);
  EXPECT_EQ(c.Handle()->Pen(), geometric);
  c.Pen().SetWidth(2);
  EXPECT_EQ(c.Handle()->Pen().Width, 2);
  EXPECT_FALSE(c.Handle()->Pen().Geometric);
  // A pen carrying its own device pen selects that one.
  c.Pen().SetDevicePen(geometric);
  EXPECT_EQ(c.Handle()->Pen(), geometric);
}

TEST(DeviceGraphics, ObjectsFireOneChangePerRealChange) {
  TPen pen;
  int changes = 0;
  pen.OnChange = [&](TGraphicsObject* sender) {
    EXPECT_EQ(sender, &pen);
    ++changes;
  };
  pen.SetColor(clBlack);  // unchanged
  pen.SetColor(clRed);
  pen.SetWidth(0);  // widths below 1 are 1: unchanged
  pen.SetWidth(3);
  EXPECT_EQ(changes, 2);
  TFont font;
  font.SetSize(8);
  EXPECT_EQ(font.Height(), -11);
  EXPECT_EQ(font.Size(), 8);
  font.SetStyle({fsBold, fsUnderline});
  const TDeviceFont df = font.DeviceFont();
  EXPECT_TRUE(df.Bold());
  EXPECT_TRUE(df.Underline);
  EXPECT_FALSE(df.Italic);
  TFont other;
  other.SetPixelsPerInch(120);
  other.Assign(font);  // keeps the size in points at its own resolution
  EXPECT_EQ(other.Size(), 8);
  EXPECT_EQ(other.Height(), -13);
}

TEST(DeviceGraphics, BitmapsDrawAndCopyOntoEachOther) {
  TBitmap src(4, 3), dst(10, 10);
  EXPECT_TRUE(TBitmap().Empty());
  src.Canvas().Brush().SetColor(clRed);
  src.Canvas().FillRect(TRect{0, 0, 4, 3});
  dst.Canvas().Draw(5, 6, src);
  EXPECT_EQ(dst.Canvas().Pixel(5, 6), clRed);
  EXPECT_EQ(dst.Canvas().Pixel(8, 8), clRed);
  EXPECT_EQ(dst.Canvas().Pixel(9, 9), clWhite);
  EXPECT_EQ(dst.Canvas().Pixel(4, 6), clWhite);
  // A stretched copy of 4 x 3 into 8 x 6.
  dst.Canvas().CopyRect(TRect{0, 0, 8, 6}, src.Canvas(), TRect{0, 0, 4, 3});
  EXPECT_EQ(dst.Canvas().Pixel(7, 5), clRed);
  // A resize to the same size keeps the picture; another size starts white.
  dst.SetSize(10, 10);
  EXPECT_EQ(dst.Canvas().Pixel(0, 0), clRed);
  dst.SetSize(12, 10);
  EXPECT_EQ(dst.Canvas().Pixel(0, 0), clWhite);
}

TEST(DeviceGraphics, CanvasOverAnExistingDevice) {
  TDeviceBitmap pixels(8, 8);
  TDeviceContext window(&pixels);
  TCanvas canvas(&window);
  canvas.Pen().SetColor(clBlue);
  canvas.MoveTo(0, 1);
  canvas.LineTo(8, 1);
  EXPECT_EQ(PixelToColor(pixels.At(7, 1)), clBlue);
  EXPECT_EQ(TCanvas().Handle(), nullptr);
}

}  // namespace
}  // namespace rz
