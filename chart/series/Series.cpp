/*
 * Implements the shared chart element and series base classes and RUzedoSeries, which holds a
 * series' data and draws it. Points live in parallel value lists, X and Y first and any further
 * lists after them. An optional per-point colour list exists only once some point needs a
 * non-default colour, and the label list fills only once a label is given. Setting the parent
 * panel joins or leaves it, and ResolveAxes turns the axis choices into the axis pointers the
 * position methods use. DrawSeries finds the visible index range, then paints each point in draw
 * order, and BeginUpdate/EndUpdate bracket bulk additions so one refresh replaces per-point
 * notifications.
 */
#include "chart/series/Series.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "chart/canvas/Canvas3D.h"
#include "chart/core/ChartException.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/CustomChart.h"
#include "chart/hover/DodHover.h"
#include "chart/palette/SeriesColors.h"
#include "platform/base/Rounding.h"
#include "platform/vcl/FormValue.h"
#include "platform/vcl/FormatFloat.h"

namespace rz {

// ---- TCustomChartElement ---------------------------------------------------------------

TCustomChartElement::TCustomChartElement(TComponent* AOwner) : TComponent(AOwner) {
  FBrush = std::make_unique<TDodBrush>(RepaintEvent());
  FPen = std::make_unique<TDodPen>(RepaintEvent());
}

TCustomChartElement::~TCustomChartElement() = default;

// Unchanged values return early here and in the setters below, so assigning the current value
// schedules no repaint.
void TCustomChartElement::SetActive(bool Value) {
  if (FActive == Value) return;
  FActive = Value;
  Repaint();
}

void TCustomChartElement::SetPen(const TDodPen& Value) { FPen->Assign(Value); }

// The base element only records the panel; RUzedoSeries overrides this to leave the old panel and
// join the new one.
void TCustomChartElement::SetParenrUzedo(TCustomAxisPanel* Value) { FParent = Value; }

void TCustomChartElement::Repaint() {
  if (FParent) FParent->Invalidate();
}

// A component that is not an axis panel casts to null, which detaches the element.
void TCustomChartElement::SetParentComponent(TComponent* Value) {
  SetParenrUzedo(dynamic_cast<TCustomAxisPanel*>(Value));
}

TComponent* TCustomChartElement::GetParentComponent() const { return FParent; }

// ---- TCustomChartSeries ----------------------------------------------------------------

void TSeriesLegend::SetText(const std::string& Value) {
  if (FText == Value) return;
  FText = Value;
  FSeries->Repaint();
}

void TSeriesLegend::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  FSeries->Repaint();
}

TCustomChartSeries::TCustomChartSeries(TComponent* AOwner) : TCustomChartElement(AOwner) {}
TCustomChartSeries::~TCustomChartSeries() = default;

void TCustomChartSeries::SetTitle(const std::string& Value) {
  if (FTitle == Value) return;
  FTitle = Value;
  Repaint();
}

TSeriesLegend& TCustomChartSeries::Legend() {
  // Built on first use, so a series whose legend settings are never touched carries none.
  if (!FLegend) FLegend = std::make_unique<TSeriesLegend>(static_cast<RUzedoSeries*>(this));
  return *FLegend;
}

void TSeriesDetail::Delete(int Index) {
  // Out-of-range indexes are ignored without error, unlike RUzedoSeries::Delete, which throws.
  if (Index >= 0 && Index < Count()) FItems.erase(FItems.begin() + Index);
}

bool RUzedoSeries::Searches = true;

// ---- RUzedoSeries: joining a chart -----------------------------------------------------

RUzedoSeries::RUzedoSeries(TComponent* AOwner) : TCustomChartSeries(AOwner), FLabels(this) {
  FX = std::make_unique<RUzedoValueList>(this, "X");
  // X starts ascending, which XIndexRange requires and the visible-range search relies on.
  FX->SetOrder(loAscending);
  FY = std::make_unique<RUzedoValueList>(this, "Y");
  // Y is mandatory by default; CheckOrder, gap removal in Delete and the visible-range search go
  // through these two pointers, not FX and FY.
  NotMandatoryValueList = FX.get();
  MandatoryValueList = FY.get();
}

RUzedoSeries::~RUzedoSeries() {
  // Leaving the panel here means it is not left holding this destroyed series.
  if (FParent) FParent->RemoveSeries(this);
}

void RUzedoSeries::SetParenrUzedo(TCustomAxisPanel* Value) {
  // Re-assigning the current panel does nothing, so the series is not removed and re-added;
  // otherwise the old panel is left before the new one is joined.
  if (Value == FParent) return;
  if (FParent) FParent->RemoveSeries(this);
  FParent = Value;
  if (Value) Value->InternalAddSeries(this);
}

void RUzedoSeries::Added() {
  // Only an automatic colour gets a palette choice: ISeriesColor holds the chosen colour while
  // FColor stays clDefault.
  if (FColor == clDefault && FParent) ISeriesColor = FParent->GetFreeSeriesColor(true, nullptr);
  ResolveAxes();
}

void RUzedoSeries::Removed() {
  // The panel's cursor is restored only if it is still the one this series set, so a cursor set by
  // something else survives.
  if (FParent && FCursor != crDefault && FParent->Cursor() == FCursor)
    FParent->SetCursor(FParent->OriginalCursor());
  // Clearing FParent first makes ResolveAxes null both axis pointers.
  FParent = nullptr;
  ResolveAxes();
}

