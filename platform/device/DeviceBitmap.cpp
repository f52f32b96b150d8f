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

void TDeviceBitmap::AssignPart(const TDeviceBitmap& Src, int X, int Y, int Width, int Height) {
  FPixels.clear();
  FWidth = std::max(Width, 0);
  FHeight = std::max(Height, 0);
  FPixels.reserve(std::size_t(FWidth) * std::size_t(FHeight));
  for (int y = 0; y < FHeight; ++y) FPixels.insert(FPixels.end(), Src.Row(Y + y) + X, Src.Row(Y + y) + X + FWidth);
}

}  // namespace rz
