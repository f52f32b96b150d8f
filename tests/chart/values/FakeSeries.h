// A stand-in for the series that owns value lists: it keeps an X list (ascending) and a
// Y list, moves both on SwapValueIndex as a series does, and records what the lists tell
// it.
#pragma once

#include <utility>
#include <vector>

#include "chart/values/RUzedoValueList.h"
#include "chart/values/TLabelsList.h"

namespace rz::testing {

class FakeSeries : public IValueListOwner {
 public:
  FakeSeries() { X.SetOrder(loAscending); }

  TChartValueLists& ValuesList() override { return Lists; }
  void NotifyValueChange(TValueChange AChange, int AValueIndex) override {
    Changes.emplace_back(AChange, AValueIndex);
  }
  void SwapValueIndex(int A, int B) override {
    for (RUzedoValueList* list : Lists) list->Exchange(A, B);
    Labels.Exchange(A, B);
  }
  void Repaint() override { ++Repaints; }
  void CheckDataSource() override { ++DataSourceChecks; }

  // What a series' AddXY does with the two lists: the X list decides the place.
  int AddXY(double x, double y) {
    const int index = X.AddValue(x);
    Y.InsertValue(index, y);
    return index;
  }
  int AddY(double y) { return AddXY(X.Count(), y); }

  TChartValueLists Lists;  // filled by the lists' constructors, X first
  RUzedoValueList X{this, "X"};
  RUzedoValueList Y{this, "Y"};
  TLabelsList Labels{this};
  std::vector<std::pair<TValueChange, int>> Changes;
  int Repaints = 0;
  int DataSourceChecks = 0;
};

}  // namespace rz::testing
