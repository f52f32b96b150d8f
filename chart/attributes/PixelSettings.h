// The ranges of the integer pixel settings a stored form may carry. A chart is at most
// 16384 pixels across (the largest surface there is), so no length, gap or size can mean
// more than that, and positions stay within the pixel limit of drawing. With every
// setting in range, the sums and products the layouts form from a few of them stay far
// from the end of an int. A value outside is refused, and the form reader names the file,
// the line and the property.
#pragma once

#include "platform/vcl/FormValue.h"

namespace rz {

constexpr int MaxPixelSize = 16384;
constexpr int MaxPixelPosition = 32767;

// A length, gap or size: 0 .. MaxPixelSize.
inline int PixelSizeSetting(const TFormValue& Value) { return Value.AsIntegerIn(0, MaxPixelSize); }
// An offset that may point either way (a shadow, a margin): -MaxPixelSize .. MaxPixelSize.
inline int PixelOffsetSetting(const TFormValue& Value) { return Value.AsIntegerIn(-MaxPixelSize, MaxPixelSize); }
// A place: -MaxPixelPosition .. MaxPixelPosition.
inline int PixelPositionSetting(const TFormValue& Value) {
  return Value.AsIntegerIn(-MaxPixelPosition, MaxPixelPosition);
}

}  // namespace rz
