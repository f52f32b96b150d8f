// Line series at growing sizes: one chart picture of 8 line series of N points each (a
// random walk, so lines go everywhere) drawn into the panel's off-screen buffer, with the
// time per picture and per point; and the value-to-pixel conversion that every point goes
// through, which must not allocate (a global allocation counter checks it).
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <random>
#include <vector>

#include "chart/core/RUzedo.h"
#include "chart/series/LineSeries.h"
#include "platform/vcl/Form.h"

namespace {
std::atomic<long long> gAllocations{0};
// Bytes held by the program's live allocations, as the allocator counts them.
std::atomic<long long> gLiveBytes{0};
}  // namespace

// Every allocation of the program goes through here, so a benchmark can tell whether its
// loop allocated. (Kept out of line: inlined, the compiler pairs free() with new and warns.)
__attribute__((noinline)) void* operator new(std::size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) {
    gLiveBytes.fetch_add((long long)malloc_usable_size(p), std::memory_order_relaxed);
    return p;
  }
  throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept {
  if (p) gLiveBytes.fetch_sub((long long)malloc_usable_size(p), std::memory_order_relaxed);
  std::free(p);
}
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { ::operator delete(p); }

namespace rz {

// Out of line, so a profiler can collect pictures alone
// (valgrind --tool=callgrind --toggle-collect='rz::NewSeriesPicture*').
__attribute__((noinline)) void NewSeriesPicture(RUzedo& Chart) {
  Chart.Invalidate();
  Chart.PaintWindow();
}

namespace {

constexpr int kSeries = 8;

// The yardstick the ratios refer to: a memset + memcpy of the chart's 497 x 250 32-bit
// buffer, measured in the same run.
void BM_FloorMemsetMemcpy(benchmark::State& state) {
  std::vector<std::uint32_t> a(std::size_t(497) * 250), b(a.size());
  for (auto _ : state) {
    std::memset(a.data(), 0x5A, a.size() * sizeof(std::uint32_t));
    benchmark::ClobberMemory();
    std::memcpy(b.data(), a.data(), a.size() * sizeof(std::uint32_t));
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FloorMemsetMemcpy);

// The program's chart (497 x 250 at 88, 80 on Form1) with 8 line series of N points;
// with Wide, the first series' line is 3 pixels wide, as when the form highlights it.
struct TSeriesChart {
  explicit TSeriesChart(int N, bool Wide = false) {
    form = new TForm(nullptr);
    form->SetBounds(0, 0, 624, 441);
    chart = new RUzedo(form);
    chart->SetParent(form);
    chart->SetBounds(88, 80, 497, 250);
    chart->SetView3D(false);
    chart->SetColorPaletteIndex(13);
    const long long before = gLiveBytes.load();
    std::mt19937 rng(12345);
    std::normal_distribution<double> step(0.0, 1.0);
    for (int k = 0; k < kSeries; ++k) {
      auto* s = new TLineSeries(form);
      s->SetParenrUzedo(chart);
      s->BeginUpdate();
      double y = 100.0 * k;
      for (int i = 0; i < N; ++i) {
        y += step(rng);
        s->AddY(y);
      }
      s->EndUpdate();
      series.push_back(s);
    }
    SeriesBytes = gLiveBytes.load() - before;
    if (Wide) series[0]->LinePen().SetWidth(3);
    chart->PaintWindow();
  }
  ~TSeriesChart() { delete form; }
  TSeriesChart(const TSeriesChart&) = delete;
  TSeriesChart& operator=(const TSeriesChart&) = delete;

  TForm* form;
  RUzedo* chart;
  std::vector<TLineSeries*> series;
  long long SeriesBytes = 0;  // held by the series and their values
};

// "memory" is what the series hold over the raw 16 bytes (x and y) a point, and
// "allocs_per_picture" the operator new calls of one picture, which must not grow with N.
void BM_LineSeriesPicture(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TSeriesChart c(n, state.range(1) != 0);
  const long long before = gAllocations.load();
  for (auto _ : state) {
    NewSeriesPicture(*c.chart);
    benchmark::ClobberMemory();
  }
  state.counters["allocs_per_picture"] =
      double(gAllocations.load() - before) / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["memory"] = double(c.SeriesBytes) / (16.0 * kSeries * n);
  const double points = double(kSeries) * n;
  state.counters["points"] = points;
  // Seconds per point, shown in the unit of the time columns' scale.
  state.counters["per_point"] =
      benchmark::Counter(points, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["pictures"] = c.chart->PaintCount();
}
BENCHMARK(BM_LineSeriesPicture)
    ->ArgNames({"n", "wide"})
    ->Args({25, 0})
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({1000000, 0})
    ->Args({1000000, 1})
    ->Unit(benchmark::kMicrosecond);

// The least any drawing of those points pays: reading every x and y once (8 series of
// a million points, 128 MB), the yardstick for the dense pictures above.
void BM_ReadAllPoints(benchmark::State& state) {
  TSeriesChart c(1000000);
  for (auto _ : state) {
    // Bits folded with exclusive or: no chain of floating-point adds to wait on.
    std::uint64_t folded = 0;
    for (TLineSeries* s : c.series) {
      const double* x = s->XValues().Values().data();
      const double* y = s->YValues().Values().data();
      const int n = s->Count();
      for (int i = 0; i < n; ++i) folded ^= std::bit_cast<std::uint64_t>(x[i]) ^ std::bit_cast<std::uint64_t>(y[i]);
    }
    benchmark::DoNotOptimize(folded);
  }
  state.counters["points"] = double(kSeries) * 1000000;
}
BENCHMARK(BM_ReadAllPoints)->Unit(benchmark::kMicrosecond);

// Value to pixel along the axes of the last picture, the normal and the fast conversion
// (line drawing switches to the fast one); "allocations" counts operator new calls in the
// loop and must stay 0.
void BM_ValueToPixel(benchmark::State& state) {
  const bool fast = state.range(0) != 0;
  const long long setup = gAllocations.load();
  TSeriesChart c(1000);
  // The counter must see the chart being built, or a 0 below would prove nothing.
  if (gAllocations.load() == setup) state.SkipWithError("the allocation counter is not in use");
  RUzedoAxis& x = c.chart->BottomAxis();
  RUzedoAxis& y = c.chart->LeftAxis();
  c.chart->Axes().SetFastCalc(fast);
  std::vector<double> values(4096);
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> any(-200.0, 1200.0);
  for (double& v : values) v = any(rng);
  std::size_t i = 0;
  const long long before = gAllocations.load();
  for (auto _ : state) {
    const double v = values[i++ & 4095];
    benchmark::DoNotOptimize(x.CalcXPosValue(v));
    benchmark::DoNotOptimize(y.CalcYPosValue(v));
  }
  const long long allocations = gAllocations.load() - before;
  c.chart->Axes().SetFastCalc(false);
  state.counters["allocations"] = double(allocations);
  state.counters["conversions"] = benchmark::Counter(2.0, benchmark::Counter::kIsIterationInvariantRate);
  if (allocations != 0) state.SkipWithError("the value-to-pixel conversion allocated");
}
BENCHMARK(BM_ValueToPixel)->ArgName("fast")->Arg(0)->Arg(1);

// The same through a series (point index to pixel), as PaintPoint does for each point.
void BM_SeriesPointToPixel(benchmark::State& state) {
  TSeriesChart c(1000);
  RUzedoSeries& s = *c.series[0];
  int i = 0;
  const long long before = gAllocations.load();
  for (auto _ : state) {
    benchmark::DoNotOptimize(s.CalcXPos(i));
    benchmark::DoNotOptimize(s.CalcYPos(i));
    i = (i + 1) % 1000;
  }
  const long long allocations = gAllocations.load() - before;
  state.counters["allocations"] = double(allocations);
  if (allocations != 0) state.SkipWithError("the point-to-pixel conversion allocated");
}
BENCHMARK(BM_SeriesPointToPixel);

}  // namespace
}  // namespace rz
