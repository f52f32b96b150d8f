/*
 * Reduces 3D drawing to the flat operations of TDodCanvas. Each call maps its x, y, z points
 * through the virtual Calculate3DPosition and then issues the 2D move, line, polygon, ellipse or
 * text call. Rectangles are mapped in one of two ways: by two corners, as for ellipses and round
 * rectangles, or by four corners drawn through DrawFourPoints, so a rotated projection can turn
 * them into quadrilaterals. ClipCube clips to the outline of a mapped box. FrontPlaneBegin and
 * FrontPlaneEnd keep a nesting count around DisableRotation and EnableRotation, so each Begin
 * needs a matching End.
 */
#include "chart/canvas/Canvas3D.h"

#include <algorithm>


namespace rz {

TCanvas3D::TCanvas3D() = default;
TCanvas3D::~TCanvas3D() = default;

// Copies settings only, not projection state such as F3DOptions or the centres; buffering and
// monochrome go through the virtual setters.
void TCanvas3D::Assign(const TCanvas3D& Source) {
  SetUseBuffer(Source.UseBuffer());
  SetMonochrome(Source.Monochrome());
  FFontZoom = Source.FFontZoom;
  FStretchQuality = Source.FStretchQuality;
  RotationCenter = Source.RotationCenter;
}

// Only two corners are mapped, so under rotation this is not the bounding box of the mapped
// rectangle; RectFromRectZ gives that.
TRect TCanvas3D::CalcRect3D(const TRect& R, int Z) const {
  const TPoint a = Calculate3DPosition(R.Left, R.Top, Z);
  const TPoint b = Calculate3DPosition(R.Right, R.Bottom, Z);
  return {a.X, a.Y, b.X, b.Y};
}

void TCanvas3D::FourPointsFromRect(const TRect& R, int Z, TFourPoints& P) const {
  P[0] = Calculate3DPosition(R.Left, R.Top, Z);
  P[1] = Calculate3DPosition(R.Right, R.Top, Z);
  P[2] = Calculate3DPosition(R.Right, R.Bottom, Z);
  P[3] = Calculate3DPosition(R.Left, R.Bottom, Z);
}

TRect TCanvas3D::RectFromRectZ(const TRect& R, int Z) const {
  TFourPoints p;
  FourPointsFromRect(R, Z, p);
  // Starting from the first corner means min and max need no sentinel values; with no projection,
  // R {0,0,10,5} gives {0,0,11,6}.
  TRect r{p[0].X, p[0].Y, p[0].X, p[0].Y};
  for (const auto& q : p) {
    r.Left = std::min(r.Left, q.X);
    r.Top = std::min(r.Top, q.Y);
    r.Right = std::max(r.Right, q.X);
    r.Bottom = std::max(r.Bottom, q.Y);
  }
  // The corners are pixel centres; the rectangle must cover the last column and row.
  r.Right++;
  r.Bottom++;
  return r;
}

void TCanvas3D::Calc3DPoints(std::span<TPoint> Points, int z) const {
  for (auto& p : Points) p = Calculate3DPosition(p.X, p.Y, z);
}

void TCanvas3D::MoveTo3D(int x, int y, int z) { MoveTo(Calculate3DPosition(x, y, z)); }

void TCanvas3D::LineTo3D(int x, int y, int z) { LineTo(Calculate3DPosition(x, y, z)); }

void TCanvas3D::HorizLine3D(int Left, int Right, int Y, int Z) {
  MoveTo3D(Left, Y, Z);
  LineTo3D(Right, Y, Z);
}

void TCanvas3D::VertLine3D(int X, int Top, int Bottom, int Z) {
  MoveTo3D(X, Top, Z);
  LineTo3D(X, Bottom, Z);
}

void TCanvas3D::LineWithZ(int X0, int Y0, int X1, int Y1, int Z) {
  MoveTo3D(X0, Y0, Z);
  LineTo3D(X1, Y1, Z);
}

void TCanvas3D::Polyline(std::span<const TPoint> Points, int Z) {
  // The input span is const, so the points are mapped in a copy that the 2D Polyline overload then
  // draws.
  std::vector<TPoint> p(Points.begin(), Points.end());
  Calc3DPoints(p, Z);
  Polyline(std::span<const TPoint>(p));
}

void TCanvas3D::PolygonWithZ(std::span<const TPoint> Points, int Z) {
  std::vector<TPoint> p(Points.begin(), Points.end());
  Calc3DPoints(p, Z);
  Polygon(p);
}

void TCanvas3D::RectangleWithZ(const TRect& Rect, int Z) {
  // A polygon through the corners covers Right and Bottom too, unlike Rectangle.
  TFourPoints p;
  FourPointsFromRect(Rect, Z, p);
  DrawFourPoints(p);
}

void TCanvas3D::PlaneWithZ(const TPoint& P1, const TPoint& P2, const TPoint& P3, const TPoint& P4,
                           int Z) {
  TFourPoints p = {Calculate3DPosition(P1, Z), Calculate3DPosition(P2, Z),
                   Calculate3DPosition(P3, Z), Calculate3DPosition(P4, Z)};
  DrawFourPoints(p);
}

// The ellipse stays axis-aligned on screen, because only the top-left and bottom-right corners are
// mapped.
void TCanvas3D::EllipseWithZ(const TRect& Rect, int Z) { Ellipse(CalcRect3D(Rect, Z)); }

void TCanvas3D::RoundRectWithZ(const TRect& Rect, int Z, int Round) {
  RoundRect(CalcRect3D(Rect, Z), Round, Round);
}

void TCanvas3D::TextOut3D(int x, int y, int z, std::string_view Text, bool AllowHTML) {
  const TPoint p = Calculate3DPosition(x, y, z);
  TextOut(p.X, p.Y, Text);
}

void TCanvas3D::RotateLabel3D(int x, int y, int z, std::string_view St, double RotDegree,
                              bool AllowHTML) {
  const TPoint p = Calculate3DPosition(x, y, z);
  RotateLabel(p.X, p.Y, St, RotDegree, AllowHTML);
}

namespace {
// Convex hull (monotone chain) of the mapped box corners: the box's outline.
std::vector<TPoint> Hull(std::vector<TPoint> pts) {
  // Sorting by X then Y puts duplicates side by side for unique and gives the left-to-right order
  // both chain passes need.
  std::sort(pts.begin(), pts.end(),
            [](const TPoint& a, const TPoint& b) { return a.X < b.X || (a.X == b.X && a.Y < b.Y); });
  pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
  // Two or fewer distinct points have no outline to build and are returned as they are.
  if (pts.size() < 3) return pts;
  auto cross = [](const TPoint& o, const TPoint& a, const TPoint& b) {
    // Products are taken in long long so large pixel coordinates cannot overflow int; zero means
    // the three points are collinear.
    return (long long)(a.X - o.X) * (b.Y - o.Y) - (long long)(a.Y - o.Y) * (b.X - o.X);
  };
  std::vector<TPoint> h(2 * pts.size());
  std::size_t k = 0;
  // Lower chain: a point that makes no strict turn pops the previous one, so collinear points drop
  // out of the outline.
  for (std::size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], pts[i]) <= 0) k--;
    h[k++] = pts[i];
  }
  // The upper chain walks back from the right end; t stops it from popping points of the lower
  // chain.
  for (std::size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(h[k - 2], h[k - 1], pts[i - 1]) <= 0) k--;
    h[k++] = pts[i - 1];
  }
  // The last point pushed repeats the first one and is cut off; h holds 2n slots because each pass
  // pushes at most n points.
  h.resize(k - 1);
  return h;
}
}  // namespace

