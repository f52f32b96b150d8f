// The check box and radio button frame controls, drawn flat in the manner of the
// desktop toolkit: a dark one-pixel frame around a white face, a dark tick or dot.
#include "platform/device/DeviceContext.h"
#include "platform/device/DeviceRaster.h"
#include "platform/device/LineRaster.h"
#include "platform/device/RegionShapes.h"

namespace rz {

namespace {

constexpr TPixel kFrame = 0x333333;
constexpr TPixel kFace = 0xFFFFFF;
constexpr TPixel kMark = 0x333333;

}  // namespace

void TDeviceContext::DrawFrameControl(const TRect& r, TFrameControlKind kind, bool checked) {
  if (!FTarget) return;
  TRasterTarget t = TDeviceRaster::Target(*this, false);
  if (t.Empty()) return;
  const long long x = r.Left, y = r.Top;
  // Far away boxes are skipped before any coordinate arithmetic could overflow.
  if (x + 13 <= t.Box().Left || x >= t.Box().Right || y + 13 <= t.Box().Top || y >= t.Box().Bottom) return;
  const int l = int(x), tp = int(y);
  const TPaint frame = TPaint::Solid({kFrame, 255}), face = TPaint::Solid({kFace, 255});
  const TPaint mark = TPaint::Solid({kMark, 255});
  if (kind == fckCheckBox) {
    // Opaque colours in copy mode: the whole square in the frame's colour and then its
    // inside in the face's leave the pixels of the frame's ring beside the face.
    t.FillRect(TRect{l, tp, l + 13, tp + 13}, frame);
    t.FillRect(TRect{l + 1, tp + 1, l + 12, tp + 12}, face);
    if (checked) {
      // A tick three pixels thick: down-right for two steps, then up-right for four.
      for (int d = 0; d < 3; ++d) {
        const TPoint a{l + 3, tp + 5 + d}, b{l + 5, tp + 7 + d}, c{l + 10, tp + 2 + d};
        ForEachLinePixel(a, b, t.Box(), [&](int px, int py, long long) { t.Pixel(px, py, mark.Fore); });
        ForEachLinePixel(b, c, t.Box(), [&](int px, int py, long long) { t.Pixel(px, py, mark.Fore); });
      }
    }
    return;
  }
  const TRect limit{l - 1, tp - 1, l + 14, tp + 14};
  const TRegion disc = RoundedBoxRegion(l, tp, l + 13, tp + 13, 13, 13, limit);
  const TRegion rim = RegionRim(disc);
  t.FillRegion(rim, frame);
  t.FillRegion(TRegion::Combine(disc, rim, rgnDiff), face);
  if (checked) t.FillRegion(RoundedBoxRegion(l + 3, tp + 3, l + 10, tp + 10, 7, 7, limit), mark);
}

}  // namespace rz
