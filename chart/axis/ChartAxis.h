// RUzedoAxis: turns values into pixels and back along one side of the chart rectangle.
// Every drawing pass the chart asks each axis for its range (AdjustMaxMin), its pixel
// extent (UpdatePositions), its room (ReserveSpace) and its margins (AdjustMaxMinRect);
// between passes the last range and positions stay, for hit tests and mouse handling.
// Draw paints line, ticks, grid and labels and keeps the labels it made (Items, Tick)
// until the next picture.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chart/axis/AxisItems.h"
#include "chart/axis/AxisLabels.h"
#include "chart/axis/AxisMath.h"
#include "chart/axis/AxisPens.h"
#include "chart/axis/AxisTextShape.h"
#include "chart/panel/PanelTypes.h"
#include "platform/base/Types.h"

namespace rz {

class TCustomAxisPanel;
class RUzedoSeries;
class TFormValue;

class RUzedoAxis {
 public:
  RUzedoAxis(TCustomAxisPanel* AChart, std::string AAxisID, bool AHorizontal, bool AOtherSide);
  virtual ~RUzedoAxis();
  RUzedoAxis(const RUzedoAxis&) = delete;
  RUzedoAxis& operator=(const RUzedoAxis&) = delete;

  // One stored setting ("LabelsAngle", "Grid.Color", "Title.Caption", ...); answers
  // whether the axis has it, and refuses values it cannot take (EFormValueError).
  bool ReadProperty(const std::string& Path, const TFormValue& Value);

  // ---- settings (each setter compares, stores and repaints the chart) ----
  bool Automatic() const { return FAutomatic; }
  void SetAutomatic(bool v);
  bool AutomaticMaximum() const { return FAutomaticMaximum; }
  void SetAutomaticMaximum(bool v);
  bool AutomaticMinimum() const { return FAutomaticMinimum; }
  void SetAutomaticMinimum(bool v);
  double Increment() const { return FDesiredIncrement; }
  void SetIncrement(double v);  // AxisException for v < 0
  double Maximum() const { return FMaximumValue; }
  void SetMaximum(double v);  // AxisException below Minimum, except while reading a form
  double Minimum() const { return FMinimumValue; }
  void SetMinimum(double v);  // AxisException above Maximum, except while reading a form
  bool Logarithmic() const { return FLogarithmic; }
  void SetLogarithmic(bool v);
  double LogarithmicBase() const { return FLogarithmicBase; }
  void SetLogarithmicBase(double v);
  int MaximumOffset() const { return FMaximumOffset; }
  void SetMaximumOffset(int v);
  int MinimumOffset() const { return FMinimumOffset; }
  void SetMinimumOffset(int v);
  bool MaximumRound() const { return FMaximumRound; }
  void SetMaximumRound(bool v);
  bool MinimumRound() const { return FMinimumRound; }
  void SetMinimumRound(bool v);
  bool ResizeChart() const { return FResizeChart; }
  void SetResizeChart(bool v);
  const std::string& AxisValuesFormat() const { return FAxisValuesFormat; }
  void SetAxisValuesFormat(const std::string& v);
  const std::string& DateTimeFormat() const { return FDateTimeFormat; }
  void SetDateTimeFormat(const std::string& v);
  bool ExactDateTime() const { return FExactDateTime; }
  void SetExactDateTime(bool v);
  bool Inverted() const { return FInverted; }
  virtual void SetInverted(bool v);
  bool Horizontal() const { return FHorizontal; }
  void SetHorizontal(bool v);
  bool OtherSide() const { return FOtherSide; }
  void SetOtherSide(bool v);
  bool Visible() const { return FVisible; }
  void SetVisible(bool v);
  double StartPosition() const { return FStartPosition; }
  void SetStartPosition(double v);
  double EndPosition() const { return FEndPosition; }
  void SetEndPosition(double v);
  double PositionPercent() const { return FPositionPercent; }
  void SetPositionPercent(double v);
  TDodUnits PositionUnits() const { return FPosUnits; }
  void SetPositionUnits(TDodUnits v);
  double ZPosition() const { return FZPosition; }
  void SetZPosition(double v);
  int TitleSize() const { return FTitleSize; }
  void SetTitleSize(int v);
  int TickLength() const { return FTickLength; }
  void SetTickLength(int v);
  int TickInnerLength() const { return FTickInnerLength; }
  void SetTickInnerLength(int v);
  int MinorTickLength() const { return FMinorTickLength; }
  void SetMinorTickLength(int v);
  int MinorTickCount() const { return FMinorTickCount; }
  void SetMinorTickCount(int v);
  bool TickOnLabelsOnly() const { return FTickOnLabelsOnly; }
  void SetTickOnLabelsOnly(bool v);

