// Zoom drags, the undo drag, scroll drags and the wheel on the program's chart.
#include <cmath>

#include "tests/chart/mouse/ProgramFormFixture.h"

namespace rz::test {
namespace {

// True only when every axis has all three automatic flags set. A single fixed limit on any axis
// makes it false.
bool AllAxesAutomatic(RUzedo& Chart) {
  for (RUzedoAxis* a : Chart.Axes())
    if (!a->Automatic() || !a->AutomaticMinimum() || !a->AutomaticMaximum()) return false;
  return true;
}

// Each case starts unzoomed and repainted. The threshold is strict on each axis separately: 16
// pixels is too short, 17 zooms, and the other axis is long enough in every case.
TEST_F(ProgramForm, ADragZoomsOnlyWhenLongerThanSixteenPixelsEachWay) {
  struct Case {
    int DX, DY;
    bool Zooms;
  };
  const Case cases[] = {{16, 40, false}, {17, 40, true}, {40, 16, false}, {40, 17, true}};
  for (const Case& c : cases) {
    chart->UndoZoom();
    host->PaintIfRequested();
    Drag(100, 60, 100 + c.DX, 60 + c.DY);
    EXPECT_EQ(chart->Zoomed(), c.Zooms) << c.DX << " x " << c.DY;
    EXPECT_EQ(!chart->BottomAxis().Automatic(), c.Zooms);
    EXPECT_FALSE(chart->Zoom().Active());
  }
}

// The reference frame is taken after resting at the start, so that hover changes are already
// drawn. A drag that is 16 pixels wide must remove its rectangle and leave every pixel as it was.
TEST_F(ProgramForm, ATooShortDragLeavesThePictureExactlyAsBefore) {
  Move(100, 60);
  const std::vector<TPixel> before = Frame();
  Down(100, 60);
  Move(110, 70);
  EXPECT_NE(Frame(), before) << "the rectangle shows while dragging";
  Move(116, 90);
  Up(116, 90);
  EXPECT_EQ(Frame(), before);
  EXPECT_FALSE(chart->Zoomed());
}

// The first drag zooms. Hiding a series must not move the zoomed limits, and a second zoom and a
// right-button scroll follow. The drag from bottom right to top left then undoes all of these at
// once and brings back the same automatic limits.
TEST_F(ProgramForm, ZoomKeepsFixedLimitsAndOneBackwardDragRestoresEverything) {
  const double autoMin = chart->LeftAxis().IMinimum, autoMax = chart->LeftAxis().IMaximum;
  Drag(60, 40, 300, 180);
  const double min1 = chart->LeftAxis().Minimum(), max1 = chart->LeftAxis().Maximum();
  EXPECT_TRUE(chart->Zoomed());
  EXPECT_FALSE(chart->RestoredAxisScales);
  EXPECT_GT(min1, 103.0);
  EXPECT_LT(max1, 797.0);
  // Hiding a series does not rescale the zoomed axes.
  Form1->Series1->SetActive(false);
  host->PaintIfRequested();
  EXPECT_EQ(chart->LeftAxis().Minimum(), min1);
  Form1->Series1->SetActive(true);
  Drag(100, 50, 250, 150);
  Drag(200, 100, 230, 80, mbRight);
  EXPECT_FALSE(AllAxesAutomatic(*chart));

  Drag(300, 180, 60, 40);
  EXPECT_TRUE(AllAxesAutomatic(*chart));
  EXPECT_TRUE(chart->RestoredAxisScales);
  EXPECT_FALSE(chart->Zoomed());
  EXPECT_EQ(chart->LeftAxis().IMinimum, autoMin);
  EXPECT_EQ(chart->LeftAxis().IMaximum, autoMax);
}

// With no active series, a press starts no zoom, so even a long release after it changes nothing.
TEST_F(ProgramForm, WithEverySeriesHiddenAPressStartsNothing) {
  for (RUzedoSeries* s : chart->SeriesList()) s->SetActive(false);
  host->PaintIfRequested();
  Down(200, 100);
  EXPECT_FALSE(chart->Zoom().Active());
  Up(260, 160);
  EXPECT_FALSE(chart->Zoomed());
}

TEST_F(ProgramForm, ARightDragScrollsWithThePointerAndGoesOnOutsideTheWindow) {
  RUzedoAxis& left = chart->LeftAxis();
  RUzedoAxis& bottom = chart->BottomAxis();
  // The values under rows 100 and 200 are kept so that the scroll can be measured. After the
  // pointer moves 40 pixels down, the value that was at y = 100 must sit at y = 140.
  const double valueAtStart = left.CalcPosPoint(100), bottomAtStart = bottom.CalcPosPoint(200);
  const double oldMin = left.IMinimum;
  Move(200, 100);
  Down(200, 100, mbRight);
  EXPECT_TRUE(host->MouseCaptured());
  Move(200, 140);
  // The value under the pointer moved with it.
  EXPECT_NEAR(left.CalcPosPoint(140), valueAtStart, 1e-9);
  // While the mouse is captured, the chart keeps following the pointer outside its window. Up
  // converts back to the same host point (-40, 600).
  host->MouseMove(-40, 600);  // far outside the window: still captured
  Up(-40 - chart->Left(), 600 - chart->Top(), mbRight);
  EXPECT_FALSE(chart->Panning().Active());
  EXPECT_FALSE(host->MouseCaptured());
  EXPECT_NE(left.Minimum(), oldMin);
  EXPECT_NE(bottom.CalcPosPoint(200), bottomAtStart);
  EXPECT_FALSE(left.Automatic());
}

// Three per cent of the 600 range is 18, so one notch gives 218 to 818. Two notches back give 218
// - 36 = 182.
TEST_F(ProgramForm, OneWheelNotchMovesTheVerticalAxesByThreePerCent) {
  chart->LeftAxis().SetMinMax(200, 800);
  host->PaintIfRequested();
  host->MouseWheel(1, chart->Left() + 200, chart->Top() + 100);
  EXPECT_EQ(chart->LeftAxis().Minimum(), 218);
  EXPECT_EQ(chart->LeftAxis().Maximum(), 818);
  EXPECT_FALSE(chart->LeftAxis().Automatic());
  EXPECT_FALSE(chart->LeftAxis().AutomaticMinimum());
  EXPECT_TRUE(chart->BottomAxis().Automatic()) << "the wheel scrolls vertical axes only";
  host->MouseWheel(-2, chart->Left() + 200, chart->Top() + 100);
  EXPECT_EQ(chart->LeftAxis().Minimum(), 218 - 2 * 18);
}

TEST_F(ProgramForm, ZoomRectFromCodeNeverLeavesAnEmptyRange) {
  // A zero-width rectangle must not collapse the bottom axis, which keeps its automatic range. The
  // backwards rectangle must still give increasing limits on both axes.
  chart->ZoomRect(TRect{100, 50, 100, 150});  // no width
  host->PaintIfRequested();
  EXPECT_LT(chart->BottomAxis().IMinimum, chart->BottomAxis().IMaximum);
  EXPECT_TRUE(chart->BottomAxis().Automatic()) << "the direction without extent keeps its range";
  EXPECT_LT(chart->LeftAxis().Minimum(), chart->LeftAxis().Maximum());
  chart->ZoomRect(TRect{300, 150, 100, 50});  // corners given backwards
  host->PaintIfRequested();
  EXPECT_LT(chart->BottomAxis().Minimum(), chart->BottomAxis().Maximum());
  EXPECT_LT(chart->LeftAxis().Minimum(), chart->LeftAxis().Maximum());
}

TEST_F(ProgramForm, AHandlerThatCancelsStopsTheChartsOwnHandlingOfThatMove) {
  std::vector<std::string> log;
  bool cancel = true;
  // The handler runs on every move and sets the cancel flag each time. A cancelled move leaves the
  // zoom rectangle's corner where it was, but the release still sets it. The first logged move
  // shows the handler saw the drag's start.
  chart->OnMouseMove = [&](TObject*, TShiftState, int X, int Y) {
    log.push_back(std::to_string(X) + "," + std::to_string(Y));
    chart->SetCancelMouse(cancel);
  };
  Drag(60, 40, 300, 180);
  EXPECT_EQ(chart->Zoom().X1, 300) << "the release still ends the drag where it is";
  Move(100, 100);
  Down(100, 100);
  Move(250, 180);  // cancelled: the rectangle does not follow
  EXPECT_EQ(chart->Zoom().X1, 100);
  cancel = false;
  Move(251, 181);
  EXPECT_EQ(chart->Zoom().X1, 251);
  Up(251, 181);
  EXPECT_EQ(log.front(), "60,40");
}

}  // namespace
}  // namespace rz::test

