// The series base: what every kind of series shares whatever its points look like.
//
//   TComponent <- TCustomChartElement <- TCustomChartSeries <- RUzedoSeries <- (kinds)
//
// RUzedoSeries owns the points (parallel value lists, per-point colours and labels), its
// visibility (Active) and colour, its legend text, the range of point indices inside the
// chart rectangle, the loop that draws those points, the margins it asks of its axes and
// the conversion of points to pixels through its two axes.
//
// What a kind of series overrides (the line series does all of these):
//   PaintPoint(i)                  draw one point (and the segment reaching it); empty here
//   DrawAllPoints()                wrap the loop (load brush, fast axis maths); call the base
//   CalcFirstLastVisibleIndex()    call the base scan, then widen it
//   IsPointOnScreen(i)             base: the point's pixel lies in ChartRect
//   QueryHorizMargins / QueryVertMargins   pixels the axes keep free; 0 here
//   PrepareForChartDraw()          once per picture, before layout
//   Clicked(x, y)                  hit test -> point or segment index; -1 here
//                                  (an override hides the other Clicked overloads: add
//                                  `using RUzedoSeries::Clicked;`)
//   PaintLegendSymbol(i, R), PrepareLegendCanvas()   the legend symbol; DrawLegend runs
//                                  the common steps and calls them
//   HoverEnabled(), ApplyHoverPen(i), TrackMouse(x, y), SetHoverIndex(i)   hover hooks
//   UseAxis(), CanZoomScroll(), GetDrawOrder(), DrawValuesForward()
//   ReadProperty(path, value)      stored settings of the kind; pass the rest to the base
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chart/attributes/DodBrush.h"
#include "chart/attributes/DodPen.h"
#include "chart/values/RUzedoValueList.h"
#include "chart/values/SeriesData.h"
#include "chart/values/TLabelsList.h"
#include "chart/values/ValueListOwner.h"
#include "platform/base/Types.h"
#include "platform/vcl/Component.h"
#include "platform/vcl/Cursor.h"
#include "platform/vcl/Set.h"

namespace rz {

class TCustomAxisPanel;
class RUzedoAxis;
class TCanvas3D;
class TDodSelected;
class RUzedoSeries;

// ---------------------------------------------------------------------------------------
// Something that lives in a chart and repaints it: series (and, elsewhere, tools).
class TCustomChartElement : public TComponent {
 public:
  explicit TCustomChartElement(TComponent* AOwner);
  ~TCustomChartElement() override;
  std::string_view ClassName() const override { return "TCustomChartElement"; }

  bool Active() const { return FActive; }
  virtual void SetActive(bool Value);

  TDodBrush& Brush() const { return *FBrush; }
  void SetBrush(const TDodBrush& Value) { FBrush->Assign(Value); }
  TDodPen& Pen() const { return *FPen; }
  virtual void SetPen(const TDodPen& Value);

  bool ShowInEditor() const { return FShowInEditor; }
  void SetShowInEditor(bool Value) { FShowInEditor = Value; }

  TCustomAxisPanel* ParenrUzedo() const { return FParent; }
  virtual void SetParenrUzedo(TCustomAxisPanel* Value);

  // Invalidates the parent chart; the only way an element asks for drawing.
  void Repaint();

  // The form reader nests a stored series inside its chart.
  void SetParentComponent(TComponent* Value) override;
  TComponent* GetParentComponent() const override;

 protected:
  // Change notification of the element's pen and brush.
  virtual void CanvasChanged() { Repaint(); }
  std::function<void()> RepaintEvent() {
    return [this] { CanvasChanged(); };
  }

  bool FActive = true;
  std::unique_ptr<TDodBrush> FBrush;
  std::unique_ptr<TDodPen> FPen;
  bool FShowInEditor = true;
  TCustomAxisPanel* FParent = nullptr;
};

// ---------------------------------------------------------------------------------------
// A series' row in the legend: its own text and whether it is shown.
class TSeriesLegend {
 public:
  explicit TSeriesLegend(RUzedoSeries* ASeries) : FSeries(ASeries) {}
  const std::string& Text() const { return FText; }
  void SetText(const std::string& Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);

