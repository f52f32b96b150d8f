// Framed boxes: the fill, frame, shadow, emboss, picture, rounding, bevel and overall
// transparency that titles, the legend and walls draw their box with. The owner element
// computes the box (ShapeBounds) and what goes inside it; the shape draws the box.
//
//   TChangeNotifier <- TDodCustomShapeBrushPen <- TDodCustomShape <- TDodShape
//
// Every change of a setting, and every change inside the brush, pen, font, shadow and
// the parts created on first read, repaints the shape: its chart is invalidated.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "chart/attributes/ChangeNotifier.h"
#include "chart/attributes/DodBrush.h"
#include "chart/attributes/DodFont.h"
#include "chart/attributes/DodPen.h"
#include "chart/attributes/DodShadow.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/shapes/BackImage.h"
#include "chart/shapes/DodCorners.h"
#include "chart/shapes/DodShapes.h"
#include "chart/shapes/ShapeCallout.h"
#include "chart/shapes/ShapeTypes.h"
#include "platform/base/Types.h"

namespace rz {

class TCustomDodPanel;

// A fill brush, a frame pen and visibility, belonging to a chart.
class TDodCustomShapeBrushPen : public TChangeNotifier {
 public:
  explicit TDodCustomShapeBrushPen(TCustomDodPanel* AOwner = nullptr);
  ~TDodCustomShapeBrushPen() override;
  std::string_view ClassName() const override { return "TDodCustomShapeBrushPen"; }
  // "Brush.*", "Pen.*", "Frame.*" and "Visible".
  bool ReadProperty(const std::string& Path, const TFormValue& Value) override;

  TDodBrush& Brush() const { return *FBrush; }
  // The frame pen; Frame is the same object.
  TDodPen& Pen() const { return *FPen; }
  TDodPen& Frame() const { return *FPen; }

  TCustomDodPanel* ParenrUzedo() const { return FParent; }
  virtual void SetParenrUzedo(TCustomDodPanel* Value) { FParent = Value; }

  bool Visible() const { return FVisible; }
  void SetVisible(bool Value) { SetField(FVisible, Value); }
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool IsVisibleStored() const { return FVisible != DefaultVisible; }

  // Invalidates the chart when there is one.
  virtual void Repaint();

  bool DefaultVisible = true;

 protected:
  // Brush, pen and visibility; part of the derived Assign.
  void AssignBrushPen(const TDodCustomShapeBrushPen& Source);

  std::unique_ptr<TDodBrush> FBrush;
  TCustomDodPanel* FParent = nullptr;
  std::unique_ptr<TDodPen> FPen;
  bool FVisible = true;
};

class TDodShape;

class TDodCustomShape : public TDodCustomShapeBrushPen {
 public:
  // The shadow receives its defaults through InitShadowDefaults. A constructor cannot
  // reach an override, so a subclass with other shadow defaults calls its own
  // InitShadowDefaults from its constructor (SetShadowDefaults replaces value and
  // declared default alike).
  explicit TDodCustomShape(TCustomDodPanel* AOwner = nullptr);
  ~TDodCustomShape() override;
  std::string_view ClassName() const override { return "TDodCustomShape"; }
  bool ReadProperty(const std::string& Path, const TFormValue& Value) override;

  // Copies Alignment, Angle, AutoSize, Bevel, BevelWidth, Children, ChildLayout, Color,
  // Corners, Font, ShapeStyle, Picture, RoundSize, Emboss, Shadow, ShapeCallout,
  // Transparent, Transparency, then Brush, Pen and Visible; one repaint.
  virtual void Assign(const TDodCustomShape& Source);
  // Also gives the chart to every child shape.
  void SetParenrUzedo(TCustomDodPanel* Value) override;

