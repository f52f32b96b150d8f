/*
 * Exercises the RUzedo chart through TChartOnForm, a form that hosts a chart with recording
 * series. The tests cover series indexing, exchange, add and remove, ownership on destruction,
 * default colours, the order of drawing steps, axis visibility and ranges, and legend and title
 * layout. Most tests build the fixture, change the chart, then call f.Paint(). The assertions
 * treat Paint() as returning true only when a picture was pending, so a following false shows
 * exactly one repaint was scheduled. Drawing order is observed through per-series BeforeDrawValues
 * hooks and the chart's OnBefore events, which push into a shared log vector.
 */
#include <gtest/gtest.h>

#include "chart/core/ChartException.h"
#include "platform/device/DeviceBitmap.h"
#include "tests/chart/core/ChartTestUtil.h"

using namespace rz;
using namespace rz::test;

namespace {

// Collects, in owner order, the names of the owner's components that start with "Series". rfind at
// position 0 matches only a prefix, so the chart and other components are skipped and the result
// can be compared with the chart's own series list.
std::vector<std::string> ComponentNames(const TComponent& Owner) {
  std::vector<std::string> names;
  for (int i = 0; i < Owner.ComponentCount(); ++i)
    if (Owner.Components(i)->Name().rfind("Series", 0) == 0) names.push_back(Owner.Components(i)->Name());
  return names;
}

}  // namespace

TEST(ChartCore, SeriesIndexOutsideTheListRaisesArgumentOutOfRange) {
  TChartOnForm f;
  // The default fixture holds eight series, so index 7 is the last valid one and is named Series8.
  EXPECT_EQ(f.chart->Series(7)->Name(), "Series8");
  // 8 is one past the end and -1 is below the start; both must throw with the fixed message, and
  // FAIL reports which index got through.
  for (int bad : {8, -1}) {
    try {
      f.chart->Series(bad);
      FAIL() << bad;
    } catch (const EArgumentOutOfRangeException& e) {
      EXPECT_EQ(e.Message(), "Argument out of range");
    }
  }
  // RemoveSeries by index throws past the end but ignores -1, and neither call removes anything,
  // so the count stays eight.
  EXPECT_THROW(f.chart->RemoveSeries(8), EArgumentOutOfRangeException);
  f.chart->RemoveSeries(-1);  // nothing
  EXPECT_EQ(f.chart->SeriesCount(), 8);
}

TEST(ChartCore, ExchangeSeriesSwapsListAndOwnerOrderWithOneRepaint) {
  TChartOnForm f;
  const int paints = f.chart->PaintCount();
  std::vector<std::string> drawn;
  // Each series records its name just before its values are drawn, which gives the drawing order
  // after the swap.
  for (auto* s : f.series) s->BeforeDrawValues = [&](RUzedoSeries* x) { drawn.push_back(x->Name()); };
  // Zero-based positions 2 and 7 swap, so Series3 goes to the end and Series8 takes third place.
  f.chart->ExchangeSeries(2, 7);
  const std::vector<std::string> expected{"Series1", "Series2", "Series8", "Series4",
                                          "Series5", "Series6", "Series7", "Series3"};
  EXPECT_EQ(f.SeriesNames(), expected);
  // The owner's component list is reordered too, not only the chart's series list.
  EXPECT_EQ(ComponentNames(*f.form), expected);
  // The first Paint draws the pending picture and the second finds nothing to do, so the swap
  // caused exactly one repaint.
  EXPECT_TRUE(f.Paint());
  EXPECT_FALSE(f.Paint());
  EXPECT_EQ(f.chart->PaintCount(), paints + 1);
  // Series3 is drawn last, over all the others.
  EXPECT_EQ(drawn, expected);
  // Colours travel with the series.
  EXPECT_EQ(f.chart->Series(7)->SeriesColor(), RGBColor(0xF1, 0x4C, 0x14));
}

