// The viewer's value readout: the point of the visible series nearest to the pointer,
// found by searching the pixel columns around it rather than walking the series, and the
// box that shows it beside the pointer.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/Types.h"

namespace rz {

class TCustomAxisPanel;
class TCanvas3D;
class RUzedoSeries;

struct TReadoutPoint {
  RUzedoSeries* Series = nullptr;
  int Index = -1;
  double X = 0, Y = 0;
  TPoint Pixel;  // where the point is drawn, in the chart's pixels
};

// How far from the pointer a point is still read, in pixels.
constexpr int ReadoutReach = 8;

// The point of an active series nearest to Pointer in pixels (Euclidean), at most Reach
// away and inside the chart rectangle of the last picture; of equally near points, the
// one drawn last (the series drawn on top, then later series, then later points).
// Series whose X values ascend are searched only over the X range the reach covers.
std::optional<TReadoutPoint> NearestPoint(TCustomAxisPanel& Chart, TPoint Pointer, int Reach = ReadoutReach);

// The lines of the box: the series' name, X as the bottom axis labels it, and Y with
// the digits that tell it from its neighbours.
std::vector<std::string> ReadoutLines(TCustomAxisPanel& Chart, const TReadoutPoint& Point);

// "NAME\tX\tY" with X and Y in the shortest form that reads back as the same number.
std::string ReadoutClipboardText(const TReadoutPoint& Point);

// Marks the point on its line and draws the box beside Pointer, inside Bounds.
void DrawReadout(TCanvas3D& Canvas, const TRect& Bounds, TPoint Pointer, const TReadoutPoint& Point,
                 const std::vector<std::string>& Lines);

// A framed box of text lines at Origin (moved to stay inside Bounds); the first line in
// FirstColor, the others black.
void DrawTextBox(TCanvas3D& Canvas, const TRect& Bounds, TPoint Origin, const std::vector<std::string>& Lines,
                 TColor FirstColor);

}  // namespace rz
