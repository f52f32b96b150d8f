// The chart core: the series list, the axes, the depth settings and the chart-wide
// events, and InternalDraw, the fixed order in which one picture is laid out and drawn.
// Each part takes its space from ChartRect in turn; whatever is drawn later covers what
// was drawn earlier, so the last series in the list is drawn on top.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chart/axis/ChartAxis.h"
#include "chart/palette/IPaletteChart.h"
#include "chart/panel/CustomDodPanelExtended.h"

namespace rz {

class RUzedoSeries;
class TDodHover;

// Series events for listeners (tools); this system registers none.
enum TChartSeriesEvent { seAdd, seRemove, seAfterRemove, seChangeColor, seChangeActive, seSwap, seDataChanged };

using TChartSeriesEventHandler = std::function<void(TObject* Sender, RUzedoSeries* Series)>;
using TChartNotifyEvent = std::function<void(TObject* Sender)>;
// Fired instead of drawing each point when assigned.
using TChartDrawValueEvent = std::function<void(RUzedoSeries* Sender, int ValueIndex)>;

class TCustomAxisPanel : public TCustomDodPanelExtended, public IPaletteChart {
 public:
  explicit TCustomAxisPanel(TComponent* AOwner);
  ~TCustomAxisPanel() override;
  std::string_view ClassName() const override { return "TCustomAxisPanel"; }

  // ---- series list ----
  int SeriesCount() const override { return static_cast<int>(FSeriesList.size()); }
  // Throws EArgumentOutOfRangeException outside 0 .. SeriesCount - 1.
  RUzedoSeries* Series(int Index) const;
  const std::vector<RUzedoSeries*>& SeriesList() const { return FSeriesList; }
  int CountActiveSeries() const;
  // Position in the list, -1 when the series is not in this chart.
  int IndexOfSeries(const RUzedoSeries* ASeries) const;
  RUzedoSeries* AddSeries(RUzedoSeries* ASeries);
  void AddSeries(const std::vector<RUzedoSeries*>& SeriesArray);
  // Creates a series of class T owned by the chart's owner and adds it.
  template <class T>
  T* AddSeries() {
    T* s = new T(Owner());
    AddSeries(s);
    return s;
  }
  void RemoveSeries(RUzedoSeries* ASeries);
  void RemoveSeries(int Index);
  // Detaches every series (of the class Name, when given) and destroys it.
  void FreeAllSeries(std::string_view SeriesClassName = {});
  void ExchangeSeries(int A, int B);
  void ExchangeSeries(RUzedoSeries* SeriesA, RUzedoSeries* SeriesB);
  // A series drawn after all the others, whatever its place in the list, so that it
  // shows on top while the list (and the legend made from it) keeps its order; null for
  // none. Forgotten when the series leaves the chart.
  RUzedoSeries* SeriesOnTop() const { return FSeriesOnTop; }
  void SetSeriesOnTop(RUzedoSeries* ASeries);
  // The ItemIndex-th series shown in the legend (and active, when OnlyActive); null.
  RUzedoSeries* SeriesLegend(int ItemIndex, bool OnlyActive) const;
  RUzedoSeries* ActiveSeriesLegend(int ItemIndex) const { return SeriesLegend(ItemIndex, true); }
  // The legend text of the series at SeriesIndex among those of SeriesLegend; empty.
  std::string SeriesTitleLegend(int SeriesIndex, bool OnlyActive) const;
  // Called when a series' ParenrUzedo becomes this chart.
  void InternalAddSeries(RUzedoSeries* ASeries);
  // Tells listeners (none in this system) of a series event.
  void BroadcastSeriesEvent(RUzedoSeries* ASeries, TChartSeriesEvent Event);

  // ---- axes ----
  RUzedoAxes& Axes() { return FAxes; }
  const RUzedoAxes& Axes() const { return FAxes; }
  RUzedoAxis& BottomAxis() const { return *FBottomAxis; }
  RUzedoAxis& TopAxis() const { return *FTopAxis; }
  RUzedoAxis& LeftAxis() const { return *FLeftAxis; }
  RUzedoAxis& RightAxis() const { return *FRightAxis; }
  RUzedoAxis& DepthAxis() const { return *FDepthAxis; }
  RUzedoAxis& DepthTopAxis() const { return *FDepthTopAxis; }
  bool AxisVisible() const { return FAxisVisible; }
  void SetAxisVisible(bool Value);
  bool AxisBehind() const { return FAxisBehind; }
  void SetAxisBehind(bool Value);
  bool ClipPoints() const { return FClipPoints; }
  void SetClipPoints(bool Value);
  bool View3DWalls() const { return FView3DWalls; }
  void SetView3DWalls(bool Value);
  int Chart3DPercent() const { return F3DPercent; }
  void SetChart3DPercent(int Value);
  int MaxZOrder() const { return FMaxZOrder; }
  int SeriesWidth3D() const { return FSeriesWidth3D; }
  int SeriesHeight3D() const { return FSeriesHeight3D; }
  // Whether an axis is shown in this picture (AxisVisible, its Visible, the series).
  bool IsAxisVisible(const RUzedoAxis& Axis) const;
  // An axis' range or scaling changed: series that follow axes are told (none here).
  void AxisChanged(RUzedoAxis* Axis) {}
  // Stored settings are being applied (the axis checks Minimum <= Maximum otherwise).
  bool IsReading() const { return IsLoading(); }

