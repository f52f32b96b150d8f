#include <gtest/gtest.h>

#include <functional>

#include "platform/backend/headless/HeadlessHost.h"
#include "platform/device/DeviceBitmap.h"
#include "platform/vcl/CustomPanel.h"
#include "platform/vcl/Form.h"

using namespace rz;

namespace {

class TCountingPanel : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  int Paints = 0;
  bool InvalidateWhilePainting = false;
  TColor Ink = clRed;

 protected:
  void Paint() override {
    ++Paints;
    Canvas().Brush().SetColor(Ink);
    Canvas().FillRect(ClientRect());
    if (InvalidateWhilePainting) Invalidate();
  }
};

struct PaintFixture : ::testing::Test {
  PaintFixture() {
    form = new TForm(nullptr);
    form->SetBounds(0, 0, 200, 100);
    panel = new TCountingPanel(form);
    panel->SetParent(form);
    panel->SetBounds(50, 20, 60, 40);
    host.ShowForm(form);
  }
  ~PaintFixture() override { delete form; }
  TColor At(int x, int y) { return PixelToColor(host.Frame().Pixels().At(x, y)); }

  THeadlessHost host;
  TForm* form;
  TCountingPanel* panel;
};

}  // namespace

TEST_F(PaintFixture, ShowingPaintsOnceAndTheFrameShowsEveryControl) {
  EXPECT_EQ(host.PaintCount(), 1);
  EXPECT_EQ(panel->Paints, 1);
  ASSERT_EQ(host.Frame().Width(), 200);
  EXPECT_EQ(At(0, 0), RGBColor(0xF0, 0xF0, 0xF0));  // the form in clBtnFace
  EXPECT_EQ(At(50, 20), clRed);
  EXPECT_EQ(At(109, 59), clRed);
  EXPECT_EQ(At(110, 60), RGBColor(0xF0, 0xF0, 0xF0));
}

TEST_F(PaintFixture, ManyInvalidatesBeforeThePaintCostOnePaint) {
  for (int i = 0; i < 5; ++i) panel->Invalidate();
  EXPECT_EQ(host.PaintCount(), 1);  // nothing paints inside a change
  EXPECT_TRUE(host.PaintIfRequested());
  EXPECT_FALSE(host.PaintIfRequested());
  EXPECT_EQ(host.PaintCount(), 2);
  EXPECT_EQ(panel->Paints, 2);
  host.MouseMove(1, 1);  // an event with no change paints nothing
  EXPECT_EQ(host.PaintCount(), 2);
}

TEST_F(PaintFixture, ExposeRepaintsEverythingAndMovingOnlyRecomposes) {
  host.Expose();
  EXPECT_EQ(panel->Paints, 2);
  panel->SetLeft(0);
  host.PaintIfRequested();
  EXPECT_EQ(panel->Paints, 2);  // its picture is reused
  EXPECT_EQ(At(0, 20), clRed);
  EXPECT_EQ(At(100, 20), RGBColor(0xF0, 0xF0, 0xF0));
}

TEST_F(PaintFixture, AnInvalidateDuringPaintSchedulesTheNextPaint) {
  panel->InvalidateWhilePainting = true;
  panel->Invalidate();
  host.PaintIfRequested();
  EXPECT_EQ(panel->Paints, 2);
  EXPECT_TRUE(form->PaintRequested());
}

TEST_F(PaintFixture, HiddenControlsAndRegionsShowWhatIsBehind) {
  const TRegion corner = TRegion::FromRect(0, 0, 10, 10);
  panel->SetWindowRgn(&corner);
  host.PaintIfRequested();
  EXPECT_EQ(At(50, 20), clRed);
  EXPECT_EQ(At(70, 40), RGBColor(0xF0, 0xF0, 0xF0));
  panel->SetVisible(false);
  host.PaintIfRequested();
  EXPECT_EQ(At(50, 20), RGBColor(0xF0, 0xF0, 0xF0));
}

TEST_F(PaintFixture, ResizingToNothingAndBackIsHarmless) {
  int resizes = 0;
  form->OnResize = [&](TObject*) { ++resizes; };
  host.Resize(0, 0);
  EXPECT_EQ(host.Frame().Width(), 0);
  host.MouseMove(10, 10);
  host.MouseDown(mbLeft, 60, 30);
  host.MouseUp(mbLeft, 60, 30);
  host.Resize(-5, 100000);  // limited
  EXPECT_EQ(form->ClientWidth(), 0);
  EXPECT_EQ(form->ClientHeight(), THeadlessHost::kMaxClientSize);
  host.Resize(200, 100);
  EXPECT_EQ(resizes, 3);
  EXPECT_EQ(At(0, 0), RGBColor(0xF0, 0xF0, 0xF0));
  EXPECT_EQ(At(50, 20), clRed);
}

