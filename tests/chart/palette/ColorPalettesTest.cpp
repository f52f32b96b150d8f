/*
 * Checks the built-in colour palette table and the functions that give series their automatic
 * colours. FakeChart implements IPaletteChart over plain fields, so each test can pick a palette
 * index, add series and read back the colours in force. A series with no stored colour asks
 * GetFreeSeriesColor before it is pushed into List, so every later series sees the earlier ones as
 * taken. Most tests first select a palette with WriteColorPaletteIndex, then check the colours
 * picked, the repaints counted and the index stored.
 */
#include <gtest/gtest.h>

#include "chart/palette/SeriesColors.h"
#include "chart/palette/TColorPalettes.h"
#include "platform/base/Exception.h"

using namespace rz;

namespace {

// Turns a 0xRRGGBB literal into a TColor; the Opera check below shows that the TColor holds the
// bytes the other way round, with 0x4466A3 becoming 0x00A36644.
constexpr TColor FromRGB(std::uint32_t rgb) { return RGBColor(rgb >> 16, rgb >> 8, rgb); }

// A chart as the palette logic sees it: a colour list, series with stored and automatic
// colours, the panel and back-wall colours.
class FakeChart : public IPaletteChart {
 public:
  // Stored is the user's colour, with clDefault meaning none; Auto is the colour the palette
  // assigned, and it is read only while Stored is clDefault.
  struct Series {
    TColor Stored = clDefault;
    TColor Auto = clDefault;
  };

  const TColorArray& ColorPalette() const override { return Palette; }
  void SetColorPalette(const TColorArray& Colors) override { Palette = Colors; }
  int SeriesCount() const override { return int(List.size()); }
  TColor SeriesColorAt(int i) const override {
    // The stored colour wins, so a series with a colour of its own never shows its Auto value.
    return List[i].Stored == clDefault ? List[i].Auto : List[i].Stored;
  }
  bool HasAutoColorAt(int i) const override { return List[i].Stored == clDefault; }
  void SetAutoColorAt(int i, TColor c) override { List[i].Auto = c; }
  TColor PanelColor() const override { return Panel; }
  TColor BackWallColor() const override { return Wall; }
  int PaletteIndex() const override { return Index; }
  void StorePaletteIndex(int i) override { Index = i; }
  // Counts repaint requests, so a test can check that rewriting an unchanged index asks for none.
  void Invalidate() override { ++Invalidates; }

  // A series joins: with no colour of its own it takes the first free one, before it is
  // in the list.
  void AddSeries(TColor stored = clDefault) {
    Series s{stored, clDefault};
    // The true makes the panel and back-wall colours count as taken, as the skipping test shows;
    // -1 names no series whose own colour may be reused.
    if (stored == clDefault) s.Auto = GetFreeSeriesColor(*this, true, -1);
    List.push_back(s);
  }
  std::vector<TColor> Colors() const {
    std::vector<TColor> c;
    for (int t = 0; t < SeriesCount(); ++t) c.push_back(SeriesColorAt(t));
    return c;
  }

  TColorArray Palette;
  std::vector<Series> List;
  // Tests overwrite these with palette colours to check that they are skipped.
  TColor Panel = clBtnFace;
  TColor Wall = clWhite;
  int Index = 0;
  int Invalidates = 0;
};

// Builds an expected colour list in the same form that Colors() returns.
std::vector<TColor> RGBs(std::initializer_list<std::uint32_t> rgb) {
  std::vector<TColor> c;
  for (auto v : rgb) c.push_back(FromRGB(v));
  return c;
}

}  // namespace

