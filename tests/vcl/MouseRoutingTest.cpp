/*
 * Drives a headless host with synthetic pointer events and checks, through a shared log of calls,
 * which control receives each event and in which coordinates. Two nested logging panels sit on a
 * form. The fixture shows the form and then clears the log, so each test starts from a clean log.
 * The tests cover the order of enter and leave, capture from press to release, points outside the
 * window, a wheel notch passed on to the parent, double-click order, cursor inheritance, window
 * regions, freeing a control in the middle of a gesture, and first focus by tab order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessHost.h"
#include "platform/base/Exception.h"
#include "platform/vcl/CustomPanel.h"
#include "platform/vcl/Form.h"

using namespace rz;

namespace {

// A panel that writes down every mouse call it gets, in its own coordinates.
class TLogPanel : public TCustomPanel {
 public:
  // Keeps a reference to the fixture's log, so the log must outlive the panel. The name starts
  // every line the panel logs.
  TLogPanel(TComponent* AOwner, std::vector<std::string>& log, const std::string& name)
      : TCustomPanel(AOwner), FLog(log) {
    SetName(name);
  }
  void MouseDown(TMouseButton B, TShiftState S, int X, int Y) override {
    Log("down", B, S, X, Y);
    // Unlike the other overrides, which only log, a press is passed on to the base class after it
    // is logged.
    TCustomPanel::MouseDown(B, S, X, Y);
  }
  void MouseMove(TShiftState S, int X, int Y) override { Log("move", mbLeft, S, X, Y); }
  void MouseUp(TMouseButton B, TShiftState S, int X, int Y) override { Log("up", B, S, X, Y); }
  bool DoMouseWheel(TShiftState S, int Delta, TPoint P) override {
    FLog.push_back(Name() + " wheel " + std::to_string(Delta));
    // The return value tells the host whether the notch was consumed. When Handles is false, the
    // wheel test expects the same notch to reach Outer next.
    return Handles;
  }
  void DblClick() override { FLog.push_back(Name() + " dblclick"); }
  void MouseEnter() override { FLog.push_back(Name() + " enter"); }
  void MouseLeave() override { FLog.push_back(Name() + " leave"); }
  bool Handles = true;

 private:
  void Log(const char* what, TMouseButton b, TShiftState s, int x, int y) {
    std::string line = Name() + " " + what;
    // A move carries no button, so only presses and releases get a button letter; any button other
    // than left or right prints M.
    if (std::string(what) != "move") line += b == mbLeft ? " L" : b == mbRight ? " R" : " M";
    line += " " + std::to_string(x) + "," + std::to_string(y);
    // Held buttons and modifiers are appended in a fixed order, so the expected strings must list
    // them in this same order.
    if (s.Contains(ssLeft)) line += " +left";
    if (s.Contains(ssRight)) line += " +right";
    if (s.Contains(ssShift)) line += " +shift";
    if (s.Contains(ssDouble)) line += " +double";
    FLog.push_back(line);
  }
  std::vector<std::string>& FLog;
};

// Outer sits at 100,50 on the form and Inner at 60,60 inside Outer, so the form point 165,115 is
// Inner's 5,5 (165-100-60, 115-50-60).
struct Fixture : ::testing::Test {
  Fixture() {
    form = new TForm(nullptr);
    form->SetName("Form");
    form->SetBounds(0, 0, 300, 200);
    outer = new TLogPanel(form, log, "Outer");
    outer->SetParent(form);
    outer->SetBounds(100, 50, 150, 100);
    inner = new TLogPanel(form, log, "Inner");
    inner->SetParent(outer);
    inner->SetBounds(60, 60, 20, 20);
    host.ShowForm(form);
    // Clears whatever ShowForm caused, so each test's log holds only the calls made by its own
    // events.
    log.clear();
  }
  // The panels are owned by the form, so deleting the form frees them as well.
  ~Fixture() override { delete form; }

  THeadlessHost host;
  TForm* form;
  TLogPanel* outer;
  TLogPanel* inner;
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(Fixture, MovesGoToTheControlUnderThePointerWithEnterAndLeave) {
  host.MouseMove(5, 5);             // the form itself
  host.MouseMove(120, 70);          // into Outer
  host.MouseMove(165, 115);         // into Inner (nested: 5,5 in its coordinates)
  host.MouseMove(140, 90);          // back in Outer
  host.MouseMove(290, 190);         // the form again
  EXPECT_EQ(log, (Log{"Outer enter", "Outer move 20,20", "Outer leave", "Inner enter", "Inner move 5,5",
                      "Inner leave", "Outer enter", "Outer move 40,40", "Outer leave"}));
}

TEST_F(Fixture, APressCapturesUntilTheReleaseEvenOutsideTheWindow) {
  host.MouseMove(120, 70);
  host.MouseDown(mbRight, 120, 70, {ssShift});
  EXPECT_TRUE(host.MouseCaptured());
  host.MouseMove(5, 5);          // over the form: Outer is left but keeps the events
  host.MouseMove(-5000, 99999);  // far outside: still Outer's, limited to 16 bits
  host.MouseMove(120, 70);       // back in: entered again
  host.MouseMove(165, 115);      // over Inner: nobody else is entered during the capture
  host.MouseUp(mbRight, 5, 5);
  EXPECT_FALSE(host.MouseCaptured());
  // Coordinates stay relative to Outer at 100,50: 5,5 becomes -95,-45, and 99999 is limited to
  // 32767, which gives 32767-50 = 32717. The x value -5000 fits in 16 bits and gives -5100.
  EXPECT_EQ(log, (Log{"Outer enter", "Outer move 20,20", "Outer down R 20,20 +right +shift", "Outer leave",
                      "Outer move -95,-45 +right", "Outer move -5100,32717 +right", "Outer enter",
                      "Outer move 20,20 +right", "Outer leave", "Outer move 65,65 +right",
                      "Outer up R -95,-45"}));
}

TEST_F(Fixture, PointsOutsideTheWindowReachNobodyWithoutCapture) {
  host.MouseMove(120, 70);
  log.clear();
  host.MouseMove(-1, 70);  // the pointer left: Outer is told
  host.MouseDown(mbLeft, 400, 400);
  host.MouseUp(mbLeft, 400, 400);
  host.MouseWheel(1, 400, 400);
  EXPECT_EQ(log, (Log{"Outer leave"}));
}

TEST_F(Fixture, LeavingTheWindowLeavesTheHoveredControl) {
  host.MouseMove(165, 115);
  host.MouseLeave();
  host.MouseLeave();
  host.MouseMove(165, 115);
  EXPECT_EQ(log, (Log{"Inner enter", "Inner move 5,5", "Inner leave", "Inner enter", "Inner move 5,5"}));
}

TEST_F(Fixture, WheelNotchesGoToTheControlAndOnToItsParentWhenUnhandled) {
  host.MouseWheel(2, 165, 115);
  inner->Handles = false;
  host.MouseWheel(-1, 165, 115);
  // Two notches arrive as two separate calls of 120 each. Once Inner stops handling the wheel, the
  // single notch of -120 goes to Inner first and then to Outer.
  EXPECT_EQ(log, (Log{"Inner enter", "Inner wheel 120", "Inner wheel 120", "Inner wheel -120", "Outer wheel -120"}));
}

TEST_F(Fixture, DoubleClickComesBeforeThePressWithDouble) {
  host.MouseDown(mbLeft, 120, 70);
  host.MouseUp(mbLeft, 120, 70);
  host.MouseDown(mbLeft, 120, 70, {}, true);
  // The second press, reported as a double click, first gives DblClick and then a press that
  // carries +double.
  EXPECT_EQ(log, (Log{"Outer enter", "Outer down L 20,20 +left", "Outer up L 20,20", "Outer dblclick",
                      "Outer down L 20,20 +left +double"}));
}

TEST_F(Fixture, CursorIsTheHoveredControlsOrItsParents) {
  outer->SetCursor(crHandPoint);
  host.MouseMove(165, 115);  // Inner has crDefault: Outer's shows
  EXPECT_EQ(host.Cursor(), crHandPoint);
  inner->SetCursor(crCross);
  EXPECT_EQ(host.Cursor(), crCross);
  host.MouseMove(5, 5);
  EXPECT_EQ(host.Cursor(), crDefault);
}

TEST_F(Fixture, WindowRegionLetsTheMouseThrough) {
  // The region is in Outer's own coordinates, and its rounded corner leaves out 1,1. So the form
  // point 101,51 falls through to the form, and Outer logs nothing for it.
  const TRegion round = TRegion::FromRoundRect(0, 0, 151, 101, 40, 40);
  outer->SetWindowRgn(&round);
  host.MouseMove(101, 51);  // the cut-off corner: the form
  host.MouseMove(120, 70);
  EXPECT_EQ(log, (Log{"Outer enter", "Outer move 20,20"}));
}

TEST_F(Fixture, FreeingTheHoveredOrCapturingControlIsSafe) {
  host.MouseDown(mbLeft, 165, 115);
  delete inner;
  // Freeing the capturing control ends the capture. The next move and release therefore go to the
  // control under the pointer, which is Outer here, and Outer is entered first.
  EXPECT_EQ(GetCaptureControl(), nullptr);
  host.MouseMove(166, 116);
  host.MouseUp(mbLeft, 166, 116);
  EXPECT_EQ(log, (Log{"Inner enter", "Inner down L 5,5 +left", "Outer enter", "Outer move 66,66 +left",
                      "Outer up L 66,66"}));
}

TEST_F(Fixture, FocusGoesToTheFirstTabStopAndFollowsSetFocus) {
  TForm other(nullptr);
  auto* a = new TCustomPanel(&other);
  auto* b = new TCustomPanel(&other);
  a->SetParent(&other);
  b->SetParent(&other);
  a->SetTabStop(true);
  b->SetTabStop(true);
  // b is moved to the front of the tab order, so showing the form focuses b rather than a, even
  // though a was added first.
  b->SetTabOrder(0);
  THeadlessHost otherHost;
  otherHost.ShowForm(&other);
  EXPECT_TRUE(b->Focused());
  EXPECT_FALSE(other.Focused());
  ASSERT_TRUE(a->CanFocus());
  a->SetFocus();
  EXPECT_TRUE(a->Focused());
  // Hiding the focused control takes the focus away from it, and a later SetFocus on it throws.
  a->SetVisible(false);
  EXPECT_FALSE(a->CanFocus());
  EXPECT_FALSE(a->Focused());
  EXPECT_THROW(a->SetFocus(), Exception);
}
