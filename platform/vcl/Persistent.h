// The roots of the class tree: TObject gives every object a class name (used by the form
// reader, the state dump and the canvas lookup by name); TPersistent is an object whose
// settings can be read from a stored form description.
#pragma once

#include <string>
#include <string_view>

namespace rz {

class TFormValue;

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  // Every class that the form reader creates or that code looks up by name overrides
  // this with its own name.
  virtual std::string_view ClassName() const { return "TObject"; }
};

class TPersistent : public TObject {
 public:
  std::string_view ClassName() const override { return "TPersistent"; }

  // Applies one stored setting. Path is the property name as stored, possibly with a
  // dotted tail for sub-objects ("Legend.CheckBoxes"): an object that owns the
  // sub-object takes the head off (SplitPropertyPath) and passes the tail on. Answers
  // false for a name the class does not know; a value of the wrong kind throws from the
  // TFormValue accessor. The form reader adds the line and the property to any error.
  virtual bool ReadProperty(const std::string& Path, const TFormValue& Value) { return false; }
};

// "Legend.CheckBoxes" -> head "Legend", tail "CheckBoxes"; "Width" -> "Width", "".
struct TPropertyPath {
  std::string Head;
  std::string Tail;
};
TPropertyPath SplitPropertyPath(const std::string& Path);

}  // namespace rz
