/*
 * Tests the series point store and a series placed in a chart. The SeriesData tests use a
 * TRecordingSeries with no chart, covering deletes, adds kept in X order, point colours and nulls,
 * swapping, and the binary stored form. The SeriesInChart tests use TChartOnForm, whose series
 * hold 25 points each, as the range and paint checks show. f.Paint reports whether a repaint had
 * been asked, so each test can check which changes ask one; Painted records the point indexes a
 * series drew.
 */
#include <gtest/gtest.h>

#include "chart/core/ChartException.h"
#include "chart/values/SeriesData.h"
#include "tests/chart/core/ChartTestUtil.h"

using namespace rz;
using namespace rz::test;

namespace {

// Collects the X values in index order.
std::vector<double> Xs(const RUzedoSeries& S) {
  std::vector<double> v;
  for (int i = 0; i < S.Count(); ++i) v.push_back(S.XValue(i));
  return v;
}

}  // namespace

TEST(SeriesData, DeletePastTheEndRaisesChartExceptionAndChangesNothing) {
  TRecordingSeries s(nullptr);
  // The message names the valid range 0 to 4, and the failed delete leaves the count at 5.
  FillSeries(s, 0, 5);
  try {
    s.Delete(7);
    FAIL();
  } catch (const ChartException& e) {
    EXPECT_EQ(e.Message(), "Series Delete: ValueIndex 7 out of bounds (0 to 4).");
  }
  EXPECT_EQ(s.Count(), 5);
  EXPECT_THROW(s.Delete(-1), ChartException);
}

TEST(SeriesData, DeleteRunsAreCutToThePointsThatExist) {
  TRecordingSeries s(nullptr);
  // The X values are 0, 1, 3, 4 and 5; the point at X 3 is labelled and the point at X 4 is red.
  for (double x : {0, 1, 3, 4, 5}) s.AddXY(x, 10 * x, x == 3 ? "three" : "", x == 4 ? clRed : clDefault);
  // A start equal to the count deletes nothing.
  s.Delete(5, 1);  // nothing
  EXPECT_EQ(s.Count(), 5);
  // A run of 10 from index 3 is cut to indexes 3 and 4, the points at X 4 and 5.
  s.Delete(3, 10);  // points 3 and 4 only
  EXPECT_EQ(Xs(s), (std::vector<double>{0, 1, 3}));
  EXPECT_EQ(s.XLabel(2), "three");
  EXPECT_EQ(s.PointColor(2), clDefault);  // the red point went with the run
  // With true, X is renumbered after the delete: X 0 and 3 become 0 and 1, and the label and Y 30
  // stay with the point that had X 3.
  s.Delete(1, 1, true);
  EXPECT_EQ(Xs(s), (std::vector<double>{0, 1}));  // renumbered
  EXPECT_EQ(s.XLabel(1), "three");
  EXPECT_DOUBLE_EQ(s.YValue(1), 30);
}

TEST(SeriesData, AddsKeepXOrderAndCarryColoursAndLabels) {
  TRecordingSeries s(nullptr);
  for (double x : {1, 2, 2, 3}) s.AddXY(x, x * 10);
  // An X equal to existing ones goes after them, so 2 lands at index 3 behind the two earlier 2s;
  // the return value is the index.
  EXPECT_EQ(s.AddXY(2, 99, "new", clRed), 3);  // after the equal values
  EXPECT_EQ(s.AddXY(0, 5), 0);
  EXPECT_EQ(Xs(s), (std::vector<double>{0, 1, 2, 2, 2, 3}));
  EXPECT_DOUBLE_EQ(s.YValue(4), 99);
  EXPECT_EQ(s.XLabel(4), "new");
  EXPECT_EQ(s.PointColor(4), clRed);
  EXPECT_EQ(s.PointColor(0), clDefault);
  // AddY uses the count as its X, so the point gets 6.
  EXPECT_EQ(s.AddY(7), 6);
  EXPECT_DOUBLE_EQ(s.XValue(6), 6);
  // A hook returning false refuses the add: it returns -1 and adds no point.
  s.OnBeforeAdd = [](RUzedoSeries*) { return false; };
  EXPECT_EQ(s.AddXY(9, 9), -1);
  EXPECT_EQ(s.Count(), 7);
}