  // ---- drawing ----
  // In ShapeBounds, with Angle, at depth 0.
  void Draw();
  // A rectangle-based box; the first form draws on ParenrUzedo. Nothing without a chart.
  void Draw(const TRect& Rect, double Angle, int AZ);
  void Draw(TCustomDodPanel* Panel, const TRect& Rect, double Angle, int AZ);
  // A box outlined by a polygon.
  void Draw(const TRect& Rect, std::span<const TPoint> Points, double Angle, int AZ);
  void Draw(TCustomDodPanel* Panel, const TRect& Rect, std::span<const TPoint> Points, double Angle,
            int AZ);

  // With AutoSize the box collapses to its top-left point and grows by every visible
  // child (side by side for slLeftRight, stacked for slTopBottom).
  virtual void CalcChildrenBounds(TCustomDodPanel* Panel);
  // Where the first child goes: ShapeBounds.Top (slTopBottom) or Left (slLeftRight).
  virtual int ChildrenStart() const;
  // The class of new child shapes.
  virtual std::unique_ptr<TDodShape> ChildShapeClass() const;
  // A new child of ChildShapeClass on this shape's chart, added last.
  TDodShape& AddChild();

  // Edges included; a rotated box tests against its rotated corners.
  bool IsPointInside(const TPoint& P, const TRect& Rect) const;
  bool IsPointInside(const TPoint& P) const { return IsPointInside(P, ShapeBounds); }

  // Moves ShapeBounds so that its top-left is (x, y), keeping the size.
  void MoveTo(int x, int y);
  void MoveTo(const TPoint& P) { MoveTo(P.X, P.Y); }