TEST(ColorPalettes, TheBuiltInTable) {
  const TColorPalettes& p = TColorPalettes::Instance();
  struct Row {
    const char* name;
    int count;
  };
  // The first entry has no colours, and an empty list makes GetDefaultColor fall back to the
  // 20-colour default table.
  const Row rows[] = {{"Vantor", 0},      {"Excel", 22},   {"Victorian", 11}, {"Pastels", 14},
                      {"Solid", 8},       {"Classic", 12}, {"Web", 9},        {"Modern", 14},
                      {"Rainbow", 25},    {"Win. XP", 13}, {"Mac OS", 16},    {"Win. Vista", 15},
                      {"Gray scale", 15}, {"Opera", 12},   {"Warm", 8},       {"Cool", 8},
                      {"BlackIsBack", 4}, {"Metro", 10},   {"iOS", 12},       {"Android", 15},
                      {"Lookout", 12},    {"Seawash", 12}, {"Activity", 10}};
  ASSERT_EQ(p.Count(), 23);
  for (int t = 0; t < 23; ++t) {
    EXPECT_EQ(p.GetName(t), rows[t].name);
    EXPECT_EQ(int(p.GetPalette(t).size()), rows[t].count) << rows[t].name;
  }
  EXPECT_EQ(p.GetPalette(13)[0], 0x00A36644u);  // RGB 4466A3
  EXPECT_EQ(p.GetPalette(8).back(), FromRGB(0xCC00FF));
  EXPECT_EQ(p.GetPalette(22).back(), FromRGB(0xD6E419));
  // An out-of-range index gives an empty list instead of throwing, while GetName throws for the
  // same index.
  EXPECT_TRUE(p.GetPalette(23).empty());
  EXPECT_TRUE(p.GetPalette(-1).empty());
  // Name lookup ignores case.
  EXPECT_EQ(p.IndexOf("opera"), 13);
  EXPECT_EQ(p.IndexOf("Nothing"), -1);
  EXPECT_THROW(p.GetName(23), EArgumentOutOfRangeException);

  const TColorArray& d = DefaultPaletteColors();
  ASSERT_EQ(d.size(), 20u);
  EXPECT_EQ(d[0], FromRGB(0xFF0000));
  EXPECT_EQ(d[19], FromRGB(0xA0A0A4));
}

TEST(ColorPalettes, RegisteringKeepsTheFirstIndex) {
  TColorPalettes p;
  // An existing name, matched regardless of case, replaces only the colours; the palette keeps its
  // index 13 and its original spelling.
  p.RegisterPalette("OPERA", {1, 2});
  EXPECT_EQ(p.Count(), 23);
  EXPECT_EQ(p.GetPalette(13), (TColorArray{1, 2}));
  EXPECT_EQ(p.GetName(13), "Opera");
  p.RegisterPalette("Mine", {3});
  EXPECT_EQ(p.IndexOf("mine"), 23);
  p.SetName(23, "Ours");
  std::vector<std::string> names;
  // With true, "Default" comes first, so there are Count()+1 = 25 names and palette i sits at
  // position i+1.
  p.AddTo(names, true);
  ASSERT_EQ(names.size(), 25u);
  EXPECT_EQ(names[0], "Default");
  EXPECT_EQ(names[1], "Vantor");
  EXPECT_EQ(names[24], "Ours");
}

TEST(ColorPalettes, DefaultColorWrapsAroundThePalette) {
  FakeChart chart;
  WriteColorPaletteIndex(chart, 13);
  // Palette 13 has 12 colours, so position 12 wraps to its first colour and position 13 to its
  // second.
  EXPECT_EQ(GetDefaultColor(chart, 12), FromRGB(0x4466A3));
  EXPECT_EQ(GetDefaultColor(chart, 13), FromRGB(0xF39C35));
  // The default table has 20 colours, so position 20 gives d[0] and position 21 gives d[1].
  EXPECT_EQ(GetDefaultColor(TColorArray{}, 20), FromRGB(0xFF0000));  // the default table
  EXPECT_EQ(GetDefaultColor(TColorArray{}, 21), FromRGB(0x008000));
}

TEST(ColorPalettes, SeriesJoiningTakeTheFirstFreeColours) {
  FakeChart chart;
  WriteColorPaletteIndex(chart, 13);
  EXPECT_EQ(chart.Index, 13);
  for (int t = 0; t < 8; ++t) chart.AddSeries();
  EXPECT_EQ(chart.Colors(), RGBs({0x4466A3, 0xF39C35, 0xF14C14, 0x4E97A8, 0x2B406B, 0x1D7B63,
                                  0xB3080E, 0xF2C05D}));
}

