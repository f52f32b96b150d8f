// A chart panel whose canvas paints into a 60 x 40 bitmap, for drawing shapes on; it
// counts the repaint requests its shapes make.
#pragma once

#include <gtest/gtest.h>

#include "chart/canvas/DodCanvas3D.h"
#include "chart/panel/CustomDodPanelExtended.h"
#include "chart/shapes/DodCustomShape.h"
#include "platform/device/Graphics.h"

namespace rz::test {

class TCountingPanel : public TCustomDodPanelExtended {
 public:
  using TCustomDodPanelExtended::TCustomDodPanelExtended;
  void Invalidate() override {
    ++Invalidations;
    TCustomDodPanelExtended::Invalidate();
  }
  int Invalidations = 0;
};

class ShapeFixture : public ::testing::Test {
 protected:
  static constexpr TRect kWindow{0, 0, 60, 40};

  ShapeFixture() : window(kWindow.Right, kWindow.Bottom), panel(nullptr), shape(&panel) {}

  void SetUp() override {
    TCanvas3D& c = panel.Canvas();
    c.SetReferenceCanvas(&window.Canvas());
    const TRect bounds = c.InitWindow(&window.Canvas(), nullptr, clWhite, false, kWindow);
    c.Projection(100, bounds, bounds);
    c.ResetState();
    Buffer().Fill(ColorToPixel(clWhite));
    panel.Invalidations = 0;
  }

  TDeviceBitmap& Buffer() { return static_cast<TDodCanvas3D&>(panel.Canvas()).Bitmap()->Pixels(); }
  TColor At(int x, int y) { return PixelToColor(Buffer().At(x, y)); }
  bool AllWhite() {
    for (int y = 0; y < kWindow.Bottom; ++y)
      for (int x = 0; x < kWindow.Right; ++x)
        if (At(x, y) != clWhite) return false;
    return true;
  }
  // A box without the soft shadow, so that its pixels are exact.
  void FlatShadow(TDodShape& s) {
    s.Shadow().SetSmooth(false);
    s.Shadow().SetTransparency(0);
  }

  TBitmap window;
  TCountingPanel panel;
  TDodShape shape;
};

}  // namespace rz::test
