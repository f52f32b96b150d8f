// The graphics objects over the device: selection on demand, pen modes, bitmaps, copies.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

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

// A keeper hears of every way a bitmap's pixels can change, once, while the pixels are
// still those it keeps; reading them tells it nothing.
TEST(DeviceGraphics, AKeeperIsToldOnceBeforeTheFirstChange) {
  struct TRecorder final : TPixelKeeper {
    void BeforeChange(const TDeviceBitmap& b) override {
      ++Told;
      FirstPixel = b.At(0, 0);
    }
    int Told = 0;
    TPixel FirstPixel = 0;
  };
  const TDeviceBitmap other(3, 3);
  const std::pair<const char*, std::function<void(TDeviceBitmap&)>> changes[] = {
      {"row", [](TDeviceBitmap& b) { b.Row(1)[0] = 0; }},
      {"pixel", [](TDeviceBitmap& b) { b.At(1, 1) = 0; }},
      {"data", [](TDeviceBitmap& b) { b.Data()[0] = 0; }},
      {"fill", [](TDeviceBitmap& b) { b.Fill(0); }},
      {"resize", [](TDeviceBitmap& b) { b.Resize(5, 5); }},
      {"assign", [&](TDeviceBitmap& b) { b = other; }},
      {"part", [&](TDeviceBitmap& b) { b.AssignPart(other, 0, 0, 2, 2); }},
      {"swap", [](TDeviceBitmap& b) {
         TDeviceBitmap c(2, 2);
         c.Swap(b);
       }},
      {"drawing", [](TDeviceBitmap& b) {
         TDeviceContext dc(&b);
         dc.SetPixel(2, 2, clRed);
       }},
  };
  for (const auto& [name, change] : changes) {
    auto b = std::make_unique<TDeviceBitmap>(4, 4);
    b->Fill(0x123456);
    TRecorder keeper;
    b->SetKeeper(&keeper);
    const TDeviceBitmap& reader = *b;
    EXPECT_EQ(reader.Row(0)[0] + reader.At(3, 3) + reader.Data()[1], 3u * 0x123456u);
    EXPECT_EQ(TDeviceContext(b.get()).GetPixel(0, 0), PixelToColor(0x123456));
    EXPECT_EQ(keeper.Told, 0) << name;
    change(*b);
    EXPECT_EQ(keeper.Told, 1) << name;
    EXPECT_EQ(keeper.FirstPixel, 0x123456u) << name;
    b->Fill(1);
    b.reset();
    EXPECT_EQ(keeper.Told, 1) << name;  // told once, then forgotten
  }
  // The end of the bitmap counts as a change; a keeper set to null is not told.
  TRecorder keeper;
  auto b = std::make_unique<TDeviceBitmap>(2, 2);
  b->SetKeeper(&keeper);
  b.reset();
  EXPECT_EQ(keeper.Told, 1);
  b = std::make_unique<TDeviceBitmap>(2, 2);
  b->SetKeeper(&keeper);
  b->SetKeeper(nullptr);
  b->Fill(0);
  EXPECT_EQ(keeper.Told, 1);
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
