#include "platform/device/SegmentBatch.h"

#include <algorithm>
#include <cstdint>

#include "platform/device/DeviceRaster.h"
#include "platform/device/LineRaster.h"

namespace rz {

bool TSegmentBatch::DirectPen(const TDeviceContext& dc) {
  const TDevicePen& pen = dc.Pen();
  return dc.Target() && !pen.Geometric && pen.Width < 2 && (pen.Style == psSolid || pen.Style == psInsideFrame) &&
         ResolveDeviceColor(pen.Color).Alpha == 255 && dc.GetROP2() == rop2CopyPen;
}

bool TSegmentBatch::UnionPen(const TDeviceContext& dc) {
  const TDevicePen& pen = dc.Pen();
  return (pen.Style == psSolid || pen.Style == psInsideFrame) && ResolveDeviceColor(pen.Color).Alpha == 255 &&
         dc.GetROP2() == rop2CopyPen;
}

void TSegmentBatch::Arm() {
  if (DirectPen(FDc)) {
    FMode = TMode::Column;
    FTarget.emplace(TDeviceRaster::Target(FDc, true));
    FColor = ResolveDeviceColor(FDc.Pen().Color);
  } else {
    FMode = TMode::Exact;
    FUnion = UnionPen(FDc);
    for (TSlot& s : FDrawn) s.Used = false;
  }
}

bool TSegmentBatch::DrawnBefore(TPoint a, TPoint b) {
  constexpr std::size_t kSlots = 4096;
  if (FDrawn.empty()) FDrawn.resize(kSlots);
  std::uint64_t h = (std::uint64_t(std::uint32_t(a.X)) << 32 | std::uint32_t(a.Y)) * 0x9E3779B97F4A7C15ull;
  h ^= (std::uint64_t(std::uint32_t(b.X)) << 32 | std::uint32_t(b.Y)) * 0xC2B2AE3D27D4EB4Full;
  TSlot& s = FDrawn[(h >> 40) % kSlots];
  if (s.Used && s.A == a && s.B == b) return true;
  s = {a, b, true};
  return false;
}

void TSegmentBatch::AddOther(TPoint a, TPoint b) {
  if (FMode == TMode::Exact) {
    if (FUnion && DrawnBefore(a, b)) {
      // Left out, but the device ends where drawing it would have left it.
      FDc.MoveTo(a.X, a.Y);
      FDc.MoveTo(b.X, b.Y);
      return;
    }
    FDc.MoveTo(a.X, a.Y);
    FDc.LineTo(b.X, b.Y);
    return;
  }
  // The same stepping as the device's own one-pixel line; a solid opaque pen in copy
  // mode simply sets each pixel.
  TRasterTarget& t = *FTarget;
  if (a != b && !t.Empty()) {
    // The stepper visits only pixels inside the box; without a region the box is all
    // the clip there is.
    if (t.Clip()) {
      ForEachLinePixel(a, b, t.Box(), [&](int x, int y, long long) { t.Pixel(x, y, FColor); });
    } else if (t.Box().Contains(a) && t.Box().Contains(b)) {
      WalkInside(a, b);
    } else {
      const TPixel c = FColor.Pixel;
      ForEachLinePixel(a, b, t.Box(), [&](int x, int y, long long) { t.At(x, y) = c; });
    }
  }
  Remember(a, b);
}

void TSegmentBatch::WalkInside(TPoint a, TPoint b) {
  // The stepper's rule: pixel i from P, the end with the smaller major coordinate, has
  // major P.major + i and minor P.minor + floor((2 i dMinor + length - 1) / (2 length)).
  // Both ends lie in the box and the minor coordinate moves only between theirs, so every
  // pixel does; one colour over all of them makes the order of no account, so the walk
  // always goes from P, with a pointer.
  TRasterTarget& t = *FTarget;
  const long long dx = (long long)b.X - a.X, dy = (long long)b.Y - a.Y;
  const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  const bool forward = xMajor ? dx > 0 : dy > 0;
  const TPoint from = forward ? a : b, to = forward ? b : a;
  const long long len = xMajor ? to.X - from.X : to.Y - from.Y;
  const long long dMin = xMajor ? (long long)to.Y - from.Y : (long long)to.X - from.X;
  // b's own pixel is left out: the last one going forward, the first one going back.
  long long i = forward ? 0 : 1;
  const long long last = forward ? len - 1 : len;
  const long long den = 2 * len, inc = 2 * dMin;
  const long long num = 2 * i * dMin + len - 1;
  const long long q = line_detail::FloorDiv(num, den);
  long long rem = num - q * den;
  const std::ptrdiff_t stride = t.Bitmap().Stride();
  const std::ptrdiff_t majorStep = xMajor ? 1 : stride, minorUnit = xMajor ? stride : 1;
  const std::ptrdiff_t minorStep = dMin < 0 ? -minorUnit : minorUnit;
  TPixel* p = &t.At(from.X, from.Y) + i * majorStep + q * minorUnit;
  const TPixel c = FColor.Pixel;
  if (dMin >= 0) {
    for (;; ++i) {
      *p = c;
      if (i == last) return;
      p += majorStep;
      rem += inc;
      if (rem >= den) {
        rem -= den;
        p += minorStep;
      }
    }
  }
  for (;; ++i) {
    *p = c;
    if (i == last) return;
    p += majorStep;
    rem += inc;
    if (rem < 0) {
      rem += den;
      p += minorStep;
    }
  }
}

void TSegmentBatch::WriteRun() {
  FRun = false;
  TRasterTarget& t = *FTarget;
  const TRect& box = t.Box();
  if (FRunX < box.Left || FRunX >= box.Right) return;
  const int y0 = std::max(FRunLo, box.Top), y1 = std::min(FRunHi + 1, box.Bottom);
  if (y0 >= y1) return;
  if (t.Clip()) {
    for (int y = y0; y < y1; ++y) t.Pixel(FRunX, y, FColor);
    return;
  }
  t.Column(FRunX, y0, y1, FColor);
}

void TSegmentBatch::Flush() {
  if (FMode == TMode::Column) {
    if (FRun) WriteRun();
    if (FAny) {
      // The device's own LineTo leaves its position at the end and its style count at
      // the length of the line.
      FDc.MoveTo(FLast.X, FLast.Y);
      TDeviceRaster::StylePhase(FDc) = (unsigned long long)FLastLength;
    }
  }
  FAny = false;
  FTarget.reset();
  FMode = TMode::Unarmed;
}

}  // namespace rz