// The stored F39C35 is position 1, the panel takes position 0 and the wall takes position 2. That
// leaves positions 3 and 4 for the two automatic series.
TEST(ColorPalettes, ColoursOfThePanelAndTheWallAreSkipped) {
  FakeChart chart;
  WriteColorPaletteIndex(chart, 13);
  chart.Panel = FromRGB(0x4466A3);
  chart.Wall = FromRGB(0xF14C14);
  chart.AddSeries(FromRGB(0xF39C35));  // a colour of its own
  chart.AddSeries();
  chart.AddSeries();
  EXPECT_EQ(chart.Colors(), RGBs({0xF39C35, 0x4E97A8, 0x2B406B}));
  EXPECT_FALSE(IsFreeSeriesColor(chart, FromRGB(0x4466A3), true, -1));
  EXPECT_TRUE(IsFreeSeriesColor(chart, FromRGB(0x4466A3), false, -1));
  // Asking on behalf of series 1 treats its own colour as free.
  EXPECT_TRUE(IsFreeSeriesColor(chart, FromRGB(0x4E97A8), true, 1));  // its own colour
}

TEST(ColorPalettes, WhenAllButTheLastAreTakenTheSeriesCountDecides) {
  FakeChart chart;
  WriteColorPaletteIndex(chart, 16);  // BlackIsBack: 4 colours
  for (int t = 0; t < 5; ++t) chart.AddSeries();
  // The last position is reached only through the count; the fifth wraps to position 0.
  EXPECT_EQ(chart.Colors(), RGBs({0xC8E65A, 0x5A96DC, 0xE65A28, 0xE6A00F, 0xC8E65A}));
}

TEST(ColorPalettes, WritingTheIndexRecoloursAutomaticSeries) {
  // Index 0 has an empty palette, 23 and 99 lie past the table, and cpiNoPalette names none. Each
  // of them leaves the default table in force, so the two automatic series take its first two
  // colours while the stored one keeps its own.
  for (int index : {0, 23, 99, cpiNoPalette}) {
    FakeChart chart;
    WriteColorPaletteIndex(chart, 13);
    chart.AddSeries();
    chart.AddSeries(FromRGB(0x123456));  // keeps its colour
    chart.AddSeries();
    const int before = chart.Invalidates;
    WriteColorPaletteIndex(chart, index);
    EXPECT_TRUE(chart.Palette.empty());
    EXPECT_EQ(chart.Index, index);
    EXPECT_EQ(chart.Colors(), RGBs({0xFF0000, 0x123456, 0x008000})) << index;
    EXPECT_EQ(chart.Invalidates, before + 1);
    WriteColorPaletteIndex(chart, index);  // unchanged: nothing, not even a repaint
    EXPECT_EQ(chart.Invalidates, before + 1);
  }
}

TEST(ColorPalettes, CustomListStartsFromTheColoursInForce) {
  FakeChart chart;
  WriteColorPaletteIndex(chart, 13);
  // cpiCustom copies the colours in force into the chart's own list: palette 13's colours here,
  // and the default table for index 0.
  WriteColorPaletteIndex(chart, cpiCustom);
  EXPECT_EQ(chart.Index, cpiCustom);
  EXPECT_EQ(chart.Palette, TColorPalettes::Instance().GetPalette(13));

  FakeChart plain;  // index 0: the default table
  WriteColorPaletteIndex(plain, cpiCustom);
  EXPECT_EQ(plain.Palette, DefaultPaletteColors());
  EXPECT_TRUE(IsColorPaletteStored(plain.Index));

  const TColor stored[] = {1, 2};
  ReadColorPalette(plain, stored);
  EXPECT_EQ(plain.Palette, (TColorArray{1, 2}));
  // An empty read sets cpiNoPalette; that index is not stored, while index 0 is.
  ReadColorPalette(plain, {});
  EXPECT_EQ(plain.Index, cpiNoPalette);
  EXPECT_FALSE(IsColorPaletteIndexStored(cpiNoPalette));
  EXPECT_TRUE(IsColorPaletteIndexStored(0));
}
