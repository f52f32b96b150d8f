/*
 * Orders drag corners and sets the zoom pen and brush defaults; TDodZoom creates its pen and brush
 * only on first read, handing each a copy of its own change callback.
 */
#include "chart/panel/ZoomPanning.h"

#include <utility>

namespace rz {

// Each axis is ordered separately: a drag from (50, 40) to (10, 20) becomes X0 = 10, X1 = 50, Y0 =
// 20, Y1 = 40.
void TZoomPanning::Check() {
  if (X1 < X0) std::swap(X0, X1);
  if (Y1 < Y0) std::swap(Y0, Y1);
}

TDodZoomPen::TDodZoomPen(std::function<void()> OnChangeEvent) : TDodPen(std::move(OnChangeEvent)) {
  FColor = clSilver;
  DefaultColor = clSilver;
  FWidth = 3;
  DefaultWidth = 3;
  FEndStyle = esFlat;
  DefaultEnd = esFlat;
}

TDodZoomBrush::TDodZoomBrush(std::function<void()> OnChangeEvent) : TDodBrush(std::move(OnChangeEvent)) {
  FColor = clWhite;
  DefaultColor = clWhite;
  FStyle = bsClear;
}

TDodZoom::~TDodZoom() = default;

TDodZoomBrush& TDodZoom::Brush() {
  if (!FBrush) FBrush = std::make_unique<TDodZoomBrush>(FOnChange);
  return *FBrush;
}

TDodZoomPen& TDodZoom::Pen() {
  if (!FPen) FPen = std::make_unique<TDodZoomPen>(FOnChange);
  return *FPen;
}

}  // namespace rz