void RUzedoSeries::ResolveAxes() {
  if (!FParent) {
    FGetHorizAxis = FGetVertAxis = nullptr;
    return;
  }
  // Example: aTopAxis gives the top axis, aCustomHorizAxis with no custom axis set falls back to
  // the bottom axis, and aBottomAxis and aBothHorizAxis both resolve to the bottom axis.
  FGetHorizAxis = &FParent->BottomAxis();
  if (FHorizAxis == aTopAxis) FGetHorizAxis = &FParent->TopAxis();
  if (FHorizAxis == aCustomHorizAxis && FCustomHorizAxis) FGetHorizAxis = FCustomHorizAxis;
  // The vertical side follows the same rule: left unless aRightAxis, or a set custom axis under
  // aCustomVertAxis.
  FGetVertAxis = &FParent->LeftAxis();
  if (FVertAxis == aRightAxis) FGetVertAxis = &FParent->RightAxis();
  if (FVertAxis == aCustomVertAxis && FCustomVertAxis) FGetVertAxis = FCustomVertAxis;
}

void RUzedoSeries::SetHorizAxis(THorizAxis Value) {
  if (FHorizAxis == Value) return;
  FHorizAxis = Value;
  ResolveAxes();
  Repaint();
}

void RUzedoSeries::SetVertAxis(TVertAxis Value) {
  if (FVertAxis == Value) return;
  FVertAxis = Value;
  ResolveAxes();
  Repaint();
}

void RUzedoSeries::SetCustomHorizAxis(RUzedoAxis* Value) {
  if (FCustomHorizAxis == Value) return;
  FCustomHorizAxis = Value;
  ResolveAxes();
  Repaint();
}

void RUzedoSeries::SetCustomVertAxis(RUzedoAxis* Value) {
  if (FCustomVertAxis == Value) return;
  FCustomVertAxis = Value;
  ResolveAxes();
  Repaint();
}

// ---- visibility and colour -------------------------------------------------------------

void RUzedoSeries::SetActive(bool Value) {
  if (FActive == Value) return;
  FActive = Value;
  Repaint();
  // Unlike the base element, the panel is also told of the change after the repaint is scheduled.
  if (FParent) FParent->BroadcastSeriesEvent(this, seChangeActive);
}

void RUzedoSeries::SetPen(const TDodPen& Value) { FPen->Assign(Value); }

void RUzedoSeries::SetSeriesColor(TColor Value) {
  // While the colour is automatic, assigning the palette's current choice is a no-op and keeps it
  // automatic.
  if (FColor == clDefault && Value == ISeriesColor) return;
  if (FColor != Value) {
    FColor = Value;
    Repaint();
  }
  // ISeriesColor follows FColor, so assigning clDefault leaves it clDefault until the panel's
  // automatic assignment runs.
  ISeriesColor = FColor;
  if (FParent) {
    // Back to automatic: the palette chooses again.
    if (FColor == clDefault) FParent->AssignAutoSeriesColors();
    FParent->BroadcastSeriesEvent(this, seChangeColor);
  }
}

void RUzedoSeries::SetColorEachPoint(bool Value) {
  if (FColorEachPoint == Value) return;
  FColorEachPoint = Value;
  Repaint();
}

TColor RUzedoSeries::PointColor(int ValueIndex) const {
  // The colour list may be shorter than the values; missing entries read as clDefault.
  if (FColors && ValueIndex >= 0 && ValueIndex < static_cast<int>(FColors->size()))
    return (*FColors)[static_cast<std::size_t>(ValueIndex)];
  return clDefault;
}

bool RUzedoSeries::HasValues(int ValueIndex) const {
  // An index outside the series counts as having values, so GetValueColor goes on to the colour
  // rules instead of reporting a null point.
  if (ValueIndex < 0 || ValueIndex >= Count()) return true;
  return std::isfinite(FX->GetValue(ValueIndex)) && std::isfinite(FY->GetValue(ValueIndex));
}

TColor RUzedoSeries::GetValueColor(int ValueIndex) const {
  // A NaN or infinite coordinate has no place on the chart: the point is a null point
  // (its stored value is kept as it is).
  if (!HasValues(ValueIndex)) return clNone;
  // Precedence after the null check: a stored per-point colour (clNone included, which marks a
  // null point), then the series colour unless ColorEachPoint is set, then the panel's colour for
  // that index, then the palette default with an empty colour array.
  const TColor own = PointColor(ValueIndex);
  if (own != clDefault) return own;
  if (!FColorEachPoint) return SeriesColor();
  if (FParent) return FParent->GetDefaultColor(ValueIndex);
  return GetDefaultColor(TColorArray{}, ValueIndex);
}

void RUzedoSeries::SetValueColor(int ValueIndex, TColor AColor) {
  // Negative indexes are ignored. Beyond the end the series grows with null points: with 3 points,
  // index 5 adds points 3, 4 and 5 before the colour is stored.
  if (ValueIndex < 0) return;
  while (ValueIndex >= Count()) AddNull(std::string());
  // Storing clDefault needs no list, since missing entries already read as clDefault.
  if (!FColors && AColor == clDefault) return;
  // The list starts with one clDefault entry per point so it lines up with the values.
  if (!FColors) FColors.emplace(static_cast<std::size_t>(Count()), clDefault);
  if (static_cast<int>(FColors->size()) <= ValueIndex) FColors->resize(static_cast<std::size_t>(ValueIndex) + 1, clDefault);
  (*FColors)[static_cast<std::size_t>(ValueIndex)] = AColor;
  Repaint();
}

