/*
 * Reads a stored form text through TFormReader into a headless form, then checks that the chart,
 * its properties, its event binding and its series come out as stored, and that the first show
 * paints once. A second test checks that an unknown chart property makes the reader throw. The
 * chart classes and TRecordingSeries must be registered before reading so the reader can create
 * the named types, and the method table resolves the stored OnMouseMove handler name.
 */
#include <gtest/gtest.h>

#include "platform/vcl/ComponentRegistry.h"
#include "platform/vcl/FormReader.h"
#include "tests/chart/core/ChartTestUtil.h"

using namespace rz;
using namespace rz::test;

namespace {

// The chart's part of the program's stored form, with recording series in place of
// line series (the reading order is what matters here).
constexpr const char* kForm = R"(
object Form1: TForm
  ClientWidth = 624
  ClientHeight = 441
  object Chart1: RUzedo
    Left = 88
    Top = 80
    Width = 497
    Height = 250
    Legend.CheckBoxes = True
    Title.Text.Strings = ('RUzedo')
    View3D = False
    TabOrder = 0
    OnMouseMove = ChartMouseMove
    DefaultCanvas = 'TGDIPlusCanvas'
    ColorPaletteIndex = 13
    object Series1: TRecordingSeries
      HoverElement = [heCurrent]
      Brush.BackColor = clDefault
      XValues.Name = 'X'
      XValues.Order = loAscending
      YValues.Name = 'Y'
      YValues.Order = loNone
      Data = { 00 03000000 000000000000F03F 0000000000000040 0000000000000840 }
      Detail = { 00 00000000 }
    end
    object Series2: TRecordingSeries
      Data = { 00 02000000 0000000000002440 0000000000003440 }
      Detail = { 00 00000000 }
    end
  end
end
)";

}  // namespace

TEST(ChartForm, StoredChartAndSeriesAreReadInTheProgramsOrder) {
  RegisterChartClasses();
  // Registers the test series under the class name the form text uses.
  RegisterComponentClass<TRecordingSeries>("TRecordingSeries");
  THeadlessHost host;
  auto* form = new TForm(nullptr);
  int moves = 0;
  TMethodTable methods;
  // The key must match the handler name stored for OnMouseMove, or the event stays unbound.
  methods.Add<TMouseMoveEvent>("ChartMouseMove", [&](TObject*, TShiftState, int, int) { ++moves; });
  TFormReader reader(kForm, "test.form");
  reader.ReadRootComponent(form, &methods);

  auto* chart = dynamic_cast<RUzedo*>(form->FindComponent("Chart1"));
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->Parent(), form);
  // Left 88, Top 80, Width 497 and Height 250 give the rectangle 88, 80, 585, 330.
  EXPECT_EQ(chart->BoundsRect(), (TRect{88, 80, 585, 330}));
  EXPECT_FALSE(chart->View3D());
  EXPECT_EQ(chart->ColorPaletteIndex(), 13);
  EXPECT_EQ(chart->DefaultCanvas(), "TGDIPlusCanvas");
  // The stored canvas name is kept as given, while the canvas in use is TDodCanvas3D.
  EXPECT_EQ(chart->Canvas().ClassName(), "TDodCanvas3D");
  EXPECT_TRUE(chart->OnMouseMove);
  ASSERT_EQ(chart->SeriesCount(), 2);
  RUzedoSeries* s1 = chart->Series(0);
  EXPECT_EQ(s1->Name(), "Series1");
  // The series is owned by the form, not the chart.
  EXPECT_EQ(s1->Owner(), form);
  EXPECT_EQ(s1->Count(), 3);
  EXPECT_DOUBLE_EQ(s1->XValue(2), 2);
  EXPECT_DOUBLE_EQ(s1->YValue(2), 3);
  EXPECT_EQ(s1->SeriesColor(), RGBColor(0x44, 0x66, 0xA3));
  EXPECT_EQ(chart->Series(1)->SeriesColor(), RGBColor(0xF3, 0x9C, 0x35));
  EXPECT_TRUE(chart->AutoRepaint());

  host.ShowForm(form);
  // Showing paints once, and the left axis then spans the Y values of both series, from 1 to 20.
  EXPECT_EQ(chart->PaintCount(), 1);
  EXPECT_DOUBLE_EQ(chart->LeftAxis().Minimum(), 1);
  EXPECT_DOUBLE_EQ(chart->LeftAxis().Maximum(), 20);
  delete form;
}

TEST(ChartForm, AMisspelledChartSettingIsRefused) {
  RegisterChartClasses();
  THeadlessHost host;
  auto* form = new TForm(nullptr);
  // MarginLeftt names no property, so reading throws instead of skipping it.
  TFormReader reader("object Form1: TForm\n  object Chart1: RUzedo\n    MarginLeftt = 3\n  end\nend\n", "bad.form");
  EXPECT_THROW(reader.ReadRootComponent(form, nullptr), Exception);
  delete form;
}
