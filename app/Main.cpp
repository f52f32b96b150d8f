#include "app/Main.h"

#include "platform/vcl/JsonWriter.h"

namespace rz {

TForm1* Form1 = nullptr;

TForm1::TForm1(TComponent* AOwner) : TForm(AOwner) {
  // The classes, fields and methods the description names must be known before it is
  // read: RegisterComponentClass<T>("T"), RegisterField("Name", Field),
  // RegisterMethod<Event>("Name", &TForm1::Method).
  ReadForm("TFORM1", MainFormText(), "Main.form");
}

void TForm1::DumpState(TJsonWriter& Json) { TForm::DumpState(Json); }

}  // namespace rz
