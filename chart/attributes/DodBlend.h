// Transparent drawing: a blend saves the pixels under a rectangle before something is
// drawn and mixes them back over the new drawing afterwards.
#pragma once

#include "chart/attributes/DodShadow.h"
#include "platform/base/Types.h"
#include "platform/device/DeviceBitmap.h"

namespace rz {

class TDodCanvas;

class TDodBlend {
 public:
  TDodBlend(TDodCanvas& ACanvas, const TRect& R);

  // Normalises R, keeps it inside the canvas bounds and non-negative, at least one
  // pixel in each direction, and saves the pixels under it.
  void SetRectangle(const TRect& R);
  // Puts the saved pixels back over the current picture with constant alpha
  // A = 255 - round((100 - T) x 2.55): 0 keeps the new drawing, 100 the old pixels.
  void DoBlend(TDodTransparency T);
  // Leaves the pixels of R out of DoBlend: pixels that are painted over opaquely before
  // anything reads them, or that the drawing left as they were (which a blend with
  // themselves keeps).
  void LeaveOut(const TRect& R) { FLeftOut = R; }

  // The alpha DoBlend uses for a transparency.
  static int AlphaFor(TDodTransparency T);

  const TRect& Rect() const { return FRect; }
  bool Valid() const { return IValidSize; }

 private:
  TDeviceBitmap FBitmap;
  TDodCanvas& FCanvas;
  TRect FRect;
  TRect FLeftOut;
  bool IValidSize = false;
};

}  // namespace rz
