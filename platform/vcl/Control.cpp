/*
 * Builds controls on components. Repaints are only requests: Invalidate marks the control pending,
 * and InvalidateParent asks the form to put the frame together again; both reach the form only
 * while showing. One pointer for the whole file holds the mouse capture, and each change tells the
 * hosts of the old and new forms. Stored properties pass range and kind checks before they reach
 * the same setters that code calls.
 */
#include "platform/vcl/Control.h"

#include <algorithm>
#include <cstdlib>

#include "platform/vcl/Form.h"
#include "platform/vcl/FormValue.h"
#include "platform/vcl/WinControl.h"
#include "platform/vcl/WindowHost.h"

namespace rz {

namespace {

// There is one capture for the whole program, not one per form.
TControl* gCaptureControl = nullptr;

}  // namespace

TForm* GetParentForm(const TControl* Control) {
  for (const TControl* c = Control; c; c = c->Parent()) {
    // Only a parentless TForm counts, so a control under a detached panel, or a null control,
    // gives null.
    if (!c->Parent()) return dynamic_cast<TForm*>(const_cast<TControl*>(c));
  }
  return nullptr;
}

TControl* GetCaptureControl() { return gCaptureControl; }

void SetCaptureControl(TControl* Control) {
  if (gCaptureControl == Control) return;
  TForm* oldForm = GetParentForm(gCaptureControl);
  gCaptureControl = Control;
  TForm* newForm = GetParentForm(Control);
  // The old host releases the pointer only when the capture leaves its form; moving the capture
  // within one form asks the same host to capture again.
  if (oldForm && oldForm != newForm && oldForm->Host()) oldForm->Host()->SetMouseCapture(oldForm, false);
  if (newForm && newForm->Host()) newForm->Host()->SetMouseCapture(newForm, true);
}

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {}

TControl::~TControl() {
  // The capture is dropped first, so no later mouse event goes to the freed control.
  if (gCaptureControl == this) SetCaptureControl(nullptr);
  if (FParent) {
    // The frame is put together again without it.
    InvalidateParent();
    if (TForm* form = GetParentForm(this)) form->ControlRemoved(this);
    FParent->RemoveControl(this);
  }
}

void TControl::SetName(const std::string& Value) {
  // Decided before the rename changes Name(): with name and caption "Button1", renaming to "OK"
  // sets the caption to "OK", while a caption "Start" stays; if SetName throws, the caption is
  // untouched.
  const bool changeText = FControlStyle.Contains(csSetCaption) &&
                          !ComponentState().Contains(csLoading) && Name() == FCaption;
  TComponent::SetName(Value);
  if (changeText) SetCaption(Value);
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // SetBounds(0, 0, -5, 10) stores a width of 0; the no-change test below compares the clamped
  // values.
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  const bool sized = AWidth != FWidth || AHeight != FHeight;
  // Called once with the old bounds and once with the new, so both the uncovered and the covered
  // areas are put together again.
  InvalidateParent();
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  if (sized) Invalidate();
  InvalidateParent();
  // A control gets Resize once it stands on a form that has a window, as a window gets
  // its size message; not while it is being built or read.
  if (sized && !ComponentState().Contains(csLoading)) {
    if (TForm* form = GetParentForm(this); form && form->Host()) Resize();
  }
}

TPoint TControl::ClientOrigin() const {
  TPoint p{};
  // The topmost control's own Left and Top are never added: a button at (10,5) in a panel at
  // (100,50) on a form has origin (110,55).
  for (const TControl* c = this; c->FParent; c = c->FParent) {
    p.X += c->FLeft;
    p.Y += c->FTop;
  }
  return p;
}

TPoint TControl::ClientToScreen(TPoint P) const {
  const TPoint o = ClientOrigin();
  return {P.X + o.X, P.Y + o.Y};
}

TPoint TControl::ScreenToClient(TPoint P) const {
  const TPoint o = ClientOrigin();
  return {P.X - o.X, P.Y - o.Y};
}

void TControl::SetParent(TWinControl* AParent) {
  if (AParent == FParent) return;
  if (AParent == this) throw Exception("A control cannot be its own parent");
  // The new parent's chain is checked before anything is detached, so a refused move leaves the
  // control where it was.
  for (TWinControl* p = AParent; p; p = p->Parent())
    if (p == this) throw Exception("A control cannot be a child of its own child");
  if (FParent) {
    InvalidateParent();
    // The form is told while GetParentForm can still reach it through the old parent.
    if (TForm* form = GetParentForm(this)) form->ControlRemoved(this);
    FParent->RemoveControl(this);
  }
  if (AParent) {
    AParent->InsertControl(this);
    // The colour is taken after insertion because ParentColorChanged reads FParent.
    if (FParentColor) ParentColorChanged();
    Invalidate();
    InvalidateParent();
  }
}

void TControl::SetParentComponent(TComponent* Value) {
  // Any other kind of parent component is ignored, and the control stays without a parent.
  if (auto* parent = dynamic_cast<TWinControl*>(Value)) SetParent(parent);
}

TComponent* TControl::GetParentComponent() const { return FParent; }

void TControl::SetVisible(bool Value) {
  if (Value == FVisible) return;
  if (!Value) {
    // Hiding a control tells its form, but a form hiding itself does not; only showing repaints
    // the control, while either way the frame is put together again.
    if (TForm* form = GetParentForm(this); form && form != this) form->ControlRemoved(this);
  }
  FVisible = Value;
  if (Value) Invalidate();
  InvalidateParent();
}

bool TControl::Showing() const {
  for (const TControl* c = this; c; c = c->FParent) {
    if (!c->FVisible) return false;
    if (!c->FParent) {
      // The chain ends at a parentless control: it counts as showing only if it is a form with a
      // host.
      const TForm* form = dynamic_cast<const TForm*>(c);
      return form && form->Host();
    }
  }
  return false;
}

void TControl::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  Invalidate();
}

