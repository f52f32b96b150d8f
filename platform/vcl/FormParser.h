// Turns the text of a stored form description into a tree of objects and settings. The
// format is described at the top of FormReader.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/vcl/FormValue.h"

namespace rz {

// A stored form description that cannot be read. The message names the source, the line
// and, where there is one, the property: "Main.form:12: Chart1.Width: expected an
// integer, found a string".
class EReadError : public Exception {
 public:
  EReadError(const std::string& Source, int Line, const std::string& Property,
             const std::string& Reason);
  const std::string& Source() const { return FSource; }
  int Line() const { return FLine; }
  const std::string& Property() const { return FProperty; }
  const std::string& Reason() const { return FReason; }

 private:
  std::string FSource;
  int FLine;
  std::string FProperty;
  std::string FReason;
};

struct TFormProperty {
  std::string Path;  // "Width", "Legend.CheckBoxes"
  TFormValue Value;
  int Line = 0;
};

struct TFormObject {
  std::string Name;
  std::string ClassName;
  int Line = 0;
  std::vector<TFormProperty> Properties;  // in stored order
  std::vector<TFormObject> Children;      // in stored order
};

// Throws EReadError for anything that is not exactly one well-formed root object.
TFormObject ParseFormText(std::string_view Text, const std::string& SourceName);

}  // namespace rz
