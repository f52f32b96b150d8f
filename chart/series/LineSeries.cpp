/*
 * Sets up the line series' defaults, reads its one stored property of its own, prepares its legend
 * symbol and registers the class with the form reader by name.
 */
#include "chart/series/LineSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "platform/vcl/ComponentRegistry.h"
#include "platform/vcl/FormValue.h"

namespace rz {

TLineSeries::TLineSeries(TComponent* AOwner) : TCustomSeries(AOwner) {
  FDrawLine = true;
  AllowSinglePoint = false;
  DrawBetweenPoints = true;
  // Markers hidden, and hidden is their stored default.
  TSeriesPointer& p = Pointer();
  p.DefaultVisible = false;
  p.SetVisible(false);
}

bool TLineSeries::ReadProperty(const std::string& Path, const TFormValue& Value) {
  // Only the LineBrush path is handled here; the comma expression sets the style and reports the
  // property as read, and every other path goes to the base series reader.
  if (Path == "LineBrush")
    return SetLineBrush(Value.AsEnumOf<TBrushStyle>({"bsSolid", "bsClear", "bsHorizontal", "bsVertical",
                                                     "bsFDiagonal", "bsBDiagonal", "bsCross", "bsDiagCross"})),
           true;
  return TCustomSeries::ReadProperty(Path, Value);
}

void TLineSeries::PrepareLegendCanvas(int ValueIndex, TColor& BackColor, TBrushStyle& BrushStyle) {
  ParentCanvas().AssignVisiblePen(LinePen());
  BrushStyle = LineBrush();
}

void RegisterSeriesClasses() { RegisterComponentClass<TLineSeries>("TLineSeries"); }

}  // namespace rz
