// Parametric clipping of a segment by an axis-aligned box, in doubles so that far-off
// integer coordinates cannot overflow.
#pragma once

#include <algorithm>

namespace rz {

// The segment runs from (x0, y0) by (dx, dy) for t in [0, 1]. Narrows [t0, t1] to the part
// inside [left, right] x [top, bottom] (edges included); false when no part is inside.
inline bool ClipSegmentToBox(double x0, double y0, double dx, double dy, double left, double top,
                             double right, double bottom, double& t0, double& t1) {
  auto cut = [&](double p, double q) {  // keep the part where p * t <= q
    if (p == 0) return q >= 0;
    const double r = q / p;
    if (p < 0) {
      if (r > t1) return false;
      t0 = std::max(t0, r);
    } else {
      if (r < t0) return false;
      t1 = std::min(t1, r);
    }
    return true;
  };
  return cut(-dx, x0 - left) && cut(dx, right - x0) && cut(-dy, y0 - top) && cut(dy, bottom - y0);
}

}  // namespace rz
