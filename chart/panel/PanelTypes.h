// Small value types of the chart panel that other parts of the chart share.
#pragma once

namespace rz {

// Margins and positions given in percent of a size, or in pixels.
enum TDodUnits { muPercent, muPixels };

// Which directions a scroll drag may move the axes.
enum TPanningMode { pmNone, pmHorizontal, pmVertical, pmBoth };

// What the mouse wheel does: normal, inverted, nothing.
enum TMouseWheelStyle { pmwNormal, pmwInverted, pmwNone };

// Which axes a zoom changes.
enum TDodZoomDirection { tzdHorizontal, tzdVertical, tzdBoth };

}  // namespace rz
