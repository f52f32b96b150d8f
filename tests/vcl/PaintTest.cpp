#include <gtest/gtest.h>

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

 protected:
  void Paint() override {
    ++Paints;
    Canvas().Brush().SetColor(clRed);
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
