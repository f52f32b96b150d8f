#include "chart/values/ValueIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rz {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The extent of Count values one by one, folded into E.
void FoldValues(const double* Values, int Count, TValueExtent& E) {
  for (int i = 0; i < Count; ++i) {
    const double v = Values[i];
    if (!std::isfinite(v)) {
      E.Nulls = true;
      continue;
    }
    E.Min = v < E.Min ? v : E.Min;
    E.Max = v > E.Max ? v : E.Max;
    E.Finite = true;
  }
}

// The extent of one leaf block. Blocks of plain numbers are the rule: they are folded
// two lanes at a time, and only a block where that meets a value that is not a number
// or is infinite is gone over again one value at a time.
TValueExtent LeafExtent(const double* Values, int Count) {
  TValueExtent e{kInf, -kInf, false, false};
  int i = 0;
#if defined(__SSE2__)
  __m128d lo0 = _mm_set1_pd(kInf), lo1 = lo0, hi0 = _mm_set1_pd(-kInf), hi1 = hi0;
  __m128d odd = _mm_setzero_pd();
  for (; i + 4 <= Count; i += 4) {
    const __m128d a = _mm_loadu_pd(Values + i), b = _mm_loadu_pd(Values + i + 2);
    lo0 = _mm_min_pd(lo0, a);
    lo1 = _mm_min_pd(lo1, b);
    hi0 = _mm_max_pd(hi0, a);
    hi1 = _mm_max_pd(hi1, b);
    odd = _mm_or_pd(odd, _mm_or_pd(_mm_cmpunord_pd(a, a), _mm_cmpunord_pd(b, b)));
  }
  alignas(16) double lo[2], hi[2];
  _mm_store_pd(lo, _mm_min_pd(lo0, lo1));
  _mm_store_pd(hi, _mm_max_pd(hi0, hi1));
  const bool nan = _mm_movemask_pd(odd) != 0;
  e.Min = std::min(lo[0], lo[1]);
  e.Max = std::max(hi[0], hi[1]);
  if (nan || e.Min == -kInf || e.Max == kInf) {
    e = {kInf, -kInf, false, false};
    FoldValues(Values, i, e);
  } else {
    e.Finite = i > 0;
  }
#endif
  FoldValues(Values + i, Count - i, e);
  return e;
}

void Fold(TValueExtent& E, double Min, double Max, bool Nulls) {
  if (Min <= Max) {
    E.Min = Min < E.Min ? Min : E.Min;
    E.Max = Max > E.Max ? Max : E.Max;
    E.Finite = true;
  }
  E.Nulls = E.Nulls || Nulls;
}

}  // namespace

void TValueIndex::Clear() {
  FCount = 0;
  std::vector<TLevel>().swap(FLevels);
}

std::size_t TValueIndex::Bytes() const {
  std::size_t n = 0;
  for (const TLevel& l : FLevels)
    n += l.Min.capacity() * sizeof(double) + l.Max.capacity() * sizeof(double) + l.Nulls.capacity();
  return n;
}

void TValueIndex::Build(const double* Values, int Count) {
  Clear();
  FCount = Count;
  if (Count <= 0) return;
  const std::size_t blocks = (std::size_t(Count) + LeafSize - 1) / LeafSize;
  TLevel& leaf = FLevels.emplace_back();
  leaf.Min.resize(blocks);
  leaf.Max.resize(blocks);
  leaf.Nulls.resize(blocks);
  for (std::size_t b = 0; b < blocks; ++b) {
    const std::size_t from = b * LeafSize;
    const TValueExtent e = LeafExtent(Values + from, int(std::min<std::size_t>(LeafSize, std::size_t(Count) - from)));
    leaf.Min[b] = e.Min;
    leaf.Max[b] = e.Max;
    leaf.Nulls[b] = e.Nulls;
  }
  while (FLevels.back().Min.size() > 1) AddLevelAbove(FLevels.size() - 1);
}

void TValueIndex::AddLevelAbove(std::size_t Level) {
  TLevel up;
  {
    const TLevel& l = FLevels[Level];
    const std::size_t n = l.Min.size(), blocks = (n + Fanout - 1) / Fanout;
    up.Min.assign(blocks, kInf);
    up.Max.assign(blocks, -kInf);
    up.Nulls.assign(blocks, 0);
    for (std::size_t b = 0; b < n; ++b) {
      const std::size_t u = b / Fanout;
      up.Min[u] = std::min(up.Min[u], l.Min[b]);
      up.Max[u] = std::max(up.Max[u], l.Max[b]);
      up.Nulls[u] |= l.Nulls[b];
    }
  }
  FLevels.push_back(std::move(up));
}

void TValueIndex::FoldInto(TLevel& L, std::size_t Block, double Min, double Max, bool Nulls) {
  if (Block == L.Min.size()) {
    L.Min.push_back(kInf);
    L.Max.push_back(-kInf);
    L.Nulls.push_back(0);
  }
  L.Min[Block] = std::min(L.Min[Block], Min);
  L.Max[Block] = std::max(L.Max[Block], Max);
  L.Nulls[Block] |= Nulls;
}

void TValueIndex::Append(const double* Values, int Count) {
  const double v = Values[Count - 1];
  const bool finite = std::isfinite(v);
  const double mn = finite ? v : kInf, mx = finite ? v : -kInf;
  FCount = Count;
  if (FLevels.empty()) FLevels.emplace_back();
  std::size_t block = std::size_t(Count - 1) / LeafSize;
  for (TLevel& l : FLevels) {
    FoldInto(l, block, mn, mx, !finite);
    block /= Fanout;
  }
  // A second block at the top needs a level over both.
  if (FLevels.back().Min.size() > 1) AddLevelAbove(FLevels.size() - 1);
}

TValueExtent TValueIndex::Extent(const double* Values, int First, int Last) const {
  TValueExtent e{kInf, -kInf, false, false};
  // Half-open [lo, hi) in values, then in blocks of each level.
  std::size_t lo = std::size_t(First), hi = std::size_t(Last) + 1;
  if (hi - lo < 2 * LeafSize || FLevels.empty()) {
    FoldValues(Values + lo, int(hi - lo), e);
    return e;
  }
  const std::size_t loEnd = (lo + LeafSize - 1) / LeafSize * LeafSize, hiStart = hi / LeafSize * LeafSize;
  FoldValues(Values + lo, int(loEnd - lo), e);
  FoldValues(Values + hiStart, int(hi - hiStart), e);
  lo = loEnd / LeafSize;
  hi = hiStart / LeafSize;
  // Only whole blocks are read: hi never passes the last full block of a level.
  for (const TLevel& l : FLevels) {
    if (lo >= hi) break;
    while (lo < hi && lo % Fanout != 0) {
      Fold(e, l.Min[lo], l.Max[lo], l.Nulls[lo]);
      ++lo;
    }
    while (hi > lo && hi % Fanout != 0) {
      --hi;
      Fold(e, l.Min[hi], l.Max[hi], l.Nulls[hi]);
    }
    lo /= Fanout;
    hi /= Fanout;
  }
  return e;
}

}  // namespace rz
