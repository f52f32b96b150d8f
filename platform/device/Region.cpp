/*
 * Builds, queries and combines regions stored as sorted bands of sorted spans. Shape builders
 * rasterise row by row through AppendRow and AppendRows, which merge equal touching rows and grow
 * the bounds as they go. Combine sweeps the band edges of both regions top to bottom and uses
 * CombineSpans on each stretch where neither region changes. Equal adjacent results are merged, so
 * the output stays in the canonical form that operator== relies on. RowSpans and Contains
 * binary-search the bands and then the spans. Shapes are limited to kShapeBox, and Combine and
 * Offset recompute the bounds with UpdateBounds.
 */
#include "platform/device/Region.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/device/RegionShapes.h"
#include "platform/device/ScanConverter.h"

namespace rz {

namespace {

using TSpans = std::vector<TRegion::TSpan>;

// One row's spans combined: walk both sorted lists' boundaries in order, keeping whether
// each side is inside, and emit where the operation says so.
void CombineSpans(const TSpans& a, const TSpans& b, TRegionOp op, TSpans& out) {
  out.clear();
  std::size_t i = 0, j = 0;
  bool inA = false, inB = false;
  auto keep = [op](bool x, bool y) {
    switch (op) {
      case rgnAnd: return x && y;
      case rgnOr: return x || y;
      case rgnXor: return x != y;
      case rgnDiff: return x && !y;
      case rgnCopy: return x;
    }
    return false;
  };
  bool inOut = false;
  int start = 0;
  // Boundary index i reads a[i / 2].Left when even and .Right when odd. Example, rgnXor of a =
  // {[0, 10)} and b = {[5, 15)}: at 0 the result turns on; at 5 it turns off and emits [0, 5); at
  // 10 it turns on again; at 15 it emits [10, 15).
  while (i < a.size() * 2 || j < b.size() * 2) {
    int xa = i < a.size() * 2 ? (i % 2 ? a[i / 2].Right : a[i / 2].Left) : INT_MAX;
    int xb = j < b.size() * 2 ? (j % 2 ? b[j / 2].Right : b[j / 2].Left) : INT_MAX;
    int x = std::min(xa, xb);
    // Both sides toggle at a shared x before keep is asked, so edges that coincide take effect
    // together.
    if (xa == x) { inA = !inA; ++i; }
    if (xb == x) { inB = !inB; ++j; }
    bool now = keep(inA, inB);
    if (now != inOut) {
      if (now) {
        start = x;
      } else if (x > start) {
        // A span touching the previous one is joined to it, so spans stay non-touching.
        if (!out.empty() && out.back().Right == start)
          out.back().Right = x;
        else
          out.push_back({start, x});
      }
      inOut = now;
    }
  }
}

}  // namespace

// Only rows and columns inside limit are built, so the work stays bounded however large
// the box.

TRegion RoundedBoxRegion(int l, int t, int r, int b, long long w, long long h, const TRect& limit) {
  TRegion out;
  if (r <= l || b <= t) return out;
  const long long bw = (long long)r - l, bh = (long long)b - t;
  // Corner sizes are clamped to the box. Below 2 in either direction there is no curve, so the
  // result is the box cut to limit.
  w = std::clamp<long long>(w, 0, bw);
  h = std::clamp<long long>(h, 0, bh);
  auto clampX = [&](long long x) { return int(std::clamp<long long>(x, limit.Left, limit.Right)); };
  if (w < 2 || h < 2) {
    TRect box{clampX(l), int(std::clamp<long long>(t, limit.Top, limit.Bottom)), clampX(r),
              int(std::clamp<long long>(b, limit.Top, limit.Bottom))};
    return TRegion(box);
  }
  const double rx = w / 2.0, ry = h / 2.0;
  std::vector<TRegion::TSpan> spans(1);
  const long long y0 = std::max<long long>(t, limit.Top), y1 = std::min<long long>(b, limit.Bottom);
  const double top = t + ry, bottom = b - ry;
  for (long long y = y0; y < y1; ++y) {
    double cy = y + 0.5;
    double inset = 0;
    // Rows whose centre lies in a corner zone are inset by rx * (1 - sqrt(1 - dy² / ry²)).
    // Example: box (0, 0, 20, 20) with w = h = 10 gives rx = ry = 5. Row 0 has dy = 4.5 and inset
    // ≈ 2.82, so its span is [ceil(2.32), ceil(16.68)) = [3, 17).
    if (cy < top || cy > bottom) {
      double dy = cy < top ? top - cy : cy - bottom;
      double k = 1.0 - (dy * dy) / (ry * ry);
      // k <= 0 means the row centre is at or beyond the ellipse's extreme, so the row is empty.
      if (k <= 0) continue;
      inset = rx - rx * std::sqrt(k);
    } else if (y + 1 < y1 && y + 1 + 0.5 <= bottom) {
      // The straight middle rows are all alike: add them as one band.
      long long last = std::min<long long>(y1, (long long)std::floor(bottom - 0.5) + 1);
      spans[0] = {clampX(l), clampX(r)};
      if (spans[0].Right > spans[0].Left) out.AppendRows(int(y), int(last), spans);
      // The loop's ++y moves on to row last.
      y = last - 1;
      continue;
    }
    // Centres x + 0.5 inside [l + inset, r - inset).
    double lx = std::ceil(l + inset - 0.5), rxp = std::ceil(r - inset - 0.5);
    lx = std::max<double>(lx, limit.Left);
    rxp = std::min<double>(rxp, limit.Right);
    if (rxp <= lx) continue;
    spans[0] = {int(lx), int(rxp)};
    out.AppendRow(int(y), spans);
  }
  return out;
}


// Shapes made into regions keep the part within this distance of the origin: far beyond
// any bitmap, and it bounds the work an absurd coordinate can cause.
constexpr int kShapeLimit = 1 << 17;
// The shape box is centred on the origin and spans kShapeLimit on each side, so each shape covers
// at most 2^18 rows.
constexpr TRect kShapeBox{-kShapeLimit, -kShapeLimit, kShapeLimit, kShapeLimit};

TRegion::TRegion(const TRect& r) {
  // An empty rectangle gives no bands, which keeps the rule that no band is empty.
  if (r.IsEmpty()) return;
  FBands.push_back(TBand{r.Top, r.Bottom, {{r.Left, r.Right}}});
  FBounds = r;
}

TRegion TRegion::FromRect(int left, int top, int right, int bottom) {
  return TRegion(TRect{left, top, right, bottom});
}

TRegion TRegion::FromRoundRect(int left, int top, int right, int bottom, int width, int height) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  // Inverted boxes are put in order first. Corner sizes are made positive in long long, so INT_MIN
  // does not overflow.
  return RoundedBoxRegion(left, top, right, bottom, std::abs((long long)width), std::abs((long long)height),
                    kShapeBox);
}

