#include "platform/device/Stroker.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/base/SegmentClip.h"

namespace rz {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMitreLimit = 10.0;

struct TVec {
  double X, Y;
};
TVec Sub(TPointFloat a, TPointFloat b) { return {a.X - b.X, a.Y - b.Y}; }
double Len(TVec v) { return std::hypot(v.X, v.Y); }

// Adds a polygon, reversed when needed so every contour has positive signed area.
void AddOriented(TScanConverter& sc, TPointFloat* poly, int n) {
  double area = 0;
  for (int i = 0; i < n; ++i) {
    const TPointFloat& a = poly[i];
    const TPointFloat& b = poly[(i + 1) % n];
    area += a.X * b.Y - b.X * a.Y;
  }
  if (area == 0) return;
  if (area < 0) std::reverse(poly, poly + n);
  sc.AddPolygon(poly, n);
}

void AddOriented(TScanConverter& sc, std::initializer_list<TPointFloat> pts) {
  TPointFloat buf[8];
  int n = 0;
  for (const TPointFloat& p : pts)
    if (n < 8) buf[n++] = p;
  AddOriented(sc, buf, n);
}

// Enough sides that the polygon strays from the circle by well under a tenth of a pixel.
// Limited as a double: a radius of any size never reaches an integer conversion.
int CircleSegments(double r) { return int(std::clamp(std::ceil(r * 2) + 6, 8.0, 256.0)); }

// Dashes much shorter than a wide pen are not bounded by the visible part of the path
// (the visible part grows with the width): past this many outline edges a dashed stroke
// stops, leaving the picture incomplete rather than exhausting memory and time.
constexpr std::size_t kMaxDashEdges = std::size_t(1) << 18;

// Unit-circle vertices for n segments, computed once per n: discs are the joins and
// caps of every wide line, so their trigonometry is worth keeping.
const std::vector<TPointFloat>& UnitCircle(int n) {
  static std::vector<std::vector<TPointFloat>> cache(257);
  std::vector<TPointFloat>& c = cache[std::size_t(n)];
  if (c.empty()) {
    c.resize(std::size_t(n));
    // Vertices a little outside the circle so the polygon's edges sit on it on average.
    const double grow = (1 + 1 / std::cos(kPi / n)) / 2;
    for (int i = 0; i < n; ++i) {
      const double t = 2 * kPi * (i + 0.5) / n;
      c[std::size_t(i)] = {grow * std::cos(t), grow * std::sin(t)};
    }
  }
  return c;
}

// The corners of the limit box grown by a pixel: a piece holding all four holds every
// sample the stroke could paint.
void LimitCorners(const TRect& limit, TPointFloat (&box)[4]) {
  box[0] = {limit.Left - 1.0, limit.Top - 1.0};
  box[1] = {limit.Right + 1.0, limit.Top - 1.0};
  box[2] = {limit.Right + 1.0, limit.Bottom + 1.0};
  box[3] = {limit.Left - 1.0, limit.Bottom + 1.0};
}

// Whether the disc drawn for (c, r) holds the whole limit box. Its polygon's inner radius
// is above 0.96 r, so 0.95 r is safely inside it.
bool DiscCovers(TPointFloat c, double r, const TRect& limit) {
  const double dx = std::max(std::fabs(c.X - (limit.Left - 1.0)), std::fabs(c.X - (limit.Right + 1.0)));
  const double dy = std::max(std::fabs(c.Y - (limit.Top - 1.0)), std::fabs(c.Y - (limit.Bottom + 1.0)));
  return std::hypot(dx, dy) <= 0.95 * r;
}

// Whether the band of half-width h along a-b (without caps) holds the whole limit box.
bool BandCovers(TPointFloat a, TPointFloat b, double h, const TRect& limit) {
  const double dx = b.X - a.X, dy = b.Y - a.Y, len2 = dx * dx + dy * dy;
  if (!(len2 > 0)) return false;
  TPointFloat box[4];
  LimitCorners(limit, box);
  for (const TPointFloat& q : box) {
    const double t = ((q.X - a.X) * dx + (q.Y - a.Y) * dy) / len2;
    if (!(t > 0 && t < 1)) return false;
    if (std::fabs((q.X - a.X) * dy - (q.Y - a.Y) * dx) / std::sqrt(len2) > 0.99 * h) return false;
  }
  return true;
}

// Whether the piece stroked along a-b with half-width h, its caps reaching Ext beyond each
// end, lies wholly outside the limit box: all the box's corners fall beyond one end along
// the line, or farther than the half-width on one side of it. The margins allow for disc
// polygons lying a little outside their circles.
bool PieceMisses(TPointFloat a, TPointFloat b, double h, double Ext, const TRect& limit) {
  const double dx = b.X - a.X, dy = b.Y - a.Y, len = std::hypot(dx, dy);
  if (!(len > 0) || !std::isfinite(len)) return false;
  const double ux = dx / len, uy = dy / len;
  TPointFloat box[4];
  LimitCorners(limit, box);
  double alongLo = INFINITY, alongHi = -INFINITY, acrossLo = INFINITY, acrossHi = -INFINITY;
  for (const TPointFloat& q : box) {
    const double along = (q.X - a.X) * ux + (q.Y - a.Y) * uy;
    const double across = (q.Y - a.Y) * ux - (q.X - a.X) * uy;
    alongLo = std::min(alongLo, along);
    alongHi = std::max(alongHi, along);
    acrossLo = std::min(acrossLo, across);
    acrossHi = std::max(acrossHi, across);
  }
  const double ext = Ext * 1.1 + 2, side = h * 1.1 + 2;
  return alongHi < -ext || alongLo > len + ext || acrossHi < -side || acrossLo > side;
}

void AddDisc(TScanConverter& sc, TPointFloat c, double r, const TRect& limit) {
  if (r <= 0) return;
  // A disc that holds the whole limit box paints what the box does, with four edges
  // instead of up to 256.
  if (DiscCovers(c, r, limit)) {
    TPointFloat box[4];
    LimitCorners(limit, box);
    AddOriented(sc, box, 4);
    return;
  }
  const std::vector<TPointFloat>& unit = UnitCircle(CircleSegments(r));
  TPointFloat poly[256];
  const int n = int(unit.size());
  for (int i = 0; i < n; ++i) poly[i] = {c.X + r * unit[std::size_t(i)].X, c.Y + r * unit[std::size_t(i)].Y};
  sc.AddPolygon(poly, n);  // counter-clockwise in y-down coordinates: positive area
}

bool FarOutside(TPointFloat a, TPointFloat b, double h, const TRect& limit) {
  const double m = h + 2;
  return (std::max(a.X, b.X) < limit.Left - m) || (std::min(a.X, b.X) > limit.Right + m) ||
         (std::max(a.Y, b.Y) < limit.Top - m) || (std::min(a.Y, b.Y) > limit.Bottom + m);
}

// One open or closed run of the path (no repeated points), stroked with joins and caps.
// True when the run holds the whole limit box (it then adds only the box): whatever else
// the path adds cannot paint more.
bool StrokeRun(const std::vector<TPointFloat>& p, bool closed, const TStrokeStyle& s,
               const TRect& limit, TScanConverter& sc) {
  const double h = s.Width / 2;
  const std::size_t n = p.size();
  if (n == 0) return false;
  if (n == 1) {
    // A zero-length dash: only its caps, a dot for round caps.
    if (s.Cap == pecRound) AddDisc(sc, p[0], h, limit);
    else if (s.Cap == pecSquare)
      AddOriented(sc, {{p[0].X - h, p[0].Y - h}, {p[0].X + h, p[0].Y - h}, {p[0].X + h, p[0].Y + h}, {p[0].X - h, p[0].Y + h}});
    return false;
  }
  const std::size_t segs = closed ? n : n - 1;
  // A pen far wider than the bitmap: when one piece of the stroke holds the whole limit
  // box, the stroke paints all of it, and the box alone says so. Without this a wide
  // rounded outline costs each call a sort of a hundred thousand edges for a few pixels.
  {
    bool covers = false;
    // A square cap carries the band on by the half-width beyond the run's end.
    const bool squareCaps = !closed && s.Cap == pecSquare;
    auto beyond = [&](TPointFloat from, TPointFloat to) {
      const double l = Len(Sub(to, from));
      return TPointFloat{to.X + (to.X - from.X) / l * h, to.Y + (to.Y - from.Y) / l * h};
    };
    for (std::size_t i = 0; i < segs && !covers; ++i) {
      TPointFloat a = p[i], b = p[(i + 1) % n];
      if (squareCaps && i == 0) a = beyond(b, a);
      if (squareCaps && i + 1 == segs) b = beyond(p[i], b);
      covers = BandCovers(a, b, h, limit);
    }
    const bool roundJoins = s.Join == pjRound, roundCaps = !closed && s.Cap == pecRound;
    for (std::size_t k = 0; k < n && !covers; ++k) {
      const bool end = !closed && (k == 0 || k == n - 1);
      if (end ? roundCaps : roundJoins) covers = DiscCovers(p[k], h, limit);
    }
    if (covers) {
      TPointFloat box[4];
      LimitCorners(limit, box);
      AddOriented(sc, box, 4);
      return true;
    }
  }
  auto normal = [&](std::size_t i) {
    TVec d = Sub(p[(i + 1) % n], p[i]);
    double l = Len(d);
    return TVec{-d.Y / l, d.X / l};
  };
  for (std::size_t i = 0; i < segs; ++i) {
    const TPointFloat a = p[i], b = p[(i + 1) % n];
    if (FarOutside(a, b, h, limit)) continue;
    const TVec nn = normal(i);
    AddOriented(sc, {{a.X + nn.X * h, a.Y + nn.Y * h},
                     {b.X + nn.X * h, b.Y + nn.Y * h},
                     {b.X - nn.X * h, b.Y - nn.Y * h},
                     {a.X - nn.X * h, a.Y - nn.Y * h}});
  }
  // Joins at the inner vertices (all of them on a closed run).
  const std::size_t first = closed ? 0 : 1, last = closed ? n : n - 1;
  for (std::size_t k = first; k < last; ++k) {
    const TPointFloat v = p[k];
    if (v.X < limit.Left - h - 2 || v.X > limit.Right + h + 2 || v.Y < limit.Top - h - 2 ||
        v.Y > limit.Bottom + h + 2)
      continue;
    const TVec n1 = normal((k + n - 1) % n), n2 = normal(k);
    if (s.Join == pjRound) {
      AddDisc(sc, v, h, limit);
      continue;
    }
    const TVec u1{n1.Y, -n1.X}, u2{n2.Y, -n2.X};
    const double cross = u1.X * u2.Y - u1.Y * u2.X;
    if (std::fabs(cross) < 1e-12 && (u1.X * u2.X + u1.Y * u2.Y) > 0) continue;  // straight on
    const double side = cross > 0 ? -1 : 1;  // the outer side of the turn
    const TPointFloat o1{v.X + side * n1.X * h, v.Y + side * n1.Y * h};
    const TPointFloat o2{v.X + side * n2.X * h, v.Y + side * n2.Y * h};
    const double c = n1.X * n2.X + n1.Y * n2.Y;
    if (s.Join == pjMitre && 1 + c > 2 / (kMitreLimit * kMitreLimit)) {
      const TPointFloat m{v.X + side * h * (n1.X + n2.X) / (1 + c), v.Y + side * h * (n1.Y + n2.Y) / (1 + c)};
      AddOriented(sc, {v, o1, m, o2});
    } else {
      AddOriented(sc, {v, o1, o2});
    }
  }
  if (closed) return false;
  // Caps at both ends.
  for (int end = 0; end < 2; ++end) {
    const TPointFloat e = end == 0 ? p[0] : p[n - 1];
    const TPointFloat prev = end == 0 ? p[1] : p[n - 2];
    if (e.X < limit.Left - h - 2 || e.X > limit.Right + h + 2 || e.Y < limit.Top - h - 2 ||
        e.Y > limit.Bottom + h + 2)
      continue;
    if (s.Cap == pecRound) {
      AddDisc(sc, e, h, limit);
    } else if (s.Cap == pecSquare) {
      TVec d = Sub(e, prev);
      const double l = Len(d);
      const TVec u{d.X / l, d.Y / l}, nn{-u.Y, u.X};
      const TPointFloat f{e.X + u.X * h, e.Y + u.Y * h};
      AddOriented(sc, {{e.X + nn.X * h, e.Y + nn.Y * h},
                       {f.X + nn.X * h, f.Y + nn.Y * h},
                       {f.X - nn.X * h, f.Y - nn.Y * h},
                       {e.X - nn.X * h, e.Y - nn.Y * h}});
    }
  }
  return false;
}

// Drops repeated points; a closed path also drops a last point equal to the first.
std::vector<TPointFloat> Dedupe(const std::vector<TPointFloat>& path, bool closed) {
  std::vector<TPointFloat> p;
  p.reserve(path.size());
  for (const TPointFloat& q : path) {
    if (!std::isfinite(q.X) || !std::isfinite(q.Y)) continue;
    if (p.empty() || p.back().X != q.X || p.back().Y != q.Y) p.push_back(q);
  }
  if (closed && p.size() > 1 && p.front().X == p.back().X && p.front().Y == p.back().Y) p.pop_back();
  return p;
}

}  // namespace

