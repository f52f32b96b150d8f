// The chart's own handling of the mouse: what a press hits, the hover highlighting of
// series and legend rows, and where zoom and scroll drags start, move and end. The
// platform fires the control's event first (the form's OnMouseMove, which may reorder
// the series or set CancelMouse); the chart's steps follow.
#include <cmath>

#include "chart/core/CustomChart.h"
#include "chart/hover/DodHover.h"
#include "chart/series/Series.h"

namespace rz {

namespace {

// Within this many pixels of its line (along its length) a press is on the axis.
constexpr int AxisClickTolerance = 3;

bool AxisClicked(const RUzedoAxis& Axis, int X, int Y) {
  if (!Axis.IsVisible || Axis.IDepthAxis) return false;
  const int along = Axis.Horizontal() ? X : Y;
  const int across = Axis.Horizontal() ? Y : X;
  return along >= Axis.IStartPos && along <= Axis.IEndPos && std::abs(across - Axis.PosAxis()) <= AxisClickTolerance;
}

bool InsideEdgesIncluded(const TRect& R, int X, int Y) {
  return X >= R.Left && X <= R.Right && Y >= R.Top && Y <= R.Bottom;
}

}  // namespace

TShiftState TCustomChart::ScrollKeyShift;

// ---- what lies under a point ------------------------------------------------------------

void TCustomChart::CalcClickedPart(TPoint Pos, RUzedoClickedPart& Part, bool ForPress) {
  Part = RUzedoClickedPart{};
  const int X = Pos.X, Y = Pos.Y;
  TChartLegendPart& legend = *FLegend;
  auto legendItem = [&](bool CustomPositioned) {
    if (!legend.IsVisible() || legend.CustomPosition() != CustomPositioned) return false;
    const int item = legend.Clicked(X, Y);
    if (item == -1) return false;
    Part.Part = cpLegend;
    Part.PointIndex = item;
    return true;
  };
  if (legendItem(true)) return;

  // The series drawn on top first. A press only reaches series that answer clicks.
  if (!ForPress || OnClickSeries) {
    for (auto it = FSeriesList.rbegin(); it != FSeriesList.rend(); ++it) {
      RUzedoSeries* s = *it;
      if (!s->Active()) continue;
      const int v = s->Clicked(X, Y);
      if (v == -1) continue;
      Part.Part = s->IClickedPart == scpPointer ? cpSeriesPointer : cpSeries;
      Part.PointIndex = v;
      Part.ASeries = s;
      return;
    }
  }

  for (RUzedoAxis* axis : FAxes) {
    if (AxisClicked(*axis, X, Y)) {
      Part.Part = cpAxis;
      Part.AAxis = axis;
      return;
    }
    const RUzedoAxisTitle* title = axis->TitleOrNull();
    if (title && title->Visible() && !title->Caption().empty() && InsideEdgesIncluded(title->IBounds, X, Y) &&
        title->IBounds.Right > title->IBounds.Left) {
      Part.Part = cpAxisTitle;
      Part.AAxis = axis;
      return;
    }
  }

  if (legendItem(false)) return;

  static constexpr RUzedoClickedPartStyle TitleParts[4] = {cpTitle, cpSubTitle, cpFoot, cpSubFoot};
  for (int k = tkTitle; k <= tkSubFoot; ++k) {
    if (FTitles[k] && FTitles[k]->ClickedAt(X, Y)) {
      Part.Part = TitleParts[k];
      return;
    }
  }

  if (InsideEdgesIncluded(ChartRect, X, Y) && CountActiveSeries() > 0) Part.Part = cpChartRect;
}

// ---- moves --------------------------------------------------------------------------

void TCustomChart::MouseMove(TShiftState Shift, int X, int Y) {
  SetCancelMouse(false);
  TCustomAxisPanel::MouseMove(Shift, X, Y);
  // Listeners, tools and animations would be told here; this system has none.
  if (CancelMouse()) return;

  TDodZoom& zoom = Zoom();
  TDodPanning& panning = Panning();
  if (zoom.Active()) {
    if (zoom.Direction() == tzdVertical) X = ChartRect.Right;
    if (zoom.Direction() == tzdHorizontal) Y = ChartRect.Bottom;
    if (X == zoom.X1 && Y == zoom.Y1) return;
    ZoomRectangleChanged();
    if (zoom.KeepAspectRatio()) {
      CorrectAspectRatio(X, Y);
    } else {
      zoom.X1 = X;
      zoom.Y1 = Y;
    }
    if (!zoom.FullRepaint()) DrawZoomRectangle();
  } else if (panning.Active()) {
    if (panning.InsideBounds() && !InsideEdgesIncluded(ChartRect, X, Y)) {
      panning.SetActive(false);
      return;
    }
    if (X == panning.X1 && Y == panning.Y1) return;
    SaveScales();
    const bool horiz = ScrollAxes(true, panning.X1, X);
    const bool vert = ScrollAxes(false, panning.Y1, Y);
    panning.X1 = X;
    panning.Y1 = Y;
    if (horiz || vert) {
      if (OnScroll) OnScroll(this);
      Invalidate();
    }
  } else {
    HoverMouseMove(X, Y);
  }
}

void TCustomChart::HoverMouseMove(int X, int Y) {
  TChartLegendPart& legend = *FLegend;
  const TCursor legendCursor = legend.ItemCursor();
  const int row = legend.Clicked(X, Y);
  if (legendCursor != crDefault && row != -1) {
    SetCursor(legendCursor);
  } else if (row == -1) {
    // Every active series is tracked, whatever the others answer: each keeps its own
    // hovered part.
    bool wanted = false;
    for (auto it = FSeriesList.rbegin(); it != FSeriesList.rend(); ++it)
      if ((*it)->Active() && (*it)->TrackMouse(X, Y)) wanted = true;
    bool label = false;
    if (Hover().Visible())
      for (RUzedoAxis* axis : FAxes)
        if (axis->TrackLabelsHover(X, Y)) label = true;
    if (!wanted && !label) SetCursor(OriginalCursor());
  }
  // While the pointer is on a legend row the series keep their hover state.
  if (Hover().Visible()) legend.SetHoverIndex(row != -1 || !legend.ListsSeries() ? row : HoveredSeriesLegendRow());
}

int TCustomChart::HoveredSeriesLegendRow() const {
  for (int i = SeriesCount() - 1; i >= 0; --i) {
    const RUzedoSeries* s = FSeriesList[static_cast<std::size_t>(i)];
    if (!s->Active() || s->HoverIndex() == -1) continue;
    if (!s->ShowInLegend()) return -1;
    int row = i;
    for (int j = 0; j < i; ++j)
      if (!FSeriesList[static_cast<std::size_t>(j)]->ShowInLegend()) --row;
    return row;
  }
  return -1;
}

void TCustomChart::MouseLeave() {
  SetCursor(OriginalCursor());
  if (Panning().InsideBounds()) Panning().SetActive(false);
  TCustomAxisPanel::MouseLeave();
  // The legend's hover row stays until the next move over the chart.
  for (RUzedoAxis* axis : FAxes) axis->SetLabelsHoverIndex(-1);
  for (RUzedoSeries* s : FSeriesList) s->SetHoverIndex(-1);
}

// ---- presses and releases ------------------------------------------------------------

void TCustomChart::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  SetCancelMouse(false);
  TCustomAxisPanel::MouseDown(Button, Shift, X, Y);
  if (CanFocus() && TabStop() && !Focused() && Parent() && !Parent()->Focused()) SetFocus();
  if (CancelMouse() || Zoom().Active() || Panning().Active()) return;
  SetCancelMouse(false);

