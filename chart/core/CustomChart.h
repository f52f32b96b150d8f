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
  TChartMousePart& MousePart() const { return *FMouse; }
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

  // ---- mouse: the platform fires the event, then the mouse part handles it ----
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
  bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
  void MouseLeave() override;
  void DblClick() override;

  // Scales kept while zoomed or scrolled (Zoom and scroll handling).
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

  int FColorPaletteIndex = 0;
  std::unique_ptr<TChartLegendPart> FLegend;
  std::unique_ptr<TChartMousePart> FMouse;
  std::unique_ptr<TChartTitlePart> FTitles[4];
  std::unique_ptr<RUzedoWalls> FWalls;
};

}  // namespace rz
