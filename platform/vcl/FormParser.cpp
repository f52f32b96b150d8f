/*
 * Parses the text of a stored description into a tree of TFormObject: each object is a line
 * 'object Name: Class', its settings 'Path = value', its nested objects and a closing 'end'. One
 * TParser walks the text once, keeping the position and the current line; every error throws
 * EReadError with the source name, that line and the owning property. Values are strings, sets,
 * string lists, binary data, numbers, booleans or identifiers, chosen by their first character.
 */
#include "platform/vcl/FormParser.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace rz {

// The message reads Source:Line: Property: Reason, the property part left out when empty, e.g.
// "main:12: Panel1.Color: missing value".
EReadError::EReadError(const std::string& Source, int Line, const std::string& Property,
                       const std::string& Reason)
    : Exception(Source + ":" + std::to_string(Line) + ": " +
                (Property.empty() ? "" : Property + ": ") + Reason),
      FSource(Source),
      FLine(Line),
      FProperty(Property),
      FReason(Reason) {}

namespace {

// Nesting deeper than this is refused rather than recursed into without bound.
constexpr int kMaxDepth = 64;

bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentChar(char c) { return IsIdentStart(c) || std::isdigit(static_cast<unsigned char>(c)); }
bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
// Equal length and letters equal ignoring ASCII case; used for True and False.
bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

class TParser {
 public:
  TParser(std::string_view text, const std::string& source) : FText(text), FSource(source) {}

  TFormObject ParseFile() {
    SkipBlankLines();
    // A description must hold exactly one root object, with only blank lines and comments around
    // it.
    if (AtEnd()) Fail("the description is empty");
    if (ReadWord() != "object") Fail("expected 'object'");
    TFormObject root = ParseObject(0);
    SkipBlankLines();
    if (!AtEnd()) Fail("text after the end of the root object");
    return root;
  }

 private:
  [[noreturn]] void Fail(const std::string& reason, const std::string& property = "") const {
    throw EReadError(FSource, FLine, property, reason);
  }

  bool AtEnd() const { return FPos >= FText.size(); }
  char Peek() const { return AtEnd() ? '\0' : FText[FPos]; }

  // Spaces and tabs, and a comment up to the end of the line.
  void SkipSpaces() {
    while (!AtEnd()) {
      const char c = FText[FPos];
      // '\r' counts as a space so CRLF text parses; a '#' comment is skipped up to but not over
      // its newline, which the caller counts.
      if (c == ' ' || c == '\t' || c == '\r') {
        ++FPos;
      } else if (c == '#') {
        while (!AtEnd() && FText[FPos] != '\n') ++FPos;
      } else {
        break;
      }
    }
  }
  void SkipBlankLines() {
    for (;;) {
      SkipSpaces();
      // Each newline consumed here moves FLine, which every error reports.
      if (Peek() != '\n') return;
      ++FPos;
      ++FLine;
    }
  }
  void ExpectEndOfLine(const std::string& property = "") {
    SkipSpaces();
    // The end of the text also ends the last line, so a final line needs no newline.
    if (AtEnd()) return;
    if (Peek() != '\n') Fail("unexpected text at the end of the line", property);
    ++FPos;
    ++FLine;
  }

  std::string ReadWord() {
    SkipSpaces();
    // An empty result means no identifier starts here; the position has then only moved past
    // spaces.
    if (!IsIdentStart(Peek())) return "";
    const std::size_t start = FPos;
    while (!AtEnd() && IsIdentChar(FText[FPos])) ++FPos;
    return std::string(FText.substr(start, FPos - start));
  }
  std::string ReadIdent(const char* what, const std::string& property = "") {
    std::string w = ReadWord();
    if (w.empty()) Fail(std::string("expected ") + what, property);
    return w;
  }
  void Expect(char c, const std::string& property = "") {
    SkipSpaces();
    if (Peek() != c) Fail(std::string("expected '") + c + "'", property);
    ++FPos;
  }

