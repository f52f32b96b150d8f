// The legend's hit test and its check boxes on the program's chart: box (399,34,478,177),
// rows from ItemsTop + 1 = 35, 17 pixels high.
#include "tests/chart/mouse/ProgramFormFixture.h"

namespace rz::test {
namespace {

// The layout is asserted first because every case's coordinates depend on it. The line y = 35 +
// 17k between rows k - 1 and k goes to the upper row, so 86 = 35 + 3·17 ends row 2 and 87 starts
// row 3. The last row ends at 35 + 8·17 = 171, and both box edges, 399 and 478, count.
TEST_F(ProgramForm, LegendRowsByTheLastPicturesLayout) {
  ASSERT_EQ(legend->RectLegend(), (TRect{399, 34, 478, 177}));
  ASSERT_EQ(legend->ItemsTop(), 34);
  ASSERT_EQ(legend->ItemHeight, 17);
  struct Case {
    int X, Y, Item;
    const char* Why;
  };
  const Case cases[] = {
      {440, 35, 0, "the first row's top hit line"},
      {440, 34, -1, "one pixel above it, on the box edge"},
      {440, 86, 2, "the line between rows 2 and 3 belongs to the upper row"},
      {440, 87, 3, "one below it"},
      {440, 171, 7, "the last row's bottom line"},
      {440, 172, -1, "inside the box below the last row"},
      {399, 40, 0, "the box's left edge"},
      {478, 40, 0, "the box's right edge, beyond the text"},
      {398, 40, -1, "left of the box"},
      {479, 40, -1, "right of the box"},
      {440, 178, -1, "below the box"},
      {200, 100, -1, "in the plot"},
  };
  for (const Case& c : cases) EXPECT_EQ(legend->Clicked(c.X, c.Y), c.Item) << c.Why;

  // An inverted legend counts rows from the bottom, so y = 40, which is the top row, becomes index
  // 7 of 8.
  legend->SetInverted(true);
  EXPECT_EQ(legend->Clicked(440, 40), 7);
  legend->SetVisible(false);
  EXPECT_EQ(legend->Clicked(440, 40), -1) << "a hidden legend has no rows";
}

TEST_F(ProgramForm, PressingARowTwiceHidesAndShowsItsSeriesOnePictureEach) {
  // The limits are kept so that the second press can be checked to bring back exactly the same
  // automatic range. Each press costs one picture, leaves all 8 rows listed, starts no zoom and
  // selects the pressed row.
  const double oldMin = chart->LeftAxis().IMinimum, oldMax = chart->LeftAxis().IMaximum;
  const TPoint row3 = RowPoint(3);
  int paints = Paints();
  Press(row3.X, row3.Y);
  EXPECT_FALSE(Form1->Series4->Active());
  EXPECT_EQ(Paints(), paints + 1);
  EXPECT_EQ(legend->NumRows, 8);
  EXPECT_FALSE(chart->Zoom().Active());
  EXPECT_FALSE(chart->Zoomed());
  // The axis rescales over the seven series left.
  EXPECT_TRUE(chart->LeftAxis().IMinimum != oldMin || chart->LeftAxis().IMaximum != oldMax);
  EXPECT_EQ(legend->Selected().ItemIndex(), 3);

  paints = Paints();
  Press(row3.X, row3.Y);
  EXPECT_TRUE(Form1->Series4->Active());
  EXPECT_EQ(Paints(), paints + 1);
  EXPECT_EQ(chart->LeftAxis().IMinimum, oldMin);
  EXPECT_EQ(chart->LeftAxis().IMaximum, oldMax);
}

TEST_F(ProgramForm, APressOnARowNeverStartsAZoom) {
  // The drag is 150 by 60 pixels, well past the zoom threshold, yet a press that starts on a row
  // must leave the axes automatic.
  const TPoint row1 = RowPoint(1);
  Drag(row1.X, row1.Y, row1.X - 150, row1.Y + 60);
  // Resting on the row first brought Series2 to the front: the row showed Series8.
  EXPECT_FALSE(Form1->Series8->Active());
  EXPECT_FALSE(chart->Zoomed());
  EXPECT_TRUE(chart->LeftAxis().Automatic());
}

TEST_F(ProgramForm, RadioStyleLeavesOnlyThePressedRowsSeries) {
  // The paint applies the radio style before the press. Row 5 holds Series6 in the loaded order,
  // and it becomes the only active series.
  legend->SetCheckBoxesStyle(cbsRadio);
  host->PaintIfRequested();
  const TPoint row5 = RowPoint(5);
  Press(row5.X, row5.Y);
  for (RUzedoSeries* s : chart->SeriesList()) EXPECT_EQ(s->Active(), s == Form1->Series6) << s->Name();
}

TEST_F(ProgramForm, WithoutCheckBoxesAPressOnlySelectsTheItem) {
  legend->SetCheckBoxes(false);
  host->PaintIfRequested();
  // Without check boxes, ClickItem returns false, and the press only moves the legend's selection.
  EXPECT_FALSE(legend->ClickItem(2));
  EXPECT_EQ(legend->Selected().ItemIndex(), 2);
  for (RUzedoSeries* s : chart->SeriesList()) EXPECT_TRUE(s->Active());
}

TEST_F(ProgramForm, ClickedPartsInTheirOrder) {
  // Each call fills part for one point. A legend row reports cpLegend with the row in PointIndex,
  // the plot reports cpChartRect, the title band reports cpTitle, and the outer corner reports
  // cpNone. Once every series is hidden, the plot falls to cpNone too.
  RUzedoClickedPart part;
  const TPoint row2 = RowPoint(2);
  chart->CalcClickedPart(row2, part, true);
  EXPECT_EQ(part.Part, cpLegend);
  EXPECT_EQ(part.PointIndex, 2);
  chart->CalcClickedPart({200, 100}, part, true);
  EXPECT_EQ(part.Part, cpChartRect) << "a press tests no series: none answers clicks";
  chart->CalcClickedPart({200, 17}, part, true);
  EXPECT_EQ(part.Part, cpTitle);
  chart->CalcClickedPart({5, 5}, part, true);
  EXPECT_EQ(part.Part, cpNone);
  for (RUzedoSeries* s : chart->SeriesList()) s->SetActive(false);
  host->PaintIfRequested();
  chart->CalcClickedPart({200, 100}, part, true);
  EXPECT_EQ(part.Part, cpNone) << "the chart rectangle counts only with an active series";
}

}  // namespace
}  // namespace rz::test
