// The legend: which series it lists and in what order, the geometry of box and rows, the
// room it takes from the chart rectangle, and its stored settings.
#include <gtest/gtest.h>

#include <functional>

#include "chart/core/ChartException.h"
#include "chart/legend/ChartLegend.h"
#include "platform/vcl/FormValue.h"
#include "tests/chart/core/ChartTestUtil.h"

namespace rz::test {
namespace {

// The chart picks its legend class when it is created: register before the chart.
struct TRegisterLegend {
  TRegisterLegend() { RegisterChartLegend(); }
};

// The panel's margins and bevel leave the chart rectangle (15, 11, 482, 239) before the
// legend; without axes nothing after the legend takes room.
struct TLegendChart : TRegisterLegend, TChartOnForm {
  explicit TLegendChart(int SeriesCount = 8) : TChartOnForm(SeriesCount) {
    chart->SetAxisVisible(false);
    Legend().SetCheckBoxes(true);
  }
  RUzedoLegend& Legend() { return *AsChartLegend(&chart->LegendPart()); }
  void Repaint() {
    chart->Invalidate();
    Paint();
  }
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (const auto& t : Legend().IItems) rows.push_back(t[0]);
    return rows;
  }
};

std::vector<std::string> Names(std::initializer_list<int> Numbers) {
  std::vector<std::string> v;
  for (int n : Numbers) v.push_back("Series" + std::to_string(n));
  return v;
}

TEST(ChartLegend, DefaultsAndFirstValueBelowZero) {
  TLegendChart f;
  RUzedoLegend& l = f.Legend();
  EXPECT_EQ(l.Alignment(), laRight);
  EXPECT_TRUE(l.Vertical());
  EXPECT_EQ(l.TopPos(), 10);
  EXPECT_EQ(l.TextSymbolGap(), 2);
  EXPECT_EQ(l.ColorWidth(), 20);
  EXPECT_FALSE(l.DividingLines().Visible());
  EXPECT_EQ(l.Color(), clWhite);
  EXPECT_TRUE(l.Frame().Visible());
  EXPECT_EQ(l.Shadow().Color(), clBlack);
  EXPECT_EQ(l.Shadow().Size(), 3);
  EXPECT_EQ(l.Symbol().Shadow().Size(), 1);
  try {
    l.SetFirstValue(-1);
    FAIL() << "no exception";
  } catch (const LegendException& e) {
    EXPECT_STREQ(e.what(), "First Legend Value must be > 0");
  }
  EXPECT_EQ(l.FirstValue(), 0);
  // A stored form names the setting through the chart.
  EXPECT_TRUE(f.chart->ReadProperty("Legend.Inverted", TFormValue::Boolean(true)));
  EXPECT_TRUE(l.Inverted());
}

// The rows of the program's chart: 17 pixels high with check boxes, a 13 x 13 symbol two
// pixels below the row top, the text one pixel below it; the box one tenth down the chart
// rectangle, at its right less the shadow, and the plot 3 % of its width away.
TEST(ChartLegend, RowsAndBoxOfTheProgramsChart) {
  TLegendChart f;
  f.Repaint();
  RUzedoLegend& l = f.Legend();
  EXPECT_EQ(l.ItemHeight, 17);
  EXPECT_EQ(l.ItemsTopMargin, 2);
  EXPECT_EQ(l.NumRows, 8);
  EXPECT_EQ(l.LastValue(), 7);
  EXPECT_EQ(f.Rows(), Names({1, 2, 3, 4, 5, 6, 7, 8}));
  const TRect box = l.RectLegend();
  EXPECT_EQ(box.Top, 11 + 23);  // round(10 % of 228)
  EXPECT_EQ(box.Right, 482 - 3 - 1);
  EXPECT_EQ(box.Bottom, box.Top + 8 * 17 + 2 * 2 + 1 + 2);
  EXPECT_EQ(l.ItemsTop(), box.Top);
  EXPECT_EQ(l.XLegendBox, box.Left + 4);
  EXPECT_EQ(f.chart->ChartRect.Right, box.Left - 3 * (482 - 15) / 100);
  ASSERT_EQ(l.Items().size(), 8u);
  for (int p = 0; p < 8; ++p) {
    SCOPED_TRACE(p);
    const int y = l.ItemsTop() + 1 + 2 + p * 17;
    const TLegendItem& it = l.Items()[p];
    EXPECT_EQ(it.Top, y + 1);
    EXPECT_EQ(it.Left, l.XLegendText - 2);
    EXPECT_EQ(it.SymbolRect, (TRect{box.Left + 6 + 2 + 11, y + 2, box.Left + 6 + 2 + 11 + 13, y + 2 + 13}));
  }
  // The symbol column lies between the check boxes (13 wide) and the texts.
  EXPECT_GT(l.Items()[0].SymbolRect.Left, l.XLegendBox + 13);
  EXPECT_LT(l.Items()[0].SymbolRect.Right, l.XLegendText);
}

TEST(ChartLegend, WhatTheRowsList) {
  struct Case {
    const char* Name;
    std::function<void(TLegendChart&)> Setup;
    std::vector<std::string> Rows;
  };
  const Case cases[] = {
      {"a hidden series keeps its row with check boxes",
       [](TLegendChart& f) { f.series[2]->SetActive(false); }, Names({1, 2, 3, 4, 5, 6, 7, 8})},
      {"without check boxes it is left out",
       [](TLegendChart& f) {
         f.Legend().SetCheckBoxes(false);
         f.series[2]->SetActive(false);
       },
       Names({1, 2, 4, 5, 6, 7, 8})},
      {"exchanging series exchanges rows", [](TLegendChart& f) { f.chart->ExchangeSeries(2, 7); },
       Names({1, 2, 8, 4, 5, 6, 7, 3})},
      {"inverted: the last series on top", [](TLegendChart& f) { f.Legend().SetInverted(true); },
       Names({8, 7, 6, 5, 4, 3, 2, 1})},
      {"first value skips rows", [](TLegendChart& f) { f.Legend().SetFirstValue(5); }, Names({6, 7, 8})},
      {"at most MaxNumRows", [](TLegendChart& f) { f.Legend().SetMaxNumRows(3); }, Names({1, 2, 3})},
      {"only the rows that fit",
       [](TLegendChart& f) { f.Legend().SetVertSpacing(20); },  // 37-pixel rows: (228 - 1 - 23) / 37
       Names({1, 2, 3, 4, 5})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TLegendChart f;
    c.Setup(f);
    f.Repaint();
    EXPECT_EQ(f.Rows(), c.Rows);
    EXPECT_EQ(f.Legend().NumRows, int(c.Rows.size()));
    EXPECT_EQ(f.Legend().Items().size(), c.Rows.size());
  }
}

TEST(ChartLegend, RoomTakenFromTheChartRectangle) {
  // A 400-pixel-wide chart rectangle leaves a 12-pixel gap with HorizMargin 0.
  {
    TLegendChart f;
    f.chart->SetBounds(88, 80, 430, 250);
    f.Repaint();
    ASSERT_EQ(482 - 497 + 430 - 15, 400);
    EXPECT_EQ(f.Legend().RectLegend().Left - f.chart->ChartRect.Right, 12);
  }
  {
    TLegendChart f;
    f.Legend().SetHorizMargin(7);
    f.Repaint();
    EXPECT_EQ(f.Legend().RectLegend().Left - f.chart->ChartRect.Right, 7);
  }
  {
    TLegendChart f;
    f.Legend().SetResizeChart(false);
    f.Repaint();
    EXPECT_EQ(f.chart->ChartRect.Right, 482);
  }
  // At the left the plot starts right of the box.
  {
    TLegendChart f;
    f.Legend().SetAlignment(laLeft);
    f.Repaint();
    EXPECT_EQ(f.Legend().RectLegend().Left, 15 + 1 + 1);
    EXPECT_EQ(f.chart->ChartRect.Left, f.Legend().RectLegend().Right + 3 * (482 - 15) / 100);
    EXPECT_EQ(f.chart->ChartRect.Right, 482);
  }
}

TEST(ChartLegend, WithNothingToListTheChartKeepsItsWidth) {
  // Without series: check boxes still ask for the legend, but no row and no room.
  TLegendChart f(0);
  EXPECT_TRUE(f.Legend().ShouldDraw());
  f.Repaint();
  EXPECT_EQ(f.Legend().LastValue(), -1);
  EXPECT_TRUE(f.Legend().Items().empty());
  EXPECT_EQ(f.chart->ChartRect.Right, 482);
  // Without check boxes and no active series the legend is not drawn at all.
  f.Legend().SetCheckBoxes(false);
  EXPECT_FALSE(f.Legend().ShouldDraw());
  f.Legend().SetVisible(true);
  TLegendChart g(1);
  g.Legend().SetCheckBoxes(false);
  g.series[0]->SetActive(false);
  EXPECT_FALSE(g.Legend().ShouldDraw());
  g.Legend().SetVisible(false);
  g.series[0]->SetActive(true);
  EXPECT_FALSE(g.Legend().ShouldDraw());
}

}  // namespace
}  // namespace rz::test
