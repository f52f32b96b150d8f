// Block copies and blends of the device context.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/device/DeviceContext.h"
#include "platform/device/DeviceRaster.h"

namespace rz {

namespace {

// Nearest-pixel source coordinate of destination offset i for a stretch of sn over dn.
inline long long SourceIndex(long long i, long long sn, long long dn) { return (2 * i + 1) * sn / (2 * dn); }

// Destination rectangle of a copy whose source rectangle (sx, sy, w, h) is cut to the
// source bitmap; the destination moves with the cut. Work in 64 bits, so no coordinate
// overflows however far out it lies.
bool ClipCopy(long long& x, long long& y, long long& w, long long& h, long long& sx, long long& sy,
              const TDeviceBitmap& src) {
  if (w <= 0 || h <= 0) return false;
  if (sx < 0) { x -= sx; w += sx; sx = 0; }
  if (sy < 0) { y -= sy; h += sy; sy = 0; }
  w = std::min(w, (long long)src.Width() - sx);
  h = std::min(h, (long long)src.Height() - sy);
  return w > 0 && h > 0;
}

TRect ToRect(long long x, long long y, long long w, long long h, const TRect& box) {
  const long long l = std::max<long long>(x, box.Left), t = std::max<long long>(y, box.Top);
  const long long r = std::min<long long>(x + w, box.Right), b = std::min<long long>(y + h, box.Bottom);
  if (l >= r || t >= b) return {};
  return TRect{int(l), int(t), int(r), int(b)};
}

// Pixels [x0, x1) of d blended with those of s in the same columns, four at a time in
// 16-bit lanes with BlendPixel's own arithmetic (the top byte comes out as zero), except
// where a source pixel equals its destination pixel, which stays as it is. Answers the
// first column left for one at a time.
int BlendRowGroups(TPixel* d, const TPixel* s, int x0, int x1, std::uint8_t alpha) {
  int x = x0;
#if defined(__SSE2__)
  if (alpha == 0 || alpha == 255) return x;
  const __m128i zero = _mm_setzero_si128(), rgb = _mm_set1_epi32(0x00FFFFFF);
  const __m128i a = _mm_set1_epi16(short(alpha));
  auto mix = [&](__m128i s16, __m128i d16) __attribute__((always_inline)) { return BlendLanes(s16, d16, a); };
  for (; x + 4 <= x1; x += 4) {
    const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
    const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
    const __m128i same = _mm_cmpeq_epi32(sv, dv);
    if (_mm_movemask_epi8(same) == 0xFFFF) continue;
    const __m128i lo = mix(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero));
    const __m128i hi = mix(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dv, zero));
    const __m128i mixed = _mm_and_si128(_mm_packus_epi16(lo, hi), rgb);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x),
                     _mm_or_si128(_mm_and_si128(same, dv), _mm_andnot_si128(same, mixed)));
  }
#else
  (void)d, (void)s, (void)x1, (void)alpha;
#endif
  return x;
}

// Copying within one bitmap reads from a snapshot, so overlapping areas come out as they
// were before the copy.
const TDeviceBitmap& CopySource(const TDeviceBitmap& src, const TDeviceBitmap* target, TDeviceBitmap& snapshot) {
  // A view and the bitmap it is placed in share their pixels too.
  if (!target || !src.SharesPixelsWith(*target)) return src;
  snapshot = src;
  return snapshot;
}

TPixel Blit(TBlitOp op, TPixel s, TPixel d) {
  switch (op) {
    case boSrcCopy: return s;
    case boSrcPaint: return (s | d) & 0xFFFFFF;
    case boSrcAnd: return s & d & 0xFFFFFF;
    case boSrcInvert: return (s ^ d) & 0xFFFFFF;
    case boDstInvert: return ~d & 0xFFFFFF;
    case boBlackness: return 0;
    case boWhiteness: return 0xFFFFFF;
  }
  return s;
}

}  // namespace

