// The canvas on the platform device: draws off screen into a reused bitmap, copies the
// finished picture to the window in one step, and maps positions with depth (identity
// for flat charts, an oblique projection for orthogonal 3D).
#pragma once

#include <memory>

#include "chart/canvas/Canvas3D.h"
#include "platform/device/Graphics.h"

namespace rz {

class TDodCanvas3D : public TCanvas3D, private TPixelKeeper {
 public:
  TDodCanvas3D();
  ~TDodCanvas3D() override;

  static TCanvasClass StaticClass();
  std::string_view ClassName() const override { return "TDodCanvas3D"; }
  TCanvasClass ClassType() const override { return StaticClass(); }
  std::string_view Description() const override { return "GDI"; }

  // --- a paint -----------------------------------------------------------------------
  TRect InitWindow(TCanvas* DestCanvas, TView3DOptions* A3DOptions, TColor ABackColor, bool Is3D,
                   const TRect& UserRect) override;
  void Projection(int MaxDepth, const TRect& ABounds, const TRect& Rect) override;
  void ShowImage(TCanvas* DestCanvas, TCanvas* DefaultCanvas, const TRect& UserRect) override;
  // The picture may have been drawn in the window surface's memory: the buffer takes
  // its own copy and the surface keeps what it showed.
  void KeepImage() override {
    if (FBitmap) FBitmap->Pixels().Unplace();
  }
  bool ReDrawBitmap() override;
  bool RenderToBitmap(TBitmap& ABitmap, const TRect& R) override;
  void Invalidate() override { FDirty = true; }
  bool Dirty() const { return FDirty; }

  // The off-screen buffer holding the last picture (null before the first buffered
  // paint).
  TBitmap* Bitmap() const {
    TakeBackPicture();
    return FBitmap.get();
  }
  void FreeBitmap();
  // Copies the whole buffer with its top-left at (X, Y).
  void CopyBitmapTo(int X, int Y, TCanvas& Canvas);

  bool UseBuffer() const override { return FBufferedDisplay; }
  void SetUseBuffer(bool Value) override;
  bool Monochrome() const override { return FMonochrome; }
  void SetMonochrome(bool Value) override;

  // --- device state ------------------------------------------------------------------
  TColor BackColor() const override;
  void SetBackColor(TColor Value) override;
  TCanvasBackMode BackMode() const override;
  void SetBackMode(TCanvasBackMode Value) override;
  unsigned TextAlign() const override;
  void SetTextAlign(unsigned Value) override;
  void SetCharacterExtra(int Value) override;
  bool SupportsFullRotation() const override { return false; }
  bool SupportsXORMode() const override { return true; }

  void ApplyBrush(TDodBrush& ABrush) override;
  void ApplyFont() override;
  void ApplyPen() override;
  void ApplyPenMode(const TDodPen& APen) override;

  // --- mapping -----------------------------------------------------------------------
  bool Is3D() const override { return FIs3D || FIsOrthogonal; }
  using TCanvas3D::Calculate3DPosition;
  TPoint Calculate3DPosition(int x, int y, int z) const override;
  TPointFloat Calculate3DPosition(const TPointFloat& P, double zPos) const override;
  TPoint Calculate2DPosition(int x, int y, int z) const override;
  void DisableRotation() override;
  void EnableRotation() override;

  // --- drawing -----------------------------------------------------------------------
  using TDodCanvas::LineTo;
  using TDodCanvas::MoveTo;
  void MoveTo(int X, int Y) override;
  void LineTo(int X, int Y) override;
  void PrepareQuickLines(bool Enable) override;
  void QuickLineTo(int X, int Y) override;
  using TCanvas3D::Polyline;
  void Polyline(std::span<const TPoint> Points) override;
  using TCanvas3D::Rectangle;
  void Rectangle(int X0, int Y0, int X1, int Y1) override;
  using TDodCanvas::RoundRect;
  void RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3) override;
  using TDodCanvas::Ellipse;
  void Ellipse(int X1, int Y1, int X2, int Y2) override;
  void Polygon(std::span<const TPoint> Points) override;
  void FillRect(const TRect& Rect) override;
  void GradientFill(const TRect& Rect, TColor StartColor, TColor EndColor,
                    TGradientDirection Direction, int Balance = 50, int RadialX = 0,
                    int RadialY = 0) override;
  void DrawShadow(const TDodShadow& Shadow, const TShadowShape& Shape) override;

