// The mouse on the program's own chart, each figure with the picture it causes, as a
// ratio ("xFloor") to a memset + memcpy of the 497 x 250 32-bit buffer timed in the same
// run: a move onto a legend row and within it, a move that changes nothing, a move onto
// a line segment, one zoom drag and one wheel notch.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "app/Main.h"
#include "chart/core/RUzedo.h"
#include "chart/legend/ChartLegend.h"
#include "chart/series/LineSeries.h"
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/device/DeviceBitmap.h"
#include "platform/vcl/Application.h"

namespace rz {
namespace {

constexpr int kW = 497, kH = 250;

// Seconds of one memset + memcpy of the chart's buffer: the best of a few rounds.
double FloorSeconds() {
  static const double seconds = [] {
    std::vector<TPixel> a(std::size_t(kW) * kH), b(a.size());
    double best = 1e9;
    for (int round = 0; round < 20; ++round) {
      const auto t0 = std::chrono::steady_clock::now();
      for (int i = 0; i < 200; ++i) {
        std::memset(a.data(), i, a.size() * sizeof(TPixel));
        std::memcpy(b.data(), a.data(), a.size() * sizeof(TPixel));
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
      }
      const std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
      best = std::min(best, d.count() / 200);
    }
    return best;
  }();
  return seconds;
}

// Per-iteration time over the floor, and pictures drawn per iteration.
void Report(benchmark::State& state, int Pictures) {
  state.counters["xFloor"] = benchmark::Counter(static_cast<double>(state.iterations()) * FloorSeconds(),
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["pictures"] =
      benchmark::Counter(Pictures, benchmark::Counter::kAvgIterations);
}

// The program as it starts, with its own form on the headless host.
struct TProgram {
  TProgram() {
    TForm1::ResetLastLegendIndex();
    auto owned = std::make_unique<THeadlessHost>();
    host = owned.get();
    Application.SetHost(std::move(owned));
    Application.Initialize();
    Application.CreateForm(Form1);
    Application.Run();
    chart = Form1->Chart1;
  }
  ~TProgram() {
    Application.SetHost(nullptr);
    TForm1::ResetLastLegendIndex();
  }
  void Move(int X, int Y) { host->MouseMove(chart->Left() + X, chart->Top() + Y); }
  TPoint Row(int R) const {
    auto* legend = AsChartLegend(&chart->LegendPart());
    const TRect& box = legend->RectLegend();
    return {(box.Left + box.Right) / 2, legend->ItemsTop() + 1 + R * legend->ItemHeight + legend->ItemHeight / 2};
  }
  THeadlessHost* host;
  RUzedo* chart;
};

void BM_Floor(benchmark::State& state) {
  std::vector<TPixel> a(std::size_t(kW) * kH), b(a.size());
  int i = 0;
  for (auto _ : state) {
    std::memset(a.data(), ++i, a.size() * sizeof(TPixel));
    std::memcpy(b.data(), a.data(), a.size() * sizeof(TPixel));
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  Report(state, 0);
}
BENCHMARK(BM_Floor);

void BM_MoveOntoLegendRow(benchmark::State& state) {
  TProgram p;
  const TPoint row = p.Row(2);
  int pictures = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Two moves off the legend put everything back.
    p.Move(200, 100);
    p.Move(201, 100);
    const int before = p.chart->PaintCount();
    state.ResumeTiming();
    p.Move(row.X, row.Y);
    pictures += p.chart->PaintCount() - before;
  }
  Report(state, pictures);
}
BENCHMARK(BM_MoveOntoLegendRow);

void BM_MoveWithinLegendRow(benchmark::State& state) {
  TProgram p;
  const TPoint row = p.Row(2);
  p.Move(row.X, row.Y);
  const int before = p.chart->PaintCount();
  int k = 0;
  for (auto _ : state) p.Move(row.X + (++k & 7), row.Y);
  Report(state, p.chart->PaintCount() - before);
}
BENCHMARK(BM_MoveWithinLegendRow);

void BM_MoveChangingNothing(benchmark::State& state) {
  TProgram p;
  // Between the lines, below every series.
  p.Move(60, 212);
  const int before = p.chart->PaintCount();
  int k = 0;
  for (auto _ : state) p.Move(60 + (++k & 1), 212);
  Report(state, p.chart->PaintCount() - before);
}
BENCHMARK(BM_MoveChangingNothing);

void BM_MoveOntoSegment(benchmark::State& state) {
  TProgram p;
  RUzedoSeries& s = *Form1->Series4;
  const TPoint on{(s.CalcXPos(13) * 3 + s.CalcXPos(14)) / 4, (s.CalcYPos(13) * 3 + s.CalcYPos(14)) / 4};
  int pictures = 0;
  for (auto _ : state) {
    state.PauseTiming();
    p.Move(60, 212);
    const int before = p.chart->PaintCount();
    state.ResumeTiming();
    p.Move(on.X, on.Y);
    pictures += p.chart->PaintCount() - before;
  }
  Report(state, pictures);
}
BENCHMARK(BM_MoveOntoSegment);

void BM_ZoomDrag(benchmark::State& state) {
  TProgram p;
  const int x = p.chart->Left(), y = p.chart->Top();
  int pictures = 0;
  for (auto _ : state) {
    state.PauseTiming();
    p.chart->UndoZoom();
    p.host->PaintIfRequested();
    p.Move(100, 60);
    const int before = p.chart->PaintCount();
    state.ResumeTiming();
    p.host->MouseDown(mbLeft, x + 100, y + 60);
    p.host->MouseMove(x + 200, y + 120);
    p.host->MouseUp(mbLeft, x + 300, y + 180);
    pictures += p.chart->PaintCount() - before;
  }
  Report(state, pictures);
}
BENCHMARK(BM_ZoomDrag);

void BM_WheelNotch(benchmark::State& state) {
  TProgram p;
  const int before = p.chart->PaintCount();
  int k = 0;
  for (auto _ : state) p.host->MouseWheel((++k & 1) ? 1 : -1, p.chart->Left() + 60, p.chart->Top() + 212);
  Report(state, p.chart->PaintCount() - before);
}
BENCHMARK(BM_WheelNotch);

}  // namespace
}  // namespace rz