namespace rz::test {
namespace {

TEST_F(ProgramForm, KeepAspectRatioMakesTheRectangleTheChartsShape) {
  // ChartRect is 342 x 190 pixels: A = 1.8 in single precision.
  ASSERT_EQ(chart->ChartRect, (TRect{43, 29, 385, 219}));
  chart->Zoom().SetKeepAspectRatio(true);
  struct Case {
    int X, Y, X1, Y1;
  };
  // Drags flatter than the chart follow their width, steeper ones their height.
  const Case cases[] = {{200, 60, 199, 113}, {60, 40, 68, 40}, {100, 140, 248, 140}, {73, 55, 95, 55}};
  for (const Case& c : cases) {
    Move(50, 30);
    Down(50, 30);
    Move(c.X, c.Y);
    EXPECT_EQ(chart->Zoom().X1, c.X1) << c.X << "," << c.Y;
    EXPECT_EQ(chart->Zoom().Y1, c.Y1) << c.X << "," << c.Y;
    Up(c.X, c.Y);
    chart->UndoZoom();
  }
}

TEST_F(ProgramForm, ScrollStepsThatAreRefusedOrNotFiniteKeepTheLimits) {
  RUzedoAxis& left = chart->LeftAxis();
  // The first handler refuses the horizontal axes, so only the vertical ones scroll. The second
  // handler writes NaN into the new minimum, and then the limits must not move at all.
  chart->OnAllowScroll = [](RUzedoAxis* Axis, double&, double&, bool& Allow) { Allow = !Axis->Horizontal(); };
  const double bottomMin = chart->BottomAxis().IMinimum;
  Drag(200, 100, 240, 140, mbRight);
  EXPECT_EQ(chart->BottomAxis().IMinimum, bottomMin) << "the handler refused the horizontal axes";
  EXPECT_FALSE(left.Automatic());
  chart->OnAllowScroll = [](RUzedoAxis*, double& AMin, double&, bool&) { AMin = std::nan(""); };
  const double min = left.Minimum();
  Drag(200, 100, 200, 150, mbRight);
  EXPECT_EQ(left.Minimum(), min);
}

TEST_F(ProgramForm, ALogarithmicAxisScrollsEachLimitByThePixelsMovedAtThatLimit) {
  RUzedoAxis& left = chart->LeftAxis();
  left.SetLogarithmic(true);
  host->PaintIfRequested();
  const double min = left.IMinimum, max = left.IMaximum;
  // The expected limits are worked out before the drag. On a logarithmic scale, each end shifts by
  // whatever 30 pixels are worth at that end, so the two shifts differ.
  const double newMin = min + (min - left.CalcPosPoint(left.CalcPosValue(min) + 30));
  const double newMax = max + (max - left.CalcPosPoint(left.CalcPosValue(max) + 30));
  Move(200, 100);
  Down(200, 100, mbRight);
  Move(200, 130);
  Up(200, 130, mbRight);
  EXPECT_DOUBLE_EQ(left.Minimum(), newMin);
  EXPECT_DOUBLE_EQ(left.Maximum(), newMax);
  EXPECT_GT(newMin, min) << "dragged down, the range moves up";
}

TEST_F(ProgramForm, TheWheelZoomsWhenScrollingByWheelIsOff) {
  // With wheel scrolling off and wheel zooming on, one notch zooms the bottom axis about its
  // range's middle and marks the chart as zoomed.
  chart->Panning().SetMouseWheel(pmwNone);
  chart->Zoom().SetMouseWheel(pmwNormal);
  const double min = chart->BottomAxis().IMinimum, max = chart->BottomAxis().IMaximum;
  host->MouseWheel(1, chart->Left() + 200, chart->Top() + 100);
  // 110 per cent narrows the range by a tenth at each end.
  EXPECT_NEAR(chart->BottomAxis().Minimum(), min + (max - min) / 10, 1e-9);
  EXPECT_NEAR(chart->BottomAxis().Maximum(), max - (max - min) / 10, 1e-9);
  EXPECT_TRUE(chart->Zoomed());
}

TEST_F(ProgramForm, WithFullRepaintEveryMoveDrawsANewPictureWithTheRectangle) {
  chart->Zoom().SetFullRepaint(true);
  Move(100, 60);
  Down(100, 60);
  // Each move after the press draws a whole new picture, two in all. (150, 60) lies on the top
  // edge of the rectangle from (100, 60) to (200, 120), where the silver outline must show.
  const int paints = Paints();
  Move(150, 90);
  Move(200, 120);
  EXPECT_EQ(Paints(), paints + 2);
  EXPECT_EQ(ChartPixel(150, 60), clSilver) << "the outline on the new picture";
  Up(200, 120);
  EXPECT_TRUE(chart->Zoomed());
}

}  // namespace
}  // namespace rz::test
