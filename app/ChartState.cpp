/*
 * Writes the chart's state into a JSON object the caller has already opened, as the members chart,
 * axes, series, legend and titles, each from its own helper. DumpChartState calls the helpers in
 * that fixed order and adds no enclosing object, so the caller must begin the object and end it.
 * Every value is read from the chart, its axis and series lists, the legend part and the four
 * title blocks, so it reflects the last layout and picture. The legend member is left out for a
 * legend of another class. The titles member is always written, as an empty array when no block is
 * drawn.
 */
#include "app/ChartState.h"

#include <cstdio>
#include <vector>

#include "chart/core/CustomChart.h"
#include "chart/legend/ChartLegend.h"
#include "chart/series/Series.h"
#include "chart/titles/ChartTitle.h"
#include "platform/vcl/Cursor.h"
#include "platform/vcl/JsonWriter.h"

namespace rz {

namespace {

// Rectangles go out as corners [left, top, right, bottom], not width and height: a rect from (10,
// 20) to (310, 220) becomes [10, 20, 310, 220].
std::vector<int> RectArray(const TRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

void DumpChart(TJsonWriter& Json, TCustomChart& Chart) {
  Json.Key("chart");
  Json.BeginObject();
  Json.Field("left", Chart.Left());
  Json.Field("top", Chart.Top());
  Json.Field("width", Chart.Width());
  Json.Field("height", Chart.Height());
  Json.IntArray("chartBounds", RectArray(Chart.ChartBounds()));
  Json.IntArray("chartRect", RectArray(Chart.ChartRect));
  Json.Field("paints", Chart.PaintCount());
  Json.Field("bufferCopies", Chart.BufferCopyCount());
  // The cursor is written by name through CursorToString rather than as a number.
  Json.Field("cursor", CursorToString(Chart.Cursor()));
  Json.Field("zoomed", Chart.Zoomed());
  Json.Field("restoredAxisScales", Chart.RestoredAxisScales);
  Json.Field("canvasClass", Chart.Canvas().ClassName());
  Json.Field("defaultCanvas", Chart.DefaultCanvas());
  Json.Field("colorPaletteIndex", Chart.ColorPaletteIndex());
  Json.EndObject();
}

void DumpAxis(TJsonWriter& Json, RUzedoAxis& Axis) {
  Json.BeginObject();
  Json.Field("id", Axis.IAxisID);
  // Whether the last picture showed the axis (the series decide, not only Visible).
  Json.Field("visible", Axis.IsVisible);
  Json.Field("automatic", Axis.Automatic());
  Json.Field("minimum", Axis.Minimum());
  Json.Field("maximum", Axis.Maximum());
  Json.Field("iMinimum", Axis.IMinimum);
  Json.Field("iMaximum", Axis.IMaximum);
  Json.Field("startPos", Axis.IStartPos);
  Json.Field("endPos", Axis.IEndPos);
  Json.Field("posAxis", Axis.PosAxis());
  Json.Field("posLabels", Axis.PosLabels());
  // The label step the axis uses for the current range and labels.
  Json.Field("increment", Axis.CalcIncrement());
  Json.IntArray("ticks", Axis.Tick);
  // The label texts of the last picture, in the order of the ticks.
  Json.Key("labels");
  Json.BeginArray();
  for (const TAxisItem& item : Axis.Items()) Json.Value(item.FText);
  Json.EndArray();
  Json.EndObject();
}

void DumpSeries(TJsonWriter& Json, RUzedoSeries& Series) {
  Json.BeginObject();
  Json.Field("name", Series.Name());
  Json.Field("active", Series.Active());
  Json.Field("color", ColorToHex(Series.SeriesColor()));
  Json.Field("lineWidth", Series.Pen().Width());
  Json.Field("count", Series.Count());
  Json.Field("firstVisible", Series.FirstValueIndex());
  Json.Field("lastVisible", Series.LastValueIndex());
  Json.Field("hoverIndex", Series.HoverIndex());
  Json.Field("minY", Series.MinYValue());
  Json.Field("maxY", Series.MaxYValue());
  Json.EndObject();
}

// The legend's layout of the last picture; a chart with another legend class has none.
void DumpLegend(TJsonWriter& Json, TCustomChart& Chart) {
  RUzedoLegend* legend = AsChartLegend(&Chart.LegendPart());
  if (!legend) return;
  Json.Key("legend");
  Json.BeginObject();
  Json.Field("visible", legend->Visible());
  Json.IntArray("box", RectArray(legend->RectLegend()));
  Json.Field("itemsTop", legend->ItemsTop());
  Json.Field("itemHeight", legend->ItemHeight);
  Json.Field("itemsTopMargin", legend->ItemsTopMargin);
  Json.Field("numRows", legend->NumRows);
  Json.Field("firstValue", legend->FirstValue());
  Json.Field("lastValue", legend->LastValue());
  Json.Field("hoverIndex", legend->HoverIndex());
  Json.Key("rows");
  Json.BeginArray();
  // Each legend row contributes only its first text column.
  for (const auto& texts : legend->IItems) Json.Value(texts[0]);
  Json.EndArray();
  Json.EndObject();
}

// The blocks the last picture drew (an empty or hidden block, or one never created, is
// left out).
void DumpTitles(TJsonWriter& Json, TCustomChart& Chart) {
  // Indexed by the title kind, so this list must stay in the order tkTitle through tkSubFoot.
  static constexpr const char* Names[4] = {"Title", "SubTitle", "Foot", "SubFoot"};
  Json.Key("titles");
  Json.BeginArray();
  for (int k = tkTitle; k <= tkSubFoot; ++k) {
    const auto kind = TChartTitleKind(k);
    // The block is skipped when the kind has no block, when the block is of another class, or when
    // ShouldDraw is false.
    if (!Chart.HasTitle(kind)) continue;
    RUzedoTitle* title = AsChartTitle(&Chart.TitlePart(kind));
    if (!title || !title->ShouldDraw()) continue;
    Json.BeginObject();
    Json.Field("name", Names[k]);
    Json.IntArray("box", RectArray(title->GetTitleRect()));
    Json.Key("lines");
    Json.BeginArray();
    for (const std::string& line : title->Text().Strings()) Json.Value(line);
    Json.EndArray();
    Json.EndObject();
  }
  Json.EndArray();
}

}  // namespace

// A colour that resolves to red 255, green 128 and blue 0 gives "#FF8000". The 8-byte buffer holds
// those seven characters and the terminating zero.
std::string ColorToHex(TColor Color) {
  const TColor c = ResolveSystemColor(Color);
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
  return buf;
}

// Keys appear in the order chart, axes, series, legend, titles, inside the object the caller has
// open.
void DumpChartState(TJsonWriter& Json, TCustomChart& Chart) {
  DumpChart(Json, Chart);
  Json.Key("axes");
  Json.BeginArray();
  for (RUzedoAxis* axis : Chart.Axes()) DumpAxis(Json, *axis);
  Json.EndArray();
  Json.Key("series");
  Json.BeginArray();
  for (RUzedoSeries* s : Chart.SeriesList()) DumpSeries(Json, *s);
  Json.EndArray();
  DumpLegend(Json, Chart);
  DumpTitles(Json, Chart);
}

}  // namespace rz
