// The program's own form on the headless host, driven with real mouse events in the
// chart's client coordinates.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Main.h"
#include "chart/core/RUzedo.h"
#include "chart/legend/ChartLegend.h"
#include "chart/series/LineSeries.h"
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/vcl/Application.h"

namespace rz::test {

class ProgramForm : public ::testing::Test {
 protected:
  // TForm1 keeps the last legend index in static state, so it is reset before each test.
  // Application owns the host, and the fixture keeps only a raw pointer to it. The form exists
  // only after CreateForm and Run, and the legend must turn out to be a chart legend or the test
  // stops.
  void SetUp() override {
    TForm1::ResetLastLegendIndex();
    auto owned = std::make_unique<THeadlessHost>();
    host = owned.get();
    Application.SetHost(std::move(owned));
    Application.Initialize();
    Application.CreateForm(Form1);
    Application.Run();
    chart = Form1->Chart1;
    legend = AsChartLegend(&chart->LegendPart());
    ASSERT_NE(legend, nullptr);
  }
  // Dropping the host from Application releases it, which leaves host dangling. The static index
  // is reset again so that no later test sees it.
  void TearDown() override {
    Application.SetHost(nullptr);
    TForm1::ResetLastLegendIndex();
  }

  // Shifts chart client coordinates by the chart's Left and Top into the host's window
  // coordinates. Down and Up below do the same.
  void Move(int X, int Y) { host->MouseMove(chart->Left() + X, chart->Top() + Y); }
  void Down(int X, int Y, TMouseButton B = mbLeft) { host->MouseDown(B, chart->Left() + X, chart->Top() + Y); }
  void Up(int X, int Y, TMouseButton B = mbLeft) { host->MouseUp(B, chart->Left() + X, chart->Top() + Y); }
  // Down and up at the same point, with no move between them.
  void Press(int X, int Y, TMouseButton B = mbLeft) {
    Down(X, Y, B);
    Up(X, Y, B);
  }
  // Resting on the start point first lets hover handlers act before the press. One middle move and
  // the end move follow, so a drag from (100, 60) to (116, 90) passes through (108, 75).
  void Drag(int X0, int Y0, int X1, int Y1, TMouseButton B = mbLeft) {
    Move(X0, Y0);
    Down(X0, Y0, B);
    Move((X0 + X1) / 2, (Y0 + Y1) / 2);
    Move(X1, Y1);
    Up(X1, Y1, B);
  }
  // The middle of legend row Row, as the last picture laid it out.
  TPoint RowPoint(int Row) const {
    const TRect& box = legend->RectLegend();
    // With the box (399, 34, 478, 177), an ItemsTop of 34 and an ItemHeight of 17, row 3 gives x =
    // 438 and y = 34 + 1 + 51 + 8 = 94.
    return {(box.Left + box.Right) / 2, legend->ItemsTop() + 1 + Row * legend->ItemHeight + legend->ItemHeight / 2};
  }
  void MoveToRow(int Row) {
    const TPoint p = RowPoint(Row);
    Move(p.X, p.Y);
  }
  // Reads the chart's current series order, which the form's legend handler rearranges.
  std::vector<std::string> Order() const {
    std::vector<std::string> names;
    for (RUzedoSeries* s : chart->SeriesList()) names.push_back(s->Name());
    return names;
  }
  std::vector<int> Widths() const {
    std::vector<int> w;
    for (RUzedoSeries* s : chart->SeriesList()) w.push_back(s->Pen().Width());
    return w;
  }
  // Casts without checking, so the named series must be a line series. It throws when no series
  // has that name.
  TLineSeries& Named(const std::string& Name) const {
    for (RUzedoSeries* s : chart->SeriesList())
      if (s->Name() == Name) return *static_cast<TLineSeries*>(s);
    throw std::runtime_error("no series " + Name);
  }
  TColor ChartPixel(int X, int Y) const {
    return PixelToColor(host->Frame().Pixels().At(chart->Left() + X, chart->Top() + Y));
  }
  int Paints() const { return chart->PaintCount(); }
  // Every pixel of the window as last painted.
  std::vector<TPixel> Frame() const {
    const TDeviceBitmap& b = host->Frame().Pixels();
    // The width times height product is taken in size_t so that a large frame cannot overflow int.
    return {b.Data(), b.Data() + static_cast<std::size_t>(b.Width()) * static_cast<std::size_t>(b.Height())};
  }

  THeadlessHost* host = nullptr;
  RUzedo* chart = nullptr;
  RUzedoLegend* legend = nullptr;
};

// The series order right after the form loads, which is what leaving a legend row must restore.
inline const std::vector<std::string> kLoadedOrder = {"Series1", "Series2", "Series3", "Series4",
                                                      "Series5", "Series6", "Series7", "Series8"};

}  // namespace rz::test
