// Pixel writing under a clip with a raster operation and alpha. Internal to the device:
// every primitive ends here, so the clip and bitmap bounds are enforced in one place.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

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

#if defined(__SSE2__)
// BlendPixel's channel arithmetic on eight 16-bit lanes: source s16, destination d16 and
// weight a16 (0..255) per lane. Every intermediate stays below 65 536, where the division
// by 255 is exact.
inline __m128i BlendLanes(__m128i s16, __m128i d16, __m128i a16) {
  const __m128i na = _mm_sub_epi16(_mm_set1_epi16(255), a16);
  const __m128i v = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s16, a16), _mm_mullo_epi16(d16, na)),
                                  _mm_set1_epi16(127));
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), _mm_set1_epi16(1)), 8);
}
#endif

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
    if (Visible(x, y)) Put(At(x, y), c);
  }
  void PixelUnchecked(int x, int y, TDeviceColor c) { Put(At(x, y), c); }
  // Pixels [y0, y1) of column x, all inside the box, as PixelUnchecked paints them.
  void Column(int x, int y0, int y1, TDeviceColor c) {
    if (y0 >= y1) return;
    TPixel* p = &At(x, y0);
    const std::ptrdiff_t stride = FBitmap.Stride();
    if (FRop == 13 && c.Alpha == 255) {
      for (int y = y0; y < y1; ++y, p += stride) *p = c.Pixel;
      return;
    }
    for (int y = y0; y < y1; ++y, p += stride) Put(*p, c);
  }
  // Pixels [x0, x1) of row y.
  void Span(int y, int x0, int x1, const TPaint& paint);
  void FillRegion(const TRegion& rgn, const TPaint& paint);
  void FillRect(const TRect& r, const TPaint& paint);
  // Coverage-weighted colour (text): a = 0..255 scales the colour's own alpha.
  void Cover(int x, int y, TDeviceColor c, unsigned a) {
    if (!Visible(x, y)) return;
    TPixel& d = At(x, y);
    d = BlendPixel(c.Pixel, d, (a * c.Alpha + 127) / 255);
  }

  // A Width x Height block of coverage values (row after row) at X, Y: every pixel as
  // Cover writes it, run by run. Full coverage of an opaque colour is the colour itself;
  // four pixels at a time are mixed in 16-bit lanes with BlendPixel's own arithmetic
  // (every intermediate stays below 65 535, where its division by 255 is exact), where
  // colour and pixels have no top byte, so that both give 0 there.
  void CoverMask(int X, int Y, int Width, int Height, const std::uint8_t* Coverage, TDeviceColor c) {
    const unsigned alphaOf1 = c.Alpha;
    auto one = [&](TPixel& d, unsigned a) {
      if (a != 0) d = BlendPixel(c.Pixel, d, (a * alphaOf1 + 127) / 255);
    };
    ForEachVisibleSpan(TRect{X, Y, X + Width, Y + Height}, [&](int y, int x0, int x1) __attribute__((always_inline)) {
      const std::uint8_t* cov = Coverage + std::size_t(y - Y) * std::size_t(Width);
      TPixel* d = Row(y);
      int x = x0;
#if defined(__SSE2__)
      if ((c.Pixel >> 24) == 0) {
        const __m128i zero = _mm_setzero_si128(), top = _mm_set1_epi32(int(0xFF000000u));
        const __m128i ink = _mm_set1_epi32(int(c.Pixel)), ink16 = _mm_unpacklo_epi8(ink, zero);
        auto mix = [&](__m128i d16, __m128i a) __attribute__((always_inline)) { return BlendLanes(ink16, d16, a); };
        // Four pixels at p with coverage bytes a4, the first pixel's lowest.
        auto four = [&](TPixel* p, std::uint32_t a4) __attribute__((always_inline)) {
          if (a4 == 0xFFFFFFFFu && alphaOf1 == 255) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p), ink);
            return;
          }
          const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
          if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(dv, top), zero)) != 0xFFFF) {
            for (int k = 0; k < 4; ++k) one(p[k], (a4 >> (8 * k)) & 0xFF);
            return;
          }
          if (alphaOf1 != 255) {
            std::uint32_t scaled = 0;
            for (int k = 0; k < 4; ++k) scaled |= ((((a4 >> (8 * k)) & 0xFF) * alphaOf1 + 127) / 255) << (8 * k);
            a4 = scaled;
          }
          __m128i a = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(a4)), zero);  // a0 a1 a2 a3 in 16 bits
          a = _mm_unpacklo_epi16(a, a);                                       // a0 a0 a1 a1 ...
          const __m128i lo = mix(_mm_unpacklo_epi8(dv, zero), _mm_unpacklo_epi32(a, a));
          const __m128i hi = mix(_mm_unpackhi_epi8(dv, zero), _mm_unpackhi_epi32(a, a));
          _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(lo, hi));
        };
        for (; x + 4 <= x1; x += 4) {
          std::uint32_t a4;
          std::memcpy(&a4, cov + (x - X), 4);
          if (a4 != 0) four(d + x, a4);
        }
        // The last one to three pixels as a group too where the row goes on: the lanes
        // past the run get no coverage, and a pixel mixed with nothing (no top byte, as
        // checked) is written back as it was.
        if (x < x1 && x + 4 <= FBitmap.Width()) {
          const int n = x1 - x;
          const std::uint8_t* a = cov + (x - X);
          const std::uint32_t a4 = a[0] | (n > 1 ? unsigned(a[1]) << 8 : 0u) | (n > 2 ? unsigned(a[2]) << 16 : 0u);
          if (a4 != 0) four(d + x, a4);
          x = x1;
        }
      }
#endif
      for (; x < x1; ++x) one(d[x], cov[x - X]);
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
  // Rows and pixels to write, unchecked (callers clip first). The target takes the
  // bitmap's pixels for writing once, when it is made, not at every pixel.
  TPixel* Row(int y) { return FPixels + std::size_t(y) * std::size_t(FBitmap.Stride()); }
  TPixel& At(int x, int y) { return Row(y)[x]; }
  const TRegion* Clip() const { return FComplex ? FClip : nullptr; }

 private:
  // A solid opaque colour in copy mode: the pixels simply become the colour.
  bool PlainCopy(const TPaint& paint) const { return paint.Hatch == bsSolid && FRop == 13 && paint.Fore.Alpha == 255; }
  // Rows [y0, y1), columns [x0, x1), all inside the box, set to v.
  void FillColumns(int y0, int y1, int x0, int x1, TPixel v);
  void Put(TPixel& d, TDeviceColor c) {
    TPixel v = FRop == 13 ? c.Pixel : ApplyRop2(FRop, c.Pixel, d);
    d = c.Alpha == 255 ? v : BlendPixel(v, d, c.Alpha);
  }
  void RawSpan(int y, int x0, int x1, const TPaint& paint);

  TDeviceBitmap& FBitmap;
  TPixel* FPixels;
  const TRegion* FClip;
  bool FComplex;  // the clip is more than one rectangle
  int FRop;
  TRect FBox;
};

}  // namespace rz
