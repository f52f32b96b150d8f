// A line with ascending X is drawn column by column from the index of its Y values and
// hit tested by halving searches; both must answer exactly what drawing every segment
// and walking every point answer. Random walks of many sizes (flat runs, huge jumps,
// null points, equal X values), at random zooms and scrolls, cut at the chart rectangle
// or not, with a hovered segment or none, against the plain paths with the searches
// switched off.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "chart/axis/ChartAxis.h"
#include "chart/core/RUzedo.h"
#include "chart/series/LineSeries.h"
#include "platform/device/Graphics.h"

namespace rz::test {
namespace {

// Drawn point by point (its class is not the plain line's), the reference.
class TPointByPointSeries : public TLineSeries {
 public:
  using TLineSeries::TLineSeries;
};

// Switches the searches off for a scope.
struct TWalks {
  TWalks() { RUzedoSeries::Searches = false; }
  ~TWalks() { RUzedoSeries::Searches = true; }
};

constexpr int kW = 420, kH = 260, kMargin = 20;

struct TScene {
  std::vector<double> X, Y;
  double XMin, XMax, YMin, YMax;  // the axes' range; XMin > XMax: automatic
  bool Cut;
  int Hovered;  // the hovered segment, -1 none
};

std::vector<double> RandomWalk(std::mt19937& Rng, int N, bool Nulls) {
  std::normal_distribution<double> step(0, 1);
  std::vector<double> y;
  double v = 0;
  for (int i = 0; i < N; ++i) {
    const unsigned r = Rng() % 1000;
    if (r < 3) v += 200 * step(Rng);  // a jump over the whole chart
    else if (r > 200) v += step(Rng);  // else a flat run
    y.push_back(Nulls && r >= 997 ? std::numeric_limits<double>::quiet_NaN() : v);
  }
  return y;
}

TScene RandomScene(std::mt19937& Rng, int N) {
  TScene s;
  s.Y = RandomWalk(Rng, N, Rng() % 2 == 0);
  double x = 0;
  for (int i = 0; i < N; ++i) {
    s.X.push_back(x);
    if (Rng() % 8) x += 1;  // every eighth X equals the one before
  }
  std::uniform_real_distribution<double> any(0, 1);
  if (Rng() % 4 == 0) {
    s.XMin = 1;
    s.XMax = 0;
  } else {
    // Zoomed to anything from a few points to more than the whole line, scrolled past
    // either end at times.
    const double width = x * std::pow(10.0, -5 * any(Rng)) * 1.3 + 2;
    s.XMin = (x + 4) * any(Rng) - width * 0.5;
    s.XMax = s.XMin + width;
  }
  double lo = 0, hi = 0;
  for (double v : s.Y)
    if (std::isfinite(v)) lo = std::min(lo, v), hi = std::max(hi, v);
  const double h = (hi - lo) * std::pow(10.0, -3 * any(Rng)) + 1;
  s.YMin = lo + (hi - lo) * any(Rng) - h / 2;
  s.YMax = s.YMin + h;
  s.Cut = Rng() % 3 != 0;
  s.Hovered = Rng() % 3 == 0 ? int(Rng() % N) : -1;
  return s;
}

template <class TSeries>
TDeviceBitmap Picture(const TScene& S) {
  RUzedo chart(nullptr);
  chart.SetView3D(false);
  chart.SetClipPoints(S.Cut);
  chart.SetWidth(kW);
  chart.SetHeight(kH);
  auto* s = new TSeries(nullptr);
  s->SetParenrUzedo(&chart);
  s->BeginUpdate();
  for (std::size_t i = 0; i < S.X.size(); ++i) s->AddXY(S.X[i], S.Y[i]);
  s->EndUpdate();
  s->SetHoverElement(THoverElements{heCurrent});
  if (S.Hovered >= 0) {
    s->IClickedPart = scpSegment;
    s->SetHoverIndex(S.Hovered);
  }
  if (S.XMin <= S.XMax) {
    chart.BottomAxis().SetMinMax(S.XMin, S.XMax);
    chart.LeftAxis().SetMinMax(S.YMin, S.YMax);
  }
  TBitmap window(kW + 2 * kMargin, kH + 2 * kMargin);
  chart.Draw(&window.Canvas(), TRect{kMargin, kMargin, kMargin + kW, kMargin + kH});
  return window.Pixels();
}

bool SamePixels(const TDeviceBitmap& A, const TDeviceBitmap& B) {
  return A.Width() == B.Width() && A.Height() == B.Height() &&
         std::memcmp(A.Data(), B.Data(), sizeof(TPixel) * A.Width() * A.Height()) == 0;
}

TEST(LineSeriesIndexed, ColumnsFromTheIndexAreThePixelsOfEverySegment) {
  std::mt19937 rng(2024);
  int hoverShown = 0;
  for (int n : {2, 3, 40, 700, 5000, 40000, 200000}) {
    const int scenes = n >= 40000 ? 6 : 20;
    for (int k = 0; k < scenes; ++k) {
      const TScene scene = RandomScene(rng, n);
      SCOPED_TRACE(std::to_string(n) + " points, scene " + std::to_string(k) + ", x " +
                   std::to_string(scene.XMin) + ".." + std::to_string(scene.XMax) +
                   (scene.Cut ? ", cut" : ", not cut") + ", hovered " + std::to_string(scene.Hovered));
      const TDeviceBitmap indexed = Picture<TLineSeries>(scene);
      TWalks walks;
      const TDeviceBitmap exact = Picture<TPointByPointSeries>(scene);
      EXPECT_TRUE(SamePixels(indexed, exact));
      if (scene.Hovered >= 0) {
        TScene plain = scene;
        plain.Hovered = -1;
        hoverShown += !SamePixels(exact, Picture<TPointByPointSeries>(plain));
      }
    }
  }
  // The hovered segments must have been in view now and then, or hover proved nothing.
  EXPECT_GT(hoverShown, 5);
}

// The segment or point under the pointer, by the searches and by walking every point,
// at random pointer positions over the chart, with and without markers and tolerance.
TEST(LineSeriesIndexed, HitTestBySearchIsTheAnswerOfTheFullWalk) {
  std::mt19937 rng(99);
  int allHits = 0;
  for (int n : {2, 30, 3000, 100000}) {
    for (int k = 0; k < 6; ++k) {
      TScene scene = RandomScene(rng, n);
      RUzedo chart(nullptr);
      chart.SetView3D(false);
      chart.SetWidth(kW);
      chart.SetHeight(kH);
      auto* s = new TLineSeries(nullptr);
      s->SetParenrUzedo(&chart);
      s->BeginUpdate();
      for (std::size_t i = 0; i < scene.X.size(); ++i) s->AddXY(scene.X[i], scene.Y[i]);
      s->EndUpdate();
      s->SetClickTolerance(int(rng() % 4));
      s->Pointer().SetVisible(k % 2 == 1);
      if (k >= 3) chart.BottomAxis().SetInverted(true);
      if (scene.XMin <= scene.XMax) {
        chart.BottomAxis().SetMinMax(scene.XMin, scene.XMax);
        chart.LeftAxis().SetMinMax(scene.YMin, scene.YMax);
      }
      TBitmap window(kW, kH);
      chart.Draw(&window.Canvas(), TRect{0, 0, kW, kH});
      int hits = 0;
      for (int q = 0; q < 300; ++q) {
        // Half the positions on a point's pixel or beside it, so that hits happen.
        int x = int(rng() % kW), y = int(rng() % kH);
        for (int tries = 0; q % 2 && tries < 20; ++tries) {
          const int i = s->FirstValueIndex() + int(rng() % std::max(1, s->LastValueIndex() - s->FirstValueIndex() + 1));
          if (i >= 0 && i < n && std::isfinite(scene.Y[i]) && s->IsPointOnScreen(i)) {
            x = s->CalcXPos(i) + int(rng() % 5) - 2;
            y = s->CalcYPos(i) + int(rng() % 5) - 2;
            break;
          }
        }
        s->IClickedPart = scpNone;
        const int searched = s->Clicked(x, y);
        const TSeriesClickedPartStyle searchedPart = s->IClickedPart;
        const int searchedPointer = s->Pointer().HoverIndex();
        TWalks walks;
        s->IClickedPart = scpNone;
        const int walked = s->Clicked(x, y);
        ASSERT_EQ(searched, walked) << n << " points, scene " << k << " at " << x << "," << y;
        EXPECT_EQ(searchedPart, s->IClickedPart);
        EXPECT_EQ(searchedPointer, s->Pointer().HoverIndex());
        hits += walked != -1;
      }
      allHits += hits;
    }
  }
  // Most positions miss; enough must hit, or the comparison proved little.
  EXPECT_GT(allHits, 300);
}

}  // namespace
}  // namespace rz::test
