// The process-wide list of canvas classes a chart may be drawn with.
#pragma once

#include <string_view>
#include <vector>

#include "chart/canvas/Canvas3D.h"

namespace rz {

// The process-wide list of canvas classes a chart may be drawn with, in registration
// order. TDodCanvas3D is in it from the start.
std::vector<TCanvasClass>& CanvasClassList();
void RegisterCanvasClass(TCanvasClass AClass);
void UnregisterCanvasClass(TCanvasClass AClass);
// The first registered class whose name equals Name exactly (letter case counts).
TCanvasClass FindCanvasClass(std::string_view Name);

}  // namespace rz
