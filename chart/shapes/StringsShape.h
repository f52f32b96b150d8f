// A text box whose text is a list of lines. The lines and the plain text are two views
// of one thing: changing the lines rewrites the text (joined with CR LF), and writing
// the text rewrites the lines.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "chart/shapes/TextShape.h"

namespace rz {

// An ordered list of lines that reports every change.
class TShapeStrings {
 public:
  explicit TShapeStrings(std::function<void()> OnChange = {}) : FOnChange(std::move(OnChange)) {}

  int Count() const { return int(FItems.size()); }
  bool Empty() const { return FItems.empty(); }
  // Throws EArgumentOutOfRangeException for an index outside the list.
  const std::string& operator[](int Index) const;
  void Set(int Index, const std::string& Value);
  void Add(const std::string& Value);
  void Delete(int Index);
  void Clear();
  // Copies the lines (one report).
  void Assign(const std::vector<std::string>& Lines);
  const std::vector<std::string>& Strings() const { return FItems; }
  // The lines joined with CR LF, without a final CR LF.
  std::string JoinedText() const;

 private:
  void Changed() {
    if (FOnChange) FOnChange();
  }
  std::function<void()> FOnChange;
  std::vector<std::string> FItems;
};

class TStringsShape : public TTextShape {
 public:
  explicit TStringsShape(TCustomDodPanel* AOwner = nullptr);
  ~TStringsShape() override;
  std::string_view ClassName() const override { return "TStringsShape"; }
  // "Text.Strings" is the list of lines; everything else as for any text box.
  bool ReadProperty(const std::string& Path, const TFormValue& Value) override;

  // The lines (the plain text stays reachable as TCustomTextShape::Text()).
  TShapeStrings& Text() { return FTitleText; }
  const TShapeStrings& Text() const { return FTitleText; }
  void SetText(const std::vector<std::string>& Lines) { FTitleText.Assign(Lines); }
  // The first line, or empty.
  std::string Caption() const;
  // Replaces every line by Value; an empty value leaves no line.
  void SetCaption(const std::string& Value);
  void Clear() { FTitleText.Clear(); }

 protected:
  void TextChanged() override;

 private:
  void LinesChanged();

  TShapeStrings FTitleText;
  bool IChangingText = false;
};

}  // namespace rz
