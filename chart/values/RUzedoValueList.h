// One coordinate (X, Y, ...) of every point of a series, as a growable array of doubles
// with lazily computed statistics (minimum, maximum, total).
//
// The list keeps its values in order only when values are added through AddValue (the
// ordered add); InsertValue, SetValue and Exchange place values where they are told. A
// series keeps several lists in step; operations that must move all of them (sorting)
// go through the owner (IValueListOwner). A list without an owner works on its own and
// sorts only itself.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "chart/values/ValueIndex.h"
#include "chart/values/ValueListOwner.h"

namespace rz {

enum RUzedoListOrder { loNone = 0, loAscending = 1, loDescending = 2 };

using RUzedoValues = std::vector<double>;

class RUzedoValueList {
 public:
  // Storage grows by this many slots at a time, so that adding points one by one does
  // not reallocate on every add.
  static constexpr int CapacityStep = 1000;

  // Appends itself to AOwner->ValuesList() when there is an owner.
  RUzedoValueList(IValueListOwner* AOwner, std::string AName);
  virtual ~RUzedoValueList();
  RUzedoValueList(const RUzedoValueList&) = delete;
  RUzedoValueList& operator=(const RUzedoValueList&) = delete;

  // Ordered add of AValue (through TempValue); returns the index it landed at. Equal
  // values keep their arrival order: a new value goes after those equal to it.
  virtual int AddValue(double AValue);
  // Count := 0 and the storage is released. The owner is not told.
  virtual void ClearList();
  // Takes Values whole as the list's values, in the order given (the list's Order is
  // not applied). Data that arrives in bulk is handed over without a copy. The owner is
  // not told.
  void AssignValues(RUzedoValues&& Values);
  // Opens a slot at ValueIndex (0 .. Count) and stores AValue there.
  virtual void InsertValue(int ValueIndex, double AValue);
  virtual void Delete(int ValueIndex);
  // Removes Quantity values from Start (0 .. Count-1); Quantity is cut to what remains.
  // The capacity stays.
  void Delete(int Start, int Quantity);
  // Copies Order, DateTime and ValueSource, never the values.
  virtual void Assign(const RUzedoValueList& Source);

  double GetValue(int ValueIndex) const;
  // Marks the statistics stale and tells the owner (vcModify, ValueIndex).
  void SetValue(int ValueIndex, double AValue);
  double operator[](int ValueIndex) const { return GetValue(ValueIndex); }
  double First() const;
  double Last() const;

  // First index in FirstIndex .. LastIndex (clamped to the list) whose value equals
  // AValue exactly; -1 when there is none.
  int Locate(double AValue) const;
  int Locate(double AValue, int FirstIndex, int LastIndex) const;

  // Rotates by one: the first value goes to the end. Statistics are left as they are,
  // since the set of values does not change.
  void Scroll();
  void Exchange(int Index1, int Index2);
  // Value[i] := i for every index.
  void FillSequence();
  // Sorts the whole series by this list when Order is not loNone (swapping through the
  // owner, or only this list when there is none).
  void Sort();

  // Statistics; each read first brings them up to date.
  double MaxValue() const;
  double MinValue() const;
  double Total() const;
  double TotalABS() const;
  double Range() const;

  // Whether every value is finite and none is less than the one before: then the
  // searches below work, and the points of a pixel column follow each other. Worked out
  // once after a change (appends in order keep it without a walk).
  bool Ascending() const;
  // On an ascending list: the first index whose value is not less than AValue (greater
  // than AValue for UpperBound), Count when there is none. A halving search.
  int LowerBound(double AValue) const;
  int UpperBound(double AValue) const;
  // The least and greatest finite value of Values[First .. Last] (clamped to the list)
  // and whether a value there is not finite, in logarithmic time: the first call after a
  // change other than an append builds an index over the values (about 3 % of their
  // memory), appends keep it up to date.
  TValueExtent Extent(int First, int Last) const;
  // Builds the index now when it is not up to date (data that arrives in bulk).
  void BuildIndex() const;
  // Bytes held by the index.
  std::size_t IndexBytes() const { return FIndex ? FIndex->Bytes() : 0; }

  // The value as text: the shortest form that reads back as the same number, with the
  // decimal separator of the user's locale.
  std::string ValueToString(int Index) const;

  // Reads the obsolete stored property Multiplier. Values other than 1 are ignored; the
  // result is then the message that the form reader shows the user, else empty.
  static std::string ReadMultiplier(double AValue);

  int Count() const { return FCount; }
  // Length of the storage; entries Count .. Capacity-1 are unused slots.
  int Capacity() const { return static_cast<int>(Value.size()); }
  const RUzedoValues& Values() const { return Value; }
  IValueListOwner* Owner() const { return FOwner; }

  bool Modified() const { return FModified; }
  // Setting it to True tells the owner (vcModify, -1) when it was False.
  void SetModified(bool AValue);

  double TempValue() const { return FTempValue; }
  void SetTempValue(double AValue) { FTempValue = AValue; }

  bool DateTime() const { return FDateTime; }
  void SetDateTime(bool AValue);
  // DateTime is stored in a form only when it differs from this list's default.
  bool DefDateTime() const { return IDefDateTime; }
  void SetDefDateTime(bool AValue) { IDefDateTime = AValue; }
  bool IsDateTimeStored() const { return FDateTime != IDefDateTime; }

  const std::string& Name() const { return FName; }
  void SetName(const std::string& AValue);

  RUzedoListOrder Order() const { return FOrder; }
  void SetOrder(RUzedoListOrder AValue);

  const std::string& ValueSource() const { return FValueSource; }
  void SetValueSource(const std::string& AValue);

 private:
  void CheckIndex(int ValueIndex, int Limit) const;
  void GrowIfFull();
  void UpdateStats() const;
  void UpdateTotals() const;
  // Anything but an append: the index and the order are to be worked out again.
  void ValuesChanged();
  // The last value was appended: the index and the order take it in.
  void Appended();
  int CompareValues(int A, int B) const;
  void SwapValues(int A, int B);
  void QuickSort(int L, int R);

  int FCount = 0;
  bool FDateTime = false;
  // The statistics are a cache over the values: reading them refreshes it.
  mutable double FMaxValue = 0;
  mutable double FMinValue = 0;
  std::string FName;
  RUzedoListOrder FOrder = loNone;
  IValueListOwner* FOwner = nullptr;
  double FTempValue = 0;
  mutable double FTotal = 0;
  mutable double FTotalABS = 0;
  std::string FValueSource;
  bool IDefDateTime = false;
  mutable bool FModified = true;  // the statistics are stale
  mutable bool FTotalsValid = false;  // the totals were summed since the last refresh
  RUzedoValues Value;
  // Values 0 .. FStatsCount-1 are in the statistics; the values after them were
  // appended since, and are folded in on the next read instead of walking them all.
  mutable int FStatsCount = 0;
  mutable bool FStatsFinite = false;  // the statistics met a finite value
  // The index over the values, when one was asked for; stale after a change.
  mutable std::unique_ptr<TValueIndex> FIndex;
  mutable bool FIndexValid = false;
  // Ascending(): 0 not known, 1 yes, 2 no.
  mutable signed char FAscending = 0;
};

}  // namespace rz
