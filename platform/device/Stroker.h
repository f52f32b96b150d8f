// Outlines of wide (geometric) pen strokes. Internal to the device.
#pragma once

#include <vector>

#include "platform/base/Types.h"
#include "platform/device/DeviceObjects.h"
#include "platform/device/ScanConverter.h"

namespace rz {

struct TStrokeStyle {
  double Width = 1;
  TPenEndCap Cap = pecRound;
  TPenJoin Join = pjRound;
  // Alternating on/off lengths along the path (starting with "on"); empty is solid.
  std::vector<double> Dashes;
};

// The geometric dash lengths of a pen style, in path units.
std::vector<double> GeometricDashes(TPenStyle style, double width, const std::vector<unsigned>& user);

// Adds the outline of the stroked path to sc as polygons that all turn the same way, so
// a non-zero fill paints their union once. Points are in "point" coordinates (pixel
// centres at integers). Parts far outside limit are dropped early (bounded work).
void StrokePath(const std::vector<TPointFloat>& path, bool closed, const TStrokeStyle& style,
                const TRect& limit, TScanConverter& sc);

// A polygon approximating the ellipse with centre (cx, cy) and radii (rx, ry), for paths.
std::vector<TPointFloat> EllipsePath(double cx, double cy, double rx, double ry);
// The centre line of a rounded rectangle from (l, t) to (r, b) with corner radii.
std::vector<TPointFloat> RoundRectPath(double l, double t, double r, double b, double rx, double ry);

}  // namespace rz
