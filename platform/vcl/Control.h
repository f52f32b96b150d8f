// Controls: components with bounds inside a parent, visibility, colour, a cursor and the
// mouse. The host delivers mouse events to the control under the pointer (or to the one
// that captured the mouse) in that control's own client coordinates; the virtual
// handlers here fire the On... events, and controls override them to react, calling the
// inherited handler where the event should fire first.
//
// "Screen" coordinates in this system are the client coordinates of the form (the window
// is all the screen the controls know).
#pragma once

#include <functional>
#include <string>

#include "platform/base/Types.h"
#include "platform/vcl/Component.h"
#include "platform/vcl/Cursor.h"
#include "platform/vcl/ShiftState.h"

namespace rz {

class TWinControl;
class TForm;

// The largest width or height of a control: a control paints into a surface of its own
// size, and a window system takes nothing larger. Stored forms and window resizes keep to it.
constexpr int MaxControlExtent = 16384;
// Stored positions inside the parent stay within 16 bits, so that a position plus an
// extent, summed over every nesting level a form may have, never overflows.
constexpr int MaxControlPosition = 32767;

class TFormValue;
// A stored extent or position, refused (EFormValueError) beyond the limits above.
int ReadStoredExtent(const TFormValue& Value);
int ReadStoredPosition(const TFormValue& Value);

enum TControlStyleItem {
  csAcceptsControls,   // may hold child controls
  csCaptureMouse,      // a press captures the mouse until the release
  csClickEvents,       // a press and release over the control is a Click
  csSetCaption,        // the caption follows the name while they are equal
  csOpaque,            // paints every pixel of its client area
  csDoubleClicks,      // the second press of a double click is a DblClick
  csParentBackground,  // shows its parent's background behind it
  csReplicatable,
  csPannable,
};
using TControlStyle = TSet<TControlStyleItem>;

// An event that only names its sender (OnClick, OnMouseEnter, ...).
using TSenderEvent = std::function<void(TObject* Sender)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TMouseWheelEvent =
    std::function<void(TObject* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos, bool& Handled)>;
using TMouseWheelUpDownEvent =
    std::function<void(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled)>;

// One notch of the wheel.
constexpr int WHEEL_DELTA = 120;

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;
  std::string_view ClassName() const override { return "TControl"; }
  // With csSetCaption, a caption equal to the old name follows the new one (not while
  // the control is being read).
  void SetName(const std::string& Value) override;

  // Bounds, in the parent's client coordinates.
  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
  void SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
  void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
  void SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }
  // Negative sizes count as 0. A change of size calls Resize; any change repaints.
  virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  TRect BoundsRect() const { return {FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }
  virtual TRect ClientRect() const { return {0, 0, FWidth, FHeight}; }
  int ClientWidth() const { return ClientRect().Width(); }
  int ClientHeight() const { return ClientRect().Height(); }
  // Form client coordinates of this control's client origin, and conversions.
  TPoint ClientOrigin() const;
  TPoint ClientToScreen(TPoint P) const;
  TPoint ScreenToClient(TPoint P) const;

  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* AParent);
  void SetParentComponent(TComponent* Value) override;
  TComponent* GetParentComponent() const override;

  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  // Visible with every parent up to a form that is shown.
  bool Showing() const;
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);

  TColor Color() const { return FColor; }
  void SetColor(TColor Value);  // switches ParentColor off
  // With ParentColor the control takes its parent's colour, now and when it changes.
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool Value);

  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);  // shows at once when the pointer is over the control

  TControlStyle ControlStyle() const { return FControlStyle; }
  void SetControlStyle(TControlStyle Value) { FControlStyle = Value; }

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);

  // Schedules one paint of this control, however often it is called before the paint.
  virtual void Invalidate();
  bool PaintPending() const { return FPaintPending; }

  // The capture: while a control holds it, every mouse event goes to it.
  bool MouseCapture() const;
  void SetMouseCapture(bool Value);

  // True when the pointer is over the control (between MouseEnter and MouseLeave).
  bool MouseInClient() const { return FMouseInClient; }

  // Mouse handling, called by the host with client coordinates.
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseMove(TShiftState Shift, int X, int Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  // One call per wheel event; fires OnMouseWheel, and unless a handler took it, turns each
  // whole notch into DoMouseWheelUp / DoMouseWheelDown. Answers whether it was handled
  // (an unhandled wheel goes on to the parent).
  virtual bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos);
  virtual bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos);
  virtual bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos);
  virtual void Click();
  virtual void DblClick();
  // The pointer entered or left the control (fire OnMouseEnter / OnMouseLeave).
  virtual void MouseEnter();
  virtual void MouseLeave();

  // The size changed (fires OnResize).
  virtual void Resize();

  bool ReadProperty(const std::string& Path, const TFormValue& Value) override;

  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TMouseWheelEvent OnMouseWheel;
  TMouseWheelUpDownEvent OnMouseWheelDown;
  TMouseWheelUpDownEvent OnMouseWheelUp;
  TSenderEvent OnClick;
  TSenderEvent OnDblClick;
  TSenderEvent OnMouseEnter;
  TSenderEvent OnMouseLeave;
  TSenderEvent OnResize;

 protected:
  // Visibility or position changed: the frame shows what was behind.
  void InvalidateParent();
  virtual void ColorChanged();
  void ParentColorChanged();
  // The caption changed.
  virtual void TextChanged();

 private:
  friend class TWinControl;
  friend class TForm;
  friend class TMouseRouter;
  friend class TCustomControl;

  int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  TWinControl* FParent = nullptr;
  bool FVisible = true;
  bool FEnabled = true;
  TColor FColor = clWindow;
  bool FParentColor = false;
  TCursor FCursor = crDefault;
  TControlStyle FControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  std::string FCaption;
  bool FPaintPending = true;
  bool FMouseInClient = false;
  int FWheelAccumulator = 0;
};

// The form a control stands on (the control itself for a form), or null.
TForm* GetParentForm(const TControl* Control);

TControl* GetCaptureControl();
// Gives the mouse capture to Control (null releases it); the host captures the pointer.
void SetCaptureControl(TControl* Control);

}  // namespace rz
