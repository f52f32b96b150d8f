// Block copies, constant-alpha blends, the check box frame control and PNG output.
#include <gtest/gtest.h>

#include <png.h>

#include <array>
#include <climits>
#include <random>
#include <cstdio>
#include <vector>

#include "DeviceTestUtil.h"
#include "platform/backend/headless/PngWriter.h"
#include "platform/device/Raster.h"

namespace rz {
namespace {

using test::BoundsOf;
using test::TSurface;

TDeviceBitmap Numbered(int w, int h) {
  TDeviceBitmap b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.At(x, y) = TPixel(y * 1000 + x);
  return b;
}

TEST(DeviceBlit, CopiesAreCutToSourceAndDestination) {
  const TDeviceBitmap src = Numbered(10, 10);
  TSurface s(8, 8);
  // The source starts at (-2, 3): the two columns before the source are skipped and the
  // destination moves along.
  s.Dc.BitBlt(1, 1, 6, 4, src, -2, 3);
  EXPECT_EQ(s.Bitmap.At(3, 1), TPixel(3000 + 0));
  EXPECT_EQ(s.Bitmap.At(6, 4), TPixel(6000 + 3));
  EXPECT_EQ(s.Bitmap.At(2, 1), 0xFFFFFFu);
  EXPECT_EQ(s.Bitmap.At(7, 1), 0xFFFFFFu);
  // Far away and oversized requests are harmless.
  s.Dc.BitBlt(INT_MIN, INT_MIN, INT_MAX, INT_MAX, src, 0, 0);
  s.Dc.BitBlt(0, 0, INT_MAX, INT_MAX, src, INT_MAX, 0);
  s.Dc.BitBlt(-5, -5, 100, 100, src, 0, 0);
  EXPECT_EQ(s.Bitmap.At(0, 0), TPixel(5000 + 5));
}

TEST(DeviceBlit, APartOfABitmapBecomesABitmapOfItsOwn) {
  const TDeviceBitmap src = Numbered(6, 5);
  TDeviceBitmap part(9, 9);  // a size of its own first: nothing of it may stay
  part.AssignPart(src, 2, 1, 3, 4);
  ASSERT_EQ(part.Width(), 3);
  ASSERT_EQ(part.Height(), 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(part.At(x, y), src.At(x + 2, y + 1)) << x << ", " << y;
}

// Short runs are stored in the loop, long ones by the library's fill: every length sets
// exactly its pixels to the whole 32-bit value, top byte included.
TEST(DeviceBlit, FillsSetExactlyTheirPixels) {
  for (std::size_t n = 0; n <= 150; ++n)
    for (std::size_t at = 0; at < 3; ++at) {
      std::vector<TPixel> b(160, 0x12345678u);
      FillPixels(b.data() + at, n, 0xFF80C0E0u);
      for (std::size_t i = 0; i < b.size(); ++i)
        ASSERT_EQ(b[i], i >= at && i < at + n ? 0xFF80C0E0u : 0x12345678u) << n << " at " << at << ": " << i;
    }
}

TEST(DeviceBlit, OverlappingCopyWithinOneBitmap) {
  TDeviceBitmap b = Numbered(6, 1);
  TDeviceContext dc(&b);
  dc.BitBlt(1, 0, 5, 1, b, 0, 0);
  for (int x = 1; x < 6; ++x) EXPECT_EQ(b.At(x, 0), TPixel(x - 1));
}

TEST(DeviceBlit, ConstantAlphaMixesSourceAndDestination) {
  TDeviceBitmap src(2, 2);
  src.Fill(0x000000);
  TSurface s(4, 4);
  s.Dc.AlphaBlend(0, 0, 2, 2, src, 0, 0, 2, 2, 127);
  // white * 128/255 + black * 127/255
  EXPECT_EQ(s.At(0, 0), RGBColor(128, 128, 128));
  s.Dc.AlphaBlend(2, 2, 2, 2, src, 0, 0, 2, 2, 255);
  EXPECT_EQ(s.At(3, 3), clBlack);
  s.Dc.AlphaBlend(2, 0, 2, 2, src, 0, 0, 2, 2, 0);
  EXPECT_EQ(s.At(3, 0), clWhite);
  // A source rectangle outside the source draws nothing.
  s.Dc.AlphaBlend(0, 2, 2, 2, src, 1, 1, 2, 2, 255);
  EXPECT_EQ(s.At(0, 3), clWhite);
}

// Every pixel of a blend is BlendPixel of its source and destination pixels, except
// that a pixel equal to its source stays as it is (top byte included), whether the row
// is mixed a group of four at a time or one by one; pixels from a few colours, some with
// a top byte, so that equal pairs and runs of every length turn up.
TEST(DeviceBlit, BlendsMixEachPixelAsBlendPixelDoes) {
  std::mt19937 rng(11);
  const TPixel colours[] = {0x000000, 0xFFFFFF, 0x808080, 0x12AB34, 0xFF00FF00, 0x01020304, 0xFFFFFFFF};
  auto pick = [&] { return colours[rng() % std::size(colours)]; };
  for (int round = 0; round < 400; ++round) {
    const int w = 1 + int(rng() % 23), h = 1 + int(rng() % 5);
    TDeviceBitmap src(w + 3, h), dst(w + 5, h);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w + 3; ++x) src.At(x, y) = pick();
      for (int x = 0; x < w + 5; ++x) dst.At(x, y) = rng() % 3 == 0 && x - 2 >= 0 && x - 2 < w + 3 ? src.At(x - 2, y) : pick();
    }
    const TDeviceBitmap before = dst;
    const std::uint8_t alpha = std::array<std::uint8_t, 8>{0, 1, 7, 100, 127, 128, 254, 255}[rng() % 8];
    const int dx = int(rng() % 3), sx = dx == 0 ? 0 : int(rng() % 3);
    TDeviceContext dc(&dst);
    dc.AlphaBlend(dx, 0, w, h, src, sx, 0, w, h, alpha);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w + 5; ++x) {
        const TPixel d = before.At(x, y);
        TPixel want = d;
        if (x >= dx && x < dx + w) {
          const TPixel sp = src.At(x - dx + sx, y);
          if (sp != d) want = BlendPixel(sp, d, alpha);
        }
        ASSERT_EQ(dst.At(x, y), want) << "round " << round << " alpha " << int(alpha) << " at " << x << "," << y;
      }
  }
}

