#include "platform/device/DeviceBitmap.h"

#include <algorithm>

namespace rz {

void TDeviceBitmap::Resize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == FWidth && height == FHeight) return;
  FWidth = width;
  FHeight = height;
  FPixels.resize(std::size_t(width) * std::size_t(height));
  FillPixels(FPixels.data(), FPixels.size(), 0x00FFFFFFu);
}

void TDeviceBitmap::Fill(TPixel p) { FillPixels(FPixels.data(), FPixels.size(), p); }

}  // namespace rz
