/*
 * Implements the device-independent part of TDodCanvas. It covers pen, brush and font objects that
 * call the Apply methods when they change, and the copying of chart attributes into them. It also
 * builds lines from MoveTo and LineTo, draws bevel frames and shadows, measures text widened by
 * font shadow and emboss, and nests transparency. Attribute copies change an object inside a
 * TNotifySuspend or TNotifyBatch scope and then apply it once. Transparency is a stack:
 * BeginBlending pushes the current value and EndBlending pops it, so the calls must pair in order.
 */
#include "chart/canvas/DodCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/base/Rounding.h"

namespace rz {

TDodCanvas::TDodCanvas() {
  FSupportsConcave = true;
  // The callbacks capture this, which is why the destructor clears them before the attribute
  // objects are released.
  FPen = std::make_unique<TDodPen>([this] { ApplyPen(); });
  FBrush = std::make_unique<TDodBrush>([this] { ApplyBrush(*FBrush); });
  FFont = std::make_unique<TDodFont>([this] {
    // While AssignFontScaled copies a font, IChangingFont stops each field change from applying
    // the font; it is applied once at the end.
    if (!IChangingFont) ApplyFont();
  });
  // The canvas brush paints white until a chart element assigns its own.
  TNotifySuspend quiet(*FBrush);
  FBrush->SetColor(clWhite);
}

TDodCanvas::~TDodCanvas() {
  // The attribute objects must not call back into a half-destroyed canvas.
  FPen->SetOnChange({});
  FBrush->SetOnChange({});
  FFont->SetOnChange({});
}

// Null when no reference canvas is set; the text measures then count only shadow and emboss.
TDeviceContext* TDodCanvas::Handle() const { return FCanvas ? FCanvas->Handle() : nullptr; }

TColor TDodCanvas::SystemColor(TColor AColor) {
  if (AColor == clNone) return clBlack;
  if (AColor >= 0xFF000000u && AColor <= 0xFF00001Eu) return ResolveSystemColor(AColor);
  return AColor;
}

// --- attribute copying ----------------------------------------------------------------

void TDodCanvas::AssignVisiblePenColor(const TDodPen& APen, TColor AColor) {
  {
    TNotifySuspend quiet(*FPen);
    // A hidden source pen is not copied: the canvas pen keeps its other fields and only its style
    // becomes clear. Monochrome output forces black over AColor.
    if (APen.Visible()) {
      FPen->Assign(APen);
      FPen->SetColor(Monochrome() ? clBlack : AColor);
    } else {
      FPen->SetStyle(psClear);
    }
  }
  // Applied once after the scope, so the device sees only the final pen.
  ApplyPen();
}

void TDodCanvas::AssignBrush(const TDodBrush& ABrush, TColor AColor, TColor ABackColor) {
  {
    TNotifySuspend quiet(*FBrush);
    // In monochrome a plain fill becomes white; fills with a picture or bitmap keep the requested
    // colour.
    if (Monochrome() && !ABrush.HasPicture() && !ABrush.Bitmap()) AColor = clWhite;
    // Pictures and pattern bitmaps travel with the brush: the filled shapes stretch
    // the picture over their bounds (this device has no pattern brushes).
    FBrush->Assign(ABrush);
    // A clear brush keeps the colour copied from ABrush.
    if (ABrush.Style() != bsClear) FBrush->SetColor(AColor);
    FBrush->SetBackColor(ABackColor);
    // Switches off a gradient left on the canvas brush when ABrush has none.
    if (!ABrush.HasGradient() && FBrush->HasGradient()) FBrush->Gradient().SetVisible(false);
  }
  ApplyBrush(*FBrush);
}

void TDodCanvas::AssignFontScaled(const TDodFont& AFont, double Factor) {
  double size = AFont.SizeFloat() * Factor;
  // Example: size 12, Factor 1.5 and FFontZoom 150 give 12 * 1.5 * 150 / 100 = 27.
  if (IZoomText && FFontZoom != 100) size = size * FFontZoom / 100;
  IChangingFont = true;
  FFont->Assign(AFont);
  FFont->SetSizeFloat(size);
  if (Monochrome()) FFont->SetColor(clBlack);
  IChangingFont = false;
  ApplyFont();
}

void TDodCanvas::AssignFont(const TDodFont& AFont) { AssignFontScaled(AFont, 1); }

void TDodCanvas::ResetState() {
  {
    TNotifyBatch batch(*FPen);
    FPen->SetColor(clBlack);
    FPen->SetWidth(1);
    FPen->SetStyle(psSolid);
  }
  {
    TNotifyBatch batch(*FBrush);
    FBrush->SetColor(clWhite);
    FBrush->SetStyle(bsSolid);
    // The picture and the gradient are reset only where the brush already has them.
    if (FBrush->HasImage()) FBrush->Image().SetGraphic(nullptr);
    if (FBrush->HasGradient()) FBrush->Gradient().Assign(TDodGradient());
  }
  {
    TNotifyBatch batch(*FFont);
    FFont->SetColor(clBlack);
    FFont->SetStyle({});
    FFont->SetCharset(1);
    FFont->SetName(DodDefaultFontName());
    FFont->SetSizeFloat(DodDefaultFontSize());
  }
  SetBackColor(clWhite);
  SetBackMode(cbmTransparent);
  SetTextAlign(0);
}

// --- lines ----------------------------------------------------------------------------

void TDodCanvas::MoveTo(const TPointFloat& P) {
  // Rounds to the nearest pixel and draws through the integer overload.
  MoveTo(int(Round(P.X)), int(Round(P.Y)));
}

void TDodCanvas::LineTo(const TPointFloat& P) {
  LineTo(int(Round(P.X)), int(Round(P.Y)));
}

void TDodCanvas::DoHorizLine(int X0, int X1, int Y) {
  MoveTo(X0, Y);
  LineTo(X1, Y);
}

void TDodCanvas::DoVertLine(int X, int Y0, int Y1) {
  MoveTo(X, Y0);
  LineTo(X, Y1);
}

void TDodCanvas::Line(int X0, int Y0, int X1, int Y1) {
  MoveTo(X0, Y0);
  LineTo(X1, Y1);
}

namespace {
std::vector<TPoint> Rounded(std::span<const TPointFloat> pts) {
  std::vector<TPoint> out;
  out.reserve(pts.size());
  for (const auto& p : pts) out.push_back({int(Round(p.X)), int(Round(p.Y))});
  return out;
}
}  // namespace

void TDodCanvas::PolylineFloat(std::span<const TPointFloat> Points) { Polyline(Rounded(Points)); }

void TDodCanvas::PolygonFloat(std::span<const TPointFloat> Points) { Polygon(Rounded(Points)); }

// --- frames and shadows ---------------------------------------------------------------

void TDodCanvas::Frame3D(TRect& Rect, TColor TopColor, TColor BottomColor, int Width) {
  {
    // Frames are drawn with a solid one-pixel pen whatever the pen was, and the pen is left that
    // way afterwards.
    TNotifyBatch batch(*FPen);
    FPen->SetWidth(1);
    FPen->SetStyle(psSolid);
    if (FPen->IsGradientVisible()) FPen->Fill().Gradient().SetVisible(false);
  }
  // Moves Right and Bottom onto the last pixel inside; the increments after the loop restore the
  // exclusive edges.
  Rect.Right--;
  Rect.Bottom--;
  for (int i = 0; i < Width; ++i) {
    FPen->SetColor(TopColor);
    const TPoint top[] = {{Rect.Left, Rect.Bottom}, {Rect.Left, Rect.Top}, {Rect.Right, Rect.Top}};
    Polyline(top);
    FPen->SetColor(BottomColor);
    // Ends at Left - 1 so the bottom line also covers the Left column.
    const TPoint bottom[] = {
        {Rect.Right, Rect.Top}, {Rect.Right, Rect.Bottom}, {Rect.Left - 1, Rect.Bottom}};
    Polyline(bottom);
    // Each pass moves one pixel inwards. For example, {0,0,10,10} with Width 2 draws at offsets 0
    // and 1 and returns {2,2,8,8}.
    Rect.Left++;
    Rect.Top++;
    Rect.Right--;
    Rect.Bottom--;
  }
  Rect.Right++;
  Rect.Bottom++;
}

void TDodCanvas::DrawShadow(const TDodShadow& Shadow, const TShadowShape& Shape) {
  const TColor c = Shadow.Color();
  {
    TNotifyBatch batch(*FBrush);
    // The shadow is a flat fill in its colour; a visible pen is made solid in the same colour, and
    // a clear one stays clear.
    FBrush->SetStyle(bsSolid);
    FBrush->SetColor(c);
    if (FBrush->IsGradientVisible()) FBrush->Gradient().SetVisible(false);
  }
  if (FPen->Style() != psClear) {
    TNotifyBatch batch(*FPen);
    FPen->SetStyle(psSolid);
    FPen->SetColor(c);
  }
  const TRect& R = Shape.R;
  switch (Shape.Kind) {
    case TShadowShape::skPolygon:
      Polygon(Shape.Points);
      break;
    case TShadowShape::skEllipse:
      if (Shadow.Smooth()) {
        // A soft edge without blurring: dark in the middle, light at the rim.
        const TColor rgb = SystemColor(c);
        auto channel = [](unsigned v, int d) { return unsigned(std::clamp(int(v) + d, 0, 255)); };
        // Channels clamp to 0..255. For example, RGB(200,100,50) gives dark (72,0,0) and light
        // (232,132,82); black uses silver for the light rim.
        const TColor dark = RGBColor(channel(GetRValue(rgb), -128), channel(GetGValue(rgb), -128),
                                     channel(GetBValue(rgb), -128));
        const TColor light = rgb == clBlack ? clSilver
                                            : RGBColor(channel(GetRValue(rgb), 32),
                                                       channel(GetGValue(rgb), 32),
                                                       channel(GetBValue(rgb), 32));
        // The clip and the fill are one pixel larger to the right and bottom so that R.Right and
        // R.Bottom are included; UnClipRectangle then lifts the clip.
        ClipEllipse(TRect{R.Left, R.Top, R.Right + 1, R.Bottom + 1});
        GradientFill(TRect{R.Left, R.Top, R.Right + 1, R.Bottom + 1}, dark, light, gdRadial);
        UnClipRectangle();
      } else {
        Ellipse(R);
      }
      break;
    case TShadowShape::skRoundRect:
      // A round rectangle with corner size 0 is filled as a plain rectangle.
      if (Shape.RoundSize != 0) {
        RoundRect(R, Shape.RoundSize, Shape.RoundSize);
        break;
      }
      [[fallthrough]];
    case TShadowShape::skRect:
      FillRect(R);
      break;
  }
}

// --- text measures --------------------------------------------------------------------

namespace {
int ShadowExtra(const TDodFont& f, bool horizontal) {
  int extra = 0;
  // Sizes are taken as absolute values, so a shadow cast up or left widens the text as much as one
  // cast down or right; shadow and emboss add up.
  if (f.IsShadowVisible())
    extra += std::abs(horizontal ? f.ShadowOrNull()->HorizSize() : f.ShadowOrNull()->VertSize());
  if (f.IsEmbossVisible())
    extra += std::abs(horizontal ? f.EmbossOrNull()->HorizSize() : f.EmbossOrNull()->VertSize());
  return extra;
}
}  // namespace

int TDodCanvas::TextWidth(std::string_view St) {
  TDeviceContext* dc = Handle();
  const int w = dc ? dc->GetTextExtent(St).Width : 0;
  return w + ShadowExtra(*FFont, true);
}

int TDodCanvas::TextHeight(std::string_view St) {
  TDeviceContext* dc = Handle();
  const int h = dc ? dc->GetTextExtent(St).Height : 0;
  return h + ShadowExtra(*FFont, false);
}

TSizeFloat TDodCanvas::TextSize(std::string_view St) {
  TDeviceContext* dc = Handle();
  const TDeviceSize s = dc ? dc->GetTextExtent(St) : TDeviceSize{};
  return {double(s.Width + ShadowExtra(*FFont, true)), double(s.Height + ShadowExtra(*FFont, false))};
}

// --- transparency ---------------------------------------------------------------------

std::unique_ptr<TDodBlend> TDodCanvas::BeginBlending(const TRect& R, TDodTransparency T) {
  // The previous value is saved for EndBlending to restore.
  ITranspStack.push_back(Transparency);
  // Opacities multiply: 50 inside 50 leaves a quarter, so 75.
  const long double opacity =
      (100.0L - std::min<int>(Transparency, 100)) * (100.0L - std::min<int>(T, 100)) / 100.0L;
  Transparency = TDodTransparency(100 - Round(opacity));
  return std::make_unique<TDodBlend>(*this, R);
}

void TDodCanvas::EndBlending(std::unique_ptr<TDodBlend> Blend) {
  // Mixing happens at the combined transparency before the blend is destroyed and the outer value
  // restored; a null blend skips the mixing but still pops.
  if (Blend) Blend->DoBlend(Transparency);
  Blend.reset();
  if (!ITranspStack.empty()) {
    Transparency = ITranspStack.back();
    ITranspStack.pop_back();
  }
}

}  // namespace rz
