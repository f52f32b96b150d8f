// Small value types of the framed shapes that the legend, titles and walls share.
#pragma once

#include "platform/vcl/CustomPanel.h"

namespace rz {

// A shape's bevel takes the same four cuts as a panel's.
using TBevelCut = TPanelBevel;
using TBevelWidth = int;

// Outline of a box.
enum RUzedoObjectShapeStyle { fosRectangle, fosRoundRectangle, fosEllipse };

// How child shapes are stacked inside their parent.
enum TDodShapeLayout { slTopBottom, slLeftRight };

// Horizontal placement. A scoped enumeration: the device's text-alignment flags already
// use the name taCenter in this namespace.
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

}  // namespace rz