  // Label settings, published under the axis' own names.
  TAxisLabels& Labels() { return FLabels; }
  const TAxisLabels& Labels() const { return FLabels; }
  TAxisLabelsFormat& LabelsFormat() { return FLabelsFormat; }
  const TAxisLabelsFormat& LabelsFormat() const { return FLabelsFormat; }
  TDodFont& LabelsFont() const { return FLabelsFormat.Font(); }
  bool LabelsVisible() const { return FLabelsFormat.Visible(); }
  int LabelsAngle() const { return FLabels.Angle(); }
  int LabelsSeparation() const { return FLabels.Separation(); }
  void SetLabelsSeparation(int v);  // AxisException for v < 0
  int LabelsSize() const { return FLabels.Size(); }
  TAxisLabelStyle LabelStyle() const { return FLabels.Style(); }
  bool LabelsAlternate() const { return FLabels.Alternate(); }
  bool LabelsMultiLine() const { return FLabels.MultiLine(); }
  bool LabelsOnAxis() const { return FLabels.OnAxis(); }
  bool RoundFirstLabel() const { return FLabels.RoundFirst(); }
  bool LabelsGridIgnoresLabelSize() const { return FLabels.GridIgnoresSize(); }

  // Pens: "Axis" (the line), ticks, inner ticks, minor ticks, grid, minor grid.
  RUzedoAxisPen& AxisPen() { return FAxis; }
  const RUzedoAxisPen& AxisPen() const { return FAxis; }
  TTicks& Ticks() { return FTicks; }
  const TTicks& Ticks() const { return FTicks; }
  TTicks& TicksInner() { return FTicksInner; }
  TTicks& MinorTicks() { return FMinorTicks; }
  const TTicks& MinorTicks() const { return FMinorTicks; }
  TAxisGridPen& Grid() { return FGrid; }
  const TAxisGridPen& Grid() const { return FGrid; }
  TDodHiddenPen& MinorGrid() { return FMinorGrid; }

  // The title, created on first read; HasTitle never creates it.
  RUzedoAxisTitle& Title();
  bool HasTitle() const { return FAxisTitle != nullptr; }
  RUzedoAxisTitle* TitleOrNull() const { return FAxisTitle.get(); }

  TCustomAxisPanel* ParenrUzedo() const { return FParenrUzedo; }

  // ---- the drawing pass ----
  void AdjustMaxMin();
  void CalcMinMax(double& AMin, double& AMax);
  void UpdatePositions();
  void ReserveSpace(TRect& Rect, bool Inflate);
  void AdjustMaxMinRect(const TRect& Rect);
  void RoundToIncrement();
  void UpdateRange();
  void UpdateSize();
  void BindPositionFunctions();

  // ---- drawing (AxisDraw.cpp) ----
  // Paints the whole axis; CalcPosAxis first places the axis line on the chart rectangle.
  void Draw(bool CalcPosAxis);
  // Remakes Tick and the items for the current range, from the largest value down.
  void BuildLabels();
  void DrawAxisLine();
  // Outer ticks with Direction 1, inner ticks with Direction -1 and a negative Length.
  void DrawTicks(const TTicks& Pen, int Direction, int Length);
  void DrawGrid();
  // Minor ticks, or minor grid lines when AsGrid.
  void DrawMinorTicks(const TDodPen& Pen, bool AsGrid);
  void DrawLabels();
  // Writes one label; answers the box it took. Hovered, it takes the hover font.
  TRect DrawAxisLabel(int x, int y, const std::string& Text, bool Hovered = false);
  // The fill, frame and shadow of an opaque label around its text box.
  void DrawLabelBox(const TRect& TextBox);
  // The title in the band the layout kept for it, turned by its angle.
  void DrawTitle();
  // Lines of text (each Widths[i] wide, the widest W, H apart) turned by Angle degrees
  // with their box centred on (CX, CY), in the canvas font.
  void DrawTurnedLines(const std::vector<std::string>& Lines, const std::vector<int>& Widths, int W, int H,
                       int Angle, double CX, double CY);