std::vector<double> GeometricDashes(TPenStyle style, double w, const std::vector<unsigned>& user) {
  switch (style) {
    case psDash: return {3 * w, w};
    case psDot: return {w, w};
    case psDashDot: return {3 * w, w, w, w};
    case psDashDotDot: return {3 * w, w, w, w, w, w};
    case psAlternate: return {1, 1};
    case psUserStyle: {
      std::vector<double> d(user.begin(), user.end());
      if (d.size() % 2) d.push_back(0);
      return d;
    }
    default: return {};
  }
}

void StrokePath(const std::vector<TPointFloat>& path, bool closed, const TStrokeStyle& style,
                const TRect& limit, TScanConverter& sc) {
  if (style.Width <= 0) return;
  std::vector<TPointFloat> p = Dedupe(path, closed);
  if (p.size() < 2) return;  // a path without length draws nothing
  double period = 0;
  for (double d : style.Dashes) period += std::max(d, 0.0);
  if (style.Dashes.empty() || period <= 0) {
    StrokeRun(p, closed && p.size() > 2, style, limit, sc);
    return;
  }
  // Walk the path, cutting it into dashes; each dash is an open run with its own caps.
  // Segments are first cut to the limit (grown by the width, so caps cut there stay
  // invisible); the pattern skips the parts outside arithmetically, so a long path costs
  // no more than its visible part.
  if (closed) p.push_back(p.front());
  const std::vector<double>& dash = style.Dashes;
  std::size_t k = 0;
  double left = std::max(dash[0], 0.0);  // length left in the current dash or gap
  bool on = true;
  std::vector<TPointFloat> run;
  auto next = [&] {
    on = !on;
    k = (k + 1) % dash.size();
    left = std::max(dash[k], 0.0);
  };
  // Set once a dash holds the whole limit box: nothing further can paint more.
  bool full = false;
  // A dash of one segment that lies wholly outside the limit is left out: a pen much wider
  // than its dashes lays many of them across the rows of the bitmap beside it, and each
  // costs every row a crossing.
  const double capReach = style.Cap == pecFlat ? 0 : style.Width / 2;
  auto flush = [&] {
    if (on && !run.empty()) {
      const std::vector<TPointFloat> piece = Dedupe(run, false);
      if (piece.size() != 2 || !PieceMisses(piece[0], piece[1], style.Width / 2, capReach, limit))
        full = StrokeRun(piece, false, style, limit, sc) || full;
    }
    run.clear();
  };
  auto advance = [&](double t) {  // moves the pattern by t without drawing
    if (t < left) {
      left -= t;
      return;
    }
    t -= left;
    next();
    t = std::fmod(t, period);
    while (t >= left) {
      t -= left;
      next();
    }
    left -= t;
  };
  const double margin = style.Width + 2;
  const double bx0 = limit.Left - margin, bx1 = limit.Right + margin;
  const double by0 = limit.Top - margin, by1 = limit.Bottom + margin;
  // Pieces drawn per visible segment are bounded by its clipped length over the
  // smallest dash; guard against degenerate patterns all the same.
  long long budget = 1 << 22;
  if (on) run.push_back(p[0]);
  auto spent = [&] { return sc.EdgeCount() > kMaxDashEdges; };
  for (std::size_t i = 0; i + 1 < p.size() && !full; ++i) {
    const TPointFloat a0 = p[i], b0 = p[i + 1];
    const double dx = b0.X - a0.X, dy = b0.Y - a0.Y;
    const double total = std::hypot(dx, dy);
    // Liang-Barsky: the parameter range of the segment inside the grown limit.
    double t0 = 0, t1 = 1;
    const bool visible = ClipSegmentToBox(a0.X, a0.Y, dx, dy, bx0, by0, bx1, by1, t0, t1) && t0 < t1;
    if (!visible) {
      flush();
      advance(total);
      if (on) run.push_back(b0);
      continue;
    }
    TPointFloat a{a0.X + dx * t0, a0.Y + dy * t0};
    const TPointFloat b{a0.X + dx * t1, a0.Y + dy * t1};
    if (t0 > 0) {
      flush();
      advance(total * t0);
      if (on) run.push_back(a);
    }
    double segLen = total * (t1 - t0);
    while (budget-- > 0 && !spent() && !full) {
      if (segLen <= left) {
        left -= segLen;
        if (on) run.push_back(b);
        break;
      }
      const double f = left / segLen;
      const TPointFloat cut{a.X + (b.X - a.X) * f, a.Y + (b.Y - a.Y) * f};
      segLen -= left;
      a = cut;
      if (on) run.push_back(cut);
      flush();
      next();
      if (on) run.push_back(cut);
    }
    if (t1 < 1) {
      flush();
      advance(total * (1 - t1));
      if (on) run.push_back(b0);
    }
  }
  if (!full) flush();
}