TEST(SeriesData, PointColoursAndNulls) {
  TRecordingSeries s(nullptr);
  s.SetSeriesColor(clBlue);
  // Setting a colour past the end pads with null points up to that index.
  s.SetValueColor(3, clGreen);  // appends four null points first
  ASSERT_EQ(s.Count(), 4);
  EXPECT_TRUE(s.IsNull(0));
  EXPECT_TRUE(s.IsNull(2));
  EXPECT_EQ(s.ValueColor(3), clGreen);
  // Once the point is no longer null, it reads the series colour and not the green it was given
  // while null.
  s.SetNull(3, false);
  EXPECT_EQ(s.ValueColor(3), clBlue);
  s.SetColorEachPoint(true);
  EXPECT_EQ(s.ValueColor(3), RGBColor(0x00, 0x00, 0xFF));  // the default table at position 3
  TRecordingSeries plain(nullptr);
  plain.AddY(1);
  // A default colour adds no colour storage.
  plain.SetValueColor(0, clDefault);  // nothing to store
  EXPECT_FALSE(plain.HasColors());
}

TEST(SeriesData, SwapValueIndexMovesEveryPartOfThePoints) {
  TRecordingSeries s(nullptr);
  s.AddXY(0, 10, "a", clRed);
  s.AddXY(1, 20, "b");
  // The swap moves X, Y, label and colour together; CheckOrder then sorts by X again.
  s.SwapValueIndex(0, 1);
  EXPECT_DOUBLE_EQ(s.XValue(0), 1);
  EXPECT_DOUBLE_EQ(s.YValue(0), 20);
  EXPECT_EQ(s.XLabel(0), "b");
  EXPECT_EQ(s.PointColor(1), clRed);
  s.CheckOrder();  // X ascending again
  EXPECT_DOUBLE_EQ(s.XValue(0), 0);
  EXPECT_EQ(s.XLabel(0), "a");
}

TEST(SeriesData, StoredPointsReadBackToTheSameBytes) {
  TRecordingSeries s(nullptr);
  // Five header bytes are followed by 25 doubles copied from memory, 8 bytes each, for 205 bytes
  // in all. The doubles become the Y values and X runs 0 to 24.
  std::vector<std::uint8_t> block{0, 25, 0, 0, 0};
  for (int i = 0; i < 25; ++i) {
    const double y = 100.5 + i * 3.25;
    const auto* b = reinterpret_cast<const std::uint8_t*>(&y);
    block.insert(block.end(), b, b + 8);
  }
  ASSERT_EQ(block.size(), 205u);
  EXPECT_TRUE(s.ReadProperty("Data", TFormValue::Binary(block)));
  EXPECT_EQ(s.Count(), 25);
  EXPECT_DOUBLE_EQ(s.XValue(24), 24);
  EXPECT_DOUBLE_EQ(s.YValues().MaxValue(), 100.5 + 24 * 3.25);
  EXPECT_TRUE(s.ManualData);
  // Writing gives back exactly the bytes that were read.
  EXPECT_EQ(s.WritePoints(), block);
  EXPECT_TRUE(s.ReadProperty("Detail", TFormValue::Binary({0, 0, 0, 0, 0})));
  EXPECT_EQ(s.WriteDetail(), (std::vector<std::uint8_t>{0, 0, 0, 0, 0}));
  // A damaged block is refused and leaves the points alone.
  EXPECT_THROW(s.ReadProperty("Data", TFormValue::Binary({0, 3, 0, 0, 0, 1})), ChartException);
  EXPECT_EQ(s.Count(), 25);
}

TEST(SeriesData, StoredSettingsOfTheSeries) {
  TRecordingSeries s(nullptr);
  EXPECT_TRUE(s.ReadProperty("HoverElement", TFormValue::Set({"heCurrent"})));
  EXPECT_EQ(s.HoverElement(), THoverElements{heCurrent});
  EXPECT_TRUE(s.ReadProperty("Brush.BackColor", TFormValue::Ident("clDefault")));
  EXPECT_EQ(s.Brush().BackColor(), clDefault);
  EXPECT_TRUE(s.ReadProperty("XValues.Name", TFormValue::String("X")));
  EXPECT_TRUE(s.ReadProperty("XValues.Order", TFormValue::Ident("loAscending")));
  EXPECT_TRUE(s.ReadProperty("YValues.Order", TFormValue::Ident("loNone")));
  EXPECT_EQ(s.YValues().Order(), loNone);
  EXPECT_FALSE(s.ReadProperty("Pointer.Style", TFormValue::Ident("psRectangle")));  // the line series' own
}

