// The chart panel at the program's size (497 x 250): one full picture (background,
// layout, axes' ranges and room, walls, eight series of 25 points drawn as lines) and one
// repaint served from the off-screen buffer, beside a plain copy of a 497 x 250 32-bit
// buffer measured in the same run as the yardstick.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "chart/canvas/Canvas3D.h"
#include "chart/core/RUzedo.h"
#include "chart/series/Series.h"
#include "platform/device/DeviceBitmap.h"
#include "platform/vcl/Form.h"

namespace rz {
namespace {

constexpr int kW = 497, kH = 250;

// Lines from point to point in the series colour: the work a line series does per
// point, without its extras.
class TBenchLineSeries : public RUzedoSeries {
 public:
  using RUzedoSeries::RUzedoSeries;
  void PaintPoint(int i) override {
    const int x = CalcXPos(i), y = CalcYPos(i);
    if (i > FirstValueIndex()) {
      TCanvas3D& c = ParentCanvas();
      c.AssignVisiblePenColor(Pen(), GetValueColor(i));
      c.Line(OldX, OldY, x, y);
    }
    OldX = x;
    OldY = y;
  }

 private:
  int OldX = 0, OldY = 0;
};

struct TBenchChart {
  TBenchChart() {
    form = new TForm(nullptr);
    form->SetBounds(0, 0, 624, 441);
    chart = new RUzedo(form);
    chart->SetParent(form);
    chart->SetBounds(88, 80, kW, kH);
    chart->SetView3D(false);
    chart->SetColorPaletteIndex(13);
    for (int k = 0; k < 8; ++k) {
      auto* s = new TBenchLineSeries(form);
      s->SetParenrUzedo(chart);
      for (int i = 0; i < 25; ++i) s->AddY(100 + 80 * k + 37 * ((i * 7 + k) % 5));
    }
    chart->PaintWindow();
  }
  ~TBenchChart() { delete form; }
  TForm* form;
  RUzedo* chart;
};

void BM_MemcpyChartBuffer(benchmark::State& state) {
  std::vector<TPixel> a(std::size_t(kW) * kH, 0x123456), b(a.size());
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), a.size() * sizeof(TPixel));
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemcpyChartBuffer);

void BM_ChartFullPicture(benchmark::State& state) {
  TBenchChart b;
  for (auto _ : state) {
    b.chart->Invalidate();
    b.chart->PaintWindow();
    benchmark::ClobberMemory();
  }
  state.counters["pictures"] = b.chart->PaintCount();
}
BENCHMARK(BM_ChartFullPicture);

void BM_ChartBufferRepaint(benchmark::State& state) {
  TBenchChart b;
  for (auto _ : state) {
    b.chart->PaintWindow();
    benchmark::ClobberMemory();
  }
  state.counters["pictures"] = b.chart->PaintCount();
}
BENCHMARK(BM_ChartBufferRepaint);

}  // namespace
}  // namespace rz
