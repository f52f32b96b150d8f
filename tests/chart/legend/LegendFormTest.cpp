// Legends as a user stores them: forms read exactly as the program reads its own (the
// form description replaced), drawn on the headless host, then checked by the layout
// they produced and a few pixels.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Main.h"
#include "chart/core/RUzedo.h"
#include "chart/legend/ChartLegend.h"
#include "chart/series/LineSeries.h"
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/FormResource.h"

namespace rz::test {
namespace {

// The stored bytes of a series holding Values (X is the point index).
std::string DataBlock(const std::vector<double>& Values) {
  auto hex = [](const void* p, std::size_t n) {
    static const char* d = "0123456789ABCDEF";
    std::string s;
    for (std::size_t i = 0; i < n; ++i) {
      const unsigned b = static_cast<const unsigned char*>(p)[i];
      s += d[b >> 4];
      s += d[b & 15];
    }
    return s;
  };
  const std::int32_t n = std::int32_t(Values.size());
  std::string s = "{ 00 " + hex(&n, 4);
  for (double v : Values) s += " " + hex(&v, 8);
  return s + " }";
}

// Form1 with Chart1 where the program has it, SeriesCount line series of five values
// each, and the given chart settings.
std::string FormWith(const std::string& ChartLines, int SeriesCount = 4) {
  std::string f =
      "object Form1: TForm1\n  ClientHeight = 441\n  ClientWidth = 624\n  Color = clBtnFace\n"
      "  object Chart1: RUzedo\n    Left = 88\n    Top = 80\n    Width = 497\n    Height = 250\n"
      "    Title.Text.Strings = ('Legend')\n    View3D = False\n" +
      ChartLines;
  for (int i = 0; i < SeriesCount; ++i) {
    const double b = 10 * (i + 1);
    f += "    object Series" + std::to_string(i + 1) + ": TLineSeries\n      Data = " +
         DataBlock({b, b + 4, b + 2, b + 7, b + 5}) + "\n    end\n";
  }
  return f + "  end\nend\n";
}

class LegendForm : public ::testing::Test {
 protected:
  void TearDown() override {
    Application.SetHost(nullptr);
    ClearFormResourceOverrides();
  }
  // Reads and shows the form; false (with the reader's message kept) when it is refused.
  bool Open(const std::string& Text) {
    Application.SetHost(nullptr);
    auto owned = std::make_unique<THeadlessHost>();
    host = owned.get();
    Application.SetHost(std::move(owned));
    SetFormResourceOverride("TFORM1", Text, "legend.form");
    Application.Initialize();
    try {
      Application.CreateForm(Form1);
    } catch (const EReadError& e) {
      error = e.Message();
      return false;
    }
    Application.Run();
    chart = Form1->Chart1;
    legend = AsChartLegend(&chart->LegendPart());
    return legend != nullptr;
  }
  TColor Pixel(int X, int Y) const {
    return PixelToColor(host->Frame().Pixels().At(chart->Left() + X, chart->Top() + Y));
  }
  TRect Box() const { return legend->RectLegend(); }
  std::vector<std::string> Rows() const {
    std::vector<std::string> r;
    for (const auto& t : legend->IItems) {
      std::string s = t[0];
      for (int c = 1; c < 3; ++c)
        if (!t[c].empty()) s += "|" + t[c];
      r.push_back(s);
    }
    return r;
  }
  // The chart rectangle the same chart gets without a legend.
  TRect RectWithoutLegend(int SeriesCount = 4) {
    Open(FormWith("    Legend.Visible = False\n", SeriesCount));
    const TRect r = chart->ChartRect;
    Application.SetHost(nullptr);
    return r;
  }

