// Big data at the cost of small: 8 line series of a dense random walk at N points each,
// every figure against the same figure at 1,000,000 points timed in the same run, and
// the mouse against the full picture at the same N:
//   full / zoom1 / zoom0001   a picture of the whole range, of 1 % and of 0.001 % of it
//   move                      a pointer move onto a segment (hit test and its picture)
//   wide                      the picture with one line 3 pixels wide on top (legend-row hover)
//   wheel / drag              a wheel notch, a zoom drag, each with its picture
//   build                     the index over Y for all series, against a sum of all Y
//   order                     the check that X ascends, against the same sum
//   append_ns                 one point appended to a live series (index kept), amortised
// Counters named x_<figure> are the ratio to the 1,000,000-point figure; move_over_full
// and wide_over_full the ratios to the full picture at N; zoom0001_over_25 the ratio to
// the full picture of 8 x 25 points. N comes from the argument (25,000,000 needs about
// 3.5 GB: run it with --benchmark_filter=BM_BigData/25000000).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "chart/core/RUzedo.h"
#include "chart/series/LineSeries.h"
#include "platform/vcl/Form.h"

namespace rz {
namespace {

constexpr int kSeries = 8;

struct TBigChart {
  explicit TBigChart(int N) {
    form = std::make_unique<TForm>(nullptr);
    form->SetBounds(0, 0, 624, 441);
    chart = new RUzedo(form.get());
    chart->SetParent(form.get());
    chart->SetBounds(88, 80, 497, 250);
    chart->SetView3D(false);
    chart->SetColorPaletteIndex(13);
    std::mt19937 rng(12345);
    std::normal_distribution<double> step(0.0, 1.0);
    for (int k = 0; k < kSeries; ++k) {
      auto* s = new TLineSeries(form.get());
      s->SetHoverElement(THoverElements{heCurrent});
      s->SetParenrUzedo(chart);
      RUzedoValues x(static_cast<std::size_t>(N)), y(x.size());
      double v = 100.0 * k;
      for (int i = 0; i < N; ++i) {
        x[std::size_t(i)] = i;
        y[std::size_t(i)] = v += step(rng);
      }
      s->AssignXY(std::move(x), std::move(y));
      series.push_back(s);
    }
    Picture();
  }
  void Picture() {
    chart->Invalidate();
    chart->PaintWindow();
  }
  std::unique_ptr<TForm> form;
  RUzedo* chart;
  std::vector<TLineSeries*> series;
};

// The best of Rounds timings of Action, each after Setup (untimed), in seconds.
double Best(int Rounds, const std::function<void()>& Setup, const std::function<void()>& Action) {
  double best = 1e30;
  for (int r = 0; r < Rounds; ++r) {
    if (Setup) Setup();
    const auto t0 = std::chrono::steady_clock::now();
    Action();
    const std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
    best = std::min(best, d.count());
  }
  return best;
}

struct TFigures {
  double Full, Zoom1, Zoom0001, Move, Wide, Wheel, Drag;
};

TFigures Measure(TBigChart& C) {
  RUzedo& chart = *C.chart;
  TFigures f{};
  const int rounds = 7;
  f.Full = Best(rounds, nullptr, [&] { C.Picture(); });
  auto zoomed = [&](double Fraction) {
    const double n = C.series[0]->Count();
    chart.BottomAxis().SetMinMax(n * 0.4, n * 0.4 + std::max(n * Fraction, 1e-9));
    C.Picture();
    const double t = Best(rounds, nullptr, [&] { C.Picture(); });
    chart.BottomAxis().SetAutomatic(true);
    C.Picture();
    return t;
  };
  f.Zoom1 = zoomed(0.01);
  f.Zoom0001 = zoomed(0.00001);
  // A pointer move from empty space onto the middle of a line.
  TLineSeries& s = *C.series[3];
  const int mid = s.Count() / 2;
  const int ox = s.CalcXPos(mid), oy = s.CalcYPos(mid);
  f.Move = Best(
      rounds,
      [&] {
        chart.MouseMove({}, 1, 1);
        chart.PaintWindow();
      },
      [&] {
        chart.MouseMove({}, ox, oy);
        chart.PaintWindow();
      });
  if (s.HoverIndex() == -1) f.Move = -1;  // the move must hover a segment
  chart.MouseMove({}, 1, 1);
  chart.PaintWindow();
  // The legend-row hover: one line 3 pixels wide, drawn last.
  s.LinePen().SetWidth(3);
  chart.SetSeriesOnTop(&s);
  f.Wide = Best(rounds, nullptr, [&] { C.Picture(); });
  s.LinePen().SetWidth(1);
  chart.SetSeriesOnTop(nullptr);
  C.Picture();
  int notch = 0;
  f.Wheel = Best(rounds, nullptr, [&] {
    if (++notch & 1)
      chart.DoMouseWheelUp({}, TPoint{200, 100});
    else
      chart.DoMouseWheelDown({}, TPoint{200, 100});
    chart.PaintWindow();
  });
  chart.UndoZoom();
  C.Picture();
  f.Drag = Best(
      rounds,
      [&] {
        chart.UndoZoom();
        C.Picture();
      },
      [&] {
        chart.MouseDown(mbLeft, {}, 100, 60);
        chart.MouseMove({ssLeft}, 200, 120);
        chart.MouseUp(mbLeft, {}, 300, 180);
        chart.PaintWindow();
      });
  chart.UndoZoom();
  C.Picture();
  return f;
}

// Building the indexes and checking the order of X anew, against a plain sum of Y.
void BuildFigures(TBigChart& C, double& Build, double& Order, double& Sum) {
  std::vector<std::unique_ptr<RUzedoValueList>> xs, ys;
  for (TLineSeries* s : C.series) {
    ys.push_back(std::make_unique<RUzedoValueList>(nullptr, "Y"));
    ys.back()->AssignValues(RUzedoValues(s->YValues().Values()));
    xs.push_back(std::make_unique<RUzedoValueList>(nullptr, "X"));
    xs.back()->AssignValues(RUzedoValues(s->XValues().Values()));
  }
  Sum = Best(3, nullptr, [&] {
    double total = 0;
    for (TLineSeries* s : C.series)
      for (double v : s->YValues().Values()) total += v;
    benchmark::DoNotOptimize(total);
  });
  Build = Best(
      3, [&] { for (auto& y : ys) y->SetValue(0, y->GetValue(0)); },
      [&] {
        for (auto& y : ys) y->BuildIndex();
      });
  Order = Best(
      3, [&] { for (auto& x : xs) x->SetValue(0, x->GetValue(0)); },
      [&] {
        for (auto& x : xs) benchmark::DoNotOptimize(x->Ascending());
      });
}

void BM_BigData(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TFigures small{}, big{}, tiny{};
  double build = 0, order = 0, sum = 0;
  for (auto _ : state) {
    {
      TBigChart c(25);
      tiny = Measure(c);
    }
    {
      TBigChart c(1000000);
      small = Measure(c);
    }
    TBigChart c(n);
    big = Measure(c);
    BuildFigures(c, build, order, sum);
  }
  auto ms = [](double s) { return s * 1e3; };
  state.counters["full_ms"] = ms(big.Full);
  state.counters["zoom1_ms"] = ms(big.Zoom1);
  state.counters["zoom0001_ms"] = ms(big.Zoom0001);
  state.counters["move_ms"] = ms(big.Move);
  state.counters["wide_ms"] = ms(big.Wide);
  state.counters["wheel_ms"] = ms(big.Wheel);
  state.counters["drag_ms"] = ms(big.Drag);
  state.counters["x_full"] = big.Full / small.Full;
  state.counters["x_zoom1"] = big.Zoom1 / small.Zoom1;
  state.counters["x_zoom0001"] = big.Zoom0001 / small.Zoom0001;
  state.counters["x_move"] = big.Move / small.Move;
  state.counters["x_wide"] = big.Wide / small.Wide;
  state.counters["x_wheel"] = big.Wheel / small.Wheel;
  state.counters["x_drag"] = big.Drag / small.Drag;
  state.counters["move_over_full"] = big.Move / big.Full;
  state.counters["wide_over_full"] = big.Wide / big.Full;
  state.counters["zoom0001_over_25"] = big.Zoom0001 / tiny.Full;
  state.counters["build_over_sum"] = build / sum;
  state.counters["order_over_sum"] = order / sum;
  state.counters["sum_ms"] = ms(sum);
}
BENCHMARK(BM_BigData)->Arg(1000000)->Arg(25000000)->Iterations(1)->Unit(benchmark::kSecond);

// Points appended one at a time to a live series of a million, its index and
// statistics kept up to date; a picture before and after so that both exist.
void BM_AppendPoint(benchmark::State& state) {
  TBigChart c(1000000);
  TLineSeries& s = *c.series[0];
  double x = s.Count(), y = 0;
  for (auto _ : state) s.AddXY(x += 1, y += 0.5);
  c.Picture();
  state.counters["per_append"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate |
                                                                          benchmark::Counter::kInvert);
}
BENCHMARK(BM_AppendPoint)->Iterations(5000000);

}  // namespace
}  // namespace rz