std::vector<TPointFloat> EllipsePath(double cx, double cy, double rx, double ry) {
  const int n = int(std::clamp(std::ceil((std::fabs(rx) + std::fabs(ry)) * 2) + 8, 8.0, 720.0));
  std::vector<TPointFloat> p(n);
  for (int i = 0; i < n; ++i) {
    const double t = 2 * kPi * i / n;
    p[i] = {cx + rx * std::cos(t), cy + ry * std::sin(t)};
  }
  return p;
}

std::vector<TPointFloat> RoundRectPath(double l, double t, double r, double b, double rx, double ry) {
  rx = std::clamp(rx, 0.0, (r - l) / 2);
  ry = std::clamp(ry, 0.0, (b - t) / 2);
  if (rx <= 0 || ry <= 0) return {{l, t}, {r, t}, {r, b}, {l, b}};
  const int q = int(std::clamp(std::ceil(rx + ry) + 2, 2.0, 180.0));
  std::vector<TPointFloat> p;
  auto arc = [&](double cx, double cy, double a0) {
    for (int i = 0; i <= q; ++i) {
      const double a = a0 + (kPi / 2) * i / q;
      p.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
  };
  arc(r - rx, b - ry, 0);
  arc(l + rx, b - ry, kPi / 2);
  arc(l + rx, t + ry, kPi);
  arc(r - rx, t + ry, 3 * kPi / 2);
  return p;
}

}  // namespace rz
