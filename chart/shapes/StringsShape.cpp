/*
 * Keeps a shape's text in two forms, a list of lines and the plain string of the text shape, and
 * holds them in step. Every change to the list calls its callback, which TStringsShape wires to
 * LinesChanged; that writes the lines, joined with CR LF, as the plain text. Writing the plain
 * text calls TextChanged, which splits it back into lines. IChangingText is set while either
 * direction runs, so the callback the other direction sets off returns at once instead of going
 * round again.
 */
#include "chart/shapes/StringsShape.h"

#include "platform/base/Exception.h"
#include "platform/vcl/FormValue.h"

namespace rz {

// ---- TShapeStrings ---------------------------------------------------------------------

const std::string& TShapeStrings::operator[](int Index) const {
  if (Index < 0 || Index >= Count()) throw EArgumentOutOfRangeException();
  return FItems[std::size_t(Index)];
}

void TShapeStrings::Set(int Index, const std::string& Value) {
  if (Index < 0 || Index >= Count()) throw EArgumentOutOfRangeException();
  // An equal value leaves the list as it is and reports nothing.
  if (FItems[std::size_t(Index)] == Value) return;
  FItems[std::size_t(Index)] = Value;
  Changed();
}

void TShapeStrings::Add(const std::string& Value) {
  FItems.push_back(Value);
  Changed();
}

void TShapeStrings::Delete(int Index) {
  if (Index < 0 || Index >= Count()) throw EArgumentOutOfRangeException();
  FItems.erase(FItems.begin() + Index);
  Changed();
}

void TShapeStrings::Clear() {
  // Clearing an empty list reports nothing.
  if (FItems.empty()) return;
  FItems.clear();
  Changed();
}

void TShapeStrings::Assign(const std::vector<std::string>& Lines) {
  // Lines equal to the current ones report nothing.
  if (FItems == Lines) return;
  FItems = Lines;
  Changed();
}

std::string TShapeStrings::JoinedText() const {
  std::string s;
  for (std::size_t i = 0; i < FItems.size(); ++i) {
    // The separator goes only between lines: {"a","b"} joins to "a\r\nb". No lines and a single
    // empty line both join to "".
    if (i > 0) s += "\r\n";
    s += FItems[i];
  }
  return s;
}

// ---- TStringsShape ---------------------------------------------------------------------

TStringsShape::TStringsShape(TCustomDodPanel* AOwner)
    : TTextShape(AOwner), FTitleText([this] { LinesChanged(); }) {}

TStringsShape::~TStringsShape() = default;

void TStringsShape::LinesChanged() {
  // Entered from TextChanged's Assign, this returns here, so the text just split is not rewritten.
  if (IChangingText) return;
  IChangingText = true;
  // Writing the plain text repaints the shape (and so its chart).
  TCustomTextShape::SetText(FTitleText.JoinedText());
  IChangingText = false;
}

void TStringsShape::TextChanged() {
  if (IChangingText) return;
  IChangingText = true;
  // CR LF, a lone CR or a lone LF each end a line.
  std::vector<std::string> lines;
  const std::string& text = TCustomTextShape::Text();
  // Empty text gives no lines at all rather than one empty line. Otherwise the last line is always
  // pushed after the loop, so "a\r\nb\n" gives "a", "b", "".
  if (!text.empty()) {
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char ch = text[i];
      if (ch == '\r' || ch == '\n') {
        lines.push_back(line);
        line.clear();
        // A CR followed by LF ends a single line: the LF is skipped here.
        if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      } else {
        line += ch;
      }
    }
    lines.push_back(line);
  }
  FTitleText.Assign(lines);
  IChangingText = false;
}

std::string TStringsShape::Caption() const { return FTitleText.Empty() ? std::string() : FTitleText[0]; }

void TStringsShape::SetCaption(const std::string& Value) {
  // An empty value clears the list, so Caption then returns "" and the list is Empty.
  if (Value.empty())
    FTitleText.Clear();
  else
    FTitleText.Assign({Value});
}

bool TStringsShape::ReadProperty(const std::string& Path, const TFormValue& Value) {
  // The comma expression runs Assign and then returns true as handled.
  if (Path == "Text.Strings") return FTitleText.Assign(Value.AsStrings()), true;
  return TTextShape::ReadProperty(Path, Value);
}

}  // namespace rz