TEST(ChartCore, ExchangeSeriesWithEqualPositionsStillRepaints) {
  TChartOnForm f;
  // Exchanging a position with itself leaves the order unchanged but still schedules a picture.
  f.chart->ExchangeSeries(7, 7);
  EXPECT_EQ(f.SeriesNames().back(), "Series8");
  EXPECT_TRUE(f.Paint());
}

TEST(ChartCore, ExchangeSeriesOutsideTheListChangesNothing) {
  TChartOnForm f;
  // Index 8 is out of range, so the call throws before any swap; Series3 stays third and no
  // repaint is pending.
  EXPECT_THROW(f.chart->ExchangeSeries(2, 8), EArgumentOutOfRangeException);
  EXPECT_EQ(f.SeriesNames().at(2), "Series3");
  EXPECT_FALSE(f.Paint());
}

TEST(ChartCore, SeriesTakeTheOperaColoursInJoiningOrder) {
  TChartOnForm f;
  // Expected colours for positions 0 to 7; each series takes the colour at the position where it
  // joined.
  const TColor opera[8] = {RGBColor(0x44, 0x66, 0xA3), RGBColor(0xF3, 0x9C, 0x35), RGBColor(0xF1, 0x4C, 0x14),
                           RGBColor(0x4E, 0x97, 0xA8), RGBColor(0x2B, 0x40, 0x6B), RGBColor(0x1D, 0x7B, 0x63),
                           RGBColor(0xB3, 0x08, 0x0E), RGBColor(0xF2, 0xC0, 0x5D)};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(f.chart->Series(i)->SeriesColor(), opera[i]) << i;
    // The colour shown comes from this list while the value stored on the series remains
    // clDefault.
    EXPECT_EQ(f.chart->Series(i)->StoredColor(), clDefault);
  }
}

TEST(ChartCore, AddAndRemoveFireTheirEventsAndRepaintOnce) {
  // With 0 the chart starts empty, so the event log holds only this series.
  TChartOnForm f(0);
  std::vector<std::string> events;
  f.chart->OnAddSeries = [&](TObject*, RUzedoSeries* s) { events.push_back("add " + s->Name()); };
  f.chart->OnRemoveSeries = [&](TObject*, RUzedoSeries* s) { events.push_back("remove " + s->Name()); };
  auto* s = new TRecordingSeries(f.form);
  s->SetName("A");
  f.chart->AddSeries(s);
  f.chart->AddSeries(s);  // already there: nothing
  EXPECT_EQ(f.chart->SeriesCount(), 1);
  // Adding schedules a picture, and so does removing below.
  EXPECT_TRUE(f.Paint());
  f.chart->RemoveSeries(s);
  // Removal clears the series' ParenrUzedo link as well as its list entry.
  EXPECT_EQ(s->ParenrUzedo(), nullptr);
  EXPECT_EQ(f.chart->SeriesCount(), 0);
  EXPECT_TRUE(f.Paint());
  // The duplicate add fired no second event.
  EXPECT_EQ(events, (std::vector<std::string>{"add A", "remove A"}));
  // A series of no chart that joins another chart leaves its old one first.
  RUzedo other(nullptr);
  // Reattaching to f.chart and then to other leaves f.chart with no series and other with one.
  s->SetParenrUzedo(f.chart);
  s->SetParenrUzedo(&other);
  EXPECT_EQ(f.chart->SeriesCount(), 0);
  EXPECT_EQ(other.SeriesCount(), 1);
  delete s;  // leaves its chart
  EXPECT_EQ(other.SeriesCount(), 0);
}

TEST(ChartCore, DestroyingTheChartDestroysItsSeries) {
  TChartOnForm f;
  const int before = f.form->ComponentCount();
  delete f.chart;
  // Nine components go: the chart and its eight series, all owned by the form.
  EXPECT_EQ(f.form->ComponentCount(), before - 9);
  // The fixture's pointers are cleared so it is not left holding deleted objects.
  f.series.clear();
  f.chart = nullptr;
}

