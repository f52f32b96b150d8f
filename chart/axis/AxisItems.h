// The labels an axis made in its last picture: value, text and pixel along the axis.
// They stay after the picture so that hit tests and the state dump can read them.
#pragma once

#include <string>
#include <vector>

namespace rz {

struct TAxisItem {
  double FValue = 0;
  std::string FText;
  int FLabelPos = 0;  // pixel along the axis where the label stands
};

class TAxisItems {
 public:
  int Count() const { return static_cast<int>(FItems.size()); }
  const TAxisItem& operator[](int i) const { return FItems.at(static_cast<std::size_t>(i)); }
  void Add(double Value, std::string Text, int LabelPos) { FItems.push_back({Value, std::move(Text), LabelPos}); }
  void Clear() { FItems.clear(); }
  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }

  // Automatic items are rebuilt at every picture.
  bool FAuto = true;
  // Draw every item, even those outside the range.
  bool IDrawAll = false;

 private:
  std::vector<TAxisItem> FItems;
};

}  // namespace rz
