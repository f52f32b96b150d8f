// Smooth shadows of the device canvas: the shape painted on white, blurred, and
// multiplied into the picture, so white leaves the picture alone and the shadow colour
// darkens it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "chart/canvas/DodCanvas3D.h"
#include "platform/base/Rounding.h"

namespace rz {

namespace {

// Separable blur with 2 x radius + 1 taps of weight round(100000 x b^(-d^2 / radius)):
// each output channel is the weighted mean of the taps inside the bitmap, rounded to
// the nearest integer with halves to even. The mean is taken in integers (sums stay far
// below 2^63), which gives exactly the rounding of the quotient in extended precision.
// A shadow's mask is runs of equal lines (every row through a rectangle is the same),
// so a line equal to the one before takes that line's result without working it out.
class TShadowBlur {
 public:
  TShadowBlur(int Radius, int SmoothBlur) : FRadius(Radius), FWeights(std::size_t(2 * Radius + 1)) {
    const double base = (SmoothBlur + 180) / 100.0;
    for (int d = -Radius; d <= Radius; ++d)
      FWeights[std::size_t(d + Radius)] =
          d == 0 ? 100000 : std::uint64_t(Round(100000 * std::pow(base, -double(d * d) / Radius)));
  }

  void Apply(TDeviceBitmap& Bmp) {
    const int W = Bmp.Width(), H = Bmp.Height();
    const std::size_t most = std::size_t(std::max(W, H));
    FIn.resize(most);
    FLast.resize(most);
    FOut.resize(most);
    TPixel* p = Bmp.Data();
    Pass(p, H, W, W, 1);  // rows
    Pass(p, W, H, 1, W);  // columns
  }

 private:
  static std::uint32_t Mean(std::uint64_t Sum, std::uint64_t Total) {
    const std::uint64_t q = Sum / Total, r = Sum % Total;
    return std::uint32_t(2 * r > Total || (2 * r == Total && (q & 1)) ? q + 1 : q);
  }

  void Line(int Length) {
    const int R = FRadius;
    for (int k = 0; k < Length; ++k) {
      const int lo = std::max(0, k - R), hi = std::min(Length - 1, k + R);
      std::uint64_t r = 0, g = 0, b = 0, total = 0;
      for (int j = lo; j <= hi; ++j) {
        const std::uint64_t wt = FWeights[std::size_t(j - k + R)];
        const TPixel px = FIn[std::size_t(j)];
        r += wt * ((px >> 16) & 0xFF);
        g += wt * ((px >> 8) & 0xFF);
        b += wt * (px & 0xFF);
        total += wt;
      }
      FOut[std::size_t(k)] = (Mean(r, total) << 16) | (Mean(g, total) << 8) | Mean(b, total);
    }
  }

  // Count lines of Length pixels; line i starts at Base + i x LineStep, its pixels are
  // PixelStep apart.
  void Pass(TPixel* Base, int Count, int Length, std::ptrdiff_t LineStep, std::ptrdiff_t PixelStep) {
    bool have = false;
    const std::size_t bytes = std::size_t(Length) * sizeof(TPixel);
    for (int i = 0; i < Count; ++i) {
      TPixel* line = Base + i * LineStep;
      for (int k = 0; k < Length; ++k) FIn[std::size_t(k)] = line[k * PixelStep];
      if (!have || std::memcmp(FIn.data(), FLast.data(), bytes) != 0) {
        Line(Length);
        std::swap(FIn, FLast);
        have = true;
      }
      for (int k = 0; k < Length; ++k) line[k * PixelStep] = FOut[std::size_t(k)];
    }
  }

  int FRadius;
  std::vector<std::uint64_t> FWeights;
  std::vector<TPixel> FIn, FLast, FOut;
};

// A blurred mask and everything its pixels depend on: the shape relative to the work
// bitmap, the bitmap's size, the colour and the blur. Where the shadow lands on the
// picture is not part of it.
struct TShadowMask {
  TShadowShape::TKind Kind = TShadowShape::skRect;
  TRect Inset;
  int RoundSize = 0, DonutPercent = 0;
  TPoint DonutCentre;
  std::vector<TPoint> Poly;
  int Width = 0, Height = 0;
  TColor Colour = clNone;
  int BlurSize = 0, SmoothBlur = 0;
  TDeviceBitmap Pixels;

  bool SameAs(const TShadowMask& M) const {
    return Kind == M.Kind && Inset == M.Inset && RoundSize == M.RoundSize && DonutPercent == M.DonutPercent &&
           DonutCentre == M.DonutCentre && Poly == M.Poly && Width == M.Width && Height == M.Height &&
           Colour == M.Colour && BlurSize == M.BlurSize && SmoothBlur == M.SmoothBlur;
  }

