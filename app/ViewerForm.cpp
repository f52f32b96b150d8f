#include "app/ViewerForm.h"

#include <cstdint>
#include <utility>

#include "app/ChartState.h"
#include "chart/core/RUzedo.h"
#include "chart/legend/ChartLegend.h"
#include "chart/series/LineSeries.h"
#include "chart/titles/ChartTitle.h"
#include "data/Table.h"
#include "platform/vcl/JsonWriter.h"

namespace rz {

TViewerForm* Viewer = nullptr;

std::string SourceDisplayName(const std::string& Path) {
  if (Path == "-") return "standard input";
  const std::size_t slash = Path.find_last_of('/');
  return slash == std::string::npos || slash + 1 == Path.size() ? Path : Path.substr(slash + 1);
}

namespace {
constexpr int HighlightWidth = 3;
// The palette of Form1's chart, so that a table's columns take the same colours.
constexpr int ViewerPaletteIndex = 13;

void SetTitleLines(RUzedo& Chart, TChartTitleKind Kind, const std::string& Line) {
  RUzedoTitle* title = AsChartTitle(&Chart.TitlePart(Kind));
  if (!title) return;
  if (Line.empty())
    title->Text().Clear();
  else
    title->Text().Assign({Line});
}
}  // namespace

TViewerForm::TViewerForm(TComponent* AOwner) : TForm(AOwner) {
  RegisterChartClasses();
  RegisterSeriesClasses();
  SetCaption("ruzedo");
  SetColor(clBtnFace);
  SetBounds(0, 0, DefaultWidth, DefaultHeight);

  Chart = new RUzedo(this);
  Chart->SetParent(this);
  Chart->SetBounds(0, 0, DefaultWidth, DefaultHeight);
  Chart->SetView3D(false);
  Chart->SetColorPaletteIndex(ViewerPaletteIndex);
  // Axes of no data (a frame labelled 0 on every side) until a table arrives.
  Chart->SetAxisVisible(false);
  if (RUzedoLegend* legend = AsChartLegend(&Chart->LegendPart())) legend->SetCheckBoxes(true);
  Chart->OnMouseMove = [this](TObject* Sender, TShiftState Shift, int X, int Y) { ChartMouseMove(Sender, Shift, X, Y); };
  Chart->OnMouseLeave = [this](TObject*) { HighlightSeries(nullptr); };
}

void TViewerForm::Resize() {
  TForm::Resize();
  if (Chart) Chart->SetBounds(0, 0, ClientWidth(), ClientHeight());
}

void TViewerForm::SetSourceName(const std::string& Name) {
  FSourceName = Name;
  SetCaption(Name + " - ruzedo");
  SetTitleLines(*Chart, tkTitle, Name);
}

void TViewerForm::ShowProgress(const std::string& Text) { SetTitleLines(*Chart, tkSubTitle, Text); }

void TViewerForm::ShowTable(TTable Table) {
  HighlightSeries(nullptr);
  Chart->FreeAllSeries();
  FSeriesFacts.clear();
  FXName = Table.XName;
  FXDateTime = Table.XDateTime;
  FWarnings = std::move(Table.Warnings);
  Chart->BottomAxis().Title().SetCaption(Table.XName);
  Chart->SetAxisVisible(true);

  int number = 0;
  for (TTableColumn& column : Table.Series) {
    auto* series = new TLineSeries(this);
    series->SetName("Series" + std::to_string(++number));
    series->SetTitle(column.Name);
    // The red segment under the pointer, as in Form1.
    series->SetHoverElement(THoverElements{heCurrent});
    // A wide line (the legend-row highlight) must not move the axes.
    series->SetInflateMargins(false);
    series->XValues().SetDateTime(Table.XDateTime);
    series->XValues().SetOrder(Table.XAscending ? loAscending : loNone);
    series->SetParenrUzedo(Chart);
    // The last series takes X itself; the others a copy.
    const bool last = &column == &Table.Series.back();
    RUzedoValues x = last ? std::move(Table.X) : Table.X;
    series->AssignXY(std::move(x), std::move(column.Values));
    FSeriesFacts.push_back({column.Name, column.Gaps});
  }
  ShowProgress("");
}

void TViewerForm::HighlightSeries(TLineSeries* Series) {
  if (Series == FHighlighted) return;
  if (FHighlighted) FHighlighted->LinePen().SetWidth(1);
  FHighlighted = Series;
  if (FHighlighted) FHighlighted->LinePen().SetWidth(HighlightWidth);
  Chart->SetSeriesOnTop(FHighlighted);
}

void TViewerForm::ChartMouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {
  const int row = Chart->LegendPart().Clicked(X, Y);
  RUzedoSeries* series = row >= 0 ? Chart->SeriesLegend(row, false) : nullptr;
  HighlightSeries(dynamic_cast<TLineSeries*>(series));
}

void TViewerForm::DumpState(TJsonWriter& Json) {
  TForm::DumpState(Json);
  DumpChartState(Json, *Chart);
  Json.Key("data");
  Json.BeginObject();
  Json.Field("source", FSourceName);
  Json.Field("xName", FXName);
  Json.Field("xDateTime", FXDateTime);
  Json.Key("series");
  Json.BeginArray();
  for (std::size_t i = 0; i < FSeriesFacts.size(); ++i) {
    const RUzedoSeries* s = i < static_cast<std::size_t>(Chart->SeriesCount()) ? Chart->Series(int(i)) : nullptr;
    Json.BeginObject();
    Json.Field("name", FSeriesFacts[i].Name);
    Json.Field("count", s ? s->Count() : 0);
    Json.Field("gaps", static_cast<std::int64_t>(FSeriesFacts[i].Gaps));
    Json.EndObject();
  }
  Json.EndArray();
  Json.Key("warnings");
  Json.BeginArray();
  for (const std::string& w : FWarnings) Json.Value(w);
  Json.EndArray();
  Json.EndObject();
  Json.Key("readout");
  Json.Null();
}

}  // namespace rz
