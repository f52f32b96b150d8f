// One stored setting's value as the form reader hands it to ReadProperty. The accessors
// check the kind: asking an integer setting for a string throws EFormValueError, which
// the reader turns into a refusal naming the line and the property.
#pragma once

#include <any>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/base/Types.h"
#include "platform/vcl/MethodTable.h"
#include "platform/vcl/Set.h"

namespace rz {

// A value that does not fit the setting. The message says what was expected and found;
// the form reader prefixes the place.
class EFormValueError : public Exception {
 public:
  using Exception::Exception;
};

enum class TFormValueKind {
  Integer,  // -12, 0x1F
  Float,    // 2.5, 1e-3
  String,   // 'text'
  Ident,    // clBtnFace, psRectangle, ChartMouseMove
  Boolean,  // True, False
  Set,      // [heCurrent, heAll]
  List,     // ('line 1' 'line 2')
  Binary,   // { 00 19000000 ... }
};

class TFormValue {
 public:
  TFormValue() = default;
  static TFormValue Integer(std::int64_t v);
  static TFormValue Float(double v);
  static TFormValue String(std::string v);
  static TFormValue Ident(std::string v);
  static TFormValue Boolean(bool v);
  static TFormValue Set(std::vector<std::string> items);
  static TFormValue List(std::vector<std::string> items);
  static TFormValue Binary(std::vector<std::uint8_t> bytes);

  TFormValueKind Kind() const { return FKind; }

  std::int64_t AsInt64() const;
  int AsInteger() const;  // also refuses values outside 32 bits
  // An integer from Lo to Hi; anything else is refused (never clamped), naming the range.
  int AsIntegerIn(int Lo, int Hi) const;
  double AsFloat() const;  // an integer is taken as well
  const std::string& AsString() const;
  const std::string& AsIdent() const;
  bool AsBoolean() const;
  const std::vector<std::string>& AsSet() const;      // the member identifiers
  const std::vector<std::string>& AsStrings() const;  // a list; a single string counts as one line
  const std::vector<std::uint8_t>& AsBinary() const;  // the exact stored bytes
  TColor AsColor() const;                             // a colour name or a number

  // The position of the identifier in Names; any other identifier is refused.
  int AsEnum(std::initializer_list<std::string_view> Names) const;
  template <typename E>
  E AsEnumOf(std::initializer_list<std::string_view> Names) const {
    return static_cast<E>(AsEnum(Names));
  }
  // A set whose member names are Names, member i being enumeration value i.
  template <typename E>
  TSet<E> AsSetOf(std::initializer_list<std::string_view> Names) const {
    TSet<E> result;
    for (const std::string& m : AsSet()) result.Include(static_cast<E>(IndexOf(Names, m, "set member")));
    return result;
  }
  // An event binding: the form's method of that name, which must have the event's type F
  // (a std::function). "nil" gives an empty F.
  template <typename F>
  F AsEvent() const {
    const std::string& name = AsIdent();
    if (name == "nil") return F();
    const std::any* m = FMethods ? FMethods->Find(name) : nullptr;
    if (!m) throw EFormValueError("the form has no method " + name);
    if (const F* f = std::any_cast<F>(m)) return *f;
    throw EFormValueError("method " + name + " does not fit this event");
  }

  // "an integer", "a string", ... for messages.
  std::string KindName() const;
  // Set by the reader: the form whose methods event bindings name.
  void SetMethods(const TMethodTable* Methods) { FMethods = Methods; }

 private:
  [[noreturn]] void Mismatch(const char* expected) const;
  static int IndexOf(std::initializer_list<std::string_view> Names, const std::string& s,
                     const char* what);

  TFormValueKind FKind = TFormValueKind::Integer;
  std::int64_t FInt = 0;
  double FFloat = 0;
  bool FBool = false;
  std::string FText;
  std::vector<std::string> FItems;
  std::vector<std::uint8_t> FBytes;
  const TMethodTable* FMethods = nullptr;
};

}  // namespace rz