// A null point is one whose colour is clNone; clearing the flag restores the automatic colour.
void RUzedoSeries::SetNull(int ValueIndex, bool Null) { SetValueColor(ValueIndex, Null ? clNone : clDefault); }

void RUzedoSeries::SetTransparency(int Value) {
  // Out-of-range values are clamped, not refused: 150 becomes 100 and -5 becomes 0.
  Value = std::clamp(Value, 0, 100);
  if (FTransparency == Value) return;
  FTransparency = Value;
  Repaint();
}

void RUzedoSeries::SetTreatNulls(TTreatNullsStyle Value) {
  if (FTreatNulls == Value) return;
  FTreatNulls = Value;
  Repaint();
}

void RUzedoSeries::SetHoverElement(THoverElements Value) {
  if (FHoverElement == Value) return;
  FHoverElement = Value;
  Repaint();
}

// ---- names -----------------------------------------------------------------------------

std::string RUzedoSeries::SeriesDisplayName() const {
  if (!Name().empty()) return Name();
  // Without a component name the series is numbered from 1 by its place in the panel, so the third
  // series reads "Series3"; with no name and no panel the result is empty.
  if (FParent) return "Series" + std::to_string(FParent->IndexOfSeries(this) + 1);
  return std::string();
}

std::string RUzedoSeries::CleanLegendText(std::string S) {
  // Only the first two-character line break loses a character; every remaining CR or LF then
  // becomes a space. Example: "A\r\nB\r\nC" becomes "A\nB\r\nC" and then "A B  C".
  std::replace(S.begin(), S.end(), '\x06', ' ');
  std::size_t pos = S.find("\n\r");
  if (pos == std::string::npos) pos = S.find("\r\n");
  if (pos != std::string::npos) S.erase(pos, 1);
  for (char& c : S)
    if (c == '\r' || c == '\n') c = ' ';
  return S;
}

std::string RUzedoSeries::TitleOrName() const {
  // A legend title wins; the series title counts only if it has a non-space character, so a title
  // of "   " falls through to the display name.
  const std::string legend = LegendTitle();
  if (!legend.empty()) return CleanLegendText(legend);
  const auto first = FTitle.find_first_not_of(' ');
  if (first != std::string::npos) return CleanLegendText(FTitle);
  return SeriesDisplayName();
}

// ---- values ----------------------------------------------------------------------------

void RUzedoSeries::SetXValue(int Index, double Value) {
  FX->SetValue(Index, Value);
  Repaint();
}

void RUzedoSeries::SetYValue(int Index, double Value) {
  FY->SetValue(Index, Value);
  Repaint();
}

RUzedoValueList& RUzedoSeries::GetYValueList(const std::string& AListName) {
  // The first list with that name is returned; an unknown name gives the Y list rather than
  // failing.
  for (RUzedoValueList* l : FValuesList)
    if (l->Name() == AListName) return *l;
  return *FY;
}

// ---- data operations -------------------------------------------------------------------

int RUzedoSeries::AddXY(double AXValue, double AYValue, const std::string& ALabel, TColor AColor) {
  // The new values go into the temporary slots first and are read back after OnBeforeAdd, so the
  // handler sees them and can veto the point; a veto returns -1 and stores nothing.
  FX->SetTempValue(AXValue);
  FY->SetTempValue(AYValue);
  if (OnBeforeAdd && !OnBeforeAdd(this)) return -1;
  int index;
  // The non-mandatory list's AddValue decides the index, and the other lists insert at that same
  // index so every list stays parallel.
  if (YMandatory) {
    index = FX->AddValue(FX->TempValue());
    FY->InsertValue(index, FY->TempValue());
  } else {
    index = FY->AddValue(FY->TempValue());
    FX->InsertValue(index, FX->TempValue());
  }
  // Lists after X and Y take whatever value is in their temporary slot, which ReadPoints sets
  // before each call.
  for (std::size_t k = 2; k < FValuesList.size(); ++k) FValuesList[k]->InsertValue(index, FValuesList[k]->TempValue());
  const auto at = static_cast<std::size_t>(index);
  // An existing colour list is padded up to the index and gets the new entry inserted; without
  // one, a list is created only for a non-default colour, sized by Count(), which already includes
  // the new point.
  if (FColors) {
    if (FColors->size() < at) FColors->resize(at, clDefault);
    FColors->insert(FColors->begin() + static_cast<std::ptrdiff_t>(at), AColor);
  } else if (AColor != clDefault) {
    FColors.emplace(static_cast<std::size_t>(Count()), clDefault);
    (*FColors)[at] = AColor;
  }
  // Once any label exists, an empty label is still inserted, keeping the label list aligned with
  // the values.
  if (!ALabel.empty() || FLabels.Count() > 0) FLabels.InsertLabel(index, ALabel);
  // During an update the handler, notification and repaint are skipped; EndUpdate refreshes once.
  if (IUpdating == 0) NewValueAdded(index);
  return index;
}

int RUzedoSeries::AddY(double AYValue, const std::string& ALabel, TColor AColor) {
  // The point count becomes the X value, so points added to an empty series get X = 0, 1, 2 and so
  // on.
  return AddXY(Count(), AYValue, ALabel, AColor);
}

int RUzedoSeries::AddX(double AXValue, const std::string& ALabel, TColor AColor) {
  return AddXY(AXValue, Count(), ALabel, AColor);
}

