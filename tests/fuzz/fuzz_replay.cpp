// Random mouse sessions against the program's Form1: moves, presses and releases of every
// button with modifier keys, wheel turns, leaving, exposes and resizes, anywhere in and
// far outside the window. After every event (and its paint) the chart must still be a
// chart: axis ranges finite with minimum <= maximum, eight series of 25 points, every
// hover and legend index in range, and each series shown exactly when the presses on its
// legend row say so; at the end one undo gives back automatic ranges.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>

#include "FormHarness.h"
#include "chart/axis/ChartAxis.h"
#include "chart/attributes/DodShadow.h"
#include "chart/core/RUzedo.h"
#include "chart/legend/ChartLegend.h"
#include "chart/series/LineSeries.h"
#include "platform/vcl/Control.h"

namespace {

using namespace rz;

[[noreturn]] void Broken(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

void CheckInvariants() {
  if (!Form1 || !Form1->Chart1) Broken("Form1 or Chart1 gone");
  RUzedo& chart = *Form1->Chart1;
  for (RUzedoAxis* axis : chart.Axes()) {
    const double lo = axis->Minimum(), hi = axis->Maximum();
    if (!std::isfinite(lo) || !std::isfinite(hi)) Broken("axis range not finite");
    if (lo > hi) Broken("axis minimum above maximum");
  }
  if (chart.SeriesCount() != 8) Broken("series count");
  for (RUzedoSeries* s : chart.SeriesList())
    if (s->Count() != 25) Broken("points per series");
  if (RUzedoLegend* legend = AsChartLegend(&chart.LegendPart()))
    if (legend->HoverIndex() < -1 || legend->HoverIndex() >= chart.SeriesCount()) Broken("legend hover index");
  if (TForm1::LastLegendIndex() < -1 || TForm1::LastLegendIndex() >= chart.SeriesCount())
    Broken("form's last legend index");
  for (RUzedoSeries* s : chart.SeriesList())
    if (s->HoverIndex() < -1 || s->HoverIndex() >= s->Count()) Broken("series hover index");
}

// One undo brings back the automatic ranges of the stored form: every axis automatic,
// the bottom one over the 25 X values and the left one over the Y values of the series
// that are shown (of all of them when none is). Automatic ranges are worked out when the
// chart draws, so the ranges are checked once the undo's picture is drawn (a window
// without area draws none).
void CheckUndo(THeadlessHost& host) {
  RUzedo& chart = *Form1->Chart1;
  const int pictures = chart.PaintCount();
  chart.UndoZoom();
  host.Expose();
  if (chart.Zoomed()) Broken("zoomed after undo");
  double lo = 0, hi = 0;
  bool any = false, anyActive = false;
  for (RUzedoSeries* s : chart.SeriesList()) anyActive = anyActive || s->Active();
  for (RUzedoSeries* s : chart.SeriesList()) {
    if (anyActive && !s->Active()) continue;
    lo = any ? std::min(lo, s->MinYValue()) : s->MinYValue();
    hi = any ? std::max(hi, s->MaxYValue()) : s->MaxYValue();
    any = true;
  }
  for (RUzedoAxis* axis : chart.Axes()) {
    if (axis->IDepthAxis) continue;
    if (!axis->Automatic()) Broken("axis not automatic after undo");
  }
  if (chart.PaintCount() == pictures) return;
  if (chart.BottomAxis().Minimum() > 0 || chart.BottomAxis().Maximum() < 24) Broken("bottom range after undo");
  if (any && (chart.LeftAxis().Minimum() > lo || chart.LeftAxis().Maximum() < hi)) Broken("left range after undo");
}

// The series whose check box a press at the form's point (X, Y) must turn over: the press
// reaches the chart (the point is on it, or it holds the mouse), no drag is under way,
// nothing in front of the legend takes the press, and the row under the pointer names a
// series. Hover may have reordered the series, so the row is asked, not the list.
RUzedoSeries* ToggledByPress(int X, int Y) {
  RUzedo& chart = *Form1->Chart1;
  RUzedoLegend* legend = AsChartLegend(&chart.LegendPart());
  if (!legend || !legend->HasCheckBoxes() || legend->CheckBoxesStyle() != cbsCheck) return nullptr;
  const TPoint p{std::clamp(X, -32768, 32767), std::clamp(Y, -32768, 32767)};
  TControl* capture = GetCaptureControl();
  const bool reaches = capture ? capture == &chart
                               : Form1->ClientRect().Contains(p) && chart.BoundsRect().Contains(p);
  if (!reaches || chart.Zoom().Active() || chart.Panning().Active()) return nullptr;
  RUzedoClickedPart part;
  chart.CalcClickedPart(chart.ScreenToClient(p), part, true);
  if (part.Part != cpLegend) return nullptr;
  return legend->SeriesLegend(part.PointIndex, false);
}

void CheckShown(const std::map<RUzedoSeries*, bool>& Expected) {
  for (RUzedoSeries* s : Form1->Chart1->SeriesList())
    if (s->Active() != Expected.at(s)) Broken("a series' check box disagrees with the presses on its legend row");
}

int Coordinate(FuzzedDataProvider& in, int extent) {
  switch (in.ConsumeIntegralInRange(0, 15)) {
    case 0: return in.PickValueInArray({INT_MIN, INT_MAX, -1, -32768, 32767});
    case 1: return in.ConsumeIntegral<int>();
    default: return in.ConsumeIntegralInRange(-8, extent + 8);
  }
}

TShiftState Keys(FuzzedDataProvider& in) {
  TShiftState k;
  const auto bits = in.ConsumeIntegral<std::uint8_t>();
  if (bits & 1) k.Include(ssShift);
  if (bits & 2) k.Include(ssCtrl);
  if (bits & 4) k.Include(ssAlt);
  return k;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  FuzzedDataProvider in(Data, Size);
  fuzz::TFormRun run;
  // The legend's soft shadow is most of a picture's cost under the sanitizers and has no
  // part in what is checked here: a plain one keeps the sessions fast.
  const bool opened = run.Open(nullptr, [] {
    if (RUzedoLegend* legend = AsChartLegend(&Form1->Chart1->LegendPart())) legend->Shadow().SetSmooth(false);
  });
  if (!opened) Broken("the built-in form did not open");
  THeadlessHost& host = run.Host();
  CheckInvariants();
  std::map<RUzedoSeries*, bool> shown;
  for (RUzedoSeries* s : Form1->Chart1->SeriesList()) shown[s] = s->Active();
  for (int steps = 0; steps < 24 && in.remaining_bytes() > 0; ++steps) {
    const int w = Form1->ClientWidth(), h = Form1->ClientHeight();
    const auto button = in.PickValueInArray({mbLeft, mbLeft, mbRight, mbMiddle});
    switch (in.ConsumeIntegralInRange(0, 11)) {
      case 0: case 1: case 2: case 3:
        host.MouseMove(Coordinate(in, w), Coordinate(in, h), Keys(in));
        break;
      case 4: case 5: {
        const int x = Coordinate(in, w), y = Coordinate(in, h);
        if (RUzedoSeries* s = ToggledByPress(x, y)) shown[s] = !shown[s];
        host.MouseDown(button, x, y, Keys(in), in.ConsumeBool());
        break;
      }
      case 6: case 7:
        host.MouseUp(button, Coordinate(in, w), Coordinate(in, h), Keys(in));
        break;
      case 8:
        host.MouseWheel(in.ConsumeBool() ? in.ConsumeIntegralInRange(-3, 3) : in.ConsumeIntegralInRange(-1000, 1000),
                        Coordinate(in, w), Coordinate(in, h), Keys(in));
        break;
      case 9: host.MouseLeave(); break;
      case 10: host.Expose(); break;
      default:
        // Sizes up to a little over the form's own keep a run fast; the reader's and
        // the host's upper limit is tested elsewhere.
        host.Resize(in.ConsumeIntegralInRange(0, 800), in.ConsumeIntegralInRange(0, 600));
        break;
    }
    if (!Form1) return 0;  // the window was closed
    CheckInvariants();
    CheckShown(shown);
  }
  CheckUndo(host);
  CheckInvariants();
  return 0;
}
