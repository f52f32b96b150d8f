// The two rounding rules the system uses. Round is to the nearest integer with halves to
// the even neighbour; RoundHalfAway sends halves away from zero (font sizes in pixels).
#pragma once

#include <cmath>
#include <cstdint>

namespace rz {

inline std::int64_t Round(long double v) {
  return static_cast<std::int64_t>(std::nearbyintl(v));  // default mode: half to even
}

inline std::int64_t RoundHalfAway(long double v) {
  return static_cast<std::int64_t>(std::roundl(v));
}

}  // namespace rz
