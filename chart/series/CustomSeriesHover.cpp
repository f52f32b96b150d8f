// The highlight of the hovered segment or marker of a line, area or point series.
#include "chart/axis/ChartAxis.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/hover/DodHover.h"
#include "chart/series/CustomSeries.h"

namespace rz {

namespace {
// The hovered indexes of one series as the last mouse move left them.
struct THoverState {
  int Segment = -1;  // a hovered segment
  int Pointer = -1;  // a hovered marker
  int Mark = -1;     // a hovered mark
  int Found = -1;    // the index of the kind that was found
};
}  // namespace

bool TCustomSeries::HoverEnabled() {
  if (FParent && !FParent->Hover().Visible()) return false;
  // Both are read, so both exist from here on.
  const bool line = Selected().Hover().Visible();
  const bool marker = FPointer->Selected().Hover().Visible();
  return line || marker;
}

bool TCustomSeries::ApplyHoverPen(int Index) {
  // Nothing hovered is the common case of every segment of every picture: answer it
  // without touching the hover objects.
  if (HoverIndex() == -1 && FPointer->HoverIndex() == -1) return false;

  int k = Index;
  if (YMandatory) {
    if (const RUzedoAxis* h = GetHorizAxis(); h && h->Inverted()) ++k;
  } else {
    if (const RUzedoAxis* v = GetVertAxis(); v && v->Inverted()) --k;
  }
  const bool chartShows = !FParent || FParent->Hover().Visible();
  if (!chartShows || !Selected().Hover().Visible()) return false;

  const bool enabled = HoverEnabled();
  THoverState s;
  if (enabled && IClickedPart == scpSegment) s.Segment = HoverIndex();
  if (IClickedPart == scpPointer) s.Pointer = FPointer->HoverIndex();
  if (enabled && IClickedPart == scpMark) s.Mark = HoverIndex();
  s.Found = IClickedPart == scpPointer ? s.Pointer : HoverIndex();

  const THoverElements e = FHoverElement;
  const bool aroundPoint = (s.Pointer != -1 || s.Mark != -1) &&
                           ((e.Contains(heNext) && s.Found == k) || (e.Contains(hePrevious) && s.Found == k + 1));
  const bool segment = s.Pointer == -1 && k != -1 && s.Segment == k && e.Contains(heCurrent);
  if (!aroundPoint && !segment) return false;
  const TDodPen& pen = Selected().Hover().Pen();
  ParentCanvas().AssignVisiblePenColor(pen, pen.Color());
  return true;
}

bool TCustomSeries::ApplyPointerHoverPen(int ValueIndex) {
  if (HoverIndex() == -1 && FPointer->HoverIndex() == -1) return false;
  const bool chartShows = !FParent || FParent->Hover().Visible();
  TDodSelected& markers = FPointer->Selected();
  if (!chartShows || !markers.Hover().Visible()) return false;

  const bool enabled = HoverEnabled();
  const int segment = enabled && IClickedPart == scpSegment ? HoverIndex() : -1;
  const int pointer = IClickedPart == scpPointer ? FPointer->HoverIndex() : -1;
  const int mark = enabled && IClickedPart == scpMark ? HoverIndex() : -1;
  const THoverElements e = FHoverElement;
  bool highlight;
  if (segment != -1)
    highlight = (e.Contains(heNext) && ValueIndex == segment + 1) || (e.Contains(hePrevious) && ValueIndex == segment);
  else
    highlight = e.Contains(heCurrent) && (pointer == ValueIndex || (mark == ValueIndex && e.Contains(heJoin)));
  if (!highlight) return false;
  const TDodPen& pen = markers.Hover().Pen();
  ParentCanvas().AssignVisiblePenColor(pen, pen.Color());
  return true;
}

}  // namespace rz
