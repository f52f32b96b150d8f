// Writes device bitmaps as 8-bit RGB PNG images.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Types.h"
#include "platform/device/DeviceBitmap.h"

namespace rz {

// Encodes the whole bitmap, or the part of it inside area (clipped to the bitmap), as
// an RGB PNG in memory. An empty bitmap or area gives an empty result.
std::vector<std::uint8_t> EncodePng(const TDeviceBitmap& bitmap);
std::vector<std::uint8_t> EncodePng(const TDeviceBitmap& bitmap, const TRect& area);

// Writes the PNG to path through a temporary file beside it that is renamed at the
// end, so a failure never leaves a partial image. Answers whether it worked; on failure
// error (when given) says why.
bool WritePng(const std::string& path, const TDeviceBitmap& bitmap, std::string* error = nullptr);
bool WritePng(const std::string& path, const TDeviceBitmap& bitmap, const TRect& area,
              std::string* error = nullptr);

}  // namespace rz
