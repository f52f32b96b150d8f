/*
 * Exercises RUzedoValueList, a list of doubles held by a series, either on its own with a null
 * owner or inside a FakeSeries that counts what the list reports back. The cases cover where
 * ordered adds place a value, how storage grows, statistics that are recomputed only after a
 * change, which changes reach the owner, index checks, Locate, Scroll and Sort. Sort is run across
 * all lists of a series. Assign, value text and the Multiplier reader are also covered. The
 * helpers below read and fill the list through its public calls only.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "chart/values/RUzedoValueList.h"
#include "platform/base/Exception.h"
#include "tests/chart/values/FakeSeries.h"

using namespace rz;
using rz::testing::FakeSeries;

namespace {

// Values() can be longer than Count, since storage grows in blocks, so only the first Count
// entries are copied.
std::vector<double> ValuesOf(const RUzedoValueList& list) {
  return {list.Values().begin(), list.Values().begin() + list.Count()};
}

// Appends through InsertValue at Count, which skips the placing that AddValue does, so a start
// list keeps its given order even in an ordered list.
void Fill(RUzedoValueList& list, const std::vector<double>& values) {
  for (double v : values) list.InsertValue(list.Count(), v);
}

}  // namespace

TEST(ValueList, CreationRegistersWithTheOwnerInOrder) {
  FakeSeries s;
  ASSERT_EQ(s.Lists.size(), 2u);
  EXPECT_EQ(s.Lists[0], &s.X);
  EXPECT_EQ(s.Lists[1], &s.Y);
  EXPECT_EQ(s.X.Name(), "X");
  EXPECT_TRUE(s.Y.Modified());
  EXPECT_EQ(s.Y.Capacity(), 0);
}

TEST(ValueList, OrderedAddPutsEqualValuesFirstInFirstOut) {
  struct Case {
    RUzedoListOrder order;
    std::vector<double> start;
    double value;
    int index;
  };
  // For ascending {1,2,2,3}, adding 2 lands at index 3, after both existing 2s, so equal values
  // keep arrival order. Descending {5,3} with 3 gives index 2 for the same reason. With loNone the
  // value is always appended.
  const Case cases[] = {
      {loAscending, {1, 2, 2, 3}, 2, 3},  // after the equal values
      {loAscending, {1, 2, 2, 3}, 0, 0},
      {loAscending, {1, 2, 2, 3}, 5, 4},
      {loAscending, {}, 7, 0},
      {loDescending, {5, 3}, 4, 1},
      {loDescending, {5, 3}, 3, 2},
      {loDescending, {5, 3}, 9, 0},
      {loNone, {3, 1}, 2, 2},
  };
  for (const Case& c : cases) {
    RUzedoValueList list(nullptr, "X");
    list.SetOrder(c.order);
    Fill(list, c.start);
    EXPECT_EQ(list.AddValue(c.value), c.index) << c.value;
    std::vector<double> expected = c.start;
    expected.insert(expected.begin() + c.index, c.value);
    EXPECT_EQ(ValuesOf(list), expected);
    EXPECT_EQ(list.TempValue(), c.value);
  }
}

// The first add reserves 1000 slots, and the 1001st add raises capacity to 2000. Delete(0, 900)
// removes 900 values from index 0 but keeps the storage. ClearList frees it back to 0.
TEST(ValueList, StorageGrowsInStepsOfOneThousand) {
  RUzedoValueList list(nullptr, "Y");
  list.AddValue(0);
  EXPECT_EQ(list.Capacity(), 1000);
  for (int t = 1; t < 1000; ++t) list.AddValue(t);
  EXPECT_EQ(list.Capacity(), 1000);
  list.AddValue(1000);  // the 1001st
  EXPECT_EQ(list.Capacity(), 2000);
  EXPECT_EQ(list.Count(), 1001);
  list.Delete(0, 900);
  EXPECT_EQ(list.Capacity(), 2000);  // deleting never shrinks
  EXPECT_EQ(list.First(), 900);
  list.ClearList();
  EXPECT_EQ(list.Capacity(), 0);
  EXPECT_EQ(list.Count(), 0);
}

// An empty list gives 0 for every statistic. For {3,-5,2,10}: Total 10, TotalABS 20, Range
// 10-(-5)=15. Reading them clears Modified.
TEST(ValueList, StatisticsAreComputedLazilyAndFollowChanges) {
  RUzedoValueList empty(nullptr, "Y");
  EXPECT_EQ(empty.MinValue(), 0);
  EXPECT_EQ(empty.MaxValue(), 0);
  EXPECT_EQ(empty.Total(), 0);
  EXPECT_EQ(empty.TotalABS(), 0);

  FakeSeries s;
  Fill(s.Y, {3, -5, 2, 10});
  EXPECT_TRUE(s.Y.Modified());
  EXPECT_EQ(s.Y.MinValue(), -5);
  EXPECT_EQ(s.Y.MaxValue(), 10);
  EXPECT_EQ(s.Y.Total(), 10);
  EXPECT_EQ(s.Y.TotalABS(), 20);
  EXPECT_EQ(s.Y.Range(), 15);
  EXPECT_FALSE(s.Y.Modified());

  // Values go {3,20,2,10}, then {3,2,10}, then {-1,3,2,10}. The unordered AddValue appends -8, so
  // the Total is -1+3+2+10-8 = 6.
  s.Y.SetValue(1, 20);
  EXPECT_EQ(s.Y.MaxValue(), 20);
  EXPECT_EQ(s.Y.MinValue(), 2);
  s.Y.Delete(1);
  EXPECT_EQ(s.Y.MaxValue(), 10);
  s.Y.InsertValue(0, -1);
  EXPECT_EQ(s.Y.MinValue(), -1);
  s.Y.AddValue(-8);
  EXPECT_EQ(s.Y.MinValue(), -8);
  EXPECT_EQ(s.Y.Total(), 6);
}

// Fill notifies nothing because the list is already stale. Reading MinValue makes it fresh, so the
// next AddValue reports vcModify with index -1 once, and the second AddValue is silent. The later
// writes add the indexed entries. FillSequence rewrites the values as 0..Count-1.
TEST(ValueList, ChangesReachTheOwner) {
  FakeSeries s;
  Fill(s.Y, {1, 2, 3});  // the first insert marks the list stale, which it already was
  EXPECT_TRUE(s.Changes.empty());
  s.Y.MinValue();
  s.Y.AddValue(4);  // stale again: told once, with no particular index
  s.Y.AddValue(5);
  s.Y.SetValue(2, 9);  // a write is always told
  s.Y.Exchange(3, 0);
  s.Y.FillSequence();
  using C = std::pair<TValueChange, int>;
  EXPECT_EQ(s.Changes, (std::vector<C>{{vcModify, -1}, {vcModify, 2}, {vcModify, 3}, {vcModify, 0}}));
  EXPECT_EQ(ValuesOf(s.Y), (std::vector<double>{0, 1, 2, 3, 4}));

  // Setting DateTime or ValueSource to the value it already has does not reach the owner again, so
  // each call pair counts once.
  s.Y.SetDateTime(true);
  s.Y.SetDateTime(true);
  EXPECT_EQ(s.Repaints, 1);
  s.Y.SetValueSource("Field");
  s.Y.SetValueSource("Field");
  EXPECT_EQ(s.DataSourceChecks, 1);
}

// A Delete count running past the end is cut at the end. InsertValue accepts an index equal to
// Count and appends there, but Count+1 throws. First on an empty list throws too.
TEST(ValueList, DeleteCutsTheRunAndIndexesAreChecked) {
  RUzedoValueList list(nullptr, "Y");
  Fill(list, {0, 1, 2, 3, 4});
  list.Delete(3, 10);
  EXPECT_EQ(ValuesOf(list), (std::vector<double>{0, 1, 2}));
  list.Delete(0);
  EXPECT_EQ(ValuesOf(list), (std::vector<double>{1, 2}));
  EXPECT_THROW(list.Delete(2), EArgumentOutOfRangeException);
  EXPECT_THROW(list.GetValue(-1), EArgumentOutOfRangeException);
  EXPECT_THROW(list.SetValue(2, 0), EArgumentOutOfRangeException);
  EXPECT_THROW(list.InsertValue(3, 0), EArgumentOutOfRangeException);
  EXPECT_THROW(list.Exchange(0, 5), EArgumentOutOfRangeException);
  list.InsertValue(2, 7);  // at Count: appends
  EXPECT_EQ(list.Last(), 7);
  RUzedoValueList empty(nullptr, "Y");
  EXPECT_THROW(empty.First(), EArgumentOutOfRangeException);
}

// Locate returns the first exact match inside [first, last], or -1. For example, 7 from index 2
// finds 2 and skips 1. A range with first > last finds nothing. A last past the end and a negative
// first are cut to the list. 0.1+0.2 is a different double from 0.3, so 0.3 is not found.
TEST(ValueList, LocateFindsExactValuesInARange) {
  RUzedoValueList list(nullptr, "Y");
  Fill(list, {5, 7, 7, 9, 0.1 + 0.2});
  struct Case {
    double value;
    int first, last, index;
  };
  const Case cases[] = {
      {7, 0, 4, 1}, {7, 2, 4, 2}, {8, 0, 4, -1}, {5, 1, 4, -1}, {7, 3, 1, -1},
      {9, 0, 100, 3},            // a range past the end is cut to the list
      {0.3, 0, 4, -1},           // exact comparison only
      {0.1 + 0.2, -3, 4, 4},
  };
  for (const Case& c : cases)
    EXPECT_EQ(list.Locate(c.value, c.first, c.last), c.index) << c.value << " " << c.first;
  EXPECT_EQ(list.Locate(9), 3);
}

// Scroll moves the first value to the end. Modified stays false, so the Total read before it still
// stands.
TEST(ValueList, ScrollRotatesWithoutTouchingTheStatistics) {
  RUzedoValueList list(nullptr, "Y");
  Fill(list, {1, 2, 3});
  EXPECT_EQ(list.Total(), 6);
  list.Scroll();
  EXPECT_EQ(ValuesOf(list), (std::vector<double>{2, 3, 1}));
  EXPECT_FALSE(list.Modified());
}

// The fixed seed keeps the run repeatable, and x in 0..39 over 300 points forces many duplicates.
// Sorting X alone also moved Y, as FakeSeries::SwapValueIndex exchanges every list. Comparing the
// sorted pairs with the original pairs shows each Y stayed with its X.
TEST(ValueList, SortMovesEveryListOfTheSeries) {
  for (RUzedoListOrder order : {loAscending, loDescending}) {
    FakeSeries s;
    s.X.SetOrder(order);
    std::mt19937 random(7);
    std::vector<std::pair<double, double>> points;
    for (int t = 0; t < 300; ++t) {
      const double x = double(random() % 40);  // many equal values
      points.emplace_back(x, t);
      s.X.InsertValue(t, x);
      s.Y.InsertValue(t, t);
    }
    s.X.Sort();
    std::vector<std::pair<double, double>> sorted;
    for (int t = 0; t < 300; ++t) sorted.emplace_back(s.X[t], s.Y[t]);
    const auto byX = [&](const auto& a, const auto& b) {
      return order == loAscending ? a.first < b.first : a.first > b.first;
    };
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(), byX));
    std::sort(points.begin(), points.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, points);  // each Y stayed with its X
  }
}

// With loNone, Sort leaves the values untouched. With NaNs no order exists, so the test only
// checks that all 8 values, including all 3 NaNs, stay in the list.
TEST(ValueList, SortLeavesUnorderedListsAndSurvivesNaN) {
  RUzedoValueList list(nullptr, "Y");
  Fill(list, {3, 1, 2});
  list.Sort();
  EXPECT_EQ(ValuesOf(list), (std::vector<double>{3, 1, 2}));

  const double nan = std::numeric_limits<double>::quiet_NaN();
  list.ClearList();
  list.SetOrder(loAscending);
  Fill(list, {4, nan, 1, nan, 3, 2, nan, 0});
  list.Sort();  // no order exists; it must only stay inside the list
  EXPECT_EQ(list.Count(), 8);
  EXPECT_EQ(std::count_if(list.Values().begin(), list.Values().begin() + 8,
                          [](double v) { return std::isnan(v); }),
            3);
}

// Order, DateTime and ValueSource are copied. The target keeps its own Name and its own (empty)
// values.
TEST(ValueList, AssignCopiesSettingsNotValues) {
  RUzedoValueList source(nullptr, "A"), target(nullptr, "B");
  Fill(source, {1, 2});
  source.SetOrder(loDescending);
  source.SetDateTime(true);
  source.SetValueSource("Field");
  target.Assign(source);
  EXPECT_EQ(target.Order(), loDescending);
  EXPECT_TRUE(target.DateTime());
  EXPECT_EQ(target.ValueSource(), "Field");
  EXPECT_EQ(target.Name(), "B");
  EXPECT_EQ(target.Count(), 0);
}

// Each value is written as the shortest text that reads back to the same double. That is why
// 716.5000000000001 keeps all of its digits.
TEST(ValueList, ValueToStringIsTheShortestExactText) {
  RUzedoValueList list(nullptr, "Y");
  Fill(list, {25, 0.5, 716.5000000000001, -1e-7});
  EXPECT_EQ(list.ValueToString(0), "25");
  EXPECT_EQ(list.ValueToString(1), "0.5");
  EXPECT_EQ(list.ValueToString(2), "716.5000000000001");
  EXPECT_EQ(list.ValueToString(3), "-1e-07");
}

// A stored multiplier of 1 is accepted silently. A value of 2 yields the warning text.
TEST(ValueList, ObsoleteMultiplierIsIgnoredWithAMessage) {
  EXPECT_EQ(RUzedoValueList::ReadMultiplier(1), "");
  EXPECT_EQ(RUzedoValueList::ReadMultiplier(2),
            "Error: Multiplier property is obsolete.\r"
            "Modify DodDefs.inc (enable Multiplier) and recompile.");
}
