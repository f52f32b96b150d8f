#include "platform/device/DeviceBitmap.h"

#include <algorithm>

namespace rz {

void TDeviceBitmap::Resize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == FWidth && height == FHeight) return;
  Touch();
  FWidth = width;
  FHeight = height;
  FPixels.resize(std::size_t(width) * std::size_t(height));
  FillPixels(FPixels.data(), FPixels.size(), 0x00FFFFFFu);
}

void TDeviceBitmap::Fill(TPixel p) { FillPixels(Data(), FPixels.size(), p); }

TDeviceBitmap& TDeviceBitmap::operator=(const TDeviceBitmap& other) {
  if (this == &other) return *this;
  Touch();
  FWidth = other.FWidth;
  FHeight = other.FHeight;
  FPixels = other.FPixels;
  return *this;
}

void TDeviceBitmap::Swap(TDeviceBitmap& other) noexcept {
  Touch();
  other.Touch();
  std::swap(FWidth, other.FWidth);
  std::swap(FHeight, other.FHeight);
  FPixels.swap(other.FPixels);
}

void TDeviceBitmap::AssignPart(const TDeviceBitmap& Src, int X, int Y, int Width, int Height) {
  Touch();
  FPixels.clear();
  FWidth = std::max(Width, 0);
  FHeight = std::max(Height, 0);
  FPixels.reserve(std::size_t(FWidth) * std::size_t(FHeight));
  for (int y = 0; y < FHeight; ++y) FPixels.insert(FPixels.end(), Src.Row(Y + y) + X, Src.Row(Y + y) + X + FWidth);
}

}  // namespace rz
