#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>
#include <cstdint>
#include <iterator>

#include "chart/axis/ChartAxis.h"
#include "chart/core/ChartException.h"
#include "tests/chart/core/ChartTestUtil.h"

using namespace rz;
using namespace rz::test;

namespace {

// An axis without a chart whose texts all measure LabelSize pixels (height 10 per line).
class TMeasuredAxis : public RUzedoAxis {
 public:
  TMeasuredAxis(bool Horizontal, int Start, int End, double Min, double Max)
      : RUzedoAxis(nullptr, Horizontal ? "Bottom" : "Left", Horizontal, false) {
    IStartPos = Start;
    IEndPos = End;
    SetRange(Min, Max);
  }
  void SetRange(double Min, double Max) {
    IMinimum = Min;
    IMaximum = Max;
    UpdateSize();
  }
  int TextWidth(const TDodFont&, const std::string& Text) override { return Text == " " ? 3 : LabelSize; }
  int FontHeight(const TDodFont&) override { return 10; }
  int LabelSize = 20;
};

}  // namespace

TEST(AxisScaling, NextNiceStepClimbsTheOneTwoFiveSeries) {
  const struct {
    double In, Out;
  } cases[] = {{0.3, 0.5}, {1, 2}, {2, 5}, {5, 10}, {7, 10}, {12, 20}, {50, 100}, {1.263, 2}, {0.07, 0.1}};
  for (auto c : cases) EXPECT_DOUBLE_EQ(NextNiceStep(c.In), c.Out) << c.In;
  EXPECT_EQ(NextNiceStep(std::numeric_limits<double>::infinity()), 1);
}

TEST(AxisScaling, IncrementOfA400PixelAxisWith20PixelLabels) {
  TMeasuredAxis a(true, 0, 400, 0, 24);
  EXPECT_DOUBLE_EQ(a.CalcXYIncrement(20), 2);
  EXPECT_DOUBLE_EQ(a.CalcIncrement(), 2);
  // A fixed increment is kept while the labels fit, doubled while they do not.
  a.SetIncrement(3);
  EXPECT_DOUBLE_EQ(a.CalcIncrement(), 3);
  a.SetIncrement(0.5);
  EXPECT_DOUBLE_EQ(a.CalcIncrement(), 2);
  // No room for even one label: the smallest step.
  EXPECT_EQ(a.IncrementForCount(0), MinAxisIncrement);
  // An empty range steps by 1.
  a.SetIncrement(0);
  a.SetRange(5, 5);
  EXPECT_DOUBLE_EQ(a.CalcIncrement(), 1);
}

TEST(AxisScaling, StepSearchDividesTheExtendedRange) {
  // 3.5 - 2^-55 is exact in the extended range but rounds to 3.5 as a double: 3.4999...
  // labels of step 1 round to 3 and fit a count of 3; rounding the range first would
  // make it 4 (half to even) and double the step.
  TMeasuredAxis a(false, 0, 400, std::ldexp(1.0, -55), 3.5);
  a.SetIncrement(1);
  EXPECT_DOUBLE_EQ(a.IncrementForCount(3), 1);
  EXPECT_DOUBLE_EQ(a.IncrementForCount(2), 2);
}

TEST(AxisScaling, ValueToPixelOnAVerticalAxis) {
  TMeasuredAxis a(false, 20, 420, 100, 900);
  EXPECT_EQ(a.CalcYPosValue(100), 420);
  EXPECT_EQ(a.CalcYPosValue(900), 20);
  EXPECT_EQ(a.CalcYPosValue(500), 220);
  EXPECT_EQ(a.CalcPosValue(500), 220);
  EXPECT_DOUBLE_EQ(a.CalcPosPoint(220), 500);
  EXPECT_DOUBLE_EQ(a.CalcPosPoint(20), 900);
  EXPECT_EQ(a.CalcSizeValue(100, 300), 100);
  a.SetInverted(true);
  EXPECT_EQ(a.CalcYPosValue(100), 20);
  EXPECT_EQ(a.CalcYPosValue(900), 420);
  EXPECT_DOUBLE_EQ(a.CalcPosPoint(20), 100);
}

TEST(AxisScaling, PixelsStopAtTheLimit) {
  TMeasuredAxis h(true, 0, 400, 0, 24);
  EXPECT_EQ(h.CalcXPosValue(1e9), PixelLimit);
  EXPECT_EQ(h.CalcXPosValue(-1e9), -PixelLimit);
  TMeasuredAxis v(false, 20, 420, 100, 900);
  EXPECT_EQ(v.CalcYPosValue(-1e12), PixelLimit);
  EXPECT_EQ(v.CalcYPosValue(1e12), -PixelLimit);
}

