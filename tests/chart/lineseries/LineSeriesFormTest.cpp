// A line series read from a stored form description joins its chart with its settings.
#include <gtest/gtest.h>

#include "chart/core/RUzedo.h"
#include "chart/series/LineSeries.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/FormParser.h"
#include "platform/vcl/FormReader.h"

namespace rz::test {
namespace {

class LineSeriesForm : public ::testing::Test {
 protected:
  LineSeriesForm() {
    // Registration has to come before any Read, because the reader builds Chart1 and Series1 from
    // the class names written in the text.
    RegisterChartClasses();
    RegisterSeriesClasses();
  }
  ~LineSeriesForm() override { delete form; }
  // Reads a fresh form holding one chart with one series of the given settings.
  void Read(const std::string& Series) {
    // Each Read frees the previous form first, so a test that reads several times keeps only the
    // last one. A form whose read threw stays in form and is freed by the destructor.
    delete form;
    form = new TForm(nullptr);
    // The text nests Series1 inside Chart1 inside Form1. Series supplies the series' property
    // lines, each already indented and ending in a newline, and may be empty.
    const std::string text = "object Form1: TForm\n  object Chart1: RUzedo\n    object Series1: TLineSeries\n" +
                             Series + "    end\n  end\nend\n";
    TFormReader reader(text, "test.form");
    reader.ReadRootComponent(form, nullptr);
  }
  // Answers null when no component named Series1 exists or it is not a TLineSeries.
  TLineSeries* Series1() const { return dynamic_cast<TLineSeries*>(form->FindComponent("Series1")); }

  TForm* form = nullptr;
};

TEST_F(LineSeriesForm, TheProgramsSeriesSettingsAreRead) {
  Read(
      "      HoverElement = [heCurrent]\n"
      "      Brush.BackColor = clDefault\n"
      "      Pointer.InflateMargins = True\n"
      "      Pointer.Style = psRectangle\n"
      "      LinePen.Width = 2\n"
      "      TreatNulls = tnSkip\n"
      "      Stairs = True\n"
      "      ClickTolerance = 2\n"
      "      Pointer.HorizSize = 0\n"
      "      Pointer.Brush.Color = clRed\n");
  TLineSeries* s = Series1();
  ASSERT_NE(s, nullptr);
  auto* chart = dynamic_cast<RUzedo*>(form->FindComponent("Chart1"));
  ASSERT_NE(chart, nullptr);
  // Reading ties the series to the chart that encloses it in the text, so its parent is the read
  // Chart1 and that chart holds exactly one series.
  EXPECT_EQ(s->ParenrUzedo(), chart);
  EXPECT_EQ(chart->SeriesCount(), 1);
  EXPECT_TRUE(s->HoverElement() == THoverElements{heCurrent});
  EXPECT_EQ(s->Brush().BackColor(), clDefault);
  EXPECT_TRUE(s->Pointer().InflateMargins());
  EXPECT_EQ(s->Pointer().Style(), psRectangle);
  // Setting Pointer.Style does not make the markers visible; they stay hidden.
  EXPECT_FALSE(s->Pointer().Visible());
  EXPECT_EQ(s->LinePen().Width(), 2);
  EXPECT_EQ(s->TreatNulls(), tnSkip);
  EXPECT_TRUE(s->Stairs());
  EXPECT_EQ(s->ClickTolerance(), 2);
  EXPECT_EQ(s->Pointer().HorizSize(), 1);  // sizes below 1 are stored as 1
  EXPECT_EQ(s->Pointer().Brush().Color(), clRed);
}

TEST_F(LineSeriesForm, ANewLineSeriesHasTheLineDefaults) {
  Read("");
  TLineSeries* s = Series1();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->DrawLine());
  EXPECT_TRUE(s->DrawBetweenPoints);
  EXPECT_FALSE(s->AllowSinglePoint);
  EXPECT_FALSE(s->Pointer().Visible());
  // Hidden markers are the default here, and IsVisibleStored answers false for them.
  EXPECT_FALSE(s->Pointer().IsVisibleStored());
  EXPECT_TRUE(s->ColorEachLine());
  EXPECT_TRUE(s->ClickableLine());
  EXPECT_EQ(s->DrawStyle(), dsSegments);
  EXPECT_TRUE(s->HoverElement() == THoverElements{heCurrent});
  EXPECT_EQ(s->Brush().Color(), clDefault);
  EXPECT_NE(s->SeriesColor(), clDefault);  // a palette colour from the chart
}

TEST_F(LineSeriesForm, UnknownOrMistypedSettingsAreRefused) {
  // Three refusals: a property name the series does not have, an enum value that is not defined,
  // and a bare number where DrawStyle expects a named value.
  EXPECT_THROW(Read("      Pointer.Shape = psRectangle\n"), EReadError);
  EXPECT_THROW(Read("      Pointer.Style = psHexagonal\n"), EReadError);
  EXPECT_THROW(Read("      DrawStyle = 3\n"), EReadError);
}

}  // namespace
}  // namespace rz::test
