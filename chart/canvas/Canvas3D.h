// The canvas with depth: positions with z, 3D lines and planes, and the begin and end
// of a paint. Without a projection every 3D operation is its 2D counterpart at x, y.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "chart/attributes/View3DOptions.h"
#include "chart/canvas/DodCanvas.h"

namespace rz {

class TCanvas3D;

// A class reference: what is needed to create a canvas of a class chosen at run time.
struct TCanvasClassInfo {
  std::string_view Name;  // the class name, e.g. "TDodCanvas3D"
  std::unique_ptr<TCanvas3D> (*Create)();
  bool (*IsAvailable)();
};
using TCanvasClass = const TCanvasClassInfo*;

using TFourPoints = TPoint[4];

class TCanvas3D : public TDodCanvas {
 public:
  TCanvas3D();
  ~TCanvas3D() override;

  std::string_view ClassName() const override { return "TCanvas3D"; }
  // The class this canvas was created from.
  virtual TCanvasClass ClassType() const = 0;
  // Creates a canvas of the given class (the virtual constructor).
  static std::unique_ptr<TCanvas3D> Create(TCanvasClass AClass) { return AClass->Create(); }
  virtual std::string_view Description() const = 0;
  virtual bool Supports3DText() const { return false; }
  // A projection with depth is in effect (false for flat charts).
  virtual bool Is3D() const { return false; }

  // Brackets named chart elements; nothing happens on a plain device.
  virtual void* BeginElement(std::string_view Name, void* Visual = nullptr) { return Visual; }
  virtual void EndElement() {}

  // --- a paint -----------------------------------------------------------------------
  // Starts a paint; answers the rectangle to draw in.
  virtual TRect InitWindow(TCanvas* DestCanvas, TView3DOptions* A3DOptions, TColor ABackColor,
                           bool Is3D, const TRect& UserRect) = 0;
  virtual void Projection(int MaxDepth, const TRect& ABounds, const TRect& Rect) = 0;
  // Copies the finished picture to DestCanvas; DefaultCanvas becomes the reference.
  virtual void ShowImage(TCanvas* DestCanvas, TCanvas* DefaultCanvas, const TRect& UserRect) = 0;
  // Ends a paint whose picture is not shown: it stays in the buffer alone.
  virtual void KeepImage() {}
  // Repaints from the last picture when there is one; false when a new one is needed.
  virtual bool ReDrawBitmap() = 0;
  virtual bool RenderToBitmap(TBitmap& ABitmap, const TRect& R) { return false; }
  // Copies the settings of another canvas (buffering, quality, zoom).
  virtual void Assign(const TCanvas3D& Source);

  // --- mapping -----------------------------------------------------------------------
  virtual TPoint Calculate3DPosition(int x, int y, int z) const { return {x, y}; }
  virtual TPointFloat Calculate3DPosition(const TPointFloat& P, double zPos) const { return P; }
  virtual TPoint Calculate2DPosition(int x, int y, int z) const { return {x, y}; }
  TPoint Calculate3DPosition(const TPoint3D& P) const { return Calculate3DPosition(P.X, P.Y, P.Z); }
  TPoint Calculate3DPosition(const TPoint& P, int z) const { return Calculate3DPosition(P.X, P.Y, z); }
  // Top-left and bottom-right mapped.
  TRect CalcRect3D(const TRect& R, int Z) const;
  // Bounding box of the four mapped corners, one pixel larger to the right and bottom.
  TRect RectFromRectZ(const TRect& R, int Z) const;
  // Corners mapped in the order top-left, top-right, bottom-right, bottom-left.
  void FourPointsFromRect(const TRect& R, int Z, TFourPoints& P) const;
  void Calc3DPoints(std::span<TPoint> Points, int z) const;

  // --- 3D drawing reduced to 2D through the mapping ------------------------------------
  virtual void MoveTo3D(int x, int y, int z);
  virtual void LineTo3D(int x, int y, int z);
  virtual void HorizLine3D(int Left, int Right, int Y, int Z);
  virtual void VertLine3D(int X, int Top, int Bottom, int Z);
  virtual void LineWithZ(int X0, int Y0, int X1, int Y1, int Z);
  void LineWithZ(const TPoint& FromPoint, const TPoint& ToPoint, int Z) {
    LineWithZ(FromPoint.X, FromPoint.Y, ToPoint.X, ToPoint.Y, Z);
  }
  using TDodCanvas::Polyline;
  virtual void Polyline(std::span<const TPoint> Points, int Z);
  virtual void PolygonWithZ(std::span<const TPoint> Points, int Z);
  virtual void RectangleWithZ(const TRect& Rect, int Z);
  using TDodCanvas::Rectangle;
  void Rectangle(const TRect& R, int Z) { RectangleWithZ(R, Z); }
  void Rectangle(int X0, int Y0, int X1, int Y1, int Z) { RectangleWithZ({X0, Y0, X1, Y1}, Z); }
  virtual void PlaneWithZ(const TPoint& P1, const TPoint& P2, const TPoint& P3, const TPoint& P4,
                          int Z);
  void PlaneWithZ(const TFourPoints& P, int Z) { PlaneWithZ(P[0], P[1], P[2], P[3], Z); }
  virtual void EllipseWithZ(const TRect& Rect, int Z);
  virtual void RoundRectWithZ(const TRect& Rect, int Z, int Round);
  virtual void TextOut3D(int x, int y, int z, std::string_view Text, bool AllowHTML = false);
  virtual void RotateLabel3D(int x, int y, int z, std::string_view St, double RotDegree,
                             bool AllowHTML = false);
  // Clips to the outline of the box over Rect from MinZ to MaxZ.
  virtual void ClipCube(const TRect& Rect, int MinZ, int MaxZ);
  // Font size also follows the 3D zoom where text does not scale with the projection.
  void AssignFont3D(const TDodFont& AFont);

  // Flat front elements switch the projection off; nested calls count.
  virtual void DisableRotation() {}
  virtual void EnableRotation() {}
  void FrontPlaneBegin();
  void FrontPlaneEnd();

  TView3DOptions* View3DOptions() const { return F3DOptions; }
  int XCenter() const { return FXCenter; }
  int YCenter() const { return FYCenter; }
  int ZCenter() const { return FZCenter; }
  void SetXCenter(int v) { FXCenter = v; }
  void SetYCenter(int v) { FYCenter = v; }
  void SetZCenter(int v) { FZCenter = v; }
  bool IsNoBMPGrid() const override { return FIsNoBMPGrid; }

  int GradientZ = 0;
  bool SupportsID = false;
  bool INoFixAlign = false;
  TPoint3DFloat RotationCenter;

 protected:
  // Draws IPoints-like quadrilaterals: a filled, outlined polygon.
  virtual void DrawFourPoints(const TFourPoints& P) { Polygon(P); }

  int IDisabledRotation = 0;
  TView3DOptions* F3DOptions = nullptr;
  bool FIsNoBMPGrid = false;
  bool FIsOrthogonal = false;
  int FXCenter = 0;
  int FYCenter = 0;
  int FZCenter = 0;
};

}  // namespace rz
