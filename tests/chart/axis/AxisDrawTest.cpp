// Axis drawing: which labels a range makes, where ticks, grid lines and minor marks go,
// and how they land in pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chart/axis/ChartAxis.h"
#include "tests/chart/lineseries/LineSeriesFixture.h"

using namespace rz;
using namespace rz::test;

namespace {

// A chartless horizontal axis over pixels 0..400 whose label texts measure 20 pixels.
class TLabelAxis : public RUzedoAxis {
 public:
  TLabelAxis(double Min, double Max) : RUzedoAxis(nullptr, "Bottom", true, false) {
    IStartPos = 0;
    IEndPos = 400;
    IMinimum = Min;
    IMaximum = Max;
    UpdateSize();
  }
  int TextWidth(const TDodFont&, const std::string& Text) override { return Text == " " ? 3 : 20; }
  int FontHeight(const TDodFont&) override { return 10; }
  std::vector<std::string> Texts() const {
    std::vector<std::string> t;
    for (const TAxisItem& i : Items()) t.push_back(i.FText);
    return t;
  }
};

std::vector<std::string> Steps(int From, int DownTo, int Step) {
  std::vector<std::string> t;
  for (int v = From; v >= DownTo; v -= Step) t.push_back(std::to_string(v));
  return t;
}

}  // namespace

TEST(AxisLabels, LabelsRunFromTheTopOfTheRangeDown) {
  const struct {
    const char* Name;
    double Min, Max, Increment;
    bool RoundFirst, OnAxis;
    std::vector<std::string> Want;
  } cases[] = {
      {"0 to 24", 0, 24, 0, true, true, Steps(24, 0, 2)},
      {"rounded first label", 103, 797, 100, true, true, Steps(700, 200, 100)},
      {"unrounded first label", 103, 797, 100, false, true, Steps(797, 197, 100)},
      {"ends left out", 0, 24, 0, true, false, Steps(22, 2, 2)},
      {"thousands grouped", 0, 1000, 500, true, true, {"1,000", "500", "0"}},
      {"empty range", 5, 5, 0, true, true, {"5"}},
  };
  for (const auto& c : cases) {
    TLabelAxis a(c.Min, c.Max);
    a.SetIncrement(c.Increment);
    a.Labels().SetRoundFirst(c.RoundFirst);
    a.Labels().SetOnAxis(c.OnAxis);
    a.BuildLabels();
    EXPECT_EQ(a.Texts(), c.Want) << c.Name;
    ASSERT_EQ(a.Tick.size(), c.Want.size()) << c.Name;
    for (int k = 0; k < a.Items().Count(); ++k) EXPECT_EQ(a.Items()[k].FLabelPos, a.Tick[k]) << c.Name;
  }
  // The largest value comes first; an empty range puts its one label in the middle.
  TLabelAxis a(0, 24);
  a.BuildLabels();
  EXPECT_EQ(a.Tick.front(), 400);
  EXPECT_EQ(a.Tick.back(), 0);
  TLabelAxis flat(5, 5);
  flat.BuildLabels();
  EXPECT_EQ(flat.Tick, std::vector<int>{200});
}

TEST(AxisLabels, HiddenLabelsMakeNeitherTextsNorTicksUnlessTheGridAsks) {
  TLabelAxis a(0, 24);
  a.LabelsFormat().SetVisible(false);
  a.BuildLabels();
  EXPECT_TRUE(a.Tick.empty());
  a.Grid().SetDrawAlways(true);
  a.BuildLabels();
  EXPECT_EQ(a.Tick.size(), 13u);
  EXPECT_EQ(a.Items().Count(), 0);
}

// A small chart whose axes the canvas records while they draw.
class AxisPicture : public LineSeriesFixture {
 protected:
  AxisPicture() {
    Fill(*series, Wave());
    chart.AxisDrawer = [this](RUzedoAxis& a) {
      canvas->Recording = true;
      a.Draw(true);
      canvas->Recording = false;
    };
  }
  // The x (bottom axis) of every vertical segment drawn in Color, in drawing order.
  std::vector<int> VerticalsIn(TColor Color) {
    std::vector<int> x;
    for (const auto& s : canvas->Segments)
      if (s.Color == Color && s.A.X == s.B.X && s.A.Y != s.B.Y) x.push_back(s.A.X);
    return x;
  }
  TColor At(int x, int y) { return PixelToColor(window.Pixels().At(x, y)); }
};