void TControl::SetColor(TColor Value) {
  // With ParentColor on, the same colour still goes through, so that ParentColor is switched off.
  if (Value == FColor && !FParentColor) return;
  FColor = Value;
  FParentColor = false;
  ColorChanged();
}

void TControl::ColorChanged() { Invalidate(); }

void TControl::SetParentColor(bool Value) {
  if (Value == FParentColor) return;
  FParentColor = Value;
  if (Value) ParentColorChanged();
}

void TControl::ParentColorChanged() {
  // A colour that already equals the parent's causes no repaint.
  if (!FParentColor || !FParent || FColor == FParent->FColor) return;
  FColor = FParent->FColor;
  ColorChanged();
}

void TControl::SetCursor(TCursor Value) {
  if (Value == FCursor) return;
  FCursor = Value;
  // Off a form the value is only stored.
  if (TForm* form = GetParentForm(this)) form->MouseRouter().UpdateCursor();
}

void TControl::SetCaption(const std::string& Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  TextChanged();
}

void TControl::TextChanged() { Invalidate(); }

void TControl::Invalidate() {
  // The flag is set even when hidden, so the control paints once shown; Showing() guarantees
  // GetParentForm is not null.
  FPaintPending = true;
  if (Showing()) GetParentForm(this)->RequestPaint();
}

void TControl::InvalidateParent() {
  // Only the composition of the frame changes; the parent's own picture stays.
  if (FParent && FParent->Showing()) GetParentForm(this)->RequestPaint();
}

bool TControl::MouseCapture() const { return gCaptureControl == this; }

void TControl::SetMouseCapture(bool Value) {
  if (Value)
    SetCaptureControl(this);
  else if (gCaptureControl == this)
    SetCaptureControl(nullptr);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

bool TControl::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  bool handled = false;
  if (OnMouseWheel) OnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
  if (handled) return true;
  // Partial notches carry over between events: two deltas of 60 give one DoMouseWheelUp on the
  // second, and -240 gives two DoMouseWheelDown calls.
  FWheelAccumulator += WheelDelta;
  while (std::abs(FWheelAccumulator) >= WHEEL_DELTA) {
    const bool down = FWheelAccumulator < 0;
    // Each pass moves one notch toward zero: 200 gives one Up and keeps 80.
    FWheelAccumulator += down ? WHEEL_DELTA : -WHEEL_DELTA;
    // The call comes before the || so every notch is dispatched even after one was handled.
    handled = (down ? DoMouseWheelDown(Shift, MousePos) : DoMouseWheelUp(Shift, MousePos)) || handled;
  }
  return handled;
}

bool TControl::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  bool handled = false;
  if (OnMouseWheelDown) OnMouseWheelDown(this, Shift, MousePos, handled);
  return handled;
}