// A repaint that leaves every control in its place puts together only the repainted
// control's rectangle, the controls above it included; any change of place, visibility
// or region puts the whole frame together again.
TEST_F(PaintFixture, ARepaintInPlaceRecomposesOnlyItsRectangle) {
  auto* above = new TCountingPanel(form);
  above->SetParent(form);
  above->SetBounds(90, 30, 40, 20);  // over the right part of the panel
  above->Ink = clBlue;
  host.PaintIfRequested();
  const TColor face = RGBColor(0xF0, 0xF0, 0xF0);
  auto scribble = [&] { host.Frame().Pixels().At(5, 5) = ColorToPixel(clGreen); };

  scribble();  // stands for a frame pixel that must not be written again
  panel->Ink = clYellow;
  panel->Invalidate();
  host.PaintIfRequested();
  EXPECT_EQ(At(5, 5), clGreen);
  EXPECT_EQ(At(50, 20), clYellow);
  EXPECT_EQ(At(95, 35), clBlue);   // still above
  EXPECT_EQ(At(125, 45), clBlue);  // beyond the panel
  EXPECT_EQ(At(110, 60), face);

  const TRegion corner = TRegion::FromRect(0, 0, 10, 10);
  const std::function<void()> changes[] = {
      [&] { above->SetLeft(100); },
      [&] { above->SetVisible(false); },
      [&] { panel->SetWindowRgn(&corner); },
  };
  for (const auto& change : changes) {
    scribble();
    change();
    panel->Invalidate();
    host.PaintIfRequested();
    EXPECT_EQ(At(5, 5), face);
  }
  EXPECT_EQ(At(95, 35), face);  // outside the region, the upper panel hidden
  EXPECT_EQ(At(50, 20), clYellow);
}

// A control alone in its place keeps its surface in the frame itself: its paints draw
// straight into the frame. Whatever then moves the frame's memory, hides the place or
// takes the control away, the control keeps its picture and the frame stays right.
TEST_F(PaintFixture, AControlAloneInItsPlacePaintsStraightIntoTheFrame) {
  const TColor face = RGBColor(0xF0, 0xF0, 0xF0);
  const TDeviceBitmap& frame = host.Frame().Pixels();
  EXPECT_TRUE(panel->Surface().PlacedIn(frame, 50, 20));
  panel->Ink = clYellow;
  panel->Invalidate();
  host.PaintIfRequested();
  EXPECT_TRUE(panel->Surface().PlacedIn(frame, 50, 20));
  EXPECT_EQ(At(50, 20), clYellow);
  EXPECT_EQ(At(49, 20), face);

  // Covered in part by another control: copied in as before.
  auto* above = new TCountingPanel(form);
  above->SetParent(form);
  above->SetBounds(100, 50, 40, 20);
  above->Ink = clBlue;
  host.PaintIfRequested();
  EXPECT_FALSE(panel->Surface().IsPlaced());
  EXPECT_EQ(At(50, 20), clYellow);
  EXPECT_EQ(At(105, 55), clBlue);
  delete above;
  host.PaintIfRequested();
  EXPECT_TRUE(panel->Surface().PlacedIn(host.Frame().Pixels(), 50, 20));
  EXPECT_EQ(At(105, 55), clYellow);

  // The frame reallocated (a resize), then the panel taken off the form alive.
  host.Resize(120, 70);
  EXPECT_EQ(At(50, 20), clYellow);
  EXPECT_TRUE(panel->Surface().PlacedIn(host.Frame().Pixels(), 50, 20));
  panel->SetParent(nullptr);
  host.PaintIfRequested();
  EXPECT_FALSE(panel->Surface().IsPlaced());
  EXPECT_EQ(At(50, 20), face);
  EXPECT_EQ(PixelToColor(panel->Surface().At(0, 0)), clYellow);
  panel->SetParent(form);
  host.PaintIfRequested();
  EXPECT_EQ(At(50, 20), clYellow);
}

// The frame can go before the form: the placed surface takes its pixels back first.
TEST(Paint, AFrameThatGoesFirstLeavesThePlacedSurfacesTheirPictures) {
  auto form = std::make_unique<TForm>(nullptr);
  form->SetBounds(0, 0, 100, 80);
  auto* panel = new TCountingPanel(form.get());
  panel->SetParent(form.get());
  panel->SetBounds(10, 10, 30, 30);
  {
    THeadlessHost host;
    host.ShowForm(form.get());
    ASSERT_TRUE(panel->Surface().IsPlaced());
    host.HideForm(form.get());
  }
  EXPECT_FALSE(panel->Surface().IsPlaced());
  EXPECT_EQ(PixelToColor(panel->Surface().At(29, 29)), clRed);
}
