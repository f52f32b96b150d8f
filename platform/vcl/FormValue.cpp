/*
 * Each factory sets the kind and fills one storage field. Each accessor checks the kind first and,
 * through Mismatch, throws EFormValueError naming what it expected and what it found. A few
 * accessors accept more than one kind: AsFloat takes integers, AsStrings takes strings, and
 * AsColor takes integers and identifiers. The range-checked and enumeration accessors build on the
 * narrower ones.
 */
#include "platform/vcl/FormValue.h"

#include <limits>

#include "platform/vcl/ColorNames.h"

namespace rz {

TFormValue TFormValue::Integer(std::int64_t v) {
  TFormValue r;
  r.FKind = TFormValueKind::Integer;
  r.FInt = v;
  return r;
}

TFormValue TFormValue::Float(double v) {
  TFormValue r;
  r.FKind = TFormValueKind::Float;
  r.FFloat = v;
  return r;
}

TFormValue TFormValue::String(std::string v) {
  TFormValue r;
  r.FKind = TFormValueKind::String;
  // FItems gets a copy before v is moved into FText; in the other order the one-line list would
  // hold a moved-from string.
  r.FItems = {v};
  r.FText = std::move(v);
  return r;
}

TFormValue TFormValue::Ident(std::string v) {
  TFormValue r;
  r.FKind = TFormValueKind::Ident;
  r.FText = std::move(v);
  return r;
}

TFormValue TFormValue::Boolean(bool v) {
  TFormValue r;
  r.FKind = TFormValueKind::Boolean;
  r.FBool = v;
  return r;
}

TFormValue TFormValue::Set(std::vector<std::string> items) {
  TFormValue r;
  r.FKind = TFormValueKind::Set;
  r.FItems = std::move(items);
  return r;
}

TFormValue TFormValue::List(std::vector<std::string> items) {
  TFormValue r;
  r.FKind = TFormValueKind::List;
  r.FItems = std::move(items);
  return r;
}

TFormValue TFormValue::Binary(std::vector<std::uint8_t> bytes) {
  TFormValue r;
  r.FKind = TFormValueKind::Binary;
  r.FBytes = std::move(bytes);
  return r;
}

std::string TFormValue::KindName() const {
  switch (FKind) {
    case TFormValueKind::Integer: return "an integer";
    case TFormValueKind::Float: return "a number";
    case TFormValueKind::String: return "a string";
    // Names the identifier, e.g. "expected an integer, found the identifier clBtnFace".
    case TFormValueKind::Ident: return "the identifier " + FText;
    case TFormValueKind::Boolean: return "a boolean";
    case TFormValueKind::Set: return "a set";
    case TFormValueKind::List: return "a string list";
    case TFormValueKind::Binary: return "binary data";
  }
  // Reached only if FKind holds a value outside the listed enumerators.
  return "a value";
}

void TFormValue::Mismatch(const char* expected) const {
  throw EFormValueError(std::string("expected ") + expected + ", found " + KindName());
}

// An exact, case-sensitive linear search counting from 0, where the first match wins: {heCurrent,
// heAll} with "heAll" gives 1.
int TFormValue::IndexOf(std::initializer_list<std::string_view> Names, const std::string& s,
                        const char* what) {
  int i = 0;
  for (std::string_view n : Names) {
    if (n == s) return i;
    ++i;
  }
  throw EFormValueError(std::string("unknown ") + what + " " + s);
}

std::int64_t TFormValue::AsInt64() const {
  if (FKind != TFormValueKind::Integer) Mismatch("an integer");
  return FInt;
}

int TFormValue::AsInteger() const {
  const std::int64_t v = AsInt64();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    throw EFormValueError("integer " + std::to_string(v) + " is out of range");
  return int(v);
}

int TFormValue::AsIntegerIn(int Lo, int Hi) const {
  const int v = AsInteger();
  if (v < Lo || v > Hi) {
    // AsIntegerIn(0, INT_MAX) with -3 reports "expected an integer at least 0, found -3";
    // AsIntegerIn(1, 10) with 12 reports "from 1 to 10".
    std::string range = Hi == std::numeric_limits<int>::max() ? "at least " + std::to_string(Lo)
                                                                : "from " + std::to_string(Lo) + " to " + std::to_string(Hi);
    throw EFormValueError("expected an integer " + range + ", found " + std::to_string(v));
  }
  return v;
}

double TFormValue::AsFloat() const {
  // Integers are converted, so int64 values beyond 2^53 may not convert exactly.
  if (FKind == TFormValueKind::Integer) return double(FInt);
  if (FKind != TFormValueKind::Float) Mismatch("a number");
  return FFloat;
}

const std::string& TFormValue::AsString() const {
  if (FKind != TFormValueKind::String) Mismatch("a string");
  return FText;
}

const std::string& TFormValue::AsIdent() const {
  if (FKind != TFormValueKind::Ident) Mismatch("an identifier");
  return FText;
}

bool TFormValue::AsBoolean() const {
  if (FKind != TFormValueKind::Boolean) Mismatch("True or False");
  return FBool;
}

const std::vector<std::string>& TFormValue::AsSet() const {
  if (FKind != TFormValueKind::Set) Mismatch("a set");
  return FItems;
}

const std::vector<std::string>& TFormValue::AsStrings() const {
  // A single line may be written as a plain string; String() keeps it as a one-line list.
  if (FKind != TFormValueKind::List && FKind != TFormValueKind::String) Mismatch("a string list");
  return FItems;
}

const std::vector<std::uint8_t>& TFormValue::AsBinary() const {
  if (FKind != TFormValueKind::Binary) Mismatch("binary data");
  return FBytes;
}

TColor TFormValue::AsColor() const {
  if (FKind == TFormValueKind::Integer) {
    // Numbers are accepted from 0 to 0xFFFFFFFF; a negative number is refused rather than wrapped.
    if (FInt < 0 || FInt > 0xFFFFFFFFll) throw EFormValueError("colour value out of range");
    return TColor(FInt);
  }
  if (FKind != TFormValueKind::Ident) Mismatch("a colour");
  // Identifiers go through IdentToColor; a name it does not resolve is refused.
  if (auto c = IdentToColor(FText)) return *c;
  throw EFormValueError("unknown colour " + FText);
}

int TFormValue::AsEnum(std::initializer_list<std::string_view> Names) const {
  // AsIdent runs first, so a value that is not an identifier gets the kind mismatch message rather
  // than "unknown value".
  return IndexOf(Names, AsIdent(), "value");
}

}  // namespace rz
