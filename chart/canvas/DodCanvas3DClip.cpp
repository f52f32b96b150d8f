// Clipping and the check box of the device canvas.
#include <algorithm>
#include <vector>

#include "chart/canvas/DodCanvas3D.h"

namespace rz {

namespace {
// Saved clip regions of nested clips. One stack for the process: all canvases paint on
// the user-interface thread, one paint at a time.
std::vector<TRegion>& ClipStack() {
  static std::vector<TRegion> stack;
  return stack;
}

void PushAndCombine(TDeviceContext* dc, const TRegion& rgn, TRegionOp op) {
  if (!dc) return;
  TRegion current;
  if (dc->GetClipRgn(current)) ClipStack().push_back(std::move(current));
  dc->ExtSelectClipRgn(&rgn, op);
}
}  // namespace

void TDodCanvas3D::ClipRectangle(const TRect& Rect) {
  PushAndCombine(Handle(), TRegion::FromRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom), rgnAnd);
}

void TDodCanvas3D::ClipRectangle(const TRect& Rect, int RoundX, int RoundY) {
  PushAndCombine(Handle(),
                 TRegion::FromRoundRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom, RoundX, RoundY),
                 rgnAnd);
}

void TDodCanvas3D::ClipEllipse(const TRect& Rect, bool Inverted) {
  PushAndCombine(Handle(), TRegion::FromEllipse(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom),
                 Inverted ? rgnXor : rgnAnd);
}

void TDodCanvas3D::ClipPolygon(const TPoint* Points, int NumPoints, bool DiffRegion) {
  if (NumPoints <= 0) return;
  PushAndCombine(Handle(), TRegion::FromPolygon(Points, NumPoints), DiffRegion ? rgnDiff : rgnAnd);
}

void TDodCanvas3D::UnClipRectangle() {
  TDeviceContext* dc = Handle();
  if (!dc) return;
  auto& stack = ClipStack();
  if (stack.empty()) {
    dc->SelectClipRgn(nullptr);
    return;
  }
  const TRegion saved = std::move(stack.back());
  stack.pop_back();
  dc->SelectClipRgn(&saved);
}

void TDodCanvas3D::DrawCheckBox(int x, int y, bool Checked, TColor ABackColor, bool CheckBox) {
  TDeviceContext* dc = Handle();
  if (!dc) return;
  dc->SetTextAlign(0);
  dc->DrawCheckBox(x, y, Checked, CheckBox);
}

}  // namespace rz
