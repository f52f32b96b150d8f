// The graphics objects over the device: selection on demand, pen modes, bitmaps, copies.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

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

// A bitmap placed in a bigger one draws straight into it, clipped to its own size, and
// never points at memory the bigger one has let go: whatever moves or frees the bigger
// one's pixels leaves each view owning a copy of what it showed.
TEST(DeviceGraphics, PlacedBitmapsDrawIntoTheirHostAndOutliveItsMemory) {
  auto pixelsOf = [](const TDeviceBitmap& b) {
    std::vector<TPixel> v;
    for (int y = 0; y < b.Height(); ++y) v.insert(v.end(), b.Row(y), b.Row(y) + b.Width());
    return v;
  };
  const std::pair<const char*, std::function<void(std::unique_ptr<TDeviceBitmap>&)>> hostChanges[] = {
      {"resize", [](auto& h) { h->Resize(3, 3); }},
      {"assign", [](auto& h) { *h = TDeviceBitmap(2, 2); }},
      {"part", [](auto& h) { h->AssignPart(TDeviceBitmap(5, 5), 1, 1, 2, 2); }},
      {"swap", [](auto& h) {
         TDeviceBitmap other(2, 2);
         h->Swap(other);
       }},
      {"end", [](auto& h) { h.reset(); }},
  };
  for (const auto& [name, change] : hostChanges) {
    auto host = std::make_unique<TDeviceBitmap>(12, 9);
    host->Fill(0x0000FF);
    TDeviceBitmap view(5, 4);
    view.Fill(0x00FF00);
    ASSERT_TRUE(view.PlaceIn(*host, 6, 3)) << name;
    EXPECT_TRUE(view.PlacedIn(*host, 6, 3));
    EXPECT_EQ(view.Stride(), 12);
    EXPECT_EQ(host->At(6, 3), 0x00FF00u);
    EXPECT_EQ(host->At(5, 3), 0x0000FFu);
    // A fill past every edge of the view stays inside it.
    {
      TDeviceContext dc(&view);
      dc.FillRect({-3, 1, 9, 20}, TDeviceBrush{bsSolid, clRed});
    }
    EXPECT_EQ(host->At(6, 4), ColorToPixel(clRed)) << name;
    EXPECT_EQ(host->At(10, 6), ColorToPixel(clRed));
    EXPECT_EQ(host->At(11, 6), 0x0000FFu);
    EXPECT_EQ(host->At(6, 7), 0x0000FFu);
    const std::vector<TPixel> shown = pixelsOf(view);
    change(host);
    EXPECT_FALSE(view.IsPlaced()) << name;
    EXPECT_EQ(pixelsOf(view), shown) << name;
    view.Fill(0);  // its own memory now: the sanitizer build would see a stale place
  }
}

// Exchanging pixels moves the place too; a view that ends, resizes or takes a copy leaves
// its host; places outside the host, in a view, or of an empty bitmap are refused.
TEST(DeviceGraphics, PlacesMoveWithThePixelsAndAreRefusedWhereTheyCannotBe) {
  TDeviceBitmap host(10, 10), owned(4, 4);
  host.Fill(1);
  owned.Fill(2);
  {
    TDeviceBitmap view(4, 4);
    ASSERT_TRUE(view.PlaceIn(host, 2, 2));
    view.Swap(owned);
    EXPECT_TRUE(owned.PlacedIn(host, 2, 2));
    EXPECT_FALSE(view.IsPlaced());
    EXPECT_EQ(view.At(0, 0), 2u);
    TDeviceBitmap moved(std::move(owned));
    EXPECT_TRUE(moved.PlacedIn(host, 2, 2));
    moved.At(0, 0) = 7;
    EXPECT_EQ(host.At(2, 2), 7u);
    moved.Resize(4, 4);  // same size: stays
    EXPECT_TRUE(moved.PlacedIn(host, 2, 2));
    const TDeviceBitmap copy(moved);
    EXPECT_FALSE(copy.IsPlaced());
    EXPECT_EQ(copy.At(0, 0), 7u);
    // A host exchanged with its own view: the memory keeps its roles.
    host.Swap(moved);
    EXPECT_TRUE(host.PlacedIn(moved, 2, 2));
    moved.Swap(host);
    EXPECT_TRUE(moved.PlacedIn(host, 2, 2));
    TDeviceBitmap nested(2, 2);
    EXPECT_FALSE(nested.PlaceIn(moved, 0, 0));  // a view hosts nothing
    moved.Resize(5, 5);
    EXPECT_FALSE(moved.IsPlaced());
    EXPECT_EQ(host.At(2, 2), 7u);
  }
  TDeviceBitmap view(4, 4);
  EXPECT_FALSE(view.PlaceIn(host, 7, 0));
  EXPECT_FALSE(view.PlaceIn(host, -1, 0));
  EXPECT_FALSE(view.PlaceIn(view, 0, 0));
  EXPECT_FALSE(TDeviceBitmap().PlaceIn(host, 0, 0));
  ASSERT_TRUE(view.PlaceIn(host, 6, 6));
  view = TDeviceBitmap(1, 1);
  EXPECT_FALSE(view.IsPlaced());
  ASSERT_TRUE(view.PlaceIn(host, 9, 9));
  view.Unplace();
  host.Resize(1, 1);  // no views left to copy
  EXPECT_EQ(view.At(0, 0), 0x00FFFFFFu);
}

// Copying from a bitmap onto a view placed in it reads the pixels as they were before the
// copy, as any copy within one bitmap does.
TEST(DeviceGraphics, CopiesBetweenAViewAndItsHostReadASnapshot) {
  TDeviceBitmap host(8, 1);
  for (int x = 0; x < 8; ++x) host.At(x, 0) = TPixel(x);
  TDeviceBitmap view(6, 1);
  ASSERT_TRUE(view.PlaceIn(host, 2, 0));
  for (int x = 0; x < 6; ++x) view.At(x, 0) = TPixel(x + 2);
  TDeviceContext(&view).BitBlt(0, 0, 6, 1, host, 0, 0, boSrcCopy);
  for (int x = 0; x < 8; ++x) EXPECT_EQ(host.At(x, 0), TPixel(x < 2 ? x : x - 2)) << x;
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
