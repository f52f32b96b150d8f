/*
 * Implements the shape base classes of a panel. TDodCustomShapeBrushPen holds brush, pen and
 * visibility, and its change event invalidates the parent panel. TDodCustomShape adds font,
 * shadow, child shapes and parts made on first use (corners, emboss, picture, callout). Assign
 * copies another shape part by part and resets parts the source never made, while ReadProperty
 * routes stored form paths to those parts by their head. CalcChildrenBounds grows an auto-sized
 * shape from its visible children, and IsPointInside hit-tests the box, rotated when an angle is
 * set.
 */
#include "chart/shapes/DodCustomShape.h"

#include <algorithm>
#include <climits>

#include "chart/panel/CustomDodPanel.h"
#include "chart/shapes/ShapeGeometry.h"
#include "chart/attributes/PixelSettings.h"
#include "platform/vcl/FormValue.h"

namespace rz {

// ---- TDodCustomShapeBrushPen ---------------------------------------------------------

TDodCustomShapeBrushPen::TDodCustomShapeBrushPen(TCustomDodPanel* AOwner)
    : TChangeNotifier([this] { Repaint(); }), FParent(AOwner) {
  // Brush and pen get Forwarder() as their change event. The notifier's own event here is Repaint,
  // which invalidates the parent panel when one is set.
  FBrush = std::make_unique<TDodBrush>(Forwarder());
  FPen = std::make_unique<TDodPen>(Forwarder());
}

TDodCustomShapeBrushPen::~TDodCustomShapeBrushPen() = default;

void TDodCustomShapeBrushPen::Repaint() {
  if (FParent) FParent->Invalidate();
}

// Copies only brush, pen and visibility. The shape-level Assign calls it last.
void TDodCustomShapeBrushPen::AssignBrushPen(const TDodCustomShapeBrushPen& Source) {
  FBrush->Assign(*Source.FBrush);
  FPen->Assign(*Source.FPen);
  SetVisible(Source.FVisible);
}

bool TDodCustomShapeBrushPen::ReadProperty(const std::string& Path, const TFormValue& Value) {
  const TPropertyPath p = SplitPropertyPath(Path);
  if (!p.Tail.empty()) {
    if (p.Head == "Brush") return FBrush->ReadProperty(p.Tail, Value);
    // Frame is read as another name for the pen. A dotted path with any other head is rejected
    // here rather than treated as Visible.
    if (p.Head == "Pen" || p.Head == "Frame") return FPen->ReadProperty(p.Tail, Value);
    return false;
  }
  if (Path == "Visible") {
    SetVisible(Value.AsBoolean());
    return true;
  }
  return false;
}

// ---- TDodCustomShape: construction and parts -------------------------------------------

TDodCustomShape::TDodCustomShape(TCustomDodPanel* AOwner) : TDodCustomShapeBrushPen(AOwner) {
  // The chart may still be under construction: defaults are not reported.
  FShadow = std::make_unique<TDodShadow>();
  // The qualified call uses this class's version without virtual dispatch.
  TDodCustomShape::InitShadowDefaults();
  FShadow->SetOnChange(Forwarder());
  FFont = std::make_unique<TDodFont>(Forwarder());
  FChildren = std::make_unique<TDodShapes>(Forwarder());
}

TDodCustomShape::~TDodCustomShape() = default;

void TDodCustomShape::InitShadowDefaults() {
  FShadow->SetShadowDefaults(FShadow->Visible(), clBlack, 3);
}

void TDodCustomShape::InitEmbossDefaults(TDodEmboss& AEmboss) {
  AEmboss.SetShadowDefaults(AEmboss.Visible(), clBlack, 3);
}

TDodCorners& TDodCustomShape::Corners() {
  // Corners, emboss, picture and callout are made on first access, so a shape that never touches
  // them holds none.
  if (!FCorners) FCorners = std::make_unique<TDodCorners>(Forwarder());
  return *FCorners;
}

TDodEmboss& TDodCustomShape::Emboss() {
  if (!FEmboss) {
    FEmboss = std::make_unique<TDodEmboss>();
    // Defaults are not a change of the shape: the notification is attached afterwards.
    InitEmbossDefaults(*FEmboss);
    FEmboss->SetOnChange(Forwarder());
  }
  return *FEmboss;
}

TBackImage& TDodCustomShape::Picture() {
  if (!FPicture) FPicture = std::make_unique<TBackImage>(Forwarder());
  return *FPicture;
}

TShapeCallout& TDodCustomShape::ShapeCallout() {
  if (!FCallout) FCallout = std::make_unique<TShapeCallout>(Forwarder());
  return *FCallout;
}

// Gives the kind of child that AddChild and Assign create, each with this shape's panel.
std::unique_ptr<TDodShape> TDodCustomShape::ChildShapeClass() const {
  return std::make_unique<TDodShape>(FParent);
}

TDodShape& TDodCustomShape::AddChild() {
  std::unique_ptr<TDodShape> child = ChildShapeClass();
  child->SetParenrUzedo(FParent);
  // The child is tied to this shape's panel before it is added.
  return FChildren->Add(std::move(child));
}

void TDodCustomShape::SetParenrUzedo(TCustomDodPanel* Value) {
  TDodCustomShapeBrushPen::SetParenrUzedo(Value);
  // The new panel is also passed to every direct child.
  for (int i = 0; i < FChildren->Count(); ++i) (*FChildren)[i].SetParenrUzedo(Value);
}

// ---- settings ------------------------------------------------------------------------

void TDodCustomShape::SetRoundSize(int v) {
  TNotifyBatch batch(*this);
  SetField(FRoundSize, v);
  // A positive size also switches the style to round rectangle, while 0 or less leaves the style
  // alone. Example: SetRoundSize(10) stores 10 and sets fosRoundRectangle.
  if (v > 0) SetShapeStyle(fosRoundRectangle);
}

void TDodCustomShape::SetTransparency(int v) {
  SetField(FTransparency, TDodTransparency(std::clamp(v, 0, 100)));
}

// Left stays fixed: with Left 20, SetWidth(50) moves Right to 70.
void TDodCustomShape::SetWidth(int v) { SetField(ShapeBounds.Right, ShapeBounds.Left + v); }

void TDodCustomShape::SetHeight(int v) { SetField(ShapeBounds.Bottom, ShapeBounds.Top + v); }

void TDodCustomShape::MoveTo(int x, int y) {
  // Keeps the width and height and shifts the box to (x, y).
  const TRect moved{x, y, x + ShapeBounds.Width(), y + ShapeBounds.Height()};
  SetField(ShapeBounds, moved);
}

void TDodCustomShape::Assign(const TDodCustomShape& S) {
  if (&S == this) return;
  TNotifyBatch batch(*this);
  SetAlignment(S.FAlignment);
  SetAngle(S.FAngle);
  SetAutoSize(S.FAutoSize);
  SetBevel(S.FBevel);
  SetBevelWidth(S.FBevelWidth);
  // Our children are dropped and rebuilt as copies of S's, not matched one to one.
  FChildren->Clear();
  for (int i = 0; i < S.FChildren->Count(); ++i) {
    // Copied before it joins our chart, so that its settings are not each a repaint.
    std::unique_ptr<TDodShape> child = ChildShapeClass();
    child->SetParenrUzedo(nullptr);
    child->Assign((*S.FChildren)[i]);
    child->SetParenrUzedo(FParent);
    FChildren->Add(std::move(child));
  }
  SetChildLayout(S.FChildLayout);
  SetColor(S.FColor);
  // A part the source never created holds its defaults: ours goes back to them.
  if (S.FCorners)
    Corners().Assign(*S.FCorners);
  else if (FCorners)
    FCorners->Assign(TDodCorners());
  FFont->Assign(*S.FFont);
  SetShapeStyle(S.FShapeStyle);
  if (S.FPicture)
    Picture().Assign(*S.FPicture);
  else if (FPicture)
    FPicture->Assign(TBackImage());
  // SetRoundSize would force fosRoundRectangle for a positive size and override a source that
  // pairs a RoundSize with another style. The field is therefore set directly, after the style.
  SetField(FRoundSize, S.FRoundSize);  // the style is copied as it stands
  if (S.FEmboss) {
    Emboss().Assign(*S.FEmboss);
  } else if (FEmboss) {
    TDodEmboss defaults;
    // The defaults are built the same way Emboss() builds them, so ours matches a freshly created
    // emboss.
    InitEmbossDefaults(defaults);
    FEmboss->Assign(defaults);
  }
  FShadow->Assign(*S.FShadow);
  if (S.FCallout)
    ShapeCallout().Assign(*S.FCallout);
  else if (FCallout)
    FCallout->Assign(TShapeCallout());
  SetTransparent(S.FTransparent);
  SetTransparency(S.FTransparency);
  // Brush, pen and Visible are copied last.
  AssignBrushPen(S);
}

// ---- stored settings -----------------------------------------------------------------

bool TDodCustomShape::ReadProperty(const std::string& Path, const TFormValue& Value) {
  const TPropertyPath p = SplitPropertyPath(Path);
  if (!p.Tail.empty()) {
    if (p.Head == "Font") return FFont->ReadProperty(p.Tail, Value);
    if (p.Head == "Shadow") return FShadow->ReadProperty(p.Tail, Value);
    // Emboss, Corners and ShapeCallout are created when a stored value for them is read.
    if (p.Head == "Emboss") return Emboss().ReadProperty(p.Tail, Value);
    if (p.Head == "Corners") return Corners().ReadProperty(p.Tail, Value);
    if (p.Head == "Gradient") return Gradient().ReadProperty(p.Tail, Value);
    if (p.Head == "ShapeCallout") return ShapeCallout().ReadProperty(p.Tail, Value);
    // Other dotted heads, such as Brush, Pen and Frame, go to the base with the full path.
    return TDodCustomShapeBrushPen::ReadProperty(Path, Value);
  }
  if (Path == "Alignment") {
    SetAlignment(Value.AsEnumOf<TAlignment>({"taLeftJustify", "taRightJustify", "taCenter"}));
  } else if (Path == "Angle") {
    SetAngle(Value.AsInteger());
  } else if (Path == "AutoSize") {
    SetAutoSize(Value.AsBoolean());
  } else if (Path == "Bevel") {
    SetBevel(Value.AsEnumOf<TBevelCut>({"bvNone", "bvLowered", "bvRaised", "bvSpace"}));
  } else if (Path == "BevelWidth") {
    SetBevelWidth(PixelSizeSetting(Value));
  } else if (Path == "ChildLayout") {
    SetChildLayout(Value.AsEnumOf<TDodShapeLayout>({"slTopBottom", "slLeftRight"}));
  } else if (Path == "Color") {
    SetColor(Value.AsColor());
  } else if (Path == "RoundSize") {
    SetRoundSize(PixelSizeSetting(Value));
  } else if (Path == "ShapeStyle") {
    SetShapeStyle(
        Value.AsEnumOf<RUzedoObjectShapeStyle>({"fosRectangle", "fosRoundRectangle", "fosEllipse"}));
  } else if (Path == "Transparent") {
    SetTransparent(Value.AsBoolean());
  } else if (Path == "Transparency") {
    // Read within 0 to 100. SetTransparency clamps again for direct calls.
    SetTransparency(Value.AsIntegerIn(0, 100));
  } else if (Path == "ShadowColor") {
    SetShadowColor(Value.AsColor());
  } else if (Path == "ShadowSize") {
    SetShadowSize(PixelOffsetSetting(Value));
  } else {
    return TDodCustomShapeBrushPen::ReadProperty(Path, Value);
  }
  return true;
}

// ---- layout and hit test ---------------------------------------------------------------

int TDodCustomShape::ChildrenStart() const {
  // The edge along which children are stacked: Top for slTopBottom, Left for slLeftRight.
  return FChildLayout == slTopBottom ? ShapeBounds.Top : ShapeBounds.Left;
}

void TDodCustomShape::CalcChildrenBounds(TCustomDodPanel* Panel) {
  // Only auto-sized shapes are resized. The box collapses to zero size at its top-left corner,
  // then grows by each visible child.
  if (!FAutoSize) return;
  ShapeBounds.Right = ShapeBounds.Left;
  ShapeBounds.Bottom = ShapeBounds.Top;
  for (int i = 0; i < FChildren->Count(); ++i) {
    TDodShape& child = (*FChildren)[i];
    if (!child.Visible()) continue;
    // Each child sizes itself first, so its Width and Height are current when read.
    child.CalcChildrenBounds(Panel);
    const int w = child.Width(), h = child.Height();
    if (FChildLayout == slLeftRight) {
      ShapeBounds.Right += w;
      ShapeBounds.Bottom = std::max(ShapeBounds.Bottom, ShapeBounds.Top + h);
    } else {
      // Example with slTopBottom: visible children of 40 by 10 and 30 by 20, at Left 0 and Top 0,
      // leave Bottom at 30 and Right at 40. With no visible children the box stays empty.
      ShapeBounds.Bottom += h;
      ShapeBounds.Right = std::max(ShapeBounds.Right, ShapeBounds.Left + w);
    }
  }
}

bool TDodCustomShape::IsPointInside(const TPoint& P, const TRect& Rect) const {
  // When unrotated, points on any of the four edges count as inside.
  if (FAngle == 0)
    return P.X >= Rect.Left && P.X <= Rect.Right && P.Y >= Rect.Top && P.Y <= Rect.Bottom;
  TFourPoints corners;
  // When rotated, the test treats the box's corners, turned by FAngle, as a polygon.
  RotatedCorners(Rect, FAngle, corners);
  return PointInPolygon(P, corners);
}

}  // namespace rz
