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
    } else {
      const TPixel c = FColor.Pixel;
      ForEachLinePixel(a, b, t.Box(), [&](int x, int y, long long) { t.At(x, y) = c; });
    }
  }
  Remember(a, b);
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
  TPixel* p = &t.At(FRunX, y0);
  const std::ptrdiff_t stride = t.Bitmap().Stride();
  for (int y = y0; y < y1; ++y, p += stride) *p = FColor.Pixel;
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
