// The labels an axis made in its last picture: value, text and pixel along the axis.
// They stay after the picture so that hit tests and the state dump can read them.
#pragma once

#include <string>
#include <vector>

#include "platform/base/Types.h"

namespace rz {

struct TAxisItem {
  double FValue = 0;
  std::string FText;
  int FLabelPos = 0;  // pixel along the axis where the label stands
  TRect FBounds;      // where the last picture wrote it (empty: not written)
};

class TAxisItems {
 public:
  int Count() const { return static_cast<int>(FItems.size()); }
  const TAxisItem& operator[](int i) const { return FItems.at(static_cast<std::size_t>(i)); }
  void Add(double Value, std::string Text, int LabelPos, TRect Bounds = {}) {
    FItems.push_back({Value, std::move(Text), LabelPos, Bounds});
  }
  void SetBounds(int i, const TRect& Bounds) { FItems.at(static_cast<std::size_t>(i)).FBounds = Bounds; }
  // Item i stands at pixel LabelPos with the text Text in this picture.
  void Place(int i, int LabelPos, std::string Text) {
    TAxisItem& item = FItems.at(static_cast<std::size_t>(i));
    item.FLabelPos = LabelPos;
    item.FText = std::move(Text);
  }
  // The item whose written text contains (X, Y), edges included; -1 for none.
  int ItemAt(int X, int Y) const {
    for (std::size_t i = 0; i < FItems.size(); ++i) {
      const TRect& r = FItems[i].FBounds;
      if (r.Right > r.Left && X >= r.Left && X <= r.Right && Y >= r.Top && Y <= r.Bottom) return static_cast<int>(i);
    }
    return -1;
  }
  // The label under the pointer at the last move (-1: none), written in the hover font.
  int HoverIndex = -1;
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