 private:
  RUzedoSeries* FSeries;
  std::string FText;
  bool FVisible = true;
};

class TCustomChartSeries : public TCustomChartElement {
 public:
  explicit TCustomChartSeries(TComponent* AOwner);
  ~TCustomChartSeries() override;
  std::string_view ClassName() const override { return "TCustomChartSeries"; }

  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& Value);

  // Created on first access; ShowInLegend and LegendTitle never create it.
  TSeriesLegend& Legend();
  bool ShowInLegend() const { return !FLegend || FLegend->Visible(); }
  void SetShowInLegend(bool Value) { Legend().SetVisible(Value); }
  std::string LegendTitle() const { return FLegend ? FLegend->Text() : std::string(); }

 protected:
  std::string FTitle;
  std::unique_ptr<TSeriesLegend> FLegend;
};

// ---------------------------------------------------------------------------------------
enum THorizAxis { aTopAxis, aBottomAxis, aBothHorizAxis, aCustomHorizAxis };
enum TVertAxis { aLeftAxis, aRightAxis, aBothVertAxis, aCustomVertAxis };
enum TTreatNullsStyle { tnDontPaint, tnSkip, tnIgnore };
enum TSeriesClickedPartStyle { scpNone, scpSegment, scpPointer, scpMark };
enum THoverElement { hePrevious, heCurrent, heNext, heJoin };
using THoverElements = TSet<THoverElement>;

// The detail series of each point (stored as "Detail"); empty in this program.
class TSeriesDetail {
 public:
  explicit TSeriesDetail(RUzedoSeries* AParent) : IParent(AParent) {}
  TDetailAggregate Aggregate() const { return FAggregate; }
  void SetAggregate(TDetailAggregate Value) { FAggregate = Value; }
  int Count() const { return static_cast<int>(FItems.size()); }
  RUzedoSeries* operator[](int i) const { return FItems.at(static_cast<std::size_t>(i)).get(); }
  void Add(std::unique_ptr<RUzedoSeries> S) { FItems.push_back(std::move(S)); }
  void Delete(int Index);
  void Clear() { FItems.clear(); }
  RUzedoSeries* Parent() const { return IParent; }

 private:
  TDetailAggregate FAggregate = daSum;
  std::vector<std::unique_ptr<RUzedoSeries>> FItems;
  RUzedoSeries* IParent;
};

using TSeriesNotifyEvent = std::function<void(RUzedoSeries* Sender)>;

class RUzedoSeries : public TCustomChartSeries, public IValueListOwner {
 public:
  explicit RUzedoSeries(TComponent* AOwner);
  ~RUzedoSeries() override;
  std::string_view ClassName() const override { return "RUzedoSeries"; }

  // ---- joining a chart ----
  void SetParenrUzedo(TCustomAxisPanel* Value) override;
  // Told by the chart after it put the series into its list (colour, axes) and before it
  // takes it out.
  virtual void Added();
  virtual void Removed();
  void ResolveAxes();
  RUzedoAxis* GetHorizAxis() const { return FGetHorizAxis; }
  RUzedoAxis* GetVertAxis() const { return FGetVertAxis; }
  THorizAxis HorizAxis() const { return FHorizAxis; }
  void SetHorizAxis(THorizAxis Value);
  TVertAxis VertAxis() const { return FVertAxis; }
  void SetVertAxis(TVertAxis Value);
  RUzedoAxis* CustomHorizAxis() const { return FCustomHorizAxis; }
  void SetCustomHorizAxis(RUzedoAxis* Value);
  RUzedoAxis* CustomVertAxis() const { return FCustomVertAxis; }
  void SetCustomVertAxis(RUzedoAxis* Value);