int RUzedoSeries::Add(double AValue, const std::string& ALabel, TColor AColor) {
  // The value goes to the mandatory list and the point count to the other one, whichever way round
  // the series is.
  if (YMandatory) return AddXY(Count(), AValue, ALabel, AColor);
  return AddXY(AValue, Count(), ALabel, AColor);
}

// clNone is what marks the added point as null; FDefaultNull only supplies its stored value.
int RUzedoSeries::AddNull(const std::string& ALabel) { return Add(FDefaultNull, ALabel, clNone); }

int RUzedoSeries::AddNull(double Value) { return Add(Value, std::string(), clNone); }

int RUzedoSeries::AddNullXY(double X, double Y, const std::string& ALabel) { return AddXY(X, Y, ALabel, clNone); }

void RUzedoSeries::NewValueAdded(int ValueIndex) {
  // The handler runs before the change notification and the repaint, which happens only for an
  // active series.
  if (OnAfterAdd) OnAfterAdd(this, ValueIndex);
  NotifyValueChange(vcAdd, ValueIndex);
  RepaintIfActive();
}

void RUzedoSeries::RepaintIfActive() {
  if (FActive) Repaint();
}

void RUzedoSeries::Delete(int ValueIndex) {
  // A negative index is refused like one past the end: the lists cannot hold it.
  if (ValueIndex >= Count() || ValueIndex < 0) {
    char msg[96];
    // The message names the valid range, e.g. deleting index 5 of 3 points reports "0 to 2".
    std::snprintf(msg, sizeof msg, "Series Delete: ValueIndex %d out of bounds (0 to %d).", ValueIndex, Count() - 1);
    throw ChartException(msg);
  }
  for (RUzedoValueList* l : FValuesList) l->Delete(ValueIndex);
  // The colour list may be shorter than the values, so an entry is erased only if it exists.
  if (FColors && static_cast<int>(FColors->size()) > ValueIndex)
    FColors->erase(FColors->begin() + ValueIndex);
  FLabels.DeleteLabel(ValueIndex);
  if (FDetail) FDetail->Delete(ValueIndex);
  NotifyValueChange(vcDelete, ValueIndex);
  RepaintIfActive();
}

void RUzedoSeries::Delete(int Start, int Quantity, bool RemoveGap) {
  // Unlike the single-index overload, bad input is ignored, and the quantity is clipped: with 10
  // points, Start 8 and Quantity 5 deletes 2.
  if (Start >= Count() || Start < 0 || Quantity <= 0) return;
  Quantity = std::min(Quantity, Count() - Start);
  for (RUzedoValueList* l : FValuesList) l->Delete(Start, Quantity);
  if (FColors && static_cast<int>(FColors->size()) > Start) {
    const int end = std::min(static_cast<int>(FColors->size()), Start + Quantity);
    FColors->erase(FColors->begin() + Start, FColors->begin() + end);
    // An emptied colour list is dropped, returning to the state where colours are created only on
    // demand.
    if (FColors->empty()) FColors.reset();
  }
  FLabels.DeleteLabels(Start, Quantity);
  if (FDetail)
    for (int i = 0; i < Quantity; ++i) FDetail->Delete(Start);
  // -1 stands for a change spanning several indexes.
  NotifyValueChange(vcDelete, -1);
  RepaintIfActive();
  // Removing the gap renumbers the non-mandatory list through FillSequence, after the repaint is
  // requested.
  if (RemoveGap) NotMandatoryValueList->FillSequence();
}

void RUzedoSeries::Clear() {
  // The visible range is reset so no draw uses indexes from the cleared data.
  FFirstVisibleIndex = -1;
  FLastVisibleIndex = -1;
  for (RUzedoValueList* l : FValuesList) l->ClearList();
  FColors.reset();
  FLabels.Clear();
  FDetail.reset();
  if (OnClearValues) OnClearValues(this);
  NotifyValueChange(vcClear, 0);
  // No repaint while the panel itself is being destroyed.
  if (FActive && FParent && !FParent->ComponentState().Contains(csDestroying)) Repaint();
}

void RUzedoSeries::AssignXY(RUzedoValues X, RUzedoValues Y) {
  // Mismatched lengths throw before anything changes.
  if (X.size() != Y.size()) throw ChartException("AssignXY: X and Y differ in length");
  // Non-finite Y values become null points through clNone; the colour list is built only when at
  // least one exists.
  const bool anyNull = std::any_of(Y.begin(), Y.end(), [](double v) { return !std::isfinite(v); });
  std::optional<std::vector<TColor>> colors;
  if (anyNull) {
    colors.emplace(Y.size(), clDefault);
    for (std::size_t i = 0; i < Y.size(); ++i)
      if (!std::isfinite(Y[i])) (*colors)[i] = clNone;
  }
  FFirstVisibleIndex = -1;
  FLastVisibleIndex = -1;
  for (RUzedoValueList* l : FValuesList) l->ClearList();
  FLabels.Clear();
  FDetail.reset();
  FX->AssignValues(std::move(X));
  FY->AssignValues(std::move(Y));
  const std::size_t n = static_cast<std::size_t>(FX->Count());
  // Further lists are refilled with zeros so they match the new length.
  for (std::size_t k = 2; k < FValuesList.size(); ++k) {
    RUzedoValues zeros(n, 0.0);
    FValuesList[k]->AssignValues(std::move(zeros));
  }
  FColors = std::move(colors);
  // One refresh replaces the per-point notifications AddXY would send.
  RefreshSeries();
}

