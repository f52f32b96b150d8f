// A flat chart drawn into a window bitmap through a canvas that records the lines and
// rectangles a series draws (only between the series' BeforeDrawValues and
// AfterDrawValues, so axes and background do not count), with one line series.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <vector>

#include "chart/axis/ChartAxis.h"
#include "chart/canvas/DodCanvas3D.h"
#include "chart/core/RUzedo.h"
#include "chart/series/LineSeries.h"
#include "platform/device/Graphics.h"

namespace rz::test {

class TRecordingCanvas : public TDodCanvas3D {
 public:
  struct TSegment {
    TPoint A, B;
    TColor Color;
    int Width;
    friend bool operator==(const TSegment&, const TSegment&) = default;
  };

  using TDodCanvas3D::LineTo;
  using TDodCanvas3D::MoveTo;
  void MoveTo(int X, int Y) override {
    FPos = {X, Y};
    TDodCanvas3D::MoveTo(X, Y);
  }
  void LineTo(int X, int Y) override {
    if (Recording) Segments.push_back({FPos, {X, Y}, Pen().Color(), Pen().Width()});
    FPos = {X, Y};
    TDodCanvas3D::LineTo(X, Y);
  }
  using TDodCanvas3D::Polyline;
  void Polyline(std::span<const TPoint> Points) override {
    if (Recording) {
      ++Polylines;
      for (std::size_t k = 1; k < Points.size(); ++k)
        Segments.push_back({Points[k - 1], Points[k], Pen().Color(), Pen().Width()});
    }
    TDodCanvas3D::Polyline(Points);
  }
  using TDodCanvas3D::Rectangle;
  void Rectangle(int X0, int Y0, int X1, int Y1) override {
    if (Recording) Rectangles.push_back({X0, Y0, X1, Y1});
    TDodCanvas3D::Rectangle(X0, Y0, X1, Y1);
  }
  void Clear() {
    Segments.clear();
    Rectangles.clear();
    Polylines = 0;
  }

  bool Recording = false;
  std::vector<TSegment> Segments;
  std::vector<TRect> Rectangles;
  int Polylines = 0;

 private:
  TPoint FPos;
};

class LineSeriesFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 480;
  static constexpr int kHeight = 320;

  LineSeriesFixture() {
    chart.SetView3D(false);
    chart.SetWidth(kWidth);
    chart.SetHeight(kHeight);
    auto c = std::make_unique<TRecordingCanvas>();
    canvas = c.get();
    chart.SetInternalCanvas(std::move(c));
    series = AddSeries();
  }

  // A line series in the chart whose drawing the canvas records.
  template <class T = TLineSeries>
  T* AddSeries() {
    auto* s = new T(nullptr);
    s->SetParenrUzedo(&chart);
    s->BeforeDrawValues = [this](RUzedoSeries*) { canvas->Recording = true; };
    s->AfterDrawValues = [this](RUzedoSeries*) { canvas->Recording = false; };
    return s;
  }

  // Points 0..Count-1 at X = index with the given Y values.
  static void Fill(RUzedoSeries& S, const std::vector<double>& Y) {
    for (double y : Y) S.AddY(y);
  }
  static std::vector<double> Wave(int Count = 25) {
    std::vector<double> y;
    for (int i = 0; i < Count; ++i) y.push_back(100 + 10 * i + 25 * (i % 3));
    return y;
  }

  // One picture; answers the segments the series drew.
  const std::vector<TRecordingCanvas::TSegment>& Draw() {
    canvas->Clear();
    chart.Draw(&window.Canvas(), TRect{0, 0, kWidth, kHeight});
    return canvas->Segments;
  }

  // Point i's pixel as the drawing computes it (with the axes' fast conversions).
  TPoint Pixel(int i, RUzedoSeries* S = nullptr) {
    if (!S) S = series;
    chart.Axes().SetFastCalc(true);
    const TPoint p{S->CalcXPos(i), S->CalcYPos(i)};
    chart.Axes().SetFastCalc(false);
    return p;
  }

  RUzedo chart{nullptr};
  TRecordingCanvas* canvas = nullptr;
  TLineSeries* series = nullptr;
  TBitmap window{kWidth, kHeight};
};

}  // namespace rz::test
