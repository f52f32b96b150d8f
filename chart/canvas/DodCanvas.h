// The drawing interface every chart element paints through. It owns the chart's pen,
// brush and font, copies chart attributes into them, and expresses what it can through
// other operations (lines from move and line, frames, text measures with shadows,
// transparency nesting). The device work is done by TDodCanvas3D.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "chart/attributes/DodBlend.h"
#include "chart/attributes/DodBrush.h"
#include "chart/attributes/DodFont.h"
#include "chart/attributes/DodGradient.h"
#include "chart/attributes/DodPen.h"
#include "chart/attributes/DodShadow.h"
#include "platform/base/Types.h"
#include "platform/device/DeviceContext.h"
#include "platform/device/Graphics.h"

namespace rz {

enum TCanvasStretchQuality { sqHigh, sqLow };
// Ordinals go to the device unchanged: 1 transparent, 2 opaque.
enum TCanvasBackMode { cbmNone, cbmTransparent, cbmOpaque };

struct TSizeFloat {
  double Width = 0;
  double Height = 0;
};

// What a shadow is cast by, in the shadow's own position.
struct TShadowShape {
  enum TKind { skRect, skRoundRect, skEllipse, skPolygon } Kind = skRect;
  TRect R;                      // the shadow rectangle (bounding box for polygons)
  int RoundSize = 0;            // corner size of skRoundRect
  std::vector<TPoint> Points;   // skPolygon
  int DonutPercent = 0;         // skEllipse: hole size in percent of the ellipse
  // Pixels the caller paints over opaquely before anything reads them: the shadow need
  // not darken them.
  TRect Covered;
};

class TDodCanvas {
 public:
  TDodCanvas();
  virtual ~TDodCanvas();
  TDodCanvas(const TDodCanvas&) = delete;
  TDodCanvas& operator=(const TDodCanvas&) = delete;

  virtual std::string_view ClassName() const { return "TDodCanvas"; }

  // --- attributes --------------------------------------------------------------------
  TDodPen& Pen() { return *FPen; }
  TDodBrush& Brush() { return *FBrush; }
  TDodFont& Font() { return *FFont; }
  TDodGradient& Gradient() { return FBrush->Gradient(); }

  // The platform canvas that receives all output; not owned.
  TCanvas* ReferenceCanvas() const { return FCanvas; }
  virtual void SetReferenceCanvas(TCanvas* Value) { FCanvas = Value; }
  // The device of the reference canvas (it selects its objects first); null without one.
  TDeviceContext* Handle() const;

  virtual void ApplyBrush(TDodBrush& ABrush) = 0;
  virtual void ApplyFont() = 0;
  virtual void ApplyPen() = 0;
  virtual void ApplyPenMode(const TDodPen& APen) = 0;

  // Copy chart attributes into the canvas pen, brush and font, applying each once.
  virtual void AssignBrush(const TDodBrush& ABrush, TColor AColor, TColor ABackColor);
  virtual void AssignVisiblePenColor(const TDodPen& APen, TColor AColor);
  void AssignBrush(const TDodBrush& ABrush) { AssignBrush(ABrush, ABrush.Color(), ABrush.BackColor()); }
  void AssignBrush(const TDodBrush& ABrush, TColor ABackColor) {
    AssignBrush(ABrush, ABrush.Color(), ABackColor);
  }
  void AssignBrushColor(const TDodBrush& ABrush, TColor AColor, TColor ABackColor) {
    AssignBrush(ABrush, AColor, ABackColor);
  }
  void AssignVisiblePen(const TDodPen& APen) { AssignVisiblePenColor(APen, APen.Color()); }
  void AssignFont(const TDodFont& AFont);
  // Black solid pen, white solid brush, default font, white transparent background,
  // alignment 0.
  void ResetState();

  // --- device state ------------------------------------------------------------------
  virtual TColor BackColor() const = 0;
  virtual void SetBackColor(TColor Value) = 0;
  virtual TCanvasBackMode BackMode() const = 0;
  virtual void SetBackMode(TCanvasBackMode Value) = 0;
  virtual unsigned TextAlign() const = 0;
  virtual void SetTextAlign(unsigned Value) = 0;
  virtual void SetCharacterExtra(int Value) = 0;
  virtual bool Monochrome() const = 0;
  virtual void SetMonochrome(bool Value) = 0;
  virtual bool UseBuffer() const = 0;
  virtual void SetUseBuffer(bool Value) = 0;
  virtual bool IsNoBMPGrid() const { return false; }
  virtual bool SupportsFullRotation() const = 0;
  virtual bool SupportsXORMode() const = 0;

  const TRect& Bounds() const { return FBounds; }
  double FontZoom() const { return FFontZoom; }
  void SetFontZoom(double v) { FFontZoom = v; }
  bool Metafiling() const { return FMetafiling; }
  void SetMetafiling(bool v) { FMetafiling = v; }
  TCanvasStretchQuality StretchDrawQuality() const { return FStretchQuality; }
  void SetStretchDrawQuality(TCanvasStretchQuality v) { FStretchQuality = v; }
  bool SupportsAlpha() const { return FSupportsAlpha; }
  bool SupportsConcave() const { return FSupportsConcave; }