TEST(ChartCore, PictureRunsTheStepsInOrder) {
  TChartOnForm f(2);
  std::vector<std::string> log;
  f.chart->OnBeforeDrawChart = [&](TObject*) { log.push_back("beforeChart"); };
  f.chart->OnBeforeDrawAxes = [&](TObject*) { log.push_back("beforeAxes"); };
  f.chart->OnBeforeDrawSeries = [&](TObject*) { log.push_back("beforeSeries"); };
  f.chart->OnAfterDraw = [&](TObject*) { log.push_back("after"); };
  f.chart->AxisDrawer = [&](RUzedoAxis& a) { log.push_back("axis " + a.IAxisID); };
  for (auto* s : f.series) {
    s->BeforeDrawValues = [&](RUzedoSeries* x) { log.push_back("values " + x->Name()); };
    // Clearing each Log drops entries from the fixture's first picture, so only this picture's
    // preparation is checked.
    s->Log.clear();
  }
  // Invalidate forces a new picture, since the first one was already drawn when the fixture was
  // built.
  f.chart->Invalidate();
  ASSERT_TRUE(f.Paint());
  // With the axes behind, as here, the axes are drawn before the series, bottom then left, and
  // OnAfterDraw comes last.
  EXPECT_EQ(log, (std::vector<std::string>{"beforeChart", "beforeAxes", "axis Bottom", "axis Left",
                                           "beforeSeries", "values Series1", "values Series2", "after"}));
  // Each series is prepared once for this picture before its values are drawn.
  EXPECT_EQ(f.series[0]->Log, (std::vector<std::string>{"prepare:Series1"}));
  // With the axes in front they are drawn after the series.
  log.clear();
  f.chart->SetAxisBehind(false);
  // SetAxisBehind schedules a picture itself, so no Invalidate is needed.
  ASSERT_TRUE(f.Paint());
  EXPECT_EQ(log, (std::vector<std::string>{"beforeChart", "beforeSeries", "values Series1", "values Series2",
                                           "beforeAxes", "axis Bottom", "axis Left", "after"}));
}

TEST(ChartCore, ChangesWhileDrawingScheduleNoNewPicture) {
  TChartOnForm f(1);
  // MarginLeft toggles between 3 and 5 in the middle of drawing; the second Paint returning false
  // shows the change queued no picture, and AutoRepaint is on again afterwards.
  f.chart->OnBeforeDrawSeries = [&](TObject*) { f.chart->SetMarginLeft(f.chart->MarginLeft() == 3 ? 5 : 3); };
  f.chart->Invalidate();
  ASSERT_TRUE(f.Paint());
  EXPECT_FALSE(f.Paint());
  EXPECT_TRUE(f.chart->AutoRepaint());
}

TEST(ChartCore, HiddenSeriesAreSkippedByDrawingAndRanges) {
  TChartOnForm f(3);  // Y from 100, 180, 260 upward; X 0..24
  f.series[2]->SetActive(false);
  f.series[0]->Painted.clear();
  f.series[2]->Painted.clear();
  ASSERT_TRUE(f.Paint());
  // The visible series paints its 25 points, X 0 to 24, once each.
  EXPECT_EQ(f.series[0]->Painted.size(), 25u);
  EXPECT_TRUE(f.series[2]->Painted.empty());
  // The maximum comes from Series2, since the hidden Series3, whose values are highest, is left
  // out; the minimum 100 is Series1's start.
  EXPECT_DOUBLE_EQ(f.chart->LeftAxis().Maximum(), f.series[1]->MaxYValue());
  EXPECT_DOUBLE_EQ(f.chart->LeftAxis().Minimum(), 100);
}

