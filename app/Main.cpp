#include "app/Main.h"

#include "platform/vcl/JsonWriter.h"

namespace rz {

TForm1* Form1 = nullptr;

TForm1::TForm1(TComponent* AOwner) : TForm(AOwner) {
  // Fields and methods must be known before the description names them.
  ReadForm("TFORM1", MainFormText(), "Main.form");
}

void TForm1::DumpState(TJsonWriter& Json) { TForm::DumpState(Json); }

}  // namespace rz
