// Glue between a device context's state and the raster layer. Internal to the device.
#pragma once

#include <vector>

#include "platform/device/DeviceContext.h"
#include "platform/device/Raster.h"
#include "platform/device/Region.h"

namespace rz {

class TDeviceRaster {
 public:
  // The target of one drawing call: the bitmap, the clip and the raster operation
  // (13, a plain copy, for calls that ignore ROP2).
  static TRasterTarget Target(TDeviceContext& dc, bool useRop);
  static const TRegion* Clip(const TDeviceContext& dc) { return dc.FClip ? &*dc.FClip : nullptr; }
  static TPaint PenPaint(const TDeviceContext& dc);
  // bsClear answers false.
  static bool BrushPaint(const TDeviceContext& dc, const TDeviceBrush& brush, TPaint& out);
  static unsigned long long& StylePhase(TDeviceContext& dc) { return dc.FStylePhase; }
};

// Pixels of r that have a 4-neighbour outside r: the one-pixel rim of a shape.
TRegion RegionRim(const TRegion& r);

}  // namespace rz
