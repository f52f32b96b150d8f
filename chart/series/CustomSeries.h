// Series drawn as a chain of points: the line (and, in other kinds, area and point)
// series. TCustomLineSeries only publishes the element's pen as LinePen; TCustomSeries
// does the work: which points are on screen, the segment from point to point with its
// pen, colour and null handling, the marker at each point, the pixel margins the series
// asks of its axes, its legend symbol and the hit test that finds the segment under the
// mouse.
//
//   RUzedoSeries <- TCustomLineSeries <- TCustomSeries <- TLineSeries (LineSeries.h)
#pragma once

#include <functional>
#include <memory>

#include "chart/series/Series.h"
#include "chart/series/SeriesPointer.h"

namespace rz {

enum TCustomSeriesDrawStyle { dsSegments, dsAll, dsCurve };
enum TCustomSeriesStack { cssNone, cssOverlap, cssStack, cssStack100 };

using TGetPointerStyleEvent = std::function<TSeriesPointerStyle(RUzedoSeries* Sender, int ValueIndex)>;

class TCustomLineSeries : public RUzedoSeries {
 public:
  explicit TCustomLineSeries(TComponent* AOwner) : RUzedoSeries(AOwner) {}
  std::string_view ClassName() const override { return "TCustomLineSeries"; }

  // The element's pen under the name a line series shows it.
  TDodPen& LinePen() const { return Pen(); }
  void SetLinePen(const TDodPen& Value) { SetPen(Value); }

  bool ReadProperty(const std::string& Path, const TFormValue& Value) override;
};

class TCustomSeries : public TCustomLineSeries {
 public:
  // Pixel coordinates handed to the device stay within this (the axes' pixel limit).
  static constexpr int MaxPixelPos = 32767;

  explicit TCustomSeries(TComponent* AOwner);
  ~TCustomSeries() override;
  std::string_view ClassName() const override { return "TCustomSeries"; }
  bool ReadProperty(const std::string& Path, const TFormValue& Value) override;

  // ---- settings (each repaints the chart when it changes) ----
  bool ClickableLine() const { return FClickableLine; }
  void SetClickableLine(bool Value);
  int ClickTolerance() const { return FClickTolerance; }
  void SetClickTolerance(int Value);
  bool ColorEachLine() const { return FColorEachLine; }
  void SetColorEachLine(bool Value);
  bool Dark3D() const { return FDark3D; }
  void SetDark3D(bool Value);
  bool DrawArea() const { return FDrawArea; }
  void SetDrawArea(bool Value);
  bool DrawLine() const { return FDrawLine; }
  void SetDrawLine(bool Value);
  TCustomSeriesDrawStyle DrawStyle() const { return FDrawStyle; }
  void SetDrawStyle(TCustomSeriesDrawStyle Value);
  bool InflateMargins() const { return FInflateMargins; }
  void SetInflateMargins(bool Value);
  bool InvertedStairs() const { return FInvertedStairs; }
  void SetInvertedStairs(bool Value);
  int LineHeight() const { return FLineHeight; }
  void SetLineHeight(int Value);
  bool PointerBehind() const { return FPointerBehind; }
  void SetPointerBehind(bool Value);
  bool Stairs() const { return FStairs; }
  void SetStairs(bool Value);
  TCustomSeriesStack Stacked() const { return FStacked; }
  void SetStacked(TCustomSeriesStack Value);
  TColor AreaColor() const { return FAreaColor; }
  void SetAreaColor(TColor Value);
  TSeriesPointerItems& Pointer() const { return *FPointer; }
  // Created on first read, hidden; HasOutLine never creates it.
  TDodHiddenPen& OutLine();
  bool HasOutLine() const { return FOutLine != nullptr; }

