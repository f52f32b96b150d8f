/*
 * Routes the form's mouse events. Each handler records the clamped point and whether it lies in
 * the form's client rectangle. Then UpdateHover sends MouseLeave and MouseEnter when the control
 * under the pointer changes, and UpdateCursor shows its cursor. Target picks the receiver: a
 * capture held within this form, else the control at the point or the form itself. ControlRemoved
 * clears FHover and the capture when they are the removed control or lie inside it.
 */
#include "platform/vcl/MouseRouter.h"

#include <algorithm>

#include "platform/vcl/Control.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/WindowHost.h"

namespace rz {

namespace {

// Window messages carry coordinates as 16-bit signed numbers.
TPoint Clamp(TPoint p) { return {std::clamp(p.X, -32768, 32767), std::clamp(p.Y, -32768, 32767)}; }

// True when a is c or one of c's parents, so removing a container also drops a hovered or
// capturing child.
bool IsSelfOrAncestor(const TControl* a, const TControl* c) {
  for (; c; c = c->Parent())
    if (c == a) return true;
  return false;
}

}  // namespace

TControl* TMouseRouter::ControlAt(TPoint P) const {
  if (!FForm.ClientRect().Contains(P)) return nullptr;
  TControl* c = FForm.ControlAtPos(P);
  // A point in the client area with no child under it goes to the form itself.
  return c ? c : &FForm;
}

TControl* TMouseRouter::Target(TPoint P) const {
  TControl* capture = GetCaptureControl();
  if (capture && GetParentForm(capture) == &FForm) return capture;
  return ControlAt(P);
}

void TMouseRouter::UpdateHover() {
  TControl* capture = GetCaptureControl();
  if (capture && GetParentForm(capture) != &FForm) capture = nullptr;
  // After MouseLeave or outside the client area nothing is under the pointer, so the hovered
  // control is left.
  TControl* under = FInside ? ControlAt(FLast) : nullptr;
  // While a control holds the capture, only it can be entered (or left).
  TControl* entered = capture && under != capture ? nullptr : under;
  if (entered != FHover) {
    TControl* old = FHover;
    FHover = entered;
    if (old) {
      old->FMouseInClient = false;
      old->MouseLeave();
    }
    // A leave handler may have freed the control the pointer is now over.
    if (entered && FHover == entered) {
      entered->FMouseInClient = true;
      entered->MouseEnter();
    }
  }
  UpdateCursor();
}

void TMouseRouter::UpdateCursor() {
  TControl* capture = GetCaptureControl();
  TControl* c = capture && GetParentForm(capture) == &FForm ? capture : FHover;
  TCursor cursor = crDefault;
  // Walks up the parents until one gives a cursor other than crDefault; if none does, crDefault is
  // shown.
  for (; c && cursor == crDefault; c = c->Parent()) cursor = c->Cursor();
  // The host is only asked when the cursor changes; the first call always sets it.
  if (FCursorKnown && FCursorShown == cursor) return;
  FCursorKnown = true;
  FCursorShown = cursor;
  if (FForm.Host()) FForm.Host()->SetCursor(&FForm, cursor);
}

void TMouseRouter::MouseMove(TPoint P, TShiftState Shift) {
  FLast = Clamp(P);
  FInside = FForm.ClientRect().Contains(FLast);
  UpdateHover();
  TControl* t = Target(FLast);
  if (!t) return;
  const TPoint local = t->ScreenToClient(FLast);
  t->MouseMove(Shift, local.X, local.Y);
}

void TMouseRouter::MouseDown(TMouseButton Button, TPoint P, TShiftState Shift, bool DoubleClick) {
  FLast = Clamp(P);
  FInside = FForm.ClientRect().Contains(FLast);
  UpdateHover();
  TControl* t = Target(FLast);
  if (!t) return;
  // Capture is set before the control's MouseDown runs, so later moves reach it even outside the
  // window.
  if (t->ControlStyle().Contains(csCaptureMouse)) SetCaptureControl(t);
  const TPoint local = t->ScreenToClient(FLast);
  if (DoubleClick && t->ControlStyle().Contains(csDoubleClicks)) {
    if (t->ControlStyle().Contains(csClickEvents)) t->DblClick();
    // DblClick fires before MouseDown, which then sees ssDouble; without csDoubleClicks a double
    // click arrives as a plain press.
    Shift.Include(ssDouble);
  }
  t->MouseDown(Button, Shift, local.X, local.Y);
}

void TMouseRouter::MouseUp(TMouseButton Button, TPoint P, TShiftState Shift) {
  FLast = Clamp(P);
  FInside = FForm.ClientRect().Contains(FLast);
  TControl* t = Target(FLast);
  if (t) {
    const TPoint local = t->ScreenToClient(FLast);
    const bool captured = t->MouseCapture();
    if (captured && t->ControlStyle().Contains(csCaptureMouse)) SetCaptureControl(nullptr);
    // Click needs the capture and a release inside the control's own client rectangle; dragging
    // out and releasing gives MouseUp only.
    if (captured && t->ControlStyle().Contains(csClickEvents) && t->ClientRect().Contains(local)) t->Click();
    t->MouseUp(Button, Shift, local.X, local.Y);
  }
  // Hover is updated only after the capture ends, so a control the drag ended over is entered now.
  UpdateHover();
  FForm.MouseGestureDone();
}

void TMouseRouter::MouseWheel(int WheelDelta, TPoint P, TShiftState Shift) {
  FLast = Clamp(P);
  FInside = FForm.ClientRect().Contains(FLast);
  UpdateHover();
  // A control that does not handle the wheel passes it to its parent.
  for (TControl* c = Target(FLast); c; c = c->Parent())
    if (c->DoMouseWheel(Shift, WheelDelta, FLast)) break;
  FForm.MouseGestureDone();
}

void TMouseRouter::MouseLeave() {
  FInside = false;
  UpdateHover();
}

void TMouseRouter::ControlRemoved(TControl* Control) {
  // The control is forgotten without a MouseLeave call.
  if (FHover && IsSelfOrAncestor(Control, FHover)) {
    FHover->FMouseInClient = false;
    FHover = nullptr;
  }
  TControl* capture = GetCaptureControl();
  if (capture && IsSelfOrAncestor(Control, capture)) SetCaptureControl(nullptr);
}

}  // namespace rz
