// The index over a value list: the least and greatest finite value of any stretch and
// whether it holds a null, against a plain walk over the same values, after bulk data,
// appends and edits in the middle; the order and the statistics kept through appends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "chart/values/RUzedoValueList.h"
#include "chart/values/ValueIndex.h"

using namespace rz;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TValueExtent Walk(const std::vector<double>& V, int First, int Last) {
  TValueExtent e{kInf, -kInf, false, false};
  for (int i = First; i <= Last; ++i) {
    if (!std::isfinite(V[i])) {
      e.Nulls = true;
      continue;
    }
    e.Min = std::min(e.Min, V[i]);
    e.Max = std::max(e.Max, V[i]);
    e.Finite = true;
  }
  return e;
}

// A random walk with flat runs, huge jumps and, when asked, NaN and infinite values.
std::vector<double> Walkers(std::mt19937& Rng, int N, bool Nulls) {
  std::normal_distribution<double> step(0, 1);
  std::vector<double> v;
  double y = 0;
  for (int i = 0; i < N; ++i) {
    const unsigned r = Rng() % 1000;
    if (r < 5) y += 1e12 * step(Rng);
    else if (r > 300) y += step(Rng);
    v.push_back(Nulls && r >= 990 ? (r % 3 == 0 ? kNaN : r % 3 == 1 ? kInf : -kInf) : y);
  }
  return v;
}

void ExpectExtent(const RUzedoValueList& L, const std::vector<double>& V, int First, int Last) {
  const TValueExtent want = Walk(V, First, Last), got = L.Extent(First, Last);
  const std::string where = std::to_string(First) + ".." + std::to_string(Last) + " of " + std::to_string(V.size());
  ASSERT_EQ(got.Finite, want.Finite) << where;
  EXPECT_EQ(got.Nulls, want.Nulls) << where;
  if (want.Finite) {
    EXPECT_EQ(got.Min, want.Min) << where;
    EXPECT_EQ(got.Max, want.Max) << where;
  }
}

void ExpectRandomExtents(std::mt19937& Rng, const RUzedoValueList& L, const std::vector<double>& V, int Queries) {
  const int n = int(V.size());
  for (int q = 0; q < Queries; ++q) {
    int a = int(Rng() % n), b = int(Rng() % n);
    // Half the stretches short, to meet the ragged ends of blocks.
    if (q % 2) b = std::min(n - 1, a + int(Rng() % 300));
    ExpectExtent(L, V, std::min(a, b), std::max(a, b));
  }
  ExpectExtent(L, V, 0, n - 1);
}

}  // namespace

TEST(ValueIndex, ExtentsAreThoseOfAWalkAfterBulkDataAndAfterAppends) {
  std::mt19937 rng(3);
  for (int n : {1, 63, 64, 65, 129, 1000, 1024 * 16 + 7, 300000}) {
    for (bool nulls : {false, true}) {
      SCOPED_TRACE(std::to_string(n) + (nulls ? " with nulls" : ""));
      const std::vector<double> v = Walkers(rng, n, nulls);
      RUzedoValueList bulk(nullptr, "Y");
      bulk.AssignValues(std::vector<double>(v));
      ExpectRandomExtents(rng, bulk, v, 200);

      // Appended one by one after the index was built on the first values.
      RUzedoValueList live(nullptr, "Y");
      live.AssignValues(std::vector<double>(v.begin(), v.begin() + n / 3));
      live.BuildIndex();
      // Both ways of appending: the ordered add, and an insert at the end (a series
      // adds its Y values so).
      for (int i = n / 3; i < n; ++i) {
        if (i % 2)
          live.AddValue(v[i]);
        else
          live.InsertValue(live.Count(), v[i]);
      }
      ExpectRandomExtents(rng, live, v, 200);
      EXPECT_EQ(live.MinValue(), bulk.MinValue());
      EXPECT_EQ(live.MaxValue(), bulk.MaxValue());
    }
  }
}

TEST(ValueIndex, EditsInTheMiddleRebuildTheIndexOnTheNextQuery) {
  std::mt19937 rng(11);
  std::vector<double> v = Walkers(rng, 5000, false);
  RUzedoValueList l(nullptr, "Y");
  l.AssignValues(std::vector<double>(v));
  l.BuildIndex();
  auto check = [&](const char* What) {
    SCOPED_TRACE(What);
    ExpectRandomExtents(rng, l, v, 50);
    EXPECT_EQ(l.MaxValue(), *std::max_element(v.begin(), v.end()));
    EXPECT_EQ(l.MinValue(), *std::min_element(v.begin(), v.end()));
  };
  l.SetValue(2500, 1e300);
  v[2500] = 1e300;
  check("a changed value");
  l.InsertValue(10, -1e300);
  v.insert(v.begin() + 10, -1e300);
  check("an inserted value");
  l.Delete(2501);
  v.erase(v.begin() + 2501);
  check("a deleted value");
  l.Exchange(0, 4000);
  std::swap(v[0], v[4000]);
  check("an exchange");
  l.Scroll();
  std::rotate(v.begin(), v.begin() + 1, v.end());
  check("a scroll");
}

TEST(ValueIndex, TakesAtMostFivePercentOfTheSeriesData) {
  // The data of a series: 16 bytes a point (X and Y); the index is over Y.
  const int n = 1000000;
  RUzedoValueList y(nullptr, "Y");
  y.AssignValues(std::vector<double>(n, 1.0));
  y.BuildIndex();
  EXPECT_GT(y.IndexBytes(), 0u);
  EXPECT_LE(double(y.IndexBytes()), 0.05 * 16.0 * n);
}

TEST(ValueList, AscendingTellsFiniteValuesInOrderAndAppendsKeepIt) {
  struct Case {
    const char* Name;
    std::vector<double> Values;
    bool Ascending;
  } cases[] = {
      {"empty", {}, true},
      {"equal values", {1, 1, 1}, true},
      {"rising", {-5, 0, 0, 7}, true},
      {"a step back", {0, 2, 1}, false},
      {"a NaN", {0, kNaN, 1}, false},
      {"a NaN first", {kNaN, 1}, false},
      {"infinite last", {0, kInf}, false},
  };
  for (const Case& c : cases) {
    RUzedoValueList l(nullptr, "X");
    l.AssignValues(std::vector<double>(c.Values));
    EXPECT_EQ(l.Ascending(), c.Ascending) << c.Name;
  }
  RUzedoValueList l(nullptr, "X");
  l.AssignValues({0, 1, 2});
  ASSERT_TRUE(l.Ascending());
  l.AddValue(2);  // an unordered list appends whatever comes
  EXPECT_TRUE(l.Ascending());
  l.AddValue(1);
  EXPECT_FALSE(l.Ascending());
  l.Delete(4);
  EXPECT_TRUE(l.Ascending());
  l.AddValue(kNaN);
  EXPECT_FALSE(l.Ascending());
}

TEST(ValueList, BoundsFindTheFirstValueAtOrAfter) {
  RUzedoValueList l(nullptr, "X");
  l.AssignValues({1, 2, 2, 2, 5});
  EXPECT_EQ(l.LowerBound(2), 1);
  EXPECT_EQ(l.UpperBound(2), 4);
  EXPECT_EQ(l.LowerBound(0), 0);
  EXPECT_EQ(l.LowerBound(6), 5);
  EXPECT_EQ(l.UpperBound(5), 5);
}
