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

// Indices First .. Last (inclusive) of the points whose X lies in [Low, High], found by
// binary search; an empty range when none does.
void AscendingRange(const RUzedoSeries& Series, double Low, double High, int& First, int& Last) {
  const double* begin = Series.XValues().Values().data();
  const double* end = begin + Series.Count();
  First = int(std::lower_bound(begin, end, Low) - begin);
  Last = int(std::upper_bound(begin, end, High) - begin) - 1;
}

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
  const TRect& r = Chart.ChartRect;
  std::optional<TReadoutPoint> best;
  long long bestDistance = (long long)Reach * Reach;
  for (RUzedoSeries* s : DrawingOrder(Chart)) {
    if (!s->Active() || s->Count() == 0) continue;
    int first = 0, last = s->Count() - 1;
    if (s->XValues().Order() == loAscending) {
      // One pixel more on each side: a point's pixel is its position rounded, so a point
      // up to half a pixel beyond the reach still lands on its last pixel.
      const double a = s->XScreenToValue(Pointer.X - Reach - 1), b = s->XScreenToValue(Pointer.X + Reach + 1);
      if (std::isnan(a) || std::isnan(b)) continue;
      AscendingRange(*s, std::min(a, b), std::max(a, b), first, last);
    }
    for (int i = first; i <= last; ++i) {
      if (s->IsNull(i)) continue;
      const int x = s->CalcXPos(i), y = s->CalcYPos(i);
      if (x < r.Left || x > r.Right || y < r.Top || y > r.Bottom) continue;
      const long long dx = x - Pointer.X, dy = y - Pointer.Y;
      const long long d = dx * dx + dy * dy;
      if (d > bestDistance) continue;
      bestDistance = d;
      best = TReadoutPoint{s, i, s->XValue(i), s->YValue(i), {x, y}};
    }
  }
  return best;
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
