// Stored forms with extreme settings and values, read and drawn the way the program does:
// every picture finishes, every shown axis with a finite range is labelled, no two drawn
// labels meet, lines stand where their points are, and the legend stays in the chart.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Main.h"
#include "chart/core/RUzedo.h"
#include "chart/legend/ChartLegend.h"
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/FormResource.h"

namespace rz::test {
namespace {

std::string Hex(const void* Bytes, std::size_t Size) {
  std::string s;
  char buf[4];
  for (std::size_t i = 0; i < Size; ++i) {
    std::snprintf(buf, sizeof buf, "%02X", static_cast<const std::uint8_t*>(Bytes)[i]);
    s += buf;
  }
  return s;
}

// A Data block of the points (0, Ys[0]), (1, Ys[1]), ...
std::string Points(const std::vector<double>& Ys) {
  const std::int32_t n = static_cast<std::int32_t>(Ys.size());
  std::string block = "{ 00 " + Hex(&n, 4);
  for (double y : Ys) block += " " + Hex(&y, 8);
  return block + " }";
}

// Form1 with a 400 x 300 chart holding one line series per entry of Series, and the given
// chart and series settings (one per line, without indentation).
std::string Form(const std::vector<std::string>& Settings, const std::vector<std::vector<double>>& Series,
                 const std::vector<std::string>& SeriesSettings = {}) {
  std::string s =
      "object Form1: TForm1\n  ClientHeight = 300\n  ClientWidth = 400\n"
      "  object Chart1: RUzedo\n    Left = 0\n    Top = 0\n    Width = 400\n    Height = 300\n"
      "    View3D = False\n";
  for (const std::string& line : Settings) s += "    " + line + "\n";
  for (std::size_t i = 0; i < Series.size(); ++i) {
    s += "    object Series" + std::to_string(i + 1) + ": TLineSeries\n";
    for (const std::string& line : SeriesSettings) s += "      " + line + "\n";
    s += "      Data = " + Points(Series[i]) + "\n    end\n";
  }
  return s + "  end\nend\n";
}

// The settings that fix an axis' range.
std::vector<std::string> Fixed(const std::string& Axis, const std::string& Minimum, const std::string& Maximum) {
  return {Axis + ".Automatic = False", Axis + ".AutomaticMinimum = False", Axis + ".AutomaticMaximum = False",
          Axis + ".Minimum = " + Minimum, Axis + ".Maximum = " + Maximum};
}

std::vector<std::string> operator+(std::vector<std::string> A, const std::vector<std::string>& B) {
  A.insert(A.end(), B.begin(), B.end());
  return A;
}

// Two written labels meet when their boxes overlap, or when side by side on one line they
// stand less than two pixels apart: then their characters read as one text.
bool Meet(const TRect& A, const TRect& B) {
  return A.Left < B.Right + 2 && B.Left < A.Right + 2 && A.Top < B.Bottom && B.Top < A.Bottom;
}

std::vector<std::string> Texts(const RUzedoAxis& A) {
  std::vector<std::string> texts;
  for (const TAxisItem& item : A.Items()) texts.push_back(item.FText);
  return texts;
}

bool Has(const std::vector<std::string>& Texts, const std::string& Text) {
  for (const std::string& t : Texts)
    if (t == Text) return true;
  return false;
}

class ExtremeForms : public ::testing::Test {
 protected:
  void TearDown() override {
    Application.SetHost(nullptr);
    ClearFormResourceOverrides();
  }
  // Builds Form1 from Text and shows it; answers the error message, empty when it was read.
  std::string Start(const std::string& Text) {
    SetFormResourceOverride("TFORM1", Text, "test.form");
    auto owned = std::make_unique<THeadlessHost>();
    host = owned.get();
    Application.SetHost(std::move(owned));
    Application.Initialize();
    try {
      Application.CreateForm(Form1);
    } catch (const std::exception& e) {
      return e.what();
    }
    Application.Run();
    chart = Form1->Chart1;
    return {};
  }

