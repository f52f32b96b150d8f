// Text output of the device canvas: plain, rotated, with shadow and emboss.
#include <algorithm>
#include <cmath>

#include "chart/canvas/DodCanvas3D.h"
#include "platform/base/Rounding.h"

namespace rz {

namespace {
// The box text written at (x, y) covers under the device's alignment flags.
TRect TextBox(TDeviceContext& dc, int x, int y, std::string_view text) {
  const TDeviceSize s = dc.GetTextExtent(text);
  const unsigned align = dc.GetTextAlign();
  int left = x, top = y;
  if ((align & taCenter) == taCenter)
    left = x - s.Width / 2;
  else if (align & taRight)
    left = x - s.Width;
  if ((align & taBaseline) == taBaseline)
    top = y - dc.GetTextMetrics().Ascent;
  else if (align & taBottom)
    top = y - s.Height;
  return {left, top, left + s.Width, top + s.Height};
}
}  // namespace

void TDodCanvas3D::BlurArea(const TRect& R, int Steps) {
  TakeBackPicture();
  if (!FBitmap) return;
  TDeviceBitmap& px = FBitmap->Pixels();
  const TRect r{std::max(R.Left, 0), std::max(R.Top, 0), std::min(R.Right, px.Width()),
                std::min(R.Bottom, px.Height())};
  if (r.IsEmpty()) return;
  // A 3 x 3 box average, repeated: each step spreads the shadow by one more pixel.
  std::vector<TPixel> src(std::size_t(r.Width()) * r.Height());
  for (int step = 0; step < Steps; ++step) {
    for (int y = r.Top; y < r.Bottom; ++y)
      std::copy_n(px.Row(y) + r.Left, r.Width(), src.begin() + std::size_t(y - r.Top) * r.Width());
    for (int y = 0; y < r.Height(); ++y) {
      for (int x = 0; x < r.Width(); ++x) {
        unsigned sum[3] = {0, 0, 0}, n = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int xx = x + dx, yy = y + dy;
            if (xx < 0 || yy < 0 || xx >= r.Width() || yy >= r.Height()) continue;
            const TPixel p = src[std::size_t(yy) * r.Width() + xx];
            sum[0] += (p >> 16) & 0xFF;
            sum[1] += (p >> 8) & 0xFF;
            sum[2] += p & 0xFF;
            ++n;
          }
        }
        px.At(r.Left + x, r.Top + y) =
            ((sum[0] + n / 2) / n << 16) | ((sum[1] + n / 2) / n << 8) | ((sum[2] + n / 2) / n);
      }
    }
  }
}

void TDodCanvas3D::DrawText(TDeviceContext& dc, int X, int Y, std::string_view Text) {
  // A negative offset leaves its shadow where the text was and moves the text instead,
  // so shadow and text stay inside the measured box.
  struct TPart {
    const TDodShadow* S;
    int dx, dy;
  };
  std::vector<TPart> parts;
  if (FFont->IsShadowVisible()) {
    const TDodShadow& s = *FFont->ShadowOrNull();
    if (s.HorizSize() != 0 || s.VertSize() != 0) parts.push_back({&s, s.HorizSize(), s.VertSize()});
  }
  if (FFont->IsEmbossVisible()) {
    const TDodShadow& s = *FFont->EmbossOrNull();
    if (s.HorizSize() != 0 || s.VertSize() != 0) parts.push_back({&s, -s.HorizSize(), -s.VertSize()});
  }
  int tx = X, ty = Y;
  for (const auto& p : parts) {
    tx += std::max(0, -p.dx);
    ty += std::max(0, -p.dy);
  }
  const bool buffered = FBitmap && UseBuffer() && FCanvas == &FBitmap->Canvas();
  for (const auto& p : parts) {
    const int sx = X + std::max(0, p.dx), sy = Y + std::max(0, p.dy);
    const TRect box = TextBox(dc, sx, sy, Text);
    std::unique_ptr<TDodBlend> blend;
    if (p.S->Transparency() != 0) blend = BeginBlending(box, p.S->Transparency());
    dc.SetTextColor(p.S->Color());
    dc.TextOut(sx, sy, Text);
    if (p.S->Smooth() && buffered) {
      const int steps = std::max(1, p.S->SmoothBlur());
      BlurArea({box.Left - steps, box.Top - steps, box.Right + steps, box.Bottom + steps}, steps);
    }
    if (p.S->Transparency() != 0) EndBlending(std::move(blend));
  }

  const TColor colour = FFont->Color();
  if (colour == clNone) return;
  if (FFont->IsOutLineVisible()) {
    // Without device paths the outline is the text drawn around the glyphs once in
    // the outline colour, under the filled text.
    const TDodPen& o = FFont->OutLine();
    const int d = std::max(1, o.Width() / 2);
    dc.SetTextColor(o.Color());
    for (int oy = -d; oy <= d; oy += d)
      for (int ox = -d; ox <= d; ox += d)
        if (ox != 0 || oy != 0) dc.TextOut(tx + ox, ty + oy, Text);
  }
  dc.SetTextColor(colour);
  dc.TextOut(tx, ty, Text);
}

void TDodCanvas3D::TextOut(int X, int Y, std::string_view Text) {
  TDeviceContext* dc = Handle();
  if (!dc) return;
  const TDeviceFont old = dc->SelectFont(MakeDeviceFont());
  DrawText(*dc, X, Y, Text);
  dc->SelectFont(old);
}

void TDodCanvas3D::TextOut3D(int x, int y, int z, std::string_view Text, bool AllowHTML) {
  TDeviceContext* dc = Handle();
  if (!dc) return;
  // The platform font is already in the device: no font is made here.
  const TPoint p = Calculate3DPosition(x, y, z);
  DrawText(*dc, p.X, p.Y, Text);
}

void TDodCanvas3D::RotateLabel(int x, int y, std::string_view St, double RotDegree, bool AllowHTML) {
  while (RotDegree > 360) RotDegree -= 360;
  if (RotDegree == 0 && CharacterAngle == 0) {
    TextOut(x, y, St);
    return;
  }
  TDeviceContext* dc = Handle();
  if (!dc) return;
  TDeviceFont f = MakeDeviceFont();
  f.Escapement = int(Round(RotDegree * 10));
  if (CharacterAngle != 0) f.Orientation = int(Round(CharacterAngle * 10));
  if (IUseTextCenter) {
    // The anchor turns with the text around the centre; centred text keeps its
    // horizontal place and only its distance above or below the centre turns.
    const double a = RotDegree * M_PI / 180, s = std::sin(a), c = std::cos(a);
    const bool centred = (dc->GetTextAlign() & taCenter) == taCenter;
    const double dx = centred ? 0 : x - ITextCenter.X, dy = y - ITextCenter.Y;
    x = int(Round(ITextCenter.X + dx * c + dy * s)) + (centred ? x - ITextCenter.X : 0);
    y = int(Round(ITextCenter.Y - dx * s + dy * c));
  }
  const TDeviceFont old = dc->SelectFont(f);
  DrawText(*dc, x, y, St);
  dc->SelectFont(old);
}

}  // namespace rz