  // --- lines -------------------------------------------------------------------------
  virtual void MoveTo(int X, int Y) = 0;
  virtual void LineTo(int X, int Y) = 0;
  virtual void MoveTo(const TPointFloat& P);
  virtual void LineTo(const TPointFloat& P);
  void MoveTo(const TPoint& P) { MoveTo(P.X, P.Y); }
  void LineTo(const TPoint& P) { LineTo(P.X, P.Y); }
  virtual void PrepareQuickLines(bool Enable) {}
  virtual void QuickLineTo(int X, int Y) { LineTo(X, Y); }
  virtual void DoHorizLine(int X0, int X1, int Y);
  virtual void DoVertLine(int X, int Y0, int Y1);
  virtual void Line(int X0, int Y0, int X1, int Y1);
  void Line(const TPoint& FromPoint, const TPoint& ToPoint) {
    Line(FromPoint.X, FromPoint.Y, ToPoint.X, ToPoint.Y);
  }
  virtual void Polyline(std::span<const TPoint> Points) = 0;
  virtual void PolylineFloat(std::span<const TPointFloat> Points);

  // --- filled shapes -----------------------------------------------------------------
  virtual void Rectangle(int X0, int Y0, int X1, int Y1) = 0;
  void Rectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
  void DoRectangle(const TRect& R) { Rectangle(R); }
  virtual void RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3) = 0;
  void RoundRect(const TRect& R, int X, int Y) { RoundRect(R.Left, R.Top, R.Right, R.Bottom, X, Y); }
  virtual void Ellipse(int X1, int Y1, int X2, int Y2) = 0;
  void Ellipse(const TRect& R) { Ellipse(R.Left, R.Top, R.Right, R.Bottom); }
  virtual void Polygon(std::span<const TPoint> Points) = 0;
  virtual void PolygonConcave(std::span<const TPoint> Points) { Polygon(Points); }
  virtual void PolygonFloat(std::span<const TPointFloat> Points);
  virtual void FillRect(const TRect& Rect) = 0;
  virtual void EraseBackground(const TRect& Rect) { FillRect(Rect); }
  // A bevel: TopColor along left and top, BottomColor along right and bottom, Width
  // times inwards; Rect comes back shrunk by Width on every side.
  virtual void Frame3D(TRect& Rect, TColor TopColor, TColor BottomColor, int Width);
  virtual void GradientFill(const TRect& Rect, TColor StartColor, TColor EndColor,
                            TGradientDirection Direction, int Balance = 50, int RadialX = 0,
                            int RadialY = 0) = 0;
  // The shadow of a shape, in the shadow colour; the plain form fills it flat.
  virtual void DrawShadow(const TDodShadow& Shadow, const TShadowShape& Shape);

  // --- text --------------------------------------------------------------------------
  virtual void TextOut(int X, int Y, std::string_view Text) = 0;
  // AllowHtml asks for formatted text, which this canvas writes as plain text.
  void TextOut(int X, int Y, std::string_view Text, bool AllowHtml) { TextOut(X, Y, Text); }
  virtual int TextWidth(std::string_view St);
  virtual int TextHeight(std::string_view St);
  virtual TSizeFloat TextSize(std::string_view St);
  int FontHeight() { return TextHeight("W"); }
  virtual void RotateLabel(int x, int y, std::string_view St, double RotDegree,
                           bool AllowHTML = false) = 0;

  // --- clipping ----------------------------------------------------------------------
  virtual void ClipRectangle(const TRect& Rect) = 0;
  virtual void ClipRectangle(const TRect& Rect, int RoundX, int RoundY) = 0;
  virtual void ClipEllipse(const TRect& Rect, bool Inverted = false) = 0;
  virtual void ClipPolygon(const TPoint* Points, int NumPoints, bool DiffRegion = false) = 0;
  virtual void UnClipRectangle() = 0;

  // --- transparency ------------------------------------------------------------------
  // Pushes Transparency, combines it with T (nested transparencies multiply their
  // opacities) and saves the pixels under R. Null when nothing can be blended.
  virtual std::unique_ptr<TDodBlend> BeginBlending(const TRect& R, TDodTransparency T);
  // Mixes the saved pixels back at the transparency in effect and pops it.
  virtual void EndBlending(std::unique_ptr<TDodBlend> Blend);

  virtual void DrawCheckBox(int x, int y, bool Checked, TColor ABackColor,
                            bool CheckBox = true) = 0;
  // Marks the picture as needing a redraw.
  virtual void Invalidate() {}

  // --- colours -----------------------------------------------------------------------
  // clNone gives black; system colours resolve to RGB; anything else is unchanged.
  static TColor SystemColor(TColor AColor);
  static std::uint8_t ColorAlpha(TColor AColor) { return std::uint8_t(AColor >> 24); }
  static TColor ColorFrom(TColor AColor, std::uint8_t Alpha) {
    return (AColor & 0x00FFFFFF) | (TColor(Alpha) << 24);
  }

  // The transparency in effect for what is being drawn now (0..100).
  TDodTransparency Transparency = 0;
  bool IZoomText = true;
  bool IUseTextCenter = false;
  TPoint ITextCenter;

 protected:
  // Font size the canvas font takes from AFont times Factor and the font zoom.
  void AssignFontScaled(const TDodFont& AFont, double Factor);

  std::unique_ptr<TDodBrush> FBrush;
  TCanvas* FCanvas = nullptr;
  std::unique_ptr<TDodFont> FFont;
  std::unique_ptr<TDodPen> FPen;
  TCanvasStretchQuality FStretchQuality = sqHigh;
  bool FMetafiling = false;
  bool IChangingFont = false;
  std::vector<TDodTransparency> ITranspStack;
  TRect FBounds;
  double FFontZoom = 100;
  bool FSupportsAlpha = false;
  bool FSupportsConcave = false;
};

}  // namespace rz