  void Paint() {
    Pixels = TDeviceBitmap(Width, Height);
    TDeviceContext dc(&Pixels);
    TDevicePen noPen;
    noPen.Style = psClear;
    dc.SelectPen(noPen);
    dc.SelectBrush(TDeviceBrush{bsSolid, Colour});
    switch (Kind) {
      case TShadowShape::skPolygon:
        dc.Polygon(Poly.data(), int(Poly.size()));
        break;
      case TShadowShape::skEllipse:
        dc.Ellipse(Inset.Left, Inset.Top, Inset.Right, Inset.Bottom);
        if (DonutPercent > 0) {
          // The hole of a donut stays white.
          const int hx = Inset.Width() * DonutPercent / 200;
          const int hy = Inset.Height() * DonutPercent / 200;
          dc.SelectBrush(TDeviceBrush{bsSolid, clWhite});
          dc.Ellipse(DonutCentre.X - hx, DonutCentre.Y - hy, DonutCentre.X + hx, DonutCentre.Y + hy);
        }
        break;
      case TShadowShape::skRoundRect:
        if (RoundSize != 0) {
          dc.RoundRect(Inset.Left, Inset.Top, Inset.Right, Inset.Bottom, RoundSize, RoundSize);
          break;
        }
        [[fallthrough]];
      case TShadowShape::skRect:
        dc.FillRect(Inset);
        break;
    }
    if (BlurSize > 0 && !Pixels.Empty()) TShadowBlur(BlurSize, SmoothBlur).Apply(Pixels);
  }
};

// The masks of the last shadows drawn. A picture draws the same boxes at the same sizes
// every time, so a mask is kept while its box keeps its size and look.
const TDeviceBitmap& CachedMask(TShadowMask&& Wanted) {
  constexpr std::size_t kKept = 4;
  thread_local std::vector<TShadowMask> kept;
  for (std::size_t i = 0; i < kept.size(); ++i)
    if (kept[i].SameAs(Wanted)) {
      std::rotate(kept.begin(), kept.begin() + std::ptrdiff_t(i), kept.begin() + std::ptrdiff_t(i) + 1);
      return kept.front().Pixels;
    }
  Wanted.Paint();
  if (kept.size() == kKept) kept.pop_back();
  kept.insert(kept.begin(), std::move(Wanted));
  return kept.front().Pixels;
}

// round(a x m / 255) for each channel.
inline TPixel Multiply(TPixel d, TPixel s) {
  auto ch = [&](int shift) {
    const unsigned a = (d >> shift) & 0xFF, m = (s >> shift) & 0xFF;
    return TPixel((a * m * 2 + 255) / 510) << shift;
  };
  return ch(16) | ch(8) | ch(0);
}

}  // namespace

void TDodCanvas3D::DrawShadow(const TDodShadow& Shadow, const TShadowShape& Shape) {
  const bool buffered = FBitmap && UseBuffer() && FCanvas == &FBitmap->Canvas();
  if (!Shadow.Smooth() || FMetafiling || !buffered) {
    TDodCanvas::DrawShadow(Shadow, Shape);
    return;
  }
  TPoint origin = Shape.R.TopLeft();
  int w = std::max(1, Shape.R.Width()), h = std::max(1, Shape.R.Height());
  TShadowMask mask;
  mask.Kind = Shape.Kind;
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
  }
  // Only the part that can reach the picture is worked on: the blur reaches BlurSize
  // pixels, so a margin of that much gives the same visible result for shapes of any
  // size (chart positions go up to +-32767).
  TakeBackPicture();
  TDeviceBitmap& dst = FBitmap->Pixels();
  const int margin = std::max(0, Shadow.BlurSize);
  const TRect area{std::max(origin.X, -margin), std::max(origin.Y, -margin),
                   std::min(origin.X + w, dst.Width() + margin),
                   std::min(origin.Y + h, dst.Height() + margin)};
  if (area.IsEmpty()) return;
  // Shape coordinates are relative to the shadow's own box; the work bitmap starts at
  // area's corner, so everything shifts by the difference.
  const int sx = origin.X - area.Left, sy = origin.Y - area.Top;
  if (Shape.Kind == TShadowShape::skPolygon)
    for (const auto& p : Shape.Points) mask.Poly.push_back({p.X - origin.X + sx, p.Y - origin.Y + sy});
  const int b = Shadow.BlurSize / 2;
  mask.Inset = {b + sx, b + sy, w - b + sx, h - b + sy};
  mask.RoundSize = Shape.Kind == TShadowShape::skRoundRect ? Shape.RoundSize : 0;
  mask.DonutPercent = Shape.Kind == TShadowShape::skEllipse ? Shape.DonutPercent : 0;
  mask.DonutCentre = {sx + w / 2, sy + h / 2};
  mask.Width = area.Width();
  mask.Height = area.Height();
  mask.Colour = SystemColor(Shadow.Color());
  mask.BlurSize = Shadow.BlurSize;
  mask.SmoothBlur = Shadow.SmoothBlur();
  const TDeviceBitmap& tmp = CachedMask(std::move(mask));

  TRegion clip;
  const bool clipped = Shadow.Clip() && Handle() && Handle()->GetClipRgn(clip);
  const int x0 = std::max(area.Left, 0), x1 = std::min(area.Right, dst.Width());
  const int y0 = std::max(area.Top, 0), y1 = std::min(area.Bottom, dst.Height());
  // Shadows fall on flat backgrounds: neighbours mostly repeat the last pair.
  TPixel lastS = 0xFFFFFF, lastD = 0, lastR = 0;
  auto span = [&](int y, int from, int to) {
    if (from >= to) return;
    const TPixel* s = tmp.Row(y - area.Top) + (from - area.Left);
    TPixel* d = dst.Row(y) + from;
    for (int x = from; x < to; ++x, ++s, ++d) {
      if (*s == 0xFFFFFF) continue;  // white leaves the picture as it is
      if (clipped && !clip.Contains(x, y)) continue;
      if (*s != lastS || *d != lastD) {
        lastS = *s;
        lastD = *d;
        lastR = Multiply(*d, *s);
      }
      *d = lastR;
    }
  };
  // The covered part is painted over afterwards: rows through it skip its columns.
  const TRect& cov = Shape.Covered;
  const bool hasCover = cov.Right > cov.Left && cov.Bottom > cov.Top;
  for (int y = y0; y < y1; ++y) {
    if (hasCover && y >= cov.Top && y < cov.Bottom) {
      span(y, x0, std::min(cov.Left, x1));
      span(y, std::max(cov.Right, x0), x1);
    } else {
      span(y, x0, x1);
    }
  }
}

}  // namespace rz
