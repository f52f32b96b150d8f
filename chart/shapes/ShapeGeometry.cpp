/*
 * Computes box geometry in device pixels: rotated corners, bounding rectangles, rounded polygons
 * with an optional callout pointer, and a point-in-polygon test. OutlinePath walks the corners
 * clockwise through AddArc and inserts the pointer after the corner that starts its side. Add
 * drops consecutive duplicate points.
 */
#include "chart/shapes/ShapeGeometry.h"

#include <algorithm>
#include <cmath>

#include "chart/shapes/ShapeCallout.h"
#include "platform/base/Rounding.h"

namespace rz {

void RotatedCorners(const TRect& R, double Angle, TFourPoints& Out) {
  const double cx = (R.Left + R.Right) * 0.5, cy = (R.Top + R.Bottom) * 0.5;
  const double a = Angle * M_PI / 180, s = std::sin(a), c = std::cos(a);
  const TPoint corners[] = {{R.Left, R.Top}, {R.Right, R.Top}, {R.Right, R.Bottom}, {R.Left, R.Bottom}};
  for (int i = 0; i < 4; ++i) {
    const double dx = corners[i].X - cx, dy = corners[i].Y - cy;
    // With y growing downwards, this turns the box counter-clockwise on screen. At 90 degrees, a
    // corner 10 pixels right of the centre lands 10 pixels above it.
    Out[i] = {int(Round(cx + dx * c + dy * s)), int(Round(cy - dx * s + dy * c))};
  }
}

TRect BoundsOfPoints(std::span<const TPoint> Points) {
  if (Points.empty()) return {};
  TRect r{Points[0].X, Points[0].Y, Points[0].X, Points[0].Y};
  for (const TPoint& p : Points) {
    r.Left = std::min(r.Left, p.X);
    r.Top = std::min(r.Top, p.Y);
    r.Right = std::max(r.Right, p.X);
    r.Bottom = std::max(r.Bottom, p.Y);
  }
  return r;
}

namespace {

void Add(std::vector<TPoint>& Path, TPoint P) {
  if (Path.empty() || !(Path.back() == P)) Path.push_back(P);
}

// A quarter ellipse around (cx, cy) from angle A0 to A0 + 90 degrees (screen angles,
// y downwards).
void AddArc(std::vector<TPoint>& Path, double cx, double cy, double rx, double ry, int A0) {
  // When either radius is zero, one point replaces the arc, and the 45-degree direction picks each
  // offset's sign. For A0 180 (top-left) this gives (cx - rx, cy - ry).
  if (rx <= 0 || ry <= 0) {
    // A square corner: the arc collapses to the box corner.
    const double a = (A0 + 45) * M_PI / 180;
    Add(Path, {int(Round(cx + (std::cos(a) < 0 ? -rx : rx))), int(Round(cy + (std::sin(a) < 0 ? -ry : ry)))});
    return;
  }
  constexpr int kSteps = 8;
  for (int i = 0; i <= kSteps; ++i) {
    const double a = (A0 + 90.0 * i / kSteps) * M_PI / 180;
    Add(Path, {int(Round(cx + rx * std::cos(a))), int(Round(cy + ry * std::sin(a)))});
  }
}

// The pointer's base along a side from Start to End (in travel order), tip between.
void AddPointer(std::vector<TPoint>& Path, const TShapeCallout& C, bool Horizontal, int Fixed,
                int SideFrom, int SideTo, int Lo, int Hi) {
  const int len = SideTo - SideFrom;
  // Position is a percentage of the whole side, corners included. On a side from 0 to 100,
  // Position 30 gives mid 30.
  int mid = SideFrom + int(Round(len * C.Position() / 100.0));
  const int half = C.BaseSize() / 2;
  // The base stays on the straight part of the side, between the rounded corners.
  mid = std::clamp(mid, std::min(Lo, Hi) + half, std::max(std::max(Lo, Hi) - half, std::min(Lo, Hi) + half));
  // Bottom and left sides are walked backwards (Hi < Lo), so a and b swap to keep the base in
  // travel order.
  const bool forward = Hi >= Lo;
  const int a = forward ? mid - half : mid + half, b = forward ? mid + half : mid - half;
  auto at = [&](int v) { return Horizontal ? TPoint{v, Fixed} : TPoint{Fixed, v}; };
  Add(Path, at(a));
  Add(Path, C.Target());
  Add(Path, at(b));
}

}  // namespace

std::vector<TPoint> OutlinePath(const TRect& R, const int (&Sizes)[4], const TShapeCallout* Callout) {
  // Right and bottom are made inclusive. Each radius is half its corner size, capped at half the
  // width or height. For example, width 20 with size 30 gives rx 10.
  const int L = R.Left, T = R.Top, Rt = R.Right - 1, B = R.Bottom - 1;
  const int w = std::max(0, Rt - L), h = std::max(0, B - T);
  double rx[4], ry[4];
  for (int i = 0; i < 4; ++i) {
    const int s = std::max(0, Sizes[i]);
    rx[i] = std::min(s, w) / 2.0;
    ry[i] = std::min(s, h) / 2.0;
  }
  const TCalloutSide side = Callout ? Callout->Side() : calNone;
  std::vector<TPoint> path;
  // Arcs start at 180, 270, 0 and 90 degrees for the top-left, top-right, bottom-right and
  // bottom-left corners.
  AddArc(path, L + rx[0], T + ry[0], rx[0], ry[0], 180);
  if (side == calTop)
    AddPointer(path, *Callout, true, T, L, Rt, int(Round(L + rx[0])), int(Round(Rt - rx[1])));
  AddArc(path, Rt - rx[1], T + ry[1], rx[1], ry[1], 270);
  if (side == calRight)
    AddPointer(path, *Callout, false, Rt, T, B, int(Round(T + ry[1])), int(Round(B - ry[2])));
  AddArc(path, Rt - rx[2], B - ry[2], rx[2], ry[2], 0);
  if (side == calBottom)
    AddPointer(path, *Callout, true, B, L, Rt, int(Round(Rt - rx[2])), int(Round(L + rx[3])));
  AddArc(path, L + rx[3], B - ry[3], rx[3], ry[3], 90);
  if (side == calLeft)
    AddPointer(path, *Callout, false, L, T, B, int(Round(B - ry[3])), int(Round(T + ry[0])));
  if (path.size() > 1 && path.front() == path.back()) path.pop_back();
  return path;
}

bool PointInPolygon(const TPoint& P, std::span<const TPoint> Poly) {
  const size_t n = Poly.size();
  if (n == 0) return false;
  bool inside = false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const TPoint& a = Poly[i];
    const TPoint& b = Poly[j];
    // On the edge a-b: collinear and within its box.
    const long long cross = (long long)(b.X - a.X) * (P.Y - a.Y) - (long long)(b.Y - a.Y) * (P.X - a.X);
    if (cross == 0 && P.X >= std::min(a.X, b.X) && P.X <= std::max(a.X, b.X) &&
        P.Y >= std::min(a.Y, b.Y) && P.Y <= std::max(a.Y, b.Y))
      return true;
    // Each edge straddling P's row under a half-open rule toggles inside when it crosses to the
    // right of P. A vertex on that row is counted once.
    if ((a.Y > P.Y) != (b.Y > P.Y)) {
      const double x = a.X + double(P.Y - a.Y) * (b.X - a.X) / double(b.Y - a.Y);
      if (P.X < x) inside = !inside;
    }
  }
  return inside;
}

}  // namespace rz