TEST(SeriesInChart, AutomaticColourReadsThePaletteWhileTheStoredOneStaysDefault) {
  TChartOnForm f(2);
  RUzedoSeries& s = *f.series[1];
  // With no stored colour, the series shows palette position 1 as the second series of the chart.
  EXPECT_EQ(s.SeriesColor(), RGBColor(0xF3, 0x9C, 0x35));
  // Writing the colour already shown leaves the stored colour at clDefault and asks for no
  // repaint.
  s.SetSeriesColor(s.SeriesColor());  // the same colour: nothing
  EXPECT_EQ(s.StoredColor(), clDefault);
  EXPECT_FALSE(f.Paint());
  s.SetSeriesColor(clRed);
  EXPECT_EQ(s.StoredColor(), clRed);
  EXPECT_TRUE(f.Paint());
  s.SetSeriesColor(clDefault);  // automatic again: the palette chooses
  EXPECT_EQ(s.SeriesColor(), RGBColor(0xF3, 0x9C, 0x35));
}

TEST(SeriesInChart, ActiveRepaintsOnlyOnChange) {
  TChartOnForm f(2);
  // The series is already active, so only the change to false asks for a repaint, leaving 1 of 2
  // active.
  f.series[0]->SetActive(true);
  EXPECT_FALSE(f.Paint());
  f.series[0]->SetActive(false);
  EXPECT_TRUE(f.Paint());
  EXPECT_FALSE(f.Paint());
  EXPECT_EQ(f.chart->CountActiveSeries(), 1);
}

TEST(SeriesInChart, AddsInsideAnUpdateBracketRepaintOnce) {
  TChartOnForm f(1);
  int after = 0;
  f.series[0]->OnAfterAdd = [&](RUzedoSeries*, int) { ++after; };
  // The brackets nest: the repaint waits for the outer EndUpdate, and OnAfterAdd does not fire for
  // adds inside them.
  f.series[0]->BeginUpdate();
  f.series[0]->BeginUpdate();
  for (int i = 0; i < 10; ++i) f.series[0]->AddY(i);
  f.series[0]->EndUpdate();
  EXPECT_FALSE(f.Paint());
  f.series[0]->EndUpdate();
  EXPECT_TRUE(f.Paint());
  EXPECT_EQ(after, 0);
  f.series[0]->EndUpdate();  // at depth 0: nothing
  EXPECT_FALSE(f.Paint());
}

TEST(SeriesInChart, LegendTextIsOneCleanLine) {
  const struct {
    const char* Title;
    const char* Legend;
    const char* Expected;
  } cases[] = {
      {"", "", "Series1"},
      {"  ", "", "Series1"},
      {"Temp\r\nMax", "", "Temp\nMax"},
      {"A\x06" "B", "", "A B"},
      {"a\n\rb\rc", "", "a\rb c"},
      {"Title", "Own\ntext", "Own text"},
  };
  TChartOnForm f(1);
  for (const auto& c : cases) {
    f.series[0]->SetTitle(c.Title);
    if (*c.Legend) f.series[0]->Legend().SetText(c.Legend);
    std::string expected = c.Expected;
    // Only the first pair loses a character; remaining breaks become blanks.
    for (char& ch : expected)
      if (ch == '\r' || ch == '\n') ch = ' ';
    EXPECT_EQ(f.series[0]->TitleOrName(), expected) << c.Title;
  }
  // The second pair gives two blanks, one for each character.
  EXPECT_EQ(RUzedoSeries::CleanLegendText("x\r\ny\r\nz"), "x y  z");  // only the first pair shrinks
  EXPECT_EQ(RUzedoSeries::CleanLegendText("x\r\ny"), "x y");
}

