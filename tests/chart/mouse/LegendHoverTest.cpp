// The form's own handler: resting on a legend row brings that row's series to the front,
// 3 pixels wide; leaving the row puts it back.
#include "tests/chart/mouse/ProgramFormFixture.h"

namespace rz::test {
namespace {

// The order after resting on row 2. Series3, which is row 2's series, goes to the last place, and
// Series8, which was last, takes index 2.
const std::vector<std::string> kRow2Highlighted = {"Series1", "Series2", "Series8", "Series4",
                                                   "Series5", "Series6", "Series7", "Series3"};
// All eight pens are one pixel wide, as loaded.
const std::vector<int> kAllThin(8, 1);
// The series brought to the last place is drawn 3 pixels wide, and every other series stays at 1.
std::vector<int> LastThick() {
  std::vector<int> w(8, 1);
  w[7] = 3;
  return w;
}

TEST_F(ProgramForm, RestingOnARowAndLeavingTheLegend) {
  // The reordering and the legend's hover row are expected to share one paint.
  const int start = Paints();
  MoveToRow(2);
  EXPECT_EQ(Paints(), start + 1) << "the form's reordering and the legend's hover row, one picture";
  EXPECT_EQ(Order(), kRow2Highlighted);
  EXPECT_EQ(Widths(), LastThick());
  EXPECT_EQ(TForm1::LastLegendIndex(), 2);
  // Column 0 of row 7 holds the series name, so the legend's rows follow the new series order.
  EXPECT_EQ(legend->IItems[7][0], "Series3") << "the legend lists the new order";
  EXPECT_EQ(legend->HoverIndex(), 2) << "the row under the pointer is written in red";

  const int paints = Paints();
  const TPoint p = RowPoint(2);
  Move(p.X + 5, p.Y + 3);
  EXPECT_EQ(Paints(), paints) << "moving within the row draws nothing";

  // Leaving takes two moves. The first move off the legend restores the order and widths but keeps
  // the remembered row. Only the second move clears it to -1.
  Move(200, 100);
  EXPECT_EQ(Order(), kLoadedOrder);
  EXPECT_EQ(Widths(), kAllThin);
  EXPECT_EQ(TForm1::LastLegendIndex(), 2) << "the first move off only restores";
  Move(201, 100);
  EXPECT_EQ(Order(), kLoadedOrder);
  EXPECT_EQ(TForm1::LastLegendIndex(), -1);
}

TEST_F(ProgramForm, FromOneRowStraightToAnotherTakesTwoMoves) {
  MoveToRow(2);
  // Going straight to row 5 acts like leaving row 2. It restores everything but still remembers
  // row 2, and only the next move within row 5 brings Series6 to the end, with Series8 taking
  // index 5.
  MoveToRow(5);
  EXPECT_EQ(Order(), kLoadedOrder);
  EXPECT_EQ(Widths(), kAllThin);
  EXPECT_EQ(TForm1::LastLegendIndex(), 2);
  const TPoint p = RowPoint(5);
  Move(p.X + 1, p.Y);
  EXPECT_EQ(Order(), (std::vector<std::string>{"Series1", "Series2", "Series3", "Series4", "Series5",
                                               "Series8", "Series7", "Series6"}));
  EXPECT_EQ(Widths(), LastThick());
  EXPECT_EQ(TForm1::LastLegendIndex(), 5);
}

TEST_F(ProgramForm, TheLastRowKeepsTheOrderAndTheSameRowStaysQuietAfterOneMoveOff) {
  // Row 7's series is already last, so only its width changes. One move off keeps the remembered
  // index at 7, so coming back to row 7 is not a new row and nothing is highlighted.
  MoveToRow(7);
  EXPECT_EQ(Order(), kLoadedOrder);
  EXPECT_EQ(Widths(), LastThick());
  Move(200, 100);
  MoveToRow(7);
  EXPECT_EQ(Widths(), kAllThin) << "still counted as on row 7: nothing is highlighted again";
}

TEST_F(ProgramForm, AHiddenSeriesIsHighlightedAndMovedButStaysHiddenAndColoursTravel) {
  // The press hides Series3 first. The move within the row then reorders and thickens it while it
  // stays hidden, and it keeps its colour at index 7.
  const TColor colour3 = Form1->Series3->SeriesColor();
  const TPoint row2 = RowPoint(2);
  Press(row2.X, row2.Y);
  ASSERT_FALSE(Form1->Series3->Active());
  Move(row2.X + 1, row2.Y);
  EXPECT_EQ(Order(), kRow2Highlighted);
  EXPECT_FALSE(Form1->Series3->Active());
  EXPECT_EQ(Form1->Series3->Pen().Width(), 3);
  EXPECT_EQ(Form1->Series3->SeriesColor(), colour3);
  EXPECT_EQ(chart->Series(7), Form1->Series3);
}

TEST_F(ProgramForm, APressAfterAHoverTogglesTheSeriesDrawnInTheRowNow) {
  // After the hover, row 2 shows Series8, so the press hides Series8 and leaves Series3 on.
  MoveToRow(2);
  const TPoint row2 = RowPoint(2);
  Press(row2.X, row2.Y);
  EXPECT_FALSE(Form1->Series8->Active()) << "row 2 shows the former last series";
  EXPECT_TRUE(Form1->Series3->Active());
  EXPECT_EQ(legend->NumRows, 8);
}

}  // namespace
}  // namespace rz::test

namespace rz::test {
namespace {

// The chart draws its pictures straight into the window's frame; after every kind of
// event the frame is what drawing the same picture in the chart's own memory and copying
// it there gives, and what putting every surface together anew gives.
TEST_F(ProgramForm, PicturesDrawnInTheFrameAreThoseOfAFullComposition) {
  // The middle of Series4's segment between points 13 and 14, used as a hover target.
  const TPoint segment{(Named("Series4").CalcXPos(13) + Named("Series4").CalcXPos(14)) / 2,
                       (Named("Series4").CalcYPos(13) + Named("Series4").CalcYPos(14)) / 2};
  // The events run in this order, and each starts from the state the one before left: resting on a
  // row, leaving it, hovering a segment, pressing row 5, one wheel notch near the bottom axis, a
  // zoom drag with its rectangle showing, and the release.
  const std::function<void()> events[] = {
      [&] { MoveToRow(2); },
      [&] { Move(200, 100); },
      [&] { Move(segment.X, segment.Y); },
      [&] { Press(RowPoint(5).X, RowPoint(5).Y); },
      [&] { host->MouseWheel(1, chart->Left() + 60, chart->Top() + 212); },
      [&] {
        Move(100, 60);
        Down(100, 60);
        Move(200, 120);  // the zoom rectangle shows
      },
      [&] { Up(200, 120); },
  };
  // After each event, the frame as drawn is compared two ways. Unplacing the surface and
  // invalidating makes the chart draw into its own memory and copy the result, while Expose
  // recomposes every surface. Both must give the same pixels.
  for (std::size_t i = 0; i < std::size(events); ++i) {
    events[i]();
    const std::vector<TPixel> drawn = Frame();
    ASSERT_TRUE(chart->Surface().IsPlaced());
    chart->UnplaceSurface();
    chart->Invalidate();
    host->PaintIfRequested();
    EXPECT_EQ(Frame(), drawn) << "drawn apart, after event " << i;
    host->Expose();
    EXPECT_EQ(Frame(), drawn) << "put together anew, after event " << i;
  }
}

}  // namespace
}  // namespace rz::test
