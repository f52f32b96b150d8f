// A chart on a form on the headless host, with a small series kind that records what
// the chart asks of it. Shared by the panel, core, axis and series tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "chart/core/RUzedo.h"
#include "chart/series/Series.h"
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/vcl/Form.h"

namespace rz::test {

// A series that draws nothing but remembers the points it was asked to paint and the
// hooks it went through; its margins can be set.
class TRecordingSeries : public RUzedoSeries {
 public:
  using RUzedoSeries::RUzedoSeries;
  std::string_view ClassName() const override { return "TRecordingSeries"; }

  void PrepareForChartDraw() override { Log.push_back("prepare:" + Name()); }
  void PaintPoint(int ValueIndex) override { Painted.push_back(ValueIndex); }
  void QueryHorizMargins(int& L, int& R) override { L = R = Margin; }
  void QueryVertMargins(int& T, int& B) override { T = B = Margin; }

  std::vector<int> Painted;
  std::vector<std::string> Log;
  int Margin = 0;
};

// Series1..Series8 of the program: the X values are 0..24; Y runs from Base upward.
inline void FillSeries(RUzedoSeries& S, double Base, int Count = 25) {
  for (int i = 0; i < Count; ++i) S.AddY(Base + 10 * i + (i % 3));
}

struct TChartOnForm {
  explicit TChartOnForm(int SeriesCount = 8) {
    form = new TForm(nullptr);
    form->SetBounds(0, 0, 624, 441);
    form->SetColor(clBtnFace);
    chart = new RUzedo(form);
    chart->SetName("Chart1");
    chart->SetParent(form);
    chart->SetBounds(88, 80, 497, 250);
    chart->SetView3D(false);
    chart->SetColorPaletteIndex(13);
    for (int i = 0; i < SeriesCount; ++i) {
      auto* s = new TRecordingSeries(form);
      s->SetName("Series" + std::to_string(i + 1));
      s->SetParenrUzedo(chart);
      FillSeries(*s, 100 + 80 * i);
      series.push_back(s);
    }
    host.ShowForm(form);
  }
  ~TChartOnForm() { delete form; }
  TChartOnForm(const TChartOnForm&) = delete;
  TChartOnForm& operator=(const TChartOnForm&) = delete;

  // Runs the paint the last changes asked for; answers whether one happened.
  bool Paint() { return host.PaintIfRequested(); }
  std::vector<std::string> SeriesNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < chart->SeriesCount(); ++i) names.push_back(chart->Series(i)->Name());
    return names;
  }

  THeadlessHost host;
  TForm* form;
  RUzedo* chart;
  std::vector<TRecordingSeries*> series;
};

}  // namespace rz::test
