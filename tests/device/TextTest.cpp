// Text: face resolution, measures, alignment, background, spacing, quality, rotation.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "DeviceTestUtil.h"
#include "platform/device/CoverCache.h"
#include "platform/device/Graphics.h"
#include "platform/device/Raster.h"

namespace rz {
namespace {

using test::BoundsOf;
using test::TSurface;

TDeviceFont Arial8() {
  TDeviceFont f;
  f.FaceName = "Arial";
  f.Height = TFont::SizeToHeight(8, 96);
  return f;
}

TEST(DeviceText, ArialResolvesToAMetricCompatibleFace) {
  TSurface s;
  s.Dc.SelectFont(Arial8());
  EXPECT_EQ(s.Dc.GetTextFace(), "Liberation Sans");
  TDeviceFont segoe = Arial8();
  segoe.FaceName = "Segoe UI";
  s.Dc.SelectFont(segoe);
  EXPECT_FALSE(s.Dc.GetTextFace().empty());
}

TEST(DeviceText, PointSizesBecomePixelHeightsRoundedHalfAway) {
  EXPECT_EQ(TFont::SizeToHeight(8, 96), -11);   // 10.67
  EXPECT_EQ(TFont::SizeToHeight(9, 96), -12);   // 12.0
  EXPECT_EQ(TFont::SizeToHeight(7.5, 96), -10);  // exactly 10
  EXPECT_EQ(TFont::SizeToHeight(1.875, 96), -3);  // 2.5 goes away from zero
  EXPECT_EQ(TFont::SizeToHeight(-1.875, 96), 3);
}

TEST(DeviceText, ExtentsAreAdvancesPlusSpacingAndAscentPlusDescent) {
  TSurface s;
  s.Dc.SelectFont(Arial8());
  const TDeviceSize w = s.Dc.GetTextExtent("W"), ww = s.Dc.GetTextExtent("WW");
  const TDeviceTextMetrics m = s.Dc.GetTextMetrics();
  EXPECT_GT(w.Width, 5);
  EXPECT_EQ(ww.Width, 2 * w.Width);
  EXPECT_EQ(w.Height, m.Ascent + m.Descent);
  EXPECT_EQ(m.Height, w.Height);
  EXPECT_GE(w.Height, 12);
  EXPECT_LE(w.Height, 14);
  EXPECT_EQ(s.Dc.GetTextExtent("WW"), ww);  // stable from call to call
  EXPECT_EQ(s.Dc.GetTextExtent("").Width, 0);
  s.Dc.SetTextCharacterExtra(3);
  EXPECT_EQ(s.Dc.GetTextExtent("WW").Width, ww.Width + 6);
  // Bold is wider; a larger size is taller.
  TDeviceFont bold = Arial8();
  bold.Weight = fwBold;
  s.Dc.SetTextCharacterExtra(0);
  s.Dc.SelectFont(bold);
  const int boldWidth = s.Dc.GetTextExtent("Wide text").Width;
  s.Dc.SelectFont(Arial8());
  EXPECT_GT(boldWidth, s.Dc.GetTextExtent("Wide text").Width);
  TDeviceFont big = Arial8();
  big.Height = -22;
  s.Dc.SelectFont(big);
  EXPECT_GT(s.Dc.GetTextExtent("W").Height, w.Height + 8);
}

// Text of ASCII bytes alone is measured without being decoded: it must measure what the
// same characters add after a character of several bytes, which takes the decoding way,
// with and without character spacing and for every byte below 0x80.
TEST(DeviceText, AsciiTextMeasuresAsDecodedText) {
  TSurface s;
  s.Dc.SelectFont(Arial8());
  std::mt19937 rng(5);
  for (int extra : {0, 3, -2}) {
    s.Dc.SetTextCharacterExtra(extra);
    const int lead = s.Dc.GetTextExtent("\xC3\xA9").Width;
    for (int round = 0; round < 200; ++round) {
      std::string text(rng() % 12, ' ');
      for (char& c : text) c = char(1 + rng() % 0x7F);
      ASSERT_EQ(s.Dc.GetTextExtent(text).Width, s.Dc.GetTextExtent("\xC3\xA9" + text).Width - lead)
          << "extra " << extra << ": " << text;
    }
  }
}

// A glyph block over plain colour is taken from memory the second time: every block,
// remembered or not, must paint what CoverMask paints. A few blocks (one of them changed
// in place now and then, so that the same bytes' address holds other coverage), inks with
// and without alpha, backgrounds with and without a top byte, some not plain, some blocks
// partly outside the bitmap and some under a clip region.
TEST(DeviceText, RememberedGlyphBlocksCoverAsCoverMaskDoes) {
  std::mt19937 rng(3);
  TCoverCache cache;
  struct TBlock {
    int W, H;
    std::vector<std::uint8_t> Bytes;
  };
  std::vector<TBlock> blocks;
  for (int k = 0; k < 5; ++k) {
    TBlock b{1 + int(rng() % 9), 1 + int(rng() % 12), {}};
    for (int i = 0; i < b.W * b.H; ++i) b.Bytes.push_back(std::uint8_t(rng() % 3 == 0 ? 0 : rng() % 2 ? 255 : rng()));
    blocks.push_back(b);
  }
  // More blocks, inks and backgrounds together than the memory has places, so that they
  // also meet in one place.
  std::vector<TPixel> backs = {0xFFFFFF, 0xD4D0C8, 0x000000, 0xFF336699};
  while (backs.size() < 40) backs.push_back(TPixel(rng() & 0xFFFFFF));
  const TDeviceColor inks[] = {{0x000000, 255}, {0x0000C0, 255}, {0xFF0000, 128}, {0xFF123456, 255}};
  const TRegion clip = TRegion::Combine(TRegion::FromEllipse(2, 2, 20, 16), TRegion::FromRect(10, 0, 24, 6), rgnOr);
  for (int round = 0; round < 20000; ++round) {
    TBlock& b = blocks[rng() % blocks.size()];
    if (rng() % 10 == 0) b.Bytes[rng() % b.Bytes.size()] ^= std::uint8_t(1 + rng() % 255);
    const TPixel back = backs[rng() % backs.size()];
    const TDeviceColor ink = inks[rng() % 4];
    TDeviceBitmap cached(24, 20), direct(24, 20);
    cached.Fill(back);
    if (rng() % 5 == 0) cached.At(int(rng() % 24), int(rng() % 20)) = 0x808080;
    direct = cached;
    const int x = int(rng() % 26) - 4, y = int(rng() % 24) - 4;
    const TRegion* c = rng() % 8 == 0 ? &clip : nullptr;
    TRasterTarget tc(cached, c, rop2CopyPen), td(direct, c, rop2CopyPen);
    cache.Cover(tc, x, y, b.W, b.H, b.Bytes.data(), ink);
    td.CoverMask(x, y, b.W, b.H, b.Bytes.data(), ink);
    ASSERT_EQ(std::memcmp(cached.Data(), direct.Data(), sizeof(TPixel) * 24 * 20), 0) << "round " << round;
  }
}

// Ink bounds of "Hg" drawn at (60, 30) with the given alignment.
TRect Ink(unsigned align, TDeviceSize& extent) {
  TSurface s(120, 60);
  s.Dc.SelectFont(Arial8());
  s.Dc.SetBkMode(bkTransparent);
  s.Dc.SetTextAlign(align);
  s.Dc.TextOut(60, 30, "Hg");
  extent = s.Dc.GetTextExtent("Hg");
  return BoundsOf(test::Inked(s));
}

TEST(DeviceText, AlignmentFlagsMoveTheTextAroundTheAnchor) {
  TDeviceSize e;
  const TRect topLeft = Ink(taLeft | taTop, e);
  ASSERT_FALSE(topLeft.IsEmpty());
  const TDeviceTextMetrics m = [] {
    TSurface s;
    s.Dc.SelectFont(Arial8());
    return s.Dc.GetTextMetrics();
  }();
  EXPECT_GE(topLeft.Left, 60);
  EXPECT_GE(topLeft.Top, 30);
  EXPECT_LE(topLeft.Bottom, 30 + e.Height);
  auto moved = [](TRect r, int dx, int dy) { return TRect{r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy}; };
  EXPECT_EQ(Ink(taRight | taTop, e), moved(topLeft, -e.Width, 0));
  EXPECT_EQ(Ink(taCenter | taTop, e), moved(topLeft, -(e.Width / 2), 0));
  EXPECT_EQ(Ink(taLeft | taBottom, e), moved(topLeft, 0, -e.Height));
  EXPECT_EQ(Ink(taLeft | taBaseline, e), moved(topLeft, 0, -m.Ascent));
  EXPECT_EQ(Ink(taRight | taBottom, e), moved(topLeft, -e.Width, -e.Height));
}

TEST(DeviceText, OpaqueBackgroundFillsExactlyTheTextBox) {
  TSurface s(120, 40);
  s.Dc.SelectFont(Arial8());
  s.Dc.SetBkMode(bkOpaque);
  s.Dc.SetBkColor(clYellow);
  s.Dc.SetTextCharacterExtra(2);
  s.Dc.TextOut(10, 5, "Box");
  const TDeviceSize e = s.Dc.GetTextExtent("Box");
  EXPECT_EQ(BoundsOf(test::Inked(s)), (TRect{10, 5, 10 + e.Width, 5 + e.Height}));
  // Transparent mode leaves the paper between the letters.
  TSurface t(120, 40);
  t.Dc.SelectFont(Arial8());
  t.Dc.SetBkMode(bkTransparent);
  t.Dc.TextOut(10, 5, "Box");
  EXPECT_LT(test::Inked(t).size(), size_t(e.Width * e.Height / 2));
}

TEST(DeviceText, QualityChoosesAntialiasedOrTwoToneGlyphs) {
  for (TDeviceFontQuality q : {dfqNonAntialiased, dfqAntialiased, dfqClearType, dfqDefault}) {
    TSurface s(80, 30);
    TDeviceFont f = Arial8();
    f.Quality = q;
    s.Dc.SelectFont(f);
    s.Dc.SetBkMode(bkTransparent);
    s.Dc.TextOut(2, 2, "Quality");
    std::size_t grey = 0;
    for (auto [x, y] : test::Inked(s))
      if (s.At(x, y) != clBlack) ++grey;
    if (q == dfqNonAntialiased) {
      EXPECT_EQ(grey, 0u);
    } else {
      EXPECT_GT(grey, 10u) << q;
    }
  }
}

TEST(DeviceText, EscapementTurnsTheLineCounterClockwise) {
  TSurface s(60, 120);
  TDeviceFont f = Arial8();
  f.Escapement = 900;
  s.Dc.SelectFont(f);
  s.Dc.SetBkMode(bkTransparent);
  s.Dc.TextOut(20, 100, "Vertical");
  const TRect ink = BoundsOf(test::Inked(s));
  const TDeviceSize e = s.Dc.GetTextExtent("Vertical");
  // Upward from the anchor, the cell's top to its left.
  EXPECT_GT(ink.Height(), ink.Width() * 2);
  EXPECT_LE(ink.Bottom, 101);
  EXPECT_GE(ink.Top, 100 - e.Width - 1);
  EXPECT_GE(ink.Left, 20 - 1);
  EXPECT_LE(ink.Right, 20 + e.Height + 1);
}

TEST(DeviceText, UnderlineAndStrikeOutSpanTheText) {
  TSurface s(100, 30);
  TDeviceFont f = Arial8();
  f.Underline = true;
  s.Dc.SelectFont(f);
  s.Dc.SetBkMode(bkTransparent);
  s.Dc.TextOut(10, 5, "a  b");
  const TDeviceTextMetrics m = s.Dc.GetTextMetrics();
  const int width = s.Dc.GetTextExtent("a  b").Width;
  // Some row below the baseline is black from the first to the last column.
  bool found = false;
  for (int y = 5 + m.Ascent; y < 5 + m.Height && !found; ++y) {
    bool full = true;
    for (int x = 10; x < 10 + width; ++x) full = full && s.At(x, y) == clBlack;
    found = full;
  }
  EXPECT_TRUE(found);
}

// Glyphs are written a block at a time; every pixel must be what covering it on its own
// gives: random coverage (mostly empty or full, as glyphs are), opaque and translucent
// inks, flat and noisy backgrounds, blocks partly off the bitmap, with no clip, a
// rectangle and a region of an ellipse and a rectangle.
TEST(DeviceText, GlyphBlocksAreThePixelsOfCoveringEachPixel) {
  constexpr int kW = 48, kH = 32;
  const TRegion clips[] = {TRegion::FromRect(5, 3, 40, 29),
                           TRegion::Combine(TRegion::FromEllipse(2, 2, 30, 26), TRegion::FromRect(20, 12, 47, 31), rgnOr)};
  std::mt19937 rng(5);
  auto pick = [&](int lo, int hi) { return lo + int(rng() % unsigned(hi - lo + 1)); };
  for (int round = 0; round < 3000; ++round) {
    const int w = pick(1, 20), h = pick(1, 20), x = pick(-22, kW + 2), y = pick(-22, kH + 2);
    std::vector<std::uint8_t> cov(std::size_t(w * h));
    for (auto& c : cov) {
      const int k = pick(0, 9);
      c = std::uint8_t(k < 4 ? 0 : k < 7 ? 255 : pick(1, 254));
    }
    TDeviceColor ink{TPixel(rng() & 0xFFFFFF), std::uint8_t(round % 3 == 0 ? pick(1, 254) : 255)};
    TDeviceBitmap fast(kW, kH);
    const bool flat = round % 2 == 0;
    for (int yy = 0; yy < kH; ++yy)
      for (int xx = 0; xx < kW; ++xx)  // now and then a pixel with a top byte
        fast.At(xx, yy) = flat ? 0x00F0F0F0 : TPixel(rng() & (xx % 7 == 3 ? 0xFFFFFFFF : 0xFFFFFF));
    TDeviceBitmap exact = fast;
    const TRegion* clip = round % 3 == 0 ? nullptr : &clips[round % 3 - 1];
    TRasterTarget a(fast, clip, 13), b(exact, clip, 13);
    a.CoverMask(x, y, w, h, cov.data(), ink);
    for (int yy = 0; yy < h; ++yy)
      for (int xx = 0; xx < w; ++xx)
        if (const unsigned c = cov[std::size_t(yy * w + xx)]) b.Cover(x + xx, y + yy, ink, c);
    ASSERT_EQ(std::memcmp(fast.Data(), exact.Data(), sizeof(TPixel) * kW * kH), 0) << "round " << round;
  }
}

}  // namespace
}  // namespace rz
