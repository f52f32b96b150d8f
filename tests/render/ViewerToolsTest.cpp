// The viewer's tools on the headless host: the value readout against a search of every
// point, the zoom history stepping back through exactly the views the user went
// through, the copied value, and saving the picture without overwriting anything.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "app/Main.h"
#include "app/ValueReadout.h"
#include "app/ViewHistory.h"
#include "app/ViewerForm.h"
#include "chart/core/RUzedo.h"
#include "chart/series/Series.h"
#include "data/Table.h"
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/vcl/Application.h"

namespace rz {
namespace {

namespace fs = std::filesystem;

// Random walks with gaps, X ascending with repeats and jumps.
TTable RandomTable(std::mt19937& Random, int Rows, int Columns) {
  // Each walk step is uniform in [-1, 1) before the occasional scaling applied below.
  std::uniform_real_distribution<double> step(-1, 1);
  TTable t;
  t.XName = "x";
  double x = 0;
  for (int i = 0; i < Rows; ++i) {
    // Each row draws afresh. About one row in seven repeats the previous X, and of the rest about
    // one in fifty jumps by 40 instead of 1, so X never decreases but has repeats and wide holes.
    x += Random() % 7 == 0 ? 0 : (Random() % 50 == 0 ? 40 : 1);
    t.X.push_back(x);
  }
  for (int c = 0; c < Columns; ++c) {
    TTableColumn col;
    col.Name = "walk" + std::to_string(c);
    double y = 0;
    for (int i = 0; i < Rows; ++i) {
      // About one step in thirty is scaled by 20, giving sudden jumps. y keeps accumulating
      // through gaps, so a walk resumes from its hidden value.
      y += step(Random) * (Random() % 30 == 0 ? 20 : 1);
      // About one value in 25 becomes NaN. The bool adds 1 to Gaps for each one, so Gaps equals
      // the column's NaN count.
      const bool gap = Random() % 25 == 0;
      col.Values.push_back(gap ? std::numeric_limits<double>::quiet_NaN() : y);
      col.Gaps += gap;
    }
    t.Series.push_back(std::move(col));
  }
  return t;
}

// Fixture that puts a viewer form on a fresh headless host for each test. The form's fixed 700 by
// 450 bounds match the range the tests draw random mouse points from.
class ViewerTools : public ::testing::Test {
 protected:
  // The host is installed first, and only then is the form created, sized, named, given its data
  // and shown. DataPath is the path that saved pictures are named after, as the save test shows.
  void Open(TTable Table, const std::string& DataPath = "") {
    auto owned = std::make_unique<THeadlessHost>();
    // Host is a non-owning pointer, taken before ownership moves to the application. It stays
    // valid until SetHost replaces the host.
    Host = owned.get();
    Application.SetHost(std::move(owned));
    Application.CreateForm(Viewer);
    Viewer->SetBounds(0, 0, 700, 450);
    Viewer->SetSourceName("t.csv");
    Viewer->SetDataPath(DataPath);
    Viewer->ShowTable(std::move(Table));
    Host->ShowForm(Viewer);
  }
  // Releasing the host also frees the forms, so each test starts without a viewer.
  void TearDown() override { Application.SetHost(nullptr); }
  TCustomChart& Chart() { return *Viewer->Chart; }

