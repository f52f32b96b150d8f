/*
 * Keeps a windowed control's children in two lists, FControls in z-order and FTabList in tab
 * order, which InsertControl and RemoveControl (called by TControl as a friend) keep in step. Hit
 * testing walks the children from the top of the z-order down. Tab order is a child's index in its
 * parent's FTabList; a value set before the control has a parent is stored and applied when it is
 * inserted. Focus is held as the parent form's active control.
 */
#include "platform/vcl/WinControl.h"

#include <algorithm>

#include "platform/base/Exception.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/FormValue.h"

namespace rz {

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
  while (!FControls.empty()) delete FControls.back();  // each takes itself out of the list
}

TControl* TWinControl::Controls(int Index) const {
  if (Index < 0 || Index >= ControlCount()) throw EArgumentOutOfRangeException();
  return FControls[std::size_t(Index)];
}

void TWinControl::InsertControl(TControl* AControl) {
  FControls.push_back(AControl);
  AControl->FParent = this;
  if (auto* win = dynamic_cast<TWinControl*>(AControl)) {
    FTabList.push_back(win);
    // FParent is set just above, so SetTabOrder moves the control within the list instead of
    // storing the value again.
    if (win->FStoredTabOrder >= 0) win->SetTabOrder(win->FStoredTabOrder);
  }
}

void TWinControl::RemoveControl(TControl* AControl) {
  FControls.erase(std::remove(FControls.begin(), FControls.end(), AControl), FControls.end());
  // A control that is not windowed was never put in FTabList, so nothing is removed from it here.
  FTabList.erase(std::remove(FTabList.begin(), FTabList.end(), AControl), FTabList.end());
  AControl->FParent = nullptr;
}

TControl* TWinControl::ControlAtPos(TPoint P, bool AllowDisabled, bool Deep) const {
  // Walking in reverse visits the topmost child first, so the first match wins where children
  // overlap.
  for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
    TControl* c = *it;
    if (!c->Visible() || (!c->Enabled() && !AllowDisabled)) continue;
    // Converts to child coordinates: P (50, 40) over a child at Left 30, Top 10 gives (20, 30).
    const TPoint local{P.X - c->Left(), P.Y - c->Top()};
    if (!c->ClientRect().Contains(local)) continue;
    if (auto* win = dynamic_cast<TWinControl*>(c)) {
      // Outside its region the child is skipped, so the point falls through to whatever lies
      // beneath it.
      if (win->FWindowRgn && !win->FWindowRgn->Contains(local)) continue;
      if (Deep) {
        // When no deeper child is hit, the loop falls through and returns the windowed child
        // itself.
        if (TControl* inner = win->ControlAtPos(local, AllowDisabled, true)) return inner;
      }
    }
    return c;
  }
  return nullptr;
}

int TWinControl::TabOrder() const {
  if (!Parent()) return -1;
  const auto& list = Parent()->FTabList;
  return int(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int Value) {
  if (!Parent()) {
    FStoredTabOrder = Value;
    return;
  }
  FStoredTabOrder = -1;
  auto& list = Parent()->FTabList;
  const int from = TabOrder();
  // An out-of-range value is clamped: 9 with three entries becomes 2.
  const int to = std::clamp(Value, 0, int(list.size()) - 1);
  if (from == to) return;
  // Erases first, then inserts into the shortened list: moving A from 0 to 2 in [A,B,C] gives
  // [B,C] and then [B,C,A].
  list.erase(list.begin() + from);
  list.insert(list.begin() + to, this);
}

bool TWinControl::CanFocus() const {
  const TForm* form = GetParentForm(this);
  if (!form) return false;
  // Checks this control and its ancestors, stopping before the form, so the form's own visibility
  // is not tested.
  for (const TControl* c = this; c && c != form; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}

bool TWinControl::Focused() const {
  const TForm* form = GetParentForm(this);
  // The form itself never reports being focused.
  return form && form != this && form->ActiveControl() == this;
}

void TWinControl::SetFocus() {
  if (!CanFocus()) throw Exception("Cannot focus a disabled or invisible window");
  if (TForm* form = GetParentForm(this); form && form != this) form->SetActiveControl(this);
}

void TWinControl::SetWindowRgn(const TRegion* Region) {
  // The parent is invalidated only when the region changes; removing a region that is not there
  // returns early.
  if (Region)
    FWindowRgn = *Region;
  else if (FWindowRgn)
    FWindowRgn.reset();
  else
    return;
  InvalidateParent();
}

void TWinControl::ColorChanged() {
  TControl::ColorChanged();
  // The children are told after this control's own update, so they see the new colour.
  for (TControl* c : FControls) c->ParentColorChanged();
}

bool TWinControl::ReadProperty(const std::string& Path, const TFormValue& Value) {
  if (Path == "TabStop") {
    SetTabStop(Value.AsBoolean());
  } else if (Path == "TabOrder") {
    SetTabOrder(Value.AsInteger());
  } else {
    return TControl::ReadProperty(Path, Value);
  }
  return true;
}

}  // namespace rz
