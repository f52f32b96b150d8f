// A plain line series hands its segments to the device in one batch; a series of a
// class of its own is drawn point by point, each segment on its own. Both must give the
// same picture pixel for pixel: dense random walks of many sizes, the whole walk in view
// or zoomed so that the line leaves the chart rectangle (cut there, or not cut and then
// running over the chart's bounds into the picture around it), with the pens the batch
// writes directly and with those it passes on (styles, translucent colours, XOR, 3 pixels).
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "chart/axis/ChartAxis.h"
#include "chart/core/RUzedo.h"
#include "chart/series/LineSeries.h"
#include "platform/device/Graphics.h"

namespace rz::test {
namespace {

class TPointByPointSeries : public TLineSeries {
 public:
  using TLineSeries::TLineSeries;
};

constexpr int kW = 420, kH = 260;
// Room around the chart in the picture, where lines that are not cut may run on.
constexpr int kMargin = 20;

enum class TView { Whole, Zoomed, Uncut };

struct TLook {
  const char* Name;
  int Width;
  TPenStyle Style;
  TPenMode Mode;
  TColor Colour;  // clDefault: the palette's
};

// Draws a chart with two series of the same walks (the second a shifted copy) and
// answers its pixels.
template <class TSeries>
TDeviceBitmap Picture(const std::vector<double>& Y, const TLook& Look, TView View) {
  RUzedo chart(nullptr);
  chart.SetView3D(false);
  chart.SetClipPoints(View != TView::Uncut);
  chart.SetWidth(kW);
  chart.SetHeight(kH);
  for (int k = 0; k < 2; ++k) {
    auto* s = new TSeries(nullptr);
    s->SetParenrUzedo(&chart);
    s->BeginUpdate();
    for (std::size_t i = 0; i < Y.size(); ++i) s->AddXY(double(i), Y[i] + 7.5 * k);
    s->EndUpdate();
    s->LinePen().SetWidth(Look.Width);
    s->LinePen().SetStyle(Look.Style);
    s->LinePen().SetMode(Look.Mode);
    if (Look.Colour != clDefault) s->SetSeriesColor(Look.Colour);
  }
  if (View != TView::Whole && Y.size() > 2) {
    const double n = double(Y.size());
    chart.BottomAxis().SetMinMax(n * 0.2, n * 0.7);
    chart.LeftAxis().SetMinMax(Y[Y.size() / 2] - 6, Y[Y.size() / 2] + 6);
  }
  TBitmap window(kW + 2 * kMargin, kH + 2 * kMargin);
  chart.Draw(&window.Canvas(), TRect{kMargin, kMargin, kMargin + kW, kMargin + kH});
  return window.Pixels();
}

TEST(LineSeriesDense, BatchedLinesAreThePixelsOfSegmentBySegmentDrawing) {
  const TLook looks[] = {
      {"1 pixel", 1, psSolid, pmCopy, clDefault},
      {"dashed", 1, psDash, pmCopy, clDefault},
      {"translucent", 1, psSolid, pmCopy, 0x800000FFu},
      {"xor", 1, psSolid, pmXor, clDefault},
      {"3 pixels", 3, psSolid, pmCopy, clDefault},
  };
  std::mt19937 rng(77);
  std::normal_distribution<double> step(0.0, 1.0);
  for (int count : {2, 5, 60, 1000, 20000}) {
    std::vector<double> y{0};
    while (int(y.size()) < count) y.push_back(y.back() + step(rng) * (y.size() % 97 == 0 ? 40 : 1));
    for (const TLook& look : looks) {
      for (TView view : {TView::Whole, TView::Zoomed, TView::Uncut}) {
        const char* viewName[] = {", ", ", zoomed, ", ", zoomed and not cut, "};
        SCOPED_TRACE(std::string(look.Name) + viewName[int(view)] + std::to_string(count) + " points");
        const TDeviceBitmap batched = Picture<TLineSeries>(y, look, view);
        const TDeviceBitmap exact = Picture<TPointByPointSeries>(y, look, view);
        ASSERT_EQ(batched.Width(), exact.Width());
        ASSERT_EQ(batched.Height(), exact.Height());
        EXPECT_EQ(std::memcmp(batched.Data(), exact.Data(), sizeof(TPixel) * batched.Width() * batched.Height()), 0);
      }
    }
  }
}

// A chart with its axes fixed at 0..1000 and 0..100 and one series through the points.
template <class TSeries>
TDeviceBitmap FixedAxesPicture(const std::vector<double>& X, const std::vector<double>& Y, bool Cut,
                               RUzedoAxis::TPixelMap* MapX = nullptr, RUzedoAxis::TPixelMap* MapY = nullptr) {
  RUzedo chart(nullptr);
  chart.SetView3D(false);
  chart.SetWidth(kW);
  chart.SetHeight(kH);
  chart.SetClipPoints(Cut);
  chart.BottomAxis().SetMinMax(0, 1000);
  chart.LeftAxis().SetMinMax(0, 100);
  auto* s = new TSeries(nullptr);
  s->SetParenrUzedo(&chart);
  s->XValues().SetOrder(loNone);  // the points stay where they are given
  s->BeginUpdate();
  for (std::size_t i = 0; i < X.size(); ++i) s->AddXY(X[i], Y[i]);
  s->EndUpdate();
  TBitmap window(kW, kH);
  chart.Draw(&window.Canvas(), TRect{0, 0, kW, kH});
  if (MapX) *MapX = chart.BottomAxis().FastXMap();
  if (MapY) *MapY = chart.LeftAxis().FastYMap();
  return window.Pixels();
}

// The value a pixel map takes to Pixel + Fraction (|Fraction| < 0.5 lands on Pixel).
double ValueAt(const RUzedoAxis::TPixelMap& Map, int Pixel, double Fraction) {
  return Map.Minimum + (Pixel + Fraction - Map.Start) / (Map.Direction * Map.Scale);
}

TEST(LineSeriesDense, LinesAlongTheChartBoundsArePixelsOfSegmentBySegmentDrawing) {
  // A segment counts as in view by its box, whose far edges are open: a segment from
  // the bounds' first row or column outwards is left out although its first pixel lies
  // inside. Points placed by pixel, several to a column, keep crossing the top and
  // bottom of the chart's bounds (and its left and right ends), so that every way a
  // column and the segment leaving it can lie across them comes up.
  RUzedoAxis::TPixelMap mapX{}, mapY{};
  FixedAxesPicture<TLineSeries>({0, 1}, {0, 1}, true, &mapX, &mapY);
  std::mt19937 rng(5);
  std::vector<double> x, y;
  std::vector<std::size_t> columnStarts, insideColumns;
  for (int column = -3; column < kW + 3; ++column) {
    const int count = 1 + int(rng() % 6), edge = (column / 40) % 2 ? kH - 1 : 0;
    for (int k = 0; k < count; ++k) {
      (k == 0 ? columnStarts : insideColumns).push_back(x.size());
      x.push_back(ValueAt(mapX, column, -0.3 + 0.6 * k / count));
      y.push_back(ValueAt(mapY, edge - 4 + int(rng() % 9), 0.2));
      ASSERT_EQ(mapX(x.back()), column);
      ASSERT_EQ(mapY(y.back()), mapY(ValueAt(mapY, mapY(y.back()), 0)));
    }
  }
  // Null points (a coordinate that is not finite) in some of the pictures: first, at the
  // start of a column, inside one, around 1024 (where work may be split), and last.
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const std::optional<double> none;
  const std::pair<std::optional<double>, std::optional<double>> nulls[] = {
      {none, none}, {nan, none}, {-inf, none}, {inf, none}, {none, nan}, {none, inf}, {none, -inf}};
  for (const auto& [nullX, nullY] : nulls)
    for (std::size_t at : {std::size_t(0), columnStarts[columnStarts.size() / 3], insideColumns[insideColumns.size() / 2],
                           std::size_t(1024), std::size_t(1025), x.size() - 1}) {
      std::vector<double> nx = x, ny = y;
      nx[at] = nullX.value_or(x[at]);
      ny[at] = nullY.value_or(y[at]);
      for (bool cut : {true, false}) {
        SCOPED_TRACE(std::string(cut ? "cut at the chart rectangle" : "not cut") + ", null (" +
                     std::to_string(nx[at]) + ", " + std::to_string(ny[at]) + ") at " + std::to_string(at));
        const TDeviceBitmap batched = FixedAxesPicture<TLineSeries>(nx, ny, cut);
        const TDeviceBitmap exact = FixedAxesPicture<TPointByPointSeries>(nx, ny, cut);
        EXPECT_EQ(std::memcmp(batched.Data(), exact.Data(), sizeof(TPixel) * kW * kH), 0);
      }
    }
}

}  // namespace
}  // namespace rz::test
