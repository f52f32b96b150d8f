// Helpers shared by the device tests: a small canvas and pixel-set comparisons.
#pragma once

#include <set>
#include <string>
#include <utility>

#include "platform/device/DeviceContext.h"

namespace rz::test {

constexpr TColor kPaper = clWhite;

// A bitmap filled with white and a device context over it.
struct TSurface {
  TDeviceBitmap Bitmap;
  TDeviceContext Dc;
  explicit TSurface(int w = 40, int h = 40) : Bitmap(w, h), Dc(&Bitmap) {}
  TColor At(int x, int y) const { return PixelToColor(Bitmap.At(x, y)); }
};

using TPixelSet = std::set<std::pair<int, int>>;  // (x, y)

// Pixels whose colour is c (or, by default, anything but the paper).
inline TPixelSet Pixels(const TSurface& s, TColor c) {
  TPixelSet out;
  for (int y = 0; y < s.Bitmap.Height(); ++y)
    for (int x = 0; x < s.Bitmap.Width(); ++x)
      if (s.At(x, y) == c) out.insert({x, y});
  return out;
}
inline TPixelSet Inked(const TSurface& s) {
  TPixelSet out;
  for (int y = 0; y < s.Bitmap.Height(); ++y)
    for (int x = 0; x < s.Bitmap.Width(); ++x)
      if (s.At(x, y) != kPaper) out.insert({x, y});
  return out;
}

inline TRect BoundsOf(const TPixelSet& p) {
  if (p.empty()) return {};
  TRect r{p.begin()->first, p.begin()->second, p.begin()->first + 1, p.begin()->second + 1};
  for (auto [x, y] : p) {
    r.Left = std::min(r.Left, x);
    r.Top = std::min(r.Top, y);
    r.Right = std::max(r.Right, x + 1);
    r.Bottom = std::max(r.Bottom, y + 1);
  }
  return r;
}

// The pixels as "x,y x,y ...", for readable failure messages.
inline std::string Describe(const TPixelSet& p) {
  std::string s;
  for (auto [x, y] : p) s += std::to_string(x) + "," + std::to_string(y) + " ";
  return s;
}

inline TDevicePen Cosmetic(TColor c = clBlack, TPenStyle style = psSolid) {
  TDevicePen p;
  p.Color = c;
  p.Style = style;
  return p;
}

inline TDevicePen Geometric(int width, TPenEndCap cap, TPenJoin join = pjRound, TColor c = clBlack) {
  TDevicePen p;
  p.Width = width;
  p.Geometric = true;
  p.EndCap = cap;
  p.Join = join;
  p.Color = c;
  return p;
}

}  // namespace rz::test
