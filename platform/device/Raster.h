// Pixel writing under a clip with a raster operation and alpha. Internal to the device:
// every primitive ends here, so the clip and bitmap bounds are enforced in one place.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/base/Types.h"
#include "platform/device/DeviceBitmap.h"
#include "platform/device/DeviceObjects.h"
#include "platform/device/Region.h"

namespace rz {

// A device colour split into pixel value and alpha (255 = opaque). See DeviceObjects.h
// for how the top byte of a TColor is read.
struct TDeviceColor {
  TPixel Pixel = 0;
  std::uint8_t Alpha = 255;
};
TDeviceColor ResolveDeviceColor(TColor c);

// Result of binary raster operation rop2 (1..16) on pen p and destination d.
inline TPixel ApplyRop2(int rop2, TPixel p, TPixel d) {
  const unsigned t = unsigned(rop2 - 1);
  TPixel r = 0;
  if (t & 1) r |= ~p & ~d;
  if (t & 2) r |= ~p & d;
  if (t & 4) r |= p & ~d;
  if (t & 8) r |= p & d;
  return r & 0x00FFFFFFu;
}

// Per-channel mix: (s * a + d * (255 - a)) / 255, rounded.
inline TPixel BlendPixel(TPixel s, TPixel d, unsigned a) {
  if (a >= 255) return s;
  if (a == 0) return d;
  const unsigned na = 255 - a;
  auto ch = [&](int shift) {
    unsigned v = ((s >> shift) & 0xFF) * a + ((d >> shift) & 0xFF) * na + 127;
    return ((v + (v >> 8) + 1) >> 8) << shift;  // v / 255 for v < 65536
  };
  return ch(16) | ch(8) | ch(0);
}

// What a span paints: a solid colour, or a hatch of Fore lines over Back gaps (Back
// drawn only when HasBack).
struct TPaint {
  TDeviceColor Fore;
  TBrushStyle Hatch = bsSolid;  // bsSolid: every pixel takes Fore
  bool HasBack = false;
  TDeviceColor Back;

  static TPaint Solid(TDeviceColor c) { return TPaint{c, bsSolid, false, {}}; }
};

bool HatchHit(TBrushStyle style, int x, int y);

// The bitmap, the effective clip and the raster operation of one drawing call.
class TRasterTarget {
 public:
  // clip null: the whole bitmap. rop2 1..16; rop2 13 with opaque colours is a plain copy.
  TRasterTarget(TDeviceBitmap& bitmap, const TRegion* clip, int rop2);

  const TRect& Box() const { return FBox; }  // bitmap bounds intersected with clip bounds
  bool Empty() const { return FBox.IsEmpty(); }
  bool Visible(int x, int y) const {
    if (!FBox.Contains({x, y})) return false;
    return !FComplex || FClip->Contains(x, y);
  }

  void Pixel(int x, int y, TDeviceColor c) {
    if (Visible(x, y)) Put(FBitmap.At(x, y), c);
  }
  void PixelUnchecked(int x, int y, TDeviceColor c) { Put(FBitmap.At(x, y), c); }
  // Pixels [x0, x1) of row y.
  void Span(int y, int x0, int x1, const TPaint& paint);
  void FillRegion(const TRegion& rgn, const TPaint& paint);
  void FillRect(const TRect& r, const TPaint& paint);
  // Coverage-weighted colour (text): a = 0..255 scales the colour's own alpha.
  void Cover(int x, int y, TDeviceColor c, unsigned a) {
    if (!Visible(x, y)) return;
    TPixel& d = FBitmap.At(x, y);
    d = BlendPixel(c.Pixel, d, (a * c.Alpha + 127) / 255);
  }

  // A Width x Height block of coverage values (row after row) at X, Y: every pixel as
  // Cover writes it, run by run. Full coverage of an opaque colour is the colour itself,
  // and over a flat background a run mostly repeats the last (coverage, pixel) pair.
  void CoverMask(int X, int Y, int Width, int Height, const std::uint8_t* Coverage, TDeviceColor c) {
    ForEachVisibleSpan(TRect{X, Y, X + Width, Y + Height}, [&](int y, int x0, int x1) {
      const std::uint8_t* cov = Coverage + std::size_t(y - Y) * std::size_t(Width);
      TPixel* d = FBitmap.Row(y);
      unsigned lastA = 0;
      TPixel lastD = 0, lastR = 0;
      for (int x = x0; x < x1; ++x) {
        const unsigned a = cov[x - X];
        if (a == 0) continue;
        if (a == 255 && c.Alpha == 255) {
          d[x] = c.Pixel;
          continue;
        }
        if (a != lastA || d[x] != lastD) {
          lastA = a;
          lastD = d[x];
          lastR = BlendPixel(c.Pixel, lastD, (a * c.Alpha + 127) / 255);
        }
        d[x] = lastR;
      }
    });
  }

  // Calls f(y, x0, x1) for every visible run of pixels [x0, x1) of row y inside r.
  template <class F>
  void ForEachVisibleSpan(const TRect& r, F&& f) const {
    const int y0 = std::max(r.Top, FBox.Top), y1 = std::min(r.Bottom, FBox.Bottom);
    const int x0 = std::max(r.Left, FBox.Left), x1 = std::min(r.Right, FBox.Right);
    if (x0 >= x1) return;
    for (int y = y0; y < y1; ++y) {
      if (!FComplex) {
        f(y, x0, x1);
        continue;
      }
      const auto* spans = FClip->RowSpans(y);
      if (!spans) continue;
      for (const TRegion::TSpan& s : *spans) {
        if (s.Right <= x0) continue;
        if (s.Left >= x1) break;
        f(y, std::max(x0, s.Left), std::min(x1, s.Right));
      }
    }
  }

  TDeviceBitmap& Bitmap() { return FBitmap; }
  const TRegion* Clip() const { return FComplex ? FClip : nullptr; }

 private:
  void Put(TPixel& d, TDeviceColor c) {
    TPixel v = FRop == 13 ? c.Pixel : ApplyRop2(FRop, c.Pixel, d);
    d = c.Alpha == 255 ? v : BlendPixel(v, d, c.Alpha);
  }
  void RawSpan(int y, int x0, int x1, const TPaint& paint);

  TDeviceBitmap& FBitmap;
  const TRegion* FClip;
  bool FComplex;  // the clip is more than one rectangle
  int FRop;
  TRect FBox;
};

}  // namespace rz
