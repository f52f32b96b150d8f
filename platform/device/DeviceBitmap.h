// The pixel store a device context draws into.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/base/Types.h"

namespace rz {

// Pixels are 0x00RRGGBB (red in bits 16-23, blue in bits 0-7), the layout a window
// surface takes without conversion. A TColor keeps red in the low byte, so drawing code
// converts through ColorToPixel / PixelToColor.
using TPixel = std::uint32_t;

constexpr TPixel ColorToPixel(TColor c) {
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
constexpr TColor PixelToColor(TPixel p) {
  return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
}

// Sets n pixels from p to v. Backgrounds and fills cover most of every picture, and the
// plain loop is not vectorised at the optimisation level the project builds with. Long
// runs go to the C library's wide-character fill, which stores the same 32-bit value
// with the widest stores the processor has (a third faster over a picture's rows than
// 16-byte stores here).
inline void FillPixels(TPixel* p, std::size_t n, TPixel v) {
  static_assert(sizeof(wchar_t) == sizeof(TPixel));
  if (n >= 64) {
    std::wmemset(reinterpret_cast<wchar_t*>(p), static_cast<wchar_t>(v), n);
    return;
  }
#if defined(__SSE2__)
  const __m128i q = _mm_set1_epi32(int(v));
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), q);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i + 4), q);
  }
  for (; i < n; ++i) p[i] = v;
#else
  std::fill(p, p + n, v);
#endif
}

// A 32-bit bitmap owning its pixels. A new or resized bitmap is white, as a freshly
// created off-screen buffer is expected to be. Stride is in pixels and equals the width.
class TDeviceBitmap {
 public:
  TDeviceBitmap() = default;
  TDeviceBitmap(int width, int height) { Resize(width, height); }

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  int Stride() const { return FWidth; }
  bool Empty() const { return FWidth <= 0 || FHeight <= 0; }

  // Negative sizes count as 0. Resizing to the current size keeps the pixels; any other
  // size reallocates and fills with white.
  void Resize(int width, int height);
  void Fill(TPixel p);
  // Becomes a copy of the Width x Height pixels of Src at X, Y (which must lie inside
  // Src), without filling itself white first.
  void AssignPart(const TDeviceBitmap& Src, int X, int Y, int Width, int Height);

  TPixel* Row(int y) { return FPixels.data() + std::size_t(y) * std::size_t(FWidth); }
  const TPixel* Row(int y) const { return FPixels.data() + std::size_t(y) * std::size_t(FWidth); }
  TPixel* Data() { return FPixels.data(); }
  const TPixel* Data() const { return FPixels.data(); }

  // Unchecked access; callers clip first.
  TPixel& At(int x, int y) { return Row(y)[x]; }
  TPixel At(int x, int y) const { return Row(y)[x]; }

  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < FWidth && y < FHeight; }

 private:
  int FWidth = 0;
  int FHeight = 0;
  std::vector<TPixel> FPixels;
};

}  // namespace rz
