#include "chart/attributes/DodBlend.h"

#include <algorithm>

#include "chart/canvas/DodCanvas.h"
#include "platform/base/Rounding.h"

namespace rz {

TDodBlend::TDodBlend(TDodCanvas& ACanvas, const TRect& R) : FCanvas(ACanvas) { SetRectangle(R); }

int TDodBlend::AlphaFor(TDodTransparency T) {
  // (100 - T) x 2.55 computed exactly, so 50 gives 127.5 and rounds to even 128.
  // Values past 100 count as 100: the alpha must stay a byte.
  return 255 - int(Round((100.0L - std::min<int>(T, 100)) * 255.0L / 100.0L));
}

void TDodBlend::SetRectangle(const TRect& R) {
  TRect r{std::min(R.Left, R.Right), std::min(R.Top, R.Bottom), std::max(R.Left, R.Right),
          std::max(R.Top, R.Bottom)};
  r.Left = std::max(r.Left, 0);
  r.Top = std::max(r.Top, 0);
  if (r.Right <= r.Left) r.Right = r.Left + 1;
  if (r.Bottom <= r.Top) r.Bottom = r.Top + 1;
  const TRect& b = FCanvas.Bounds();
  if (!b.IsEmpty()) {
    r.Right = std::min(r.Right, b.Right);
    r.Bottom = std::min(r.Bottom, b.Bottom);
  }
  IValidSize = false;
  FBitmap.Resize(0, 0);
  // The pixels under R, whether the device draws into the off-screen buffer or not.
  // Nothing outside the device's pixels can be blended, so the copy stops there too.
  TDeviceContext* dc = FCanvas.Handle();
  const TDeviceBitmap* src = dc ? dc->Target() : nullptr;
  if (src) {
    r.Right = std::min(r.Right, src->Width());
    r.Bottom = std::min(r.Bottom, src->Height());
  }
  FRect = r;
  if (!src || r.IsEmpty()) return;
  FBitmap.AssignPart(*src, r.Left, r.Top, r.Width(), r.Height());
  IValidSize = true;
}

void TDodBlend::DoBlend(TDodTransparency T) {
  if (FCanvas.Metafiling() || !IValidSize) return;
  TDeviceContext* dc = FCanvas.Handle();
  if (!dc) return;
  const std::uint8_t alpha = std::uint8_t(AlphaFor(T));
  auto blend = [&](int L, int T, int R, int B) {
    if (R > L && B > T)
      dc->AlphaBlend(L, T, R - L, B - T, FBitmap, L - FRect.Left, T - FRect.Top, R - L, B - T, alpha);
  };
  const TRect& r = FRect;
  const TRect o{std::max(FLeftOut.Left, r.Left), std::max(FLeftOut.Top, r.Top), std::min(FLeftOut.Right, r.Right),
                std::min(FLeftOut.Bottom, r.Bottom)};
  if (o.Right <= o.Left || o.Bottom <= o.Top) {
    blend(r.Left, r.Top, r.Right, r.Bottom);
    return;
  }
  // The bands above and below the part left out, then its left and right.
  blend(r.Left, r.Top, r.Right, o.Top);
  blend(r.Left, o.Bottom, r.Right, r.Bottom);
  blend(r.Left, o.Top, o.Left, o.Bottom);
  blend(o.Right, o.Top, r.Right, o.Bottom);
}

}  // namespace rz
