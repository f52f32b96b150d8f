// A device canvas painting into a 60 x 40 "window" bitmap, buffered as a chart paints.
#pragma once

#include <gtest/gtest.h>

#include <utility>

#include "chart/canvas/DodCanvas3D.h"
#include "platform/device/Graphics.h"

namespace rz {

class CanvasFixture : public ::testing::Test {
 protected:
  static constexpr TRect kWindow{0, 0, 60, 40};

  void SetUp() override {
    canvas.SetReferenceCanvas(&window.Canvas());
    BeginPaint();
  }

  // InitWindow and Projection as the panel calls them, then a white picture.
  TRect BeginPaint(TView3DOptions* options = nullptr, bool is3D = false) {
    const TRect bounds = canvas.InitWindow(&window.Canvas(), options, clWhite, is3D, kWindow);
    canvas.Projection(100, bounds, bounds);
    canvas.ResetState();
    if (canvas.Bitmap()) canvas.Bitmap()->Pixels().Fill(ColorToPixel(clWhite));
    return bounds;
  }

  TDeviceBitmap& Buffer() { return canvas.Bitmap()->Pixels(); }
  TColor At(int x, int y) { return PixelToColor(Buffer().At(x, y)); }
  // Read as the window shows it, without touching its pixels.
  TColor WindowAt(int x, int y) { return PixelToColor(std::as_const(window.Pixels()).At(x, y)); }

  TBitmap window{60, 40};
  TDodCanvas3D canvas;
};

}  // namespace rz
