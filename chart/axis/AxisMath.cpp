#include "chart/axis/AxisMath.h"

namespace rz {

double NextNiceStep(double x) {
  if (std::isinf(x)) return 1;
  // Zero and negative steps would descend through the decades forever; callers only
  // pass positive steps, so answer the smallest step of the sequence's unit decade.
  if (x <= 0) return 1;
  // Recursive on purpose: the product of decade factors is formed in the same order as
  // the step search has always formed it, so steps like 0.005 come out bit for bit equal.
  if (x >= 10) return 10 * NextNiceStep(x * 0.1);
  if (x < 1) return 0.1 * NextNiceStep(x * 10);
  if (x < 2) return 2;
  if (x < 5) return 5;
  return 10;  // also NaN, which fails every comparison above
}

}  // namespace rz