  // ---- visibility and colour ----
  void SetActive(bool Value) override;
  void SetPen(const TDodPen& Value) override;
  TColor SeriesColor() const { return FColor == clDefault ? ISeriesColor : FColor; }
  virtual void SetSeriesColor(TColor Value);
  TColor StoredColor() const { return FColor;  }  // clDefault: automatic
  bool ColorEachPoint() const { return FColorEachPoint; }
  virtual void SetColorEachPoint(bool Value);
  virtual TColor GetValueColor(int ValueIndex) const;
  TColor ValueColor(int ValueIndex) const { return GetValueColor(ValueIndex); }
  void SetValueColor(int ValueIndex, TColor AColor);
  // The point's own stored colour (clDefault when it has none).
  TColor PointColor(int ValueIndex) const;
  // False when the point's X or Y is NaN or infinite: it is a null point whatever its
  // colour, never drawn, hit or hovered, and the axes leave its value out.
  bool HasValues(int ValueIndex) const;
  bool HasColors() const { return FColors.has_value(); }
  bool IsNull(int ValueIndex) const { return GetValueColor(ValueIndex) == clNone; }
  void SetNull(int ValueIndex, bool Null = true);
  virtual TColor LegendItemColor(int LegendIndex) const { return GetValueColor(LegendIndex); }
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value) { FCursor = Value; }
  int Transparency() const { return FTransparency; }
  void SetTransparency(int Value);
  TTreatNullsStyle TreatNulls() const { return FTreatNulls; }
  void SetTreatNulls(TTreatNullsStyle Value);
  THoverElements HoverElement() const { return FHoverElement; }
  void SetHoverElement(THoverElements Value);

  // ---- names ----
  // Component name, else "Series" + list position + 1 when in a chart.
  std::string SeriesDisplayName() const;
  // The text of the series' legend row: LegendTitle, else Title, else SeriesDisplayName.
  std::string TitleOrName() const;
  // One line of text: column separators (6) and line breaks become blanks.
  static std::string CleanLegendText(std::string S);

  // ---- values ----
  RUzedoValueList& XValues() const { return *FX; }
  RUzedoValueList& YValues() const { return *FY; }
  TChartValueLists& ValuesList() override { return FValuesList; }
  int Count() const { return FX->Count(); }
  double XValue(int Index) const { return FX->GetValue(Index); }
  void SetXValue(int Index, double Value);
  double YValue(int Index) const { return FY->GetValue(Index); }
  void SetYValue(int Index, double Value);
  virtual double GetxValue(int ValueIndex) const { return FX->GetValue(ValueIndex); }
  virtual double GetyValue(int ValueIndex) const { return FY->GetValue(ValueIndex); }
  virtual RUzedoValueList& GetYValueList(const std::string& AListName);
  TLabelsList& Labels() { return FLabels; }
  const TLabelsList& Labels() const { return FLabels; }
  const std::string& XLabel(int Index) const { return FLabels.GetLabel(Index); }
  void SetXLabel(int Index, const std::string& Value) { FLabels.SetLabel(Index, Value); }
  double DefaultNullValue() const { return FDefaultNull; }
  void SetDefaultNullValue(double Value) { FDefaultNull = Value; }

  // The points whose X lies in XMin .. XMax, as the index range First .. Last, found by
  // halving searches; false (First > Last) when there is none, or when the X values are
  // not ascending and finite (XValues().Ascending()), where only a walk could tell. With
  // YValues().Extent(First, Last) this answers what a pixel rectangle holds without
  // going over the points.
  bool XIndexRange(double XMin, double XMax, int& First, int& Last) const;
  // Whether drawing, hit testing and the visible range may search the X values by
  // halving and take the extent of Y values from the index: the X values ascend and are
  // finite. Tests switch Searches off to compare with the walks over every point.
  bool SearchableX() const { return Searches && FX->Ascending(); }
  static bool Searches;

  virtual double MaxXValue() { return FX->MaxValue(); }
  virtual double MaxYValue() { return FY->MaxValue(); }
  virtual double MaxZValue() { return 0; }
  virtual double MinXValue() { return FX->MinValue(); }
  virtual double MinYValue() { return FY->MinValue(); }
  virtual double MinZValue() { return 0; }

  // ---- data operations ----
  virtual int AddXY(double AXValue, double AYValue, const std::string& ALabel = "",
                    TColor AColor = clDefault);
  int AddY(double AYValue, const std::string& ALabel = "", TColor AColor = clDefault);
  int AddX(double AXValue, const std::string& ALabel = "", TColor AColor = clDefault);
  virtual int Add(double AValue, const std::string& ALabel = "", TColor AColor = clDefault);
  virtual int AddNull(const std::string& ALabel = "");
  virtual int AddNull(double Value);
  virtual int AddNullXY(double X, double Y, const std::string& ALabel = "");
  // Throws ChartException when ValueIndex is past the last point.
  virtual void Delete(int ValueIndex);
  virtual void Delete(int Start, int Quantity, bool RemoveGap = false);
  virtual void Clear();
  // Replaces every point with the pairs of X and Y (of equal length), in the order given;
  // a Y that is not finite is a null point. For data that arrives in bulk: nothing is
  // copied or sorted point by point.
  void AssignXY(RUzedoValues X, RUzedoValues Y);
  void SwapValueIndex(int A, int B) override;
  void BeginUpdate() { ++IUpdating; }
  void EndUpdate();
  void RefreshSeries();
  void NotifyValueChange(TValueChange AChange, int AValueIndex) override;
  void Repaint() override { TCustomChartElement::Repaint(); }
  void CheckDataSource() override {}
  // The kept order of the lists: sort on the mandatory list (renumbering the other one
  // 0..Count-1 unless it has a value source), then on the other one when it has an order.
  void CheckOrder();

  // Detail series; created on first use.
  TSeriesDetail& Detail();
  bool HasDetail() const { return FDetail != nullptr; }

  // ---- positions ----
  virtual int CalcXPos(int ValueIndex);
  virtual int CalcYPos(int ValueIndex);
  virtual int CalcXPosValue(double Value);
  virtual int CalcYPosValue(double Value);
  virtual double XScreenToValue(int ScreenPos);
  virtual double YScreenToValue(int ScreenPos);
  virtual void CalcFirstLastVisibleIndex();
  virtual bool IsPointOnScreen(int ValueIndex);
  int FirstValueIndex() const { return FFirstVisibleIndex; }
  int LastValueIndex() const { return FLastVisibleIndex; }
  int FirstDisplayedIndex() { return DrawValuesForward() ? FFirstVisibleIndex : FLastVisibleIndex; }
  int LastDisplayedIndex() { return DrawValuesForward() ? FLastVisibleIndex : FFirstVisibleIndex; }
  virtual bool DrawValuesForward();
  virtual bool DrawSeriesForward(int ValueIndex);
  virtual bool UseAxis() { return true; }
  virtual bool AssociatedToAxis(const RUzedoAxis* Axis);
  virtual bool CanZoomScroll() { return true; }

  // ---- drawing ----
  virtual void QueryHorizMargins(int& LeftMargin, int& RightMargin) { LeftMargin = RightMargin = 0; }
  virtual void QueryVertMargins(int& TopMargin, int& BottomMargin) { TopMargin = BottomMargin = 0; }
  // Margins in values along an axis with automatic limits (nothing here).
  virtual void ExtraAxisMargins(const RUzedoAxis* Axis, TRect& Margins) {}
  virtual void PrepareForChartDraw() {}
  // Preparation hooks of a picture: after the walls (3D only) and right before the points.
  virtual void DoBeforeDrawChart() {}
  virtual void PrepareDrawValues() {}
  virtual void NotifyBeforeDraw();
  virtual void NotifyAfterDraw();
  // One series in one picture: visible range, clip, hooks, points.
  virtual void DrawSeries();
  virtual void DrawAllPoints();
  virtual void PaintPoint(int ValueIndex) {}
  // An explicit drawing order of the indices First..Last; empty: First to Last.
  virtual std::vector<int> GetDrawOrder(int First, int Last) { return {}; }
  // The canvas of the parent chart (the series must have one).
  TCanvas3D& ParentCanvas() const;

  // ---- legend ----
  virtual int CountLegendItems() { return Count(); }
  virtual int LegendToValueIndex(int LegendIndex) { return LegendIndex; }
  virtual std::string LegendString(int LegendIndex);
  virtual void DrawLegend(int ValueIndex, const TRect& Rect);
  virtual void PaintLegendSymbol(int ValueIndex, const TRect& Rect);
  virtual void PrepareLegendCanvas(int ValueIndex, TColor& BackColor, TBrushStyle& BrushStyle) {}

  // ---- hit testing and hover ----
  virtual int Clicked(int X, int Y) { return -1; }
  int Clicked(TPoint P);
  int Clicked(float X, float Y);
  // Whether mouse moves are to be tracked for highlighting: here only once Selected
  // exists, the chart's hover shows and Selected's own hover shows.
  virtual bool HoverEnabled();
  virtual bool ApplyHoverPen(int Index) { return false; }
  virtual bool TrackMouse(int X, int Y);
  // The hovered part found by the last mouse move (-1: none), kept in Selected.
  int HoverIndex() const;
  void SetHoverIndex(int Index);
  // Selection and hover state, created on first read; HasSelected never creates.
  TDodSelected& Selected();
  bool HasSelected() const { return FSelected != nullptr; }
  virtual double GetOriginValue(int ValueIndex) { return GetyValue(ValueIndex); }
  virtual double GetMarkValue(int ValueIndex) { return GetyValue(ValueIndex); }

  // ---- stored settings ----
  bool ReadProperty(const std::string& Path, const TFormValue& Value) override;
  // The stored points ("Data") and detail series ("Detail") as bytes.
  virtual void ReadPoints(const std::vector<std::uint8_t>& Bytes);
  virtual std::vector<std::uint8_t> WritePoints() const;
  void ReadDetail(const std::vector<std::uint8_t>& Bytes);
  std::vector<std::uint8_t> WriteDetail() const;
  bool IsDataStored() const { return ForceSaveData || (ManualData && !DontSaveData); }

  // ---- events ----
  TSeriesNotifyEvent BeforeDrawValues;
  TSeriesNotifyEvent AfterDrawValues;
  TSeriesNotifyEvent OnMouseEnter;
  TSeriesNotifyEvent OnMouseLeave;
  std::function<bool(RUzedoSeries* Sender)> OnBeforeAdd;
  std::function<void(RUzedoSeries* Sender, int ValueIndex)> OnAfterAdd;
  TSeriesNotifyEvent OnClearValues;

  // ---- state shared with the kinds, the chart and the hover code ----
  TColor ISeriesColor = clDefault;  // the automatic colour while the stored one is clDefault
  RUzedoValueList* MandatoryValueList = nullptr;
  RUzedoValueList* NotMandatoryValueList = nullptr;
  bool YMandatory = true;
  bool CalcVisiblePoints = true;
  bool DrawBetweenPoints = false;
  bool AllowSinglePoint = true;
  TSeriesClickedPartStyle IClickedPart = scpNone;
  bool IsMouseInside = false;
  int FZOrder = -1;
  int FDepth = -1;
  bool ManualData = false;
  bool ForceSaveData = false;
  bool DontSaveData = false;

 protected:
  void NewValueAdded(int ValueIndex);
  // Repaints when the series is active: changes of points of a hidden series show nothing.
  void RepaintIfActive();

  TColor FColor = clDefault;
  bool FColorEachPoint = false;
  std::optional<std::vector<TColor>> FColors;
  TCursor FCursor = crDefault;
  THorizAxis FHorizAxis = aBottomAxis;
  TVertAxis FVertAxis = aLeftAxis;
  RUzedoAxis* FCustomHorizAxis = nullptr;
  RUzedoAxis* FCustomVertAxis = nullptr;
  RUzedoAxis* FGetHorizAxis = nullptr;
  RUzedoAxis* FGetVertAxis = nullptr;
  THoverElements FHoverElement;
  int FTransparency = 0;
  TTreatNullsStyle FTreatNulls = tnDontPaint;
  TChartValueLists FValuesList;
  std::unique_ptr<RUzedoValueList> FX;
  std::unique_ptr<RUzedoValueList> FY;
  TLabelsList FLabels;
  std::unique_ptr<TSeriesDetail> FDetail;
  double FDefaultNull = 0;
  int IUpdating = 0;
  int FFirstVisibleIndex = -1;
  int FLastVisibleIndex = -1;
  std::unique_ptr<TDodSelected> FSelected;
};

}  // namespace rz