TEST(AxisScaling, EmptyRangeMapsToTheMiddleAndShortAxesToZero) {
  TMeasuredAxis a(false, 20, 420, 7, 7);
  EXPECT_TRUE(a.IRangeZero);
  EXPECT_EQ(a.CalcYPosValue(7), 220);
  EXPECT_EQ(a.CalcYPosValue(1000), 220);
  EXPECT_EQ(a.CalcSizeValue(1, 5), 0);
  TMeasuredAxis tiny(true, 10, 10, 0, 1);
  EXPECT_EQ(tiny.CalcPosPoint(10), 0);
}

TEST(AxisScaling, FastConversionRoundsTheDistanceFirst) {
  // 0.5 pixel per unit from 11: value 1 is 11.5 (rounds to even 12), distance 0.5 rounds to 0.
  RUzedo chart(nullptr);
  RUzedoAxis& a = chart.BottomAxis();
  a.IStartPos = 11;
  a.IEndPos = 61;
  a.IMinimum = 0;
  a.IMaximum = 100;
  a.UpdateSize();
  EXPECT_EQ(a.CalcXPosValue(1), 12);
  chart.Axes().SetFastCalc(true);
  EXPECT_EQ(a.CalcXPosValue(1), 11);
  chart.Axes().SetFastCalc(false);
  EXPECT_EQ(a.CalcXPosValue(1), 12);
}

TEST(AxisScaling, PixelsOfManyValuesAndTheirChangesAreThoseOfOneValueAtATime) {
  // Values that round on halves, repeat, give no number or run past the pixel limit, in
  // groups that straddle words of the change bits and leave tails.
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const double pattern[] = {0.5, 0.5, 1.5, 2.25, 2.25, nan, 3, -inf, inf, 1e300, -7.5, -7.5, 100, 100.49, 100.51};
  using TMap = RUzedoAxis::TPixelMap;
  const TMap maps[] = {{false, 0, 1.0, 1.0, 21, 1}, {false, 0, -3.0, 2.0, 301, -1}, {true, 42, 0.0, 1.0, 0, 1}};
  const bool wide = TMap::WideVectors;
  for (bool vectors : {false, wide})
    for (const TMap& map : maps)
      for (int count : {0, 1, 3, 4, 7, 63, 64, 65, 130}) {
        TMap::WideVectors = vectors;
        SCOPED_TRACE(std::to_string(count) + " values, start " + std::to_string(map.Start) +
                     (vectors ? ", wide vectors" : ""));
        std::vector<double> values(count);
        std::vector<int> pixels(count + 1, -5), others(count + 1);
        for (int i = 0; i < count; ++i) {
          values[i] = pattern[(i * 7) % std::size(pattern)];
          others[i + 1] = (i / 3) % 2;
        }
        std::vector<std::uint64_t> changed((count + 63) / 64, ~std::uint64_t(0));
        map.ApplyMarkingChanges(values.data(), pixels.data() + 1, count, others.data() + 1, changed.data());
        for (int i = 0; i < count; ++i) {
          ASSERT_EQ(pixels[i + 1], map(values[i])) << i;
          const bool moved = pixels[i + 1] != pixels[i] || others[i + 1] != others[i];
          ASSERT_EQ(bool(changed[i / 64] >> (i % 64) & 1), moved) << i;
        }
        for (int i = count; i < int(changed.size()) * 64; ++i) ASSERT_FALSE(changed[i / 64] >> (i % 64) & 1) << i;
      }
  TMap::WideVectors = wide;
}

TEST(AxisScaling, ValuesThatTurnBackAreNotTakenForAscending) {
  // The ends share a pixel and one value in between does not: it must keep its own.
  using TMap = RUzedoAxis::TPixelMap;
  const TMap map{false, 0, 0.0, 1.0, 10, 1};
  const bool wide = TMap::WideVectors;
  for (bool vectors : {false, wide})
    for (int count : {3, 5, 8, 9, 13, 40})
      for (int at = 1; at + 1 < count; ++at) {
        TMap::WideVectors = vectors;
        std::vector<double> values(count, 0.0);
        values[at] = 1000;
        std::vector<int> pixels(count);
        map.ApplyAscending(values.data(), pixels.data(), count);
        for (int i = 0; i < count; ++i) ASSERT_EQ(pixels[i], map(values[i])) << count << " values, " << at;
      }
  TMap::WideVectors = wide;
}