TEST(SeriesInChart, VisibleRangeFollowsTheHorizontalAxis) {
  TChartOnForm f(1);
  RUzedoSeries& s = *f.series[0];
  EXPECT_EQ(s.FirstValueIndex(), 0);
  EXPECT_EQ(s.LastValueIndex(), 24);
  RUzedoAxis& bottom = f.chart->BottomAxis();
  // The first X at or above 5.5 is 6, and the last at or below 10.2 is 10.
  bottom.SetMinMax(5.5, 10.2);
  ASSERT_TRUE(f.Paint());
  EXPECT_EQ(s.FirstValueIndex(), 6);
  EXPECT_EQ(s.LastValueIndex(), 10);  // without DrawBetweenPoints: the last one inside
  s.DrawBetweenPoints = true;
  s.CalcFirstLastVisibleIndex();
  EXPECT_EQ(s.LastValueIndex(), 11);  // keeps the first point past the edge
  bottom.SetMinMax(30, 40);  // after the last X value
  ASSERT_TRUE(f.Paint());
  EXPECT_EQ(s.FirstValueIndex(), -1);
  EXPECT_EQ(s.LastValueIndex(), -1);
  // Without X order, the range cannot be cut, so every point counts as visible.
  s.XValues().SetOrder(loNone);  // always drawn whole
  s.CalcFirstLastVisibleIndex();
  EXPECT_EQ(s.FirstValueIndex(), 0);
  EXPECT_EQ(s.LastValueIndex(), 24);
}

TEST(SeriesInChart, NothingVisibleDrawsNothingAndFiresNoHooks) {
  TChartOnForm f(2);
  int hooks = 0;
  for (auto* s : f.series) {
    s->BeforeDrawValues = [&](RUzedoSeries*) { ++hooks; };
    s->AfterDrawValues = [&](RUzedoSeries*) { ++hooks; };
    s->Painted.clear();
  }
  // The cleared series draws nothing, so only series 0 fires its before and after hooks.
  f.series[1]->Clear();
  f.chart->Invalidate();
  ASSERT_TRUE(f.Paint());
  EXPECT_EQ(hooks, 2);  // only the series with points
  EXPECT_TRUE(f.series[1]->Painted.empty());
  EXPECT_EQ(f.series[0]->Painted.size(), 25u);
  // An inverted axis draws the points the other way round.
  f.series[0]->Painted.clear();
  f.chart->BottomAxis().SetInverted(true);
  ASSERT_TRUE(f.Paint());
  EXPECT_EQ(f.series[0]->Painted.front(), 24);
  EXPECT_EQ(f.series[0]->Painted.back(), 0);
}

TEST(SeriesInChart, OnDrawValueReplacesThePointDrawing) {
  TChartOnForm f(1);
  std::vector<int> seen;
  // The handler receives each of the 25 indexes, and the series' own point drawing does not run.
  f.chart->OnDrawValue = [&](RUzedoSeries*, int i) { seen.push_back(i); };
  f.series[0]->Painted.clear();
  f.chart->Invalidate();
  ASSERT_TRUE(f.Paint());
  EXPECT_EQ(seen.size(), 25u);
  EXPECT_TRUE(f.series[0]->Painted.empty());
}

TEST(SeriesInChart, PositionsGoThroughTheSeriesAxes) {
  TChartOnForm f(1);
  RUzedoSeries& s = *f.series[0];
  EXPECT_EQ(s.GetHorizAxis(), &f.chart->BottomAxis());
  EXPECT_EQ(s.GetVertAxis(), &f.chart->LeftAxis());
  // Index 0 maps to the left edge and 24 to the right, and Y 0 maps to the bottom.
  EXPECT_EQ(s.CalcXPos(0), f.chart->ChartRect.Left);
  EXPECT_EQ(s.CalcXPos(24), f.chart->ChartRect.Right);
  EXPECT_EQ(s.CalcYPos(0), f.chart->ChartRect.Bottom);
  EXPECT_TRUE(s.IsPointOnScreen(24));
  EXPECT_TRUE(s.AssociatedToAxis(&f.chart->LeftAxis()));
  EXPECT_FALSE(s.AssociatedToAxis(&f.chart->RightAxis()));
  s.SetVertAxis(aRightAxis);
  EXPECT_EQ(s.GetVertAxis(), &f.chart->RightAxis());
  // No point lies at (1, 1), so Clicked returns -1.
  EXPECT_EQ(s.Clicked(TPoint{1, 1}), -1);
  // Without a parent chart there are no axes to return.
  s.SetParenrUzedo(nullptr);
  EXPECT_EQ(s.GetHorizAxis(), nullptr);
}
