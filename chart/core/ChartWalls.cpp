/*
 * Builds the chart walls. Each wall owns a brush, pen, shadow and emboss, all given the same
 * change callback as the wall. The back wall starts silver and transparent. Left and bottom walls
 * exist from construction, while the right wall is created on its first read.
 */
#include "chart/core/ChartWalls.h"

namespace rz {

RUzedoWall::RUzedoWall(std::function<void()> OnChange, TColor AColor)
    : TChangeNotifier(OnChange), FColor(AColor) {
  FBrush = std::make_unique<TDodBrush>(OnChange);
  FPen = std::make_unique<TDodPen>(OnChange);
  // Walls cast no shadow unless asked to.
  FShadow = std::make_unique<TDodShadow>(OnChange);
  FEmboss = std::make_unique<TDodEmboss>(OnChange);
}

RUzedoWall::~RUzedoWall() = default;

RUzedoBackWall::RUzedoBackWall(std::function<void()> OnChange) : RUzedoWall(std::move(OnChange), clSilver) {
  FTransparent = true;
}

RUzedoWalls::RUzedoWalls(std::function<void()> OnChange) : FOnChange(std::move(OnChange)) {
  FBack = std::make_unique<RUzedoBackWall>(FOnChange);
  FLeft = std::make_unique<RUzedoWall>(FOnChange, RGBColor(0xFF, 0xFF, 0x80));
  FBottom = std::make_unique<RUzedoWall>(FOnChange, clWhite);
}

RUzedoWalls::~RUzedoWalls() = default;

RUzedoWall& RUzedoWalls::Right() {
  // Later reads return the same wall, built with the left wall's default colour.
  if (!FRight) FRight = std::make_unique<RUzedoWall>(FOnChange, RGBColor(0xFF, 0xFF, 0x80));
  return *FRight;
}

void RUzedoWalls::SetVisible(bool v) {
  // Setting the same value again does not fire the callback.
  if (v == FVisible) return;
  FVisible = v;
  if (FOnChange) FOnChange();
}

}  // namespace rz