TEST(AxisScaling, PixelRangeOfManyValuesIsTheLeastAndGreatestOfTheirPixels) {
  // Every stretch of a pattern with halves, repeats, NaN, infinities (no range: such
  // points have no place), values past the pixel limit and huge ones, at every start so that the
  // groups of eight, of two and the tail each meet every kind of value.
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const double pattern[] = {0.5, 2.25, 1.5, -7.5, 100.49, 3, 1e300, 100.51, -1e300, 2.5, 0.5, 33,
                            -2, 7, 7.5, 64, 12, -0.5, 8, 9, nan, -inf, 18, 19, inf, 20, 21,
                            // whose sum overflows in one lane
                            1.7e308, 5, 5, 5, 1.7e308, 6};
  using TMap = RUzedoAxis::TPixelMap;
  const TMap maps[] = {{false, 0, 1.0, 1.0, 21, 1}, {false, 0, -3.0, 2.0, 301, -1}, {true, 42, 0.0, 1.0, 0, 1}};
  const bool wide = TMap::WideVectors;
  const int size = int(std::size(pattern));
  for (bool vectors : {false, wide})
    for (const TMap& map : maps)
      for (int from = 0; from < size; ++from)
        for (int count = 1; from + count <= size; ++count) {
          TMap::WideVectors = vectors;
          const double* values = pattern + from;
          int least = PixelLimit * 2, greatest = -PixelLimit * 2;
          bool finite = true;
          for (int i = 0; i < count; ++i) {
            least = std::min(least, map(values[i]));
            greatest = std::max(greatest, map(values[i]));
            finite = finite && std::isfinite(values[i]);
          }
          int lo = 0, hi = 0;
          const bool known = map.PixelRange(values, count, lo, hi);
          SCOPED_TRACE(std::to_string(count) + " values from " + std::to_string(from) + ", start " +
                       std::to_string(map.Start) + (vectors ? ", wide vectors" : ""));
          ASSERT_EQ(known, finite);
          if (known) {
            ASSERT_EQ(lo, least);
            ASSERT_EQ(hi, greatest);
          }
        }
  TMap::WideVectors = wide;
  // Nor has a map that is not finite.
  int lo = 0, hi = 0;
  EXPECT_FALSE((TMap{false, 0, 0.0, 0.0, 10, 1}).PixelRange(pattern, 3, lo, hi));
  EXPECT_FALSE((TMap{false, 0, 0.0, inf, 10, 1}).PixelRange(pattern, 3, lo, hi));
}

TEST(AxisScaling, PixelMarginsWidenTheRange) {
  TMeasuredAxis a(false, 20, 420, 100, 900);
  a.AdjustMaxMinRect(TRect{0, 3, 0, 3});
  const double extra = 3 * 800.0 / (400 - 6);
  EXPECT_NEAR(a.IMinimum, 100 - extra, 1e-9);
  EXPECT_NEAR(a.IMaximum, 900 + extra, 1e-9);
  // The positions are those of the chart rectangle again (none here: 0).
  EXPECT_EQ(a.IStartPos, 0);
}

TEST(AxisScaling, PropertyChecksRaiseAxisException) {
  RUzedo chart(nullptr);
  RUzedoAxis& a = chart.LeftAxis();
  a.SetMaximum(10);
  const struct {
    std::function<void()> Write;
    const char* Message;
  } cases[] = {
      {[&] { a.SetIncrement(-1); }, "Axis increment must be >= 0"},
      {[&] { a.SetMinimum(11); }, "Axis Minimum Value must be <= Maximum"},
      {[&] { a.SetMaximum(-1); }, "Axis Maximum Value must be >= Minimum"},
      {[&] { a.SetLabelsSeparation(-1); }, "Labels Separation % must be greater than 0"},
  };
  for (const auto& c : cases) {
    try {
      c.Write();
      ADD_FAILURE() << c.Message;
    } catch (const AxisException& e) {
      EXPECT_EQ(e.Message(), c.Message);
    }
  }
  EXPECT_DOUBLE_EQ(a.Minimum(), 0);
  EXPECT_DOUBLE_EQ(a.Maximum(), 10);
  a.SetLabelsSeparation(0);  // accepted
  EXPECT_EQ(a.LabelsSeparation(), 0);
}

