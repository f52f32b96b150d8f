// The least and greatest finite value of any stretch of a value list in logarithmic
// time, and whether the stretch holds a value that is not finite (a null point).
//
// A pyramid of blocks: level 0 keeps, for every LeafSize values, their least and
// greatest finite value and whether one of them is not finite; each level above keeps
// the same for every Fanout blocks of the level below. A query takes the values at its
// ragged ends one by one and whole blocks everywhere else, climbing a level where the
// blocks line up, so it reads at most 2 (LeafSize - 1) values and 2 (Fanout - 1) blocks
// a level. The pyramid takes 17 bytes for every LeafSize values (about 3 % of the values
// themselves); the levels above add a fifteenth of that.
//
// The index does not own the values: every call is handed the list's storage, and the
// list tells it of every change (Build after anything but an append, Append after one).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rz {

// The least and greatest of the finite values of a stretch; Finite says whether there
// was one (Min and Max say nothing otherwise), Nulls whether a value was not finite.
struct TValueExtent {
  double Min;
  double Max;
  bool Finite;
  bool Nulls;
};

class TValueIndex {
 public:
  static constexpr int LeafSize = 64;
  static constexpr int Fanout = 16;

  // Builds the pyramid over Values[0 .. Count-1].
  void Build(const double* Values, int Count);
  // Takes in Values[Count-1], the value just appended (the first Count-1 values being
  // those the index holds): a block per level, constant time.
  void Append(const double* Values, int Count);
  void Clear();
  // The number of values the index holds.
  int Count() const { return FCount; }
  // The extent of Values[First .. Last] (0 <= First <= Last < Count).
  TValueExtent Extent(const double* Values, int First, int Last) const;
  // Bytes held by the pyramid.
  std::size_t Bytes() const;

 private:
  struct TLevel {
    std::vector<double> Min, Max;
    std::vector<std::uint8_t> Nulls;
  };
  void AddLevelAbove(std::size_t Level);
  void FoldInto(TLevel& L, std::size_t Block, double Min, double Max, bool Nulls);

  int FCount = 0;
  std::vector<TLevel> FLevels;
};

}  // namespace rz
