#include "app/ValueReadout.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "chart/attributes/DodBrush.h"
#include "chart/attributes/DodFont.h"
#include "chart/attributes/DodPen.h"
#include "chart/axis/ChartAxis.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/series/Series.h"

namespace rz {

namespace {

// The series in the order they are drawn: the list, then the one drawn on top.
std::vector<RUzedoSeries*> DrawingOrder(TCustomAxisPanel& Chart) {
  std::vector<RUzedoSeries*> order;
  for (RUzedoSeries* s : Chart.SeriesList())
    if (s != Chart.SeriesOnTop()) order.push_back(s);
  if (Chart.SeriesOnTop()) order.push_back(Chart.SeriesOnTop());
  return order;
}

// The search for the nearest point: the best so far, and the rule for ties (of equal
// distance, the point drawn later wins: a later series, then a later point).
struct TNearestSearch {
  TPoint Pointer;
  TRect Rect;
  long long Distance;
  int Rank = -1;
  std::optional<TReadoutPoint> Best;

  void Consider(RUzedoSeries& S, int Rank_, int I) {
    if (S.IsNull(I)) return;
    const int x = S.CalcXPos(I), y = S.CalcYPos(I);
    if (x < Rect.Left || x > Rect.Right || y < Rect.Top || y > Rect.Bottom) return;
    const long long dx = x - Pointer.X, dy = y - Pointer.Y;
    const long long d = dx * dx + dy * dy;
    if (d > Distance) return;
    if (d == Distance && Best && (Rank_ < Rank || (Rank_ == Rank && I < Best->Index))) return;
    Distance = d;
    Rank = Rank_;
    Best = TReadoutPoint{&S, I, S.XValue(I), S.YValue(I), {x, y}};
  }

  // Squared pixel distance from the pointer to the box [X0, X1] x [Y0, Y1] (any order).
  long long LeastDistance(int X0, int X1, int Y0, int Y1) const {
    auto gap = [](int P, int A, int B) -> long long {
      const int lo = std::min(A, B), hi = std::max(A, B);
      return P < lo ? lo - P : P > hi ? P - hi : 0;
    };
    const long long dx = gap(Pointer.X, X0, X1), dy = gap(Pointer.Y, Y0, Y1);
    return dx * dx + dy * dy;
  }