TRegion TRegion::FromEllipse(int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  // An ellipse is a rounded box whose corner sizes equal the box itself.
  return RoundedBoxRegion(left, top, right, bottom, (long long)right - left, (long long)bottom - top,
                    kShapeBox);
}

TRegion TRegion::FromPolygon(const TPoint* points, int count, bool winding) {
  TScanConverter sc;
  sc.AddPolygon(points, count);
  // Rasterised within kShapeBox; winding selects the non-zero rule instead of even-odd.
  return sc.Rasterise(kShapeBox, winding);
}

TRegion TRegion::Combine(const TRegion& a, const TRegion& b, TRegionOp op) {
  if (op == rgnCopy) return a;
  TRegion out;
  std::size_t i = 0, j = 0;
  static const TSpans kNone;
  TSpans spans;
  // Sweep the band boundaries of both regions top to bottom.
  long long y = LLONG_MIN;
  // For each region's current band, the next edge after from is the band's Top if it is still
  // ahead, otherwise its Bottom. Example: bands [0, 10) and [5, 20) yield stretches [0, 5), [5,
  // 10) and [10, 20).
  auto nextEdge = [&](long long from) {
    long long e = LLONG_MAX;
    if (i < a.FBands.size()) e = std::min<long long>(e, a.FBands[i].Top > from ? a.FBands[i].Top : a.FBands[i].Bottom);
    if (j < b.FBands.size()) e = std::min<long long>(e, b.FBands[j].Top > from ? b.FBands[j].Top : b.FBands[j].Bottom);
    return e;
  };
  y = nextEdge(LLONG_MIN);
  while (y != LLONG_MAX) {
    while (i < a.FBands.size() && a.FBands[i].Bottom <= y) ++i;
    while (j < b.FBands.size() && b.FBands[j].Bottom <= y) ++j;
    long long ny = nextEdge(y);
    // No further edge means no stretch is left to combine.
    if (ny == LLONG_MAX) break;
    // A band contributes only once y has reached its Top; before that, the region is empty in this
    // stretch.
    const TSpans& sa = (i < a.FBands.size() && a.FBands[i].Top <= y) ? a.FBands[i].Spans : kNone;
    const TSpans& sb = (j < b.FBands.size() && b.FBands[j].Top <= y) ? b.FBands[j].Spans : kNone;
    CombineSpans(sa, sb, op, spans);
    if (!spans.empty()) {
      // A stretch equal to the band just above is merged into that band, keeping neighbouring
      // bands distinct.
      if (!out.FBands.empty() && out.FBands.back().Bottom == y && out.FBands.back().Spans == spans)
        out.FBands.back().Bottom = int(ny);
      else
        out.FBands.push_back(TBand{int(y), int(ny), spans});
    }
    y = ny;
  }
  out.UpdateBounds();
  return out;
}

