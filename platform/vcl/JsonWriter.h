// A small streaming JSON writer for state dumps. Objects put one member per line; arrays
// of plain values stay on one line. Doubles are written in their shortest form that reads
// back as the same double; NaN and infinities, which JSON lacks, as null.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rz {

class TJsonWriter {
 public:
  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  // The member name of the next value (inside an object).
  void Key(std::string_view Name);

  void Value(std::string_view v);
  void Value(const char* v) { Value(std::string_view(v)); }
  void Value(const std::string& v) { Value(std::string_view(v)); }
  void Value(bool v);
  void Value(int v) { Value(std::int64_t(v)); }
  void Value(std::int64_t v);
  void Value(double v);
  void Null();

  template <typename T>
  void Field(std::string_view Name, const T& v) {
    Key(Name);
    Value(v);
  }
  // [a, b, c, d] of a rectangle or any list of numbers.
  void IntArray(std::string_view Name, const std::vector<int>& Values);

  // The text written so far (complete once every container is closed).
  const std::string& Text() const { return FOut; }

 private:
  struct TLevel {
    bool IsObject;
    bool Empty = true;
    bool Multiline = false;  // an array that holds containers
  };
  void BeforeValue(bool container);
  void NewLine(std::size_t depth);

  std::string FOut;
  std::vector<TLevel> FStack;
  bool FAfterKey = false;
};

std::string JsonQuote(std::string_view s);
std::string JsonNumber(double v);

}  // namespace rz
