// What a line series asks of its axes, and its legend symbol.
#include "LineSeriesFixture.h"

namespace rz::test {
namespace {

// Both queries start from -1, so an output left untouched would show, and each side must equal its
// opposite before the pair is answered.
class LineSeriesMargins : public LineSeriesFixture {
 protected:
  std::pair<int, int> Horiz() {
    int l = -1, r = -1;
    series->QueryHorizMargins(l, r);
    EXPECT_EQ(l, r);
    return {l, r};
  }
  std::pair<int, int> Vert() {
    int t = -1, b = -1;
    series->QueryVertMargins(t, b);
    EXPECT_EQ(t, b);
    return {t, b};
  }
};

TEST_F(LineSeriesMargins, TheLinePenAsksAboutHalfItsWidthPlusOne) {
  // Indexed by width minus one: width 1 asks 0, width 2 asks 2, widths 3 to 5 ask 3, and width 6
  // asks 4.
  const int want[] = {0, 2, 3, 3, 3, 4};
  for (int w = 1; w <= 6; ++w) {
    series->LinePen().SetWidth(w);
    EXPECT_EQ(Horiz().first, want[w - 1]) << "width " << w;
    EXPECT_EQ(Vert().first, want[w - 1]) << "width " << w;
  }
}

TEST_F(LineSeriesMargins, StairsMarkersAndSwitches) {
  struct Case {
    const char* Name;
    int Width;
    bool Stairs, Pointer, PointerPen, PointerInflate, Inflate;
    int H, V;
  } cases[] = {
      {"stairs ask the full width", 1, true, false, true, true, true, 1, 1},
      {"stairs, width 3", 3, true, false, true, true, true, 3, 3},
      {"marker: half size + pen", 1, false, true, true, true, true, 5, 4},
      {"marker without pen", 1, false, true, false, true, true, 5, 5},
      {"marker and a wider line", 6, false, true, true, true, true, 5, 4},
      {"marker not inflating", 3, false, true, true, false, true, 3, 3},
      {"series not inflating", 3, false, true, true, true, false, 5, 4},
      {"nothing inflating", 3, false, true, true, false, false, 0, 0},
  };
  // The loop never resets the series, but every case sets all six switches itself, so no case
  // depends on the one before. In these cases the marker's 5 and 4 win over a narrower line's
  // margin, stairs ask the pen width itself, and the margin falls to 0 only with both inflate
  // switches off.
  for (const Case& c : cases) {
    series->LinePen().SetWidth(c.Width);
    series->SetStairs(c.Stairs);
    series->Pointer().SetVisible(c.Pointer);
    series->Pointer().Pen().SetVisible(c.PointerPen);
    series->Pointer().SetInflateMargins(c.PointerInflate);
    series->SetInflateMargins(c.Inflate);
    EXPECT_EQ(Horiz().first, c.H) << c.Name;
    EXPECT_EQ(Vert().first, c.V) << c.Name;
  }
}

// Width 3 asks a margin of 3, so the first and last points sit exactly that far inside the axis
// ends.
TEST_F(LineSeriesMargins, AThickLineMovesItsEndPointsInsideTheAxes) {
  Fill(*series, Wave());
  series->LinePen().SetWidth(3);
  Draw();
  EXPECT_EQ(Pixel(0).X, chart.BottomAxis().IStartPos + 3);
  EXPECT_EQ(Pixel(24).X, chart.BottomAxis().IEndPos - 3);
}

// The constructor draws once so the canvas has a target. Symbol records only the DrawLegend call,
// with index -1.
class LineSeriesLegend : public LineSeriesFixture {
 protected:
  LineSeriesLegend() {
    Fill(*series, Wave(5));
    Draw();  // the canvas now draws into the window
  }
  std::vector<TRecordingCanvas::TSegment> Symbol(const TRect& R) {
    canvas->Clear();
    canvas->Recording = true;
    series->DrawLegend(-1, R);
    canvas->Recording = false;
    return canvas->Segments;
  }
};

TEST_F(LineSeriesLegend, ALineInTheSeriesColourAsThickAsHalfTheRowAllows) {
  struct Case {
    int PenWidth, Height, Want;
  } cases[] = {{1, 8, 1}, {3, 6, 3}, {3, 10, 3}, {3, 5, 2}, {3, 4, 2}, {5, 6, 3}};
  for (const Case& c : cases) {
    series->LinePen().SetWidth(c.PenWidth);
    const TRect r{100, 50, 120, 50 + c.Height};
    const auto segs = Symbol(r);
    ASSERT_EQ(segs.size(), 1u);
    EXPECT_EQ(segs[0].Width, c.Want) << "pen " << c.PenWidth << " height " << c.Height;
    // The line spans the full rectangle width at its vertical middle; for height 5 that is y = 50
    // + 2.
    EXPECT_EQ(segs[0].A, (TPoint{100, 50 + c.Height / 2}));
    EXPECT_EQ(segs[0].B, (TPoint{120, 50 + c.Height / 2}));
    EXPECT_EQ(segs[0].Color, series->SeriesColor());
  }
  // Drawing the symbol leaves the series' own pen as it was.
  EXPECT_EQ(series->LinePen().Width(), 5);
}

TEST_F(LineSeriesLegend, ALinePenWithAColourOfItsOwnDrawsInIt) {
  series->LinePen().SetColor(clGreen);
  const auto segs = Symbol({0, 0, 20, 8});
  ASSERT_EQ(segs.size(), 1u);
  EXPECT_EQ(segs[0].Color, clGreen);
}

TEST_F(LineSeriesLegend, ALegendSymbolPenOfItsOwnReplacesTheLinePen) {
  TDodPen own;
  own.SetColor(clNavy);
  own.SetWidth(2);
  // The pen lives only in this test, so it is cleared from the chart right after the call.
  chart.LegendPen = &own;
  const auto segs = Symbol({0, 0, 20, 8});
  chart.LegendPen = nullptr;
  ASSERT_EQ(segs.size(), 1u);
  EXPECT_EQ(segs[0].Color, clNavy);
  EXPECT_EQ(segs[0].Width, 2);
}

TEST_F(LineSeriesLegend, VisibleMarkersAddTheirSymbolAfterTheLine) {
  series->Pointer().SetVisible(true);
  canvas->Clear();
  canvas->Recording = true;
  series->DrawLegend(-1, TRect{100, 50, 120, 58});
  canvas->Recording = false;
  EXPECT_EQ(canvas->Segments.size(), 1u);
  // Horizontally the square spans 110 - 4 to 110 + 5, the same nine-pixel box the chart draws
  // around a point, while vertically it stays within the symbol's rows 50 to 58.
  ASSERT_EQ(canvas->Rectangles.size(), 1u);
  // Centred, and kept inside the symbol rectangle.
  EXPECT_EQ(canvas->Rectangles[0], (TRect{106, 51, 115, 58}));
}

}  // namespace
}  // namespace rz::test
