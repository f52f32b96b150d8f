/*
 * Per-corner rounding: Resolve replaces DefaultSize corners with the shape's RoundSize, and stored
 * forms set corners by name.
 */
#include "chart/shapes/DodCorners.h"

#include "chart/attributes/PixelSettings.h"
#include "platform/vcl/FormValue.h"

namespace rz {

void TDodCorners::Assign(const TDodCorners& Source) {
  if (&Source == this) return;
  TNotifyBatch batch(*this);
  for (int i = 0; i < 4; ++i) SetSize(TDodCorner(i), Source.FSize[i]);
}

void TDodCorners::Resolve(int RoundSize, int (&Out)[4]) const {
  // Example: sizes -1, 0, 5 and -1 with RoundSize 8 resolve to 8, 0, 5 and 8.
  for (int i = 0; i < 4; ++i) Out[i] = FSize[i] == DefaultSize ? RoundSize : FSize[i];
}

bool TDodCorners::ReadProperty(const std::string& Path, const TFormValue& Value) {
  static constexpr const char* kNames[] = {"LeftTop", "RightTop", "RightBottom", "LeftBottom"};
  for (int i = 0; i < 4; ++i) {
    if (Path == kNames[i]) {
      // Because the lower bound is DefaultSize, a stored form can send a corner back to the
      // shape's RoundSize.
      SetSize(TDodCorner(i), Value.AsIntegerIn(DefaultSize, MaxPixelSize));
      return true;
    }
  }
  return false;
}

}  // namespace rz
