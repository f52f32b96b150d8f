// Mouse buttons and the shift state that comes with every mouse event: the modifier keys
// held and the buttons down, plus ssDouble on the press of a double click.
#pragma once

#include "platform/vcl/Set.h"

namespace rz {

enum TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateItem>;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// The shift-state member of a button (mbLeft -> ssLeft).
constexpr TShiftStateItem ButtonShift(TMouseButton b) {
  return b == mbLeft ? ssLeft : b == mbRight ? ssRight : ssMiddle;
}

}  // namespace rz
