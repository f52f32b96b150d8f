// Remembered glyph pictures over plain backgrounds. Internal to the device.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/device/Raster.h"

namespace rz {

// A glyph's coverage laid over pixels that all have one value gives pixels that depend
// only on that value, the coverage and the ink: labels and legend texts lay the same
// few glyphs over the same panel colour picture after picture. Covering a block whose
// pixels all equal one value takes the pixels worked out the first time, when the same
// coverage bytes, ink and value were met before; anything else (a clip region, a block
// not wholly inside the box, a block whose pixels differ) is covered as CoverMask covers
// it. A fixed number of pictures is kept, one per slot of a hash; a new one takes its
// slot over.
class TCoverCache {
 public:
  // What t.CoverMask(X, Y, Width, Height, Coverage, Ink) paints, pixel for pixel.
  void Cover(TRasterTarget& t, int X, int Y, int Width, int Height, const std::uint8_t* Coverage, TDeviceColor Ink);

  // Blocks of more pixels than this are covered as they come: label-sized glyphs are
  // kept, and the memory stays small (a few megabytes at the most).
  static constexpr int kMaxPixels = 1024;

 private:
  static constexpr std::size_t kSlots = 512;
  struct TSlot {
    bool Used = false;
    int Width = 0, Height = 0;
    TDeviceColor Ink;
    TPixel Back = 0;
    std::vector<std::uint8_t> Coverage;
    std::vector<TPixel> Pixels;  // row after row
  };
  std::array<TSlot, kSlots> FSlots;
};

}  // namespace rz