TEST(ChartCore, AllSeriesHiddenKeepTheRangeOfAllAndShowAllFourAxes) {
  TChartOnForm f;
  for (auto* s : f.series) s->SetActive(false);
  ASSERT_TRUE(f.Paint());
  // With no active series the range falls back to all series: Y from 100 to Series8's maximum, X
  // up to 24.
  EXPECT_DOUBLE_EQ(f.chart->LeftAxis().Minimum(), 100);
  EXPECT_DOUBLE_EQ(f.chart->LeftAxis().Maximum(), f.series[7]->MaxYValue());
  EXPECT_DOUBLE_EQ(f.chart->BottomAxis().Maximum(), 24);
  // Every axis that is not a depth axis is shown when no series is active.
  for (RUzedoAxis* a : f.chart->Axes()) EXPECT_EQ(a->IsVisible, !a->IDepthAxis) << a->IAxisID;
  for (auto* s : f.series) EXPECT_TRUE(s->Painted.size() == 25u);  // only the first picture
}

TEST(ChartCore, OnlyTheAxesOfTheSeriesAreShown) {
  TChartOnForm f;
  std::vector<std::string> visible;
  for (RUzedoAxis* a : f.chart->Axes())
    if (a->IsVisible) visible.push_back(a->IAxisID);
  // The series use only the bottom and left axes, so only those two are shown.
  EXPECT_EQ(visible, (std::vector<std::string>{"Bottom", "Left"}));
  // The axes took their room inside the rectangle of the panel layout.
  const TRect& r = f.chart->ChartRect;
  // The chart rectangle is pulled in from the left and bottom for the axes while the top stays at
  // 11.
  EXPECT_GT(r.Left, 15);
  EXPECT_LT(r.Bottom, 239);
  EXPECT_EQ(r.Top, 11);
  // The left axis spans the chart rectangle vertically and the bottom axis starts at its left
  // edge.
  EXPECT_EQ(f.chart->LeftAxis().IStartPos, r.Top);
  EXPECT_EQ(f.chart->LeftAxis().IEndPos, r.Bottom);
  EXPECT_EQ(f.chart->BottomAxis().IStartPos, r.Left);
}

TEST(ChartCore, SeriesMarginsWidenTheAxisRange) {
  TChartOnForm f(1);
  f.series[0]->Margin = 3;
  f.chart->Invalidate();
  ASSERT_TRUE(f.Paint());
  const RUzedoAxis& left = f.chart->LeftAxis();
  const double range = f.series[0]->MaxYValue() - f.series[0]->MinYValue();
  // A margin of 3 pixels at each end uses 6 pixels of the axis, and each end gains 3 pixels' worth
  // of the data range; for a range of 100 on a 206-pixel axis, extra = 300 / 200 = 1.5.
  const double extra = 3 * range / (left.IAxisSize - 6);
  EXPECT_NEAR(left.IMinimum, f.series[0]->MinYValue() - extra, 1e-9);
  EXPECT_NEAR(left.IMaximum, f.series[0]->MaxYValue() + extra, 1e-9);
  // The stored limits stay the data's.
  EXPECT_DOUBLE_EQ(left.Minimum(), f.series[0]->MinYValue());
}

namespace {

// A legend and titles that log what the drawing sequence asks of them.
struct TLogLegend : TChartLegendPart {
  // Set by SetParts; it must outlive every picture the chart draws.
  std::vector<std::string>* Log;
  // Switches the legend between the two layout orders checked by the side-legend test.
  bool IsVertical = true;
  bool ShouldDraw() override { return true; }
  bool Vertical() const override { return IsVertical; }
  void CalcRect() override { Log->push_back("legend rect"); }
  void DrawLegend() override { Log->push_back("legend draw"); }
};
struct TLogTitle : TChartTitlePart {
  std::vector<std::string>* Log;
  std::string Name;
  bool ShouldDraw() const override { return true; }
  void DrawTitle() override { Log->push_back(Name); }
};

// Swaps in logging legend, title and foot parts by assigning FLegend and FTitles, which a derived
// class can reach.
class TPartsChart : public RUzedo {
 public:
  using RUzedo::RUzedo;
  // Must run before the first picture, so the layout asks the logging parts.
  void SetParts(std::vector<std::string>* Log, bool VerticalLegend) {
    auto legend = std::make_unique<TLogLegend>();
    legend->Log = Log;
    legend->IsVertical = VerticalLegend;
    FLegend = std::move(legend);
    auto title = std::make_unique<TLogTitle>();
    title->Log = Log;
    title->Name = "title";
    FTitles[tkTitle] = std::move(title);
    auto foot = std::make_unique<TLogTitle>();
    foot->Log = Log;
    foot->Name = "foot";
    FTitles[tkFoot] = std::move(foot);
  }
};

}  // namespace

