// Text output and measures of the device context.
#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/device/CoverCache.h"
#include "platform/device/DeviceContext.h"
#include "platform/device/DeviceRaster.h"
#include "platform/device/ScanConverter.h"
#include "platform/device/TextEngine.h"

namespace rz {

namespace {

constexpr double kPi = 3.14159265358979323846;

bool Antialiased(TDeviceFontQuality q) { return q != dfqNonAntialiased; }

// Pen positions of each character along the baseline and the total advance, extra
// spacing after every character included.
struct TLayout {
  std::u32string Text;
  std::vector<int> Pos;
  int Width = 0;
};

TLayout Layout(const TSizedFont& font, std::string_view text, int extra) {
  TTextEngine& engine = TTextEngine::Instance();
  TLayout l;
  l.Text = DecodeUtf8(text);
  l.Pos.reserve(l.Text.size());
  long long x = 0;
  for (char32_t c : l.Text) {
    l.Pos.push_back(int(x));
    x += (long long)engine.Advance(font, c) + extra;
    x = std::clamp<long long>(x, -(1 << 28), 1 << 28);
  }
  l.Width = int(x);
  return l;
}

// Layout(font, text, extra).Width; text of ASCII bytes alone (a character each) is
// measured without being decoded and laid out.
int LayoutWidth(const TSizedFont& font, std::string_view text, int extra) {
  for (const char c : text)
    if ((unsigned char)c >= 0x80) return Layout(font, text, extra).Width;
  TTextEngine& engine = TTextEngine::Instance();
  long long x = 0;
  for (const char c : text) {
    x += (long long)engine.Advance(font, char32_t((unsigned char)c)) + extra;
    x = std::clamp<long long>(x, -(1 << 28), 1 << 28);
  }
  return int(x);
}

// A giant glyph with its pen at (penX, penY), rendered only where box is.
void CoverSpans(TTextEngine& engine, const TSizedFont& font, char32_t ch, bool aa, int angle, TRasterTarget& t,
                const TRect& box, int penX, int penY, TDeviceColor ink) {
  struct TCtx {
    TRasterTarget& T;
    int X, Y;
    TDeviceColor Ink;
  } ctx{t, penX, penY, ink};
  const TRect clip{int(std::clamp<long long>((long long)box.Left - penX, INT_MIN / 2, INT_MAX / 2)),
                   int(std::clamp<long long>((long long)box.Top - penY, INT_MIN / 2, INT_MAX / 2)),
                   int(std::clamp<long long>((long long)box.Right - penX, INT_MIN / 2, INT_MAX / 2)),
                   int(std::clamp<long long>((long long)box.Bottom - penY, INT_MIN / 2, INT_MAX / 2))};
  engine.GlyphSpans(font, ch, aa, angle, clip, [](void* p, int x, int y, int length, std::uint8_t coverage) {
    TCtx& c = *static_cast<TCtx*>(p);
    for (int k = 0; k < length; ++k) c.T.Cover(c.X + x + k, c.Y + y, c.Ink, coverage);
  }, &ctx);
}

}  // namespace

TDeviceSize TDeviceContext::GetTextExtent(std::string_view text) {
  const TSizedFont* font = TTextEngine::Instance().Resolve(FFont);
  if (!font) return {};
  return TDeviceSize{LayoutWidth(*font, text, FCharExtra), font->Ascent + font->Descent};
}

TDeviceTextMetrics TDeviceContext::GetTextMetrics() {
  TDeviceTextMetrics m;
  const TSizedFont* font = TTextEngine::Instance().Resolve(FFont);
  if (!font) return m;
  m.Ascent = font->Ascent;
  m.Descent = font->Descent;
  m.Height = font->Ascent + font->Descent;
  m.InternalLeading = std::max(0, m.Height - font->Ppem);
  m.AveCharWidth = font->AveCharWidth;
  m.MaxCharWidth = font->MaxCharWidth;
  return m;
}

std::string TDeviceContext::GetTextFace() {
  const TSizedFont* font = TTextEngine::Instance().Resolve(FFont);
  return font ? font->Family : std::string();
}

void TDeviceContext::TextOut(int x, int y, std::string_view text) {
  if (!FTarget || text.empty()) return;
  TTextEngine& engine = TTextEngine::Instance();
  const TSizedFont* font = engine.Resolve(FFont);
  if (!font) return;
  TRasterTarget t = TDeviceRaster::Target(*this, false);
  if (t.Empty()) return;
  const TLayout layout = Layout(*font, text, FCharExtra);
  const int width = layout.Width;

  // Offsets of the baseline start from (x, y) in the text's own frame.
  long long dx = 0, dy = 0;
  const unsigned h = FTextAlign & taCenter;
  if (h == taCenter) dx = -(width / 2);
  else if (h == taRight) dx = -width;
  const unsigned v = FTextAlign & taBaseline;
  if (v == taBaseline) dy = 0;
  else if (v == taBottom) dy = -font->Descent;
  else dy = font->Ascent;

  const int angle = ((FFont.Escapement % 3600) + 3600) % 3600;
  const TDeviceColor ink = ResolveDeviceColor(FTextColor);
  const bool aa = Antialiased(FFont.Quality);

  if (angle == 0) {
    const long long ox = (long long)x + dx, oy = (long long)y + dy;
    // Text entirely outside the target is skipped before any glyph is touched.
    const TRect box = t.Box();
    if (ox + std::max(width, 0) + font->MaxCharWidth < box.Left || ox - font->MaxCharWidth > box.Right ||
        oy + font->Descent + font->Ppem < box.Top || oy - font->Ascent - font->Ppem > box.Bottom)
      return;
    if (FBkMode == bkOpaque) {
      const long long l = std::min(ox, ox + width), r = std::max(ox, ox + width);
      t.FillRect(TRect{int(l), int(oy - font->Ascent), int(r), int(oy + font->Descent)},
                 TPaint::Solid(ResolveDeviceColor(FBkColor)));
    }
    // Labels lay the same glyphs over the same plain colours picture after picture.
    thread_local TCoverCache covers;
    for (std::size_t i = 0; i < layout.Text.size(); ++i) {
      const long long px = ox + layout.Pos[i];
      // A glyph's ink stays within a couple of ems of its pen position.
      if (px - 2LL * font->Ppem >= box.Right || px + font->MaxCharWidth + 2LL * font->Ppem <= box.Left) continue;
      if (TTextEngine::IsGiant(*font)) {
        CoverSpans(engine, *font, layout.Text[i], aa, 0, t, box, int(px), int(oy), ink);
        continue;
      }
      const TGlyph& g = engine.Glyph(*font, layout.Text[i], aa, 0);
      const int gx = int(px) + g.Left, gy = int(oy) - g.Top;
      covers.Cover(t, gx, gy, g.Width, g.Height, g.Coverage.data(), ink);
    }
    const auto line = [&](int top, int size) {
      const long long l = std::min(ox, ox + width), r = std::max(ox, ox + width);
      t.FillRect(TRect{int(l), int(oy + top), int(r), int(oy + top + size)}, TPaint::Solid(ink));
    };
    if (FFont.Underline) line(font->UnderlinePos, font->UnderlineSize);
    if (FFont.StrikeOut) line(-font->StrikePos, font->StrikeSize);
    return;
  }

  // Rotated text: the text frame turns counter-clockwise by the escapement; u runs
  // along the baseline and w points "down" the glyphs, both in device pixels.
  const double a = angle * kPi / 1800.0;
  const double ux = std::cos(a), uy = -std::sin(a);
  const double wx = std::sin(a), wy = std::cos(a);
  const double ox = x + ux * double(dx) + wx * double(dy);
  const double oy = y + uy * double(dx) + wy * double(dy);
  // Far away anchors are not worth the work: nothing of the text could show.
  const double reach = std::abs(double(width)) + 4.0 * (font->Ascent + font->Descent + font->Ppem);
  const TRect box = t.Box();
  if (ox < box.Left - reach || ox > box.Right + reach || oy < box.Top - reach || oy > box.Bottom + reach) return;
  // A band of the text frame from row top to row bottom (relative to the baseline) as
  // a filled polygon.
  const auto band = [&](double top, double bottom, const TPaint& paint) {
    const TPointFloat pts[4] = {
        {ox + wx * top - 0.5, oy + wy * top - 0.5},
        {ox + ux * width + wx * top - 0.5, oy + uy * width + wy * top - 0.5},
        {ox + ux * width + wx * bottom - 0.5, oy + uy * width + wy * bottom - 0.5},
        {ox + wx * bottom - 0.5, oy + wy * bottom - 0.5}};
    TScanConverter sc;
    sc.AddPolygon(pts, 4);
    t.FillRegion(sc.Rasterise(box, true), paint);
  };
  if (FBkMode == bkOpaque) band(-font->Ascent, font->Descent, TPaint::Solid(ResolveDeviceColor(FBkColor)));
  for (std::size_t i = 0; i < layout.Text.size(); ++i) {
    const double px = ox + ux * layout.Pos[i], py = oy + uy * layout.Pos[i];
    // Only glyphs whose ink can reach the bitmap are rendered.
    const double glyphReach = 2.0 * font->Ppem + font->MaxCharWidth + font->Ascent + font->Descent;
    if (px < box.Left - glyphReach || px > box.Right + glyphReach || py < box.Top - glyphReach ||
        py > box.Bottom + glyphReach)
      continue;
    if (TTextEngine::IsGiant(*font)) {
      CoverSpans(engine, *font, layout.Text[i], aa, angle, t, box, int(std::lround(px)), int(std::lround(py)), ink);
      continue;
    }
    const TGlyph& g = engine.Glyph(*font, layout.Text[i], aa, angle);
    const int gx = int(std::lround(px)) + g.Left, gy = int(std::lround(py)) - g.Top;
    const int x0 = std::max(gx, box.Left), x1 = std::min(gx + g.Width, box.Right);
    const int y0 = std::max(gy, box.Top), y1 = std::min(gy + g.Height, box.Bottom);
    for (int yy = y0; yy < y1; ++yy) {
      const std::uint8_t* cov = g.Coverage.data() + std::size_t(yy - gy) * std::size_t(g.Width);
      for (int xx = x0; xx < x1; ++xx)
        if (const unsigned c = cov[xx - gx]) t.Cover(xx, yy, ink, c);
    }
  }
  if (FFont.Underline) band(font->UnderlinePos, font->UnderlinePos + font->UnderlineSize, TPaint::Solid(ink));
  if (FFont.StrikeOut) band(-font->StrikePos, -font->StrikePos + font->StrikeSize, TPaint::Solid(ink));
}

}  // namespace rz
