// Region builders that stop at a limit box, for drawing code that only needs the part
// inside its clip. Internal to the device.
#pragma once

#include "platform/base/Types.h"
#include "platform/device/Region.h"

namespace rz {

// Pixels whose centres lie inside the box (l, t, r, b) (pixel-edge coordinates, right
// and bottom exclusive) with corners cut by quarter-ellipses of w x h; w and h as large
// as the box give the inscribed ellipse. Only the part inside limit is built.
TRegion RoundedBoxRegion(int l, int t, int r, int b, long long w, long long h, const TRect& limit);

}  // namespace rz
