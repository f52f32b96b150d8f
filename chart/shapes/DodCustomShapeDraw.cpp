// Drawing of framed boxes: blend, shadow and emboss, fill, frame, outline, bevel,
// content and children, in that order.
#include <algorithm>
#include <vector>

#include "chart/panel/CustomDodPanel.h"
#include "chart/shapes/DodCustomShape.h"
#include "chart/shapes/ShapeGeometry.h"

namespace rz {

namespace {

TRect Inflate(const TRect& R, int d) { return {R.Left - d, R.Top - d, R.Right + d, R.Bottom + d}; }

TRect Union(const TRect& A, const TRect& B) {
  return {std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
          std::max(A.Bottom, B.Bottom)};
}

constexpr TColor kBevelWhite = 0xFFFFFF;
constexpr TColor kBevelGray = 0xA0A0A0;

}  // namespace

void TDodCustomShape::Draw() { Draw(FParent, ShapeBounds, FAngle, 0); }

void TDodCustomShape::Draw(const TRect& Rect, double Angle, int AZ) { Draw(FParent, Rect, Angle, AZ); }

void TDodCustomShape::Draw(TCustomDodPanel* Panel, const TRect& Rect, double Angle, int AZ) {
  if (Panel && Panel->HasCanvas()) DrawBox(*Panel, Rect, {}, Angle, AZ);
}

void TDodCustomShape::Draw(const TRect& Rect, std::span<const TPoint> Points, double Angle, int AZ) {
  Draw(FParent, Rect, Points, Angle, AZ);
}

void TDodCustomShape::Draw(TCustomDodPanel* Panel, const TRect& Rect, std::span<const TPoint> Points,
                           double Angle, int AZ) {
  if (Panel && Panel->HasCanvas()) DrawBox(*Panel, Rect, Points, Angle, AZ);
}

// The blend covers the box and the outer half of a thick frame, which would otherwise
// stay opaque. The shadow needs no room in it: a shadow drawn while the canvas has a
// transparency in effect blends itself at that transparency (mixing it in the box's
// blend as well would count the box's transparency twice).
TRect TDodCustomShape::BlendRect(const TRect& Rect, double Angle) const {
  TRect r = Rect;
  if (Angle != 0) {
    TFourPoints p;
    RotatedCorners(Rect, Angle, p);
    r = BoundsOfPoints(p);
  }
  return Inflate(r, FPen->HalfWidth());
}

void TDodCustomShape::DrawBox(TCustomDodPanel& Panel, const TRect& Rect, std::span<const TPoint> Points,
                              double Angle, int AZ) {
  TCanvas3D& c = Panel.Canvas();
  const bool polygon = !Points.empty();
  const bool blending = FTransparency > 0;
  std::unique_ptr<TDodBlend> blend;
  if (blending)
    blend = c.BeginBlending(polygon ? BlendRect(Union(Rect, BoundsOfPoints(Points)), 0) : BlendRect(Rect, Angle),
                            FTransparency);

  if (FTransparent) {
    c.Brush().SetStyle(bsClear);
  } else {
    if (polygon) {
      // The emboss is the shadow's mirror: the same outline towards the other side.
      if (FBrush->Style() != bsClear) {
        if (FShadow->ShouldDraw()) FShadow->Draw(c, Points.data(), int(Points.size()));
        if (FEmboss && FEmboss->ShouldDraw()) FEmboss->Draw(c, Points.data(), int(Points.size()));
      }
    } else {
      const TRect covered = Angle == 0 && !blending ? FillCovers(c, Rect) : TRect{};
      DrawShadowOf(c, *FShadow, 1, Rect, Angle, AZ, covered);
      if (FEmboss) DrawShadowOf(c, *FEmboss, -1, Rect, Angle, AZ, covered);
    }
    PrepareFill(c, Rect, Points);
    c.AssignVisiblePenColor(*FPen, FPen->Color());
    if (polygon)
      DrawPolygonBody(Panel, Points, AZ, Angle, Rect);
    else
      DrawRectBody(Panel, Rect, AZ, Angle);
    if (Angle == 0) DrawBevel(c, Rect);
  }

  DrawContent(Panel, Rect, Angle, AZ);
  DrawChildren(Panel, Rect, AZ);

  // Image filters would work on the saved pixels here; pictures carry none in this
  // chart (TBackImage::FilterCount).
  if (blending) c.EndBlending(std::move(blend));
}

void TDodCustomShape::DrawShadowOf(TCanvas3D& c, TDodShadow& S, int Sign, const TRect& Rect,
                                   double Angle, int AZ, const TRect& Covered) {
  if (!S.ShouldDraw() || FBrush->Style() == bsClear) return;
  TRect r = Rect;
  // A thick frame reaches beyond the box: the shadow grows under it, the emboss shrinks.
  if (FPen->Visible() && FPen->Width() > 1) r = Inflate(r, Sign * (FPen->Width() / 2));
  S.ZPosition = AZ + 2;
  const bool flat = !c.SupportsFullRotation();
  if (flat) c.FrontPlaneBegin();
  if (FShapeStyle == fosEllipse)
    S.DrawEllipse(c, r);
  else
    S.Draw(c, r, FShapeStyle == fosRoundRectangle ? FRoundSize : 0, Angle, Covered);
  if (flat) c.FrontPlaneEnd();
}

TRect TDodCustomShape::FillCovers(TCanvas3D& c, const TRect& Rect) const {
  // A plain rectangle filled with an opaque colour in copy mode, under no clip but a
  // rectangle, paints every pixel inside its one-pixel frame; a pen of one pixel or none
  // stays on that frame. Anything else (rounded or callout outline, 3D, pictures,
  // gradients, hatches, translucent colours, wide pens) promises nothing.
  const TDeviceContext* dc = c.Handle();
  const TColor col = TDodCanvas::SystemColor(FColor);
  if (!dc || c.Metafiling() || FTransparent || FShapeStyle != fosRectangle || (FCallout && FCallout->Side() != calNone) ||
      c.SupportsFullRotation() || FDraw3D || HasVisiblePicture() || FBrush->Style() != bsSolid ||
      FBrush->IsGradientVisible() || FBrush->HasPicture() || FBrush->Bitmap() || FColor == clNone ||
      (col >> 24) != 0 || (FPen->Visible() && FPen->Width() > 1) || dc->GetROP2() != rop2CopyPen)
    return {};
  TRect r{Rect.Left + 1, Rect.Top + 1, Rect.Right - 1, Rect.Bottom - 1};
  TRegion clip;
  if (dc->GetClipRgn(clip)) {
    if (!clip.IsRect()) return {};
    const TRect b = clip.Bounds();
    r = {std::max(r.Left, b.Left), std::max(r.Top, b.Top), std::min(r.Right, b.Right), std::min(r.Bottom, b.Bottom)};
  }
  if (r.Right <= r.Left || r.Bottom <= r.Top) return {};
  return r;
}

// The picture stretched over the box, clipped to the outline: the canvas fills a
// clear-pen shape with its brush's picture.
void TDodCustomShape::DrawPicture(TCanvas3D& c, const TRect& Rect, std::span<const TPoint> Points) {
  if (!Points.empty())
    c.ClipPolygon(Points.data(), int(Points.size()));
  else if (FShapeStyle == fosEllipse)
    c.ClipEllipse(Rect);
  else if (FShapeStyle == fosRoundRectangle)
    c.ClipRectangle(Rect, FRoundSize, FRoundSize);
  else
    c.ClipRectangle(Rect);
  TDodBrush picture;
  picture.Image().SetGraphic(FPicture->Graphic());
  TDodPen none;
  none.Hide();
  c.AssignVisiblePenColor(none, clNone);
  c.AssignBrush(picture, clWhite, clNone);
  c.Rectangle(Rect);
  c.UnClipRectangle();
}

void TDodCustomShape::PrepareFill(TCanvas3D& c, const TRect& Rect, std::span<const TPoint> Points) {
  if (!HasVisiblePicture()) {
    c.AssignBrush(*FBrush, FColor, FBrush->Color());
    return;
  }
  DrawPicture(c, Rect, Points);
  // Only a gradient with see-through colours is laid over the picture.
  bool seeThrough = false;
  if (FBrush->IsGradientVisible() && FBrush->Gradient().HasColors())
    for (const TDodGradientColor& g : FBrush->Gradient().Colors().Items()) seeThrough |= g.Transparency > 0;
  if (seeThrough) {
    c.AssignBrush(*FBrush, FColor, FBrush->Color());
  } else {
    TDodBrush clear;
    clear.SetStyle(bsClear);
    c.AssignBrush(clear);
  }
}

void TDodCustomShape::DrawRectBody(TCustomDodPanel& Panel, const TRect& Rect, int AZ, double Angle) {
  TCanvas3D& c = Panel.Canvas();
  const bool withZ = c.SupportsFullRotation() || FDraw3D;
  if (Angle != 0) {
    RotatedCorners(Rect, Angle, FRotatedBounds);
    if (withZ)
      c.PolygonWithZ(FRotatedBounds, AZ);
    else
      c.Polygon(FRotatedBounds);
    return;
  }
  if (FCallout && FCallout->Side() != calNone) {
    const int s = FShapeStyle == fosRoundRectangle ? FRoundSize : 0;
    const int sizes[4] = {s, s, s, s};
    const std::vector<TPoint> path = OutlinePath(Rect, sizes, FCallout.get());
    if (withZ)
      c.PolygonWithZ(path, AZ);
    else
      c.Polygon(path);
    return;
  }
  if (withZ) {
    switch (FShapeStyle) {
      case fosRectangle: c.RectangleWithZ(Rect, AZ); break;
      case fosEllipse: c.EllipseWithZ(Rect, AZ); break;
      case fosRoundRectangle: c.RoundRectWithZ(Rect, AZ, FRoundSize); break;
    }
    return;
  }
  switch (FShapeStyle) {
    case fosRectangle:
      c.Rectangle(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
      break;
    case fosEllipse:
      c.Ellipse(Rect);
      break;
    case fosRoundRectangle:
      if (FCorners) {
        int sizes[4];
        FCorners->Resolve(FRoundSize, sizes);
        c.Polygon(OutlinePath(Rect, sizes));
      } else {
        c.RoundRect(Rect, FRoundSize, FRoundSize);
      }
      break;
  }
}

void TDodCustomShape::DrawPolygonBody(TCustomDodPanel& Panel, std::span<const TPoint> Points, int AZ,
                                      double Angle, const TRect& Rect) {
  TCanvas3D& c = Panel.Canvas();
  if (c.SupportsFullRotation() || FDraw3D)
    c.PolygonWithZ(Points, AZ);
  else
    c.Polygon(Points);
}

void TDodCustomShape::DrawBevel(TCanvas3D& c, const TRect& Rect) {
  if (FBevel == bvNone) return;
  const int w = std::min({Rect.Height() / 2, Rect.Width() / 2, FBevelWidth});
  const TColor top = FBevel == bvLowered ? kBevelGray : kBevelWhite;
  const TColor bottom = FBevel == bvRaised ? kBevelGray : kBevelWhite;
  TRect r = Rect;
  if (FShapeStyle == fosRoundRectangle && FRoundSize > 0) {
    // A rounded box gets one rounded ring in the top colour, as rounded panels do.
    TDodPen ring;
    TDodBrush clear;
    clear.SetStyle(bsClear);
    c.AssignVisiblePenColor(ring, top);
    c.AssignBrush(clear);
    c.RoundRect(Inflate(r, -1), FRoundSize, FRoundSize);
    return;
  }
  c.Frame3D(r, top, bottom, w);
}

void TDodCustomShape::DrawChildren(TCustomDodPanel& Panel, const TRect& Rect, int AZ) {
  const bool stacked = FChildLayout == slTopBottom;
  // ChildrenStart is relative to ShapeBounds; the box may be drawn elsewhere.
  int pos = ChildrenStart() + (stacked ? Rect.Top - ShapeBounds.Top : Rect.Left - ShapeBounds.Left);
  for (int i = 0; i < FChildren->Count(); ++i) {
    TDodShape& child = (*FChildren)[i];
    if (!child.Visible()) continue;
    const int w = child.Width(), h = child.Height();
    // Placing is layout, not a change: ShapeBounds is written without a repaint.
    if (stacked) {
      int x = Rect.Left;
      if (child.Alignment() == TAlignment::taCenter)
        x = (Rect.Left + Rect.Right - w) / 2;
      else if (child.Alignment() == TAlignment::taRightJustify)
        x = Rect.Right - w;
      child.ShapeBounds = {x, pos, x + w, pos + h};
      pos += h;
    } else {
      child.ShapeBounds = {pos, Rect.Top, pos + w, Rect.Top + h};
      pos += w;
    }
    child.Draw(&Panel, child.ShapeBounds, child.Angle(), AZ);
  }
}

}  // namespace rz
