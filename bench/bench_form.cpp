// The program's own chart: Form1 read from its stored description on the headless host,
// exactly as the program starts. One full new picture of Chart1 (panel, bevel, title,
// axes, grid, labels, eight lines, legend with its soft shadow and check boxes) and the
// same with the legend's shadow hidden, to show what the shadow costs; beside them a
// memset + memcpy of the 497 x 250 32-bit buffer, the yardstick the ratios refer to.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "app/Main.h"
#include "chart/core/RUzedo.h"
#include "chart/legend/ChartLegend.h"
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/vcl/Application.h"

namespace rz {

// Out of line, so a profiler can collect pictures alone
// (valgrind --tool=callgrind --toggle-collect='rz::NewPicture*').
__attribute__((noinline)) void NewPicture(RUzedo& Chart) {
  Chart.Invalidate();
  Chart.PaintWindow();
}

namespace {

constexpr int kW = 497, kH = 250;

void BM_FloorMemsetMemcpy(benchmark::State& state) {
  std::vector<TPixel> a(std::size_t(kW) * kH), b(a.size());
  for (auto _ : state) {
    std::memset(a.data(), 0x5A, a.size() * sizeof(TPixel));
    benchmark::ClobberMemory();
    std::memcpy(b.data(), a.data(), a.size() * sizeof(TPixel));
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FloorMemsetMemcpy);

// Starts the program's form on a headless host and stops it again.
struct TProgram {
  TProgram() {
    Application.SetHost(std::make_unique<THeadlessHost>());
    Application.Initialize();
    Application.SetMainFormOnTaskBar(true);
    Application.CreateForm(Form1);
    Application.Run();
  }
  ~TProgram() { Application.SetHost(nullptr); }
  RUzedo& Chart() { return *Form1->Chart1; }
};

void BM_Form1FullPicture(benchmark::State& state) {
  TProgram p;
  if (state.range(0) == 0) AsChartLegend(&p.Chart().LegendPart())->Shadow().SetVisible(false);
  for (auto _ : state) {
    NewPicture(p.Chart());
    benchmark::ClobberMemory();
  }
  state.counters["pictures"] = p.Chart().PaintCount();
}
BENCHMARK(BM_Form1FullPicture)->ArgName("shadow")->Arg(1)->Arg(0);

void BM_Form1BufferRepaint(benchmark::State& state) {
  TProgram p;
  for (auto _ : state) {
    p.Chart().PaintWindow();
    benchmark::ClobberMemory();
  }
  state.counters["pictures"] = p.Chart().PaintCount();
}
BENCHMARK(BM_Form1BufferRepaint);

}  // namespace
}  // namespace rz
