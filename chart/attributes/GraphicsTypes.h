// Pen, brush and font value types the attribute objects share with the platform
// graphics objects (styles, modes, font style sets).
#pragma once

#include <cstdint>

#include "platform/device/DeviceObjects.h"
#include "platform/device/Graphics.h"

namespace rz {

using TFontCharset = std::uint8_t;

}  // namespace rz