  TFormObject ParseObject(int depth) {
    // The root is depth 0, so up to 65 levels are read.
    if (depth > kMaxDepth) Fail("objects nested too deeply");
    TFormObject obj;
    obj.Line = FLine;
    obj.Name = ReadIdent("an object name");
    Expect(':');
    obj.ClassName = ReadIdent("a class name");
    ExpectEndOfLine();
    for (;;) {
      SkipBlankLines();
      if (AtEnd()) {
        // The error points back at the object's own line rather than the end of the text.
        FLine = obj.Line;
        Fail("object " + obj.Name + " has no 'end'");
      }
      const int line = FLine;
      std::string path = ReadWord();
      if (path.empty()) Fail("expected a setting, 'object' or 'end'");
      if (path == "end") {
        ExpectEndOfLine();
        return obj;
      }
      // 'object' starts a nested object only when a name follows; otherwise it is read as an
      // ordinary setting path.
      if (path == "object") {
        SkipSpaces();
        if (IsIdentStart(Peek())) {
          obj.Children.push_back(ParseObject(depth + 1));
          continue;
        }
      }
      // Dotted paths such as Font.Name are joined into one Path.
      while (Peek() == '.') {
        ++FPos;
        if (!IsIdentStart(Peek())) Fail("expected a property name after '.'", path);
        path += '.' + ReadWord();
      }
      const std::string property = obj.Name + "." + path;
      // Once a nested object has appeared, no further setting of this object is accepted.
      if (!obj.Children.empty())
        Fail("settings must come before the nested objects", property);
      Expect('=', property);
      TFormProperty p;
      p.Path = path;
      p.Line = line;
      p.Value = ParseValue(property);
      ExpectEndOfLine(property);
      obj.Properties.push_back(std::move(p));
    }
  }

  TFormValue ParseValue(const std::string& property) {
    SkipSpaces();
    const char c = Peek();
    // The first character picks the kind: quote for a string, '[' set, '(' list, '{' binary, sign
    // or digit number; a word is True or False in any case, else an identifier.
    if (c == '\'') return TFormValue::String(ParseString(property));
    if (c == '[') return ParseSet(property);
    if (c == '(') return ParseList(property);
    if (c == '{') return ParseBinary(property);
    if (c == '-' || c == '+' || std::isdigit(static_cast<unsigned char>(c))) return ParseNumber(property);
    if (IsIdentStart(c)) {
      std::string w = ReadWord();
      if (SameText(w, "True")) return TFormValue::Boolean(true);
      if (SameText(w, "False")) return TFormValue::Boolean(false);
      return TFormValue::Ident(std::move(w));
    }
    if (AtEnd() || c == '\n') Fail("missing value", property);
    // Fail never returns, so nothing is returned after it.
    Fail("unexpected character in value", property);
  }

  // 'text' on one line; a quote inside is written twice.
  std::string ParseString(const std::string& property) {
    ++FPos;
    std::string s;
    for (;;) {
      if (AtEnd() || Peek() == '\n') Fail("unterminated string", property);
      // Two quotes in a row give one quote in the text: 'it''s' reads as it's.
      const char c = FText[FPos++];
      if (c == '\'') {
        if (Peek() != '\'') return s;
        ++FPos;
      }
      s += c;
    }
  }

  // Skips spaces, comments and line breaks inside brackets.
  void SkipInside(const std::string& property, const char* what) {
    for (;;) {
      SkipSpaces();
      // Inside brackets a value may span lines; reaching the end of the text first is an error
      // naming the bracket kind.
      if (AtEnd()) Fail(std::string("unterminated ") + what, property);
      if (Peek() != '\n') return;
      ++FPos;
      ++FLine;
    }
  }

  TFormValue ParseSet(const std::string& property) {
    ++FPos;
    std::vector<std::string> items;
    SkipInside(property, "set");
    // [] gives an empty set; otherwise members are identifiers separated by commas, and a trailing
    // comma fails since ']' is not an identifier.
    if (Peek() == ']') {
      ++FPos;
      return TFormValue::Set(items);
    }
    for (;;) {
      SkipInside(property, "set");
      items.push_back(ReadIdent("a set member", property));
      SkipInside(property, "set");
      if (Peek() == ']') {
        ++FPos;
        return TFormValue::Set(std::move(items));
      }
      if (Peek() != ',') Fail("expected ',' or ']' in set", property);
      ++FPos;
    }
  }

  TFormValue ParseList(const std::string& property) {
    ++FPos;
    std::vector<std::string> items;
    for (;;) {
      SkipInside(property, "string list");
      if (Peek() == ')') {
        ++FPos;
        return TFormValue::List(std::move(items));
      }
      // List items are strings separated only by spaces or line breaks, with no commas.
      if (Peek() != '\'') Fail("expected a string or ')' in string list", property);
      items.push_back(ParseString(property));
    }
  }

