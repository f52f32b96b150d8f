/*
 * Exercises TLabelsList, the label strings kept by point index. Labels are stored only as far as
 * the highest index set, and any index past the end reads as an empty label. Owner repaints are
 * checked through FakeSeries.
 */
#include <gtest/gtest.h>

#include "chart/values/TLabelsList.h"
#include "tests/chart/values/FakeSeries.h"

using namespace rz;

TEST(LabelsList, InsertKeepsLabelsWithTheirPoints) {
  struct Case {
    std::vector<std::string> start;
    int index;
    std::string label;
    std::vector<std::string> result;
  };
  // Inserting past the end pads with empty labels up to the index, and otherwise shifts later
  // labels right. An empty label inserted into an empty list stores nothing.
  const Case cases[] = {
      {{}, 3, "", {}},  // nothing stored yet: an empty label stores nothing
      {{}, 2, "c", {"", "", "c"}},
      {{"a", "b"}, 1, "x", {"a", "x", "b"}},
      {{"a", "b"}, 1, "", {"a", "", "b"}},
      {{"a"}, 3, "d", {"a", "", "", "d"}},
  };
  for (const Case& c : cases) {
    TLabelsList labels(nullptr);
    for (std::size_t t = 0; t < c.start.size(); ++t) labels.SetLabel(int(t), c.start[t]);
    labels.InsertLabel(c.index, c.label);
    EXPECT_EQ(labels.Labels(), c.result) << c.index << " " << c.label;
    EXPECT_EQ(labels.AnyEmpty(), c.label.empty());
  }
}

// SetLabel(2) grows Count to 3 and repaints the owner. Exchange with index 5 grows the list to
// hold it. DeleteLabels(1, 100) stops at the end, leaving one label.
TEST(LabelsList, SetGetDeleteAndFind) {
  rz::testing::FakeSeries s;
  TLabelsList& labels = s.Labels;
  labels.SetLabel(2, "Two");
  EXPECT_EQ(labels.Count(), 3);
  EXPECT_EQ(labels.GetLabel(0), "");
  EXPECT_EQ(labels.GetLabel(99), "");
  EXPECT_EQ(s.Repaints, 1);
  labels.SetLabel(0, "zero");
  labels.SetLabel(2, "");
  EXPECT_EQ(labels.GetLabel(2), "");
  EXPECT_TRUE(labels.AnyEmpty());
  EXPECT_TRUE(labels.AnyNonEmpty());

  labels.SetLabel(2, "Two");
  EXPECT_EQ(labels.IndexOfLabel("two", false), 2);
  EXPECT_EQ(labels.IndexOfLabel("two", true), -1);
  EXPECT_EQ(labels.IndexOfLabel("ZERO"), 0);  // case-insensitive by default
  EXPECT_EQ(labels.IndexOfLabel("none"), -1);

  labels.Exchange(0, 5);
  EXPECT_EQ(labels.GetLabel(5), "zero");
  EXPECT_EQ(labels.GetLabel(0), "");
  labels.DeleteLabel(1);
  EXPECT_EQ(labels.GetLabel(1), "Two");
  labels.DeleteLabels(1, 100);
  EXPECT_EQ(labels.Count(), 1);
  labels.Clear();
  EXPECT_EQ(labels.Count(), 0);
  EXPECT_FALSE(labels.AnyEmpty());
}