  // ---- overrides of the series base ----
  void CalcFirstLastVisibleIndex() override;
  bool IsPointOnScreen(int ValueIndex) override;
  void DrawAllPoints() override;
  void PaintPoint(int ValueIndex) override;
  void QueryHorizMargins(int& LeftMargin, int& RightMargin) override;
  void QueryVertMargins(int& TopMargin, int& BottomMargin) override;
  void PaintLegendSymbol(int ValueIndex, const TRect& Rect) override;
  using RUzedoSeries::Clicked;
  int Clicked(int X, int Y) override;
  // With no chart, or the chart's hover showing, and the hover of the line or of the
  // markers showing (reading creates both Selected objects).
  bool HoverEnabled() override;
  // Loads the hover pen when segment Index (the one ending at point Index + 1) is to be
  // highlighted, and answers whether it did.
  bool ApplyHoverPen(int Index) override;
  // The same for the marker of point ValueIndex.
  virtual bool ApplyPointerHoverPen(int ValueIndex);

  // Whether the mouse at (MouseX, MouseY) is on the marker of point ValueIndex drawn at
  // (X, Y); sets IClickedPart to scpPointer when it is.
  virtual bool PointerHit(int ValueIndex, int X, int Y, int MouseX, int MouseY);
  // Whether P is within Tolerance + 1 pixels of the segment (x0, y0)-(x1, y1), measured
  // in single precision.
  static bool PointNearSegment(const TPoint& P, int x0, int y0, int x1, int y1, int Tolerance);
  // Cuts the segment P0-P1 to the square of +-MaxPixelPos, moving each end that lies
  // outside back along the segment; answers false when no part of it lies inside.
  static bool PullBackSegment(TPoint& P0, TPoint& P1);

  // Loads LinePen into the canvas with colour AColor, the brush cleared.
  void LoadLinePen(TColor AColor);

  TGetPointerStyleEvent OnGetPointerStyle;

 protected:
  bool ChartIs3D() const;
  // The legend's line and marker symbols (PaintLegendSymbol combines them).
  void LineSymbol(int ValueIndex, const TRect& Rect);
  void PointerSymbol(int ValueIndex, const TRect& Rect);
  // Draws the marker of point ValueIndex at (X, Y) for a point of colour C.
  void DrawSeriesPointer(int X, int Y, TColor C, int ValueIndex);
  // Draws the segment from (X0, Y0) to (X1, Y1) that ends at point ValueIndex, C being
  // that point's colour; HoverIndex is the index the hover pen is asked for.
  void DrawSegment(int ValueIndex, int X0, int Y0, int X1, int Y1, TColor C, int HoverIndex);
  // The pixel height at which the segment from point ValueIndex - 1 to ValueIndex
  // crosses the vertical line at pixel EdgeX.
  int EdgeY(int ValueIndex, int EdgeX);
  // The whole visible line as polylines (the dsAll and dsCurve styles).
  void DrawAllLine();
  // The drawing pass of a plain line, segment by segment as PaintPoint draws it, with
  // the pen loaded once and the segments handed to the device in one batch; answers
  // false, drawing nothing, when the series needs more than that.
  bool DrawLineRuns();
  // Narrows From..To, the points Clicked walks, to those that can be hit at pixel
  // column X or end a segment that can.
  void NearPointerRange(int X, int& From, int& To);
  // The margin a marker asks beside a point along one axis.
  int PointerMargin(const TSeriesPointer& P, bool Horizontal) const;
  // The margin the line pen (or outline pen) of width W asks.
  int LinePenMargin(int W) const;

  bool FClickableLine = true;
  int FClickTolerance = 0;
  bool FColorEachLine = true;
  bool FDark3D = true;
  bool FDrawArea = false;
  bool FDrawLine = false;
  TCustomSeriesDrawStyle FDrawStyle = dsSegments;
  bool FInflateMargins = true;
  bool FInvertedStairs = false;
  int FLineHeight = 0;
  std::unique_ptr<TDodHiddenPen> FOutLine;
  std::unique_ptr<TSeriesPointerItems> FPointer;
  bool FPointerBehind = false;
  bool FStairs = false;
  TCustomSeriesStack FStacked = cssNone;
  TColor FAreaColor = clDefault;

  // Carried from one PaintPoint to the next within a drawing pass.
  int OldX = 0;
  int OldY = 0;
  TColor OldColor = clDefault;
  int BottomPos = 0;
  int OldBottomPos = 0;
  // The chart bounds of the pass; segments wholly outside are not drawn.
  TRect IClientRect;
};

}  // namespace rz
