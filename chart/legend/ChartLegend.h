// The legend: the framed box beside the plot that lists the series, one row each with a
// check box, a picture of the series' line and the series' name. Before the series are
// drawn it lays itself out and cuts its room off the chart rectangle (CalcRect); after
// them it draws itself on top (DrawLegend). The layout of the last picture is kept for
// the mouse handling, which maps points to rows with it.
//
//   TDodCustomShapePosition <- TCustomChartLegend <- RUzedoLegend
//
// A legend at the left or right is one column of rows; one at the top or bottom lays its
// items out in as many equal columns as fit across the chart rectangle, row by row. A
// custom-positioned legend (Left and Top, or LeftPercent and TopPercent) is laid out the
// same way where it is put and takes no room. Besides series, a legend lists the points
// of one series (lsValues) or the last value of every series (lsLastValues).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "chart/core/ChartParts.h"
#include "chart/hover/DodHover.h"
#include "chart/legend/LegendSymbol.h"
#include "chart/panel/PanelTypes.h"
#include "chart/shapes/TextShape.h"

namespace rz {

class TCustomChart;
class RUzedoSeries;

enum TLegendAlignment { laLeft, laRight, laTop, laBottom };
enum TCheckBoxesStyle { cbsCheck, cbsRadio };
enum TLegendStyle { lsAuto, lsSeries, lsValues, lsLastValues, lsSeriesGroups };
enum TLegendTextStyle {
  ltsPlain, ltsLeftValue, ltsRightValue, ltsLeftPercent, ltsRightPercent,
  ltsXValue, ltsValue, ltsPercent, ltsXAndValue, ltsXAndPercent
};
enum TLegendJustify { ljAutomatic, ljLeft, ljCenter, ljRight };

// One drawn row: where its text went, its texts and its symbol rectangle.
struct TLegendItem {
  int Left = 0, Top = 0;
  unsigned Align = 0;
  std::string Text, Text2, Text3;
  TRect SymbolRect;
};

// A caption above the rows; drawn only when it has text.
class TLegendTitle : public TCustomTextShape {
 public:
  explicit TLegendTitle(TCustomDodPanel* AOwner = nullptr);
  std::string_view ClassName() const override { return "TLegendTitle"; }
};

class TCustomChartLegend : public TDodCustomShapePosition, public TChartLegendPart {
 public:
  explicit TCustomChartLegend(TCustomChart* AOwner = nullptr);
  ~TCustomChartLegend() override;
  std::string_view ClassName() const override { return "TCustomChartLegend"; }
  bool ReadProperty(const std::string& Path, const TFormValue& Value) override;

  // ---- the chart's drawing sequence ----
  bool ShouldDraw() override;
  bool Vertical() const override { return FAlignment == laLeft || FAlignment == laRight; }
  bool DrawBehind() const override { return FDrawBehind; }
  bool CustomPosition() const override { return FCustomPosition; }
  void CalcRect() override;
  void DrawLegend() override;

  // ---- the mouse ----
  bool IsVisible() const override { return Visible(); }
  // The item under (X, Y): rows start one pixel below ItemsTop and are ItemHeight high,
  // a boundary line belongs to the upper row, the whole box width counts; -1 for none.
  int Clicked(int X, int Y) override;
  int Clicked(const TPoint& P) { return Clicked(P.X, P.Y); }
  // With check boxes, switches the series of item Index (cbsCheck) or makes it the only
  // active one (cbsRadio); answers whether it did.
  bool ClickItem(int Index) override;
  TCursor ItemCursor() override;
  // A legend of last values has a row per series too.
  bool ListsSeries() const override { return InternalLegendStyle != lsValues; }
  int HoverIndex() const override { return FSelected ? FSelected->HoverIndex() : -1; }
  void SetHoverIndex(int Index) override;
  // Selection and hover state, created on first read; HasSelected never creates.
  TDodSelected& Selected();
  bool HasSelected() const { return FSelected != nullptr; }
  // The series of item ItemIndex (active or not), or null.
  RUzedoSeries* SeriesLegend(int ItemIndex, bool OnlyActive) const { return ItemSeries(ItemIndex, OnlyActive); }
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor v) { FCursor = v; }