TEST(AxisScaling, MinimumAboveMaximumIsAcceptedWhileTheFormIsRead) {
  // The form reader marks the chart while it applies the chart's settings.
  struct TReadingChart : RUzedo {
    using RUzedo::RUzedo;
    void Mark(bool On) { SetComponentStateItem(csReading, On); }
  } chart(nullptr);
  chart.Mark(true);
  chart.LeftAxis().SetMinimum(500);
  chart.LeftAxis().SetMaximum(800);
  chart.Mark(false);
  EXPECT_DOUBLE_EQ(chart.LeftAxis().Minimum(), 500);
  EXPECT_DOUBLE_EQ(chart.LeftAxis().Maximum(), 800);
}

TEST(AxisScaling, SetMinMaxAndScrollSwitchOffTheAutomaticRange) {
  RUzedo chart(nullptr);
  RUzedoAxis& a = chart.LeftAxis();
  a.SetMinMax(800, 200);  // the smaller becomes the minimum
  EXPECT_FALSE(a.Automatic() || a.AutomaticMinimum() || a.AutomaticMaximum());
  EXPECT_DOUBLE_EQ(a.Minimum(), 200);
  EXPECT_DOUBLE_EQ(a.Maximum(), 800);
  a.SetMinMax(1000, 2000);  // wholly beyond the old range
  EXPECT_DOUBLE_EQ(a.Minimum(), 1000);
  a.SetMinMax(200, 800);
  a.Scroll(0.03 * (800 - 200), false);
  EXPECT_DOUBLE_EQ(a.Minimum(), 218);
  EXPECT_DOUBLE_EQ(a.Maximum(), 818);
}

TEST(AxisScaling, RoomOfTheAxesInThePicture) {
  TChartOnForm f;
  RUzedoAxis& bottom = f.chart->BottomAxis();
  RUzedoAxis& left = f.chart->LeftAxis();
  EXPECT_EQ(bottom.LineAndTicksSize(true), 7);
  const TRect& r = f.chart->ChartRect;
  const int h = left.FontHeight(left.LabelsFont());
  // The bottom axis took the label height and line and ticks from the bottom edge.
  EXPECT_EQ(r.Bottom, 239 - h - 7);
  EXPECT_EQ(bottom.PosAxis(), r.Bottom);  // drawing puts the line on the chart rectangle
  EXPECT_EQ(bottom.PosLabels(), 239 - h + static_cast<int>(std::nearbyint(h * 0.1)));
  // The left axis took the widest label plus a blank, then line and ticks.
  EXPECT_EQ(r.Left, 15 + left.MaxLabelsWidth() + 7);
  EXPECT_GT(left.MaxLabelsWidth(), left.TextWidth(left.LabelsFont(), "100"));
}

TEST(AxisScaling, LabelTextsUseThePictureFormat) {
  RUzedo chart(nullptr);
  RUzedoAxis& a = chart.LeftAxis();
  EXPECT_EQ(a.AxisValuesFormat(), "#,##0.###");
  EXPECT_EQ(a.LabelValue(100), "100");
  EXPECT_EQ(a.LabelValue(0.12345), "0.123");
}

TEST(AxisScaling, RangeFollowsTheActiveSeries) {
  TChartOnForm f(2);
  f.series[0]->SetActive(false);
  ASSERT_TRUE(f.Paint());
  EXPECT_DOUBLE_EQ(f.chart->LeftAxis().Minimum(), f.series[1]->MinYValue());
  EXPECT_DOUBLE_EQ(f.chart->LeftAxis().Maximum(), f.series[1]->MaxYValue());
  // A fixed range is left alone by the pass.
  f.chart->LeftAxis().SetMinMax(0, 1000);
  ASSERT_TRUE(f.Paint());
  EXPECT_DOUBLE_EQ(f.chart->LeftAxis().IMinimum, 0);
  EXPECT_DOUBLE_EQ(f.chart->LeftAxis().IMaximum, 1000);
}

TEST(AxisScaling, FewPointsAlongTheAxisNeverStepBetweenThem) {
  // One series of 25 points at X 0..24: room for 48 labels would give a step of 0.5 (24 /
  // 49, then the next nice step), but no label may fall between the points while an active
  // series along the axis has no more points than labels.
  TChartOnForm f(1);
  RUzedoAxis& bottom = f.chart->BottomAxis();
  EXPECT_DOUBLE_EQ(bottom.IncrementForCount(48), 1);
  // Values along the left axis are not point positions.
  RUzedoAxis& left = f.chart->LeftAxis();
  EXPECT_LT(left.IncrementForCount(1000), 1);
  // A hidden series does not count.
  f.series[0]->SetActive(false);
  EXPECT_DOUBLE_EQ(bottom.IncrementForCount(48), 0.5);
}
