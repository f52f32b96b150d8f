// Hit testing: which segment or point of a drawn line lies under the mouse.
#include "LineSeriesFixture.h"

namespace rz::test {
namespace {

TEST(PointNearSegment, WithinOnePixelPlusTheTolerance) {
  struct Case {
    TPoint P;
    int X0, Y0, X1, Y1, Tolerance;
    bool Near;
  } cases[] = {
      {{10, 10}, 10, 10, 50, 10, 0, true},   // an end point
      {{30, 11}, 10, 10, 50, 10, 0, true},   // 1 pixel beside
      {{30, 12}, 10, 10, 50, 10, 0, false},  // 2 pixels beside
      {{30, 12}, 10, 10, 50, 10, 1, true},
      {{51, 10}, 10, 10, 50, 10, 0, true},   // beyond the end: distance to the end
      {{52, 10}, 10, 10, 50, 10, 0, false},
      {{5, 7}, 0, 0, 10, 10, 0, false},      // 1.41 from a diagonal
      {{5, 7}, 0, 0, 10, 10, 1, true},
      {{21, 20}, 20, 20, 20, 20, 0, true},   // a segment of no length: its point
      {{22, 20}, 20, 20, 20, 20, 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TCustomSeries::PointNearSegment(c.P, c.X0, c.Y0, c.X1, c.Y1, c.Tolerance), c.Near)
        << c.P.X << "," << c.P.Y << " tol " << c.Tolerance;
}

class LineSeriesHit : public LineSeriesFixture {
 protected:
  LineSeriesHit() {
    // Pairs of equal values: segment k is horizontal for even k.
    std::vector<double> y;
    for (int i = 0; i < 25; ++i) y.push_back(100 + 20 * (i / 2));
    Fill(*series, y);
    Draw();
  }
  // The middle of segment K, moved Dy pixels up or down.
  TPoint Beside(int K, int Dy) {
    const TPoint a{series->CalcXPos(K), series->CalcYPos(K)};
    const TPoint b{series->CalcXPos(K + 1), series->CalcYPos(K + 1)};
    return {(a.X + b.X) / 2, a.Y + Dy};
  }
};

TEST_F(LineSeriesHit, FindsTheSegmentWithinOnePixelOrTheTolerance) {
  struct Case {
    int Segment, Dy, Tolerance, Want;
  } cases[] = {
      {4, -1, 0, 4}, {4, 1, 0, 4}, {4, -2, 0, -1}, {4, -2, 1, 4}, {0, -1, 0, 0}, {22, -1, 0, 22}, {22, 3, 1, -1},
  };
  for (const Case& c : cases) {
    series->SetClickTolerance(c.Tolerance);
    const TPoint p = Beside(c.Segment, c.Dy);
    series->IClickedPart = scpNone;
    EXPECT_EQ(series->Clicked(p.X, p.Y), c.Want) << "segment " << c.Segment << " dy " << c.Dy;
    EXPECT_EQ(series->IClickedPart, c.Want == -1 ? scpNone : scpSegment);
  }
}

TEST_F(LineSeriesHit, ExactlyOnAPointAnswersThePoint) {
  for (int i : {1, 7, 24}) EXPECT_EQ(series->Clicked(series->CalcXPos(i), series->CalcYPos(i)), i);
  // On point 0, the first visited, nothing precedes it: the point itself.
  EXPECT_EQ(series->Clicked(series->CalcXPos(0), series->CalcYPos(0)), 0);
}

TEST_F(LineSeriesHit, OutsideTheAxesNothingIsFound) {
  const RUzedoAxis& h = chart.BottomAxis();
  const RUzedoAxis& v = chart.LeftAxis();
  // The first and last points lie on the ends of both axes: one pixel further out
  // would be near them, but is outside.
  ASSERT_EQ(series->CalcXPos(0), h.IStartPos);
  ASSERT_EQ(series->CalcYPos(0), v.IEndPos);
  ASSERT_EQ(series->CalcXPos(24), h.IEndPos);
  ASSERT_EQ(series->CalcYPos(24), v.IStartPos);
  EXPECT_EQ(series->Clicked(h.IStartPos - 1, v.IEndPos), -1);
  EXPECT_EQ(series->Clicked(h.IStartPos, v.IEndPos + 1), -1);
  EXPECT_EQ(series->Clicked(h.IEndPos + 1, v.IStartPos), -1);
  EXPECT_EQ(series->Clicked(h.IEndPos, v.IStartPos - 1), -1);
  EXPECT_EQ(series->Clicked(h.IEndPos, v.IStartPos), 24);
}

TEST_F(LineSeriesHit, SegmentsCountOnlyWhileClickable) {
  series->SetClickableLine(false);
  const TPoint p = Beside(4, 1);
  EXPECT_EQ(series->Clicked(p.X, p.Y), -1);
  EXPECT_EQ(series->Clicked(series->CalcXPos(6), series->CalcYPos(6)), 6);
}

TEST_F(LineSeriesHit, OnAnInvertedAxisTheSearchRunsBackwards) {
  chart.BottomAxis().SetInverted(true);
  Draw();
  const TPoint p = Beside(4, 1);
  EXPECT_EQ(series->Clicked(p.X, p.Y), 4);
}

TEST_F(LineSeriesHit, VisibleMarkersAreHitInsideTheirHalfSizes) {
  series->Pointer().SetVisible(true);
  Draw();
  const int x = series->CalcXPos(6), y = series->CalcYPos(6);
  EXPECT_EQ(series->Clicked(x + 3, y - 3), 6);
  EXPECT_EQ(series->IClickedPart, scpPointer);
  EXPECT_EQ(series->Pointer().HoverIndex(), 6);
  // The edge (4 pixels off) is not inside; the segment rule finds segment 6 there.
  series->IClickedPart = scpNone;
  EXPECT_EQ(series->Clicked(x + 4, y), 6);
  EXPECT_EQ(series->IClickedPart, scpSegment);
  EXPECT_EQ(series->Pointer().HoverIndex(), -1);
}

TEST_F(LineSeriesHit, NothingDrawnNothingFound) {
  series->Clear();
  EXPECT_EQ(series->Clicked(chart.ChartRect.Left + 5, chart.ChartRect.Top + 5), -1);
}

}  // namespace
}  // namespace rz::test
