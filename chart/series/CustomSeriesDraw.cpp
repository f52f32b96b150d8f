// TCustomSeries: the drawing pass. Each point draws the segment that reaches it from the
// previous point and the previous point's marker; the first point of a pass draws the
// piece of segment that enters the chart rectangle from the point before the range.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "chart/axis/ChartAxis.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DodCanvas3D.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/series/CustomSeries.h"
#include "chart/series/LineSeries.h"
#include "platform/base/Rounding.h"
#include "platform/base/SegmentClip.h"
#include "platform/device/SegmentBatch.h"
#include "chart/values/ValueIndex.h"

namespace rz {

namespace {

// Switches the chart's axes to the fast conversions for a scope, restoring the previous
// setting however the scope ends.
class TFastCalcScope {
 public:
  TFastCalcScope(RUzedoAxes& Axes, bool Enable) : FAxes(Axes), FOld(Axes.FastCalc()), FEnable(Enable) {
    if (FEnable) FAxes.SetFastCalc(true);
  }
  ~TFastCalcScope() {
    if (FEnable) FAxes.SetFastCalc(FOld);
  }
  TFastCalcScope(const TFastCalcScope&) = delete;
  TFastCalcScope& operator=(const TFastCalcScope&) = delete;

 private:
  RUzedoAxes& FAxes;
  bool FOld;
  bool FEnable;
};

bool Intersects(const TRect& A, const TRect& B) {
  return std::max(A.Left, B.Left) < std::min(A.Right, B.Right) && std::max(A.Top, B.Top) < std::min(A.Bottom, B.Bottom);
}

int ClampPixel(int V) { return std::clamp(V, -TCustomSeries::MaxPixelPos, TCustomSeries::MaxPixelPos); }

}  // namespace

bool TCustomSeries::PullBackSegment(TPoint& P0, TPoint& P1) {
  const double L = MaxPixelPos;
  auto inside = [L](const TPoint& p) { return std::abs(double(p.X)) <= L && std::abs(double(p.Y)) <= L; };
  if (inside(P0) && inside(P1)) return true;
  // Cut the segment by the four sides of the square.
  const double x0 = P0.X, y0 = P0.Y, dx = double(P1.X) - x0, dy = double(P1.Y) - y0;
  double t0 = 0, t1 = 1;
  if (!ClipSegmentToBox(x0, y0, dx, dy, -L, -L, L, L, t0, t1)) return false;
  auto at = [&](double t) {
    const double x = std::clamp(x0 + t * dx, -L, L), y = std::clamp(y0 + t * dy, -L, L);
    return TPoint{static_cast<int>(Round(x)), static_cast<int>(Round(y))};
  };
  if (t0 > 0 || !inside(P0)) P0 = at(t0);
  if (t1 < 1 || !inside(P1)) P1 = at(t1);
  return true;
}

void TCustomSeries::LoadLinePen(TColor AColor) {
  TCanvas3D& c = ParentCanvas();
  c.Brush().SetStyle(bsClear);
  TDodPen& pen = LinePen();
  // A series that shows neither area nor markers always shows its line.
  const bool force = !FDrawArea && !FPointer->Visible() && !pen.Visible();
  if (force) {
    TNotifySuspend quiet(pen);
    pen.SetVisible(true);
  }
  c.AssignVisiblePenColor(pen, c.Monochrome() ? clWhite : AColor);
  if (force) {
    TNotifySuspend quiet(pen);
    pen.SetVisible(false);
  }
}

void TCustomSeries::DrawAllPoints() {
  if (!FParent) return;
  IClientRect = FParent->ChartBounds();
  TFastCalcScope fast(FParent->Axes(), FDrawLine && !FParent->OnDrawValue);
  if (!ChartIs3D() && FDrawLine && !LinePen().Visible() && !FPointer->Visible() && !FDrawArea)
    LinePen().SetVisible(true);
  if (FDrawStyle != dsSegments && !ChartIs3D() && !(FColorEachPoint && FColorEachLine) && (FDrawArea || FDrawLine)) {
    DrawAllLine();
    return;
  }
  ParentCanvas().AssignBrush(*FBrush, FBrush->BackColor(), FBrush->Color());
  if (!DrawLineRuns()) RUzedoSeries::DrawAllPoints();
}

bool TCustomSeries::DrawLineRuns() {
  const int first = FFirstVisibleIndex, last = FLastVisibleIndex;
  if (!FParent || first < 0 || last <= first) return false;
  TCanvas3D& cv = ParentCanvas();
  TDeviceContext* dc = cv.Handle();
  const RUzedoAxis* H = GetHorizAxis();
  const RUzedoAxis* V = GetVertAxis();
  // What PaintPoint does for every point after the first, with these settings, is
  // exactly: the segment from the previous point in the series colour with the line
  // pen, or the hover pen where ApplyHoverPen says so. Anything more (markers, stairs,
  // areas, colours or nulls per point, blending, another drawing order, a canvas or a
  // series class that draws or converts in its own way) takes the loop of the base.
  if (!dc || typeid(cv) != typeid(TDodCanvas3D) || cv.SupportsID || ChartIs3D() || FParent->OnDrawValue)
    return false;
  if (typeid(*this) != typeid(TLineSeries) || !FDrawLine || FDrawArea || FStairs || Transparency() > 0) return false;
  if (FPointer->Visible() || FPointer->ItemCount() > 0 || HasColors() || ColorEachPoint()) return false;
  if (!H || !V || !H->FastXCalc() || !V->FastYCalc() || !DrawValuesForward()) return false;
  const TColor colour = SeriesColor();
  if (colour == clNone || XValues().Count() <= last || YValues().Count() <= last || !HasValues(first)) return false;
  const RUzedoAxis::TPixelMap mapX = H->FastXMap(), mapY = V->FastYMap();
  if (!mapY.KeepsOrder()) return false;

  // The first point draws the piece entering the chart rectangle by the full rules.
  PaintPoint(first);
  const double* xs = XValues().Values().data();
  const double* ys = YValues().Values().data();
  const TRect client = IClientRect;
  TSegmentBatch batch(*dc);
  // The pen of the device is unknown after the first point and after a hovered segment.
  bool linePen = false;
  // ApplyHoverPen answers false at once when neither the series nor its markers have a
  // hovered index, and nothing in this pass sets one (only mouse tracking does): asked
  // once here, the answer holds for every segment.
  const bool anyHover = HoverIndex() != -1 || FPointer->HoverIndex() != -1;
  int ox = OldX, oy = OldY;
  auto boxOf = [](int x0, int y0, int x1, int y1) {
    TRect box{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
    if (box.Right == box.Left) ++box.Right;
    if (box.Bottom == box.Top) ++box.Bottom;
    return box;
  };
  auto beyondLimit = [](const TRect& box) {
    return std::max(std::abs(box.Left), std::abs(box.Right)) > MaxPixelPos ||
           std::max(std::abs(box.Top), std::abs(box.Bottom)) > MaxPixelPos;
  };
  // Whether the segment goes to the batch when no index is hovered.
  auto toBatch = [&](int x0, int y0, int x1, int y1) {
    const TRect box = boxOf(x0, y0, x1, y1);
    return Intersects(box, client) && !beyondLimit(box);
  };
  auto linePenReady = [&] {
    if (!linePen) {
      batch.Flush();
      LoadLinePen(colour);
      cv.Handle();  // the canvas hands a new pen to the device when asked for it
      linePen = true;
    }
  };
  // One point of the pass after the first: the segment from the previous point, by
  // DrawSegment's own tests in its order: the bounding box against the chart bounds,
  // the pixel limit (DrawSegment itself pulls such ends back), then the hover pen.
  auto segment = [&](int i, int x, int y) {
    const TRect box = boxOf(ox, oy, x, y);
    if (Intersects(box, client)) {
      if (beyondLimit(box)) {
        batch.Flush();
        DrawSegment(i, ox, oy, x, y, colour, i - 1);
        linePen = false;
      } else if (anyHover && ApplyHoverPen(i - 1)) {
        batch.Flush();
        cv.Line(ox, oy, x, y);
        linePen = false;
      } else {
        linePenReady();
        batch.Add({ox, oy}, {x, y});
      }
    }
    ox = x;
    oy = y;
  };
  // Every point after From up to To, by the rules above. Pixels are worked out a
  // block at a time; slot 0 holds the point before the block. A dense line mostly
  // repeats its last pixel, which draws nothing: the vertical pixels are compared with
  // those before while they are made, the points whose pixel differs from the one before
  // are marked, and only they are visited.
  constexpr int kBlock = 1024;
  auto pointByPoint = [&](int From, int To) {
    int px[kBlock + 4], py[kBlock + 4];
    std::uint64_t moved[kBlock / 64];
    for (int start = From; start <= To; start += kBlock) {
      const int n = std::min(kBlock, To + 1 - start);
      px[0] = ox;
      py[0] = oy;
      mapX.ApplyAscending(xs + start, px + 1, n);
      // Point k (1..n) is bit k - 1.
      mapY.ApplyMarkingChanges(ys + start, py + 1, n, px + 1, moved);
      for (int w = 0; w * 64 < n; ++w)
        for (std::uint64_t bits = moved[w]; bits; bits &= bits - 1) {
          const int kk = w * 64 + std::countr_zero(bits) + 1;
          segment(start + kk - 1, px[kk], py[kk]);
        }
    }
  };
  // A dense line goes up and down in one pixel column many times before it moves on.
  // With a pen the batch writes directly, the segments inside a column cover exactly
  // the pixels from the lowest to the highest of its points, but maybe the last point's
  // own pixel when no segment of the column leaves from it; the segment on to the next
  // column starts there and paints it. So a column whose pixels all lie in the chart
  // bounds (then each of its segments passes the tests above and goes to the batch) and
  // whose leaving segment goes to the batch is written as one run, found from the least
  // and greatest of its values; any other column goes point by point.
  bool columns = client.Left >= -MaxPixelPos && client.Right <= MaxPixelPos && client.Top >= -MaxPixelPos &&
                 client.Bottom <= MaxPixelPos;
  // The hover pen is asked for segment i with i - 1: it can answer yes only for the
  // hovered index of the line or of its markers and the one before each. A column
  // holding the start of such a segment, the one leaving it included, goes point by
  // point so that the pens take turns as they would.
  int hovered[4] = {-2, -2, -2, -2};
  if (anyHover) {
    hovered[0] = HoverIndex() - 1;
    hovered[1] = HoverIndex();
    hovered[2] = FPointer->HoverIndex() - 1;
    hovered[3] = FPointer->HoverIndex();
  }
  auto holdsHover = [&](int from, int to) {
    return std::any_of(hovered, hovered + 4, [&](int k) { return k >= from && k <= to; });
  };
  // The open column: its points from colFirst on lie in column colX, their pixels
  // within lo..hi.
  int colX = ox, colFirst = first, lo = oy, hi = oy;
  auto closeColumn = [&](int end, const TPoint* next) {
    if (end == colFirst) return;
    if (columns && next && colX >= client.Left && colX < client.Right && lo >= client.Top && hi < client.Bottom &&
        !(anyHover && holdsHover(colFirst, end))) {
      const int yLast = mapY(ys[end]);
      if (toBatch(colX, yLast, next->X, next->Y)) {
        linePenReady();
        if (batch.Direct()) {
          batch.AddColumnPixels(colX, lo, hi);
          oy = yLast;
          return;
        }
        columns = false;  // the pen stays the same for the whole pass
      }
    }
    pointByPoint(colFirst + 1, end);
  };
  // Point i, at pixel column x, starts a new column: the old one is closed with the
  // segment that leaves it.
  auto openColumn = [&](int i, int x) {
    const int y = mapY(ys[i]);
    const TPoint next{x, y};
    closeColumn(i - 1, &next);
    segment(i, x, y);
    colX = x;
    colFirst = i;
    lo = hi = y;
  };

  // A point with a coordinate that is not finite is a null point, drawn by rules of its
  // own: from the first such point on, PaintPoint draws every point.
  int nullFrom = -1;
  // With the values along X ascending and finite, the points of one pixel column follow
  // each other: a halving search finds where the next column starts, and the least and
  // greatest of the values inside come from the index of the Y values, so no point is
  // visited but the first of each column (and those of the columns that go point by
  // point). That needs the batch to write columns directly.
  bool finished = false;
  const bool indexed = SearchableX() && (linePenReady(), batch.Direct());
  if (indexed) {
    const RUzedoValueList& Y = YValues();
    // Null points from j on: the column so far point by point, then PaintPoint for the
    // nulls and the first point after them, from which the columns go on.
    auto nullsFrom = [&](int j) {
      closeColumn(j - 1, nullptr);
      batch.Flush();
      OldX = ox;
      OldY = oy;
      OldBottomPos = BottomPos;
      OldColor = colour;
      int m = j;
      while (m <= last && !std::isfinite(ys[m])) PaintPoint(m++);
      if (m <= last) PaintPoint(m);
      linePen = false;
      ox = OldX;
      oy = OldY;
      colX = ox;
      colFirst = std::min(m, last);
      lo = hi = oy;
      finished = m > last;
      return m + 1;
    };
    int i = first + 1;
    while (i <= last) {
      const int x = mapX(xs[i]);
      // e: the last point of column x; a galloping search, so that a sparse line pays
      // about one step a point.
      int e = i, step = 1;
      while (e + step <= last && mapX(xs[e + step]) == x) {
        e += step;
        step *= 2;
      }
      for (int other = std::min(e + step, last + 1); other - e > 1;) {
        const int mid = e + (other - e) / 2;
        (mapX(xs[mid]) == x ? e : other) = mid;
      }
      int k = i;
      if (x != colX) {
        if (!std::isfinite(ys[i])) {
          i = nullsFrom(i);
          continue;
        }
        openColumn(i, x);
        ++k;
      }
      if (k <= e) {
        const TValueExtent ext = Y.Extent(k, e);
        if (ext.Nulls) {
          int j = k;
          while (std::isfinite(ys[j])) ++j;
          // The points before the null belong to the open column.
          if (j > k) {
            const TValueExtent before = Y.Extent(k, j - 1);
            const int a = mapY(before.Min), b = mapY(before.Max);
            lo = std::min(lo, std::min(a, b));
            hi = std::max(hi, std::max(a, b));
          }
          i = nullsFrom(j);
          continue;
        }
        const int a = mapY(ext.Min), b = mapY(ext.Max);
        lo = std::min(lo, std::min(a, b));
        hi = std::max(hi, std::max(a, b));
      }
      i = e + 1;
    }
  }
  int px[kBlock];
  for (int start = first + 1; !indexed && start <= last && nullFrom < 0; start += kBlock) {
    const int n = std::min(kBlock, last + 1 - start);
    // Ascending values are finite when the first and last are.
    const bool monotone = mapX.ApplyAscending(xs + start, px, n);
    if (monotone ? !std::isfinite(xs[start]) || !std::isfinite(xs[start + n - 1])
                 : !std::all_of(xs + start, xs + start + n, [](double v) { return std::isfinite(v); })) {
      nullFrom = start;
      break;
    }
    for (int k = 0; k < n;) {
      const int x = px[k];
      // e: the last point of the block from k on in column x; where the pixels never
      // turn back, those points follow each other, so a halving search finds it.
      int e = k;
      if (!monotone) {
        while (e + 1 < n && px[e + 1] == x) ++e;
      } else if (px[n - 1] == x) {
        e = n - 1;
      } else {
        for (int other = n - 1; other - e > 1;) {
          const int mid = e + (other - e) / 2;
          (px[mid] == x ? e : other) = mid;
        }
      }
      if (x != colX) {
        const int i = start + k;
        if (!std::isfinite(ys[i])) {
          nullFrom = i;
          break;
        }
        openColumn(i, x);
        ++k;
      }
      if (k <= e) {
        int a = 0, b = 0;
        if (!mapY.PixelRange(ys + start + k, e + 1 - k, a, b)) {
          nullFrom = start + k;
          break;
        }
        lo = std::min(lo, a);
        hi = std::max(hi, b);
      }
      k = e + 1;
    }
  }
  if (!finished) closeColumn(nullFrom < 0 ? last : nullFrom - 1, nullptr);
  batch.Flush();
  // Ended on null points, PaintPoint left the state of the pass as it stands.
  if (!finished) {
    OldX = ox;
    OldY = oy;
    OldBottomPos = BottomPos;
    OldColor = colour;
  }
  if (nullFrom >= 0)
    for (int i = nullFrom; i <= last; ++i) PaintPoint(i);
  return true;
}

void TCustomSeries::DrawAllLine() {
  TCanvas3D& c = ParentCanvas();
  LoadLinePen(SeriesColor());
  std::vector<TPoint> run;
  auto flush = [&] {
    if (run.size() >= 2) c.Polyline(run);
    run.clear();
  };
  // The point before the range joins too: the clip cuts the line at the edge.
  const int from = std::max(FFirstVisibleIndex - 1, 0);
  const bool forward = DrawValuesForward();
  for (int k = from; k <= FLastVisibleIndex; ++k) {
    const int i = forward ? k : FLastVisibleIndex - (k - from);
    if (IsNull(i)) {
      if (FTreatNulls == tnDontPaint) flush();
      // A point without values cannot be drawn even when nulls are ignored.
      if (FTreatNulls != tnIgnore || !HasValues(i)) continue;
    }
    run.push_back({ClampPixel(CalcXPos(i)), ClampPixel(CalcYPos(i))});
  }
  flush();
}

int TCustomSeries::EdgeY(int ValueIndex, int EdgeX) {
  const double x0 = GetxValue(ValueIndex - 1), x1 = GetxValue(ValueIndex);
  if (x0 == x1) return CalcYPos(ValueIndex - 1);
  const double t = (XScreenToValue(EdgeX) - x0) / (x1 - x0);
  const double y0 = GetyValue(ValueIndex - 1), y1 = GetyValue(ValueIndex);
  const RUzedoAxis* V = GetVertAxis();
  double y;
  if (V && V->Logarithmic() && y0 > 0 && y1 > 0)
    y = std::exp(std::log(y0) + t * (std::log(y1) - std::log(y0)));
  else
    y = y0 + t * (y1 - y0);
  return CalcYPosValue(y);
}

void TCustomSeries::PaintPoint(int ValueIndex) {
  // A point without values has no place to join the line at even where nulls are
  // ignored: it is skipped over.
  if (FTreatNulls == tnIgnore && !HasValues(ValueIndex)) {
    FTreatNulls = tnSkip;
    try {
      PaintPoint(ValueIndex);
    } catch (...) {
      FTreatNulls = tnIgnore;
      throw;
    }
    FTreatNulls = tnIgnore;
    return;
  }
  const int i = ValueIndex;
  TCanvas3D& cv = ParentCanvas();
  const TColor c = GetValueColor(i);
  int X = CalcXPos(i), Y = CalcYPos(i);
  const bool forward = DrawValuesForward();
  const int first = FirstDisplayedIndex(), last = LastDisplayedIndex();

  if (FTreatNulls == tnSkip && c == clNone) {
    if (i == first) {
      // The line starts at the next point that has a value, in drawing order.
      const int step = forward ? 1 : -1;
      for (int k = i + step; k >= 0 && k < Count(); k += step)
        if (!IsNull(k)) {
          X = CalcXPos(k);
          Y = CalcYPos(k);
          break;
        }
    } else {
      X = OldX;
      Y = OldY;
    }
  }
  if (OldColor == clNone && FTreatNulls == tnDontPaint) {
    OldX = X;
    OldY = Y;
  }
  cv.Brush().SetColor(c);

  // The marker of the previous point: with the current colour when that point is a
  // skipped or ignored null, not at all when it is a gap.
  auto previousPointer = [&] {
    if (OldColor != clNone)
      DrawSeriesPointer(OldX, OldY, OldColor, forward ? i - 1 : i + 1);
    else if (FTreatNulls != tnDontPaint)
      DrawSeriesPointer(OldX, OldY, c, forward ? i - 1 : i + 1);
  };
  auto ownPointer = [&] {
    if (c != clNone) DrawSeriesPointer(X, Y, c, i);
  };
  // The piece of the segment from point i - 1 (outside the range) to point i, cut at
  // the chart rectangle's edge where point i - 1 lies beyond it.
  const int edgeX = (GetHorizAxis() && GetHorizAxis()->Inverted()) ? FParent->ChartRect.Right : FParent->ChartRect.Left;
  const bool entering = i == FFirstVisibleIndex && i > 0 && !IsNull(i - 1);

  if (i == first) {
    if (entering) {
      OldX = edgeX;
      OldY = EdgeY(i, edgeX);
      DrawSegment(i, OldX, OldY, X, Y, c, i - 1);
    }
    if (i == last) ownPointer();
  } else {
    if (FPointerBehind) previousPointer();
    DrawSegment(i, OldX, OldY, X, Y, c, i - 1);
    if (!FPointerBehind) previousPointer();
    // Drawn backwards (inverted axis), the range ends at its first index, whose
    // entering piece lies on the other side: draw it here, or the line would stop short
    // of the edge. Its hover index is that of the segment from i - 1 to i.
    if (entering && !forward) DrawSegment(i, edgeX, EdgeY(i, edgeX), X, Y, c, i - 2);
    if (i == last) ownPointer();
  }
  OldX = X;
  OldY = Y;
  OldBottomPos = BottomPos;
  OldColor = c;
}

void TCustomSeries::DrawSegment(int ValueIndex, int X0, int Y0, int X1, int Y1, TColor C, int HoverIndex) {
  if (X0 == X1 && Y0 == Y1) return;
  if (C == clNone && FTreatNulls != tnIgnore) return;
  if (FColorEachLine)
    C = GetValueColor(ValueIndex);
  else if (LinePen().Color() != SeriesColor())
    C = LinePen().Color();
  // An ignored null has no colour of its own: it joins the line in the series' colour.
  if (C == clNone) C = SeriesColor();

  TRect box{std::min(X0, X1), std::min(Y0, Y1), std::max(X0, X1), std::max(Y0, Y1)};
  if (box.Right == box.Left) ++box.Right;
  if (box.Bottom == box.Top) ++box.Bottom;
  if (!Intersects(box, IClientRect)) return;

  TPoint a{X0, Y0}, b{X1, Y1};
  if (FStairs) {
    // Stairs are horizontal and vertical pieces: clamping each coordinate keeps them so.
    a = {ClampPixel(X0), ClampPixel(Y0)};
    b = {ClampPixel(X1), ClampPixel(Y1)};
  } else if (!PullBackSegment(a, b)) {
    return;
  }

  TCanvas3D& cv = ParentCanvas();
  if (!ApplyHoverPen(HoverIndex))
    LoadLinePen(FColorEachLine || (FColorEachPoint && !FPointer->Visible()) ? C : SeriesColor());

  const bool blend = Transparency() > 0 && !cv.SupportsAlpha();
  std::unique_ptr<TDodBlend> saved;
  if (blend) {
    const int w = cv.Pen().Width();
    const TRect r{std::min(a.X, b.X) - w, std::min(a.Y, b.Y) - w, std::max(a.X, b.X) + w, std::max(a.Y, b.Y) + w};
    saved = cv.BeginBlending(r, static_cast<TDodTransparency>(Transparency()));
  }
  if (!FStairs) {
    cv.Line(a.X, a.Y, b.X, b.Y);
  } else if (FInvertedStairs) {
    cv.DoVertLine(a.X, a.Y, b.Y);
    cv.LineTo(b.X, b.Y);
  } else {
    cv.DoHorizLine(a.X, b.X, a.Y);
    cv.LineTo(b.X, b.Y);
  }
  if (blend) cv.EndBlending(std::move(saved));
}

void TCustomSeries::DrawSeriesPointer(int X, int Y, TColor C, int ValueIndex) {
  TSeriesPointer& p = FPointer->PointerFor(ValueIndex);
  if (!p.Visible()) return;
  if (p.Brush().Color() != clDefault && p.Brush().Style() != bsClear) C = p.Brush().Color();
  TCanvas3D& cv = ParentCanvas();
  p.PrepareCanvas(cv, C);
  ApplyPointerHoverPen(ValueIndex);
  const TSeriesPointerStyle style = OnGetPointerStyle ? OnGetPointerStyle(this, ValueIndex) : p.Style();
  const bool blend = p.Transparency() > 0 && !cv.SupportsAlpha();
  std::unique_ptr<TDodBlend> saved;
  if (blend) {
    int h = 0, v = 0;
    p.GetSizes(h, v);
    const int w = cv.Pen().Width();
    saved = cv.BeginBlending(TRect{X - h - w, Y - v - w, X + h + w + 1, Y + v + w + 1},
                             static_cast<TDodTransparency>(p.Transparency()));
  }
  cv.BeginElement("SeriesPointer");
  p.Draw(X, Y, C, style);
  cv.EndElement();
  if (blend) cv.EndBlending(std::move(saved));
}

}  // namespace rz
