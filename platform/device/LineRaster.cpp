/*
 * Draws one-pixel lines, solid or patterned, into a raster target. CosmeticPattern turns a pen
 * style into alternating on/off run lengths, and TLinePattern::On tells whether a pattern position
 * is on. DrawCosmeticLine draws solid level and upright lines as one span or column. Every other
 * line goes through ForEachLinePixel, which converts each pixel's step index into a pattern
 * position measured from a and offset by phase. When the pattern's period is at most 256, the
 * on/off flags come from a table built once for the line.
 */
#include "platform/device/LineRaster.h"

#include <algorithm>

namespace rz {

unsigned TLinePattern::Period() const {
  unsigned p = 0;
  for (unsigned r : Runs) p += r;
  return p;
}

// Wraps index by the period, then subtracts runs until one holds it; even-numbered runs are on.
// Example: Runs {9, 6, 3, 6}, period 24, index 40 gives pos 16, then 7, then 1 < 3 at k = 2, so
// on. An empty or zero-period pattern is all on.
bool TLinePattern::On(unsigned index) const {
  const unsigned period = Period();
  if (Runs.empty() || period == 0) return true;
  unsigned pos = index % period;
  for (std::size_t k = 0; k < Runs.size(); ++k) {
    if (pos < Runs[k]) return (k % 2) == 0;
    pos -= Runs[k];
  }
  return true;
}

TLinePattern CosmeticPattern(TPenStyle style, const std::vector<unsigned>& userDashes) {
  switch (style) {
    case psDash: return {{18, 6}};
    case psDot: return {{3, 3}};
    case psDashDot: return {{9, 6, 3, 6}};
    case psDashDotDot: return {{9, 3, 3, 3, 3, 3}};
    case psAlternate: return {{1, 1}};
    case psUserStyle: {
      TLinePattern p{userDashes};
      if (p.Runs.size() % 2) p.Runs.push_back(0);  // an odd list: the last "on" has no gap
      return p;
    }
    default: return {};
  }
}

long long DrawCosmeticLine(TRasterTarget& target, TPoint a, TPoint b, TDeviceColor color,
                           const TLinePattern& pattern, unsigned long long phase, bool drawGaps,
                           TDeviceColor gap) {
  const long long dx = (long long)b.X - a.X, dy = (long long)b.Y - a.Y;
  // The major length is the larger axis distance: a = (0, 0), b = (5, -3) gives 5.
  const long long length = std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy);
  if (length == 0 || target.Empty()) return length;
  // True when b lies past a along the major axis; otherwise the walk's index i is turned into a
  // distance from a as length - i.
  const bool forward = (std::abs(dx) >= std::abs(dy)) ? b.X > a.X : b.Y > a.Y;
  const bool solid = pattern.Runs.empty() || pattern.Period() == 0;
  // A solid line uses period 1 so the modulo below never divides by zero.
  const unsigned period = solid ? 1 : pattern.Period();
  // Pattern position of pixel i (counted from P) measured from a.
  const unsigned base = unsigned(phase % period);
  if (solid) {
    const TRect& box = target.Box();
    if (dy == 0 && a.Y >= box.Top && a.Y < box.Bottom) {
      // Level: the pixels from a towards b, b left out, as one span.
      const long long x0 = dx > 0 ? a.X : (long long)b.X + 1, x1 = dx > 0 ? b.X : (long long)a.X + 1;
      target.Span(a.Y, int(std::clamp<long long>(x0, box.Left, box.Right)),
                  int(std::clamp<long long>(x1, box.Left, box.Right)), TPaint::Solid(color));
      return length;
    }
    if (dx == 0 && a.X >= box.Left && a.X < box.Right) {
      // Upright: the pixels from a towards b, b left out, in one column.
      const long long y0 = dy > 0 ? a.Y : (long long)b.Y + 1, y1 = dy > 0 ? b.Y : (long long)a.Y + 1;
      const int top = int(std::clamp<long long>(y0, box.Top, box.Bottom));
      const int bottom = int(std::clamp<long long>(y1, box.Top, box.Bottom));
      // Column writes without consulting the clip, so a complex clip is tested pixel by pixel
      // instead.
      if (const TRegion* clip = target.Clip()) {
        for (int y = top; y < bottom; ++y)
          if (clip->Contains(a.X, y)) target.PixelUnchecked(a.X, y, color);
      } else {
        target.Column(a.X, top, bottom, color);
      }
      return length;
    }
    ForEachLinePixel(a, b, box, [&](int x, int y, long long) { target.Pixel(x, y, color); });
    return length;
  }
  // The pattern as one flag a position, worked out once a line rather than a pixel.
  constexpr unsigned kTable = 256;
  bool on[kTable];
  // Patterns longer than the table fall back to calling On for each pixel.
  const bool table = period <= kTable;
  if (table)
    for (unsigned k = 0; k < period; ++k) on[k] = pattern.On(k);
  ForEachLinePixel(a, b, target.Box(), [&](int x, int y, long long i) {
    const unsigned long long fromA = forward ? (unsigned long long)i : (unsigned long long)(length - i);
    const unsigned idx = unsigned((base + fromA % period) % period);
    if (table ? on[idx] : pattern.On(idx))
      target.Pixel(x, y, color);
    else if (drawGaps)
      target.Pixel(x, y, gap);
  });
  // The length is returned even when the clip kept nothing.
  return length;
}

}  // namespace rz