  // ---- events (none assigned in the program) ----
  // Draws the axis line instead of the axis.
  std::function<void(RUzedoAxis* Sender)> OnDrawAxis;
  // Called before the grid lines are drawn.
  std::function<void(RUzedoAxis* Sender)> OnDrawGrids;
  // May change the next value label before it is made.
  std::function<void(RUzedoAxis* Sender, double& Value)> OnNextLabelValue;
  // May change a label's text, or clear Draw to leave it out.
  std::function<void(RUzedoAxis* Sender, int X, int Y, std::string& Text, bool& Draw)> OnDrawLabel;
  // The label hover of a mouse move: answers whether a label is under (X, Y). A change
  // repaints.
  bool TrackLabelsHover(int X, int Y);
  void SetLabelsHoverIndex(int Index);
  TAxisItems& Items() { return FItems; }
  const TAxisItems& Items() const { return FItems; }

  // ---- conversions ----
  int CalcXPosValue(double Value) const { return (this->*ICalcXPos)(Value); }
  int CalcYPosValue(double Value) const { return (this->*ICalcYPos)(Value); }
  int CalcPosValue(double Value) const {
    return FHorizontal ? (this->*ICalcXPos)(Value) : (this->*ICalcYPos)(Value);
  }
  // The fast linear value-to-pixel map as plain numbers, for loops over many values:
  // while FastXCalc (FastYCalc) holds, CalcXPosValue (CalcYPosValue) is exactly this map.
  struct TPixelMap {
    bool RangeZero;
    int Centre;
    double Minimum, Scale;
    int Start, Direction;
    // The distance is rounded before the whole-number start is added, which can differ
    // by one pixel from rounding the sum when the distance ends in exactly .5.
    int operator()(double Value) const {
      if (RangeZero) return Centre;
      return Start + Direction * ClampPixel(ScaledOffset(Value, Minimum, Scale));
    }
    // A range as wide as the doubles go: values are taken apart in halves (ScaledOffset),
    // which the vector forms leave to this one.
    bool WideRange() const { return std::fabs(Scale) < WideRangeScale; }
    // Pixels[i] := (*this)(Values[i]) for Count values, two at a time where the
    // processor allows: the same operations on the same doubles, so the same pixels.
    void Apply(const double* Values, int* Pixels, int Count) const;
    // The same result; when the values ascend and the first and last land on one
    // pixel, every value between lands there too (the map never turns back), and that
    // pixel is written without converting them: values along the horizontal axis of a
    // dense series share a pixel column by the thousand. Answers whether the values were
    // found ascending, so that the pixels never turn back.
    bool ApplyAscending(const double* Values, int* Pixels, int Count) const;
    // The least and greatest of the pixels of Count (> 0) values, without converting
    // each: the map never turns back, so they are the pixels of the least and greatest
    // value. False when a value is not finite (NaN or infinite) or the map is not; then
    // Lo and Hi say nothing.
    bool PixelRange(const double* Values, int Count, int& Lo, int& Hi) const;
    // Whether the map keeps the order of finite values (or reverses it): a zero range,
    // or a finite minimum and a finite scale that is not zero.
    bool KeepsOrder() const { return RangeZero || (std::isfinite(Minimum) && std::isfinite(Scale) && Scale != 0); }
    // Apply, and bit i of Changed (Count bits, all written) set where the pair
    // (Pixels[i], Others[i]) differs from (Pixels[i - 1], Others[i - 1]): both arrays
    // are read from index -1. A dense line is scanned this way for the points that
    // move, each value touched once while it is in cache.
    void ApplyMarkingChanges(const double* Values, int* Pixels, int Count, const int* Others,
                             std::uint64_t* Changed) const;
    // Whether ApplyMarkingChanges may use the processor's 256-bit vectors (found at
    // start; tests switch it off to check the narrower form too).
    static bool WideVectors;
  };
  bool FastXCalc() const { return ICalcXPos == &RUzedoAxis::CalcXPosFast; }
  bool FastYCalc() const { return ICalcYPos == &RUzedoAxis::CalcYPosFast; }
  TPixelMap FastXMap() const {
    return {IRangeZero, ICenterPos, IMinimum, IAxisSizeRange, FInverted ? IEndPos : IStartPos, FInverted ? -1 : 1};
  }
  TPixelMap FastYMap() const {
    return {IRangeZero, ICenterPos, IMinimum, IAxisSizeRange, FInverted ? IStartPos : IEndPos, FInverted ? 1 : -1};
  }
  double CalcPosPoint(int Value) const { return InternalCalcPosPoint(Value); }
  double InternalCalcPosPoint(int Value) const;
  int CalcSizeValue(double Value) const { return CalcSizeValue(0, Value); }
  int CalcSizeValue(double Start, double Finish) const;

