// The values of a table while it is read: rows gathered in blocks, each block one mapping
// of anonymous memory laid out column by column. Columns grow without ever being copied
// to a larger place (so no moment holds twice the data), a column that has held no number
// in a block leaves that block's pages for it untouched (text columns cost nothing), and a
// block's memory goes back to the system the moment it is unmapped, whatever the heap's
// state. The row being read is written in place and counts only once committed, so a row
// that is left out is simply written over.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace rz::table {

// Asks for huge pages for the part of [Base, Base + Bytes) that they can cover: one fault
// then brings 2 MiB rather than 4 KiB, and faults are most of what filling fresh memory
// with millions of values costs.
void AdviseHugePages(void* Base, std::size_t Bytes);

// Reserves room for Count values in an empty vector, on huge pages when HugePages and it
// is large. A vector filled bit by bit holds up to a huge page that is not yet full, so
// only a few at a time should ask for them.
void ReserveValues(std::vector<double>& Values, std::size_t Count, bool HugePages);

class TColumnBlocks {
 public:
  explicit TColumnBlocks(int Columns);
  ~TColumnBlocks();
  TColumnBlocks(TColumnBlocks&& Other) noexcept;
  TColumnBlocks& operator=(TColumnBlocks&&) = delete;
  TColumnBlocks(const TColumnBlocks&) = delete;

  // Sets column c of the row being read to a number.
  void Set(int c, double Value) {
    double* column = FCurrent[std::size_t(c)];
    if (!column) column = Open(c);
    column[FUsed] = Value;
    ++FNumbers[std::size_t(c)];
  }
  void SetGap(int c) {
    if (double* column = FCurrent[std::size_t(c)]) column[FUsed] = std::numeric_limits<double>::quiet_NaN();
  }
  // The row being read becomes part of the table.
  void Commit() {
    if (++FUsed == FCapacity) NextBlock();
  }
  // The row being read, whose columns before Written have been set, is left out: its
  // numbers no longer count, and its cells are gaps again for the row read next.
  void Discard(int Written);

  std::uint64_t Rows() const { return FRows + FUsed; }
  int Columns() const { return FColumns; }
  // The numbers column c holds in the rows committed.
  std::uint64_t Numbers(int c) const { return FNumbers[std::size_t(c)]; }

  // Takes the rows block by block, first to last, unmapping each block after Take has
  // seen it: Take(Column, Values or nullptr for a block in which it held only gaps, Rows).
  template <typename F>
  void Drain(F&& Take) {
    Seal();
    for (TBlock& b : FBlocks) {
      if (b.Rows)
        for (int c = 0; c < FColumns; ++c) Take(c, b.Opened[std::size_t(c)] ? b.Base + std::size_t(c) * b.Capacity : nullptr, b.Rows);
      Unmap(b);
    }
    FBlocks.clear();
  }

 private:
  struct TBlock {
    double* Base = nullptr;
    std::size_t Capacity = 0, Rows = 0, Bytes = 0;
    std::vector<char> Opened;
  };
  double* Open(int c);
  void NextBlock();
  void Seal();
  static void Unmap(TBlock& b);

  int FColumns;
  std::vector<TBlock> FBlocks;
  std::vector<double*> FCurrent;  // per column, its values in the last block, or null
  std::vector<std::uint64_t> FNumbers;
  std::size_t FUsed = 0, FCapacity = 0;
  std::uint64_t FRows = 0;  // in the blocks before the last
};

}  // namespace rz::table