bool RUzedoSeries::XIndexRange(double XMin, double XMax, int& First, int& Last) const {
  First = 0;
  Last = -1;
  // Needs an ascending X list and XMin <= XMax; a NaN bound fails the comparison and returns false
  // with the empty range 0..-1.
  if (!FX->Ascending() || !(XMin <= XMax)) return false;
  First = FX->LowerBound(XMin);
  // Last is one before the upper bound of XMax, so a window holding no X values leaves First >
  // Last and returns false.
  Last = FX->UpperBound(XMax) - 1;
  return First <= Last;
}

void RUzedoSeries::SwapValueIndex(int A, int B) {
  for (RUzedoValueList* l : FValuesList) l->Exchange(A, B);
  if (FColors) {
    // The colour list is padded so both indexes exist before swapping.
    const auto need = static_cast<std::size_t>(std::max(A, B)) + 1;
    if (FColors->size() < need) FColors->resize(need, clDefault);
    std::swap((*FColors)[static_cast<std::size_t>(A)], (*FColors)[static_cast<std::size_t>(B)]);
  }
  if (FLabels.Count() > 0) FLabels.Exchange(A, B);
}

void RUzedoSeries::EndUpdate() {
  // An unbalanced call is ignored; only the call that brings the count to zero refreshes.
  if (IUpdating == 0) return;
  if (--IUpdating == 0) RefreshSeries();
}

void RUzedoSeries::RefreshSeries() {
  NotifyValueChange(vcRefresh, 0);
  if (FParent) {
    FParent->BroadcastSeriesEvent(this, seDataChanged);
    Repaint();
  }
}

void RUzedoSeries::NotifyValueChange(TValueChange, int) {
  // Series that take their data from this one would be told here; none exist.
}

void RUzedoSeries::CheckOrder() {
  bool sorted = false;
  if (MandatoryValueList->Order() != loNone) {
    MandatoryValueList->Sort();
    // After the mandatory list is sorted, the other list is renumbered as a sequence unless it has
    // a value source.
    if (NotMandatoryValueList->ValueSource().empty()) NotMandatoryValueList->FillSequence();
    sorted = true;
  }
  if (NotMandatoryValueList->Order() != loNone) {
    NotMandatoryValueList->Sort();
    sorted = true;
  }
  if (sorted) Repaint();
}

TSeriesDetail& RUzedoSeries::Detail() {
  if (!FDetail) FDetail = std::make_unique<TSeriesDetail>(this);
  return *FDetail;
}

// ---- positions -------------------------------------------------------------------------

int RUzedoSeries::CalcXPos(int ValueIndex) { return FGetHorizAxis->CalcXPosValue(GetxValue(ValueIndex)); }
int RUzedoSeries::CalcYPos(int ValueIndex) { return FGetVertAxis->CalcYPosValue(GetyValue(ValueIndex)); }
int RUzedoSeries::CalcXPosValue(double Value) { return FGetHorizAxis->CalcXPosValue(Value); }
int RUzedoSeries::CalcYPosValue(double Value) { return FGetVertAxis->CalcYPosValue(Value); }
double RUzedoSeries::XScreenToValue(int ScreenPos) { return FGetHorizAxis->CalcPosPoint(ScreenPos); }
double RUzedoSeries::YScreenToValue(int ScreenPos) { return FGetVertAxis->CalcPosPoint(ScreenPos); }

// Sets FFirstVisibleIndex and FLastVisibleIndex to the index range DrawSeries paints, both -1 when
// nothing is visible.
void RUzedoSeries::CalcFirstLastVisibleIndex() {
  FFirstVisibleIndex = -1;
  FLastVisibleIndex = -1;
  const int count = Count();
  if (count == 0) return;
  // Any of these conditions means every point is treated as visible.
  if (!CalcVisiblePoints || NotMandatoryValueList->Order() == loNone || !YMandatory || !FParent ||
      !FGetHorizAxis) {
    FFirstVisibleIndex = 0;
    FLastVisibleIndex = count - 1;
    return;
  }
  const TRect& R = FParent->ChartRect;
  const RUzedoAxis& H = *FGetHorizAxis;
  const bool inverted = H.Inverted();
  const bool offsets = H.MinimumOffset() != 0 || H.MaximumOffset() != 0;
  // The value bounds come from the plot edges, swapped on an inverted axis; with offsets, a
  // non-inverted axis with left edge 40 and minimum offset 10 starts at 49.
  int p = inverted ? R.Right : R.Left;
  if (offsets) p = (inverted ? R.Right : R.Left) + H.MinimumOffset() - 1;
  const double vMin = H.CalcPosPoint(p);
  const RUzedoValueList& X = *NotMandatoryValueList;
  int q = inverted ? R.Left : R.Right;
  if (offsets) q = (inverted ? R.Left : R.Right) - H.MaximumOffset() + 1;
  const double vMax = H.CalcPosPoint(q);
  // The halving search needs the position list to be FX, X to be searchable and both bounds to be
  // numbers.
  if (&X == FX.get() && SearchableX() && !std::isnan(vMin) && !std::isnan(vMax)) {
    // The walks below, as halving searches.
    const double* v = X.Values().data();
    const int first = X.LowerBound(vMin);
    // Every X is below vMin, so no point is visible and both indexes stay -1.
    if (first == count) return;
    FFirstVisibleIndex = first;
    // The search stops one short of the last value: if vMax is not below the last X, the last
    // point is visible. Otherwise it finds the first X >= vMax, keeping the point just past the
    // edge so the crossing segment is drawn. Example: X 0,10,20,30 and vMax 15 give 2; without
    // DrawBetweenPoints the step back gives 1.
    int last = static_cast<int>(std::lower_bound(v + first, v + count - 1, vMax) - v);
    if (!(vMax < v[count - 1])) last = count - 1;
    else if (!DrawBetweenPoints && v[last] > vMax)
      last = std::max(0, static_cast<int>(std::upper_bound(v, v + last, vMax) - v) - 1);
    FLastVisibleIndex = last;
    return;
  }
  int first = 0;
  // If vMin lies below the first X, the walk starts at 0.
  if (!(vMin < X[0])) {
    // A comparison with NaN counts as "below" and keeps going.
    while (!(X[first] >= vMin)) {
      ++first;
      // Walked past the last point: nothing visible.
      if (first > count - 1) return;
    }
  }
  FFirstVisibleIndex = first;
  // vMax at or beyond the last X makes the last point visible.
  if (!(vMax < X[count - 1])) {
    FLastVisibleIndex = count - 1;
    return;
  }
  int last = first;
  while (last < count - 1 && X[last] < vMax) ++last;
  // Without drawing between points, the range stops at the last X not above vMax.
  if (!DrawBetweenPoints)
    while (last > 0 && X[last] > vMax) --last;
  FLastVisibleIndex = last;
}

