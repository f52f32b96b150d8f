/*
 * Keeps per-point labels in a vector that may end before the series' last point: reads past its
 * end give an empty string and only non-empty labels make it grow. Insert, delete and exchange
 * follow the moves of the series' points so each label stays on its point. IAnyEmpty records that
 * an empty label was ever given.
 */
#include "chart/values/TLabelsList.h"

#include <algorithm>
#include <cctype>

namespace rz {

namespace {

// Lets GetLabel return a reference for indices outside the list.
const std::string kEmpty;

std::string Upper(std::string s) {
  // The cast to unsigned char keeps bytes above 127 valid input for toupper.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

const std::string& TLabelsList::GetLabel(int ValueIndex) const {
  if (ValueIndex < 0 || ValueIndex >= Count()) return kEmpty;
  return List[ValueIndex];
}

void TLabelsList::SetLabel(int ValueIndex, const std::string& ALabel) {
  if (ValueIndex < 0) return;
  if (!ALabel.empty()) {
    // Setting index 5 on a two-entry list grows it to six; entries 2 to 4 are empty.
    if (ValueIndex >= Count()) List.resize(ValueIndex + 1);
    List[ValueIndex] = ALabel;
  } else {
    IAnyEmpty = true;
    // An index past the end already reads empty, so nothing is stored.
    if (ValueIndex < Count()) List[ValueIndex].clear();
  }
  if (Series) Series->Repaint();
}

void TLabelsList::InsertLabel(int ValueIndex, const std::string& ALabel) {
  if (ValueIndex < 0) return;
  if (ALabel.empty()) {
    IAnyEmpty = true;
    if (List.empty()) return;  // nothing stored yet: the point's label reads empty anyway
  }
  if (ValueIndex >= Count()) {
    List.resize(ValueIndex + 1);  // the gap up to the new point holds empty labels
    List[ValueIndex] = ALabel;
  } else {
    // Later labels move up one place, following their points.
    List.insert(List.begin() + ValueIndex, ALabel);
  }
}

void TLabelsList::DeleteLabel(int ValueIndex) { DeleteLabels(ValueIndex, 1); }

void TLabelsList::DeleteLabels(int Start, int Quantity) {
  if (Start < 0 || Start >= Count() || Quantity <= 0) return;
  // Quantity is cut to the labels present: start 4, quantity 10 on six entries removes two.
  const int n = std::min(Quantity, Count() - Start);
  List.erase(List.begin() + Start, List.begin() + Start + n);
}

int TLabelsList::IndexOfLabel(const std::string& ALabel, bool CaseSensitive) const {
  const std::string wanted = CaseSensitive ? ALabel : Upper(ALabel);
  for (int t = 0; t < Count(); ++t)
    if ((CaseSensitive ? List[t] : Upper(List[t])) == wanted) return t;
  return -1;
}

void TLabelsList::Exchange(int Index1, int Index2) {
  if (Index1 < 0 || Index2 < 0) return;
  // Two points beyond the list both read empty; swapping them changes nothing.
  if (Index1 >= Count() && Index2 >= Count()) return;
  // Swapping 1 and 7 on three entries grows the list to eight first.
  List.resize(std::max<std::size_t>(List.size(), std::max(Index1, Index2) + 1));
  std::swap(List[Index1], List[Index2]);
}

void TLabelsList::Clear() {
  List.clear();
  IAnyEmpty = false;
}

void TLabelsList::Assign(const TLabelsList& Source) {
  List = Source.List;
  IAnyEmpty = Source.IAnyEmpty;
}

bool TLabelsList::AnyNonEmpty() const {
  return std::any_of(List.begin(), List.end(), [](const std::string& s) { return !s.empty(); });
}

}  // namespace rz
