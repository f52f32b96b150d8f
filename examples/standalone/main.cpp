// Draws a chart of its own data without a window and writes it as a PNG:
//   ruzedo-example chart.png
#include <cmath>
#include <cstdio>
#include <string>

#include "chart/core/RUzedo.h"
#include "chart/legend/ChartLegend.h"
#include "chart/series/LineSeries.h"
#include "chart/titles/ChartTitle.h"
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/backend/headless/PngWriter.h"
#include "platform/vcl/Form.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ruzedo-example OUTPUT.png\n");
    return 2;
  }
  rz::RegisterChartClasses();
  rz::RegisterSeriesClasses();
  rz::THeadlessHost host;
  auto* form = new rz::TForm(nullptr);
  form->SetBounds(0, 0, 480, 320);
  auto* chart = new rz::RUzedo(form);
  chart->SetParent(form);
  chart->SetBounds(0, 0, 480, 320);
  chart->SetView3D(false);
  if (rz::RUzedoTitle* title = rz::AsChartTitle(&chart->TitlePart(rz::tkTitle))) title->Text().Add("Tides");
  chart->LeftAxis().Title().SetCaption("Water level (m)");
  // One series needs no legend.
  if (rz::RUzedoLegend* legend = rz::AsChartLegend(&chart->LegendPart())) legend->SetVisible(false);

  // Two days of half-daily tides, one point an hour.
  auto* level = new rz::TLineSeries(form);
  level->SetName("Level");
  level->SetParenrUzedo(chart);
  for (int hour = 0; hour <= 48; ++hour) level->AddXY(hour, 2.5 + 1.8 * std::sin(hour * 2 * M_PI / 12.4));

  host.ShowForm(form);
  std::string error;
  const bool written = rz::WritePng(argv[1], host.Frame().Pixels(), &error);
  delete form;
  if (!written) {
    std::fprintf(stderr, "ruzedo-example: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
