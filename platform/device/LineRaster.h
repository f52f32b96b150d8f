// One-pixel (cosmetic) lines. Internal to the device.
#pragma once

#include <vector>

#include "platform/base/Types.h"
#include "platform/device/Raster.h"

namespace rz {

// A pixel pattern along a line: alternating on/off run lengths starting with "on"; an
// empty pattern is solid.
struct TLinePattern {
  std::vector<unsigned> Runs;
  unsigned Period() const;
  bool On(unsigned index) const;  // index counted from the pattern start
};

// The pattern of a cosmetic pen style (solid styles give an empty pattern).
TLinePattern CosmeticPattern(TPenStyle style, const std::vector<unsigned>& userDashes);

// Draws the line from a to b without its end pixel b. The pixels are those of the
// closed line computed from its lower end along the major axis (ties in the minor axis go
// to the smaller coordinate), so both directions cover the same pixels but for the
// excluded end. Pattern positions count from a, starting at phase; gaps take gap when
// drawGaps. Returns the number of pixels the line advanced (its major length), whatever
// the clip kept. Work is bounded by the target box, whatever the coordinates.
long long DrawCosmeticLine(TRasterTarget& target, TPoint a, TPoint b, TDeviceColor color,
                           const TLinePattern& pattern, unsigned long long phase, bool drawGaps,
                           TDeviceColor gap);

// Calls visit(x, y) for every pixel of the line a..b (end excluded) inside box, in the
// order of the pixels from a. The same rule as DrawCosmeticLine.
template <class F>
void ForEachLinePixel(TPoint a, TPoint b, const TRect& box, F&& visit);

}  // namespace rz

#include "platform/device/LineRaster.inl"
