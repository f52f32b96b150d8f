// Forms: the top-level windowed control. A form is read from its stored description
// (ReadForm, see FormReader.h), fills its fields by component name, offers its methods to
// stored event bindings, routes the window's mouse input to its controls and paints
// itself and its controls into the window's frame when the host asks.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/Graphics.h"
#include "platform/vcl/CustomControl.h"
#include "platform/vcl/MethodTable.h"
#include "platform/vcl/MouseRouter.h"

namespace rz {

class TWindowHost;
class TJsonWriter;

// A key press, named as X11 names keys ("Left", "plus", "BackSpace", "s", "F1" ...).
using TKeyNameEvent = std::function<void(TObject* Sender, const std::string& Key, TShiftState Shift)>;

class TForm : public TCustomControl {
 public:
  explicit TForm(TComponent* AOwner);
  ~TForm() override;
  std::string_view ClassName() const override { return "TForm"; }

  // A form has no frame of its own here: the client area is the whole control, and
  // Left/Top are the window's position (the window system may place it elsewhere).
  void SetClientWidth(int Value) { SetBounds(Left(), Top(), Value, Height()); }
  void SetClientHeight(int Value) { SetBounds(Left(), Top(), Width(), Value); }
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

  TFont& Font() { return *FFont; }
  int PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int Value) { FPixelsPerInch = Value; }
  int TextHeight() const { return FTextHeight; }
  void SetTextHeight(int Value) { FTextHeight = Value; }

  // The control with the keyboard focus; null when the form itself has it.
  TWinControl* ActiveControl() const { return FActiveControl; }
  void SetActiveControl(TWinControl* Control);
  bool Focused() const override;

  // Shown: the host (or, without one, the application's) opens the window.
  void Show();
  void Hide();
  void Close();  // hides; closing the application's main form ends the application
  TWindowHost* Host() const { return FHost; }
  void AttachHost(TWindowHost* Host);  // the host calls this from ShowForm and HideForm

  TMouseRouter& MouseRouter() { return FMouseRouter; }

  // Painting, driven by the host. RequestPaint asks for one paint pass; PaintFrame runs
  // it: every control marked by Invalidate (all of them after an expose) paints its
  // surface, and the frame is put together from the form's and the children's surfaces
  // (clipped to their parents and window regions); a child alone in its place keeps its
  // surface in the frame itself and paints straight into it. Answers whether anything
  // was painted.
  void RequestPaint();
  bool PaintRequested() const { return FPaintRequested; }
  bool PaintFrame(TBitmap& Frame);
  // The window was uncovered: everything repaints (a paint with no change).
  void InvalidateAll();
  // The window system changed the client size.
  void HostResized(int AWidth, int AHeight);

  // Keyboard input goes to the form as a whole: fires OnKeyDown.
  virtual void KeyDown(const std::string& Key, TShiftState Shift);
  // A button released or a wheel notch, once the control under the pointer has handled
  // it: a form that follows what a gesture changed looks here.
  virtual void MouseGestureDone() {}

  // The state dump of the render tool. The form writes its "form" member; a form class
  // adds its own members (the chart, its series ...) by overriding and calling this first.
  virtual void DumpState(TJsonWriter& Json);

  bool ReadProperty(const std::string& Path, const TFormValue& Value) override;
  void Resize() override;

  TSenderEvent OnClose;
  TKeyNameEvent OnKeyDown;

 protected:
  // Reads the stored description of the form class (resource Name; the text compiled in
  // unless a tool put another one in its place). Form classes call it at the end of
  // their constructor, once their fields and methods are registered.
  void ReadForm(const std::string& ResourceName, std::string_view BuiltinText,
                const std::string& BuiltinSourceName);
  // Fields of the form filled with the component of the same name (set to null when it
  // goes); a component of another class is refused.
  template <typename T>
  void RegisterField(const std::string& Name, T*& Field) {
    FFields[Name] = [&Field](TComponent* c) -> bool {
      if (!c) {
        Field = nullptr;
        return true;
      }
      T* t = dynamic_cast<T*>(c);
      if (!t) return false;
      Field = t;
      return true;
    };
  }
  // A method of the form class that stored event bindings may name, taken as the event
  // type Event: RegisterMethod<TMouseMoveEvent>("ChartMouseMove", &TForm1::ChartMouseMove).
  template <typename Event, typename C, typename... A>
  void RegisterMethod(const std::string& Name, void (C::*Method)(A...)) {
    C* self = static_cast<C*>(this);
    FMethods.Add(Name, Event([self, Method](A... a) { (self->*Method)(a...); }));
  }
  TMethodTable& Methods() { return FMethods; }
  void SetReference(TComponent* AComponent, const std::string& AName, bool Enable) override;
  void Paint() override;
  void TextChanged() override;

 private:
  friend class TControl;
  friend class TWinControl;

  // A control is leaving the form: it keeps no focus, capture or hover.
  void ControlRemoved(TControl* Control);
  // Paints the controls marked by Invalidate; Painted gets the frame rectangle of each.
  void PaintControls(TWinControl* Parent, TPoint Origin, const TRect& Clip, std::vector<TRect>& Painted);
  void Compose(TBitmap& Frame, TWinControl* Parent, TPoint Origin, const TRect& Clip);
  // Where each shown control lies on the frame, with its window region: a frame put
  // together under the same layout needs only the repainted rectangles again.
  struct TComposedControl {
    const TControl* Control;
    TRect Bounds;
    std::optional<TRegion> Region;
    friend bool operator==(const TComposedControl&, const TComposedControl&) = default;
  };
  void CollectLayout(TWinControl* Parent, TPoint Origin, std::vector<TComposedControl>& Layout) const;
  // The children whose surfaces can live in the frame itself: custom controls of the form
  // without window region or shown children, wholly inside the client area, with nothing
  // composed over them.
  struct TPlacedControl {
    TCustomControl* Control;
    TRect Bounds;
  };
  std::vector<TPlacedControl> PlaceableControls(const std::vector<TComposedControl>& Layout);

  std::unique_ptr<TFont> FFont;
  int FPixelsPerInch = 96;
  int FTextHeight = 0;
  TWinControl* FActiveControl = nullptr;
  TWindowHost* FHost = nullptr;
  bool FPaintRequested = false;
  // The frame last put together in full, and the layout it was put together under.
  const TBitmap* FComposedFrame = nullptr;
  std::vector<TComposedControl> FComposedLayout;
  bool FHostResizing = false;
  TMouseRouter FMouseRouter{*this};
  TMethodTable FMethods;
  std::map<std::string, std::function<bool(TComponent*)>> FFields;
};

}  // namespace rz
