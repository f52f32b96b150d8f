#include "app/Main.h"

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

void TForm1::ChartMouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {}

void TForm1::DumpState(TJsonWriter& Json) {
  TForm::DumpState(Json);
  if (Chart1) DumpChartState(Json, *Chart1);
  Json.Key("form1");
  Json.BeginObject();
  Json.Field("lastLegendIndex", FLastLegendIndex);
  Json.EndObject();
}

}  // namespace rz