  THeadlessHost* Host = nullptr;
};

// The nearest point by a look at every point of every series, with the same rules.
std::optional<TReadoutPoint> NearestByFullSearch(TCustomAxisPanel& Chart, TPoint P) {
  // Series are searched in list order with the top series moved last. With the <= test below, a
  // tie in distance therefore goes to the top series, and within one series to the higher index.
  std::vector<RUzedoSeries*> order;
  for (RUzedoSeries* s : Chart.SeriesList())
    if (s != Chart.SeriesOnTop()) order.push_back(s);
  if (Chart.SeriesOnTop()) order.push_back(Chart.SeriesOnTop());
  std::optional<TReadoutPoint> best;
  // Starting from the reach squared admits only points at most ReadoutReach pixels away, boundary
  // included. When nothing is that close, the result stays empty.
  long long bestDistance = ReadoutReach * ReadoutReach;
  const TRect& r = Chart.ChartRect;
  for (RUzedoSeries* s : order) {
    if (!s->Active()) continue;
    for (int i = 0; i < s->Count(); ++i) {
      // Gaps and points off the plot area are never candidates.
      if (s->IsNull(i)) continue;
      const int x = s->CalcXPos(i), y = s->CalcYPos(i);
      if (x < r.Left || x > r.Right || y < r.Top || y > r.Bottom) continue;
      // Squared offsets are summed in long long, so the sum cannot overflow int.
      const long long d = (long long)(x - P.X) * (x - P.X) + (long long)(y - P.Y) * (y - P.Y);
      if (d <= bestDistance) {
        bestDistance = d;
        best = TReadoutPoint{s, i, s->XValue(i), s->YValue(i), {x, y}};
      }
    }
  }
  return best;
}

TEST_F(ViewerTools, ReadoutNamesTheTrulyNearestPoint) {
  // The fixed seed keeps the table and every pointer position the same on each run. 3000 rows in 4
  // series make the points dense.
  std::mt19937 random(42);
  Open(RandomTable(random, 3000, 4));
  int found = 0;
  // Rounds cycle through three kinds of view: round 0 presses Home, round 1 drags a zoom, round 2
  // scrolls by a key, round 3 presses Home again, and so on for 15 rounds.
  for (int round = 0; round < 15; ++round) {
    // A random view: zoomed by a drag, scrolled by keys, or the whole data.
    if (round % 3 == 1) {
      // The drag always goes right and down by at least 80 by 60 pixels from its start.
      const int x0 = 60 + int(random() % 300), y0 = 40 + int(random() % 200);
      Host->MouseDown(mbLeft, x0, y0);
      Host->MouseMove(x0 + 80 + int(random() % 200), y0 + 60 + int(random() % 150));
      Host->MouseUp(mbLeft, x0 + 80 + int(random() % 200), y0 + 60 + int(random() % 150));
    } else if (round % 3 == 2) {
      Host->KeyPress(random() % 2 ? "Left" : "Up");
    } else {
      Host->KeyPress("Home");
    }
    for (int k = 0; k < 30; ++k) {
      const TPoint p{int(random() % 700), int(random() % 450)};
      Host->MouseMove(p.X, p.Y);
      // Points over the legend are skipped, since the full search takes no account of the legend.
      if (Chart().LegendPart().Clicked(p.X, p.Y) >= 0) continue;
      const std::optional<TReadoutPoint> expected = NearestByFullSearch(Chart(), p);
      // Both sides must first agree on whether any point is in reach; only then are the series and
      // index compared.
      const std::optional<TReadoutPoint>& shown = Viewer->Readout();
      ASSERT_EQ(shown.has_value(), expected.has_value()) << p.X << "," << p.Y;
      if (!expected) continue;
      ++found;
      EXPECT_EQ(shown->Series, expected->Series);
      EXPECT_EQ(shown->Index, expected->Index) << p.X << "," << p.Y;
    }
  }
  // The test requires more than 30 hits out of up to 450 probes, so it cannot pass with both sides
  // finding nothing.
  EXPECT_GT(found, 30);
}

TEST_F(ViewerTools, CopiedValuesReadBackBitForBit) {
  // 0.30000000000000004 needs 17 significant digits, and 1e-300 has a tiny exponent. With -0.0 and
  // 123456789.12345678 among the Y values, the copied text must carry every double exactly.
  TTable t;
  t.XName = "x";
  t.X = {0.1, 0.30000000000000004, 1e-300, 2.5};  // not in order: every point is looked at
  t.XAscending = false;
  // The series name contains a space and must reach the clipboard unchanged.
  t.Series.push_back({"odd name", 2, {1.0 / 3, -0.0, 123456789.12345678, 2}, 0});
  Open(std::move(t));
  RUzedoSeries& s = *Chart().Series(0);
  for (int k = 0; k < s.Count(); ++k) {
    // Moving onto a point's own pixel makes a readout certain, but not which point when points
    // share a pixel. So the values are checked against the index the readout shows.
    Host->MouseMove(s.CalcXPos(k), s.CalcYPos(k));
    ASSERT_TRUE(Viewer->Readout()) << k;
    Host->KeyPress("c");
    // The clipboard line holds name, X and Y separated by tabs, and Y runs to the end of the line.
    std::istringstream line(Host->ClipboardText());
    std::string name, x, y;
    std::getline(line, name, '\t');
    std::getline(line, x, '\t');
    std::getline(line, y);
    double vx = 0, vy = 0;
    // from_chars leaves the target untouched on failure, so an unparsable field stays +0.0 and
    // fails the bit check unless that is the true value.
    std::from_chars(x.data(), x.data() + x.size(), vx);
    std::from_chars(y.data(), y.data() + y.size(), vy);
    const int shown = Viewer->Readout()->Index;
    EXPECT_EQ(name, "odd name");
    // Comparing bit patterns catches what == would miss, such as -0.0 copied as 0.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(vx), std::bit_cast<std::uint64_t>(s.XValue(shown))) << x;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(vy), std::bit_cast<std::uint64_t>(s.YValue(shown))) << y;
  }
}

TEST_F(ViewerTools, BackSpaceStepsBackThroughEveryView) {
  std::mt19937 random(7);
  Open(RandomTable(random, 500, 3));
  // views starts with the whole-data view and gains an entry only when an action changes the view.
  // These are the steps the history is expected to hold.
  std::vector<TChartView> views{CaptureView(Chart())};
  for (int step = 0; step < 40; ++step) {
    // random() % 6 picks one of six actions: zoom keys, scroll keys, wheel, zoom drag,
    // right-button drag, or Home.
    switch (random() % 6) {
      case 0: Host->KeyPress(random() % 2 ? "plus" : "minus"); break;
      case 1: Host->KeyPress(random() % 2 ? "Left" : "Down"); break;
      case 2: Host->MouseWheel(random() % 2 ? 1 : -1, 300, 200); break;
      case 3: {  // a zoom drag
        const int x = 80 + int(random() % 200), y = 60 + int(random() % 100);
        Host->MouseDown(mbLeft, x, y);
        Host->MouseMove(x + 150, y + 120);
        Host->MouseUp(mbLeft, x + 150, y + 120);
        break;
      }
      case 4: {  // a scroll drag with the right button
        Host->MouseDown(mbRight, 300, 200);
        Host->MouseMove(340, 230);
        Host->MouseMove(380, 180);
        Host->MouseUp(mbRight, 380, 180);
        break;
      }
      default: Host->KeyPress("Home"); break;
    }
    const TChartView now = CaptureView(Chart());
    // An action that leaves the view unchanged, such as Home when the whole data is already shown,
    // adds nothing. So the history must not hold repeats.
    if (!(now == views.back())) views.push_back(now);
  }
  // At least 11 distinct views out of 40 actions make the walk back long enough to matter.
  ASSERT_GT(views.size(), 10u);
  EXPECT_EQ(Viewer->History().Steps(), views.size() - 1);
  // Each BackSpace must restore the previous distinct view, in reverse order, down to the first
  // one.
  while (views.size() > 1) {
    views.pop_back();
    Host->KeyPress("BackSpace");
    ASSERT_TRUE(CaptureView(Chart()) == views.back()) << views.size();
  }
  Host->KeyPress("BackSpace");  // nothing further back
  EXPECT_TRUE(CaptureView(Chart()) == views.front());
  // The first view is the unzoomed whole data, so after going all the way back the chart reports
  // no zoom.
  EXPECT_FALSE(Chart().Zoomed());
}

TEST_F(ViewerTools, SavingNeverOverwrites) {
  // The folder name carries the process id, so concurrent runs do not share it. Anything left by
  // an earlier run is removed first.
  const fs::path dir = fs::temp_directory_path() / ("rz-save-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // A picture already named like a first save must survive untouched.
  std::ofstream(dir / "walks-1.png") << "keep";
  std::mt19937 random(1);
  // The data path only names the pictures: walks.csv is never created, and pictures take its stem
  // in the same folder.
  Open(RandomTable(random, 50, 2), (dir / "walks.csv").string());
  // Each save prints the path it chose on standard output, one per line.
  testing::internal::CaptureStdout();
  Host->KeyPress("s", TShiftState{ssCtrl});
  Host->KeyPress("s", TShiftState{ssCtrl});
  const std::string printed = testing::internal::GetCapturedStdout();
  // Because walks-1.png is taken, the two saves pick walks-2.png and then walks-3.png.
  EXPECT_EQ(printed, (dir / "walks-2.png").string() + "\n" + (dir / "walks-3.png").string() + "\n");
  std::ifstream kept(dir / "walks-1.png");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep");
  std::ifstream png(dir / "walks-2.png", std::ios::binary);
  // A PNG file starts with one byte followed by the letters PNG, so bytes 1 to 3 identify the
  // format.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(png), {}).substr(1, 3), "PNG");
  // Only the pictures: no temporary file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 3);

  // A folder that cannot be written: nothing is written, and the window says why.
  if (::geteuid() != 0) {
    // With only read and search for the owner, no file can be created in the folder. The block is
    // skipped for root, whose writes ignore these bits.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    testing::internal::CaptureStderr();
    Host->KeyPress("s", TShiftState{ssCtrl});
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot write"), std::string::npos);
    // Write permission is restored so remove_all can delete the folder's contents.
    fs::permissions(dir, fs::perms::owner_all);
  }
  fs::remove_all(dir);
}

// Form1 is not the viewer, so the viewer's tool keys and Ctrl+S must leave its picture unchanged.
TEST(ViewerKeys, Form1IgnoresTheViewersKeys) {
  auto owned = std::make_unique<THeadlessHost>();
  THeadlessHost& host = *owned;
  Application.SetHost(std::move(owned));
  Application.CreateForm(Form1);
  host.ShowForm(Form1);
  const TDeviceBitmap& frame = host.Frame().Pixels();
  const std::vector<TPixel> before(frame.Data(), frame.Data() + 624 * 441);
  for (const char* key : {"plus", "Left", "Home", "BackSpace", "F1", "c"}) host.KeyPress(key);
  host.KeyPress("s", TShiftState{ssCtrl});
  const std::vector<TPixel> after(frame.Data(), frame.Data() + 624 * 441);
  EXPECT_TRUE(before == after);
  // Released by hand, since this test has no fixture TearDown.
  Application.SetHost(nullptr);
}

}  // namespace
}  // namespace rz
