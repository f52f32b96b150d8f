// What a value list and a labels list need from the series that owns them.
//
// A series (RUzedoSeries) keeps one RUzedoValueList per coordinate, in parallel, plus its
// per-point labels. The lists are plain storage with lazy statistics; everything that
// concerns the whole series (moving all parallel lists together, telling dependants that
// values changed, repainting) goes back to the owner through this interface, so that the
// lists do not depend on the series class.
//
// How the series implements it:
//   - ValuesList(): the series' FValuesList, a non-owning list of its value lists in
//     creation order (X at 0, Y at 1, further coordinates after). A value list created
//     with an owner appends itself there; the series owns the lists themselves (FX, FY
//     as members) and destroys them with itself.
//   - NotifyValueChange(): passes a change on to the series that take their data from
//     this one (none in this program), as the series' own NotifyValueChange does.
//   - SwapValueIndex(): exchanges two points in every value list (Exchange), in the
//     colour list, the labels and the per-point settings. Sort() swaps through it, so
//     that all lists of the series move together.
//   - Repaint(): invalidates the series' chart (DateTime change, label change).
//   - CheckDataSource(): re-checks the data source after a list's ValueSource changed.
#pragma once

#include <vector>

namespace rz {

class RUzedoValueList;

using TChartValueLists = std::vector<RUzedoValueList*>;

// Kinds of value change a series passes on to its dependants.
enum TValueChange { vcAdd, vcDelete, vcModify, vcClear, vcRefresh };

class IValueListOwner {
 public:
  virtual TChartValueLists& ValuesList() = 0;
  virtual void NotifyValueChange(TValueChange AChange, int AValueIndex) = 0;
  virtual void SwapValueIndex(int A, int B) = 0;
  virtual void Repaint() = 0;
  virtual void CheckDataSource() = 0;

 protected:
  ~IValueListOwner() = default;  // the series is never destroyed through this interface
};

}  // namespace rz
