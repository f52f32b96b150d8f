// The chart with its walls, legend and titles, and the palette index. It fills in the
// drawing steps that need those parts (titles and legend, walls, background colour).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chart/core/ChartParts.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/CustomAxisPanel.h"
#include "platform/vcl/ShiftState.h"

namespace rz {

// One axis' scaling before the first zoom or scroll, to come back to on undo.
struct TAxisSavedScales {
  bool Auto = false, AutoMin = false, AutoMax = false;
  double Min = 0, Max = 0;
};
using TAllAxisSavedScales = std::vector<TAxisSavedScales>;

enum RUzedoClickedPartStyle {
  cpNone, cpLegend, cpAxis, cpSeries, cpTitle, cpFoot, cpChartRect, cpSeriesMarks, cpSeriesPointer,
  cpSubTitle, cpSubFoot, cpAxisTitle
};

// What lies under a point of the chart.
struct RUzedoClickedPart {
  RUzedoClickedPartStyle Part = cpNone;
  int PointIndex = -1;  // the legend item or point index; -1 for none
  RUzedoSeries* ASeries = nullptr;
  RUzedoAxis* AAxis = nullptr;
};

using TChartClickEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TChartClickAxisEvent = std::function<void(TObject* Sender, RUzedoAxis* Axis, TMouseButton Button,
                                                TShiftState Shift, int X, int Y)>;
using TChartClickSeriesEvent = std::function<void(TObject* Sender, RUzedoSeries* Series, int ValueIndex,
                                                  TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TChartClickTitleEvent = std::function<void(TObject* Sender, TChartTitlePart* Title,
                                                 TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TChartAllowScrollEvent =
    std::function<void(RUzedoAxis* Sender, double& AMin, double& AMax, bool& AllowScroll)>;
using TChartGetLegendTextEvent =
    std::function<void(TObject* Sender, int LegendStyle, int Index, std::string& LegendText)>;
using TChartGetLegendRectEvent = std::function<void(TObject* Sender, TRect& Rect)>;
using TChartGetLegendPosEvent = std::function<void(TObject* Sender, int Index, int& X, int& Y, int& XColor)>;

class TCustomChart : public TCustomAxisPanel {
 public:
  explicit TCustomChart(TComponent* AOwner);
  ~TCustomChart() override;
  std::string_view ClassName() const override { return "TCustomChart"; }

  // ---- parts ----
  TChartLegendPart& LegendPart() const { return *FLegend; }
  // Each title exists from its first read on; the Has queries never create.
  TChartTitlePart& TitlePart(TChartTitleKind Kind);
  bool HasTitle(TChartTitleKind Kind) const { return FTitles[Kind] != nullptr; }
  RUzedoWalls& Walls() const { return *FWalls; }
  TDodPen& Frame() const { return FWalls->Back().Pen(); }

  // ---- series list ----
  void RemoveAllSeries();
  void SeriesUp(RUzedoSeries* ASeries);
  void SeriesDown(RUzedoSeries* ASeries);

  // ---- palette ----
  int ColorPaletteIndex() const { return FColorPaletteIndex; }
  void SetColorPaletteIndex(int Value);
  bool IsFreeSeriesColor(TColor AColor, bool CheckBackground, const RUzedoSeries* ASeries) const override;
  TColor BackWallColor() const override { return FWalls->Back().Color(); }
  int PaletteIndex() const override { return FColorPaletteIndex; }
  void StorePaletteIndex(int AIndex) override { FColorPaletteIndex = AIndex; }

  // ---- drawing ----
  TColor GetBackColor() override;
  void DrawTitlesAndLegend(bool BeforeSeries) override;
  void DrawWalls() override;
  void CalcWallsRect() override;
  // The back wall rectangle of a 2D picture, as DrawWalls draws it.
  TRect BackWallRect() const;

  bool ReadProperty(const std::string& Path, const TFormValue& Value) override;

  // ---- the mouse: the platform fires the control's event first (the form's handler
  // may set CancelMouse), then the chart's own handling follows ----
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
  bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
  void MouseLeave() override;
  void DblClick() override;

  // What lies under Pos, the first hit in the order legend (custom-positioned), series
  // (for a press only those that react to clicks), axes, legend, titles, chart rectangle.
  void CalcClickedPart(TPoint Pos, RUzedoClickedPart& Part, bool ForPress = false);

  // ---- zoom and scroll ----
  // Zooms the axes that Zoom.Direction names to the values under the rectangle.
  void ZoomRect(const TRect& Rect);
  // Narrows (above 100) or widens (below 100) the ranges by PercentZoom - 100 per cent
  // at each end.
  void ZoomPercent(double PercentZoom);
  // Restores the scales saved before the first zoom or scroll.
  void UndoZoom();
  // Keeps every axis' scales before the first zoom or scroll, for the undo (nothing when
  // they are kept already).
  void SaveScales();
  // Moves every axis of one orientation for a drag from pixel P0 to P; answers whether
  // the direction was allowed and moved.
  bool ScrollAxes(bool Horizontal, int P0, int P);
  // Draws the zoom rectangle of the drag in progress (XOR drawing toggles it).
  void DrawZoomRectangle();

  // Keys that must be held to start a scroll drag (for every chart; none).
  static TShiftState ScrollKeyShift;

  // Scales kept while zoomed or scrolled.
  TAllAxisSavedScales FSavedScales;
  bool RestoredAxisScales = true;
  // Filled by the legend for the series' symbol drawing.
  TColor LegendColor = clDefault;
  TDodPen* LegendPen = nullptr;

  TChartAllowScrollEvent OnAllowScroll;
  TChartClickAxisEvent OnClickAxis;
  TChartClickEvent OnClickBackground;
  TChartClickEvent OnClickLegend;
  TChartClickSeriesEvent OnClickSeries;
  TChartClickTitleEvent OnClickTitle;
  TChartGetLegendPosEvent OnGetLegendPos;
  TChartGetLegendRectEvent OnGetLegendRect;
  TChartGetLegendTextEvent OnGetLegendText;

 protected:
  // Draws the titles that exist, are to be drawn and are (not) custom-positioned.
  void DrawTitles(bool CustomPositioned);

  // The hover and cursor steps of a mouse move with no drag in progress.
  void HoverMouseMove(int X, int Y);
  // The legend row of the last series (in list order) with a hovered part; -1 for none.
  int HoveredSeriesLegendRow() const;
  // Starts a zoom and/or scroll drag for a press that nothing else handled.
  bool StartZoomOrScroll(TMouseButton Button, TShiftState Shift, int X, int Y);
  void ZoomToRectangle();
  // Draws the zoom rectangle onto the canvas' current target.
  void PaintZoomRectangle();
  // Removes the rectangle shown so far (a second XOR drawing), or repaints.
  void ZoomRectangleChanged();
  void CorrectAspectRatio(int X, int Y);
  // Scrolls the axes for one wheel notch; answers whether it did anything.
  bool WheelNotch(bool Up);

  int FColorPaletteIndex = 0;
  std::unique_ptr<TChartLegendPart> FLegend;
  std::unique_ptr<TChartTitlePart> FTitles[4];
  std::unique_ptr<RUzedoWalls> FWalls;
};

}  // namespace rz
