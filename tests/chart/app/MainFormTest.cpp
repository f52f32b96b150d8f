// The program's own form as it starts: Form1 read from the description compiled into the
// program, on the headless host, with and without per-user options.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include <unistd.h>

#include "app/Main.h"
#include "chart/core/RUzedo.h"
#include "chart/series/LineSeries.h"
#include "chart/titles/ChartTitle.h"
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/vcl/Application.h"
#include "tests/chart/values/SeriesTableFixture.h"

namespace rz::test {
namespace {

namespace fs = std::filesystem;

double Parse(const char* text) {
  double v = 0;
  std::from_chars(text, text + std::char_traits<char>::length(text), v);
  return v;
}

// "Opera" positions 0 to 7, the colours the series take in list order.
constexpr TColor kOpera[8] = {RGBColor(0x44, 0x66, 0xA3), RGBColor(0xF3, 0x9C, 0x35), RGBColor(0xF1, 0x4C, 0x14),
                              RGBColor(0x4E, 0x97, 0xA8), RGBColor(0x2B, 0x40, 0x6B), RGBColor(0x1D, 0x7B, 0x63),
                              RGBColor(0xB3, 0x08, 0x0E), RGBColor(0xF2, 0xC0, 0x5D)};

// Starts the program's form as the entry point does, with the per-user options in a
// private directory (holding Editor.ini only when given).
class MainForm : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) FOldConfig = old;
    FDir = fs::temp_directory_path() / ("rz-mainform-" + std::to_string(::getpid()));
    fs::remove_all(FDir);
    fs::create_directories(FDir);
    ::setenv("XDG_CONFIG_HOME", FDir.c_str(), 1);
  }
  void TearDown() override {
    Application.SetHost(nullptr);
    if (FOldConfig)
      ::setenv("XDG_CONFIG_HOME", FOldConfig->c_str(), 1);
    else
      ::unsetenv("XDG_CONFIG_HOME");
    fs::remove_all(FDir);
  }
  void WriteOptions(const std::string& Ini) {
    const fs::path dir = FDir / "Dravik Software" / "Vantor Pro";
    fs::create_directories(dir);
    std::ofstream(dir / "Editor.ini") << Ini;
  }
  void Start() {
    auto owned = std::make_unique<THeadlessHost>();
    host = owned.get();
    Application.SetHost(std::move(owned));
    Application.Initialize();
    Application.SetMainFormOnTaskBar(true);
    Application.CreateForm(Form1);
    Application.Run();
    ASSERT_NE(Form1, nullptr);
    ASSERT_NE(Form1->Chart1, nullptr);
  }
  // The frame pixel at a point of the chart's own client area.
  TColor ChartPixel(int X, int Y) const {
    return PixelToColor(host->Frame().Pixels().At(Form1->Chart1->Left() + X, Form1->Chart1->Top() + Y));
  }

  THeadlessHost* host = nullptr;

 private:
  fs::path FDir;
  std::optional<std::string> FOldConfig;
};

TEST_F(MainForm, TheFieldsHoldTheChartAndItsEightSeriesInOrder) {
  Start();
  RUzedo& chart = *Form1->Chart1;
  EXPECT_EQ(Form1->Caption(), "Form1");
  EXPECT_EQ(Form1->ClientWidth(), 624);
  EXPECT_EQ(Form1->ClientHeight(), 441);
  EXPECT_EQ(chart.Owner(), Form1);
  EXPECT_EQ(chart.Parent(), Form1);
  EXPECT_EQ(chart.BoundsRect(), (TRect{88, 80, 585, 330}));
  EXPECT_FALSE(chart.View3D());
  EXPECT_EQ(chart.TabOrder(), 0);
  EXPECT_TRUE(chart.OnMouseMove);
  EXPECT_EQ(chart.ColorPaletteIndex(), 13);

  TLineSeries* const fields[] = {Form1->Series1, Form1->Series2, Form1->Series3, Form1->Series4,
                                 Form1->Series5, Form1->Series6, Form1->Series7, Form1->Series8};
  ASSERT_EQ(chart.SeriesCount(), 8);
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE("Series" + std::to_string(k + 1));
    RUzedoSeries* s = chart.Series(k);
    EXPECT_EQ(s, fields[k]);
    EXPECT_EQ(s->Name(), "Series" + std::to_string(k + 1));
    EXPECT_EQ(s->Owner(), Form1);
    EXPECT_EQ(s->ParenrUzedo(), &chart);
    EXPECT_TRUE(s->Active());
    EXPECT_EQ(s->Pen().Width(), 1);
    EXPECT_EQ(s->SeriesColor(), kOpera[k]);
    EXPECT_EQ(s->StoredColor(), clDefault);
    EXPECT_FALSE(fields[k]->Pointer().Visible());
    EXPECT_EQ(fields[k]->Pointer().Style(), psRectangle);
    EXPECT_EQ(s->XValues().Name(), "X");
    EXPECT_EQ(s->XValues().Order(), loAscending);
    EXPECT_EQ(s->YValues().Name(), "Y");
    EXPECT_EQ(s->YValues().Order(), loNone);
    EXPECT_FALSE(s->HasDetail() && s->Detail().Count() > 0);
  }
}

