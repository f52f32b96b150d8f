// The two rounding rules the system uses. Round is to the nearest integer with halves to
// the even neighbour; RoundHalfAway sends halves away from zero (font sizes in pixels).
#pragma once

#include <cmath>
#include <cstdint>

namespace rz {

inline std::int64_t Round(long double v) {
  return static_cast<std::int64_t>(std::nearbyintl(v));  // default mode: half to even
}

// The same rule for a double, without the x87 unit: adding and taking away 1.5 x 2^52
// leaves the double rounded to a whole number in the default rounding mode (to nearest,
// halves to even), exactly as nearbyintl rounds the same value widened. Pixel positions
// and colour channels go through here millions of times a picture.
inline std::int64_t Round(double v) {
  constexpr double kShift = 6755399441055744.0;  // 1.5 x 2^52
  if (v > -2251799813685248.0 && v < 2251799813685248.0) {  // |v| < 2^51
    const double t = v + kShift;  // not folded away: the pair is no identity in doubles
    return static_cast<std::int64_t>(t - kShift);
  }
  return static_cast<std::int64_t>(std::nearbyintl(v));
}

inline std::int64_t RoundHalfAway(long double v) {
  return static_cast<std::int64_t>(std::roundl(v));
}

}  // namespace rz
