/*
 * Builds an axis's text boxes: the font, frame pen and shadow each get the box's change callback,
 * labels and titles start transparent, and the title takes its starting angle from the caller.
 */
#include "chart/axis/AxisTextShape.h"

#include <cstdlib>

#include "chart/attributes/DodFont.h"

namespace rz {

TAxisTextShape::TAxisTextShape(std::function<void()> OnChangeEvent)
    : TChangeNotifier(OnChangeEvent) {
  FFont = std::make_unique<TDodFont>(OnChangeEvent);
  FFrame = std::make_unique<TDodPen>(OnChangeEvent);
  FShadow = std::make_unique<TDodShadow>(OnChangeEvent);
  // Text boxes cast the framed shapes' shadow: black, 3 pixels.
  FShadow->SetShadowDefaults(FShadow->Visible(), clBlack, 3);
}

TAxisTextShape::~TAxisTextShape() = default;

int TAxisTextShape::FrameAndShadowSize() const {
  int size = 0;
  // The frame sits on both sides of the text: a visible frame of width 1 with a visible shadow of
  // size 3 adds 2 + 3 = 5.
  if (FFrame->Visible()) size += 2 * FFrame->Width();
  if (FShadow->Visible()) size += FShadow->Size();
  return size;
}

TAxisLabelsFormat::TAxisLabelsFormat(std::function<void()> OnChangeEvent)
    : TAxisTextShape(std::move(OnChangeEvent)) {
  FTransparent = true;
}

RUzedoAxisTitle::RUzedoAxisTitle(std::function<void()> OnChangeEvent, int ADefaultAngle)
    : TAxisTextShape(std::move(OnChangeEvent)), FAngle(ADefaultAngle) {
  FTransparent = true;
}

}  // namespace rz
