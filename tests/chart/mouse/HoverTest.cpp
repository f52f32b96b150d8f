// The segment under the pointer drawn in translucent red, and the legend row of its
// series in red.
#include "tests/chart/mouse/ProgramFormFixture.h"

#include "chart/hover/DodHover.h"

namespace rz::test {
namespace {

// A point on the segment from point I to point I + 1 of a series, a quarter of the way.
TPoint OnSegment(RUzedoSeries& S, int I) {
  const int x0 = S.CalcXPos(I), y0 = S.CalcYPos(I), x1 = S.CalcXPos(I + 1), y1 = S.CalcYPos(I + 1);
  return {x0 + (x1 - x0) / 4, y0 + (y1 - y0) / 4};
}

class Hover : public ProgramForm {
 protected:
  // Onto a segment of Series4 where no other series is within reach.
  void MoveOntoSegment() {
    // Tries segments 0 to 23 in turn, pointing a quarter of the way along each, and stops at the
    // first one that Series4 alone reports as hovered. It leaves p and segment set for the test,
    // so every test that uses them calls this first.
    for (segment = 0; segment < 24; ++segment) {
      p = OnSegment(*Form1->Series4, segment);
      Move(p.X, p.Y);
      int others = 0;
      for (RUzedoSeries* s : chart->SeriesList()) others += s != Form1->Series4 && s->HoverIndex() != -1;
      if (others == 0 && Form1->Series4->HoverIndex() == segment) return;
    }
    FAIL() << "no segment of Series4 stands alone";
  }
  // Red must beat green and blue each by more than 40. For example, (200, 100, 100) counts as
  // reddish, but (200, 170, 0) does not, because 200 is not above 210.
  bool Reddish(TColor C) const { return GetRValue(C) > GetGValue(C) + 40 && GetRValue(C) > GetBValue(C) + 40; }
  TPoint p;
  int segment = -1;
};

TEST_F(Hover, MovingOntoASegmentRedrawsItOnceInRed) {
  MoveOntoSegment();
  const TPoint onIt = p;
  // The pointer first goes to a corner so that the hover is cleared, and the pixel is checked
  // before it returns. This shows that the redness comes from the hover and not from the series'
  // own colour.
  Move(5, 5);
  int paints = Paints();
  EXPECT_FALSE(Reddish(ChartPixel(onIt.X, onIt.Y)));
  Move(onIt.X, onIt.Y);
  ASSERT_EQ(Form1->Series4->HoverIndex(), segment);
  EXPECT_EQ(Paints(), paints + 1);
  EXPECT_TRUE(Reddish(ChartPixel(p.X, p.Y)));
  // Row 3 is Series4's place in the loaded order, which counts from 0.
  EXPECT_EQ(legend->HoverIndex(), 3) << "the row of the hovered series";
  for (RUzedoSeries* s : chart->SeriesList()) {
    if (s != Form1->Series4) {
      EXPECT_EQ(s->HoverIndex(), -1) << s->Name();
    }
  }

  paints = Paints();
  // Adding another quarter of dx and dy to the quarter point lands about halfway along the same
  // segment. The hover index stays the same, so no new picture is wanted.
  const TPoint along = OnSegment(*Form1->Series4, segment);
  const int dx = Form1->Series4->CalcXPos(segment + 1) - Form1->Series4->CalcXPos(segment);
  const int dy = Form1->Series4->CalcYPos(segment + 1) - Form1->Series4->CalcYPos(segment);
  Move(along.X + dx / 4, along.Y + dy / 4);
  EXPECT_EQ(Form1->Series4->HoverIndex(), segment);
  EXPECT_EQ(Paints(), paints) << "moving along the segment draws nothing";
}

TEST_F(Hover, LeavingTheWindowClearsTheSegmentButNotTheLegendRow) {
  MoveOntoSegment();
  const int paints = Paints();
  // Leaving the window clears the series' hover with one repaint, but the legend keeps its hover
  // row.
  host->MouseLeave();
  EXPECT_EQ(Form1->Series4->HoverIndex(), -1);
  EXPECT_EQ(legend->HoverIndex(), 3);
  EXPECT_EQ(Paints(), paints + 1);
  EXPECT_FALSE(Reddish(ChartPixel(p.X, p.Y)));
}

TEST_F(Hover, OnALegendRowTheSeriesKeepTheirHover) {
  MoveOntoSegment();
  MoveToRow(0);
  EXPECT_EQ(Form1->Series4->HoverIndex(), segment);
  EXPECT_EQ(legend->HoverIndex(), 0);
}

TEST_F(Hover, NothingIsHighlightedWhenTheChartsHoverIsOff) {
  // The change takes effect through a paint. Setting crCross before each move means the cursor
  // check shows that the move itself put back the original cursor.
  chart->Hover().SetVisible(false);
  host->PaintIfRequested();
  for (int i = 0; i < 24; ++i) {
    chart->SetCursor(crCross);
    const TPoint q = OnSegment(*Form1->Series4, i);
    Move(q.X, q.Y);
    EXPECT_EQ(Form1->Series4->HoverIndex(), -1);
    EXPECT_EQ(chart->Cursor(), chart->OriginalCursor());
  }
  MoveToRow(3);
  EXPECT_EQ(legend->HoverIndex(), -1) << "no legend row turns red";
}

TEST_F(Hover, AHiddenSeriesIsNotTracked) {
  Form1->Series4->SetActive(false);
  host->PaintIfRequested();
  for (int i = 0; i < 24; ++i) {
    const TPoint q = OnSegment(*Form1->Series4, i);
    Move(q.X, q.Y);
    EXPECT_EQ(Form1->Series4->HoverIndex(), -1);
  }
}

TEST_F(Hover, TwoSeriesUnderThePointerAreBothHighlighted) {
  // Where two segments cross, both are within a pixel of the pointer.
  bool found = false;
  // Scans the plot left to right and top to bottom until a single pointer position hovers two
  // series at once. Both loop conditions stop at the first hit.
  for (int x = 50; x < 380 && !found; ++x)
    for (int y = 35; y < 215 && !found; ++y) {
      Move(x, y);
      int hovered = 0;
      for (RUzedoSeries* s : chart->SeriesList()) hovered += s->HoverIndex() != -1;
      found = hovered >= 2;
    }
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace rz::test

namespace rz::test {
namespace {

// Finds the left axis label whose text is "650" and points at its middle. Entering it costs one
// picture. The strongly red pixels are then counted in the label's bounds, which needs a margin of
// 80 per channel, and more than five must be red.
TEST_F(ProgramForm, AnAxisLabelUnderThePointerIsWrittenInRedUntilThePointerLeaves) {
  const TAxisItems& labels = chart->LeftAxis().Items();
  int k = -1;
  for (int i = 0; i < labels.Count(); ++i)
    if (labels[i].FText == "650") k = i;
  ASSERT_NE(k, -1);
  const TRect& r = labels[k].FBounds;
  int paints = Paints();
  Move((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  EXPECT_EQ(labels.HoverIndex, k);
  EXPECT_EQ(Paints(), paints + 1);
  int red = 0;
  for (int x = r.Left; x < r.Right; ++x)
    for (int y = r.Top; y < r.Bottom; ++y) {
      const TColor c = ChartPixel(x, y);
      red += GetRValue(c) > GetGValue(c) + 80 && GetRValue(c) > GetBValue(c) + 80;
    }
  EXPECT_GT(red, 5);
  host->MouseLeave();
  EXPECT_EQ(labels.HoverIndex, -1);
}

}  // namespace
}  // namespace rz::test