  // ---- queries ----
  bool HasCheckBoxes() const { return FCheckBoxes && InternalLegendStyle != lsValues; }
  // Inverted, flipped for a values legend whose series draws its values backwards.
  bool EffectiveInverted() const;
  int ComputeItemHeight();
  // Top of the rows: box top, half the frame, and the title with its gap.
  int ItemsTop() const;
  // Text of item AIndex as the rows show it (the chart's OnGetLegendText may replace it).
  std::string FormattedLegend(int AIndex);
  // Text of point ValueIndex of ASeries as a values legend writes it (TextStyle).
  std::string FormattedValue(RUzedoSeries* ASeries, int ValueIndex);
  // The stored row at Index, created on demand.
  TLegendItem& GetItem(int Index);
  int TotalLegendItems() const { return ITotalItems; }
  int LastValue() const { return ILastValue; }
  const TRect& RectLegend() const { return ShapeBounds; }
  // The series of listed item k (none when there is no such series).
  RUzedoSeries* ItemSeries(int k, bool OnlyActive) const;
  // The series whose points a values legend lists: Series when it is still in the chart,
  // else the first active series.
  RUzedoSeries* ValuesSeries() const;

  // ---- settings ----
  TLegendAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TLegendAlignment v) { SetField(FAlignment, v); }
  bool CheckBoxes() const { return FCheckBoxes; }
  void SetCheckBoxes(bool v) { SetField(FCheckBoxes, v); }
  TCheckBoxesStyle CheckBoxesStyle() const { return FCheckBoxesStyle; }
  void SetCheckBoxesStyle(TCheckBoxesStyle v) { SetField(FCheckBoxesStyle, v); }
  bool CurrentPage() const { return FCurrentPage; }
  void SetCurrentPage(bool v) { SetField(FCurrentPage, v); }
  TDodPen& DividingLines() const { return *FDividingLines; }
  void SetDrawBehind(bool v) { SetField(FDrawBehind, v); }
  int FirstValue() const { return FFirstValue; }
  // Below 0 raises LegendException.
  void SetFirstValue(int v);
  bool FontSeriesColor() const { return FFontSeriesColor; }
  void SetFontSeriesColor(bool v) { SetField(FFontSeriesColor, v); }
  int GlobalTransparency() const { return FGlobalTransp; }
  TDodUnits PositionUnits() const { return FPosUnits; }
  void SetPositionUnits(TDodUnits v) { SetField(FPosUnits, v); }
  // A custom position in per cent of the chart's width and height (with muPercent).
  int LeftPercent() const { return FLeftPercent; }
  void SetLeftPercent(int v);
  int TopPercent() const { return FTopPercent; }
  void SetTopPercent(int v);
  RUzedoSeries* Series() const { return FSeries; }
  void SetSeries(RUzedoSeries* v) { SetField(FSeries, v); }
  void SetGlobalTransparency(int v) { SetField(FGlobalTransp, v); }
  TLegendJustify HorizJustify() const { return FHorizJustify; }
  void SetHorizJustify(TLegendJustify v) { SetField(FHorizJustify, v); }
  int HorizMargin() const { return FHorizMargin; }
  void SetHorizMargin(int v) { SetField(FHorizMargin, v); }
  bool Inverted() const { return FInverted; }
  void SetInverted(bool v) { SetField(FInverted, v); }
  TLegendStyle LegendStyle() const { return FLegendStyle; }
  void SetLegendStyle(TLegendStyle v) { SetField(FLegendStyle, v); }
  int MaxNumRows() const { return FMaxNumRows; }
  void SetMaxNumRows(int v) { SetField(FMaxNumRows, v); }
  bool ResizeChart() const { return FResizeChart; }
  void SetResizeChart(bool v) { SetField(FResizeChart, v); }
  TLegendSymbol& Symbol() const { return *FSymbol; }
  TLegendTextStyle TextStyle() const { return FTextStyle; }
  void SetTextStyle(TLegendTextStyle v) { SetField(FTextStyle, v); }
  int TextSymbolGap() const { return FTextSymbolGap; }
  void SetTextSymbolGap(int v) { SetField(FTextSymbolGap, v); }
  int TopPos() const { return FTopLeftPos; }
  void SetTopPos(int v) { SetField(FTopLeftPos, v); }
  int VertMargin() const { return FVertMargin; }
  void SetVertMargin(int v) { SetField(FVertMargin, v); }
  int VertSpacing() const { return FVertSpacing; }
  void SetVertSpacing(int v) { SetField(FVertSpacing, v); }
  TLegendTitle& Title() const { return *FTitle; }
  int ColorWidth() const { return FSymbol->Width(); }
  void SetColorWidth(int v) { FSymbol->SetWidth(v); }
  const std::vector<TLegendItem>& Items() const { return FItems; }

  // ---- layout of the last picture ----
  TLegendStyle InternalLegendStyle = lsSeries;
  int ITotalItems = 0;
  int ILastValue = -1;
  bool IDrawTitle = false;
  std::vector<std::array<std::string, 3>> IItems;
  std::vector<std::array<int, 3>> IItemsWidth;
  std::vector<int> IColorWidths;
  int IColorWidth = 0;
  int ISpaceWidth = 0;
  int ItemsTopMargin = 0;
  int ItemHeight = 0;
  int XLegendBox = 0;
  int XLegendText = 0;
  int XLegendColor = 0;
  int NumCols = 1;
  int NumRows = 0;
  bool ColumnWidthAuto = true;
  std::array<int, 3> ColumnWidths{};
  // Width of one column of items (check box, symbol and texts) of a top or bottom legend.
  int IColumnWidth = 0;

 protected:
  TCustomChart* Chart() const;
  // Frame width (when visible) plus bevel width (when there is a bevel).
  int FrameAndBevelWidth() const;
  void ResolveLegendStyle();
  int CountItems();
  int SymbolWidth(int TextWidth);
  void CalcItemTexts();
  // Symbol and texts of one item, without frame, check box or title.
  int ItemContentWidth() const;
  int LegendBoxWidth();
  // Rows that fit between ItemsTop and Bottom.
  int RowsThatFit(int Bottom) const;
  int LegendHeight() const;
  // Where the texts and symbols start, once the box's left edge is known.
  void PlaceColumns();
  void CalcVerticalRect(const TRect& R);
  void CalcHorizontalRect(const TRect& R);
  // The stored custom position in pixels of the chart.
  TPoint CustomPlace() const;
  void ShrinkChartRect();
  void DrawTitle();
  void DrawLegendItem(int k, int p);
  // The symbol's emboss, and its shadow and gradient fill (ending in ItemColor).
  void DrawSymbolEffects(const TRect& R, TColor ItemColor);

  TLegendAlignment FAlignment = laRight;
  bool FCheckBoxes = false;
  TCheckBoxesStyle FCheckBoxesStyle = cbsCheck;
  bool FCurrentPage = true;
  std::unique_ptr<TDodHiddenPen> FDividingLines;
  bool FDrawBehind = false;
  int FFirstValue = 0;
  bool FFontSeriesColor = false;
  int FGlobalTransp = 0;
  TDodUnits FPosUnits = muPixels;
  int FLeftPercent = 0;
  int FTopPercent = 0;
  RUzedoSeries* FSeries = nullptr;
  std::string FSeriesName;
  TLegendJustify FHorizJustify = ljAutomatic;
  int FHorizMargin = 0;
  bool FInverted = false;
  TLegendStyle FLegendStyle = lsAuto;
  int FMaxNumRows = 0;
  bool FResizeChart = true;
  std::unique_ptr<TLegendSymbol> FSymbol;
  TLegendTextStyle FTextStyle = ltsLeftValue;
  int FTextSymbolGap = 2;
  int FTopLeftPos = 10;
  int FVertMargin = 0;
  int FVertSpacing = 0;
  std::unique_ptr<TLegendTitle> FTitle;
  std::vector<TLegendItem> FItems;
  std::unique_ptr<TDodSelected> FSelected;
  TCursor FCursor = crDefault;
};

// The published legend class.
class RUzedoLegend : public TCustomChartLegend {
 public:
  using TCustomChartLegend::TCustomChartLegend;
  std::string_view ClassName() const override { return "RUzedoLegend"; }
};

// The legend of that chart when it is of our legend class (null otherwise).
RUzedoLegend* AsChartLegend(TChartLegendPart* Part);
// Makes every chart created from now on build its legend from RUzedoLegend.
void RegisterChartLegend();

}  // namespace rz
