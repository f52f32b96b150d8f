// Delivers a window's mouse input to its controls, as a window system would: each event
// goes to the control under the pointer, or to the control holding the capture, in that
// control's client coordinates. Moving from one control to another first tells the old
// one MouseLeave and the new one MouseEnter, then the new one gets the event. While a
// control holds the capture it alone is entered and left (dragging out of it leaves it,
// dragging back enters it again); the others follow once the capture ends. A press on a
// control with csCaptureMouse captures the mouse until a button is released. Points
// outside the window reach a control only while it holds the capture; coordinates are
// limited to +-32767, as the window system's messages carry them.
#pragma once

#include "platform/base/Types.h"
#include "platform/vcl/ShiftState.h"

namespace rz {

class TForm;
class TControl;

class TMouseRouter {
 public:
  explicit TMouseRouter(TForm& Form) : FForm(Form) {}

  // Positions are in the form's client coordinates.
  void MouseMove(TPoint P, TShiftState Shift);
  void MouseDown(TMouseButton Button, TPoint P, TShiftState Shift, bool DoubleClick = false);
  void MouseUp(TMouseButton Button, TPoint P, TShiftState Shift);
  // WheelDelta: WHEEL_DELTA (120) per notch, positive away from the user.
  void MouseWheel(int WheelDelta, TPoint P, TShiftState Shift);
  // The pointer left the window.
  void MouseLeave();

  TControl* HoverControl() const { return FHover; }
  // The control is going away (or leaving the form): forget it.
  void ControlRemoved(TControl* Control);
  // Shows the cursor of the control under the pointer (or holding the capture); a control
  // with crDefault shows its parent's, and so on up to the form.
  void UpdateCursor();

 private:
  // The control that gets an event at P: the capture, else the one under the point
  // (null outside the window).
  TControl* Target(TPoint P) const;
  TControl* ControlAt(TPoint P) const;
  void UpdateHover();

  TForm& FForm;
  TControl* FHover = nullptr;
  TPoint FLast{};
  bool FInside = false;
  bool FCursorKnown = false;
  int FCursorShown = 0;
};

}  // namespace rz