  // A second picture, which also knows where the series stood in the first.
  void Repaint() {
    chart->Invalidate();
    ASSERT_TRUE(host->PaintIfRequested());
  }

  // What every picture must show: each shown axis with a finite range (positive, when
  // logarithmic) has a label, and no two labels written on one axis meet.
  void ExpectReadableAxes() {
    ASSERT_GE(chart->PaintCount(), 1);
    for (int i = 0; i < 4; ++i) {
      const RUzedoAxis& a = *chart->Axes()[i];
      SCOPED_TRACE(a.IAxisID);
      if (!a.IsVisible || !a.LabelsVisible()) continue;
      const bool placeless = a.Logarithmic() && !(a.IMaximum > 0);
      if (std::isfinite(a.IMinimum) && std::isfinite(a.IMaximum) && !placeless) {
        EXPECT_GT(a.Items().Count(), 0);
      }
      for (int j = 0; j < a.Items().Count(); ++j)
        for (int k = j + 1; k < a.Items().Count(); ++k)
          EXPECT_FALSE(Meet(a.Items()[j].FBounds, a.Items()[k].FBounds))
              << "'" << a.Items()[j].FText << "' and '" << a.Items()[k].FText << "'";
    }
  }

  THeadlessHost* host = nullptr;
  RUzedo* chart = nullptr;
};

TEST_F(ExtremeForms, AxesAreLabelledWithoutOverlapAtAnyRange) {
  struct Case {
    const char* Name;
    std::vector<std::string> Settings;
    std::vector<double> Ys;
    std::function<void(RUzedo&)> Check;
    std::vector<std::string> SeriesSettings = {};
  };
  constexpr double big = 1e308;
  const Case cases[] = {
      // Logarithmic bases so close to 1 that multiplying a step by them moves it not at all.
      {"base next to 1", {"LeftAxis.Logarithmic = True", "LeftAxis.LogarithmicBase = 1.0000000000000002"},
       {1, 10, 1e6}, nullptr},
      {"base 1 + 1e-10", {"LeftAxis.Logarithmic = True", "LeftAxis.LogarithmicBase = 1.0000000001"},
       {3, 5, 7}, nullptr},
      // Ranges whose width is no double.
      {"automatic over all doubles", {}, {-big, big, 0},
       [](RUzedo& c) {
         const RUzedoAxis& left = c.LeftAxis();
         EXPECT_TRUE(Has(Texts(left), "0"));
         // The line's points stand at the ends and the middle of the axis.
         EXPECT_EQ(left.CalcYPosValue(big), left.IStartPos);
         EXPECT_EQ(left.CalcYPosValue(-big), left.IEndPos);
         EXPECT_NEAR(left.CalcYPosValue(0), left.ICenterPos, 1);
       }},
      {"fixed beyond the double range", Fixed("LeftAxis", "-1.7e308", "1.7e308"), {-1e300, 3e307},
       [](RUzedo& c) {
         EXPECT_TRUE(Has(Texts(c.LeftAxis()), "0"));
         EXPECT_GT(c.LeftAxis().CalcYPosValue(-1e300), c.LeftAxis().CalcYPosValue(3e307));
       }},
      {"zero after many huge steps", {}, {-6e307, 0, 6e307},
       [](RUzedo& c) { EXPECT_TRUE(Has(Texts(c.LeftAxis()), "0")); }},
      {"tiny values", {}, {1e-300, 3e-300, 2e-300}, nullptr},
      // Axes a few pixels long: no step parts two labels, so one is drawn.
      {"a short axis over all doubles", {"Height = 30"}, {-big, big, 0}, nullptr},
      {"a short logarithmic axis", {"Height = 28", "LeftAxis.Logarithmic = True"}, {1e-200, 1e200}, nullptr},
      {"a logarithmic axis one pixel long", {"BorderWidth = 149", "LeftAxis.Logarithmic = True"}, {1e110, 1e300},
       nullptr},
      // Ordinary small charts whose first estimate of the label room is too small.
      {"two points", {}, {1, 2},
       [](RUzedo& c) { EXPECT_GE(c.BottomAxis().Items().Count(), 3); }},
      {"long decimals", {"BottomAxis.AxisValuesFormat = '0.000000'"}, {5, 6, 7}, nullptr},
      {"an increment below every label", Fixed("LeftAxis", "0", "1") + Fixed("BottomAxis", "0", "1") +
                                             std::vector<std::string>{"LeftAxis.Increment = 1e-300",
                                                                      "BottomAxis.Increment = 1e-300"},
       {0, 1}, nullptr},
      {"no separation", {"BottomAxis.LabelsSeparation = 0", "BottomAxis.Increment = 1e-9"}, {3, 4}, nullptr},
      {"alternate rows", Fixed("BottomAxis", "0", "1") + std::vector<std::string>{"BottomAxis.LabelsAlternate = True", "LeftAxis.LabelsAlternate = True", "BottomAxis.LabelsMultiLine = True", "BottomAxis.AxisValuesFormat = '0 \"m\"'"},
       {0, 1}, nullptr},
      {"turned labels", {"BottomAxis.LabelsAngle = 30", "LeftAxis.LabelsAngle = 60"}, {1, 1.5, 2, 2.5},
       nullptr},
      {"a large label font", {"LeftAxis.LabelsFont.Size = 40", "BottomAxis.LabelsFont.Size = 40"},
       {100, 250, 900}, nullptr},
      {"dates", {}, {1, 2}, nullptr, {"XValues.DateTime = True"}},
      {"days of dates", {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, nullptr,
       {"XValues.DateTime = True"}},
      // Logarithmic ranges.
      {"every power of ten", {"LeftAxis.Logarithmic = True"}, {1e-300, 1e300},
       [](RUzedo& c) {
         EXPECT_GE(c.LeftAxis().Items().Count(), 3);
         EXPECT_LE(c.LeftAxis().Items().Count(), 20);
       }},
      {"base 1.1 over a huge range", {"LeftAxis.Logarithmic = True", "LeftAxis.LogarithmicBase = 1.1"},
       {1e-100, 1e100}, [](RUzedo& c) { EXPECT_GE(c.LeftAxis().Items().Count(), 3); }},
      {"negative logarithmic range", Fixed("LeftAxis", "-10", "-1") + std::vector<std::string>{"LeftAxis.Logarithmic = True"},
       {1, 2}, [](RUzedo& c) { EXPECT_EQ(c.LeftAxis().Items().Count(), 0); }},
      {"logarithmic from zero", Fixed("LeftAxis", "0", "1e6") + std::vector<std::string>{"LeftAxis.Logarithmic = True"},
       {1, 2}, [](RUzedo& c) { EXPECT_TRUE(Has(Texts(c.LeftAxis()), "1,000,000")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_EQ(Start(Form(c.Settings, {c.Ys}, c.SeriesSettings)), "");
    ExpectReadableAxes();
    Repaint();
    ExpectReadableAxes();
    if (c.Check) c.Check(*chart);
    TearDown();
  }
}

// Legend settings: large but meaningful values keep the box inside the chart and beside
// the plot; at the very ends of their ranges the picture is still drawn (the sanitizer
// build checks that no sum of them overflows).
TEST_F(ExtremeForms, LegendSettingsKeepTheBoxInTheChart) {
  struct Case {
    std::vector<std::string> Settings;
    bool Inside;
  };
  const Case cases[] = {
      {{"Legend.HorizMargin = 60"}, true},
      {{"Legend.VertSpacing = 40", "Legend.DividingLines.Visible = True", "Legend.DividingLines.Width = 9"}, true},
      {{"Legend.TextSymbolGap = 45", "Legend.Symbol.Width = 60", "Legend.Symbol.WidthUnits = lcsPixels",
        "Legend.Symbol.Squared = False"},
       true},
      {{"Legend.Symbol.Height = 35", "Legend.Symbol.HeightUnits = lcsPixels", "Legend.Pen.Width = 7"}, true},
      {{"Legend.Shadow.Size = 25", "Legend.RoundSize = 40", "Legend.ShapeStyle = fosRoundRectangle"}, true},
      {{"Legend.Alignment = laBottom", "Legend.VertMargin = 70"}, true},
      {{"Legend.Alignment = laLeft", "Legend.CheckBoxes = True", "Legend.Shadow.HorizSize = -30"}, true},
      {{"Legend.HorizMargin = 16384"}, false},
      {{"Legend.VertSpacing = 16384", "Legend.DividingLines.Visible = True", "Legend.DividingLines.Width = 16384"},
       false},
      {{"Legend.TextSymbolGap = 16384", "Legend.Symbol.Width = 16384", "Legend.Symbol.Height = 16384"}, false},
      {{"Legend.Symbol.Height = 16384", "Legend.Symbol.HeightUnits = lcsPixels"}, false},
      {{"Legend.Shadow.Size = 16384", "Legend.RoundSize = 16384", "Legend.BevelWidth = 16384",
        "Legend.Bevel = bvRaised", "Legend.Pen.Width = 16384"},
       false},
      {{"Legend.Shadow.Size = -16384", "Legend.Symbol.Shadow.Visible = True", "Legend.Symbol.Shadow.Size = 16384",
        "Legend.Symbol.Gradient.Visible = True"},
       false},
      {{"Legend.Left = -32767", "Legend.Top = -32767"}, false},
      {{"Legend.Left = 32767", "Legend.Top = 32767", "Legend.Alignment = laTop"}, false},
      {{"Legend.Alignment = laTop", "Legend.VertMargin = 16384", "Legend.Font.Size = 16384"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Settings.front());
    ASSERT_EQ(Start(Form(c.Settings, {{1, 2, 3}, {3, 1, 2}, {2, 2, 2}})), "");
    ASSERT_EQ(chart->PaintCount(), 1);
    if (c.Inside) {
      const RUzedoLegend& legend = *AsChartLegend(&chart->LegendPart());
      const TRect box = legend.RectLegend();
      ASSERT_EQ(legend.NumRows * legend.NumCols >= 3, true);
      EXPECT_GE(box.Left, 0);
      EXPECT_GE(box.Top, 0);
      EXPECT_LE(box.Right, 400);
      EXPECT_LE(box.Bottom, 300);
      // Beside the plot, not over it.
      EXPECT_FALSE(Meet(box, chart->ChartRect));
      ExpectReadableAxes();
    }
    TearDown();
  }
}

// A values legend of shares: values near the end of the double range still share 100 per
// cent between them; with check boxes asked for, its rows (which have none) still put the
// symbol beside the texts.
TEST_F(ExtremeForms, ValuesLegendsShareAndLayOutAtAnyValues) {
  struct Case {
    std::vector<double> Ys;
    std::vector<std::string> Shares;
  };
  const Case cases[] = {
      {{1e308, 1e308, 1}, {"50 %", "50 %", "0 %"}},
      {{1e307, 1}, {"100 %", "0 %"}},
      {{-1.5e308, 1.5e308, 0}, {"50 %", "50 %", "0 %"}},
      {{3, 1}, {"75 %", "25 %"}},
  };
  for (const Case& c : cases) {
    for (const char* checkBoxes : {"False", "True"}) {
      SCOPED_TRACE(c.Shares.front() + std::string(" check boxes ") + checkBoxes);
      ASSERT_EQ(Start(Form({"Legend.LegendStyle = lsValues", "Legend.TextStyle = ltsRightPercent",
                            std::string("Legend.CheckBoxes = ") + checkBoxes},
                           {c.Ys})),
                "");
      const RUzedoLegend& legend = *AsChartLegend(&chart->LegendPart());
      ASSERT_EQ(legend.Items().size(), c.Shares.size());
      for (std::size_t i = 0; i < c.Shares.size(); ++i) {
        const TLegendItem& item = legend.Items()[i];
        EXPECT_EQ(item.Text, c.Shares[i]);
        EXPECT_LE(item.SymbolRect.Right, item.Left) << "the symbol runs into the text";
      }
      ExpectReadableAxes();
      TearDown();
    }
  }
}

}  // namespace
}  // namespace rz::test