  // ---- settings ----
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment v) { SetField(FAlignment, v); }
  int Angle() const { return FAngle; }
  void SetAngle(int v) { SetField(FAngle, v); }
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool v) { SetField(FAutoSize, v); }
  TBevelCut Bevel() const { return FBevel; }
  void SetBevel(TBevelCut v) { SetField(FBevel, v); }
  TBevelWidth BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(TBevelWidth v) { SetField(FBevelWidth, v); }
  TDodShapeLayout ChildLayout() const { return FChildLayout; }
  void SetChildLayout(TDodShapeLayout v) { SetField(FChildLayout, v); }
  TColor Color() const { return FColor; }
  void SetColor(TColor v) { SetField(FColor, v); }
  int RoundSize() const { return FRoundSize; }
  // A size above 0 also makes the box a rounded rectangle (0 leaves the style alone).
  void SetRoundSize(int v);
  RUzedoObjectShapeStyle ShapeStyle() const { return FShapeStyle; }
  void SetShapeStyle(RUzedoObjectShapeStyle v) { SetField(FShapeStyle, v); }
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool v) { SetField(FTransparent, v); }
  bool IsTransparentStored() const { return FTransparent != DefaultTransparent; }
  TDodTransparency Transparency() const { return FTransparency; }
  // Values above 100 count as 100.
  void SetTransparency(int v);
  bool Draw3D() const { return FDraw3D; }
  void SetDraw3D(bool v) { SetField(FDraw3D, v); }

  TDodFont& Font() const { return *FFont; }
  TDodShadow& Shadow() const { return *FShadow; }
  TDodGradient& Gradient() const { return FBrush->Gradient(); }
  TDodShapes& Children() const { return *FChildren; }
  bool IsChildrenStored() const { return !FChildren->Empty(); }

  // Created on first read; the Has queries never create.
  TDodCorners& Corners();
  bool HasCorners() const { return FCorners != nullptr; }
  TDodEmboss& Emboss();
  bool HasEmboss() const { return FEmboss != nullptr; }
  TBackImage& Picture();
  bool HasPicture() const { return FPicture != nullptr; }
  bool IsPictureStored() const { return HasPicture(); }
  TShapeCallout& ShapeCallout();
  bool HasShapeCallout() const { return FCallout != nullptr; }

  // The shadow's colour and size under their older names.
  TColor ShadowColor() const { return FShadow->Color(); }
  void SetShadowColor(TColor v) { FShadow->SetColor(v); }
  int ShadowSize() const { return FShadow->Size(); }
  void SetShadowSize(int v) { FShadow->SetSize(v); }

  // Of ShapeBounds; writing moves the right or bottom edge.
  int Width() const { return ShapeBounds.Width(); }
  void SetWidth(int v);
  int Height() const { return ShapeBounds.Height(); }
  void SetHeight(int v);

  // Corners of the box as last drawn rotated.
  const TFourPoints& RotatedBounds() const { return FRotatedBounds; }

  // The box, set by the owner.
  TRect ShapeBounds;
  bool DefaultTransparent = false;

 protected:
  // Shape defaults of the shadow: visibility unchanged, black, size 3.
  virtual void InitShadowDefaults();
  // Defaults of the emboss when it is first read: the same values (it stays hidden).
  virtual void InitEmbossDefaults(TDodEmboss& AEmboss);

  // The outline with the current canvas pen and brush.
  virtual void DrawRectBody(TCustomDodPanel& Panel, const TRect& Rect, int AZ, double Angle);
  virtual void DrawPolygonBody(TCustomDodPanel& Panel, std::span<const TPoint> Points, int AZ,
                               double Angle, const TRect& Rect);
  // What the owner draws inside the box (text shapes: their text), after the box and
  // before the children, inside the box's blend.
  virtual void DrawContent(TCustomDodPanel& Panel, const TRect& Rect, double Angle, int AZ) {}
  // The pixels of a rectangle box that its fill paints over opaquely, whatever lay
  // beneath; empty when that cannot be promised. Its shadow and emboss may leave them.
  virtual TRect FillCovers(TCanvas3D& Canvas, const TRect& Rect) const;

 private:
  // The steps shared by rectangle and polygon boxes; Points empty for a rectangle box.
  void DrawBox(TCustomDodPanel& Panel, const TRect& Rect, std::span<const TPoint> Points,
               double Angle, int AZ);
  // Where the box's transparency is applied.
  TRect BlendRect(const TRect& Rect, double Angle) const;
  // Shadow (Sign +1) or emboss (Sign -1) of a rectangle box.
  void DrawShadowOf(TCanvas3D& Canvas, TDodShadow& AShadow, int Sign, const TRect& Rect, double Angle,
                    int AZ, const TRect& Covered);
  void DrawPicture(TCanvas3D& Canvas, const TRect& Rect, std::span<const TPoint> Points);
  void PrepareFill(TCanvas3D& Canvas, const TRect& Rect, std::span<const TPoint> Points);
  void DrawBevel(TCanvas3D& Canvas, const TRect& Rect);
  void DrawChildren(TCustomDodPanel& Panel, const TRect& Rect, int AZ);
  bool HasVisiblePicture() const { return FPicture && FPicture->HasGraphic(); }

  int FAngle = 0;
  bool FAutoSize = true;
  TBevelCut FBevel = bvNone;
  TBevelWidth FBevelWidth = 2;
  std::unique_ptr<TShapeCallout> FCallout;
  std::unique_ptr<TDodShapes> FChildren;
  TDodShapeLayout FChildLayout = slTopBottom;
  TColor FColor = clWhite;
  std::unique_ptr<TDodCorners> FCorners;
  std::unique_ptr<TDodFont> FFont;
  int FRoundSize = 16;
  RUzedoObjectShapeStyle FShapeStyle = fosRectangle;
  bool FTransparent = false;
  TAlignment FAlignment = TAlignment::taLeftJustify;
  std::unique_ptr<TDodEmboss> FEmboss;
  std::unique_ptr<TBackImage> FPicture;
  std::unique_ptr<TDodShadow> FShadow;
  TDodTransparency FTransparency = 0;
  TFourPoints FRotatedBounds{};
  bool FDraw3D = false;
};

// The shape with its settings published (what child shapes and stand-alone boxes are).
class TDodShape : public TDodCustomShape {
 public:
  using TDodCustomShape::TDodCustomShape;
  std::string_view ClassName() const override { return "TDodShape"; }
};

}  // namespace rz