  // ---- label steps and measures ----
  // The step of the value labels of this pass: estimated from the label size, then grown
  // until the labels drawn with it keep clear of each other.
  double CalcIncrement();
  double CalcXYIncrement(int MaxLabelSize);
  double IncrementForCount(int Count);
  // The values of the value labels for Step, largest first, as they are made; false (and
  // none) when the range holds MaxLabelSteps steps or more.
  bool LinearLabelValues(double Step, std::vector<double>& Values) const;
  // The labels of a logarithmic axis: powers of the base, every so many so that no two
  // meet. None on a range without positive values; false when the range holds fewer than
  // two powers (it is labelled like a linear axis then).
  bool LogLabelValues(std::vector<double>& Values);
  int LabelExtent(double Value);
  int LabelWidth(double Value);
  int LabelHeight(double Value);
  int MaxLabelsWidth();
  int LabelsDepth();
  int LineAndTicksSize(bool WithTicks) const;
  int TextBlockSize(const TAxisTextShape& Shape, const std::string& Text, int Angle,
                    int FixedSize);
  int LabelsTextBlockSize();
  int RotatedDepth(int W, int H, int Angle) const;
  virtual TAxisLabelStyle DefaultLabelStyle();
  TAxisLabelStyle CalcLabelStyle();
  bool IsDateTime() const;
  virtual std::string LabelValue(double Value);
  // A date-time label: DateTimeFormat, or a picture chosen from the range.
  std::string FormatAxisDateTime(double Value) const;

  // ---- range changes from zooming and scrolling ----
  void SetMinMax(double AMin, double AMax);
  void Scroll(double Offset, bool CheckLimits);

  // ---- geometry helpers ----
  int InflateAxisPos(int Value, int Amount) const;
  int RectEdge(const TRect& R) const;
  int OffsetByPercent(int Value) const;
  void ShrinkRect(TRect& R, int Amount) const;

  // Text measuring in a font: the widest line's width and the height of "W". The chart's
  // canvas answers by default; a host without fonts may plug in its own measure.
  virtual int TextWidth(const TDodFont& AFont, const std::string& Text);
  virtual int FontHeight(const TDodFont& AFont);

  // Where the axis line, the labels and the title stand across the axis (pixels).
  int PosAxis() const { return FPosAxis; }
  int PosLabels() const { return FPosLabels; }
  int PosTitle() const { return FPosTitle; }
  void SetPosAxis(int v) { FPosAxis = v; }
  void SetPosLabels(int v) { FPosLabels = v; }
  void SetPosTitle(int v) { FPosTitle = v; }

  // ---- state of the current pass (read by series, legend, mouse and axis drawing) ----
  bool IAxisDateTime = false;
  std::string IAxisID;
  long double IAxisLogSizeRange = 0;
  long double ILogMax = 0, ILogMin = 0, IRangeLog = 0;
  int ICenterPos = 0;
  bool IDepthAxis = false;
  long double IRange = 0;
  bool IRangeZero = true;
  std::vector<RUzedoSeries*> ISeriesList;
  bool IsVisible = false;
  int IWallSize = 0;
  int IZPos = 0;
  bool IAxisGeo = false;
  double IAxisSizeRange = 0;
  int IExtraSpace = 0;
  int IGapSize = 0;
  double IMaximum = 0, IMinimum = 0;
  int IStartPos = 0, IEndPos = 0, IAxisSize = 0;
  std::vector<int> Tick;  // label pixels of the pass, largest value first
  bool ILabelsShown = false;  // the pass makes label texts (visible, style not talNone)
  bool ISingleLabel = false;  // no label step parts two labels: only the first is made

