// The program's own chart, Chart1, read from the stored form: its axes' ranges, label
// steps and room, worked out by hand from the scaling rules and the measured text.
#include <gtest/gtest.h>

#include "app/Main.h"
#include "chart/core/RUzedo.h"
#include "platform/backend/headless/HeadlessHost.h"

using namespace rz;

namespace {

struct TProgramChart {
  TProgramChart() : form(new TForm1(nullptr)) { host.ShowForm(form.get()); }
  THeadlessHost host;
  std::unique_ptr<TForm1> form;
  RUzedo& chart() const { return *form->Chart1; }
};

}  // namespace

// How the numbers come about (Chart1: 497 x 250, margins 3/4 % and a 1-pixel bevel give the
// rectangle (15, 11, 482, 239) before legend, titles and axes; labels "Arial" 8 pt):
//
// Measures of the labels font: "W" is 13 pixels high; "100" .. "750" are 18 wide (equal
// digits), " " 3, "1.5" 15, "0" 6, "24" 12.
//
// Ranges: left 103.2410138464844 (Series8, point 18) to 796.3874999999999 (Series4, point
// 20); bottom 0 to 24.
//
// First positions: bottom 15..482 (467 pixels), left 11..239 (228).
//
// Room, bottom axis first: labels depth = height of "W" = 13, label line at
// 239 - 13 + round(13 x 10 %) = 227; line and ticks 2 + 1 + 4 = 7: Bottom = 239 - 20 = 219.
// Left axis (still 228 pixels long): label size 13 + round(1.3) = 14, count round(228 / 14)
// = 16, step 693.146.../17 = 40.77, giving 17 labels > 16, so NextNiceStep: 50 (13.86 -> 14
// labels). The widest label from trunc(796.39 / 50) x 50 = 750 down to trunc(103.24 / 50) x
// 50 = 100 is 18, plus " " = 21: Left = 15 + 21 = 36, label line 36 - round(1.3) = 35, then
// line and ticks: Left = 43. ChartRect (43, 11, 482, 219).
//
// Final positions: bottom 43..482 (439), left 11..219 (208). Line pens of width 1 and hidden
// markers ask for no margin, so the ranges stay the data's.
//
// Steps of the final pass: bottom: middle 12 halved to 1.5 ("1.5" is widest, 15) + round(1.5)
// = 17, count round(439 / 17) = 26, 24 / 27 < 1 but the series have 25 <= 26 points: 1.
// Left: count round(208 / 14) = 15, 693.15 / 16 = 43.3 gives 16 labels > 15: 50.
TEST(Chart1Scaling, RangesStepsAndRoomOfTheAxes) {
  TProgramChart p;
  RUzedo& c = p.chart();
  RUzedoAxis& left = c.LeftAxis();
  RUzedoAxis& bottom = c.BottomAxis();
  TDodFont& font = left.LabelsFont();
  ASSERT_EQ(font.Name(), "Arial");
  ASSERT_EQ(font.Size(), 8);
  // The measures the derivation rests on: a failure here is the text device's, not the
  // axes'.
  ASSERT_EQ(left.FontHeight(font), 13);
  for (const char* t : {"100", "450", "750"}) ASSERT_EQ(left.TextWidth(font, t), 18) << t;
  ASSERT_EQ(left.TextWidth(font, " "), 3);
  ASSERT_EQ(bottom.TextWidth(font, "1.5"), 15);
  ASSERT_EQ(bottom.TextWidth(font, "24"), 12);

  // The axes' steps from the panel layout on, whatever legend and titles take first.
  c.ChartRect = TRect{15, 11, 482, 239};
  c.ReCalcWidthHeight();
  c.CalcAxisRect();
  c.ApplyAxisMargins();

  EXPECT_EQ(c.ChartRect, (TRect{43, 11, 482, 219}));
  EXPECT_TRUE(bottom.IsVisible && left.IsVisible);
  EXPECT_FALSE(c.TopAxis().IsVisible || c.RightAxis().IsVisible);

  EXPECT_EQ(left.Minimum(), 103.2410138464844);
  EXPECT_EQ(left.Maximum(), 796.3874999999999);
  EXPECT_EQ(left.IMinimum, 103.2410138464844);
  EXPECT_EQ(left.IMaximum, 796.3874999999999);
  EXPECT_EQ(bottom.IMinimum, 0);
  EXPECT_EQ(bottom.IMaximum, 24);

  EXPECT_EQ(bottom.IStartPos, 43);
  EXPECT_EQ(bottom.IEndPos, 482);
  EXPECT_EQ(left.IStartPos, 11);
  EXPECT_EQ(left.IEndPos, 219);
  EXPECT_EQ(bottom.PosLabels(), 227);
  EXPECT_EQ(left.PosLabels(), 35);
  EXPECT_EQ(left.MaxLabelsWidth(), 21);

  EXPECT_EQ(bottom.CalcIncrement(), 1);
  EXPECT_EQ(left.CalcIncrement(), 50);

  // The data's ends sit on the rectangle's edges; the middle of the bottom axis is 262.5,
  // which the normal conversion rounds to even (262) and the fast one, rounding the
  // distance 219.5 first, puts at 43 + 220.
  EXPECT_EQ(left.CalcYPosValue(796.3874999999999), 11);
  EXPECT_EQ(left.CalcYPosValue(103.2410138464844), 219);
  EXPECT_EQ(bottom.CalcXPosValue(0), 43);
  EXPECT_EQ(bottom.CalcXPosValue(24), 482);
  EXPECT_EQ(bottom.CalcXPosValue(12), 262);
  c.Axes().SetFastCalc(true);
  EXPECT_EQ(bottom.CalcXPosValue(12), 263);
  c.Axes().SetFastCalc(false);
}