bool RUzedoSeries::IsPointOnScreen(int ValueIndex) {
  if (!FParent) return false;
  const int x = CalcXPos(ValueIndex), y = CalcYPos(ValueIndex);
  const TRect& R = FParent->ChartRect;
  // Edges are inclusive; DrawSeries clips to match.
  return x >= R.Left && x <= R.Right && y >= R.Top && y <= R.Bottom;
}

bool RUzedoSeries::DrawValuesForward() {
  // Points are walked in reverse when the position axis is inverted: horizontal for a Y-mandatory
  // series, vertical otherwise.
  if (YMandatory) return !(FGetHorizAxis && FGetHorizAxis->Inverted());
  return !(FGetVertAxis && FGetVertAxis->Inverted());
}

bool RUzedoSeries::DrawSeriesForward(int) { return true; }

bool RUzedoSeries::AssociatedToAxis(const RUzedoAxis* Axis) {
  if (!UseAxis() || !Axis) return false;
  // A depth axis is associated with every series that uses axes, and the both-axes choices
  // associate with either side.
  if (Axis->IDepthAxis) return true;
  if (Axis->Horizontal()) return Axis == FGetHorizAxis || FHorizAxis == aBothHorizAxis;
  return Axis == FGetVertAxis || FVertAxis == aBothVertAxis;
}

// ---- drawing ---------------------------------------------------------------------------

TCanvas3D& RUzedoSeries::ParentCanvas() const { return FParent->Canvas(); }

void RUzedoSeries::NotifyBeforeDraw() {
  if (BeforeDrawValues) BeforeDrawValues(this);
}

void RUzedoSeries::NotifyAfterDraw() {
  if (AfterDrawValues) AfterDrawValues(this);
}

void RUzedoSeries::DrawSeries() {
  if (!FParent) return;
  CalcFirstLastVisibleIndex();
  // No visible points means no element, events or clipping at all.
  if (FFirstVisibleIndex == -1) return;
  TCanvas3D& c = ParentCanvas();
  const bool clip = UseAxis() && FParent->ClipPoints();
  if (clip) {
    // Edges included: points on the chart rectangle's right and bottom edges are inside
    // it (IsPointOnScreen), so their lines must not be cut there.
    const TRect& R = FParent->ChartRect;
    c.ClipRectangle(TRect{R.Left, R.Top, R.Right + 1, R.Bottom + 1});
  }
  c.BeginElement(SeriesDisplayName());
  NotifyBeforeDraw();
  PrepareDrawValues();
  DrawAllPoints();
  // Clipping is removed before AfterDrawValues, so its handler draws unclipped.
  if (clip) c.UnClipRectangle();
  NotifyAfterDraw();
  c.EndElement();
}

void RUzedoSeries::DrawAllPoints() {
  TCanvas3D& c = ParentCanvas();
  auto drawValue = [&](int i) {
    // Each point gets its own canvas element when the canvas supports IDs; a panel OnDrawValue
    // handler replaces PaintPoint rather than adding to it.
    if (c.SupportsID) c.BeginElement(std::to_string(i));
    if (FParent->OnDrawValue)
      FParent->OnDrawValue(this, i);
    else
      PaintPoint(i);
    if (c.SupportsID) c.EndElement();
  };
  const bool forward = DrawValuesForward();
  const std::vector<int> order = GetDrawOrder(FFirstVisibleIndex, FLastVisibleIndex);
  // An empty custom order means plain index order; a custom order is walked backwards when not
  // drawing forward.
  if (order.empty()) {
    if (forward)
      for (int i = FFirstVisibleIndex; i <= FLastVisibleIndex; ++i) drawValue(i);
    else
      for (int i = FLastVisibleIndex; i >= FFirstVisibleIndex; --i) drawValue(i);
  } else if (forward) {
    for (int i : order) drawValue(i);
  } else {
    for (auto it = order.rbegin(); it != order.rend(); ++it) drawValue(*it);
  }
}

// ---- legend ----------------------------------------------------------------------------

std::string RUzedoSeries::LegendString(int LegendIndex) {
  const int i = LegendToValueIndex(LegendIndex);
  // Legend indexes that map outside the values give an empty string.
  if (i < 0 || i >= Count()) return std::string();
  const std::string& l = XLabel(i);
  if (!l.empty()) return CleanLegendText(l);
  // With no label the mark value is formatted with grouping and up to three decimals, e.g. 1234.5
  // gives "1,234.5".
  return FormatFloat("#,##0.###", GetMarkValue(i));
}

