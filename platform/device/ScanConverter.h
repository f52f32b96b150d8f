// Turns polygons into pixel regions. Internal to the device.
#pragma once

#include <vector>

#include "platform/base/Types.h"
#include "platform/device/Region.h"

namespace rz {

// Polygons are in "point" coordinates: pixel (x, y) is the sample point (x, y). A sample
// is inside by the alternate (even-odd) or the winding (non-zero) rule; a sample exactly
// on an edge counts when the edge is a left or top one (right and bottom edges are left
// out), so shapes sharing an edge never paint a pixel twice and an axis-aligned polygon
// from (0, 0) to (10, 10) covers pixels 0..9.
class TScanConverter {
 public:
  void Clear() { FEdges.clear(); FHasBounds = false; }
  void AddPolygon(const TPointFloat* points, int count);
  void AddPolygon(const TPoint* points, int count);
  bool Empty() const { return FEdges.empty(); }
  std::size_t EdgeCount() const { return FEdges.size(); }

  // Rows and columns outside limit are never visited, so work stays bounded by the
  // limit however far the polygons reach.
  TRegion Rasterise(const TRect& limit, bool winding) const;
  // The same rows handed to emit(y, spans) one by one instead of being collected.
  template <class F>
  void Scan(const TRect& limit, bool winding, F&& emit) const {
    ScanRows(limit, winding, [](void* ctx, int y, const std::vector<TRegion::TSpan>& spans) {
      (*static_cast<F*>(ctx))(y, spans);
    }, &emit);
  }

 private:
  struct TEdge {
    double X0, Y0, X1, Y1;  // Y0 < Y1
    int Dir;                // +1 downward as given, -1 upward
  };
  void AddEdge(double x0, double y0, double x1, double y1);
  using TRowSink = void (*)(void* ctx, int y, const std::vector<TRegion::TSpan>& spans);
  void ScanRows(const TRect& limit, bool winding, TRowSink sink, void* ctx) const;

  std::vector<TEdge> FEdges;
  // Scratch of the row walk, kept so a reused converter does not allocate again.
  struct TCross {
    double X;
    int Dir;
  };
  mutable std::vector<const TEdge*> FSorted, FActive;
  mutable std::vector<TCross> FCross;
  mutable std::vector<TRegion::TSpan> FSpans;
  double FMinY = 0, FMaxY = 0;
  bool FHasBounds = false;
};

}  // namespace rz
