// Windowed controls: controls that hold child controls, take the keyboard focus and may
// have a window region (a shape outside which nothing of them shows and the mouse passes
// through to what lies behind).
#pragma once

#include <optional>
#include <vector>

#include "platform/device/Region.h"
#include "platform/vcl/Control.h"

namespace rz {

class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* AOwner);
  // Frees the child controls still in it (whoever owns them), as a window takes its
  // child windows with it.
  ~TWinControl() override;
  std::string_view ClassName() const override { return "TWinControl"; }

  // Children in z-order: the last one lies on top.
  int ControlCount() const { return int(FControls.size()); }
  TControl* Controls(int Index) const;
  // The topmost visible, enabled child at P (client coordinates), looked for down to the
  // deepest level when Deep; null when only this control is there.
  TControl* ControlAtPos(TPoint P, bool AllowDisabled = false, bool Deep = true) const;

  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool Value) { FTabStop = Value; }
  // Position among the parent's windowed children in tab order; -1 without a parent.
  int TabOrder() const;
  void SetTabOrder(int Value);

  // Visible and enabled up to its form.
  virtual bool CanFocus() const;
  virtual bool Focused() const;
  // Makes this the form's active control; throws for a control that cannot take it.
  virtual void SetFocus();

  // The window region, in this control's coordinates; null removes it.
  void SetWindowRgn(const TRegion* Region);
  const TRegion* WindowRgn() const { return FWindowRgn ? &*FWindowRgn : nullptr; }

  bool ReadProperty(const std::string& Path, const TFormValue& Value) override;

 protected:
  void ColorChanged() override;

 private:
  friend class TControl;

  void InsertControl(TControl* AControl);
  void RemoveControl(TControl* AControl);

  std::vector<TControl*> FControls;
  std::vector<TWinControl*> FTabList;
  bool FTabStop = false;
  int FStoredTabOrder = -1;  // a TabOrder read before the control had a parent
  std::optional<TRegion> FWindowRgn;
};

}  // namespace rz