 protected:
  void Changed();  // repaint the chart
  // Makes the label of Value (with GivenText, or the value's own text).
  void AddLabel(double Value, const std::string* GivenText = nullptr);
  void AddPointLabels(TAxisLabelStyle Style);
  void AddUserSequenceLabels();
  // Whether two range ends are the same value for label making.
  static bool SameValue(double A, double B);
  // Step, grown while two neighbouring labels drawn with it would meet.
  double FitLabelStep(double Step);
  // The next step of this axis' sequence (1-2-5, doubling a fixed increment, powers of a
  // logarithmic base) above Step and at least Target.
  double GrowLabelStep(double Step, double Target) const;
  // Whether two neighbouring labels of Values (in the same row) meet, or stand closer than
  // a blank along the text; Ratio then says how many times further apart they must stand.
  bool LabelsOverlap(const std::vector<double>& Values, double& Ratio);
  // The pixels along the axis that the label Text at Pos covers when drawn.
  void LabelSpan(int Pos, const std::string& Text, int& Lo, int& Hi);
  // The room kept free between neighbouring labels along the axis.
  int LabelGap();
  // Whether a value at pixel Pos makes a label (inside the axis, or on its ends).
  bool LabelCounted(int Pos) const;
  bool UsesLogLabels();
  TNotifyEvent ChangeEvent();
  bool ChartIsReading() const;

  // Value-to-pixel variants that BindPositionFunctions chooses from.
  int CalcXPosNormal(double Value) const;
  int CalcYPosNormal(double Value) const;
  int CalcXPosFast(double Value) const;
  int CalcYPosFast(double Value) const;
  int CalcXPosLog(double Value) const;
  int CalcYPosLog(double Value) const;
  int CalcDepthPos(double Value) const;
  // The extreme of the chart's series on this axis (0 without any counted series).
  double ChartMinMax(bool IsMax) const;

  using TCalcPos = int (RUzedoAxis::*)(double) const;
  TCalcPos ICalcXPos = &RUzedoAxis::CalcXPosNormal;
  TCalcPos ICalcYPos = &RUzedoAxis::CalcYPosNormal;

  bool FAutomatic = true;
  bool FAutomaticMaximum = true;
  bool FAutomaticMinimum = true;
  double FDesiredIncrement = 0;
  double FMaximumValue = 0;
  double FMinimumValue = 0;
  bool FLogarithmic = false;
  double FLogarithmicBase = 10;
  int FMaximumOffset = 0;
  int FMinimumOffset = 0;
  bool FMaximumRound = false;
  bool FMinimumRound = false;
  bool FResizeChart = true;
  TAxisLabels FLabels;
  int FPosLabels = 0;
  std::string FAxisValuesFormat = "#,##0.###";
  std::string FDateTimeFormat;
  bool FExactDateTime = true;
  RUzedoAxisPen FAxis;
  int FPosAxis = 0;
  double FZPosition = 0;
  int FTitleSize = 0;
  int FPosTitle = 0;
  TAxisGridPen FGrid;
  TDodHiddenPen FMinorGrid;
  int FMinorTickCount = 3;
  int FMinorTickLength = 2;
  TTicks FMinorTicks;
  TTicks FTicks;
  TTicks FTicksInner;
  int FTickInnerLength = 0;
  int FTickLength = 4;
  bool FTickOnLabelsOnly = true;
  bool FInverted = false;
  bool FHorizontal = false;
  bool FOtherSide = false;
  TCustomAxisPanel* FParenrUzedo = nullptr;
  bool FVisible = true;
  double FStartPosition = 0;
  double FEndPosition = 100;
  double FPositionPercent = 0;
  TDodUnits FPosUnits = muPercent;
  TAxisLabelsFormat FLabelsFormat;
  TAxisItems FItems;
  std::unique_ptr<RUzedoAxisTitle> FAxisTitle;
};

// The depth axes of a 3D chart: hidden in 2D, and their own linear conversion without
// start position or clamping.
class RUzedoDepthAxis : public RUzedoAxis {
 public:
  RUzedoDepthAxis(TCustomAxisPanel* AChart, std::string AAxisID, bool AOtherSide);
};

// The chart's list of axes (Bottom, Top, Left, Right, Depth, DepthTop, then custom axes),
// in drawing and layout order. It does not own them. FastCalc switches every axis to the
// fast conversions while a line series draws its many points.
class RUzedoAxes {
 public:
  int Count() const { return static_cast<int>(FItems.size()); }
  RUzedoAxis* operator[](int i) const { return FItems.at(static_cast<std::size_t>(i)); }
  void Add(RUzedoAxis* Axis) { FItems.push_back(Axis); }
  void Remove(RUzedoAxis* Axis);
  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }

  bool FastCalc() const { return FFastCalc; }
  void SetFastCalc(bool v);

 private:
  std::vector<RUzedoAxis*> FItems;
  bool FFastCalc = false;
};

}  // namespace rz
