#include "data/ColumnBlocks.h"

#include <algorithm>
#include <new>
#include <utility>

#include <sys/mman.h>
#include <unistd.h>

namespace rz::table {

namespace {

// Blocks start small (a table of a few rows should not map megabytes) and double up to
// about half a million cells, 4 MiB.
constexpr std::size_t kFirstRows = 1024;
constexpr std::size_t kMaxCells = std::size_t(1) << 19;

constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;

}  // namespace

void AdviseHugePages(void* Base, std::size_t Bytes) {
  // From the start of Base's page: a large allocation starts a few bytes into a mapping
  // that the system places on a huge page boundary.
  static const std::uintptr_t page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
  const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(Base) & ~(page - 1);
  const std::uintptr_t from = (start + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(Base) + Bytes) & ~(kHugePage - 1);
  if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

void ReserveValues(std::vector<double>& Values, std::size_t Count, bool HugePages) {
  static const std::size_t page = std::size_t(::sysconf(_SC_PAGESIZE));
  std::size_t capacity = Count;
  // A large allocation is a mapping of its own, which the system places on a huge page
  // boundary when its length is a whole number of huge pages; the allocator's header
  // fits in the page it adds. The capacity beyond Count is never touched.
  if (HugePages && Count * sizeof(double) >= 2 * kHugePage)
    capacity = (((Count * sizeof(double) + page + kHugePage - 1) & ~(kHugePage - 1)) - page) / sizeof(double);
  Values.reserve(capacity);
  if (HugePages) AdviseHugePages(Values.data(), Count * sizeof(double));
}

TColumnBlocks::TColumnBlocks(int Columns)
    : FColumns(Columns), FCurrent(std::size_t(Columns), nullptr), FNumbers(std::size_t(Columns), 0) {
  NextBlock();
}

TColumnBlocks::TColumnBlocks(TColumnBlocks&& Other) noexcept
    : FColumns(Other.FColumns),
      FBlocks(std::move(Other.FBlocks)),
      FCurrent(std::move(Other.FCurrent)),
      FNumbers(std::move(Other.FNumbers)),
      FUsed(Other.FUsed),
      FCapacity(Other.FCapacity),
      FRows(Other.FRows) {
  Other.FBlocks.clear();
  Other.FCurrent.assign(Other.FCurrent.size(), nullptr);
}

TColumnBlocks::~TColumnBlocks() {
  for (TBlock& b : FBlocks) Unmap(b);
}

void TColumnBlocks::Unmap(TBlock& b) {
  if (b.Base) ::munmap(b.Base, b.Bytes);
  b.Base = nullptr;
}

double* TColumnBlocks::Open(int c) {
  TBlock& b = FBlocks.back();
  double* column = b.Base + std::size_t(c) * b.Capacity;
  std::fill(column, column + FUsed, std::numeric_limits<double>::quiet_NaN());
  b.Opened[std::size_t(c)] = 1;
  return FCurrent[std::size_t(c)] = column;
}

void TColumnBlocks::Discard(int Written) {
  for (std::size_t c = 0; c < std::min(FCurrent.size(), std::size_t(Written)); ++c)
    if (double* column = FCurrent[c]; column && !std::isnan(column[FUsed])) {
      --FNumbers[c];
      column[FUsed] = std::numeric_limits<double>::quiet_NaN();
    }
}

void TColumnBlocks::Seal() {
  if (!FBlocks.empty()) FBlocks.back().Rows = FUsed;
}

void TColumnBlocks::NextBlock() {
  Seal();
  FRows += FUsed;
  const std::size_t maxRows = std::max<std::size_t>(64, kMaxCells / std::size_t(std::max(FColumns, 1)));
  const std::size_t rows = std::min(maxRows, FBlocks.empty() ? kFirstRows : FCapacity * 2);
  TBlock& b = FBlocks.emplace_back();
  b.Capacity = rows;
  b.Bytes = std::max<std::size_t>(1, rows * std::size_t(FColumns) * sizeof(double));
  b.Opened.assign(std::size_t(FColumns), 0);
  // A large block takes whole huge pages and is placed on a huge page boundary, so huge
  // pages can cover all of it.
  const std::size_t slack = b.Bytes >= kHugePage ? kHugePage : 0;
  if (slack) b.Bytes = (b.Bytes + kHugePage - 1) & ~(kHugePage - 1);
  void* p = ::mmap(nullptr, b.Bytes + slack, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) {
    FBlocks.pop_back();
    throw std::bad_alloc();
  }
  if (slack) {
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t aligned = (at + kHugePage - 1) & ~(kHugePage - 1);
    if (aligned > at) ::munmap(p, aligned - at);
    if (at + slack > aligned) ::munmap(reinterpret_cast<void*>(aligned + b.Bytes), at + slack - aligned);
    p = reinterpret_cast<void*>(aligned);
    AdviseHugePages(p, b.Bytes);
  }
  b.Base = static_cast<double*>(p);
  FCurrent.assign(FCurrent.size(), nullptr);
  FUsed = 0;
  FCapacity = rows;
}

}  // namespace rz::table