void RUzedoSeries::DrawLegend(int ValueIndex, const TRect& Rect) {
  if (!FParent) return;
  TCustomAxisPanel& chart = *FParent;
  // Drawing the symbol changes pens of the canvas only; nothing may schedule a paint.
  const bool oldRepaint = chart.AutoRepaint();
  // Restored at the end even when nothing is drawn.
  chart.SetAutoRepaint(false);
  const TColor col = ValueIndex == -1 ? SeriesColor() : LegendItemColor(ValueIndex);
  // A clNone colour, such as a null point's, draws no symbol.
  if (col != clNone) {
    auto* full = dynamic_cast<TCustomChart*>(&chart);
    TCanvas3D& c = ParentCanvas();
    c.Brush().SetColor(col);
    c.AssignVisiblePen(*FPen);
    TBrushStyle style = FBrush->Style();
    // The background is the chart's legend colour when the panel is a full chart and has one, else
    // the panel's back colour.
    TColor back = full ? full->LegendColor : clDefault;
    if (back == clDefault) back = chart.GetBackColor();
    // The series may change the back colour and brush style here; the chart's legend pen, if any,
    // then replaces the pen set so far.
    PrepareLegendCanvas(ValueIndex, back, style);
    if (full && full->LegendPen) c.AssignVisiblePen(*full->LegendPen);
    const int cap = Rect.Height() / 2;
    // Pen width is capped at half the symbol height, e.g. 9 pixels high allows at most 4; below 2
    // pixels there is no cap.
    if (cap >= 1 && c.Pen().Width() > cap) c.Pen().SetWidth(cap);
    c.SetBackColor(back);
    const TBrushStyle saved = FBrush->Style();
    if (saved != style) {
      // The style is swapped under TNotifySuspend and put back after painting, so the series' own
      // brush ends as it was.
      TNotifySuspend hold(*FBrush);
      FBrush->SetStyle(style);
    }
    PaintLegendSymbol(ValueIndex, Rect);
    if (saved != style) {
      TNotifySuspend hold(*FBrush);
      FBrush->SetStyle(saved);
    }
  }
  chart.SetAutoRepaint(oldRepaint);
}

void RUzedoSeries::PaintLegendSymbol(int ValueIndex, const TRect& Rect) {
  TCanvas3D& c = ParentCanvas();
  const TColor col = ValueIndex == -1 ? SeriesColor() : LegendItemColor(ValueIndex);
  // The default symbol is a rectangle filled with the brush in the point's or series' colour over
  // the canvas back colour.
  c.AssignBrush(*FBrush, col, c.BackColor());
  c.Rectangle(Rect);
}

// ---- hit testing and hover -------------------------------------------------------------

int RUzedoSeries::Clicked(TPoint P) {
  const int r = Clicked(P.X, P.Y);
  // A hit records the segment as the clicked part, which the hover highlight reads.
  if (r != -1) IClickedPart = scpSegment;
  return r;
}

int RUzedoSeries::Clicked(float X, float Y) {
  // Fractional coordinates are rounded to the nearest pixel.
  return Clicked(TPoint{static_cast<int>(Round(X)), static_cast<int>(Round(Y))});
}

TDodSelected& RUzedoSeries::Selected() {
  // Created on first use, with a callback that repaints the series when the selection changes.
  if (!FSelected) FSelected = std::make_unique<TDodSelected>(this, nullptr, [this] { Repaint(); });
  return *FSelected;
}

int RUzedoSeries::HoverIndex() const { return FSelected ? FSelected->HoverIndex() : -1; }

void RUzedoSeries::SetHoverIndex(int Index) {
  // Clearing a hover that never existed creates no selection object.
  if (!FSelected && Index == -1) return;
  Selected().SetHoverIndex(Index);
}

bool RUzedoSeries::HoverEnabled() {
  if (!FSelected) return false;
  if (FParent && !FParent->Hover().Visible()) return false;
  return FSelected->Hover().Visible();
}

bool RUzedoSeries::TrackMouse(int X, int Y) {
  // The clicked part is reset on every move so a stale hit cannot stay highlighted.
  IClickedPart = scpNone;
  const bool wants = FCursor != crDefault || OnMouseEnter || OnMouseLeave;
  // Without a cursor, enter or leave handlers, or enabled hover, nothing is hit-tested.
  if (!wants && !HoverEnabled()) return false;
  const int v = Clicked(X, Y);
  bool result = false;
  if (v != -1) {
    // The cursor is not changed over a null point unless nulls are ignored.
    const bool skippedNull = v < Count() && IsNull(v) && FTreatNulls != tnIgnore;
    if (FCursor != crDefault && !skippedNull && FParent) FParent->SetCursor(FCursor);
    if (!IsMouseInside) {
      IsMouseInside = true;
      if (OnMouseEnter) OnMouseEnter(this);
    }
    // Only a series with a cursor or handlers reports true; hover alone still updates the index
    // but returns false.
    result = wants;
  } else if (IsMouseInside) {
    IsMouseInside = false;
    if (OnMouseLeave) OnMouseLeave(this);
  }
  // The hover index follows every tracked move, -1 when nothing is hit.
  SetHoverIndex(v);
  return result;
}

// ---- stored settings -------------------------------------------------------------------

