/*
 * Copies one callout into another and reads its settings by name. XPosition and YPosition each
 * replace one coordinate of the tip and keep the other.
 */
#include "chart/shapes/ShapeCallout.h"

#include "chart/attributes/PixelSettings.h"
#include "platform/vcl/FormValue.h"

namespace rz {

void TShapeCallout::Assign(const TShapeCallout& Source) {
  if (&Source == this) return;
  TNotifyBatch batch(*this);
  SetSide(Source.FSide);
  SetTarget(Source.FTarget);
  SetPosition(Source.FPosition);
  SetBaseSize(Source.FBaseSize);
}

bool TShapeCallout::ReadProperty(const std::string& Path, const TFormValue& Value) {
  if (Path == "Side") {
    // The names map to TCalloutSide in declaration order, from calNone to calBottom.
    SetSide(Value.AsEnumOf<TCalloutSide>({"calNone", "calLeft", "calTop", "calRight", "calBottom"}));
  } else if (Path == "XPosition") {
    SetTarget({PixelPositionSetting(Value), FTarget.Y});
  } else if (Path == "YPosition") {
    SetTarget({FTarget.X, PixelPositionSetting(Value)});
  } else if (Path == "Position") {
    SetPosition(PixelOffsetSetting(Value));
  } else if (Path == "BaseSize") {
    SetBaseSize(PixelOffsetSetting(Value));
  } else {
    // An unrecognised name answers false and changes nothing.
    return false;
  }
  return true;
}

}  // namespace rz
