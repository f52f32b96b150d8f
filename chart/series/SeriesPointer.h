// The marker a series can draw at each of its points: a small shape centred on the
// point's pixel, with its own brush and pen. The line series keeps it hidden by default
// but still uses its sizes: a point counts as on screen while its marker box touches the
// chart rectangle, and a visible marker widens the axis margins.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chart/attributes/DodBrush.h"
#include "chart/attributes/DodPen.h"
#include "platform/base/Types.h"
#include "platform/vcl/Persistent.h"

namespace rz {

class TCanvas3D;
class TDodSelected;
class RUzedoSeries;

// Order matters: the stored form names them and psRectangle (0) is the default.
enum TSeriesPointerStyle {
  psRectangle, psCircle, psTriangle, psDownTriangle, psCross, psDiagCross, psStar,
  psDiamond, psSmallDot, psNothing, psLeftTriangle, psRightTriangle
};
enum TPointerSizeUnits { suPixels, suAxis };

class TSeriesPointer : public TPersistent {
 public:
  // OnChange: the owner's repaint (the series' Repaint).
  TSeriesPointer(RUzedoSeries* ASeries, std::function<void()> OnChange);
  ~TSeriesPointer() override;
  std::string_view ClassName() const override { return "TSeriesPointer"; }
  bool ReadProperty(const std::string& Path, const TFormValue& Value) override;

  // ---- settings (each repaints the series' chart when it changes) ----
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  TSeriesPointerStyle Style() const { return FStyle; }
  void SetStyle(TSeriesPointerStyle Value);
  // Half width and half height in pixels; values below 1 are stored as 1.
  int HorizSize() const { return FHorizSize; }
  void SetHorizSize(int Value);
  int VertSize() const { return FVertSize; }
  void SetVertSize(int Value);
  int Size() const { return FHorizSize; }
  void SetSize(int Value);
  bool InflateMargins() const { return FInflate; }
  void SetInflateMargins(bool Value);
  bool CenterPixel() const { return FCenterPixel; }
  void SetCenterPixel(bool Value);
  bool Dark3D() const { return FDark3D; }
  void SetDark3D(bool Value);
  bool Draw3D() const { return FDraw3D; }
  void SetDraw3D(bool Value);
  int DarkPen() const { return FDarkPen; }
  void SetDarkPen(int Value);
  float SizeFloat() const { return FSizeFloat; }
  void SetSizeFloat(float Value);
  TPointerSizeUnits SizeUnits() const { return FSizeUnits; }
  void SetSizeUnits(TPointerSizeUnits Value);
  int Transparency() const { return FTransparency; }
  void SetTransparency(int Value);
  TDodBrush& Brush() const { return *FBrush; }
  TDodPen& Pen() const { return *FPen; }

  // Whether Visible is written to a stored form: only when it differs from the owner's
  // declared default (hidden for line series).
  bool DefaultVisible = true;
  bool IsVisibleStored() const { return FVisible != DefaultVisible; }

  // The point whose marker the mouse is on (-1: none), kept for hover drawing.
  // The hovered point (-1: none), kept in Selected.
  int HoverIndex() const;
  void SetHoverIndex(int Value);
  // Hover state of the markers, created on first read; HasSelected never creates.
  TDodSelected& Selected();
  bool HasSelected() const { return FSelected != nullptr; }

  RUzedoSeries* Series() const { return FSeries; }

  // ---- drawing ----
  // The half sizes drawn: from SizeFloat when it is set (pixels, or vertical axis
  // units for suAxis), else HorizSize and VertSize.
  void GetSizes(int& Horiz, int& Vert) const;
  // Loads the marker's pen and brush into the canvas for a point of colour ColorValue.
  void PrepareCanvas(TCanvas3D& ACanvas, TColor ColorValue);
  // Draws the marker at (px, py) with the current canvas pen and brush.
  void Draw(int px, int py, TColor ColorValue, TSeriesPointerStyle AStyle);
  void Draw(int X, int Y);
  void Draw(const TPoint& P) { Draw(P.X, P.Y); }
  void DrawPointer(TCanvas3D& ACanvas, bool Is3D, int px, int py, int Horiz, int Vert,
                   TColor ColorValue, TSeriesPointerStyle AStyle);
  // Whether (X, Y) lies on the marker drawn at P (strictly inside its half sizes).
  bool Clicked(TSeriesPointerStyle AStyle, const TPoint& P, int X, int Y) const;

 protected:
  void Changed();

 private:
  template <class T>
  void SetField(T& Field, const T& Value) {
    if (Field == Value) return;
    Field = Value;
    Changed();
  }
  // The pen colour for a point of colour C: C itself made darker (or lighter, when
  // already dark) by DarkPen, keeping the pen's alpha byte.
  TColor DarkenedColor(TColor C) const;

  RUzedoSeries* FSeries;
  std::function<void()> FOnChange;
  bool FVisible = true;
  TSeriesPointerStyle FStyle = psRectangle;
  int FHorizSize = 4;
  int FVertSize = 4;
  bool FInflate = true;
  bool FCenterPixel = true;
  bool FDark3D = true;
  bool FDraw3D = true;
  int FDarkPen = 0;
  float FSizeFloat = 0;
  TPointerSizeUnits FSizeUnits = suPixels;
  int FTransparency = 0;
  std::unique_ptr<TDodBrush> FBrush;
  std::unique_ptr<TDodPen> FPen;
  std::unique_ptr<TDodSelected> FSelected;
};

// The series' marker plus optional markers of single points. Without any (as in this
// program) every point uses the series' marker.
class TSeriesPointerItems : public TSeriesPointer {
 public:
  using TSeriesPointer::TSeriesPointer;
  std::string_view ClassName() const override { return "TSeriesPointerItems"; }

  // The marker of point Index: its own when one was given, else this one.
  TSeriesPointer& PointerFor(int Index);
  // Gives point Index a marker of its own (a copy of nothing: defaults) and returns it.
  TSeriesPointer& AddItem(int Index);
  int ItemCount() const { return static_cast<int>(FItems.size()); }
  void ClearItems();

 private:
  std::vector<std::unique_ptr<TSeriesPointer>> FItems;  // by point index; null: none
};

}  // namespace rz
