// Axis settings from stored forms: each form names a few settings, and the picture or the
// axis' state shows that they took effect; bad values are refused with the file, line
// and property.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "app/Main.h"
#include "chart/core/RUzedo.h"
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/FormResource.h"

namespace rz::test {
namespace {

// A Data block of Y values 0, 1, ... scaled: points i with value Scale * (i + 1).
std::string DataBlock(int Count, double Scale) {
  // The block's text is the leading byte "00", then Count as four bytes with the least significant
  // first (Count 10 gives "0A000000"), then eight bytes for each point.
  std::string hex = "00 ";
  char buf[32];
  const std::int32_t n = Count;
  for (int k = 0; k < 4; ++k) {
    // Shifting by 8 * k picks byte k of the count, so the bytes come out least significant first.
    std::snprintf(buf, sizeof buf, "%02X", (n >> (8 * k)) & 0xFF);
    hex += buf;
  }
  for (int i = 0; i < Count; ++i) {
    const double v = Scale * (i + 1);
    std::uint8_t bytes[8];
    // The double's bytes are copied in host memory order, so the block uses the platform's byte
    // order. With the defaults (Count 10, Scale 10) the values run 10, 20, ... 100.
    std::memcpy(bytes, &v, 8);
    hex += ' ';
    for (std::uint8_t b : bytes) {
      std::snprintf(buf, sizeof buf, "%02X", b);
      hex += buf;
    }
  }
  return "{ " + hex + " }";
}

// A form with one series of Count points and the given chart settings.
std::string ChartForm(const std::string& Settings, int Count = 10, double Scale = 10) {
  return "object Form1: TForm1\n  ClientHeight = 300\n  ClientWidth = 400\n"
         "  object Chart1: RUzedo\n    Left = 0\n    Top = 0\n    Width = 400\n    Height = 300\n"
         "    View3D = False\n    Legend.Visible = False\n" +
         Settings +
         "    object Series1: TLineSeries\n      Data = " + DataBlock(Count, Scale) + "\n    end\n  end\nend\n";
}

// Each test builds a fresh form and host through Start. Loops call TearDown by hand between cases
// so that Start can run again within one test.
class AxisForm : public ::testing::Test {
 protected:
  void TearDown() override {
    // Passing nullptr gives up the host that Application owns, so host must not be used after
    // this.
    Application.SetHost(nullptr);
    ClearFormResourceOverrides();
  }
  // Builds Form1 from Text; answers the error message, empty when it was read.
  std::string Start(const std::string& Text) {
    // The form text is registered under the resource name "TFORM1" with the file name "test.form",
    // which refusal messages quote.
    SetFormResourceOverride("TFORM1", Text, "test.form");
    auto owned = std::make_unique<THeadlessHost>();
    // A raw pointer is kept before ownership moves to Application. It stays valid only until
    // TearDown replaces the host.
    host = owned.get();
    Application.SetHost(std::move(owned));
    Application.Initialize();
    try {
      // A refused form raises an exception before Run. Its message is returned, and chart keeps
      // whatever value it had before.
      Application.CreateForm(Form1);
    } catch (const std::exception& e) {
      return e.what();
    }
    // Run comes before chart is taken, so the checks see a chart that has been laid out and
    // painted.
    Application.Run();
    chart = Form1->Chart1;
    return {};
  }
  TColor Pixel(int X, int Y) const { return PixelToColor(host->Frame().Pixels().At(X, Y)); }
  // Pixels of text ink (darker than the panel) inside R.
  int Ink(const TRect& R) const {
    int n = 0;
    for (int x = std::max(R.Left, 0); x < std::min(R.Right, 400); ++x)
      for (int y = std::max(R.Top, 0); y < std::min(R.Bottom, 300); ++y) n += GetRValue(Pixel(x, y)) < 0xA0;
    return n;
  }
  THeadlessHost* host = nullptr;
  RUzedo* chart = nullptr;
};

TEST_F(AxisForm, SettingsTakeEffect) {
  struct Case {
    const char* Settings;
    std::function<void(RUzedo&)> Check;
  };
  const Case cases[] = {
      {"    LeftAxis.Inverted = True\n",
       [](RUzedo& c) { EXPECT_LT(c.LeftAxis().CalcYPosValue(20), c.LeftAxis().CalcYPosValue(90)); }},
      {"    LeftAxis.Automatic = False\n    LeftAxis.AutomaticMinimum = False\n"
       "    LeftAxis.AutomaticMaximum = False\n    LeftAxis.Minimum = -50\n    LeftAxis.Maximum = 250\n",
       [](RUzedo& c) {
         // With all three automatic flags off, the stored Minimum and Maximum become the working
         // range unchanged.
         EXPECT_EQ(c.LeftAxis().IMinimum, -50);
         EXPECT_EQ(c.LeftAxis().IMaximum, 250);
       }},
      {"    LeftAxis.AxisValuesFormat = '0.0'\n    LeftAxis.Increment = 20\n",
       [](RUzedo& c) { EXPECT_EQ(c.LeftAxis().Items()[0].FText, "100.0"); }},
      {"    BottomAxis.Labels = False\n", [](RUzedo& c) { EXPECT_EQ(c.BottomAxis().Items().Count(), 0); }},
      {"    LeftAxis.Grid.Visible = False\n    LeftAxis.Axis.Width = 4\n    LeftAxis.TickLength = 7\n",
       [](RUzedo& c) {
         EXPECT_FALSE(c.LeftAxis().Grid().Visible());
         EXPECT_EQ(c.LeftAxis().AxisPen().Width(), 4);
         EXPECT_EQ(c.LeftAxis().TickLength(), 7);
       }},
      {"    LeftAxis.LabelsAngle = 450\n", [](RUzedo& c) { EXPECT_EQ(c.LeftAxis().LabelsAngle(), 90); }},
      {"    LeftAxis.Logarithmic = True\n",
       [](RUzedo& c) {
         // On a logarithmic axis over data 10..100 the labels run from the top down by decades,
         // 100 then 10.
         ASSERT_GE(c.LeftAxis().Items().Count(), 2);
         EXPECT_EQ(c.LeftAxis().Items()[0].FText, "100");
         EXPECT_EQ(c.LeftAxis().Items()[1].FText, "10");
       }},
      {"    LeftAxis.Logarithmic = True\n    LeftAxis.Automatic = False\n    LeftAxis.Minimum = -5\n"
       "    LeftAxis.Maximum = 100\n",
       [](RUzedo& c) { EXPECT_EQ(c.PaintCount(), 1) << "a non-positive minimum still draws"; }},
  };
  // Every case reads its own form, so one case's settings never carry into the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Settings);
    // ASSERT ends the whole test on the first form that fails to read; SCOPED_TRACE names its
    // settings.
    ASSERT_EQ(Start(ChartForm(c.Settings)), "");
    c.Check(*chart);
    TearDown();
  }
}

TEST_F(AxisForm, BadValuesAreRefusedNamingTheLine) {
  struct Case {
    const char* Settings;
    const char* Reason;
  };
  const Case cases[] = {
      {"    LeftAxis.Increment = -1\n", "Axis increment must be >= 0"},
      {"    LeftAxis.LogarithmicBase = 1\n", "greater than 1"},
      {"    LeftAxis.AxisValuesFormat = ''\n", "cannot be empty"},
      {"    BottomAxis.LabelsSeparation = -3\n", "between 0 and 1000"},
      {"    BottomAxis.MinorTickCount = 100000000\n", "between 0 and 1000"},
      {"    BottomAxis.LabelsFont.Sizes = 8\n", "unknown property"},
      {"    BottomAxis.LabelStyle = talFancy\n", "talFancy"},
  };
  for (const Case& c : cases) {
    const std::string error = Start(ChartForm(c.Settings));
    EXPECT_NE(error.find("test.form:11:"), std::string::npos) << error;
    EXPECT_NE(error.find(c.Reason), std::string::npos) << error;
    TearDown();
  }
}

TEST_F(AxisForm, ATitleIsDrawnInsideTheBandItTakes) {
  ASSERT_EQ(Start(ChartForm("")), "");
  // Edges measured without titles; the difference later is the band each title takes.
  const int leftWithout = chart->ChartRect.Left, bottomWithout = chart->ChartRect.Bottom;
  TearDown();
  ASSERT_EQ(Start(ChartForm("    LeftAxis.Title.Caption = 'Height'\n    BottomAxis.Title.Caption = 'Time'\n")), "");
  // The left band is how far ChartRect.Left moved right; the bottom band is how far
  // ChartRect.Bottom moved up.
  const int leftBand = chart->ChartRect.Left - leftWithout, bottomBand = bottomWithout - chart->ChartRect.Bottom;
  EXPECT_GT(leftBand, 5);
  EXPECT_GT(bottomBand, 5);
  // The left title stands turned in the outermost strip; the bottom one below the labels.
  const int titleX = chart->LeftAxis().PosTitle();
  // The left title is looked for between PosTitle minus the band and PosTitle, on rows 60 to 240.
  EXPECT_GT(Ink({titleX - leftBand, 60, titleX, 240}), 20);
  const int titleY = chart->BottomAxis().PosTitle();
  EXPECT_GT(Ink({150, titleY, 250, titleY + bottomBand}), 20);
  // A press finds the title where it was written.
  const TRect& box = chart->BottomAxis().Title().IBounds;
  RUzedoClickedPart part;
  // The middle of the title's stored bounds is pressed, so a hit proves that the bounds match
  // where the title was placed.
  chart->CalcClickedPart({(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2}, part, true);
  EXPECT_EQ(part.Part, cpAxisTitle);
  EXPECT_EQ(part.AAxis, &chart->BottomAxis());
}

TEST_F(AxisForm, TurnedLabelsStayInTheRoomTheyAreGiven) {
  // Scale 1000 makes labels up to 10000, wide enough that turning them changes the room they need.
  for (int angle : {30, 45, 90, 135, 270}) {
    SCOPED_TRACE(angle);
    ASSERT_EQ(Start(ChartForm("    BottomAxis.LabelsAngle = " + std::to_string(angle) + "\n", 10, 1000)), "");
    RUzedoAxis& bottom = chart->BottomAxis();
    ASSERT_GT(bottom.Items().Count(), 2);
    const int depth = bottom.LabelsDepth();
    for (const TAxisItem& item : bottom.Items()) {
      EXPECT_GE(item.FBounds.Top, bottom.PosLabels());
      // One pixel of slack is allowed below the labels' room.
      EXPECT_LE(item.FBounds.Bottom, bottom.PosLabels() + depth + 1);
    }
    // There is ink in the labels' room and none below it.
    EXPECT_GT(Ink({0, bottom.PosLabels(), 400, bottom.PosLabels() + depth}), 10);
    // The check starts two pixels below the room and stops at row 295, away from the bottom edge.
    EXPECT_EQ(Ink({0, bottom.PosLabels() + depth + 2, 400, 295}), 0);
    TearDown();
  }
}

TEST_F(AxisForm, OpaqueLabelsAreBoxedInsideTheirRoom) {
  ASSERT_EQ(Start(ChartForm("    BottomAxis.LabelsFormat.Transparent = False\n"
                            "    BottomAxis.LabelsFormat.Color = clYellow\n")),
            "");
  RUzedoAxis& bottom = chart->BottomAxis();
  const TAxisItem& first = bottom.Items()[0];
  int yellow = 0;
  for (int x = first.FBounds.Left; x < first.FBounds.Right; ++x)
    for (int y = first.FBounds.Top; y < first.FBounds.Bottom; ++y) yellow += Pixel(x, y) == clYellow;
  // More than a third of the first label's box must be yellow, which shows the opaque fill was
  // drawn.
  EXPECT_GT(yellow, first.FBounds.Width() * first.FBounds.Height() / 3);
  // Frame and shadow stay within the labels' room.
  EXPECT_LE(first.FBounds.Bottom + 1 + 3, bottom.PosLabels() + bottom.LabelsDepth() + 1);
}

TEST_F(AxisForm, ItemsMadeByTheUserStandAtTheirValues) {
  ASSERT_EQ(Start(ChartForm("")), "");
  TAxisItems& items = chart->LeftAxis().Items();
  // With FAuto off the axis keeps these items instead of building its own steps.
  items.FAuto = false;
  items.Clear();
  items.Add(50, "Half", 0);
  // An item with empty text gets the axis' text for its value, here "70".
  items.Add(70, "", 0);
  // 5000 lies outside the data range of 10 to 100, so it gets no tick, and two ticks remain.
  items.Add(5000, "Beyond", 0);
  chart->Invalidate();
  // Invalidate only asks for a paint; PaintIfRequested carries it out, so the items are measured
  // and placed after this.
  host->PaintIfRequested();
  ASSERT_EQ(chart->LeftAxis().Tick.size(), 2u) << "the item beyond the range is left out";
  EXPECT_EQ(chart->LeftAxis().Tick[0], chart->LeftAxis().CalcYPosValue(50));
  EXPECT_EQ(items[0].FText, "Half");
  EXPECT_EQ(items[1].FText, "70");
  EXPECT_GT(items[0].FBounds.Width(), 0);
}

TEST_F(AxisForm, AlternateLabelsTakeTwoRows) {
  ASSERT_EQ(Start(ChartForm("    BottomAxis.LabelsAlternate = True\n    BottomAxis.Increment = 1\n")), "");
  const TAxisItems& items = chart->BottomAxis().Items();
  ASSERT_GT(items.Count(), 3);
  // With alternating labels, the second label moves down to a second row and the third returns to
  // the first row.
  EXPECT_GT(items[1].FBounds.Top, items[0].FBounds.Top);
  EXPECT_EQ(items[2].FBounds.Top, items[0].FBounds.Top);
}

TEST_F(AxisForm, LabelEventsChangeAndLeaveOutLabels) {
  ASSERT_EQ(Start(ChartForm("")), "");
  chart->OnGetAxisLabel = [](RUzedoAxis* Axis, RUzedoSeries*, int, std::string& Text) {
    // Only the bottom axis' texts are wrapped, so the left axis shows whether the event can tell
    // the axes apart.
    if (Axis->Horizontal()) Text = "<" + Text + ">";
  };
  // Refusing every left label leaves each item with an empty TRect, while the grid event still
  // fires once per paint.
  chart->LeftAxis().OnDrawLabel = [](RUzedoAxis*, int, int, std::string&, bool& Draw) { Draw = false; };
  int grids = 0;
  chart->LeftAxis().OnDrawGrids = [&](RUzedoAxis*) { ++grids; };
  chart->Invalidate();
  host->PaintIfRequested();
  EXPECT_EQ(chart->BottomAxis().Items()[0].FText.front(), '<');
  EXPECT_EQ(grids, 1);
  for (const TAxisItem& item : chart->LeftAxis().Items()) EXPECT_EQ(item.FBounds, TRect{}) << "not drawn";
  // The horizontal axis stops at once. The left axis takes 25 and 50 for indexes 0 and 1 and stops
  // from index 2, so the test expects two items, the second at 50.
  chart->OnGetNextAxisLabel = [](RUzedoAxis* Axis, int Index, double& Value, bool& Stop) {
    Stop = Axis->Horizontal() || Index >= 2;
    Value = 25.0 * (Index + 1);
  };
  chart->Invalidate();
  host->PaintIfRequested();
  ASSERT_EQ(chart->LeftAxis().Items().Count(), 2);
  EXPECT_EQ(chart->LeftAxis().Items()[1].FValue, 50);
}

}  // namespace
}  // namespace rz::test

namespace rz::test {
namespace {

// Every form of the gallery is read and drawn.
TEST_F(AxisForm, TheGalleryFormsDraw) {
  // The gallery lives under docs/gallery below the directory named by RUZEDO_SOURCE_DIR, which
  // must be set.
  const char* root = std::getenv("RUZEDO_SOURCE_DIR");
  ASSERT_NE(root, nullptr);
  int forms = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(root) / "docs" / "gallery")) {
    if (entry.path().extension() != ".form") continue;
    std::ifstream in(entry.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(Start(text), "") << entry.path();
    // chart is cleared after every form, so a form that fails to read is never checked against the
    // previous form's chart.
    if (chart) {
      EXPECT_GE(chart->PaintCount(), 1) << entry.path();
    }
    TearDown();
    chart = nullptr;
    ++forms;
  }
  // Requiring at least four forms stops the test from passing on an empty or wrong directory.
  EXPECT_GE(forms, 4);
}

}  // namespace
}  // namespace rz::test