void RUzedoSeries::ReadPoints(const std::vector<std::uint8_t>& Bytes) {
  // X and Y are not counted; only lists after them are decoded as further values.
  const int further = static_cast<int>(FValuesList.size()) - 2;
  // Decoded whole before anything changes: a damaged block leaves the series as it was.
  const TStoredSeriesData data = ReadSeriesData(Bytes, YMandatory, std::max(further, 0));
  Clear();
  // The update bracket defers per-point notifications to one refresh; the catch closes it before
  // rethrowing so the counter stays balanced.
  BeginUpdate();
  try {
    for (const TStoredPoint& p : data.Points) {
      // Further values go into the temporary slots that AddXY reads for the lists after X and Y.
      for (std::size_t k = 0; k < p.FurtherValues.size() && k + 2 < FValuesList.size(); ++k)
        FValuesList[k + 2]->SetTempValue(p.FurtherValues[k]);
      AddXY(p.X, p.Y, p.Label, p.Color);
    }
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
  ManualData = true;
}

std::vector<std::uint8_t> RUzedoSeries::WritePoints() const {
  std::vector<const RUzedoValueList*> further;
  for (std::size_t k = 2; k < FValuesList.size(); ++k) further.push_back(FValuesList[k]);
  const TSeriesDataSource source{*NotMandatoryValueList, *MandatoryValueList, further, true,
                                 FColors ? &*FColors : nullptr, SeriesColor(), &FLabels};
  return WriteSeriesData(source);
}

void RUzedoSeries::ReadDetail(const std::vector<std::uint8_t>& Bytes) {
  const TDetailAggregate aggregate = ReadSeriesDetail(Bytes);
  // The aggregate is decoded before the detail is cleared.
  Detail().Clear();
  Detail().SetAggregate(aggregate);
}

std::vector<std::uint8_t> RUzedoSeries::WriteDetail() const {
  // A series without detail writes daSum.
  return WriteSeriesDetail(FDetail ? FDetail->Aggregate() : daSum);
}

namespace {

// Unknown names return false so the caller can report the property as unread.
bool ReadValueListSetting(RUzedoValueList& L, const std::string& Name, const TFormValue& Value) {
  if (Name == "Name") return L.SetName(Value.AsString()), true;
  if (Name == "Order")
    return L.SetOrder(Value.AsEnumOf<RUzedoListOrder>({"loNone", "loAscending", "loDescending"})), true;
  if (Name == "DateTime") return L.SetDateTime(Value.AsBoolean()), true;
  if (Name == "ValueSource") return L.SetValueSource(Value.AsString()), true;
  if (Name == "Multiplier") {
    // Obsolete: read and ignored (any value other than 1 would only warn).
    (void)RUzedoValueList::ReadMultiplier(Value.AsFloat());
    return true;
  }
  return false;
}

}  // namespace

bool RUzedoSeries::ReadProperty(const std::string& Path, const TFormValue& Value) {
  if (Path == "Active") return SetActive(Value.AsBoolean()), true;
  if (Path == "SeriesColor") return SetSeriesColor(Value.AsColor()), true;
  if (Path == "ColorEachPoint") return SetColorEachPoint(Value.AsBoolean()), true;
  if (Path == "Title") return SetTitle(Value.AsString()), true;
  if (Path == "ShowInLegend") return SetShowInLegend(Value.AsBoolean()), true;
  if (Path == "Transparency") return SetTransparency(Value.AsInteger()), true;
  if (Path == "Cursor") {
    // An unknown cursor name leaves the cursor as it is and reports the property as unread.
    if (auto c = IdentToCursor(Value.AsIdent())) return SetCursor(*c), true;
    return false;
  }
  if (Path == "HoverElement")
    return SetHoverElement(Value.AsSetOf<THoverElement>({"hePrevious", "heCurrent", "heNext", "heJoin"})), true;
  if (Path == "HorizAxis")
    return SetHorizAxis(Value.AsEnumOf<THorizAxis>({"aTopAxis", "aBottomAxis", "aBothHorizAxis", "aCustomHorizAxis"})),
           true;
  if (Path == "VertAxis")
    return SetVertAxis(Value.AsEnumOf<TVertAxis>({"aLeftAxis", "aRightAxis", "aBothVertAxis", "aCustomVertAxis"})), true;
  if (Path == "TreatNulls")
    return SetTreatNulls(Value.AsEnumOf<TTreatNullsStyle>({"tnDontPaint", "tnSkip", "tnIgnore"})), true;
  if (Path == "Data") return ReadPoints(Value.AsBinary()), true;
  if (Path == "Detail") return ReadDetail(Value.AsBinary()), true;
  // Dotted paths are split into head and tail and sent to the matching sub-object; a Legend tail
  // other than Text or Visible falls through to the base reader.
  const TPropertyPath p = SplitPropertyPath(Path);
  if (!p.Tail.empty()) {
    if (p.Head == "XValues") return ReadValueListSetting(*FX, p.Tail, Value);
    if (p.Head == "YValues") return ReadValueListSetting(*FY, p.Tail, Value);
    if (p.Head == "Brush") return FBrush->ReadProperty(p.Tail, Value);
    if (p.Head == "Pen") return FPen->ReadProperty(p.Tail, Value);
    if (p.Head == "Legend") {
      if (p.Tail == "Text") return Legend().SetText(Value.AsString()), true;
      if (p.Tail == "Visible") return Legend().SetVisible(Value.AsBoolean()), true;
    }
  }
  return TCustomChartSeries::ReadProperty(Path, Value);
}

}  // namespace rz