TEST(ChartCore, SideLegendTakesItsRoomBeforeTheTitlesAndDrawsAfterTheSeries) {
  for (bool vertical : {true, false}) {
    THeadlessHost host;
    auto* form = new TForm(nullptr);
    form->SetBounds(0, 0, 300, 200);
    auto* chart = new TPartsChart(form);
    chart->SetParent(form);
    std::vector<std::string> log;
    chart->SetParts(&log, vertical);
    auto* s = new TRecordingSeries(form);
    // Attaching through SetParenrUzedo adds the series to the chart; its two points give it
    // something to draw.
    s->SetParenrUzedo(chart);
    s->AddY(1);
    s->AddY(2);
    s->BeforeDrawValues = [&](RUzedoSeries*) { log.push_back("series"); };
    // ShowForm paints once, which produces the logged sequence.
    host.ShowForm(form);
    // A vertical legend takes its rectangle before the titles, a horizontal one after them; either
    // way it is drawn after the series.
    const std::vector<std::string> expected =
        vertical ? std::vector<std::string>{"legend rect", "title", "foot", "series", "legend draw"}
                 : std::vector<std::string>{"title", "foot", "legend rect", "series", "legend draw"};
    EXPECT_EQ(log, expected);
    // Deleting the form also frees the chart and series it owns.
    delete form;
  }
}

TEST(ChartCore, BackWallFramesTheChartRectangle) {
  TChartOnForm f(1);
  const TRect w = f.chart->BackWallRect();
  const TRect& r = f.chart->ChartRect;
  // The back wall reaches one pixel past the chart rectangle's right and bottom edges.
  EXPECT_EQ(w, (TRect{r.Left, r.Top, r.Right + 1, r.Bottom + 1}));
  // The frame is black on the panel colour (the chart is at 88, 80 on the form).
  const auto at = [&](int x, int y) { return PixelToColor(f.host.Frame().Pixels().At(88 + x, 80 + y)); };
  EXPECT_EQ(at(r.Left + 5, r.Top), clBlack);
  // One pixel inside the top edge is already the background colour.
  EXPECT_EQ(at(r.Left + 5, r.Top + 1), RGBColor(0xF0, 0xF0, 0xF0));
  EXPECT_EQ(f.chart->GetBackColor(), RGBColor(0xF0, 0xF0, 0xF0));
}

TEST(ChartCore, SeriesWithoutNameShowsItsPosition) {
  TChartOnForm f(2);
  f.series[1]->SetName("");
  // With an empty name the display name is "Series" plus the one-based position.
  EXPECT_EQ(f.series[1]->SeriesDisplayName(), "Series2");
  EXPECT_EQ(f.chart->SeriesTitleLegend(1, false), "Series2");
  f.series[0]->SetActive(false);
  // ActiveSeriesLegend counts only active series, so with Series1 hidden index 0 is Series2;
  // SeriesLegend with false counts them all, and index 2 is past the end and gives nullptr.
  EXPECT_EQ(f.chart->ActiveSeriesLegend(0), f.series[1]);
  EXPECT_EQ(f.chart->SeriesLegend(0, false), f.series[0]);
  EXPECT_EQ(f.chart->SeriesLegend(2, false), nullptr);
}