TEST(DeviceBlit, CheckBoxesFillTheirThirteenPixelSquare) {
  for (bool checkBox : {true, false})
    for (bool checked : {false, true}) {
      TSurface s(30, 30);
      s.Dc.SetROP2(rop2XorPen);  // frame controls ignore the raster operation
      s.Dc.DrawCheckBox(5, 5, checked, checkBox);
      const TRect ink = BoundsOf(test::Inked(s));
      if (checkBox) {
        EXPECT_EQ(ink, (TRect{5, 5, 18, 18}));
      } else {
        EXPECT_GE(ink.Left, 5);
        EXPECT_LE(ink.Right, 18);
        EXPECT_EQ(ink.Width(), 13);
      }
      // The centre is dark only when checked.
      const TColor centre = s.At(11, 11);
      EXPECT_EQ(centre != clWhite, checked) << checkBox;
      if (checkBox) {
        // A one-pixel frame in one colour round a face of another.
        const TColor frame = s.At(5, 5);
        for (int k = 0; k < 13; ++k)
          for (TPoint p : {TPoint{5 + k, 5}, TPoint{5 + k, 17}, TPoint{5, 5 + k}, TPoint{17, 5 + k}})
            EXPECT_EQ(s.At(p.X, p.Y), frame) << p.X << "," << p.Y;
        EXPECT_NE(s.At(6, 6), frame);
        if (!checked) {
          for (int y = 6; y < 17; ++y)
            for (int x = 6; x < 17; ++x) EXPECT_EQ(s.At(x, y), s.At(6, 6)) << x << "," << y;
        }
      }
      // Under a clip region just the pixels inside it change, as they do without one.
      TSurface clipped(30, 30);
      const TRegion clip =
          TRegion::Combine(TRegion::FromEllipse(3, 2, 16, 14), TRegion::FromRect(12, 10, 20, 20), rgnOr);
      clipped.Dc.SelectClipRgn(&clip);
      clipped.Dc.DrawCheckBox(5, 5, checked, checkBox);
      for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
          ASSERT_EQ(clipped.At(x, y), clip.Contains(x, y) ? s.At(x, y) : clWhite) << x << "," << y;
    }
}

TEST(DeviceBlit, PngHoldsTheRgbPixels) {
  TDeviceBitmap b(3, 2);
  b.At(0, 0) = 0xFF0000;  // red
  b.At(2, 1) = 0x0000FF;  // blue
  const std::vector<std::uint8_t> data = EncodePng(b);
  ASSERT_FALSE(data.empty());
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_memory(&img, data.data(), data.size()));
  EXPECT_EQ(img.width, 3u);
  EXPECT_EQ(img.height, 2u);
  img.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(img));
  ASSERT_TRUE(png_image_finish_read(&img, nullptr, rgb.data(), 0, nullptr));
  EXPECT_EQ(rgb[0], 255);
  EXPECT_EQ(rgb[1], 0);
  EXPECT_EQ(rgb[3], 255);  // the white pixel next to it
  EXPECT_EQ(rgb[15], 0);
  EXPECT_EQ(rgb[17], 255);
  // A failed write leaves no file behind and says why.
  std::string error;
  EXPECT_FALSE(WritePng("/nonexistent-dir/x.png", b, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(EncodePng(TDeviceBitmap()).empty());
}

}  // namespace
}  // namespace rz
