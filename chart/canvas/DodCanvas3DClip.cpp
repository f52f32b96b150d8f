// Clipping, the check box and smooth shadows of the device canvas.
#include <algorithm>
#include <cmath>
#include <vector>

#include "chart/canvas/DodCanvas3D.h"
#include "platform/base/Rounding.h"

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

// --- smooth shadows -------------------------------------------------------------------

namespace {
// Separable blur with 2 x radius + 1 taps of weight round(100000 x b^(-d^2 / radius)).
void Blur(TDeviceBitmap& bmp, int radius, int smoothBlur) {
  if (radius <= 0 || bmp.Empty()) return;
  const double base = (smoothBlur + 180) / 100.0;
  std::vector<long long> w(2 * radius + 1);
  for (int d = -radius; d <= radius; ++d)
    w[d + radius] = d == 0 ? 100000 : Round(100000 * std::pow(base, -double(d * d) / radius));
  const int W = bmp.Width(), H = bmp.Height();
  std::vector<TPixel> line(std::max(W, H));
  auto pass = [&](int count, int length, auto get, auto set) {
    for (int i = 0; i < count; ++i) {
      for (int k = 0; k < length; ++k) line[k] = get(i, k);
      for (int k = 0; k < length; ++k) {
        long long sum[3] = {0, 0, 0}, total = 0;
        for (int d = -radius; d <= radius; ++d) {
          const int j = k + d;
          if (j < 0 || j >= length) continue;
          const long long wt = w[d + radius];
          const TPixel p = line[j];
          sum[0] += wt * ((p >> 16) & 0xFF);
          sum[1] += wt * ((p >> 8) & 0xFF);
          sum[2] += wt * (p & 0xFF);
          total += wt;
        }
        auto ch = [&](long long s) { return TPixel(Round((long double)s / total)); };
        set(i, k, (ch(sum[0]) << 16) | (ch(sum[1]) << 8) | ch(sum[2]));
      }
    }
  };
  pass(H, W, [&](int y, int x) { return bmp.At(x, y); }, [&](int y, int x, TPixel p) { bmp.At(x, y) = p; });
  pass(W, H, [&](int x, int y) { return bmp.At(x, y); }, [&](int x, int y, TPixel p) { bmp.At(x, y) = p; });
}
}  // namespace

void TDodCanvas3D::DrawShadow(const TDodShadow& Shadow, const TShadowShape& Shape) {
  const bool buffered = FBitmap && UseBuffer() && FCanvas == &FBitmap->Canvas();
  if (!Shadow.Smooth() || FMetafiling || !buffered) {
    TDodCanvas::DrawShadow(Shadow, Shape);
    return;
  }
  // The shape, painted on white, blurred, then multiplied into the picture: white
  // leaves the picture alone and the shadow colour darkens it.
  TPoint origin = Shape.R.TopLeft();
  int w = std::max(1, Shape.R.Width()), h = std::max(1, Shape.R.Height());
  std::vector<TPoint> poly;
  if (Shape.Kind == TShadowShape::skPolygon && !Shape.Points.empty()) {
    int minX = Shape.Points[0].X, minY = Shape.Points[0].Y, maxX = minX, maxY = minY;
    for (const auto& p : Shape.Points) {
      minX = std::min(minX, p.X);
      minY = std::min(minY, p.Y);
      maxX = std::max(maxX, p.X);
      maxY = std::max(maxY, p.Y);
    }
    // Top-left of the polygon at (1, 1), a pixel of margin on every side.
    origin = {minX - 1, minY - 1};
    w = maxX - minX + 3;
    h = maxY - minY + 3;
    for (const auto& p : Shape.Points) poly.push_back({p.X - origin.X, p.Y - origin.Y});
  }
  // Only the part that can reach the picture is worked on: the blur reaches BlurSize
  // pixels, so a margin of that much gives the same visible result for shapes of any
  // size (chart positions go up to +-32767).
  TDeviceBitmap& dst = FBitmap->Pixels();
  const int margin = std::max(0, Shadow.BlurSize);
  const TRect area{std::max(origin.X, -margin), std::max(origin.Y, -margin),
                   std::min(origin.X + w, dst.Width() + margin),
                   std::min(origin.Y + h, dst.Height() + margin)};
  if (area.IsEmpty()) return;
  // Shape coordinates are relative to the shadow's own box; the work bitmap starts at
  // area's corner, so the device context shifts everything by the difference.
  const int sx = origin.X - area.Left, sy = origin.Y - area.Top;
  for (auto& p : poly) p = {p.X + sx, p.Y + sy};
  TDeviceBitmap tmp(area.Width(), area.Height());
  TDeviceContext tdc(&tmp);
  const TColor colour = SystemColor(Shadow.Color());
  TDevicePen noPen;
  noPen.Style = psClear;
  tdc.SelectPen(noPen);
  tdc.SelectBrush(TDeviceBrush{bsSolid, colour});
  const int b = Shadow.BlurSize / 2;
  const TRect inset{b + sx, b + sy, w - b + sx, h - b + sy};
  switch (Shape.Kind) {
    case TShadowShape::skPolygon:
      tdc.Polygon(poly.data(), int(poly.size()));
      break;
    case TShadowShape::skEllipse:
      tdc.Ellipse(inset.Left, inset.Top, inset.Right, inset.Bottom);
      if (Shape.DonutPercent > 0) {
        // The hole of a donut stays white.
        const int hx = inset.Width() * Shape.DonutPercent / 200;
        const int hy = inset.Height() * Shape.DonutPercent / 200;
        const int cx = sx + w / 2, cy = sy + h / 2;
        tdc.SelectBrush(TDeviceBrush{bsSolid, clWhite});
        tdc.Ellipse(cx - hx, cy - hy, cx + hx, cy + hy);
      }
      break;
    case TShadowShape::skRoundRect:
      if (Shape.RoundSize != 0) {
        tdc.RoundRect(inset.Left, inset.Top, inset.Right, inset.Bottom, Shape.RoundSize,
                      Shape.RoundSize);
        break;
      }
      [[fallthrough]];
    case TShadowShape::skRect:
      tdc.FillRect(inset);
      break;
  }
  Blur(tmp, Shadow.BlurSize, Shadow.SmoothBlur());

  TRegion clip;
  const bool clipped = Shadow.Clip() && Handle() && Handle()->GetClipRgn(clip);
  auto mul = [](TPixel d, TPixel s, int shift) {
    const unsigned a = (d >> shift) & 0xFF, m = (s >> shift) & 0xFF;
    return TPixel((a * m * 2 + 255) / 510) << shift;  // round(a x m / 255)
  };
  for (int y = 0; y < tmp.Height(); ++y) {
    for (int x = 0; x < tmp.Width(); ++x) {
      const int bx = area.Left + x, by = area.Top + y;
      if (!dst.Inside(bx, by)) continue;
      if (clipped && !clip.Contains(bx, by)) continue;
      const TPixel s = tmp.At(x, y), d = dst.At(bx, by);
      dst.At(bx, by) = mul(d, s, 16) | mul(d, s, 8) | mul(d, s, 0);
    }
  }
}

}  // namespace rz