TEST_F(AxisPicture, GridLinesAtTheLabelsButNotAtTheAxisEnds) {
  RUzedoAxis& bottom = chart.BottomAxis();
  bottom.MinorTicks().Hide();
  Draw();
  const std::vector<int>& t = bottom.Tick;
  ASSERT_GE(t.size(), 3u);
  EXPECT_EQ(t.front(), bottom.IEndPos);
  EXPECT_EQ(t.back(), bottom.IStartPos);
  std::vector<int> inner(t.begin() + 1, t.end() - 1);
  // The left axis draws horizontal grid lines, so the vertical silver ones are the bottom's.
  EXPECT_EQ(VerticalsIn(clSilver), inner);

  bottom.Grid().SetDrawEvery(2);
  Draw();
  std::vector<int> every2;
  for (std::size_t i = 2; i + 1 < t.size(); i += 2) every2.push_back(t[i]);
  EXPECT_EQ(VerticalsIn(clSilver), every2);

  bottom.Grid().SetDrawEvery(1);
  bottom.Grid().SetCentered(true);
  Draw();
  std::vector<int> centred;
  for (std::size_t i = 1; i < t.size(); ++i) centred.push_back(static_cast<int>(Round((t[i] + t[i - 1]) * 0.5L)));
  EXPECT_EQ(VerticalsIn(clSilver), centred);
}

TEST_F(AxisPicture, MinorTicksDivideEachStepIntoFour) {
  RUzedoAxis& bottom = chart.BottomAxis();
  bottom.SetIncrement(4);  // 25 points over the width: steps of several pixels
  bottom.Ticks().Hide();
  Draw();
  const std::vector<int>& t = bottom.Tick;
  ASSERT_GE(t.size(), 2u);
  std::vector<int> want;
  auto mark = [&](int p) {
    if (bottom.IStartPos < p && p < bottom.IEndPos) want.push_back(p);
  };
  auto off = [](int d, int j) { return static_cast<int>(Round(j * (d / 4.0L))); };
  for (std::size_t i = 1; i < t.size(); ++i)
    for (int j = 1; j <= 3; ++j) mark(t[i] - off(t[i] - t[i - 1], j));
  for (int j = 1; j <= 3; ++j) {
    mark(t.front() - off(t[1] - t[0], j));
    mark(t.back() + off(t[1] - t[0], j));
  }
  EXPECT_EQ(VerticalsIn(clGray), want);
}

TEST_F(AxisPicture, TickAndGridLineInPixels) {
  Draw();
  RUzedoAxis& bottom = chart.BottomAxis();
  RUzedoAxis& left = chart.LeftAxis();
  const TRect r = chart.ChartRect;
  EXPECT_EQ(bottom.PosAxis(), r.Bottom);
  EXPECT_EQ(left.PosAxis(), r.Left);
  // Bottom ticks: 4 grey pixels from two below the axis position; nothing below them.
  const int x = bottom.Tick[1];
  for (int y = r.Bottom + 2; y < r.Bottom + 6; ++y) EXPECT_EQ(At(x, y), clGray) << y;
  EXPECT_NE(At(x, r.Bottom + 7), clGray);
  // Left ticks run leftwards from two left of the axis position.
  const int y = left.Tick[1];
  for (int px = r.Left - 5; px <= r.Left - 2; ++px) EXPECT_EQ(At(px, y), clGray) << px;
  // A horizontal grid line of the left axis shows silver where no series passes.
  int silver = 0;
  for (int px = r.Left + 1; px < r.Right; ++px) silver += At(px, y) == clSilver;
  EXPECT_GT(silver, (r.Right - r.Left) / 2);
}
