/*
 * Computes where a shape's shadow or emboss falls and has the canvas paint it, through a
 * transparent blend when one is needed. Each drawing form saves the pen's style and colour, builds
 * a TShadowShape displaced by ShadowRect, and hands it to TDodCanvas::DrawShadow between BeginDraw
 * and EndDraw. BeginDraw and EndDraw open and close the blend kept in IBlend and ITransp. The pen
 * is restored afterwards even when nothing was drawn.
 */
#include "chart/attributes/DodShadow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "chart/canvas/DodCanvas.h"
#include "platform/base/Rounding.h"
#include "chart/attributes/PixelSettings.h"
#include "platform/vcl/FormValue.h"

namespace rz {

TDodShadow::TDodShadow(TNotifyEvent AOnChange) : TChangeNotifier(std::move(AOnChange)) {}

TDodShadow::~TDodShadow() = default;

// All nine stored fields pass through their setters within one TNotifyBatch. BlurSize, ZPosition
// and the Default values are not copied.
void TDodShadow::Assign(const TDodShadow& S) {
  if (&S == this) return;
  TNotifyBatch batch(*this);
  SetClip(S.FClip);
  SetColor(S.FColor);
  SetDirection(S.FDirection);
  SetHorizSize(S.FHorizSize);
  SetSmooth(S.FSmooth);
  SetSmoothBlur(S.FSmoothBlur);
  SetTransparency(S.FTransparency);
  SetVertSize(S.FVertSize);
  SetVisible(S.FVisible);
}

// HorizSize -3 and VertSize 5 give 5.
int TDodShadow::Size() const { return std::max(std::abs(FHorizSize), std::abs(FVertSize)); }

void TDodShadow::SetSize(int v) {
  TNotifyBatch batch(*this);
  SetHorizSize(v);
  SetVertSize(v);
}

// The defaults are stored before the setters run, so right after this call IsColorStored,
// IsVisibleStored and both size checks report false.
void TDodShadow::SetShadowDefaults(bool AVisible, TColor AColor, int ASize) {
  TNotifyBatch batch(*this);
  DefaultVisible = AVisible;
  DefaultColor = AColor;
  DefaultSize = ASize;
  SetVisible(AVisible);
  SetColor(AColor);
  SetSize(ASize);
}

// Shifts R by the offsets with the signs of the direction, while sdCenter grows R by their
// magnitudes on every side. With R {10,10,20,20}, HorizSize 3 and VertSize 2, sdRightBottom gives
// {13,12,23,22} and sdCenter gives {7,8,23,22}.
TRect TDodShadow::ShadowRect(const TRect& R) const {
  const int h = FHorizSize, v = FVertSize;
  switch (FDirection) {
    case sdLeftTop:
      return {R.Left - h, R.Top - v, R.Right - h, R.Bottom - v};
    case sdLeftBottom:
      return {R.Left - h, R.Top + v, R.Right - h, R.Bottom + v};
    case sdRightTop:
      return {R.Left + h, R.Top - v, R.Right + h, R.Bottom - v};
    case sdRightBottom:
      return {R.Left + h, R.Top + v, R.Right + h, R.Bottom + v};
    case sdCenter:
      return {R.Left - std::abs(h), R.Top - std::abs(v), R.Right + std::abs(h),
              R.Bottom + std::abs(v)};
  }
  return R;
}

namespace {
// The corners of R turned by Angle degrees around its centre.
std::vector<TPoint> Rotated(const TRect& R, double Angle) {
  // Turning {0,0,10,10} by 90 degrees gives centre (5,5), s 1 and c 0, so corner (0,0) lands on
  // (0,10).
  const double cx = (R.Left + R.Right) * 0.5, cy = (R.Top + R.Bottom) * 0.5;
  const double a = Angle * M_PI / 180, s = std::sin(a), c = std::cos(a);
  const TPoint corners[] = {{R.Left, R.Top}, {R.Right, R.Top}, {R.Right, R.Bottom}, {R.Left, R.Bottom}};
  std::vector<TPoint> out;
  for (const auto& p : corners) {
    const double dx = p.X - cx, dy = p.Y - cy;
    // Screen y grows downwards: a positive angle turns counter-clockwise on screen.
    out.push_back({int(Round(cx + dx * c + dy * s)), int(Round(cy - dx * s + dy * c))});
  }
  return out;
}

TRect BoundsOf(const std::vector<TPoint>& pts) {
  // Seeded with the first point, so pts must not be empty. The callers pass either four corners or
  // at least one polygon point.
  TRect r{pts[0].X, pts[0].Y, pts[0].X, pts[0].Y};
  for (const auto& p : pts) {
    r.Left = std::min(r.Left, p.X);
    r.Top = std::min(r.Top, p.Y);
    r.Right = std::max(r.Right, p.X);
    r.Bottom = std::max(r.Bottom, p.Y);
  }
  return r;
}
}  // namespace

bool TDodShadow::BeginDraw(TDodCanvas& ACanvas, const TRect& BlendRect) {
  // A clNone colour or a zero offset draws nothing. Visibility is not checked here.
  if (FColor == clNone || (FHorizSize == 0 && FVertSize == 0)) return false;
  // The shadow's own transparency wins, and 0 falls back to the canvas's. Only a non-zero result
  // opens a blend.
  ITransp = FTransparency != 0 ? FTransparency : ACanvas.Transparency;
  if (ITransp != 0) IBlend = ACanvas.BeginBlending(BlendRect, FTransparency);
  return true;
}

void TDodShadow::EndDraw(TDodCanvas& ACanvas) {
  // Clearing both lets the next BeginDraw start without a leftover blend.
  if (ITransp != 0) ACanvas.EndBlending(std::move(IBlend));
  IBlend.reset();
  ITransp = 0;
}

void TDodShadow::Draw(TDodCanvas& ACanvas, const TRect& Rect, int RoundSize, double Angle, const TRect& Covered) {
  TDodPen& pen = ACanvas.Pen();
  const TPenStyle oldStyle = pen.Style();
  const TColor oldColor = pen.Color();

  // A smooth shadow blends over Rect grown by twice each offset on every side: Rect {10,10,20,20}
  // with offsets 3 and 2 gives {4,6,26,24}.
  TRect blendRect = FSmooth ? TRect{Rect.Left - 2 * std::abs(FHorizSize), Rect.Top - 2 * std::abs(FVertSize),
                                    Rect.Right + 2 * std::abs(FHorizSize),
                                    Rect.Bottom + 2 * std::abs(FVertSize)}
                            : ShadowRect(Rect);
  if (Angle != 0) blendRect = BoundsOf(Rotated(blendRect, Angle));
  if (BeginDraw(ACanvas, blendRect)) {
    TShadowShape shape;
    shape.R = ShadowRect(Rect);
    // A turned shadow becomes the polygon of its turned corners, with R as their bounds. RoundSize
    // is then unused.
    if (Angle != 0) {
      shape.Kind = TShadowShape::skPolygon;
      shape.Points = Rotated(shape.R, Angle);
      shape.R = BoundsOf(shape.Points);
    } else {
      shape.Kind = RoundSize != 0 ? TShadowShape::skRoundRect : TShadowShape::skRect;
      shape.RoundSize = RoundSize;
    }
    shape.Covered = Covered;
    // Whatever the shadow does to the covered pixels is painted over: the blend need
    // not mix them either.
    if (IBlend) IBlend->LeaveOut(Covered);
    ACanvas.DrawShadow(*this, shape);
    EndDraw(ACanvas);
  }
  TNotifyBatch batch(pen);
  pen.SetStyle(oldStyle);
  pen.SetColor(oldColor);
}

void TDodShadow::Draw(TDodCanvas& ACanvas, const TPoint* P, int Count) {
  if (Count <= 0) return;
  TDodPen& pen = ACanvas.Pen();
  const TPenStyle oldStyle = pen.Style();
  const TColor oldColor = pen.Color();
  TShadowShape shape;
  shape.Kind = TShadowShape::skPolygon;
  // The outline moves as a box would towards the shadow's direction (an emboss towards
  // the top left); an outline cannot grow as a centred box does, so sdCenter moves it
  // right and down.
  const TRect d = ShadowRect(TRect{0, 0, 0, 0});
  // With sdLeftTop, HorizSize 3 and VertSize 2 move every point by (-3,-2), while sdCenter moves
  // every point by (3,2).
  const int dx = FDirection == sdCenter ? FHorizSize : d.Left, dy = FDirection == sdCenter ? FVertSize : d.Top;
  for (int i = 0; i < Count; ++i) shape.Points.push_back({P[i].X + dx, P[i].Y + dy});
  shape.R = BoundsOf(shape.Points);
  if (BeginDraw(ACanvas, shape.R)) {
    ACanvas.DrawShadow(*this, shape);
    EndDraw(ACanvas);
  }
  TNotifyBatch batch(pen);
  pen.SetStyle(oldStyle);
  pen.SetColor(oldColor);
}

void TDodShadow::DrawEllipse(TDodCanvas& ACanvas, const TRect& Rect, int DonutPercent,
                             double StartAngle, double EndAngle) {
  TDodPen& pen = ACanvas.Pen();
  const TPenStyle oldStyle = pen.Style();
  const TColor oldColor = pen.Color();
  TShadowShape shape;
  shape.Kind = TShadowShape::skEllipse;
  shape.R = ShadowRect(Rect);
  shape.DonutPercent = DonutPercent;
  if (BeginDraw(ACanvas, shape.R)) {
    ACanvas.DrawShadow(*this, shape);
    EndDraw(ACanvas);
  }
  TNotifyBatch batch(pen);
  pen.SetStyle(oldStyle);
  pen.SetColor(oldColor);
}

TDodEmboss::TDodEmboss(TNotifyEvent AOnChange) : TDodShadow(std::move(AOnChange)) {
  // These fields are set directly, so construction sends no change notice. Because FVisible and
  // DefaultVisible match, IsVisibleStored stays false.
  FVisible = false;
  DefaultVisible = false;
  FDirection = sdLeftTop;
}

bool TDodShadow::ReadProperty(const std::string& Path, const TFormValue& Value) {
  if (Path == "Clip") {
    SetClip(Value.AsBoolean());
  } else if (Path == "Color") {
    SetColor(Value.AsColor());
  } else if (Path == "Direction") {
    SetDirection(Value.AsEnumOf<TShadowDirection>(
        {"sdLeftTop", "sdLeftBottom", "sdRightTop", "sdRightBottom", "sdCenter"}));
  } else if (Path == "HorizSize") {
    SetHorizSize(PixelOffsetSetting(Value));
  } else if (Path == "VertSize") {
    SetVertSize(PixelOffsetSetting(Value));
  } else if (Path == "Size") {
    SetSize(PixelOffsetSetting(Value));
  } else if (Path == "Smooth") {
    SetSmooth(Value.AsBoolean());
  } else if (Path == "SmoothBlur") {
    SetSmoothBlur(PixelSizeSetting(Value));
  } else if (Path == "Transparency") {
    // Clamped before narrowing to the 8-bit type, so a stored 250 becomes 100 rather than
    // wrapping.
    SetTransparency(TDodTransparency(std::clamp(Value.AsInteger(), 0, 100)));
  } else if (Path == "Visible") {
    SetVisible(Value.AsBoolean());
  } else {
    return false;
  }
  return true;
}

}  // namespace rz
