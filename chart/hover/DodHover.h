// The look and the state of highlights: TDodHover says how a hovered element is drawn
// (a translucent red 3-pixel pen, a red font); TDodSelected is one element's selection
// and hover state (the hovered part, the last clicked item) with its own TDodHover.
//
//   TCustomTextShape <- TDodHover
//   TCustomTextShape <- TDodSelected
#pragma once

#include <functional>
#include <memory>

#include "chart/shapes/TextShape.h"

namespace rz {

class TDodHover : public TCustomTextShape {
 public:
  explicit TDodHover(TCustomDodPanel* AOwner = nullptr);
  std::string_view ClassName() const override { return "TDodHover"; }
};

class TDodSelected : public TCustomTextShape {
 public:
  // RepaintOwner shows a changed highlight: a series repaints itself, a shape its chart.
  TDodSelected(TObject* AElement, TCustomDodPanel* AOwner, std::function<void()> RepaintOwner);
  ~TDodSelected() override;
  std::string_view ClassName() const override { return "TDodSelected"; }

  // The hovered part (-1: none). A change repaints the owner while the hover shows.
  int HoverIndex() const { return FHoverIndex; }
  void SetHoverIndex(int Value);
  // The last clicked item (-1: none). A change repaints while the selection shows.
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value);
  TDodHover& Hover() const { return *FHover; }

  TObject* IElement = nullptr;

 private:
  void RepaintElement();

  int FHoverIndex = -1;
  int FItemIndex = -1;
  std::unique_ptr<TDodHover> FHover;
  std::function<void()> FRepaintOwner;
};

}  // namespace rz
