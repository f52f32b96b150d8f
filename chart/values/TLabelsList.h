// Per-point labels of a series. The list may be shorter than the series: points beyond
// its end have empty labels, so a series whose points carry no labels stores nothing.
#pragma once

#include <string>
#include <vector>

#include "chart/values/ValueListOwner.h"

namespace rz {

class TLabelsList {
 public:
  // ASeries (may be null) is repainted when a label is set.
  explicit TLabelsList(IValueListOwner* ASeries) : Series(ASeries) {}

  // Empty text for an index outside the list.
  const std::string& GetLabel(int ValueIndex) const;
  // A non-empty label extends the list up to ValueIndex; an empty one clears an existing
  // entry. Repaints the series.
  void SetLabel(int ValueIndex, const std::string& ALabel);
  // The label of a point inserted at ValueIndex: later labels move up one place.
  void InsertLabel(int ValueIndex, const std::string& ALabel);
  // Removes the label of a deleted point when the list reaches it.
  void DeleteLabel(int ValueIndex);
  // Removes the labels of Quantity points from Start, where the list reaches them.
  void DeleteLabels(int Start, int Quantity);
  // First index whose label equals ALabel (compared in upper case when not
  // CaseSensitive); -1 when none.
  int IndexOfLabel(const std::string& ALabel, bool CaseSensitive) const;
  int IndexOfLabel(const std::string& ALabel) const { return IndexOfLabel(ALabel, FCaseSensitive); }
  void Exchange(int Index1, int Index2);
  int Count() const { return static_cast<int>(List.size()); }
  void Clear();
  void Assign(const TLabelsList& Source);

  // True when some stored label is not empty.
  bool AnyNonEmpty() const;
  bool AnyEmpty() const { return IAnyEmpty; }
  bool CaseSensitive() const { return FCaseSensitive; }
  void SetCaseSensitive(bool AValue) { FCaseSensitive = AValue; }
  const std::vector<std::string>& Labels() const { return List; }

 private:
  std::vector<std::string> List;
  IValueListOwner* Series = nullptr;
  bool FCaseSensitive = false;
  bool IAnyEmpty = false;  // an empty label was given at some time
};

}  // namespace rz
