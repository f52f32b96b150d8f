// Outlines of boxes: rotated corners, rounded outlines with per-corner sizes and an
// optional callout pointer, and the hit test against a polygon.
#pragma once

#include <span>
#include <vector>

#include "chart/canvas/Canvas3D.h"
#include "platform/base/Types.h"

namespace rz {

class TShapeCallout;

// The corners of R (top-left, top-right, bottom-right, bottom-left) turned by Angle
// degrees around R's centre and rounded; a positive angle turns counter-clockwise on
// screen, as shadows and rotated text do.
void RotatedCorners(const TRect& R, double Angle, TFourPoints& Out);

// Smallest rectangle holding all points (right and bottom inclusive of the points).
TRect BoundsOfPoints(std::span<const TPoint> Points);

// The outline of R as a polygon, clockwise from the top-left corner. The outline runs
// on the last pixel column and row (Right - 1, Bottom - 1), so that a polygon of it
// covers the same pixels as the device rectangle of R. Sizes are the corner ellipse
// sizes (top-left, top-right, bottom-right, bottom-left; 0 = square); a callout with a
// side adds its pointer on that side.
std::vector<TPoint> OutlinePath(const TRect& R, const int (&Sizes)[4],
                                const TShapeCallout* Callout = nullptr);

// P inside the polygon or on its border.
bool PointInPolygon(const TPoint& P, std::span<const TPoint> Polygon);

}  // namespace rz