  RUzedoClickedPart part;
  CalcClickedPart(TPoint{X, Y}, part, true);
  // An assigned click event decides whether the press is handled: it clears CancelMouse
  // to let the chart go on.
  auto askEvent = [&](const auto& Event, auto&&... Args) {
    if (!Event) return false;
    SetCancelMouse(true);
    Event(this, Args...);
    return CancelMouse();
  };
  bool handled = false;
  switch (part.Part) {
    case cpLegend:
      handled = FLegend->ClickItem(part.PointIndex);
      if (OnClickLegend) handled = askEvent(OnClickLegend, Button, Shift, X, Y);
      break;
    case cpAxis:
      handled = askEvent(OnClickAxis, part.AAxis, Button, Shift, X, Y);
      if (!handled) handled = StartZoomOrScroll(Button, Shift, X, Y);
      break;
    case cpSeries:
    case cpSeriesPointer:
      handled = askEvent(OnClickSeries, part.ASeries, part.PointIndex, Button, Shift, X, Y);
      if (!handled) handled = StartZoomOrScroll(Button, Shift, X, Y);
      break;
    case cpTitle:
    case cpSubTitle:
    case cpFoot:
    case cpSubFoot: {
      const TChartTitleKind kind = part.Part == cpSubTitle ? tkSubTitle
                                   : part.Part == cpFoot   ? tkFoot
                                   : part.Part == cpSubFoot ? tkSubFoot
                                                            : tkTitle;
      handled = askEvent(OnClickTitle, &TitlePart(kind), Button, Shift, X, Y);
      if (!handled) handled = StartZoomOrScroll(Button, Shift, X, Y);
      break;
    }
    case cpChartRect:
      handled = askEvent(OnClickBackground, Button, Shift, X, Y);
      if (!handled) handled = StartZoomOrScroll(Button, Shift, X, Y);
      break;
    default:
      break;
  }
  if (!handled && OnClickBackground) OnClickBackground(this, Button, Shift, X, Y);
  SetCancelMouse(false);
}