bool TControl::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  bool handled = false;
  if (OnMouseWheelUp) OnMouseWheelUp(this, Shift, MousePos, handled);
  return handled;
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::MouseEnter() {
  if (OnMouseEnter) OnMouseEnter(this);
}

void TControl::MouseLeave() {
  if (OnMouseLeave) OnMouseLeave(this);
}

void TControl::Resize() {
  if (OnResize) OnResize(this);
}

int ReadStoredExtent(const TFormValue& Value) {
  const int v = Value.AsInteger();
  // Only the upper limit is checked: a stored -5 is accepted and SetBounds stores 0.
  if (v > MaxControlExtent)
    throw EFormValueError(std::to_string(v) + " is larger than " + std::to_string(MaxControlExtent) +
                          " pixels");
  return v;  // a negative extent counts as 0, as for any bounds
}

int ReadStoredPosition(const TFormValue& Value) {
  const int v = Value.AsInteger();
  // 40000 is refused; -32767 and 32767 are accepted.
  if (v < -MaxControlPosition || v > MaxControlPosition)
    throw EFormValueError(std::to_string(v) + " is outside " + std::to_string(-MaxControlPosition) +
                          " to " + std::to_string(MaxControlPosition));
  return v;
}

// Answers true when the path was applied here; other paths go to the inherited reader. Each value
// is applied at once, in the order the stored form lists them.
bool TControl::ReadProperty(const std::string& Path, const TFormValue& Value) {
  if (Path == "Left") {
    SetLeft(ReadStoredPosition(Value));
  } else if (Path == "Top") {
    SetTop(ReadStoredPosition(Value));
  } else if (Path == "Width") {
    SetWidth(ReadStoredExtent(Value));
  } else if (Path == "Height") {
    SetHeight(ReadStoredExtent(Value));
  } else if (Path == "Visible") {
    SetVisible(Value.AsBoolean());
  } else if (Path == "Enabled") {
    SetEnabled(Value.AsBoolean());
  } else if (Path == "Color") {
    // SetColor switches ParentColor off, so a stored ParentColor true only takes effect if it
    // comes after Color.
    SetColor(Value.AsColor());
  } else if (Path == "ParentColor") {
    SetParentColor(Value.AsBoolean());
  } else if (Path == "Caption") {
    SetCaption(Value.AsString());
  } else if (Path == "Cursor") {
    // A number is taken as it stands, with no check against the named cursors; a name must be
    // spelled exactly.
    if (Value.Kind() == TFormValueKind::Integer) {
      SetCursor(TCursor(Value.AsInteger()));
    } else {
      const auto c = IdentToCursor(Value.AsIdent());
      if (!c) throw EFormValueError("unknown cursor " + Value.AsIdent());
      SetCursor(*c);
    }
  } else if (Path == "OnMouseDown") {
    OnMouseDown = Value.AsEvent<TMouseEvent>();
  } else if (Path == "OnMouseMove") {
    OnMouseMove = Value.AsEvent<TMouseMoveEvent>();
  } else if (Path == "OnMouseUp") {
    OnMouseUp = Value.AsEvent<TMouseEvent>();
  } else if (Path == "OnMouseWheel") {
    OnMouseWheel = Value.AsEvent<TMouseWheelEvent>();
  } else if (Path == "OnMouseWheelDown") {
    OnMouseWheelDown = Value.AsEvent<TMouseWheelUpDownEvent>();
  } else if (Path == "OnMouseWheelUp") {
    OnMouseWheelUp = Value.AsEvent<TMouseWheelUpDownEvent>();
  } else if (Path == "OnClick") {
    OnClick = Value.AsEvent<TSenderEvent>();
  } else if (Path == "OnDblClick") {
    OnDblClick = Value.AsEvent<TSenderEvent>();
  } else if (Path == "OnMouseEnter") {
    OnMouseEnter = Value.AsEvent<TSenderEvent>();
  } else if (Path == "OnMouseLeave") {
    OnMouseLeave = Value.AsEvent<TSenderEvent>();
  } else if (Path == "OnResize") {
    OnResize = Value.AsEvent<TSenderEvent>();
  } else {
    return TComponent::ReadProperty(Path, Value);
  }
  return true;
}

}  // namespace rz
