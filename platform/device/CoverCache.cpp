/*
 * Lets a cover call reuse pixels worked out before when the block lies wholly inside an unclipped
 * target and all its pixels share one value; any other block goes through CoverMask. On a hit the
 * slot's stored pixels are copied in row by row. On a miss the block is painted, and the slot
 * chosen by the hash then keeps its coverage, ink, background and result, replacing whatever it
 * held.
 */
#include "platform/device/CoverCache.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rz {

namespace {

// Whether the n pixels from p all equal v.
bool AllEqual(const TPixel* p, int n, TPixel v) {
  int x = 0;
#if defined(__SSE2__)
  // Four pixels are compared at a time; the byte mask is 0xFFFF only when all four 32-bit lanes
  // match, and the loop below checks the last 0 to 3 pixels.
  const __m128i w = _mm_set1_epi32(int(v));
  for (; x + 4 <= n; x += 4)
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + x)), w)) != 0xFFFF)
      return false;
#endif
  for (; x < n; ++x)
    if (p[x] != v) return false;
  return true;
}

}  // namespace

void TCoverCache::Cover(TRasterTarget& t, int X, int Y, int Width, int Height, const std::uint8_t* Coverage,
                        TDeviceColor Ink) {
  const TRect& box = t.Box();
  // The area and the right and bottom edges are worked out in 64 bits, so a huge or far-off block
  // goes to CoverMask instead of overflowing.
  const bool inside = !t.Clip() && Width > 0 && Height > 0 && (long long)Width * Height <= kMaxPixels &&
                      X >= box.Left && Y >= box.Top && (long long)X + Width <= box.Right &&
                      (long long)Y + Height <= box.Bottom;
  if (!inside) {
    t.CoverMask(X, Y, Width, Height, Coverage, Ink);
    return;
  }
  // Only a block of one value is looked up or kept.
  const TPixel back = t.Row(Y)[X];
  for (int y = Y; y < Y + Height; ++y)
    if (!AllEqual(t.Row(y) + X, Width, back)) {
      t.CoverMask(X, Y, Width, Height, Coverage, Ink);
      return;
    }
  const std::size_t n = std::size_t(Width) * std::size_t(Height);
  // Ink, background and size go into the hash before the coverage bytes. The full key is compared
  // again before use, so a collision only costs one repaint.
  std::uint64_t h = (std::uint64_t(Ink.Pixel) << 8 | Ink.Alpha) * 0x9E3779B97F4A7C15ull;
  h = (h ^ (std::uint64_t(back) << 32 | std::uint32_t(Width) << 16 | std::uint32_t(Height))) * 0xC2B2AE3D27D4EB4Full;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, Coverage + i, 8);
    h = (h ^ w) * 0x100000001B3ull;
    h ^= h >> 29;
  }
  for (; i < n; ++i) h = (h ^ Coverage[i]) * 0x100000001B3ull;
  TSlot& s = FSlots[(h ^ (h >> 32)) % kSlots];
  const std::size_t rowBytes = std::size_t(Width) * sizeof(TPixel);
  if (s.Used && s.Width == Width && s.Height == Height && s.Ink.Pixel == Ink.Pixel && s.Ink.Alpha == Ink.Alpha &&
      s.Back == back && std::memcmp(s.Coverage.data(), Coverage, n) == 0) {
    for (int y = 0; y < Height; ++y) std::memcpy(t.Row(Y + y) + X, s.Pixels.data() + std::size_t(y) * Width, rowBytes);
    return;
  }
  t.CoverMask(X, Y, Width, Height, Coverage, Ink);
  s.Used = true;
  s.Width = Width;
  s.Height = Height;
  s.Ink = Ink;
  s.Back = back;
  s.Coverage.assign(Coverage, Coverage + n);
  s.Pixels.resize(n);
  for (int y = 0; y < Height; ++y) std::memcpy(s.Pixels.data() + std::size_t(y) * Width, t.Row(Y + y) + X, rowBytes);
}

}  // namespace rz
