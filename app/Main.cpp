#include "app/Main.h"

#include <algorithm>
#include <array>

#include "app/ChartState.h"
#include "chart/core/RUzedo.h"
#include "chart/series/LineSeries.h"
#include "platform/vcl/ComponentRegistry.h"
#include "platform/vcl/Control.h"
#include "platform/vcl/JsonWriter.h"

namespace rz {

TForm1* Form1 = nullptr;

TForm1::TForm1(TComponent* AOwner) : TForm(AOwner) {
  // Everything the description names must be known before it is read.
  RegisterChartClasses();
  RegisterSeriesClasses();
  RegisterField("Chart1", Chart1);
  RegisterField("Series1", Series1);
  RegisterField("Series2", Series2);
  RegisterField("Series3", Series3);
  RegisterField("Series4", Series4);
  RegisterField("Series5", Series5);
  RegisterField("Series6", Series6);
  RegisterField("Series7", Series7);
  RegisterField("Series8", Series8);
  RegisterMethod<TMouseMoveEvent>("ChartMouseMove", &TForm1::ChartMouseMove);
  ReadForm("TFORM1", MainFormText(), "Main.form");
}

namespace {
// The legend row the handler last acted on, for the whole program: every form and every
// call share it.
int GLastLegendIndex = -1;
// The handler keeps at most this many series references.
constexpr int MaxHighlightSeries = 18;
constexpr int HighlightWidth = 3;
}  // namespace

int TForm1::LastLegendIndex() { return GLastLegendIndex; }
void TForm1::ResetLastLegendIndex() { GLastLegendIndex = -1; }

// Resting on a legend row draws that row's series 3 pixels wide and last (on top): it
// changes places with the last series. Leaving the row puts it back; only the next move
// off the row clears the remembered row.
void TForm1::ChartMouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {
  auto* chart = dynamic_cast<RUzedo*>(Sender);
  if (!chart) return;
  const int index = chart->LegendPart().Clicked(X, Y);
  const int previous = GLastLegendIndex;
  if (index == previous) return;

  const int count = std::min(chart->SeriesCount(), MaxHighlightSeries);
  if (count == 0) {
    GLastLegendIndex = index;
    return;
  }
  // Copied before any exchange: the loop below works on the order of before.
  std::array<TLineSeries*, MaxHighlightSeries> series{};
  for (int i = 0; i < count; ++i) series[static_cast<std::size_t>(i)] = dynamic_cast<TLineSeries*>(chart->Series(i));
  auto setWidth = [](TLineSeries* s, int Width) {
    if (s) s->LinePen().SetWidth(Width);
  };

  TLineSeries* last = series[static_cast<std::size_t>(count - 1)];
  if (previous != -1 && last && last->LinePen().Width() == HighlightWidth) {
    setWidth(last, 1);
    if (previous < count) chart->ExchangeSeries(previous, count - 1);
    return;
  }

  GLastLegendIndex = index;
  for (int i = 0; i < count; ++i) {
    if (i == index) {
      setWidth(series[static_cast<std::size_t>(i)], HighlightWidth);
      chart->ExchangeSeries(i, count - 1);
    } else {
      setWidth(series[static_cast<std::size_t>(i)], 1);
    }
  }
}

void TForm1::DumpState(TJsonWriter& Json) {
  TForm::DumpState(Json);
  if (Chart1) DumpChartState(Json, *Chart1);
  Json.Key("form1");
  Json.BeginObject();
  Json.Field("lastLegendIndex", GLastLegendIndex);
  Json.EndObject();
}

}  // namespace rz
