// The chart's part of the render tool's state dump: the members "chart", "axes",
// "series", "legend" and "titles" (keys as published for the tool; never renamed). Pixel positions are in the
// chart's own client coordinates and describe the last picture drawn.
#pragma once

#include <string>

#include "platform/base/Types.h"

namespace rz {

class TCustomChart;
class TJsonWriter;

void DumpChartState(TJsonWriter& Json, TCustomChart& Chart);

// "#RRGGBB" of a colour (system colours resolved).
std::string ColorToHex(TColor Color);

}  // namespace rz
