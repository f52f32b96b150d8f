#include "chart/values/RUzedoValueList.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "platform/base/Exception.h"

namespace rz {

RUzedoValueList::RUzedoValueList(IValueListOwner* AOwner, std::string AName)
    : FName(std::move(AName)), FOwner(AOwner) {
  FModified = true;
  if (FOwner) FOwner->ValuesList().push_back(this);
  RUzedoValueList::ClearList();
}

RUzedoValueList::~RUzedoValueList() { RUzedoValueList::ClearList(); }

// Index checks: the series checks or clamps its own arguments before it reaches the
// lists, so a bad index here is a programming error; refuse it instead of touching
// memory outside the storage.
void RUzedoValueList::CheckIndex(int ValueIndex, int Limit) const {
  if (ValueIndex < 0 || ValueIndex >= Limit) throw EArgumentOutOfRangeException();
}

void RUzedoValueList::GrowIfFull() {
  if (FCount == Capacity()) Value.resize(Value.size() + CapacityStep);
}

int RUzedoValueList::AddValue(double AValue) {
  FTempValue = AValue;
  const double v = FTempValue;
  int index = FCount;
  // Appending in order costs one comparison with the last value.
  const bool append = FOrder == loNone || FCount == 0 ||
                      (FOrder == loAscending && Value[FCount - 1] <= v) ||
                      (FOrder == loDescending && Value[FCount - 1] >= v);
  if (!append) {
    // A NaN has no place among numbers: NaNs count as lying before every number, and a
    // new one goes after those already there, so that reading a list back keeps their
    // order and the stored data round-trips bit for bit.
    int t = FCount - 1;
    if (std::isnan(v)) {
      while (t >= 0 && !std::isnan(Value[t])) --t;
    } else if (FOrder == loAscending) {
      while (t >= 0 && !(Value[t] <= v) && !std::isnan(Value[t])) --t;
    } else {
      while (t >= 0 && !(Value[t] >= v) && !std::isnan(Value[t])) --t;
    }
    index = t + 1;  // after all values equal to the new one
  }
  GrowIfFull();
  std::move_backward(Value.begin() + index, Value.begin() + FCount, Value.begin() + FCount + 1);
  Value[index] = v;
  ++FCount;
  if (index == FCount - 1)
    Appended();
  else
    ValuesChanged();
  SetModified(true);
  return index;
}

void RUzedoValueList::AssignValues(RUzedoValues&& Values) {
  if (Values.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    throw std::length_error("a value list holds at most 2147483647 values");
  Value = std::move(Values);
  FCount = static_cast<int>(Value.size());
  ValuesChanged();
  FModified = true;
}

void RUzedoValueList::ClearList() {
  FCount = 0;
  RUzedoValues().swap(Value);
  ValuesChanged();
  FIndex.reset();
  FModified = true;
}

void RUzedoValueList::InsertValue(int ValueIndex, double AValue) {
  CheckIndex(ValueIndex, FCount + 1);
  GrowIfFull();
  std::move_backward(Value.begin() + ValueIndex, Value.begin() + FCount,
                     Value.begin() + FCount + 1);
  Value[ValueIndex] = AValue;
  ++FCount;
  if (ValueIndex == FCount - 1)
    Appended();  // a series appends its points' other values this way
  else
    ValuesChanged();
  SetModified(true);
}

void RUzedoValueList::Delete(int ValueIndex) { Delete(ValueIndex, 1); }

void RUzedoValueList::Delete(int Start, int Quantity) {
  CheckIndex(Start, FCount);
  if (Quantity <= 0) return;
  if (Quantity > FCount - Start) Quantity = FCount - Start;
  std::move(Value.begin() + Start + Quantity, Value.begin() + FCount, Value.begin() + Start);
  FCount -= Quantity;
  ValuesChanged();
  SetModified(true);
}

void RUzedoValueList::Assign(const RUzedoValueList& Source) {
  FOrder = Source.FOrder;
  FDateTime = Source.FDateTime;
  FValueSource = Source.FValueSource;
}

double RUzedoValueList::GetValue(int ValueIndex) const {
  CheckIndex(ValueIndex, FCount);
  return Value[ValueIndex];
}

void RUzedoValueList::SetValue(int ValueIndex, double AValue) {
  CheckIndex(ValueIndex, FCount);
  Value[ValueIndex] = AValue;
  ValuesChanged();
  FModified = true;
  if (FOwner) FOwner->NotifyValueChange(vcModify, ValueIndex);
}

double RUzedoValueList::First() const { return GetValue(0); }

double RUzedoValueList::Last() const { return GetValue(FCount - 1); }

int RUzedoValueList::Locate(double AValue) const { return Locate(AValue, 0, FCount - 1); }

int RUzedoValueList::Locate(double AValue, int FirstIndex, int LastIndex) const {
  if (FirstIndex < 0) FirstIndex = 0;
  if (LastIndex > FCount - 1) LastIndex = FCount - 1;
  for (int t = FirstIndex; t <= LastIndex; ++t)
    if (Value[t] == AValue) return t;
  return -1;
}

void RUzedoValueList::Scroll() {
  if (FCount > 1) std::rotate(Value.begin(), Value.begin() + 1, Value.begin() + FCount);
  ValuesChanged();
}

void RUzedoValueList::Exchange(int Index1, int Index2) {
  CheckIndex(Index1, FCount);
  CheckIndex(Index2, FCount);
  std::swap(Value[Index1], Value[Index2]);
  ValuesChanged();
  FModified = true;
  if (FOwner) FOwner->NotifyValueChange(vcModify, Index1);
}

void RUzedoValueList::FillSequence() {
  for (int t = 0; t < FCount; ++t) Value[t] = t;
  ValuesChanged();
  FModified = true;
  if (FOwner) FOwner->NotifyValueChange(vcModify, 0);
}

// Compare for Sort: by value (reversed for a descending list), equal values by index,
// which keeps the partition scans inside the range even when values are NaN.
int RUzedoValueList::CompareValues(int A, int B) const {
  const double a = Value[A], b = Value[B];
  int result = 0;
  if (a < b) {
    result = -1;
  } else if (a > b) {
    result = 1;
  } else {
    return A < B ? -1 : 0;
  }
  return FOrder == loDescending ? -result : result;
}

void RUzedoValueList::SwapValues(int A, int B) {
  if (FOwner) {
    FOwner->SwapValueIndex(A, B);
  } else {
    Exchange(A, B);
  }
}

void RUzedoValueList::QuickSort(int L, int R) {
  int i = L, j = R, p = (L + R) / 2;
  while (i < j) {
    while (CompareValues(i, p) < 0) ++i;
    while (CompareValues(p, j) < 0) --j;
    if (i < j) {
      SwapValues(i, j);
      // the pivot value moved with the swap
      if (p == i) {
        p = j;
      } else if (p == j) {
        p = i;
      }
    }
    if (i <= j) {
      ++i;
      --j;
    }
  }
  if (L < j) QuickSort(L, j);
  if (i < R) QuickSort(i, R);
}

void RUzedoValueList::Sort() {
  if (FOrder != loNone && FCount > 1) QuickSort(0, FCount - 1);
}

void RUzedoValueList::Appended() {
  // Live data arrives at the end: the index, the order and the statistics take the new
  // value in as it is, without going over the others again.
  const double v = Value[FCount - 1];
  if (FIndex && FIndexValid) FIndex->Append(Value.data(), FCount);
  if (FAscending == 1 && !(std::isfinite(v) && (FCount == 1 || Value[FCount - 2] <= v))) FAscending = 2;
}

void RUzedoValueList::ValuesChanged() {
  FStatsCount = 0;
  FIndexValid = false;
  FAscending = 0;
}

void RUzedoValueList::UpdateStats() const {
  // A NaN or infinite value is a point without a value (a null point): it takes no part
  // in the statistics, so that one such value cannot take an axis' range away. The range
  // is what every picture needs; the totals are summed only when asked for. Values
  // appended since the last refresh are folded into its range.
  int t = FStatsCount;
  const bool any = t > 0 && FStatsFinite;
  if (!any)
    while (t < FCount && !std::isfinite(Value[t])) ++t;
  if (t == FCount && !any) {
    FMinValue = FMaxValue = 0;
    FStatsFinite = false;
  } else {
    double min = any ? FMinValue : Value[t], max = any ? FMaxValue : Value[t];
    for (t += any ? 0 : 1; t < FCount; ++t) {
      const double v = Value[t];
      if (!std::isfinite(v)) continue;
      min = v < min ? v : min;
      max = v > max ? v : max;
    }
    FMinValue = min;
    FMaxValue = max;
    FStatsFinite = true;
  }
  FStatsCount = FCount;
  FTotalsValid = false;
  FModified = false;  // a refresh of the cache, nobody needs to know
}

void RUzedoValueList::UpdateTotals() const {
  if (FModified) UpdateStats();
  // Summed in list order, so that the totals do not depend on how they are computed.
  double total = -0.0, totalAbs = 0;  // -0.0 + v is v for every v, -0.0 included
  for (int t = 0; t < FCount; ++t) {
    const double v = Value[t];
    if (!std::isfinite(v)) continue;
    total += v;
    totalAbs += std::fabs(v);
  }
  FTotal = total;
  FTotalABS = totalAbs;
  FTotalsValid = true;
}

double RUzedoValueList::MaxValue() const {
  if (FModified) UpdateStats();
  return FMaxValue;
}

double RUzedoValueList::MinValue() const {
  if (FModified) UpdateStats();
  return FMinValue;
}

double RUzedoValueList::Total() const {
  if (FModified || !FTotalsValid) UpdateTotals();
  return FTotal;
}

double RUzedoValueList::TotalABS() const {
  if (FModified || !FTotalsValid) UpdateTotals();
  return FTotalABS;
}

bool RUzedoValueList::Ascending() const {
  if (FAscending == 0) {
    const double* v = Value.data();
    bool up = FCount == 0 || std::isfinite(v[0]);
    // Pairs compared without a branch each, so the walk goes at the speed of memory; a
    // NaN fails every comparison, and an infinite value needs a look of its own.
    for (int start = 1; up && start < FCount; start += 4096) {
      const int end = std::min(FCount, start + 4096);
      bool ok = true;
      for (int t = start; t < end; ++t) ok &= v[t - 1] <= v[t];
      up = ok && std::isfinite(v[end - 1]);
    }
    FAscending = up ? 1 : 2;
  }
  return FAscending == 1;
}

int RUzedoValueList::LowerBound(double AValue) const {
  return static_cast<int>(std::lower_bound(Value.begin(), Value.begin() + FCount, AValue) - Value.begin());
}

int RUzedoValueList::UpperBound(double AValue) const {
  return static_cast<int>(std::upper_bound(Value.begin(), Value.begin() + FCount, AValue) - Value.begin());
}

void RUzedoValueList::BuildIndex() const {
  if (FIndex && FIndexValid) return;
  if (!FIndex) FIndex = std::make_unique<TValueIndex>();
  FIndex->Build(Value.data(), FCount);
  FIndexValid = true;
}

TValueExtent RUzedoValueList::Extent(int First, int Last) const {
  First = std::max(First, 0);
  Last = std::min(Last, FCount - 1);
  if (First > Last) return {0, 0, false, false};
  // A short stretch is read as it is, without an index.
  if (Last - First < 4 * TValueIndex::LeafSize) {
    TValueExtent e{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), false, false};
    for (int t = First; t <= Last; ++t) {
      const double v = Value[t];
      if (!std::isfinite(v)) {
        e.Nulls = true;
        continue;
      }
      e.Min = std::min(e.Min, v);
      e.Max = std::max(e.Max, v);
      e.Finite = true;
    }
    return e;
  }
  BuildIndex();
  return FIndex->Extent(Value.data(), First, Last);
}

double RUzedoValueList::Range() const { return MaxValue() - MinValue(); }

std::string RUzedoValueList::ValueToString(int Index) const {
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, GetValue(Index));
  std::string text(buf, res.ptr);
  const char* point = std::localeconv()->decimal_point;
  if (point && *point && std::string_view(point) != ".") {
    const auto dot = text.find('.');
    if (dot != std::string::npos) text.replace(dot, 1, point);
  }
  return text;
}

std::string RUzedoValueList::ReadMultiplier(double AValue) {
  if (AValue == 1) return {};
  return "Error: Multiplier property is obsolete.\r"
         "Modify DodDefs.inc (enable Multiplier) and recompile.";
}

void RUzedoValueList::SetModified(bool AValue) {
  if (FModified == AValue) return;
  FModified = AValue;
  if (AValue && FOwner) FOwner->NotifyValueChange(vcModify, -1);
}

void RUzedoValueList::SetDateTime(bool AValue) {
  if (FDateTime == AValue) return;
  FDateTime = AValue;
  if (FOwner) FOwner->Repaint();
}

void RUzedoValueList::SetName(const std::string& AValue) {
  if (FName == AValue) return;
  FName = AValue;
}

void RUzedoValueList::SetOrder(RUzedoListOrder AValue) {
  if (FOrder == AValue) return;
  FOrder = AValue;
}

void RUzedoValueList::SetValueSource(const std::string& AValue) {
  if (FValueSource == AValue) return;
  FValueSource = AValue;
  if (FOwner) FOwner->CheckDataSource();
}

}  // namespace rz
