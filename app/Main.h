// Unit Main: the program's one form, TForm1, read from its stored description
// (app/Main.form, compiled into the program).
#pragma once

#include <string_view>

#include "platform/vcl/Form.h"

namespace rz {

class TForm1 : public TForm {
 public:
  // Reads the stored description; the components it names fill the fields below.
  explicit TForm1(TComponent* AOwner);
  std::string_view ClassName() const override { return "TForm1"; }

  void DumpState(TJsonWriter& Json) override;
};

// The main form, once Application.CreateForm has made it.
extern TForm1* Form1;

// The text of app/Main.form (generated at build time).
std::string_view MainFormText();

}  // namespace rz
