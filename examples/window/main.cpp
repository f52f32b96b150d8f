// Shows a chart of its own data in a window: hover a line or a legend row, drag to zoom,
// drag back to undo, drag with the right button or turn the wheel to scroll. Closing the
// window ends the program.
//   ruzedo-window-example
#include <cmath>
#include <cstdio>
#include <exception>

#include "chart/core/RUzedo.h"
#include "chart/series/LineSeries.h"
#include "chart/titles/ChartTitle.h"
#include "platform/backend/sdl/SdlHost.h"
#include "platform/vcl/Form.h"

int main() {
  rz::RegisterChartClasses();
  rz::RegisterSeriesClasses();
  rz::TSdlHost host;
  // The form goes before the host: it lets go of its window while the window system is
  // still there.
  auto* form = new rz::TForm(nullptr);
  form->SetCaption("Tides");
  form->SetBounds(0, 0, 720, 420);
  form->SetColor(rz::clBtnFace);
  auto* chart = new rz::RUzedo(form);
  chart->SetParent(form);
  chart->SetBounds(0, 0, 720, 420);
  chart->SetView3D(false);
  // The chart fills the window at any size.
  form->OnResize = [form, chart](rz::TObject*) { chart->SetBounds(0, 0, form->Width(), form->Height()); };
  if (rz::RUzedoTitle* title = rz::AsChartTitle(&chart->TitlePart(rz::tkTitle))) title->Text().Add("Tides");
  chart->LeftAxis().Title().SetCaption("Water level (m)");
  chart->BottomAxis().Title().SetCaption("Hour");

  // Two days of half-daily tides at two harbours, one point an hour.
  const struct {
    const char* Name;
    double Mean, Range, Delay;
  } harbours[] = {{"North pier", 2.5, 1.8, 0.0}, {"South bay", 2.1, 1.2, 1.5}};
  for (const auto& harbour : harbours) {
    auto* level = new rz::TLineSeries(form);
    level->SetTitle(harbour.Name);
    level->SetParenrUzedo(chart);
    for (int hour = 0; hour <= 48; ++hour)
      level->AddXY(hour, harbour.Mean + harbour.Range * std::sin((hour - harbour.Delay) * 2 * M_PI / 12.4));
  }

  int status = 0;
  try {
    host.ShowForm(form);
    host.Run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ruzedo-window-example: %s\n", e.what());
    status = 1;
  }
  delete form;
  return status;
}