  // Points First .. Last of a series whose X ascends: a stretch whose pixels (its X from
  // its ends, its Y from the least and greatest value in the value list's index) cannot
  // come within the best distance is passed over whole, so a move costs a few halving
  // steps rather than a walk over every point near the pointer's column.
  void Stretch(RUzedoSeries& S, int Rank_, int First, int Last) {
    if (Last - First < 32) {
      for (int i = First; i <= Last; ++i) Consider(S, Rank_, i);
      return;
    }
    const TValueExtent e = S.YValues().Extent(First, Last);
    if (!e.Finite) return;
    if (LeastDistance(S.CalcXPos(First), S.CalcXPos(Last), S.CalcYPosValue(e.Min), S.CalcYPosValue(e.Max)) > Distance)
      return;
    const int middle = First + (Last - First) / 2;
    Stretch(S, Rank_, First, middle);
    Stretch(S, Rank_, middle + 1, Last);
  }
};

std::string Shortest(double V) {
  char text[32];
  const auto r = std::to_chars(text, text + sizeof text, V);
  return std::string(text, r.ptr);
}

std::string WithPrecision(double V, int Digits) {
  char text[48];
  const auto r = std::to_chars(text, text + sizeof text, V, std::chars_format::general, Digits);
  return std::string(text, r.ptr);
}

// Y with as few significant digits as tell it from the values of its neighbours (the
// shortest exact form when nothing less does).
std::string DistinctY(RUzedoSeries& Series, int Index) {
  const double y = Series.YValue(Index);
  std::vector<double> neighbours;
  for (int k : {Index - 1, Index + 1})
    if (k >= 0 && k < Series.Count() && !Series.IsNull(k) && Series.YValue(k) != y) neighbours.push_back(Series.YValue(k));
  for (int digits = 3; digits < 17; ++digits) {
    const std::string text = WithPrecision(y, digits);
    if (std::none_of(neighbours.begin(), neighbours.end(),
                     [&](double n) { return WithPrecision(n, digits) == text; }))
      return text;
  }
  return Shortest(y);
}

}  // namespace

std::optional<TReadoutPoint> NearestPoint(TCustomAxisPanel& Chart, TPoint Pointer, int Reach) {
  TNearestSearch search{Pointer, Chart.ChartRect, (long long)Reach * Reach, -1, std::nullopt};
  const std::vector<RUzedoSeries*> order = DrawingOrder(Chart);
  for (int rank = 0; rank < int(order.size()); ++rank) {
    RUzedoSeries& s = *order[std::size_t(rank)];
    if (!s.Active() || s.Count() == 0) continue;
    if (s.XValues().Order() == loAscending && s.XValues().Ascending()) {
      // One pixel more on each side: a point's pixel is its position rounded, so a point
      // up to half a pixel beyond the reach still lands on its last pixel.
      const double a = s.XScreenToValue(Pointer.X - Reach - 1), b = s.XScreenToValue(Pointer.X + Reach + 1);
      if (std::isnan(a) || std::isnan(b)) continue;
      const int first = s.XValues().LowerBound(std::min(a, b)), last = s.XValues().UpperBound(std::max(a, b)) - 1;
      if (first <= last) search.Stretch(s, rank, first, last);
    } else {
      for (int i = 0; i < s.Count(); ++i) search.Consider(s, rank, i);
    }
  }
  return search.Best;
}

std::vector<std::string> ReadoutLines(TCustomAxisPanel& Chart, const TReadoutPoint& Point) {
  RUzedoAxis& bottom = Chart.BottomAxis();
  return {Point.Series->TitleOrName(), bottom.Title().Caption().empty() ? "X: " + bottom.LabelValue(Point.X)
                                                                         : bottom.Title().Caption() + ": " + bottom.LabelValue(Point.X),
          "Y: " + DistinctY(*Point.Series, Point.Index)};
}

std::string ReadoutClipboardText(const TReadoutPoint& Point) {
  return Point.Series->TitleOrName() + "\t" + Shortest(Point.X) + "\t" + Shortest(Point.Y);
}

void DrawTextBox(TCanvas3D& Canvas, const TRect& Bounds, TPoint Origin, const std::vector<std::string>& Lines,
                 TColor FirstColor) {
  TDodFont font;
  Canvas.AssignFont(font);
  const int padding = 4, lineHeight = Canvas.FontHeight();
  int width = 0;
  for (const std::string& line : Lines) width = std::max(width, Canvas.TextWidth(line));
  const int w = width + 2 * padding, h = int(Lines.size()) * lineHeight + 2 * padding;
  // Beside the pointer, on whichever side the box fits, and never outside the bounds.
  int left = Origin.X + 12, top = Origin.Y + 12;
  if (left + w > Bounds.Right) left = Origin.X - 12 - w;
  if (top + h > Bounds.Bottom) top = Origin.Y - 12 - h;
  left = std::max(Bounds.Left, std::min(left, Bounds.Right - w));
  top = std::max(Bounds.Top, std::min(top, Bounds.Bottom - h));

  TDodPen frame;
  frame.SetColor(clBlack);
  Canvas.AssignVisiblePen(frame);
  TDodBrush fill;
  fill.SetColor(clWhite);
  Canvas.AssignBrush(fill);
  Canvas.Rectangle(left, top, left + w, top + h);
  Canvas.SetBackMode(cbmTransparent);
  for (std::size_t k = 0; k < Lines.size(); ++k) {
    font.SetColor(k == 0 ? FirstColor : clBlack);
    Canvas.AssignFont(font);
    Canvas.TextOut(left + padding, top + padding + int(k) * lineHeight, Lines[k]);
  }
}

void DrawReadout(TCanvas3D& Canvas, const TRect& Bounds, TPoint Pointer, const TReadoutPoint& Point,
                 const std::vector<std::string>& Lines) {
  const TColor color = Point.Series->SeriesColor();
  TDodPen ring;
  ring.SetColor(color);
  ring.SetWidth(2);
  Canvas.AssignVisiblePen(ring);
  TDodBrush inside;
  inside.SetColor(clWhite);
  Canvas.AssignBrush(inside);
  Canvas.Ellipse(Point.Pixel.X - 4, Point.Pixel.Y - 4, Point.Pixel.X + 5, Point.Pixel.Y + 5);
  DrawTextBox(Canvas, Bounds, Pointer, Lines, color);
}

}  // namespace rz
