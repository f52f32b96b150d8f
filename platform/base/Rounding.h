// The two rounding rules the system uses. Round is to the nearest integer with halves to
// the even neighbour; RoundHalfAway sends halves away from zero (font sizes in pixels).
#pragma once

#include <cmath>
#include <cstdint>

namespace rz {

// rint rounds in the current mode (to nearest, halves to even) exactly as nearbyint does;
// they differ only in raising the inexact flag, which nothing here looks at. nearbyintl
// saves and restores the whole floating-point environment around the x87 rounding, which
// costs far more than the rounding itself.
inline std::int64_t Round(long double v) {
  return static_cast<std::int64_t>(std::rint(v));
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
  return Round(static_cast<long double>(v));
}

// Rounded to even first; a value exactly half-way between two integers that went towards
// zero is moved one further out. v - t is exact: t lies within a half of v.
inline std::int64_t RoundHalfAway(long double v) {
  const long double t = std::rint(v), d = v - t;
  const std::int64_t i = static_cast<std::int64_t>(t);
  if (d == 0.5L && v > 0) return i + 1;
  if (d == -0.5L && v < 0) return i - 1;
  return i;
}

}  // namespace rz