// Empty input is ignored. A run touching the last band with equal spans only extends that band.
// Top is set from the first band alone because rows must arrive in increasing y.
void TRegion::AppendRows(int top, int bottom, const std::vector<TSpan>& spans) {
  if (spans.empty() || bottom <= top) return;
  if (!FBands.empty() && FBands.back().Bottom == top && FBands.back().Spans == spans) {
    FBands.back().Bottom = bottom;
    FBounds.Bottom = bottom;
    return;
  }
  FBands.push_back(TBand{top, bottom, spans});
  if (FBands.size() == 1) {
    FBounds = TRect{spans.front().Left, top, spans.back().Right, bottom};
  } else {
    FBounds.Left = std::min(FBounds.Left, spans.front().Left);
    FBounds.Right = std::max(FBounds.Right, spans.back().Right);
    FBounds.Bottom = bottom;
  }
}

void TRegion::UpdateBounds() {
  if (FBands.empty()) {
    FBounds = {};
    return;
  }
  // Bands are never empty of spans, so front and back are valid; the extreme sentinels are
  // replaced by the first band.
  FBounds = TRect{INT_MAX, FBands.front().Top, INT_MIN, FBands.back().Bottom};
  for (const TBand& b : FBands) {
    FBounds.Left = std::min(FBounds.Left, b.Spans.front().Left);
    FBounds.Right = std::max(FBounds.Right, b.Spans.back().Right);
  }
}

const std::vector<TRegion::TSpan>* TRegion::RowSpans(int y) const {
  // The result points into FBands, so any change to the region invalidates it.
  if (FBands.empty() || y < FBounds.Top || y >= FBounds.Bottom) return nullptr;
  auto it = std::upper_bound(FBands.begin(), FBands.end(), y,
                             [](int v, const TBand& b) { return v < b.Bottom; });
  if (it == FBands.end() || it->Top > y) return nullptr;
  return &it->Spans;
}

bool TRegion::Contains(int x, int y) const {
  const TSpans* s = RowSpans(y);
  if (!s) return false;
  // This finds the first span ending after x; x is inside only if that span also starts at or
  // before x.
  auto it = std::upper_bound(s->begin(), s->end(), x, [](int v, const TSpan& sp) { return v < sp.Right; });
  return it != s->end() && it->Left <= x;
}

void TRegion::Offset(int dx, int dy) {
  if (FBands.empty()) return;
  // Saturating moves keep coordinates valid; a region pushed past the int range keeps
  // its far edge pinned rather than wrapping around.
  auto mv = [](int v, int d) {
    // The sum is computed in long long so it cannot overflow before clamping.
    long long r = (long long)v + d;
    return int(std::clamp<long long>(r, INT_MIN, INT_MAX));
  };
  for (TBand& b : FBands) {
    b.Top = mv(b.Top, dy);
    b.Bottom = mv(b.Bottom, dy);
    for (TSpan& s : b.Spans) {
      s.Left = mv(s.Left, dx);
      s.Right = mv(s.Right, dx);
    }
  }
  // Pinned edges can collapse bands or spans; drop what became empty.
  std::vector<TBand> kept;
  for (TBand& b : FBands) {
    if (b.Bottom <= b.Top) continue;
    TSpans s;
    for (const TSpan& sp : b.Spans)
      if (sp.Right > sp.Left) s.push_back(sp);
    if (s.empty()) continue;
    b.Spans = std::move(s);
    kept.push_back(std::move(b));
  }
  FBands = std::move(kept);
  UpdateBounds();
}

void TRegion::Clear() {
  FBands.clear();
  FBounds = {};
}

// Each span becomes one rectangle with its band's height, so a band with three spans yields three
// rectangles.
std::vector<TRect> TRegion::Rects() const {
  std::vector<TRect> out;
  for (const TBand& b : FBands)
    for (const TSpan& s : b.Spans) out.push_back(TRect{s.Left, b.Top, s.Right, b.Bottom});
  return out;
}

}  // namespace rz
