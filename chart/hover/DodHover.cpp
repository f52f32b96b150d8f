/*
 * Sets up the highlight look and tracks one element's hovered part and clicked item. Setting
 * either index to a new value repaints through the owner's callback, or the shape itself when none
 * was given, but only while the matching highlight shows; an unchanged value does nothing.
 */
#include "chart/hover/DodHover.h"

#include "chart/canvas/DodCanvas.h"

namespace rz {

TDodHover::TDodHover(TCustomDodPanel* AOwner) : TCustomTextShape(AOwner) {
  TNotifySuspend hold(*this);
  Pen().SetColor(TDodCanvas::ColorFrom(clRed, 128));
  Pen().SetWidth(3);
  Pen().DefaultWidth = 3;
  Font().SetColor(clRed);
}

TDodSelected::TDodSelected(TObject* AElement, TCustomDodPanel* AOwner, std::function<void()> RepaintOwner)
    : TCustomTextShape(AOwner), IElement(AElement), FRepaintOwner(std::move(RepaintOwner)) {
  TNotifySuspend hold(*this);
  SetVisible(false);
  DefaultVisible = false;
  Pen().SetColor(clRed);
  Pen().SetWidth(2);
  // Each selection owns its own hover look, created for the same owner panel.
  FHover = std::make_unique<TDodHover>(AOwner);
}

TDodSelected::~TDodSelected() = default;

void TDodSelected::RepaintElement() {
  if (FRepaintOwner)
    FRepaintOwner();
  else
    Repaint();
}

void TDodSelected::SetHoverIndex(int Value) {
  if (FHoverIndex == Value) return;
  FHoverIndex = Value;
  if (FHover->Visible()) RepaintElement();
}

void TDodSelected::SetItemIndex(int Value) {
  if (FItemIndex == Value) return;
  FItemIndex = Value;
  if (Visible()) RepaintElement();
}

}  // namespace rz
