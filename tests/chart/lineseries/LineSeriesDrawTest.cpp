// Drawing a line series: which segments a pass draws, nulls, the piece entering at the
// chart rectangle's edge, colours and pens, markers, and far-off coordinates.
#include <algorithm>
#include <climits>

#include "LineSeriesFixture.h"

namespace rz::test {
namespace {

using TSegment = TRecordingCanvas::TSegment;

bool Joins(const TSegment& s, TPoint a, TPoint b) { return s.A == a && s.B == b; }

class LineSeriesDraw : public LineSeriesFixture {};

TEST_F(LineSeriesDraw, EveryPairOfPointsGivesOneSegmentAndASecondPassTheSameOnes) {
  Fill(*series, Wave());
  const std::vector<TSegment> first = Draw();
  ASSERT_EQ(first.size(), 24u);
  for (int k = 0; k < 24; ++k) {
    EXPECT_TRUE(Joins(first[k], Pixel(k), Pixel(k + 1))) << "segment " << k;
    EXPECT_EQ(first[k].Color, series->SeriesColor());
    EXPECT_EQ(first[k].Width, 1);
  }
  EXPECT_EQ(Draw(), first);
  EXPECT_EQ(series->FirstValueIndex(), 0);
  EXPECT_EQ(series->LastValueIndex(), 24);
}

TEST_F(LineSeriesDraw, PointsOnTheSamePixelDrawNoSegmentBetweenThem) {
  // Point 4 repeats point 3 exactly; point 11 differs from point 10 by far less than a
  // pixel.
  const std::vector<double> y = Wave();
  for (int i = 0; i < 25; ++i) {
    if (i == 4)
      series->AddXY(3, y[3]);
    else if (i == 11)
      series->AddXY(10 + 1e-7, y[10] + 1e-6);
    else
      series->AddXY(i, y[i]);
  }
  const auto& segs = Draw();
  ASSERT_EQ(Pixel(3), Pixel(4));
  ASSERT_EQ(Pixel(10), Pixel(11));
  EXPECT_EQ(segs.size(), 22u);
  for (const TSegment& s : segs) EXPECT_NE(s.A, s.B);
}

TEST_F(LineSeriesDraw, NullPointsLeaveAGapOrAreJumpedOverOrIgnored) {
  struct Case {
    TTreatNullsStyle Treat;
    std::size_t Segments;
    bool JoinsNeighbours;  // a segment from point 9 straight to point 11
    bool TouchesNull;      // some segment ends at point 10's own pixel
  } cases[] = {
      {tnDontPaint, 22, false, false},
      {tnSkip, 23, true, false},
      {tnIgnore, 24, false, true},
  };
  Fill(*series, Wave());
  series->SetNull(10);
  for (const Case& c : cases) {
    series->SetTreatNulls(c.Treat);
    const auto& segs = Draw();
    EXPECT_EQ(segs.size(), c.Segments) << c.Treat;
    const bool joins = std::any_of(segs.begin(), segs.end(), [&](const TSegment& s) { return Joins(s, Pixel(9), Pixel(11)); });
    const bool touches = std::any_of(segs.begin(), segs.end(), [&](const TSegment& s) { return s.A == Pixel(10) || s.B == Pixel(10); });
    EXPECT_EQ(joins, c.JoinsNeighbours) << c.Treat;
    EXPECT_EQ(touches, c.TouchesNull) << c.Treat;
    // An ignored null is drawn in the series' colour, never in the null marker.
    for (const TSegment& s : segs) EXPECT_EQ(s.Color, series->SeriesColor()) << c.Treat;
  }
}

TEST_F(LineSeriesDraw, NullAsFirstDisplayedPointWithSkipStartsAtTheNextValue) {
  Fill(*series, Wave());
  series->SetNull(0);
  series->SetTreatNulls(tnSkip);
  const auto& segs = Draw();
  ASSERT_EQ(segs.size(), 23u);
  EXPECT_TRUE(Joins(segs.front(), Pixel(1), Pixel(2)));
}

TEST_F(LineSeriesDraw, ZoomedInTheLineEntersExactlyAtTheLeftEdgeAtTheInterpolatedHeight) {
  Fill(*series, Wave());
  chart.BottomAxis().SetMinMax(2.5, 19.5);
  const auto& segs = Draw();
  ASSERT_EQ(series->FirstValueIndex(), 3);
  ASSERT_EQ(series->LastValueIndex(), 20);
  ASSERT_FALSE(segs.empty());
  // The straight line through points 2 and 3 at the value of the left edge.
  chart.Axes().SetFastCalc(true);
  const double v = chart.BottomAxis().CalcPosPoint(chart.ChartRect.Left);
  const double y = series->YValue(2) + (series->YValue(3) - series->YValue(2)) * (v - 2) / (3 - 2);
  const int py = chart.LeftAxis().CalcYPosValue(y);
  chart.Axes().SetFastCalc(false);
  EXPECT_TRUE(Joins(segs.front(), TPoint{chart.ChartRect.Left, py}, Pixel(3)));
  // The point beyond the right edge is kept, so the line leaves the rectangle too.
  EXPECT_TRUE(Joins(segs.back(), Pixel(series->LastValueIndex() - 1), Pixel(series->LastValueIndex())));
  EXPECT_GT(Pixel(series->LastValueIndex()).X, chart.ChartRect.Right);
}

TEST_F(LineSeriesDraw, OnAnInvertedAxisTheLineStillReachesTheEdgeItEntersFrom) {
  // Drawn backwards, the range's first index is painted last: its piece towards the
  // point before the range must still reach the (right) edge.
  Fill(*series, Wave());
  chart.BottomAxis().SetInverted(true);
  chart.BottomAxis().SetMinMax(2.5, 20);
  const auto& segs = Draw();
  ASSERT_EQ(series->FirstValueIndex(), 3);
  const bool reachesRight = std::any_of(segs.begin(), segs.end(), [&](const TSegment& s) {
    return s.A.X == chart.ChartRect.Right && s.B == Pixel(3);
  });
  EXPECT_TRUE(reachesRight);
}

TEST_F(LineSeriesDraw, PointsWhoseMarkerBoxTouchesTheRectangleJoinTheRange) {
  Fill(*series, Wave());
  chart.BottomAxis().SetMinMax(2.5, 20);
  Draw();
  const int w = chart.ChartRect.Width();
  // Point 2 is half a unit left of the edge: (w / 17.5) / 2 pixels, more than the
  // marker's half width of 4 at this size, so it stays out; grow the marker and it joins.
  ASSERT_GT(w / 17.5 / 2, 4.0);
  series->Pointer().SetHorizSize(int(w / 17.5 / 2) + 2);
  Draw();
  EXPECT_EQ(series->FirstValueIndex(), 2);
}

TEST_F(LineSeriesDraw, SegmentsTakeThePointColourOrTheSeriesColour) {
  Fill(*series, Wave());
  series->SetValueColor(5, clRed);
  auto segs = Draw();
  EXPECT_EQ(segs[4].Color, clRed);  // the segment ending at point 5
  EXPECT_EQ(segs[5].Color, series->SeriesColor());
  series->SetColorEachLine(false);
  segs = Draw();
  EXPECT_EQ(segs[4].Color, series->SeriesColor());
}

TEST_F(LineSeriesDraw, LinePenWidthAndStyleCarryOverAndAHiddenLineIsShownAgain) {
  Fill(*series, Wave(5));
  series->LinePen().SetWidth(3);
  auto segs = Draw();
  ASSERT_EQ(segs.size(), 4u);
  EXPECT_EQ(segs[0].Width, 3);
  // With pen, markers and area all hidden the series would show nothing: the line
  // comes back for good.
  series->LinePen().SetVisible(false);
  segs = Draw();
  EXPECT_EQ(segs.size(), 4u);
  EXPECT_TRUE(series->LinePen().Visible());
}

TEST_F(LineSeriesDraw, StairsGoAcrossThenUpOrUpThenAcross) {
  Fill(*series, {100, 200, 150});
  series->SetStairs(true);
  auto segs = Draw();
  ASSERT_EQ(segs.size(), 4u);
  EXPECT_TRUE(Joins(segs[0], Pixel(0), TPoint{Pixel(1).X, Pixel(0).Y}));
  EXPECT_TRUE(Joins(segs[1], TPoint{Pixel(1).X, Pixel(0).Y}, Pixel(1)));
  series->SetInvertedStairs(true);
  segs = Draw();
  ASSERT_EQ(segs.size(), 4u);
  EXPECT_TRUE(Joins(segs[0], Pixel(0), TPoint{Pixel(0).X, Pixel(1).Y}));
  EXPECT_TRUE(Joins(segs[1], TPoint{Pixel(0).X, Pixel(1).Y}, Pixel(1)));
}

TEST_F(LineSeriesDraw, TheWholeLineStyleDrawsPolylinesBrokenAtGaps) {
  Fill(*series, Wave());
  series->SetNull(10);
  series->SetDrawStyle(dsAll);
  const auto& segs = Draw();
  EXPECT_EQ(canvas->Polylines, 2);
  EXPECT_EQ(segs.size(), 22u);  // 0..9 and 11..24
  EXPECT_TRUE(Joins(segs.front(), Pixel(0), Pixel(1)));
  EXPECT_TRUE(Joins(segs.back(), Pixel(23), Pixel(24)));
  // Each point in its own colour needs segments.
  series->SetColorEachPoint(true);
  Draw();
  EXPECT_EQ(canvas->Polylines, 0);
  EXPECT_EQ(canvas->Segments.size(), 22u);
}

TEST_F(LineSeriesDraw, VisibleMarkersAreSquaresCentredOnEveryPoint) {
  Fill(*series, Wave(6));
  series->Pointer().SetVisible(true);
  Draw();
  ASSERT_EQ(canvas->Rectangles.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    const TPoint p = Pixel(i);
    EXPECT_EQ(canvas->Rectangles[i], (TRect{p.X - 4, p.Y - 4, p.X + 5, p.Y + 5})) << i;
  }
  series->Pointer().SetStyle(psNothing);
  Draw();
  EXPECT_TRUE(canvas->Rectangles.empty());
  // A null point has no marker.
  series->Pointer().SetStyle(psRectangle);
  series->SetNull(2);
  Draw();
  EXPECT_EQ(canvas->Rectangles.size(), 5u);
}

// A series whose point 5 lies far beyond what the device can take.
class TFarSeries : public TLineSeries {
 public:
  using TLineSeries::TLineSeries;
  int CalcYPos(int ValueIndex) override { return ValueIndex == 5 ? 1000000 : TLineSeries::CalcYPos(ValueIndex); }
};

TEST_F(LineSeriesDraw, FarOffPointsArePulledBackAlongTheirSegments) {
  delete series;
  auto* far = AddSeries<TFarSeries>();
  series = far;
  Fill(*far, Wave(10));
  const auto& segs = Draw();
  ASSERT_EQ(segs.size(), 9u);
  for (const TSegment& s : segs)
    for (TPoint p : {s.A, s.B}) {
      EXPECT_LE(std::abs(p.X), TCustomSeries::MaxPixelPos);
      EXPECT_LE(std::abs(p.Y), TCustomSeries::MaxPixelPos);
    }
  // Both segments at point 5 keep their direction: they end on y = 32767 where the
  // true segment crosses it.
  const TPoint p4 = Pixel(4), p6 = Pixel(6);
  auto xAtLimit = [](TPoint from, int toX) {
    const double t = double(TCustomSeries::MaxPixelPos - from.Y) / (1000000 - from.Y);
    return int(Round(from.X + t * (toX - from.X)));
  };
  const int x5 = far->CalcXPos(5);
  EXPECT_TRUE(Joins(segs[4], p4, TPoint{xAtLimit(p4, x5), TCustomSeries::MaxPixelPos}));
  EXPECT_TRUE(Joins(segs[5], TPoint{xAtLimit(p6, x5), TCustomSeries::MaxPixelPos}, p6));
}

TEST(LineSeriesPullBack, CutsSegmentsToThePixelSquareWithoutOverflow) {
  constexpr int L = TCustomSeries::MaxPixelPos;
  struct Case {
    TPoint A, B;
    bool Inside;
    TPoint WantA, WantB;
  } cases[] = {
      {{10, 20}, {300, 400}, true, {10, 20}, {300, 400}},
      {{0, 0}, {100000, 0}, true, {0, 0}, {L, 0}},
      {{0, 0}, {100000, 40000}, true, {0, 0}, {L, 13107}},
      {{0, 0}, {40000, 100000}, true, {0, 0}, {13107, L}},
      {{-100000, 5}, {100000, 5}, true, {-L, 5}, {L, 5}},
      {{0, 0}, {INT_MAX, INT_MIN}, true, {0, 0}, {L, -L}},
      {{40000, 40000}, {50000, 35000}, false, {}, {}},
  };
  for (const Case& c : cases) {
    TPoint a = c.A, b = c.B;
    EXPECT_EQ(TCustomSeries::PullBackSegment(a, b), c.Inside) << c.B.X << "," << c.B.Y;
    if (!c.Inside) continue;
    EXPECT_EQ(a, c.WantA);
    EXPECT_EQ(b, c.WantB) << c.B.X << "," << c.B.Y;
  }
}

TEST_F(LineSeriesDraw, SeriesWithoutPointsOrOffTheAxisDrawNothing) {
  EXPECT_TRUE(Draw().empty());
  Fill(*series, Wave(5));
  chart.BottomAxis().SetMinMax(10, 20);
  EXPECT_TRUE(Draw().empty());
  EXPECT_EQ(series->FirstValueIndex(), -1);
}

// Remembers whether the axes used their fast conversions while it painted.
class TProbeSeries : public TLineSeries {
 public:
  using TLineSeries::TLineSeries;
  void PaintPoint(int ValueIndex) override {
    SawFast = ParenrUzedo()->Axes().FastCalc();
    TLineSeries::PaintPoint(ValueIndex);
  }
  bool SawFast = false;
};

TEST_F(LineSeriesDraw, AxesConvertFastOnlyWhileTheLineIsDrawn) {
  delete series;
  auto* probe = AddSeries<TProbeSeries>();
  series = probe;
  Fill(*probe, Wave(5));
  Draw();
  EXPECT_TRUE(probe->SawFast);
  EXPECT_FALSE(chart.Axes().FastCalc());
  // A chart that draws the values itself keeps the exact conversions.
  int drawn = 0;
  chart.OnDrawValue = [&](RUzedoSeries* S, int i) {
    ++drawn;
    S->PaintPoint(i);
  };
  Draw();
  EXPECT_EQ(drawn, 5);
  EXPECT_FALSE(probe->SawFast);
}

}  // namespace
}  // namespace rz::test
