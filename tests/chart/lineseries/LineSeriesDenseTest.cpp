// A plain line series hands its segments to the device in one batch; a series of a
// class of its own is drawn point by point, each segment on its own. Both must give the
// same picture pixel for pixel: dense random walks of many sizes, the whole walk in view
// or zoomed so that the line leaves the chart rectangle, with the pens the batch writes
// directly and with those it passes on (styles, translucent colours, XOR, 3 pixels).
#include <gtest/gtest.h>

#include <cstring>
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
TDeviceBitmap Picture(const std::vector<double>& Y, const TLook& Look, bool Zoomed) {
  RUzedo chart(nullptr);
  chart.SetView3D(false);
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
  if (Zoomed && Y.size() > 2) {
    const double n = double(Y.size());
    chart.BottomAxis().SetMinMax(n * 0.2, n * 0.7);
    chart.LeftAxis().SetMinMax(Y[Y.size() / 2] - 6, Y[Y.size() / 2] + 6);
  }
  TBitmap window(kW, kH);
  chart.Draw(&window.Canvas(), TRect{0, 0, kW, kH});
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
      for (bool zoomed : {false, true}) {
        SCOPED_TRACE(std::string(look.Name) + (zoomed ? ", zoomed, " : ", ") + std::to_string(count) + " points");
        const TDeviceBitmap batched = Picture<TLineSeries>(y, look, zoomed);
        const TDeviceBitmap exact = Picture<TPointByPointSeries>(y, look, zoomed);
        ASSERT_EQ(batched.Width(), exact.Width());
        EXPECT_EQ(std::memcmp(batched.Data(), exact.Data(), sizeof(TPixel) * kW * kH), 0);
      }
    }
  }
}

}  // namespace
}  // namespace rz::test