  using TDodCanvas::TextOut;
  void TextOut(int X, int Y, std::string_view Text) override;
  void TextOut3D(int x, int y, int z, std::string_view Text, bool AllowHTML = false) override;
  void RotateLabel(int x, int y, std::string_view St, double RotDegree,
                   bool AllowHTML = false) override;

  void ClipRectangle(const TRect& Rect) override;
  void ClipRectangle(const TRect& Rect, int RoundX, int RoundY) override;
  void ClipEllipse(const TRect& Rect, bool Inverted = false) override;
  void ClipPolygon(const TPoint* Points, int NumPoints, bool DiffRegion = false) override;
  void UnClipRectangle() override;

  void DrawCheckBox(int x, int y, bool Checked, TColor ABackColor, bool CheckBox = true) override;

  // Canvas-wide text quality (fqBest: antialiased).
  TFontQuality FontQuality = fqBest;
  // Rotation of single characters in rotated text, degrees.
  double CharacterAngle = 0;
  int XCenterOffset = 0;
  int YCenterOffset = 0;
  void* Tag = nullptr;

 protected:
  // The device font for the canvas font: height from the size, quality by the table.
  TDeviceFont MakeDeviceFont() const;
  TDeviceFontQuality DeviceQuality() const;
  // Writes Text at (X, Y) with its shadow and emboss; the device font is selected.
  void DrawText(TDeviceContext& dc, int X, int Y, std::string_view Text);
  // Blurs the buffer inside R, Steps times (smooth text shadows).
  void BlurArea(const TRect& R, int Steps);
  // Fills the shape's clip with the picture or gradient layers; answers whether the
  // device shape must be drawn without fill afterwards.
  bool FillLayers(const TRect& Bounds, const TRegion* ShapeClip);
  void EndFillLayers(bool ClearedBrush);

  double s1 = 0, s2 = 0, s3 = 0, c1 = 1, c2 = 1, c3 = 1;
  double c2s3 = 0, c2c3 = 1, tempXX = 0, tempYX = 0, tempXZ = 0, tempYZ = 0;
  bool FWas3D = false;
  std::unique_ptr<TBitmap> FBitmap;
  // A finished picture goes to the window by exchanging the buffer's pixels with the
  // window surface's rather than by copying them. The surface then holds the picture
  // for the buffer: FPictureSurface, drawn on through FPictureWindow, kept by this
  // canvas so that the picture is copied back into the buffer before anything changes
  // the surface. Until then the window shows the picture and a repaint from the buffer
  // has nothing to do; when the next picture is drawn for the same window, buffer and
  // surface are exchanged back.
  mutable TCanvas* FPictureWindow = nullptr;
  mutable TDeviceBitmap* FPictureSurface = nullptr;
  // The surface that can take the picture over from ShowImage: the window's own canvas,
  // drawing without a clip on a surface of the buffer's size, the picture at its top-left.
  TDeviceBitmap* SurfaceTakingPicture(TCanvas* DestCanvas, TCanvas* DefaultCanvas, const TRect& UserRect) const;
  void HandOverPicture(TCanvas* Window, TDeviceBitmap& Surface);
  // Gives the buffer the picture back from the surface holding it: a copy, so that the
  // window keeps showing it, or (Exchange) the two exchange their pixels again.
  void TakeBackPicture(bool Exchange = false) const;
  void BeforeChange(const TDeviceBitmap& Surface) override;
  bool FMonochrome = false;
  TDeviceContext* IFastLine = nullptr;
  bool IHasPerspec = false;
  bool IHasTilt = false;
  double IOrthoX = 1;
  double IOrthoY = 1;
  double IZoomPerspec = 0;
  bool FBufferedDisplay = true;
  bool FDirty = true;
  bool FIs3D = false;
  bool IKeepBitmap = false;
  TFourPoints IPoints{};
  double IZoomFactor = 1;
  bool Pie3DUsingArcs = false;

 private:
  TBrushStyle ISavedBrushStyle = bsSolid;
};

}  // namespace rz