  // How hovered parts are drawn; its Visible switches every highlight on or off.
  TDodHover& Hover() const { return *FHover; }

  // ---- colours ----
  TColor GetDefaultColor(int Index) const;
  TColor GetFreeSeriesColor(bool CheckBackground, const RUzedoSeries* ASeries) const;
  void AssignAutoSeriesColors();
  virtual bool IsFreeSeriesColor(TColor AColor, bool CheckBackground, const RUzedoSeries* ASeries) const;
  const TColorArray& ColorPalette() const override { return FColorPalette; }
  void SetColorPalette(const TColorArray& Colors) override { FColorPalette = Colors; }
  TColor SeriesColorAt(int SeriesIndex) const override;
  bool HasAutoColorAt(int SeriesIndex) const override;
  void SetAutoColorAt(int SeriesIndex, TColor AColor) override;
  TColor PanelColor() const override { return Color(); }
  TColor BackWallColor() const override { return clNone; }
  void Invalidate() override { TCustomDodPanel::Invalidate(); }

  // The axes' stored settings ("LeftAxis.Inverted", ...), then the panel's.
  bool ReadProperty(const std::string& Path, const TFormValue& Value) override;

  // ---- drawing pass (public so that tests and tools can run single steps) ----
  void CalcAxisRect();
  void ApplyAxisMargins();
  void DrawSeriesAndAxes();
  void DrawAxes();
  void DrawAllSeries();
  virtual void CalcWallsRect();
  virtual int WallSize(const RUzedoAxis& Axis) const { return 0; }
  virtual void DrawTitlesAndLegend(bool BeforeSeries) {}
  virtual bool IsBackFacing(int Z) const { return false; }
  virtual void DrawWalls() {}

  // When assigned, draws one axis in place of the axis' own Draw (tests watch the order).
  std::function<void(RUzedoAxis& Axis)> AxisDrawer;
  // Draws the rectangle of a zoom drag in progress at the end of a picture; the mouse
  // handling assigns it.
  std::function<void()> DrawZoomRectangleHook;

  // ---- events ----
  TChartSeriesEventHandler OnAddSeries;
  TChartSeriesEventHandler OnRemoveSeries;
  TChartNotifyEvent OnBeforeDrawChart;
  TChartNotifyEvent OnBeforeDrawAxes;
  TChartNotifyEvent OnBeforeDrawSeries;
  TChartDrawValueEvent OnDrawValue;
  // May change the text of an axis label (Series and ValueIndex name the point of a
  // point label; null and -1 for value labels).
  std::function<void(RUzedoAxis* Sender, RUzedoSeries* Series, int ValueIndex, std::string& LabelText)>
      OnGetAxisLabel;
  // When assigned, gives an axis its label values one by one (LabelIndex counts from 0)
  // until it sets Stop.
  std::function<void(RUzedoAxis* Sender, int LabelIndex, double& LabelValue, bool& Stop)> OnGetNextAxisLabel;

  bool DoNotBroadcast = false;
  int ParallelThreads = 0;

 protected:
  void InternalDraw(const TRect& UserRectangle) override;
  void Loaded() override;
  virtual void DoAfterDraw();
  virtual void DoBeforeDrawAxes();
  virtual void DoBeforeDrawChart();
  virtual void DoBeforeDrawSeries();
  // Takes the series at Index out of the list (the series stays alive).
  void InternalRemoveSeries(int Index);
  // The chart is being destroyed: its series are detached and destroyed first.
  void DestroySeries();

  int F3DPercent = 15;
  RUzedoAxes FAxes;
  bool FAxisBehind = true;
  bool FAxisVisible = true;
  bool FClipPoints = true;
  std::vector<std::unique_ptr<RUzedoAxis>> FCustomAxes;
  std::vector<RUzedoSeries*> FSeriesList;
  RUzedoSeries* FSeriesOnTop = nullptr;
  std::unique_ptr<RUzedoDepthAxis> FDepthAxis;
  std::unique_ptr<RUzedoDepthAxis> FDepthTopAxis;
  std::unique_ptr<RUzedoAxis> FTopAxis;
  std::unique_ptr<RUzedoAxis> FBottomAxis;
  std::unique_ptr<RUzedoAxis> FLeftAxis;
  std::unique_ptr<RUzedoAxis> FRightAxis;
  bool FView3DWalls = true;
  int FMaxZOrder = 0;
  int FSeriesWidth3D = 0;
  int FSeriesHeight3D = 0;
  TColorArray FColorPalette;
  std::unique_ptr<TDodHover> FHover;
  bool IDestroyingSeries = false;
};

}  // namespace rz
