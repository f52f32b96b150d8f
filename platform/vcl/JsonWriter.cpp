/*
 * Writes JSON text into FOut as calls arrive. FStack holds one TLevel per open container,
 * recording whether it has had a member yet and whether it is an array broken over lines.
 * BeforeValue puts the comma, space or line break before each value. Key does the same for object
 * members and sets FAfterKey, so the next value follows its ": " directly. Each Begin must be
 * matched by its End.
 */
#include "platform/vcl/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace rz {

std::string JsonQuote(std::string_view s) {
  std::string out = "\"";
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += ch;
        }
    }
  }
  return out + "\"";
}

std::string JsonNumber(double v) {
  if (!std::isfinite(v)) return "null";
  char buf[32];
  // Without a precision, to_chars writes the shortest text that reads back as the same double.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, end);
}

void TJsonWriter::NewLine(std::size_t depth) {
  FOut += '\n';
  FOut.append(depth * 2, ' ');
}

void TJsonWriter::BeforeValue(bool container) {
  // Key has already written the comma and line break for this member.
  if (FAfterKey) {
    FAfterKey = false;
    return;
  }
  if (FStack.empty()) return;
  TLevel& top = FStack.back();
  if (!top.Empty) FOut += ',';
  // An array becomes multiline at its first container and stays so; earlier plain values keep
  // their line, so [1, [2]] gives "[1,\n  [2]\n]\n".
  if (container && !top.IsObject) top.Multiline = true;
  if (top.Multiline) {
    NewLine(FStack.size());
  } else if (!top.Empty) {
    FOut += ' ';
  }
  top.Empty = false;
}

void TJsonWriter::Key(std::string_view Name) {
  // Key needs an open object on the stack; each member starts a new line indented two spaces per
  // level.
  TLevel& top = FStack.back();
  if (!top.Empty) FOut += ',';
  top.Empty = false;
  NewLine(FStack.size());
  FOut += JsonQuote(Name);
  FOut += ": ";
  FAfterKey = true;
}

void TJsonWriter::BeginObject() {
  BeforeValue(true);
  FOut += '{';
  FStack.push_back({true});
}

void TJsonWriter::EndObject() {
  const bool empty = FStack.back().Empty;
  FStack.pop_back();
  // An empty object closes right after its brace as "{}"; otherwise "}" goes on its own line at
  // the parent's indent.
  if (!empty) NewLine(FStack.size());
  FOut += '}';
  // Closing the outermost container ends the text with a newline.
  if (FStack.empty()) FOut += '\n';
}

void TJsonWriter::BeginArray() {
  BeforeValue(true);
  FOut += '[';
  FStack.push_back({false});
}

void TJsonWriter::EndArray() {
  const bool multiline = FStack.back().Multiline;
  FStack.pop_back();
  if (multiline) NewLine(FStack.size());
  FOut += ']';
  if (FStack.empty()) FOut += '\n';
}

void TJsonWriter::Value(std::string_view v) {
  BeforeValue(false);
  FOut += JsonQuote(v);
}

void TJsonWriter::Value(bool v) {
  BeforeValue(false);
  FOut += v ? "true" : "false";
}

void TJsonWriter::Value(std::int64_t v) {
  BeforeValue(false);
  FOut += std::to_string(v);
}

void TJsonWriter::Value(double v) {
  BeforeValue(false);
  FOut += JsonNumber(v);
}

void TJsonWriter::Null() {
  BeforeValue(false);
  FOut += "null";
}

void TJsonWriter::IntArray(std::string_view Name, const std::vector<int>& Values) {
  Key(Name);
  BeginArray();
  for (int v : Values) Value(v);
  EndArray();
}

}  // namespace rz
