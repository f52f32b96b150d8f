/*
 * Keeps the chart's series list and its six built-in axes, and runs the fixed sequence that lays
 * out and draws one picture. AddSeries only points a series at this chart; the list itself changes
 * in InternalAddSeries, and InternalRemoveSeries detaches a series and erases it without deleting
 * it. InternalDraw turns auto-repaint off, prepares the active series, lets titles and legend take
 * their room, sizes walls and axes, widens automatic axis ranges by series margins, then draws
 * walls, axes and series. Axes are always visited in FAxes order, so each one reserves its space
 * from what the earlier ones left.
 */
#include "chart/core/CustomAxisPanel.h"

#include <algorithm>

#include "chart/hover/DodHover.h"
#include "chart/palette/SeriesColors.h"
#include "chart/series/Series.h"
#include "platform/base/Exception.h"
#include "platform/vcl/FormValue.h"

namespace rz {

TCustomAxisPanel::TCustomAxisPanel(TComponent* AOwner) : TCustomDodPanelExtended(AOwner) {
  SetAutoRepaint(false);
  F3DPercent = 15;
  FAxisBehind = true;
  FAxisVisible = true;
  FView3DWalls = true;
  FClipPoints = true;
  // Each axis appends itself to the list in creation order: the layout order.
  FBottomAxis = std::make_unique<RUzedoAxis>(this, "Bottom", true, false);
  FAxes.Add(FBottomAxis.get());
  FTopAxis = std::make_unique<RUzedoAxis>(this, "Top", true, true);
  FAxes.Add(FTopAxis.get());
  FLeftAxis = std::make_unique<RUzedoAxis>(this, "Left", false, false);
  FAxes.Add(FLeftAxis.get());
  FRightAxis = std::make_unique<RUzedoAxis>(this, "Right", false, true);
  FAxes.Add(FRightAxis.get());
  FDepthAxis = std::make_unique<RUzedoDepthAxis>(this, "Depth", true);
  FAxes.Add(FDepthAxis.get());
  FDepthTopAxis = std::make_unique<RUzedoDepthAxis>(this, "DepthTop", false);
  FAxes.Add(FDepthTopAxis.get());
  FHover = std::make_unique<TDodHover>(this);
  SetAutoRepaint(true);
}

TCustomAxisPanel::~TCustomAxisPanel() {
  // Repainting stays off so that detaching the series does not schedule a paint on a chart being
  // destroyed.
  SetAutoRepaint(false);
  DestroySeries();
}

void TCustomAxisPanel::DestroySeries() {
  // Detach first, so that a series' destructor finds no chart to leave.
  IDestroyingSeries = true;
  // Swapping empties FSeriesList before any series is touched, so during each series' teardown
  // SeriesCount is 0 and IndexOfSeries returns -1.
  std::vector<RUzedoSeries*> list;
  list.swap(FSeriesList);
  for (RUzedoSeries* s : list) {
    s->Removed();
    delete s;
  }
  IDestroyingSeries = false;
}

// ---- series list -----------------------------------------------------------------------

RUzedoSeries* TCustomAxisPanel::Series(int Index) const {
  // The valid range is 0 .. SeriesCount - 1; for example, with 3 series, index 3 throws.
  if (Index < 0 || Index >= SeriesCount()) throw EArgumentOutOfRangeException();
  return FSeriesList[static_cast<std::size_t>(Index)];
}

int TCustomAxisPanel::CountActiveSeries() const {
  return static_cast<int>(std::count_if(FSeriesList.begin(), FSeriesList.end(),
                                        [](RUzedoSeries* s) { return s->Active(); }));
}

int TCustomAxisPanel::IndexOfSeries(const RUzedoSeries* ASeries) const {
  auto it = std::find(FSeriesList.begin(), FSeriesList.end(), ASeries);
  return it == FSeriesList.end() ? -1 : static_cast<int>(it - FSeriesList.begin());
}

RUzedoSeries* TCustomAxisPanel::AddSeries(RUzedoSeries* ASeries) {
  // A null series is returned unchanged. Either way the list is not changed here; that happens in
  // InternalAddSeries.
  if (ASeries) ASeries->SetParenrUzedo(this);
  return ASeries;
}

void TCustomAxisPanel::AddSeries(const std::vector<RUzedoSeries*>& SeriesArray) {
  for (RUzedoSeries* s : SeriesArray) AddSeries(s);
}

void TCustomAxisPanel::InternalAddSeries(RUzedoSeries* ASeries) {
  // A series already in the list is ignored, so adding it twice keeps one entry.
  if (IndexOfSeries(ASeries) != -1) return;
  if (ASeries->ParenrUzedo() != this) {
    // Joining goes through the series, which leaves its old chart and comes back here.
    ASeries->SetParenrUzedo(this);
    return;
  }
  // Added runs before the series enters the list; listeners, then OnAddSeries, then a repaint
  // follow in that order.
  ASeries->Added();
  FSeriesList.push_back(ASeries);
  if (!DoNotBroadcast) BroadcastSeriesEvent(ASeries, seAdd);
  if (OnAddSeries) OnAddSeries(this, ASeries);
  Invalidate();
}

void TCustomAxisPanel::RemoveSeries(RUzedoSeries* ASeries) {
  const int i = IndexOfSeries(ASeries);
  if (i != -1) InternalRemoveSeries(i);
}

void TCustomAxisPanel::RemoveSeries(int Index) {
  // A negative index, such as -1 from IndexOfSeries, is silently ignored, while an index past the
  // end throws.
  if (Index < 0) return;
  if (Index >= SeriesCount()) throw EArgumentOutOfRangeException();
  InternalRemoveSeries(Index);
}

// There is no bounds check here; callers must pass a valid index.
void TCustomAxisPanel::InternalRemoveSeries(int Index) {
  RUzedoSeries* s = FSeriesList[static_cast<std::size_t>(Index)];
  // Clearing the on-top mark keeps DrawAllSeries from drawing a series that has left the list.
  if (s == FSeriesOnTop) FSeriesOnTop = nullptr;
  // seRemove goes out while the series is still in the list; seAfterRemove, with no series,
  // follows once it is gone.
  BroadcastSeriesEvent(s, seRemove);
  s->Removed();
  FSeriesList.erase(FSeriesList.begin() + Index);
  if (OnRemoveSeries) OnRemoveSeries(this, s);
  BroadcastSeriesEvent(nullptr, seAfterRemove);
  Invalidate();
}

void TCustomAxisPanel::FreeAllSeries(std::string_view SeriesClassName) {
  // Going backwards keeps erasing at i from shifting entries not yet visited. With 3 series,
  // indexes 2, 1 and 0 are visited in that order.
  for (int i = SeriesCount() - 1; i >= 0; --i) {
    RUzedoSeries* s = FSeriesList[static_cast<std::size_t>(i)];
    // An empty class name matches every series.
    if (!SeriesClassName.empty() && s->ClassName() != SeriesClassName) continue;
    InternalRemoveSeries(i);
    // InternalRemoveSeries leaves the series alive, so it is deleted here after it has been
    // detached.
    delete s;
  }
}

void TCustomAxisPanel::SetSeriesOnTop(RUzedoSeries* ASeries) {
  // A series that is not in this chart is treated as null, which clears the on-top mark.
  if (ASeries && IndexOfSeries(ASeries) == -1) ASeries = nullptr;
  if (ASeries == FSeriesOnTop) return;
  FSeriesOnTop = ASeries;
  Invalidate();
}

void TCustomAxisPanel::ExchangeSeries(int A, int B) {
  const int n = SeriesCount();
  if (A < 0 || A >= n || B < 0 || B >= n) throw EArgumentOutOfRangeException();
  // The chart keeps no internal series of its own in this system, so positions are used
  // as given.
  std::swap(FSeriesList[static_cast<std::size_t>(A)], FSeriesList[static_cast<std::size_t>(B)]);
  // After the swap, sa is the series now at A and sb the one at B; when A equals B they are the
  // same pointer.
  RUzedoSeries* sa = FSeriesList[static_cast<std::size_t>(A)];
  RUzedoSeries* sb = FSeriesList[static_cast<std::size_t>(B)];
  // Stored forms list components in their owner's order: keep it in step.
  if (sa != sb && sa->Owner() && sa->Owner() == sb->Owner()) TComponent::ExchangeComponentIndexes(sa, sb);
  BroadcastSeriesEvent(nullptr, seSwap);
  Invalidate();
}

void TCustomAxisPanel::ExchangeSeries(RUzedoSeries* SeriesA, RUzedoSeries* SeriesB) {
  // If either series is null, nothing happens.
  if (!SeriesA || !SeriesB) return;
  TCustomAxisPanel* ca = SeriesA->ParenrUzedo();
  TCustomAxisPanel* cb = SeriesB->ParenrUzedo();
  // Within one chart the two positions are swapped. Otherwise each series is handed to the other's
  // chart, and a series whose partner has no chart is given a null parent.
  if (ca == cb && ca) {
    ca->ExchangeSeries(ca->IndexOfSeries(SeriesA), ca->IndexOfSeries(SeriesB));
  } else {
    SeriesA->SetParenrUzedo(cb);
    SeriesB->SetParenrUzedo(ca);
  }
}

// Only series shown in the legend are counted, and only active ones when OnlyActive is set. For
// example, with [A shown, B hidden, C shown], ItemIndex 1 gives C and ItemIndex 2 gives null.
RUzedoSeries* TCustomAxisPanel::SeriesLegend(int ItemIndex, bool OnlyActive) const {
  int n = 0;
  for (RUzedoSeries* s : FSeriesList) {
    if (!s->ShowInLegend() || (OnlyActive && !s->Active())) continue;
    if (n == ItemIndex) return s;
    ++n;
  }
  return nullptr;
}

std::string TCustomAxisPanel::SeriesTitleLegend(int SeriesIndex, bool OnlyActive) const {
  RUzedoSeries* s = SeriesLegend(SeriesIndex, OnlyActive);
  return s ? s->TitleOrName() : std::string();
}

void TCustomAxisPanel::BroadcastSeriesEvent(RUzedoSeries*, TChartSeriesEvent) {
  // Listeners (tools) would be told here; this system registers none.
}

// ---- settings --------------------------------------------------------------------------

bool TCustomAxisPanel::ReadProperty(const std::string& Path, const TFormValue& Value) {
  // A path such as "LeftAxis.Inverted" splits into the head "LeftAxis" and the tail "Inverted",
  // and goes to FAxes[2]. These indexes follow the order in which the constructor appends the
  // axes.
  const TPropertyPath p = SplitPropertyPath(Path);
  if (!p.Tail.empty()) {
    static constexpr std::pair<std::string_view, int> Axes[] = {
        {"BottomAxis", 0}, {"TopAxis", 1}, {"LeftAxis", 2}, {"RightAxis", 3}, {"DepthAxis", 4}, {"DepthTopAxis", 5}};
    for (const auto& [name, index] : Axes)
      if (p.Head == name) return FAxes[index]->ReadProperty(p.Tail, Value);
  }
  // Paths without a tail, and unknown heads, go to the panel in full.
  return TCustomDodPanelExtended::ReadProperty(Path, Value);
}

// This setter and the four after it repaint only when the value actually changes.
void TCustomAxisPanel::SetAxisVisible(bool Value) {
  if (FAxisVisible == Value) return;
  FAxisVisible = Value;
  Invalidate();
}

void TCustomAxisPanel::SetAxisBehind(bool Value) {
  if (FAxisBehind == Value) return;
  FAxisBehind = Value;
  Invalidate();
}

void TCustomAxisPanel::SetClipPoints(bool Value) {
  if (FClipPoints == Value) return;
  FClipPoints = Value;
  Invalidate();
}

void TCustomAxisPanel::SetView3DWalls(bool Value) {
  if (FView3DWalls == Value) return;
  FView3DWalls = Value;
  Invalidate();
}

void TCustomAxisPanel::SetChart3DPercent(int Value) {
  if (F3DPercent == Value) return;
  F3DPercent = Value;
  Invalidate();
}

// ---- colours ---------------------------------------------------------------------------

TColor TCustomAxisPanel::GetDefaultColor(int Index) const { return rz::GetDefaultColor(*this, Index); }

TColor TCustomAxisPanel::GetFreeSeriesColor(bool CheckBackground, const RUzedoSeries* ASeries) const {
  // When no series is given, the index passed on is -1.
  return rz::GetFreeSeriesColor(*this, CheckBackground, ASeries ? IndexOfSeries(ASeries) : -1);
}

void TCustomAxisPanel::AssignAutoSeriesColors() { rz::AssignAutoSeriesColors(*this); }

// The base panel accepts any colour as free; TCustomChart overrides this with a palette check.
bool TCustomAxisPanel::IsFreeSeriesColor(TColor, bool, const RUzedoSeries*) const { return true; }

TColor TCustomAxisPanel::SeriesColorAt(int SeriesIndex) const { return Series(SeriesIndex)->SeriesColor(); }

bool TCustomAxisPanel::HasAutoColorAt(int SeriesIndex) const {
  // A stored colour of clDefault marks a series whose colour is chosen automatically.
  return Series(SeriesIndex)->StoredColor() == clDefault;
}

void TCustomAxisPanel::SetAutoColorAt(int SeriesIndex, TColor AColor) {
  // This writes the series' ISeriesColor field directly rather than through a method.
  Series(SeriesIndex)->ISeriesColor = AColor;
}

// ---- the draw sequence -----------------------------------------------------------------

void TCustomAxisPanel::DoAfterDraw() {
  if (OnAfterDraw) OnAfterDraw(this);
}
void TCustomAxisPanel::DoBeforeDrawAxes() {
  if (OnBeforeDrawAxes) OnBeforeDrawAxes(this);
}
void TCustomAxisPanel::DoBeforeDrawChart() {
  if (OnBeforeDrawChart) OnBeforeDrawChart(this);
}
void TCustomAxisPanel::DoBeforeDrawSeries() {
  if (OnBeforeDrawSeries) OnBeforeDrawSeries(this);
}

void TCustomAxisPanel::Loaded() {
  TCustomDodPanelExtended::Loaded();
  // Series groups would be resolved here; this system has none.
}

void TCustomAxisPanel::InternalDraw(const TRect& UserRectangle) {
  // Changes made while drawing (axis ranges, for one) schedule no new paint.
  const bool oldRepaint = AutoRepaint();
  SetAutoRepaint(false);
  TCanvas3D& c = Canvas();
  // (A 3D view would fix its rotation direction here.)
  DrawPanel(UserRectangle);
  // (Tools and animations would be told here: none.)
  DoBeforeDrawChart();
  // Only active series are prepared, and this happens before any layout.
  for (RUzedoSeries* s : FSeriesList)
    if (s->Active()) s->PrepareForChartDraw();
  // Titles and legend take their room first, so the axes lay out in what is left.
  if (!IsEmbedded) DrawTitlesAndLegend(true);
  // Depth order: one plane for every series in a flat chart.
  FMaxZOrder = 0;
  // Walls are sized before the series' DoBeforeDrawChart and before the axes claim their space.
  CalcWallsRect();
  for (RUzedoSeries* s : FSeriesList)
    if (s->Active()) s->DoBeforeDrawChart();
  CalcAxisRect();
  // (Depth positions: all 0 in 2D.)
  ApplyAxisMargins();
  // An embedded chart sets up no projection of its own.
  if (!IsEmbedded) c.Projection(FWidth3D, FChartBounds, ChartRect);
  DrawSeriesAndAxes();
  // The legend and custom-positioned titles go over the series.
  DrawTitlesAndLegend(false);
  // The zoom rectangle of a drag in progress stays on the new picture.
  if (Zoom().Active() && DrawZoomRectangleHook) DrawZoomRectangleHook();
  // (Tools and animations would draw here: none.)
  c.ResetState();
  // OnAfterDraw sees the canvas state already reset.
  DoAfterDraw();
  // The caller's setting is restored rather than forced on, so a caller that had repainting off
  // keeps it off.
  SetAutoRepaint(oldRepaint);
}

void TCustomAxisPanel::CalcWallsRect() {
  // Flat chart: no depth, no side walls.
  FWidth3D = 0;
  FHeight3D = 0;
  FSeriesWidth3D = 0;
  FSeriesHeight3D = 0;
  // Width and height are recalculated from the zeroed depth values.
  ReCalcWidthHeight();
}

// Depth axes follow View3D alone. For the other axes, active series are scanned in list order: the
// first one that uses no axes hides the axis, and the first one tied to this axis shows it. For
// example, [inactive, active with UseAxis false] gives false, and with no active series the axis
// is shown.
bool TCustomAxisPanel::IsAxisVisible(const RUzedoAxis& Axis) const {
  if (!FAxisVisible || !Axis.Visible()) return false;
  if (Axis.IDepthAxis) return View3D();
  bool anyActive = false;
  for (RUzedoSeries* s : FSeriesList) {
    if (!s->Active()) continue;
    anyActive = true;
    if (!s->UseAxis()) return false;
    if (s->AssociatedToAxis(&Axis)) return true;
  }
  return !anyActive;
}

// The first pass fixes each axis' visibility and range, and the second computes positions on the
// full ChartRect.
void TCustomAxisPanel::CalcAxisRect() {
  for (RUzedoAxis* a : FAxes) {
    a->IsVisible = IsAxisVisible(*a);
    a->AdjustMaxMin();
  }
  for (RUzedoAxis* a : FAxes) a->UpdatePositions();
  TRect R = ChartRect;
  for (RUzedoAxis* a : FAxes) {
    if (!a->IsVisible) continue;
    TRect r = R;
    // ReserveSpace works on a copy, so a result that does not overlap R can be thrown away.
    a->ReserveSpace(r, a->ResizeChart());
    // Keep the result only while it still overlaps the rectangle before the call.
    const TRect both{std::max(r.Left, R.Left), std::max(r.Top, R.Top), std::min(r.Right, R.Right),
                     std::min(r.Bottom, R.Bottom)};
    if (!both.IsEmpty()) R = both;
  }
  ChartRect = R;
  ReCalcWidthHeight();
  // Positions are computed again because ChartRect has shrunk.
  for (RUzedoAxis* a : FAxes) a->UpdatePositions();
}

void TCustomAxisPanel::ApplyAxisMargins() {
  for (RUzedoAxis* a : FAxes) {
    if (a->IDepthAxis && !View3D()) continue;
    TRect m{};
    // A fully automatic axis counts as automatic at both ends.
    const bool autoMin = a->Automatic() || a->AutomaticMinimum();
    const bool autoMax = a->Automatic() || a->AutomaticMaximum();
    if (autoMin || autoMax) {
      for (RUzedoSeries* s : FSeriesList) {
        if (!s->Active() || !s->AssociatedToAxis(a)) continue;
        if (a->Horizontal()) {
          int l = 0, r = 0;
          s->QueryHorizMargins(l, r);
          // The widest margin wins, not the sum. Left margins of 5 and 8 from two series give 8.
          if (autoMin) m.Left = std::max(m.Left, l);
          if (autoMax) m.Right = std::max(m.Right, r);
        } else {
          int t = 0, b = 0;
          s->QueryVertMargins(t, b);
          // On a vertical axis the top is the maximum side and the bottom the minimum side.
          if (autoMax) m.Top = std::max(m.Top, t);
          if (autoMin) m.Bottom = std::max(m.Bottom, b);
        }
      }
    }
    const bool offsets = a->MinimumOffset() != 0 || a->MaximumOffset() != 0;
    // The minimum side: left of a horizontal axis, bottom of a vertical one; swapped on
    // an inverted axis.
    int& minSide = a->Horizontal() ? (a->Inverted() ? m.Right : m.Left) : (a->Inverted() ? m.Top : m.Bottom);
    int& maxSide = a->Horizontal() ? (a->Inverted() ? m.Left : m.Right) : (a->Inverted() ? m.Bottom : m.Top);
    if (offsets) {
      minSide += a->MinimumOffset();
      maxSide += a->MaximumOffset();
    }
    // The gap is added on the maximum side only.
    if (a->IGapSize > 0) maxSide += a->IGapSize;
    a->AdjustMaxMinRect(m);
    a->RoundToIncrement();
    // The title is repositioned only when offsets moved the axis and its labels are shown.
    if (offsets && a->LabelsVisible()) a->SetPosTitle(a->InflateAxisPos(a->PosLabels(), a->LabelsDepth()));
  }
  for (RUzedoAxis* a : FAxes) {
    if (a->IDepthAxis && !View3D()) continue;
    // Axes with both ends fixed are skipped in this second pass.
    if (!(a->Automatic() || a->AutomaticMinimum() || a->AutomaticMaximum())) continue;
    TRect m{};
    for (RUzedoSeries* s : FSeriesList)
      if (s->Active()) s->ExtraAxisMargins(a, m);
    // The range is adjusted only when some series added an extra margin.
    if (m != TRect{}) a->AdjustMaxMinRect(m);
  }
}

void TCustomAxisPanel::DrawSeriesAndAxes() {
  DrawWalls();
  // With AxisBehind set, axes are drawn under the series; otherwise they are drawn over them.
  if (FAxisBehind) DrawAxes();
  DoBeforeDrawSeries();
  DrawAllSeries();
  if (!FAxisBehind) DrawAxes();
}

void TCustomAxisPanel::DrawAxes() {
  // With AxisVisible off, even OnBeforeDrawAxes is skipped.
  if (!FAxisVisible) return;
  TCanvas3D& c = Canvas();
  c.BeginElement("Axes");
  DoBeforeDrawAxes();
  // When AxisDrawer is assigned, it replaces Draw for every visible axis.
  for (RUzedoAxis* a : FAxes)
    if (!a->IsVisible)
      continue;
    else if (AxisDrawer)
      AxisDrawer(*a);
    else
      a->Draw(true);
  c.EndElement();
}

void TCustomAxisPanel::DrawAllSeries() {
  TCanvas3D& c = Canvas();
  c.BeginElement("Series");
  if (!FSeriesList.empty()) {
    // Flat charts draw from the first series to the last unless depth is inverted.
    const bool forward = !FDepthAxis->Inverted();
    const int n = SeriesCount();
    for (int k = 0; k < n; ++k) {
      RUzedoSeries* s = FSeriesList[static_cast<std::size_t>(forward ? k : n - 1 - k)];
      if (s->Active() && s != FSeriesOnTop) s->DrawSeries();
    }
    if (FSeriesOnTop && FSeriesOnTop->Active()) FSeriesOnTop->DrawSeries();
  }
  c.EndElement();
}

}  // namespace rz