  // Hex digits in groups of whole bytes, separated by spaces or line breaks.
  TFormValue ParseBinary(const std::string& property) {
    ++FPos;
    std::vector<std::uint8_t> bytes;
    for (;;) {
      SkipInside(property, "binary data");
      if (Peek() == '}') {
        ++FPos;
        return TFormValue::Binary(std::move(bytes));
      }
      const std::size_t start = FPos;
      while (!AtEnd() && IsHexDigit(FText[FPos])) ++FPos;
      const std::size_t n = FPos - start;
      if (n == 0) Fail("bad hex digit in binary data", property);
      if (n % 2 != 0) Fail("odd number of hex digits in binary data", property);
      // A group must end at a space, a line break, '}' or a comment; {0A1B 2C} gives three bytes,
      // while 0A1 (odd) or 0AG fails.
      if (!AtEnd() && !std::isspace(static_cast<unsigned char>(Peek())) && Peek() != '}' && Peek() != '#')
        Fail("bad hex digit in binary data", property);
      for (std::size_t i = start; i < FPos; i += 2) {
        unsigned v = 0;
        // Each byte is two hex digits already checked, so from_chars can't fail here.
        std::from_chars(FText.data() + i, FText.data() + i + 2, v, 16);
        bytes.push_back(std::uint8_t(v));
      }
    }
  }

  TFormValue ParseNumber(const std::string& property) {
    const std::size_t start = FPos;
    bool negative = false;
    if (Peek() == '-' || Peek() == '+') {
      // The sign applies to hex too: -0x10 reads as -16.
      negative = Peek() == '-';
      ++FPos;
    }
    if (!std::isdigit(static_cast<unsigned char>(Peek()))) Fail("bad number", property);
    if (Peek() == '0' && FPos + 1 < FText.size() && (FText[FPos + 1] == 'x' || FText[FPos + 1] == 'X')) {
      FPos += 2;
      const std::size_t digits = FPos;
      while (!AtEnd() && IsHexDigit(FText[FPos])) ++FPos;
      std::uint64_t v = 0;
      auto [end, ec] = std::from_chars(FText.data() + digits, FText.data() + FPos, v, 16);
      // Values above INT64_MAX are refused so the negation can't overflow; 0x with no digits is a
      // bad number.
      if (FPos == digits || ec != std::errc() || v > std::uint64_t(INT64_MAX)) Fail("bad number", property);
      CheckNumberEnd(property);
      return TFormValue::Integer(negative ? -std::int64_t(v) : std::int64_t(v));
    }
    bool isFloat = false;
    while (!AtEnd()) {
      const char c = FText[FPos];
      if (std::isdigit(static_cast<unsigned char>(c))) {
        ++FPos;
      } else if (c == '.' || c == 'e' || c == 'E') {
        // A '.', 'e' or 'E' anywhere makes the literal a float; a malformed one such as 1.2.3 is
        // caught when from_chars stops before the end.
        isFloat = true;
        ++FPos;
        if ((c == 'e' || c == 'E') && (Peek() == '+' || Peek() == '-')) ++FPos;
      } else {
        break;
      }
    }
    // A letter, digit or '_' right after the number, as in 12px, is an error rather than the start
    // of a new token.
    CheckNumberEnd(property);
    std::size_t from = start;
    // std::from_chars accepts '-' but not a leading '+', so the '+' is skipped; -5 keeps its sign
    // in the text.
    if (FText[from] == '+') ++from;
    const char* first = FText.data() + from;
    const char* last = FText.data() + FPos;
    if (isFloat) {
      double v = 0;
      auto [end, ec] = std::from_chars(first, last, v);
      // Overflowing or non-finite values are refused.
      if (ec != std::errc() || end != last || !std::isfinite(v)) Fail("bad number", property);
      return TFormValue::Float(v);
    }
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(first, last, v);
    // The text here is only an optional '-' and digits, so a failure can only be a value outside
    // the 64-bit range.
    if (ec != std::errc() || end != last) Fail("integer out of range", property);
    return TFormValue::Integer(v);
  }
  void CheckNumberEnd(const std::string& property) {
    if (!AtEnd() && IsIdentChar(Peek())) Fail("bad number", property);
  }

  std::string_view FText;
  // A reference: the source name must outlive the parser, as ParseFormText's argument does.
  const std::string& FSource;
  std::size_t FPos = 0;
  int FLine = 1;
};

}  // namespace

TFormObject ParseFormText(std::string_view Text, const std::string& SourceName) {
  if (Text.substr(0, 3) == "\xEF\xBB\xBF") Text.remove_prefix(3);  // a UTF-8 byte-order mark
  return TParser(Text, SourceName).ParseFile();
}

}  // namespace rz