bool TCustomChart::StartZoomOrScroll(TMouseButton Button, TShiftState Shift, int X, int Y) {
  bool allowed = SeriesCount() == 0;
  for (RUzedoSeries* s : FSeriesList)
    if (s->Active() && s->CanZoomScroll()) allowed = true;
  if (!allowed) return false;

  bool started = false;
  TDodZoom& zoom = Zoom();
  if (zoom.Allow() && Button == zoom.MouseButton() && Shift.ContainsAll(zoom.KeyShift())) {
    // A zoom in one direction spans the whole chart rectangle in the other.
    if (zoom.Direction() == tzdVertical) X = ChartRect.Left;
    if (zoom.Direction() == tzdHorizontal) Y = ChartRect.Top;
    zoom.Activate(X, Y);
    if (zoom.Direction() == tzdVertical) zoom.X1 = ChartRect.Right;
    if (zoom.Direction() == tzdHorizontal) zoom.Y1 = ChartRect.Bottom;
    if (zoom.X0 != zoom.X1 || zoom.Y0 != zoom.Y1) ZoomRectangleChanged();
    started = true;
  }
  if (AllowPanning() != pmNone && Button == ScrollMouseButton() && Shift.ContainsAll(ScrollKeyShift)) {
    Panning().Activate(X, Y);
    // Captured, the drag goes on while the pointer is outside the chart.
    if (!Panning().InsideBounds() && Parent()) SetMouseCapture(true);
    started = true;
  }
  if (started) SetCursor(OriginalCursor());
  return started;
}

void TCustomChart::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  SetCancelMouse(false);
  TCustomAxisPanel::MouseUp(Button, Shift, X, Y);

  TDodZoom& zoom = Zoom();
  if (zoom.Active() && Button == zoom.MouseButton()) {
    zoom.SetActive(false);
    ZoomRectangleChanged();
    const TDodZoomDirection dir = zoom.Direction();
    if (!zoom.KeepAspectRatio()) {
      if (dir != tzdVertical) zoom.X1 = X;
      if (dir != tzdHorizontal) zoom.Y1 = Y;
    }
    const int minimum = zoom.MinimumPixels();
    const bool wideEnough = dir == tzdVertical || std::abs(zoom.X1 - zoom.X0) > minimum;
    const bool tallEnough = dir == tzdHorizontal || std::abs(zoom.Y1 - zoom.Y0) > minimum;
    if (wideEnough && tallEnough) {
      const bool forward = dir == tzdVertical ? zoom.Y0 < zoom.Y1 : zoom.X0 < zoom.X1;
      if (zoom.UpLeftZooms() || forward)
        ZoomToRectangle();
      else
        UndoZoom();
      Invalidate();
    }
  }
  // Whatever the button, a scroll drag ends here.
  Panning().SetActive(false);
  if (!Panning().InsideBounds()) SetMouseCapture(false);
}

void TCustomChart::DblClick() {
  SetCancelMouse(false);
  TCustomAxisPanel::DblClick();
}

// ---- the wheel ------------------------------------------------------------------------

bool TCustomChart::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  const bool handled = TCustomAxisPanel::DoMouseWheelDown(Shift, MousePos);
  return WheelNotch(false) || handled;
}

bool TCustomChart::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  const bool handled = TCustomAxisPanel::DoMouseWheelUp(Shift, MousePos);
  return WheelNotch(true) || handled;
}

}  // namespace rz