void TCanvas3D::ClipCube(const TRect& Rect, int MinZ, int MaxZ) {
  if (!Is3D()) {
    // Flat: the inside of the frame line drawn around the rectangle.
    ClipRectangle({Rect.Left + 1, Rect.Top + 1, Rect.Right, Rect.Bottom - 1});
    return;
  }
  TFourPoints a, b;
  FourPointsFromRect(Rect, MinZ, a);
  FourPointsFromRect(Rect, MaxZ, b);
  // The hull of the front and back faces together is the outline the box covers on screen.
  const std::vector<TPoint> h = Hull({a[0], a[1], a[2], a[3], b[0], b[1], b[2], b[3]});
  ClipPolygon(h.data(), int(h.size()));
}

void TCanvas3D::AssignFont3D(const TDodFont& AFont) {
  double factor = 1;
  // The 3D zoom scales text only when the device cannot scale text itself and ZoomText is on. For
  // example, Zoom 150 gives a factor of 1.5, and AssignFontScaled applies the font zoom on top of
  // that.
  if (!Supports3DText() && F3DOptions && F3DOptions->ZoomText() != ztNo && F3DOptions->Zoom() != 100)
    factor = F3DOptions->Zoom() / 100.0;
  AssignFontScaled(AFont, factor);
}

void TCanvas3D::FrontPlaneBegin() {
  // Only the outermost Begin disables rotation; nested calls just count.
  if (IDisabledRotation++ == 0) DisableRotation();
}

void TCanvas3D::FrontPlaneEnd() {
  // The count never drops below zero, and rotation returns only when the outermost End is reached.
  if (IDisabledRotation > 0 && --IDisabledRotation == 0) EnableRotation();
}

}  // namespace rz