  THeadlessHost* host = nullptr;
  RUzedo* chart = nullptr;
  RUzedoLegend* legend = nullptr;
  std::string error;
};

// A top or bottom legend lays its items out in equal columns, row by row, centred over
// the plot, and takes its height (and the vertical margin, 4 % by default) from the top
// or the bottom of the chart rectangle; the plot keeps its full width.
TEST_F(LegendForm, TopAndBottomLegendsTakeTheirRowsOfColumns) {
  const TRect bare = RectWithoutLegend(8);
  struct TCase {
    const char* Lines;
    int Series, Cols, Rows;
  } const cases[] = {
      {"    Legend.Alignment = laBottom\n    Legend.CheckBoxes = True\n", 4, 4, 1},
      {"    Legend.Alignment = laTop\n", 8, 7, 2},
      {"    Legend.Alignment = laTop\n    Legend.MaxNumRows = 1\n", 8, 7, 1},
      {"    Legend.Alignment = laTop\n    Legend.CheckBoxes = True\n", 8, 5, 2},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Lines);
    ASSERT_TRUE(Open(FormWith(c.Lines, c.Series))) << error;
    EXPECT_EQ(legend->NumCols, c.Cols);
    EXPECT_EQ(legend->NumRows, c.Rows);
    EXPECT_EQ(legend->LastValue(), std::min(c.Series, c.Cols * c.Rows) - 1);
    const TRect box = Box();
    const TRect r = chart->ChartRect;
    EXPECT_EQ(box.Right - box.Left, c.Cols * legend->IColumnWidth + 1);
    // Centred on the chart rectangle as the legend finds it, before the axes take room.
    EXPECT_NEAR((box.Left + box.Right) / 2, (15 + 482) / 2, 1);
    EXPECT_EQ(r.Left, bare.Left);
    EXPECT_EQ(r.Right, bare.Right);
    if (legend->Alignment() == laBottom) {
      EXPECT_EQ(r.Top, bare.Top);
      EXPECT_LT(r.Bottom, box.Top);
      EXPECT_GT(box.Top, 150);
    } else {
      EXPECT_EQ(r.Bottom, bare.Bottom);
      EXPECT_GT(r.Top, box.Bottom);
    }
    // Items run across, then down: item 1 is in the second column of the first row.
    ASSERT_GE(legend->Items().size(), 2u);
    EXPECT_EQ(legend->Items()[1].Left - legend->Items()[0].Left, legend->IColumnWidth);
    EXPECT_EQ(legend->Items()[1].Top, legend->Items()[0].Top);
    // The frame is drawn round the whole box.
    EXPECT_EQ(Pixel(box.Left, (box.Top + box.Bottom) / 2), clBlack);
    EXPECT_EQ(Pixel(box.Right - 1, (box.Top + box.Bottom) / 2), clBlack);
  }
}

// Clicked finds the column from the box's left edge and the row from ItemsTop, and never
// names an item beyond those listed (the empty cells of a last, partial row).
TEST_F(LegendForm, ClickedSearchesTheColumnsOfATopLegend) {
  ASSERT_TRUE(Open(FormWith("    Legend.Alignment = laTop\n    Legend.CheckBoxes = True\n", 8))) << error;
  ASSERT_EQ(legend->NumCols, 5);
  ASSERT_EQ(legend->NumRows, 2);
  const TRect box = Box();
  const int cw = legend->IColumnWidth, h = legend->ItemHeight;
  const int row0 = legend->ItemsTop() + 1 + h / 2, row1 = row0 + h;
  EXPECT_EQ(legend->Clicked(box.Left + cw / 2, row0), 0);
  EXPECT_EQ(legend->Clicked(box.Left + cw, row0), 0);  // a boundary belongs to the left column
  EXPECT_EQ(legend->Clicked(box.Left + cw + 1, row0), 1);
  EXPECT_EQ(legend->Clicked(box.Left + 4 * cw + 2, row0), 4);
  EXPECT_EQ(legend->Clicked(box.Left + cw + 2, row1), 6);
  EXPECT_EQ(legend->Clicked(box.Left + 2 * cw + 2, row1), 7);
  EXPECT_EQ(legend->Clicked(box.Left + 3 * cw + 2, row1), -1);  // no ninth series
  EXPECT_EQ(legend->Clicked(box.Left + 2, legend->ItemsTop()), -1);
  EXPECT_EQ(legend->Clicked(box.Right + 1, row0), -1);
  // A press on the seventh cell hides the seventh series.
  ASSERT_TRUE(legend->ClickItem(legend->Clicked(box.Left + cw + 2, row1)));
  EXPECT_FALSE(chart->Series(6)->Active());
}

// A legend put somewhere by hand, in pixels or in per cent of the chart, is drawn there
// and leaves the plot its whole room.
TEST_F(LegendForm, CustomPositionTakesNoRoom) {
  const TRect bare = RectWithoutLegend();
  struct TCase {
    const char* Lines;
    TPoint TopLeft;
  } const cases[] = {
      {"    Legend.Left = 300\n    Legend.Top = 20\n", {300, 20}},
      {"    Legend.Alignment = laBottom\n    Legend.Left = 60\n    Legend.Top = 150\n", {60, 150}},
      {"    Legend.PositionUnits = muPercent\n    Legend.LeftPercent = 50\n    Legend.TopPercent = 20\n",
       {248, 50}},  // half of 497 rounds to the even 248
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Lines);
    ASSERT_TRUE(Open(FormWith(c.Lines))) << error;
    EXPECT_TRUE(legend->CustomPosition());
    EXPECT_EQ(Box().Left, c.TopLeft.X);
    EXPECT_EQ(Box().Top, c.TopLeft.Y);
    EXPECT_EQ(legend->LastValue(), 3);
    EXPECT_EQ(chart->ChartRect, bare);
    EXPECT_EQ(Pixel(c.TopLeft.X, c.TopLeft.Y + 5), clBlack);  // the frame's left edge
    EXPECT_EQ(Pixel(c.TopLeft.X + 3, c.TopLeft.Y + 5), clWhite);
  }
}

