#include "platform/device/ScanConverter.h"

#include <algorithm>
#include <cmath>

namespace rz {

void TScanConverter::AddEdge(double x0, double y0, double x1, double y1) {
  if (!(std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1))) return;
  if (y0 == y1) return;  // horizontal edges never cross a sample row
  int dir = 1;
  if (y0 > y1) {
    std::swap(x0, x1);
    std::swap(y0, y1);
    dir = -1;
  }
  if (!FHasBounds) {
    FMinY = y0;
    FMaxY = y1;
    FHasBounds = true;
  } else {
    FMinY = std::min(FMinY, y0);
    FMaxY = std::max(FMaxY, y1);
  }
  FEdges.push_back(TEdge{x0, y0, x1, y1, dir});
}

void TScanConverter::AddPolygon(const TPointFloat* points, int count) {
  if (count < 3) return;
  for (int i = 0; i < count; ++i) {
    const TPointFloat& a = points[i];
    const TPointFloat& b = points[(i + 1) % count];
    AddEdge(a.X, a.Y, b.X, b.Y);
  }
}

void TScanConverter::AddPolygon(const TPoint* points, int count) {
  if (count < 3) return;
  for (int i = 0; i < count; ++i) {
    const TPoint& a = points[i];
    const TPoint& b = points[(i + 1) % count];
    AddEdge(a.X, a.Y, b.X, b.Y);
  }
}

TRegion TScanConverter::Rasterise(const TRect& limit, bool winding) const {
  TRegion out;
  Scan(limit, winding, [&](int y, const std::vector<TRegion::TSpan>& spans) { out.AppendRow(y, spans); });
  return out;
}

void TScanConverter::ScanRows(const TRect& limit, bool winding, TRowSink sink, void* ctx) const {
  if (FEdges.empty() || limit.IsEmpty()) return;
  // Rows whose sample line y satisfies Y0 <= y < Y1 for some edge.
  const double firstRow = std::max<double>(std::ceil(FMinY), limit.Top);
  const double endRow = std::min<double>(std::ceil(FMaxY), limit.Bottom);
  if (firstRow >= endRow) return;
  const int y0 = int(firstRow), y1 = int(endRow);

  // Edges sorted by top so the active list grows as the rows advance.
  std::vector<const TEdge*>& sorted = FSorted;
  sorted.clear();
  for (const TEdge& e : FEdges) sorted.push_back(&e);
  std::sort(sorted.begin(), sorted.end(), [](const TEdge* a, const TEdge* b) { return a->Y0 < b->Y0; });

  std::vector<const TEdge*>& active = FActive;
  std::vector<TCross>& cross = FCross;
  std::vector<TRegion::TSpan>& spans = FSpans;
  active.clear();
  std::size_t next = 0;
  const double lo = double(limit.Left), hi = double(limit.Right);
  // While the active edges stay the same and all of them are vertical, every row crosses
  // them at the same places: the spans of the row before are this row's spans (a tall
  // wide line or a rectangle does its arithmetic once, not once a row).
  bool spansOfRowBefore = false;
  bool allVertical = false;
  for (int y = y0; y < y1; ++y) {
    const double fy = y;
    bool changed = false;
    while (next < sorted.size() && sorted[next]->Y0 <= fy) {
      active.push_back(sorted[next++]);
      changed = true;
    }
    const std::size_t added = active.size();
    active.erase(std::remove_if(active.begin(), active.end(), [fy](const TEdge* e) { return e->Y1 <= fy; }),
                 active.end());
    changed = changed || active.size() != added;
    if (changed)
      allVertical = std::all_of(active.begin(), active.end(), [](const TEdge* e) { return e->X0 == e->X1; });
    else if (spansOfRowBefore && allVertical) {
      if (!spans.empty()) sink(ctx, y, spans);
      continue;
    }
    spansOfRowBefore = true;
    spans.clear();
    cross.clear();
    for (const TEdge* e : active) {
      double x = e->X0 + (fy - e->Y0) * (e->X1 - e->X0) / (e->Y1 - e->Y0);
      cross.push_back({x, e->Dir});
    }
    if (cross.size() < 2) continue;
    std::sort(cross.begin(), cross.end(), [](const TCross& a, const TCross& b) { return a.X < b.X; });
    int wind = 0;
    for (std::size_t i = 0; i + 1 < cross.size(); ++i) {
      wind += winding ? cross[i].Dir : 1;
      bool inside = winding ? wind != 0 : (wind & 1) != 0;
      if (!inside) continue;
      // Samples x with left <= x < right.
      double l = std::clamp(std::ceil(cross[i].X), lo, hi);
      double r = std::clamp(std::ceil(cross[i + 1].X), lo, hi);
      if (r <= l) continue;
      int li = int(l), ri = int(r);
      if (!spans.empty() && spans.back().Right >= li)
        spans.back().Right = std::max(spans.back().Right, ri);
      else
        spans.push_back({li, ri});
    }
    if (!spans.empty()) sink(ctx, y, spans);
  }
}

}  // namespace rz
