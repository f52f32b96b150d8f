// Numeric helpers of axis scaling that need no axis object: the pixel limit every
// value-to-pixel conversion respects, the smallest label step, and the 1-2-5 step series.
#pragma once

#include <cmath>
#include <limits>

#include "platform/base/Rounding.h"

namespace rz {

// Pixel positions computed from values stay within +-PixelLimit, so that far-off values
// still draw as lines leaving the chart instead of overflowing the device.
constexpr int PixelLimit = 32767;

// The smallest positive double (bit pattern 1): a label step never goes below it.
inline const double MinAxisIncrement = std::numeric_limits<double>::denorm_min();

// Ranges at or below this width count as empty and map every value to the centre.
constexpr double AxisRangeZeroThreshold = 1e-12;

// A range holding this many label steps or more is not labelled at that step: drawing
// that many labels would take long and show nothing readable.
constexpr double MaxLabelSteps = 10000;

// Below this many pixels per value unit, the difference of two finite values can overflow
// a double and still land within the pixel limit: such scales take values apart in halves.
constexpr double WideRangeScale = 65536.0 / 1.7976931348623157e308;

// (Value - Minimum) x Scale, also where the difference overflows a double: on a range as
// wide as the doubles go, half of each value is taken apart and the scale doubled. Both
// are exact, so the result is the same wherever the plain difference does not overflow.
inline double ScaledOffset(double Value, double Minimum, double Scale) {
  if (std::fabs(Scale) < WideRangeScale) return (Value * 0.5 - Minimum * 0.5) * (Scale * 2);
  return (Value - Minimum) * Scale;
}

// The step after x in the sequence ..., 0.1, 0.2, 0.5, 1, 2, 5, 10, ...; a value already in
// the sequence gives the next one up.
double NextNiceStep(double x);

// A pixel position limited to +-PixelLimit and rounded half to even. NaN has no
// position; it goes to the far negative end rather than into an undefined conversion.
inline int ClampPixel(long double p) {
  if (std::isnan(p)) return -PixelLimit;
  if (p > PixelLimit) return PixelLimit;
  if (p < -PixelLimit) return -PixelLimit;
  return static_cast<int>(Round(p));
}

}  // namespace rz
