// The pixel store a device context draws into.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <utility>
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

class TDeviceBitmap;

// Told once, just before the pixels of the bitmap it keeps are first changed (or the
// bitmap goes away), so that it can save them first. See TDeviceBitmap::SetKeeper.
class TPixelKeeper {
 public:
  virtual void BeforeChange(const TDeviceBitmap& Bitmap) = 0;

 protected:
  ~TPixelKeeper() = default;
};

// A 32-bit bitmap. A new or resized bitmap is white, as a freshly created off-screen
// buffer is expected to be. Stride is in pixels.
//
// A bitmap owns its pixels (rows one after another, the stride equal to the width) or,
// once placed in a larger bitmap (PlaceIn), shows a rectangle of that bitmap's pixels as
// its own: a window's frame can give a child window's surface its place in the frame, so
// that what is drawn on the surface is in the frame with no copy. Writing to the larger
// bitmap where a view lies writes the view's pixels. A view never outlives the memory it
// shows: before the larger bitmap reallocates, exchanges or frees its pixels, each view
// in it takes a copy of its pixels and owns them from then on.
class TDeviceBitmap {
 public:
  TDeviceBitmap() = default;
  TDeviceBitmap(int width, int height) { Resize(width, height); }
  // A copy owns its pixels; it has neither the keeper nor a place in another bitmap.
  TDeviceBitmap(const TDeviceBitmap& other);
  TDeviceBitmap& operator=(const TDeviceBitmap& other);
  // Moving takes the pixels over, a place in another bitmap included.
  TDeviceBitmap(TDeviceBitmap&& other) noexcept { Swap(other); }
  TDeviceBitmap& operator=(TDeviceBitmap&& other) noexcept {
    if (this != &other) {
      Swap(other);
      other.Resize(0, 0);
    }
    return *this;
  }
  ~TDeviceBitmap();

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  int Stride() const { return FStride; }
  bool Empty() const { return FWidth <= 0 || FHeight <= 0; }

  // Negative sizes count as 0. Resizing to the current size keeps the pixels (and a
  // place in another bitmap); any other size owns new pixels, filled with white.
  void Resize(int width, int height);
  void Fill(TPixel p);
  // Becomes a copy of the Width x Height pixels of Src at X, Y (which must lie inside
  // Src), without filling itself white first.
  void AssignPart(const TDeviceBitmap& Src, int X, int Y, int Width, int Height);

  // Writable access counts as a change (see SetKeeper).
  TPixel* Row(int y) {
    Touch();
    return FData + std::ptrdiff_t(y) * FStride;
  }
  const TPixel* Row(int y) const { return FData + std::ptrdiff_t(y) * FStride; }
  // The first row; the rows are Stride() pixels apart.
  TPixel* Data() {
    Touch();
    return FData;
  }
  const TPixel* Data() const { return FData; }

  // Unchecked access; callers clip first.
  TPixel& At(int x, int y) { return Row(y)[x]; }
  TPixel At(int x, int y) const { return Row(y)[x]; }

  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < FWidth && y < FHeight; }

  // Exchanges sizes and pixels (places in other bitmaps included) with other without
  // copying them (a change of both).
  void Swap(TDeviceBitmap& other) noexcept;
  // Keeper is told before the next change of the pixels: any writable access, resize,
  // fill, assignment, exchange or the bitmap's end. It is told once and then forgotten;
  // null forgets it without telling.
  void SetKeeper(TPixelKeeper* Keeper) { FKeeper = Keeper; }
  TPixelKeeper* Keeper() const { return FKeeper; }

  // Copies the pixels into Host with the top-left at X, Y and from then on shows them
  // there. Refused (false, nothing changed) unless the rectangle lies inside Host and
  // Host owns its pixels. The pixels keep their values, so the keeper is not told.
  bool PlaceIn(TDeviceBitmap& Host, int X, int Y);
  // True when the bitmap shows Host's pixels with its top-left at X, Y.
  bool PlacedIn(const TDeviceBitmap& Host, int X, int Y) const;
  // Takes a copy of the pixels it shows and owns them; nothing for an owning bitmap.
  void Unplace();
  bool IsPlaced() const { return FHost != nullptr; }
  // True when the two bitmaps' pixels lie in the same memory, wholly or partly.
  bool SharesPixelsWith(const TDeviceBitmap& other) const;

 private:
  void Touch() {
    if (FKeeper) [[unlikely]]
      std::exchange(FKeeper, nullptr)->BeforeChange(*this);
  }
  // Lets every view in this bitmap own its pixels, before this bitmap's memory goes.
  void UnplaceViews() noexcept;
  // Leaves the host without copying: the pixels are about to be replaced.
  void LeaveHost() noexcept;
  // Owns a copy of Src's Width x Height pixels at X, Y; this bitmap owns its pixels,
  // hosts no views and shares none with Src.
  void CopyOwned(const TDeviceBitmap& Src, int X, int Y, int Width, int Height);
  // After an exchange of fields with other: the hosts' lists and the views' hosts name
  // the right objects again.
  void Relink(TDeviceBitmap& other) noexcept;

  int FWidth = 0;
  int FHeight = 0;
  std::ptrdiff_t FStride = 0;
  TPixel* FData = nullptr;
  std::vector<TPixel> FPixels;  // empty while placed
  TPixelKeeper* FKeeper = nullptr;
  TDeviceBitmap* FHost = nullptr;       // the bitmap this one is placed in
  std::vector<TDeviceBitmap*> FViews;  // the bitmaps placed in this one
};

}  // namespace rz