// A values legend lists the points of one series in the text style asked for; a legend
// of last values has a row per series with its last value.
TEST_F(LegendForm, ValuesLegendsListPointsOrLastValues) {
  struct TCase {
    const char* Lines;
    std::vector<std::string> Rows;
  } const cases[] = {
      {"    Legend.LegendStyle = lsValues\n    Legend.Series = Series2\n",
       {"20", "24", "22", "27", "25"}},
      {"    Legend.LegendStyle = lsValues\n    Legend.Series = Series2\n    Legend.TextStyle = ltsXAndValue\n",
       {"0|20", "1|24", "2|22", "3|27", "4|25"}},
      {"    Legend.LegendStyle = lsValues\n    Legend.TextStyle = ltsPercent\n    Legend.FirstValue = 3\n",
       {"25 %", "22.06 %"}},  // of Series1, the first active series: 17 and 15 of 68
      {"    Legend.LegendStyle = lsLastValues\n    Legend.TextStyle = ltsRightValue\n",
       {"Series1|15", "Series2|25", "Series3|35", "Series4|45"}},
      {"    Legend.LegendStyle = lsValues\n    Legend.Series = Series2\n    Legend.Inverted = True\n",
       {"25", "27", "22", "24", "20"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Lines);
    ASSERT_TRUE(Open(FormWith(c.Lines))) << error;
    EXPECT_EQ(Rows(), c.Rows);
    EXPECT_EQ(legend->Items().size(), c.Rows.size());
  }
  // A values legend has no check boxes even when asked: its rows are no series to hide.
  ASSERT_TRUE(Open(FormWith("    Legend.LegendStyle = lsValues\n    Legend.CheckBoxes = True\n"))) << error;
  EXPECT_FALSE(legend->HasCheckBoxes());
  EXPECT_FALSE(legend->ClickItem(0));
  EXPECT_TRUE(chart->Series(0)->Active());
}

// The symbol: a gradient fill from its start colour to the row's colour, an emboss
// towards the top left, and, not squared, a width that is a share of the row's texts.
TEST_F(LegendForm, SymbolGradientEmbossAndWidth) {
  ASSERT_TRUE(Open(FormWith(
      "    Legend.Symbol.Gradient.Visible = True\n    Legend.Symbol.Gradient.StartColor = clWhite\n"
      "    Legend.Symbol.Gradient.Direction = gdLeftRight\n"
      "    Legend.Symbol.Emboss.Visible = True\n    Legend.Symbol.Emboss.Color = clRed\n"
      "    Legend.Symbol.Emboss.Smooth = False\n    Legend.Symbol.Emboss.Transparency = 0\n")))
      << error;
  const TRect sr = legend->Items()[0].SymbolRect;
  EXPECT_EQ(Pixel(sr.Left - 1, sr.Top - 1), clRed);         // the emboss
  EXPECT_EQ(Pixel(sr.Left, sr.Top + 1), clWhite);           // gradient start
  EXPECT_EQ(Pixel(sr.Right - 1, sr.Top + 1), chart->Series(0)->SeriesColor());  // its end
  // The emboss adds its size to the symbol column.
  const int withEmboss = legend->XLegendText;
  const int boxLeft = Box().Left;
  ASSERT_TRUE(Open(FormWith(""))) << error;
  EXPECT_EQ(withEmboss - boxLeft - (legend->XLegendText - Box().Left), 1);

  ASSERT_TRUE(Open(FormWith("    Legend.Symbol.Squared = False\n    Legend.Symbol.Width = 50\n"))) << error;
  for (std::size_t p = 0; p < legend->IItems.size(); ++p) {
    const int textWidth = legend->IItemsWidth[p][0];
    EXPECT_EQ(legend->IColorWidths[p], (textWidth + 1) / 2);
    EXPECT_EQ(legend->Items()[p].SymbolRect.Width(), legend->IColorWidths[p]);
  }
}

// The settings a stored form may give the legend reach it, sub-objects included.
TEST_F(LegendForm, StoredSettingsReachTheLegend) {
  ASSERT_TRUE(Open(FormWith(
      "    Legend.HorizJustify = ljRight\n    Legend.VertMargin = 9\n    Legend.CurrentPage = False\n"
      "    Legend.Cursor = crHandPoint\n    Legend.Selected.Hover.Font.Color = clBlue\n"
      "    Legend.Symbol.Emboss.HorizSize = 2\n    Legend.Symbol.Gradient.EndColor = clRed\n"
      "    Legend.DividingLines.Visible = True\n    Legend.Title.Text = 'Lines'\n")))
      << error;
  EXPECT_EQ(legend->HorizJustify(), ljRight);
  EXPECT_EQ(legend->VertMargin(), 9);
  EXPECT_FALSE(legend->CurrentPage());
  EXPECT_EQ(legend->Cursor(), crHandPoint);
  EXPECT_EQ(legend->Selected().Hover().Font().Color(), clBlue);
  EXPECT_EQ(legend->Symbol().Emboss().HorizSize(), 2);
  EXPECT_EQ(legend->Symbol().Gradient().EndColor(), clRed);
  EXPECT_TRUE(legend->DividingLines().Visible());
  EXPECT_EQ(legend->Title().Text(), "Lines");
  EXPECT_TRUE(legend->IDrawTitle);
}

// Settings outside what they accept are refused with the place and the reason, never
// bent into range.
TEST_F(LegendForm, ValuesOutOfRangeAreRefusedNamingLineAndProperty) {
  struct TCase {
    const char* Line;
    const char* Message;
  } const cases[] = {
      {"    Legend.GlobalTransparency = 101\n", "Chart1.Legend.GlobalTransparency: expected an integer from 0 to 100, found 101"},
      {"    Legend.TopPos = -5\n", "Chart1.Legend.TopPos: expected an integer from 0 to 100, found -5"},
      {"    Legend.MaxNumRows = -1\n", "Chart1.Legend.MaxNumRows: expected an integer at least 0, found -1"},
      {"    Legend.Symbol.Width = -3\n", "Chart1.Legend.Symbol.Width: expected an integer from 0 to 16384, found -3"},
      // Pixel settings stay within what a chart of at most 16384 pixels can show, so that
      // the layout's sums of them cannot overflow.
      {"    Legend.HorizMargin = 2147483647\n", "Chart1.Legend.HorizMargin: expected an integer from 0 to 16384"},
      {"    Legend.VertSpacing = 16385\n", "Chart1.Legend.VertSpacing: expected an integer from 0 to 16384"},
      {"    Legend.TextSymbolGap = 1000000\n", "Chart1.Legend.TextSymbolGap: expected an integer from 0 to 16384"},
      {"    Legend.Symbol.Height = 2147483647\n", "Chart1.Legend.Symbol.Height: expected an integer from 0 to 16384"},
      {"    Legend.RoundSize = 99999\n", "Chart1.Legend.RoundSize: expected an integer from 0 to 16384"},
      {"    Legend.Shadow.Size = 2147483647\n", "Chart1.Legend.Shadow.Size: expected an integer from -16384 to 16384"},
      {"    Legend.Shadow.HorizSize = -2147483648\n", "Chart1.Legend.Shadow.HorizSize: expected an integer from -16384"},
      {"    Legend.Left = -2147483600\n", "Chart1.Legend.Left: expected an integer from -32767 to 32767"},
      {"    Legend.Top = 40000\n", "Chart1.Legend.Top: expected an integer from -32767 to 32767"},
      {"    Legend.Pen.Width = 70000\n", "Chart1.Legend.Pen.Width: expected an integer from 0 to 16384"},
      {"    Legend.Font.SizeFloat = 1e300\n", "Chart1.Legend.Font.SizeFloat: expected a number from -16384 to 16384"},
      {"    Legend.Transparency = 200\n", "Chart1.Legend.Transparency: expected an integer from 0 to 100, found 200"},
      {"    Legend.FirstValue = -1\n", "Chart1.Legend.FirstValue: First Legend Value must be > 0"},
      {"    Legend.TextStyle = ltsBogus\n", "Chart1.Legend.TextStyle: "},
      {"    Legend.PositionUnits = muInches\n", "Chart1.Legend.PositionUnits: "},
      {"    Legend.Cursor = crNoSuchCursor\n", "Chart1.Legend.Cursor: unknown cursor crNoSuchCursor"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Line);
    EXPECT_FALSE(Open(FormWith(c.Line)));
    EXPECT_NE(error.find("legend.form:12: "), std::string::npos) << error;
    EXPECT_NE(error.find(c.Message), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace rz::test
