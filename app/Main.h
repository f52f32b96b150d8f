// Unit Main: the program's one form, TForm1, read from its stored description
// (app/Main.form, compiled into the program).
#pragma once

#include <string_view>

#include "platform/vcl/Form.h"
#include "platform/vcl/ShiftState.h"

namespace rz {

class RUzedo;
class TLineSeries;

class TForm1 : public TForm {
 public:
  // Reads the stored description; the components it names fill the fields below.
  explicit TForm1(TComponent* AOwner);
  std::string_view ClassName() const override { return "TForm1"; }

  // The stored OnMouseMove of Chart1.
  void ChartMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);

  // The state dump adds the chart, its axes and series, and the form's own state.
  void DumpState(TJsonWriter& Json) override;

  // Published fields, filled by the form reader by component name.
  RUzedo* Chart1 = nullptr;
  TLineSeries* Series1 = nullptr;
  TLineSeries* Series2 = nullptr;
  TLineSeries* Series3 = nullptr;
  TLineSeries* Series4 = nullptr;
  TLineSeries* Series5 = nullptr;
  TLineSeries* Series6 = nullptr;
  TLineSeries* Series7 = nullptr;
  TLineSeries* Series8 = nullptr;

  // The legend row the handler last acted on (-1: none); one for the whole program.
  static int LastLegendIndex();
  // Back to -1, for a program that starts over with a new form (tests do).
  static void ResetLastLegendIndex();
};

// The main form, once Application.CreateForm has made it.
extern TForm1* Form1;

// The text of app/Main.form (generated at build time).
std::string_view MainFormText();

}  // namespace rz