void TDeviceContext::BitBlt(int x, int y, int width, int height, const TDeviceBitmap& src, int sx, int sy,
                            TBlitOp op) {
  if (!FTarget) return;
  TRasterTarget t = TDeviceRaster::Target(*this, false);
  if (t.Empty()) return;
  long long X = x, Y = y, W = width, H = height, SX = sx, SY = sy;
  const bool needsSource = op != boDstInvert && op != boBlackness && op != boWhiteness;
  if (needsSource) {
    if (!ClipCopy(X, Y, W, H, SX, SY, src)) return;
  } else if (W <= 0 || H <= 0) {
    return;
  }
  const TRect dest = ToRect(X, Y, W, H, t.Box());
  if (dest.IsEmpty()) return;
  TDeviceBitmap snapshot;
  const TDeviceBitmap* from = needsSource ? &CopySource(src, FTarget, snapshot) : &src;
  t.ForEachVisibleSpan(dest, [&](int yy, int x0, int x1) {
    TPixel* d = t.Row(yy);
    if (!needsSource) {
      for (int xx = x0; xx < x1; ++xx) d[xx] = Blit(op, 0, d[xx]);
      return;
    }
    // Source column of destination column xx is xx + shift (inside the source by the
    // clipping above).
    const TPixel* s = from->Row(int(yy - Y + SY));
    const long long shift = SX - X;
    if (op == boSrcCopy) {
      std::copy(s + (x0 + shift), s + (x1 + shift), d + x0);
      return;
    }
    for (int xx = x0; xx < x1; ++xx) d[xx] = Blit(op, s[xx + shift], d[xx]);
  });
}

void TDeviceContext::BitBlt(int x, int y, int width, int height, const TDeviceContext& src, int sx, int sy,
                            TBlitOp op) {
  if (src.FTarget) BitBlt(x, y, width, height, *src.FTarget, sx, sy, op);
}

void TDeviceContext::AlphaBlend(int x, int y, int width, int height, const TDeviceBitmap& src, int sx, int sy,
                                int swidth, int sheight, std::uint8_t alpha) {
  if (!FTarget || width <= 0 || height <= 0 || swidth <= 0 || sheight <= 0) return;
  // The source rectangle must lie inside the source bitmap, as the platform asks.
  if (sx < 0 || sy < 0 || (long long)sx + swidth > src.Width() || (long long)sy + sheight > src.Height()) return;
  TRasterTarget t = TDeviceRaster::Target(*this, false);
  const TRect dest = ToRect(x, y, width, height, t.Box());
  if (dest.IsEmpty()) return;
  TDeviceBitmap snapshot;
  const TDeviceBitmap* from = &CopySource(src, FTarget, snapshot);
  t.ForEachVisibleSpan(dest, [&](int yy, int x0, int x1) {
    TPixel* d = t.Row(yy);
    const TPixel* s = from->Row(int(sy + SourceIndex((long long)yy - y, sheight, height)));
    if (swidth == width) {  // no stretch: source column xx - x + sx
      // A pixel blended with itself stays as it is, and neighbours mostly repeat the
      // last pair (a blend is taken over flat backgrounds and shadows).
      const long long shift = sx - (long long)x;
      int xx = BlendRowGroups(d, s + shift, x0, x1, alpha);
      TPixel lastS = 0, lastD = 0, lastR = 0;
      for (; xx < x1; ++xx) {
        const TPixel sp = s[xx + shift], dp = d[xx];
        if (sp == dp) continue;
        if (sp != lastS || dp != lastD) {
          lastS = sp;
          lastD = dp;
          lastR = BlendPixel(sp, dp, alpha);
        }
        d[xx] = lastR;
      }
      return;
    }
    for (int xx = x0; xx < x1; ++xx)
      d[xx] = BlendPixel(s[sx + SourceIndex((long long)xx - x, swidth, width)], d[xx], alpha);
  });
}

void TDeviceContext::AlphaBlend(int x, int y, int width, int height, const TDeviceContext& src, int sx, int sy,
                                int swidth, int sheight, std::uint8_t alpha) {
  if (src.FTarget) AlphaBlend(x, y, width, height, *src.FTarget, sx, sy, swidth, sheight, alpha);
}

void TDeviceContext::StretchBlt(int x, int y, int width, int height, const TDeviceBitmap& src, int sx, int sy,
                                int swidth, int sheight) {
  if (width == swidth && height == sheight) {
    BitBlt(x, y, width, height, src, sx, sy, boSrcCopy);
    return;
  }
  if (!FTarget || width <= 0 || height <= 0 || swidth <= 0 || sheight <= 0) return;
  TRasterTarget t = TDeviceRaster::Target(*this, false);
  const TRect dest = ToRect(x, y, width, height, t.Box());
  if (dest.IsEmpty()) return;
  TDeviceBitmap snapshot;
  const TDeviceBitmap* from = &CopySource(src, FTarget, snapshot);
  t.ForEachVisibleSpan(dest, [&](int yy, int x0, int x1) {
    const long long syy = sy + SourceIndex((long long)yy - y, sheight, height);
    if (syy < 0 || syy >= from->Height()) return;
    TPixel* d = t.Row(yy);
    const TPixel* s = from->Row(int(syy));
    for (int xx = x0; xx < x1; ++xx) {
      const long long sxx = sx + SourceIndex((long long)xx - x, swidth, width);
      if (sxx >= 0 && sxx < from->Width()) d[xx] = s[sxx];
    }
  });
}

}  // namespace rz
