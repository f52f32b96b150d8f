// Pixel regions: the shape of a clip, built from rectangles, rounded rectangles,
// ellipses and polygons and combined with set operations.
#pragma once

#include <vector>

#include "platform/base/Types.h"

namespace rz {

// Combination modes, numbered as the classic device numbers them.
enum TRegionOp : int { rgnAnd = 1, rgnOr = 2, rgnXor = 3, rgnDiff = 4, rgnCopy = 5 };

// A region is a list of horizontal bands sorted top to bottom; each band holds the
// sorted, disjoint, non-touching [Left, Right) spans of its rows. Bands never overlap,
// empty bands are dropped and equal neighbouring bands are merged, so two regions
// covering the same pixels compare equal.
class TRegion {
 public:
  struct TSpan {
    int Left;
    int Right;
    friend bool operator==(const TSpan&, const TSpan&) = default;
  };
  struct TBand {
    int Top;
    int Bottom;
    std::vector<TSpan> Spans;
    friend bool operator==(const TBand&, const TBand&) = default;
  };

  TRegion() = default;
  explicit TRegion(const TRect& r);  // Left..Right-1 x Top..Bottom-1; empty when inverted

  static TRegion FromRect(int left, int top, int right, int bottom);
  // The pixels a rounded rectangle of the same arguments fills (corner ellipse
  // width x height); right and bottom edges excluded.
  static TRegion FromRoundRect(int left, int top, int right, int bottom, int width, int height);
  // The pixels an ellipse inscribed in the box fills; right and bottom edges excluded.
  static TRegion FromEllipse(int left, int top, int right, int bottom);
  // Polygon with the alternate (even-odd) rule, or winding (non-zero) when asked.
  static TRegion FromPolygon(const TPoint* points, int count, bool winding = false);

  // this = a op b. rgnCopy copies a.
  static TRegion Combine(const TRegion& a, const TRegion& b, TRegionOp op);
  void CombineWith(const TRegion& other, TRegionOp op) { *this = Combine(*this, other, op); }

  bool IsEmpty() const { return FBands.empty(); }
  bool IsRect() const { return FBands.size() == 1 && FBands[0].Spans.size() == 1; }
  bool Contains(int x, int y) const;
  bool Contains(TPoint p) const { return Contains(p.X, p.Y); }
  TRect Bounds() const { return FBounds; }
  void Offset(int dx, int dy);
  void Clear();

  // The rectangles of the region, band by band, left to right.
  std::vector<TRect> Rects() const;
  const std::vector<TBand>& Bands() const { return FBands; }
  // Spans of row y (empty when the row is outside); points into the region.
  const std::vector<TSpan>* RowSpans(int y) const;

  friend bool operator==(const TRegion& a, const TRegion& b) { return a.FBands == b.FBands; }

  // Builder used by rasterisers: rows must come in increasing y, spans sorted and
  // disjoint within a row. Consecutive equal rows merge into one band.
  void AppendRow(int y, const std::vector<TSpan>& spans) { AppendRows(y, y + 1, spans); }
  void AppendRows(int top, int bottom, const std::vector<TSpan>& spans);

 private:
  void UpdateBounds();

  std::vector<TBand> FBands;
  TRect FBounds{};
};

}  // namespace rz