TEST_F(MainForm, TheStoredPointsAreTheTableBitForBit) {
  Start();
  RUzedo& chart = *Form1->Chart1;
  ASSERT_EQ(chart.SeriesCount(), testing::kSeriesCount);
  for (int k = 0; k < testing::kSeriesCount; ++k) {
    const RUzedoSeries& s = *chart.Series(k);
    ASSERT_EQ(s.Count(), testing::kPointCount) << s.Name();
    for (int i = 0; i < testing::kPointCount; ++i) {
      EXPECT_EQ(s.XValue(i), double(i)) << s.Name() << " point " << i;
      EXPECT_EQ(std::bit_cast<std::uint64_t>(s.YValue(i)),
                std::bit_cast<std::uint64_t>(Parse(testing::kSeriesValues[k][i])))
          << s.Name() << " point " << i;
    }
  }
  // Equal stored numbers compare equal: Series1's segment from 15 to 16 is level.
  EXPECT_EQ(chart.Series(0)->YValue(15), chart.Series(0)->YValue(16));
  EXPECT_EQ(chart.Series(5)->YValue(0), chart.Series(5)->YValue(1));
}

// The stored canvas name and palette win over whatever the user's options say; without
// options the new chart asks for the same name and palette anyway.
TEST_F(MainForm, CanvasAndPaletteComeFromTheStoredSettingsWithOrWithoutOptions) {
  const char* const options[] = {nullptr, "[Editor]\nDefaultCanvas = TOtherCanvas\nDefaultPalette = 3\n"};
  for (const char* ini : options) {
    SCOPED_TRACE(ini ? "with options" : "without options");
    if (ini) WriteOptions(ini);
    Start();
    RUzedo& chart = *Form1->Chart1;
    EXPECT_EQ(chart.Canvas().ClassName(), "TDodCanvas3D");
    EXPECT_EQ(chart.DefaultCanvas(), "TGDIPlusCanvas");
    EXPECT_EQ(chart.ColorPaletteIndex(), 13);
    for (int k = 0; k < chart.SeriesCount(); ++k) EXPECT_EQ(chart.Series(k)->SeriesColor(), kOpera[k]);
    Application.SetHost(nullptr);
    EXPECT_EQ(Form1, nullptr);
  }
}

TEST_F(MainForm, TheFirstPaintDrawsTheBevelledPanelAndEightLines) {
  Start();
  RUzedo& chart = *Form1->Chart1;
  EXPECT_EQ(chart.PaintCount(), 1);
  EXPECT_EQ(chart.ChartBounds(), (TRect{0, 0, 497, 250}));
  // Margins and bevel leave (15, 11, 482, 239); titles, legend and axes only take from it.
  const TRect& r = chart.ChartRect;
  EXPECT_GE(r.Left, 15);
  EXPECT_GE(r.Top, 11);
  EXPECT_LE(r.Right, 482);
  EXPECT_LE(r.Bottom, 239);
  EXPECT_LT(r.Left, r.Right);
  EXPECT_LT(r.Top, r.Bottom);

  // The title "RUzedo" sits centred at the top of that rectangle, drawn in blue, and the
  // chart rectangle starts 5 pixels below it; the other blocks were never created.
  ASSERT_TRUE(chart.HasTitle(tkTitle));
  const RUzedoTitle& title = *AsChartTitle(&chart.TitlePart(tkTitle));
  EXPECT_EQ(title.Text().Strings(), std::vector<std::string>{"RUzedo"});
  const TRect tb = title.GetTitleRect();
  EXPECT_EQ(tb.Top, 11);
  // Centred on what the legend at the right left of the chart rectangle.
  EXPECT_LE(std::abs((tb.Left + tb.Right) / 2 - (15 + r.Right) / 2), 1);
  EXPECT_EQ(r.Top, tb.Bottom + 5);
  for (TChartTitleKind k : {tkSubTitle, tkFoot, tkSubFoot}) EXPECT_FALSE(chart.HasTitle(k));
  int blue = 0;
  for (int y = tb.Top; y < tb.Bottom; ++y)
    for (int x = tb.Left; x < tb.Right; ++x)
      // The text is antialiased: count the pixels that are mostly the font's blue.
      if (const TColor c = ChartPixel(x, y); GetBValue(c) > 0xC0 && GetRValue(c) < 0x60 && GetGValue(c) < 0x60)
        ++blue;
  EXPECT_GT(blue, 10);

  // The raised bevel: white along the top and left, grey along the bottom and right.
  for (int x : {0, 200, 495}) EXPECT_EQ(ChartPixel(x, 0), clWhite) << x;
  for (int y : {0, 120, 248}) EXPECT_EQ(ChartPixel(0, y), clWhite) << y;
  for (int x : {1, 200, 496}) EXPECT_EQ(ChartPixel(x, 249), RGBColor(0xA0, 0xA0, 0xA0)) << x;
  for (int y : {1, 120, 249}) EXPECT_EQ(ChartPixel(496, y), RGBColor(0xA0, 0xA0, 0xA0)) << y;

  // Every series' colour shows inside the chart rectangle; the last series is drawn
  // over all others, so each of its points starts a segment in its own colour (at the
  // pixel of the fast conversion that line drawing uses).
  std::set<TColor> seen;
  for (int y = r.Top + 1; y < r.Bottom; ++y)
    for (int x = r.Left + 1; x < r.Right; ++x) seen.insert(ChartPixel(x, y));
  for (int k = 0; k < 8; ++k) EXPECT_TRUE(seen.count(kOpera[k])) << "Series" << k + 1;
  RUzedoSeries& last = *chart.Series(7);
  EXPECT_EQ(last.FirstValueIndex(), 0);
  EXPECT_EQ(last.LastValueIndex(), 24);
  chart.Axes().SetFastCalc(true);
  for (int i = 0; i < 24; ++i)
    EXPECT_EQ(ChartPixel(last.CalcXPos(i), last.CalcYPos(i)), kOpera[7]) << "point " << i;
  chart.Axes().SetFastCalc(false);

  // Showing the picture again copies the buffer and draws nothing new.
  host->Expose();
  EXPECT_EQ(chart.PaintCount(), 1);
}

}  // namespace
}  // namespace rz::test
