// TCustomSeries: settings, visible range, axis margins, legend symbol and hit testing.
// The drawing of points and segments is in CustomSeriesDraw.cpp.
#include "chart/series/CustomSeries.h"

#include <algorithm>
#include <cmath>

#include "chart/axis/ChartAxis.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/CustomChart.h"
#include "platform/base/Rounding.h"
#include "platform/vcl/FormValue.h"

namespace rz {

bool TCustomLineSeries::ReadProperty(const std::string& Path, const TFormValue& Value) {
  const TPropertyPath p = SplitPropertyPath(Path);
  if (p.Head == "LinePen" && !p.Tail.empty()) return FPen->ReadProperty(p.Tail, Value);
  return RUzedoSeries::ReadProperty(Path, Value);
}

// ---- creation and settings -------------------------------------------------------------

TCustomSeries::TCustomSeries(TComponent* AOwner) : TCustomLineSeries(AOwner) {
  FPointer = std::make_unique<TSeriesPointerItems>(this, [this] { Repaint(); });
  FHoverElement = THoverElements{heCurrent};
  // The brush's own BackColor default is clNone; a series leaves both colours to its
  // series colour.
  TNotifySuspend quiet(*FBrush);
  FBrush->SetColor(clDefault);
  FBrush->SetBackColor(clDefault);
}

TCustomSeries::~TCustomSeries() = default;

namespace {
template <class T>
bool Store(T& Field, const T& Value) {
  if (Field == Value) return false;
  Field = Value;
  return true;
}
}  // namespace

void TCustomSeries::SetClickableLine(bool Value) { Store(FClickableLine, Value); }
void TCustomSeries::SetClickTolerance(int Value) { Store(FClickTolerance, Value); }
void TCustomSeries::SetColorEachLine(bool Value) {
  if (Store(FColorEachLine, Value)) Repaint();
}
void TCustomSeries::SetDark3D(bool Value) {
  if (Store(FDark3D, Value)) Repaint();
}
void TCustomSeries::SetDrawArea(bool Value) {
  if (Store(FDrawArea, Value)) Repaint();
}
void TCustomSeries::SetDrawLine(bool Value) {
  if (Store(FDrawLine, Value)) Repaint();
}
void TCustomSeries::SetDrawStyle(TCustomSeriesDrawStyle Value) {
  if (Store(FDrawStyle, Value)) Repaint();
}
void TCustomSeries::SetInflateMargins(bool Value) {
  if (Store(FInflateMargins, Value)) Repaint();
}
void TCustomSeries::SetInvertedStairs(bool Value) {
  if (Store(FInvertedStairs, Value)) Repaint();
}
void TCustomSeries::SetLineHeight(int Value) {
  if (Store(FLineHeight, Value)) Repaint();
}
void TCustomSeries::SetPointerBehind(bool Value) {
  if (Store(FPointerBehind, Value)) Repaint();
}
void TCustomSeries::SetStairs(bool Value) {
  if (Store(FStairs, Value)) Repaint();
}
void TCustomSeries::SetStacked(TCustomSeriesStack Value) {
  if (Store(FStacked, Value)) Repaint();
}
void TCustomSeries::SetAreaColor(TColor Value) {
  if (Store(FAreaColor, Value)) Repaint();
}

TDodHiddenPen& TCustomSeries::OutLine() {
  if (!FOutLine) FOutLine = std::make_unique<TDodHiddenPen>(RepaintEvent());
  return *FOutLine;
}

bool TCustomSeries::ChartIs3D() const { return FParent && FParent->View3D(); }

bool TCustomSeries::ReadProperty(const std::string& Path, const TFormValue& Value) {
  if (Path == "ClickableLine") return SetClickableLine(Value.AsBoolean()), true;
  if (Path == "ClickTolerance") return SetClickTolerance(Value.AsInteger()), true;
  if (Path == "ColorEachLine") return SetColorEachLine(Value.AsBoolean()), true;
  if (Path == "Dark3D") return SetDark3D(Value.AsBoolean()), true;
  if (Path == "DrawArea") return SetDrawArea(Value.AsBoolean()), true;
  if (Path == "DrawStyle")
    return SetDrawStyle(Value.AsEnumOf<TCustomSeriesDrawStyle>({"dsSegments", "dsAll", "dsCurve"})), true;
  if (Path == "InflateMargins") return SetInflateMargins(Value.AsBoolean()), true;
  if (Path == "InvertedStairs") return SetInvertedStairs(Value.AsBoolean()), true;
  if (Path == "LineHeight") return SetLineHeight(Value.AsInteger()), true;
  if (Path == "PointerBehind") return SetPointerBehind(Value.AsBoolean()), true;
  if (Path == "Stairs") return SetStairs(Value.AsBoolean()), true;
  if (Path == "Stacked")
    return SetStacked(Value.AsEnumOf<TCustomSeriesStack>({"cssNone", "cssOverlap", "cssStack", "cssStack100"})),
           true;
  if (Path == "AreaColor") return SetAreaColor(Value.AsColor()), true;
  const TPropertyPath p = SplitPropertyPath(Path);
  if (!p.Tail.empty()) {
    if (p.Head == "Pointer") return FPointer->ReadProperty(p.Tail, Value);
    if (p.Head == "OutLine") return OutLine().ReadProperty(p.Tail, Value);
  }
  return TCustomLineSeries::ReadProperty(Path, Value);
}

// ---- visible range ---------------------------------------------------------------------

void TCustomSeries::CalcFirstLastVisibleIndex() {
  RUzedoSeries::CalcFirstLastVisibleIndex();
  // Nothing on screen by value: markers near the edge do not bring a series back.
  if (FFirstVisibleIndex < 0) return;
  const int n = Count();
  const RUzedoValueList& X = *NotMandatoryValueList;
  int first = FFirstVisibleIndex, last = FLastVisibleIndex;
  // Points whose marker still reaches into the chart rectangle, and points sharing
  // the X of the range's ends, are drawn too.
  while (last < n - 1 && IsPointOnScreen(last + 1)) ++last;
  while (last >= 0 && last < n - 1 && X[last + 1] == X[last]) ++last;
  while (first > 0 && IsPointOnScreen(first - 1)) --first;
  while (first > 0 && X[first - 1] == X[first]) --first;
  FFirstVisibleIndex = first;
  FLastVisibleIndex = last;
}

bool TCustomSeries::IsPointOnScreen(int ValueIndex) {
  if (!FParent) return false;
  const int x = CalcXPos(ValueIndex), y = CalcYPos(ValueIndex);
  const int h = FPointer->HorizSize(), v = FPointer->VertSize();
  const TRect& R = FParent->ChartRect;
  return std::max(x - h, R.Left) < std::min(x + h, R.Right) && std::max(y - v, R.Top) < std::min(y + v, R.Bottom);
}

// ---- margins ---------------------------------------------------------------------------

int TCustomSeries::PointerMargin(const TSeriesPointer& P, bool Horizontal) const {
  if (!P.Visible() || !P.InflateMargins()) return 0;
  // The outline pen reaches half its width beyond the marker; the horizontal rule
  // keeps one pixel more for the centre pixel.
  int e = 1;
  if (P.Pen().Visible()) e = P.Pen().Width() / 2 + (Horizontal ? 1 : 0);
  return (Horizontal ? P.HorizSize() : P.VertSize()) + e;
}

int TCustomSeries::LinePenMargin(int W) const {
  if (FStairs) return W;
  return W >= 2 ? static_cast<int>(Round(W * 0.5)) + 1 : 0;
}

void TCustomSeries::QueryHorizMargins(int& LeftMargin, int& RightMargin) {
  LeftMargin = RightMargin = 0;
  if (FPointer->ItemCount() > 0 && Count() > 0) {
    LeftMargin = PointerMargin(FPointer->PointerFor(0), true);
    RightMargin = PointerMargin(FPointer->PointerFor(Count() - 1), true);
  } else {
    LeftMargin = RightMargin = PointerMargin(*FPointer, true);
  }
  if (FInflateMargins && FDrawLine) {
    int m = LinePenMargin(LinePen().Width());
    if (FOutLine && FOutLine->Visible()) m = std::max(m, LinePenMargin(FOutLine->Width()));
    LeftMargin = std::max(LeftMargin, m);
    RightMargin = std::max(RightMargin, m);
  }
}

void TCustomSeries::QueryVertMargins(int& TopMargin, int& BottomMargin) {
  TopMargin = BottomMargin = PointerMargin(*FPointer, false);
  if (FInflateMargins && FDrawLine) {
    int m = LinePenMargin(LinePen().Width());
    if (FOutLine && FOutLine->Visible()) m = std::max(m, LinePenMargin(FOutLine->Width()));
    TopMargin = std::max(TopMargin, m);
    BottomMargin = std::max(BottomMargin, m);
  }
}

// ---- legend symbol ---------------------------------------------------------------------

void TCustomSeries::PaintLegendSymbol(int ValueIndex, const TRect& Rect) {
  if (FPointer->Visible()) {
    if (FPointerBehind) {
      PointerSymbol(ValueIndex, Rect);
      if (FDrawLine) LineSymbol(ValueIndex, Rect);
    } else {
      if (FDrawLine) LineSymbol(ValueIndex, Rect);
      PointerSymbol(ValueIndex, Rect);
    }
  } else if (FDrawLine && !FDrawArea) {
    LineSymbol(ValueIndex, Rect);
  } else {
    RUzedoSeries::PaintLegendSymbol(ValueIndex, Rect);
  }
}

void TCustomSeries::LineSymbol(int ValueIndex, const TRect& Rect) {
  TCanvas3D& c = ParentCanvas();
  if (ChartIs3D()) {
    c.Rectangle(Rect);
    return;
  }
  if (!ApplyHoverPen(ValueIndex)) {
    const auto* chart = dynamic_cast<const TCustomChart*>(FParent);
    if (chart && chart->LegendPen) {
      // The legend gives its symbols a pen of their own.
      c.AssignVisiblePen(*chart->LegendPen);
    } else {
      const TColor symbol = ValueIndex == -1 ? SeriesColor() : LegendItemColor(ValueIndex);
      // A line pen left black (its default) draws in the series' colour.
      LoadLinePen(LinePen().Color() == clBlack ? symbol : LinePen().Color());
    }
  }
  // A thick line must not spill over the neighbouring rows.
  const int cap = Rect.Height() / 2;
  if (cap >= 1 && c.Pen().Width() > cap) c.Pen().SetWidth(cap);
  const bool blend = Transparency() > 0 && !c.SupportsAlpha();
  std::unique_ptr<TDodBlend> b;
  if (blend) b = c.BeginBlending(Rect, static_cast<TDodTransparency>(Transparency()));
  c.DoHorizLine(Rect.Left, Rect.Right, (Rect.Top + Rect.Bottom) / 2);
  if (blend) c.EndBlending(std::move(b));
}

void TCustomSeries::PointerSymbol(int ValueIndex, const TRect& Rect) {
  TSeriesPointer& p = ValueIndex >= 0 ? FPointer->PointerFor(ValueIndex) : *FPointer;
  TColor col = ValueIndex == -1 ? SeriesColor() : LegendItemColor(ValueIndex);
  if (col == clNone) return;
  if (p.Brush().Color() != clDefault && p.Brush().Style() != bsClear) col = p.Brush().Color();
  TCanvas3D& c = ParentCanvas();
  p.PrepareCanvas(c, col);
  int h = 0, v = 0;
  p.GetSizes(h, v);
  // The marker keeps inside the symbol rectangle.
  h = std::max(1, std::min(h, (Rect.Width() - 1) / 2));
  v = std::max(1, std::min(v, (Rect.Height() - 1) / 2));
  const TSeriesPointerStyle style = OnGetPointerStyle && ValueIndex >= 0 ? OnGetPointerStyle(this, ValueIndex) : p.Style();
  p.DrawPointer(c, false, (Rect.Left + Rect.Right) / 2, (Rect.Top + Rect.Bottom) / 2, h, v, col, style);
}

// ---- hit testing -----------------------------------------------------------------------

bool TCustomSeries::PointerHit(int ValueIndex, int X, int Y, int MouseX, int MouseY) {
  TSeriesPointer& p = FPointer->PointerFor(ValueIndex);
  const TSeriesPointerStyle style = OnGetPointerStyle ? OnGetPointerStyle(this, ValueIndex) : p.Style();
  if (style == psNothing) return false;
  int h = 0, v = 0;
  p.GetSizes(h, v);
  if (std::abs(X - MouseX) < FClickTolerance + h && std::abs(Y - MouseY) < FClickTolerance + v) {
    IClickedPart = scpPointer;
    return true;
  }
  return false;
}

bool TCustomSeries::PointNearSegment(const TPoint& P, int x0, int y0, int x1, int y1, int Tolerance) {
  if ((P.X == x0 && P.Y == y0) || (P.X == x1 && P.Y == y1)) return true;
  const float px = static_cast<float>(P.X), py = static_cast<float>(P.Y);
  const float ax = static_cast<float>(x0), ay = static_cast<float>(y0);
  const float dx = static_cast<float>(x1) - ax, dy = static_cast<float>(y1) - ay;
  const float len2 = dx * dx + dy * dy;
  auto dist = [&](float qx, float qy) { return std::sqrt((px - qx) * (px - qx) + (py - qy) * (py - qy)); };
  float d;
  if (len2 == 0) {
    d = dist(ax, ay);
  } else {
    const float t = ((px - ax) * dx + (py - ay) * dy) / len2;
    if (t < 0)
      d = dist(ax, ay);
    else if (t > 1)
      d = dist(static_cast<float>(x1), static_cast<float>(y1));
    else
      d = dist(ax + t * dx, ay + t * dy);
  }
  // An undefined distance counts as near.
  return !(d > static_cast<float>(Tolerance) + 1.0f);
}

int TCustomSeries::Clicked(int X, int Y) {
  if (FParent) {
    const TPoint p = ParentCanvas().Calculate2DPosition(X, Y, 0);
    X = p.X;
    Y = p.Y;
  }
  const RUzedoAxis* H = GetHorizAxis();
  const RUzedoAxis* V = GetVertAxis();
  if (!H || !V) return -1;
  if (X < H->IStartPos || X > H->IEndPos || Y < V->IStartPos || Y > V->IEndPos) return -1;
  const int base = RUzedoSeries::Clicked(X, Y);
  if (base != -1) return base;
  if (FFirstVisibleIndex < 0 || FLastVisibleIndex < 0) return -1;
  OldBottomPos = 0;
  const int start = FClickableLine ? std::max(FFirstVisibleIndex - 1, 0) : FFirstVisibleIndex;
  const bool ascending = !H->Inverted();
  const TPoint mouse{X, Y};
  bool hasPrevious = false;
  int prevX = 0, prevY = 0;
  auto visit = [&](int i) -> int {
    FPointer->SetHoverIndex(-1);
    if (i >= Count()) return -1;
    if (!HasValues(i)) {  // nothing of it was drawn: nothing to hit, no segment to it
      hasPrevious = false;
      return -1;
    }
    const int px = CalcXPos(i), py = CalcYPos(i);
    int result = -1;
    if (FPointer->PointerFor(i).Visible() && PointerHit(i, px, py, X, Y)) {
      FPointer->SetHoverIndex(i);
      result = i;
    } else if (px == X && py == Y) {
      IClickedPart = scpSegment;
      result = i;
    } else if (FClickableLine && hasPrevious && PointNearSegment(mouse, px, py, prevX, prevY, FClickTolerance)) {
      IClickedPart = scpSegment;
      result = ascending ? i - 1 : i;
    }
    hasPrevious = true;
    prevX = px;
    prevY = py;
    return result;
  };
  int from = start, to = FLastVisibleIndex;
  if (from <= to) {
    FPointer->SetHoverIndex(-1);  // as the first visit would
    NearPointerRange(X, from, to);
  }
  if (ascending) {
    for (int i = from; i <= to; ++i)
      if (const int r = visit(i); r != -1) return r;
  } else {
    for (int i = to; i >= from; --i)
      if (const int r = visit(i); r != -1) return r;
  }
  return -1;
}

void TCustomSeries::NearPointerRange(int X, int& From, int& To) {
  // Only a point whose pixel column lies within the reach of a marker or of the
  // tolerance around a segment can be hit, and only a segment whose columns meet that
  // band. Where the columns of the points go one way with the index (ascending values,
  // a conversion that never turns back), the points before the band are those up to the
  // last one on its near side, found by halving, and likewise after it; these two points
  // stay in as the ends of the first and last segment that may cross the band, so the
  // walk gives the answer of walking every point in the same order.
  const RUzedoAxis* H = GetHorizAxis();
  if (!YMandatory || !H || H->Logarithmic() || FPointer->ItemCount() > 0 || !SearchableX()) return;
  int h = 0;
  if (FPointer->Visible()) {
    int v = 0;
    FPointer->GetSizes(h, v);
  }
  // Wider than needed: the distance to a segment is measured in single precision.
  const long long reach = std::max<long long>(FClickTolerance, 0) + std::max(h, 1) + 2;
  const long long bandLo = X - reach, bandHi = X + reach;
  const bool up = !H->Inverted();
  // The last index in From..To whose column lies before the band in walking order, and
  // the first one after it.
  auto before = [&](int i) {
    const long long x = CalcXPos(i);
    return up ? x < bandLo : x > bandHi;
  };
  auto after = [&](int i) {
    const long long x = CalcXPos(i);
    return up ? x > bandHi : x < bandLo;
  };
  int lo = From, hi = To + 1;  // first index not before the band
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    (before(mid) ? lo = mid + 1 : hi = mid);
  }
  const int a = std::max(From, lo - 1);
  lo = a;
  hi = To + 1;  // first index after the band
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    (after(mid) ? hi = mid : lo = mid + 1);
  }
  From = a;
  To = std::min(To, lo);
}

}  // namespace rz
