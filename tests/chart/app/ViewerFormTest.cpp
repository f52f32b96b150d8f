// The viewer's form on the headless host: a table becomes line series in the file's
// order, the chart follows the window's size, and the legend-row highlight moves with
// the pointer without reordering anything or moving the axes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/ViewerForm.h"
#include "chart/core/RUzedo.h"
#include "chart/legend/ChartLegend.h"
#include "chart/series/LineSeries.h"
#include "data/Table.h"
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/vcl/Application.h"

namespace rz::test {
namespace {

constexpr double Gap = std::numeric_limits<double>::quiet_NaN();

TTable SmallTable(int Columns) {
  TTable t;
  t.SourceName = "walks.csv";
  t.XName = "time";
  for (int i = 0; i < 40; ++i) t.X.push_back(i * 0.5);
  for (int c = 0; c < Columns; ++c) {
    TTableColumn col;
    col.Name = "walk " + std::to_string(c + 1);
    col.FileColumn = c + 2;
    for (int i = 0; i < 40; ++i) col.Values.push_back(std::sin(i * 0.3 + c) * (c + 1) * 10);
    t.Series.push_back(std::move(col));
  }
  t.Series[1].Values[5] = Gap;
  t.Series[1].Gaps = 1;
  return t;
}

class ViewerFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto owned = std::make_unique<THeadlessHost>();
    Host = owned.get();
    Application.SetHost(std::move(owned));
    Application.CreateForm(Viewer);
    Viewer->SetSourceName(SourceDisplayName("/somewhere/walks.csv"));
    Viewer->ShowTable(SmallTable(4));
    Host->ShowForm(Viewer);
  }
  void TearDown() override { Application.SetHost(nullptr); }

  TLineSeries& Series(int i) { return dynamic_cast<TLineSeries&>(*Viewer->Chart->Series(i)); }
  std::vector<std::string> Order() {
    std::vector<std::string> names;
    for (int i = 0; i < Viewer->Chart->SeriesCount(); ++i) names.push_back(Viewer->Chart->Series(i)->TitleOrName());
    return names;
  }
  // The centre of legend row Row, in the form's pixels (the chart stands at 0, 0).
  TPoint Row(int Row) {
    RUzedoLegend& legend = *AsChartLegend(&Viewer->Chart->LegendPart());
    const TRect box = legend.RectLegend();
    return {(box.Left + box.Right) / 2, legend.GetItem(Row).Top + legend.ItemHeight / 2};
  }
  std::vector<std::string> BottomLabels() {
    std::vector<std::string> labels;
    for (const TAxisItem& item : Viewer->Chart->BottomAxis().Items()) labels.push_back(item.FText);
    return labels;
  }
  int Wide() {
    int found = -1;
    for (int i = 0; i < Viewer->Chart->SeriesCount(); ++i)
      if (Series(i).LinePen().Width() != 1) found = found == -1 ? i : -2;
    return found;
  }

  THeadlessHost* Host = nullptr;
};

TEST_F(ViewerFormTest, ChartsTheTableInFileOrder) {
  EXPECT_EQ(Viewer->Caption(), "walks.csv - ruzedo");
  EXPECT_EQ(SourceDisplayName("-"), "standard input");
  EXPECT_EQ(Viewer->ClientWidth(), TViewerForm::DefaultWidth);
  EXPECT_EQ(Order(), (std::vector<std::string>{"walk 1", "walk 2", "walk 3", "walk 4"}));
  EXPECT_EQ(Viewer->Chart->BottomAxis().Title().Caption(), "time");
  EXPECT_EQ(Series(0).Count(), 40);
  EXPECT_EQ(Series(3).XValue(39), 19.5);
  EXPECT_TRUE(Series(1).IsNull(5));
  EXPECT_FALSE(Series(1).IsNull(6));
  EXPECT_FALSE(Series(0).IsNull(5));

  // The chart fills the client area at any size.
  Host->Resize(500, 300);
  EXPECT_EQ(Viewer->Chart->Width(), 500);
  EXPECT_EQ(Viewer->Chart->Height(), 300);
}

TEST_F(ViewerFormTest, LegendRowHighlightFollowsThePointer) {
  const std::vector<std::string> order = Order();
  const std::vector<std::string> labels = BottomLabels();
  const TRect chartRect = Viewer->Chart->ChartRect;

  Host->MouseMove(Row(1).X, Row(1).Y);
  EXPECT_EQ(Wide(), 1);
  EXPECT_EQ(Viewer->Chart->SeriesOnTop(), &Series(1));
  EXPECT_EQ(Order(), order);
  EXPECT_EQ(BottomLabels(), labels);
  EXPECT_EQ(Viewer->Chart->ChartRect, chartRect);

  // One move to the next row moves the highlight there, the legend unchanged.
  Host->MouseMove(Row(2).X, Row(2).Y);
  EXPECT_EQ(Wide(), 2);
  EXPECT_EQ(Order(), order);

  // Off the legend, and out of the window: nothing stays highlighted.
  Host->MouseMove(chartRect.Left + 5, chartRect.Bottom - 5);
  EXPECT_EQ(Wide(), -1);
  EXPECT_EQ(Viewer->Chart->SeriesOnTop(), nullptr);
  Host->MouseMove(Row(3).X, Row(3).Y);
  EXPECT_EQ(Wide(), 3);
  Host->MouseLeave();
  EXPECT_EQ(Wide(), -1);
}

TEST_F(ViewerFormTest, PressOnARowTogglesTheSeriesNamedThere) {
  // Resting on the row first must not change which series the row toggles.
  const TPoint p = Row(2);
  Host->MouseMove(p.X, p.Y);
  Host->MouseDown(mbLeft, p.X, p.Y);
  Host->MouseUp(mbLeft, p.X, p.Y);
  EXPECT_FALSE(Series(2).Active());
  EXPECT_TRUE(Series(0).Active() && Series(1).Active() && Series(3).Active());
}

}  // namespace
}  // namespace rz::test
