/*
 * Runs the render tool in-process through RunRenderTool, with string streams standing in for
 * standard input, output and error, and checks the exit status, both streams and the files the run
 * leaves behind. Each test gets a fresh directory under the system temporary path, made in SetUp
 * and removed in TearDown. Inputs are written there with File, and outputs are read back with
 * Read. The tests pin three exit codes: 0 for success, 2 for bad arguments or unusable input
 * files, and 1 for other failures. On any failure the tool must write no output and leave existing
 * files alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "app/Main.h"
#include "tools/render/EventScript.h"
#include "tools/render/RenderTool.h"

using namespace rz;
namespace fs = std::filesystem;

namespace {

// What one run gave back: its exit status and the full text it wrote to each stream.
struct Result {
  int Status;
  std::string Out, Err;
};

// The input string becomes the tool's standard input, so "-" options read from it. Nothing touches
// the process's real streams.
Result Render(const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = RunRenderTool(args, in, out, err);
  return {status, out.str(), err.str()};
}

class RenderTool : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes running at once apart. The remove_all clears
    // a leftover from an earlier process that had the same id.
    FDir = fs::temp_directory_path() / ("rz-render-" + std::to_string(::getpid()));
    fs::remove_all(FDir);
    fs::create_directories(FDir);
  }
  void TearDown() override { fs::remove_all(FDir); }
  // Writes in binary mode so line endings stay exactly as given. The stream is a temporary, so it
  // is closed and flushed before the path is returned.
  std::string File(const std::string& name, const std::string& content) {
    const fs::path p = FDir / name;
    std::ofstream(p, std::ios::binary) << content;
    return p.string();
  }
  std::string Path(const std::string& name) { return (FDir / name).string(); }
  // A file that cannot be opened reads as an empty string.
  std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Only the files the test made itself: no temporary leftovers.
  std::size_t FileCount() { return std::size_t(std::distance(fs::directory_iterator(FDir), {})); }

  fs::path FDir;
};

}  // namespace

TEST_F(RenderTool, WithoutOutputsTheStateGoesToStandardOutput) {
  // With no arguments at all, the dump is the output.
  const Result r = Render({});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_NE(r.Out.find("\"form\": {\n    \"caption\": \"Form1\",\n    \"clientWidth\": 624,\n"
                       "    \"clientHeight\": 441\n  }"),
            std::string::npos)
      << r.Out;
}

TEST_F(RenderTool, WritesThePictureAndTheDump) {
  const std::string events = File("e.txt",
                                  "# every kind of event\n\nmove 100 100\ndown left 120 110 shift,ctrl\n"
                                  "move 300 200\nup left 300 200\ndown right 10 10 double\nup right 10 10\n"
                                  "wheel up 150 150 3\nwheel down 150 150\nleave\nexpose\n"
                                  "resize 0 0\nmove 5 5\nresize 624 441\nmove -100000 2000000000\n");
  // Both the "--dump=PATH" and the "--dump PATH" spellings are accepted.
  const Result r = Render({"--events", events, "--png", Path("out.png"), "--dump=" + Path("out.json")});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_TRUE(r.Out.empty());
  const std::string png = Read(Path("out.png"));
  ASSERT_GT(png.size(), 24u);
  // A PNG starts with one non-ASCII byte and then "PNG". IHDR's width sits at bytes 16..19, after
  // the 8-byte signature, a 4-byte length and the chunk type. Only the low two bytes are compared,
  // which is enough for 624 and 441.
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // IHDR: width and height, big-endian.
  EXPECT_EQ((unsigned char)png[18] * 256 + (unsigned char)png[19], 624);
  EXPECT_EQ((unsigned char)png[22] * 256 + (unsigned char)png[23], 441);
  EXPECT_NE(Read(Path("out.json")).find("\"clientWidth\": 624"), std::string::npos);
  // e.txt, out.png and out.json.
  EXPECT_EQ(FileCount(), 3u);
}

TEST_F(RenderTool, EventsComeFromStandardInputWithADash) {
  // The events are read from the input string.
  const Result r = Render({"--events", "-", "--dump", "-"}, "resize 300 200\n");
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_NE(r.Out.find("\"clientWidth\": 300"), std::string::npos);
}

TEST_F(RenderTool, BadArgumentsExitWithTwo) {
  // Among the cases: options without values, repeated outputs, both outputs on standard output,
  // missing files, sizes outside 1..16384, and --data combined with --events from standard input,
  // with --form or with an unknown delimiter.
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},           {"--png"},          {"--png", "a", "--png", "b"}, {"stray"},
      {"--dump="},           {"--png", "-", "--dump", "-"}, {"--form", Path("missing.form")},
      {"--events", Path("missing.txt")},
      {"--size", "10x10"},   {"--data", "-", "--events", "-"}, {"--data", "x.csv", "--form", "f.form"},
      {"--data", "x.csv", "--size", "0x10"}, {"--data", "x.csv", "--size", "20000x10"},
      {"--data", "x.csv", "--delimiter", "pipe"},
  };
  for (const auto& args : cases) {
    const Result r = Render(args);
    // args[0] only labels the failing case.
    EXPECT_EQ(r.Status, 2) << args[0];
    EXPECT_FALSE(r.Err.empty());
    EXPECT_TRUE(r.Out.empty());
  }
  EXPECT_NE(Render({"--form", Path("missing.form")}).Err.find("missing.form"), std::string::npos);
}

TEST_F(RenderTool, MalformedFilesExitWithTwoNamingFileAndLineAndWriteNothing) {
  const std::string keep = File("keep.png", "old");
  const std::string form = File("bad.form", "object Form1: TForm1\n  Caption = 'x'\n  ClientWidth = 'wide'\nend\n");
  Result r = Render({"--form", form, "--png", keep});
  EXPECT_EQ(r.Status, 2);
  EXPECT_NE(r.Err.find("bad.form:3: Form1.ClientWidth: expected an integer"), std::string::npos) << r.Err;
  // The refused run left the existing output as it was.
  EXPECT_EQ(Read(keep), "old");

  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"move 1\n", ":1: expected 'move X Y'"},
      {"\n# c\njump 1 2\n", ":3: unknown event 'jump'"},
      {"down left 1 x\n", ":1: bad Y 'x'"},
      {"down thumb 1 2\n", ":1: unknown button 'thumb'"},
      {"down left 1 2 hyper\n", ":1: unknown modifier 'hyper'"},
      {"up left 1 2 double\n", ":1: unknown modifier 'double'"},
      {"wheel sideways 1 2\n", ":1: wheel turns 'up' or 'down'"},
      {"wheel up 1 2 0\n", ":1: NOTCHES 0 is outside 1 to 1000"},
      {"resize -1 5\n", ":1: W -1 is outside 0 to 16384"},
      {"move 99999999999 1\n", ":1: bad X"},
      {"leave now\n", ":1: expected 'leave'"},
  };
  for (const Case& c : cases) {
    const std::string events = File("bad.txt", c.text);
    // Every case rewrites the same bad.txt. The message must start with that path and then give
    // the line.
    r = Render({"--events", events, "--png", keep, "--dump", Path("d.json")});
    EXPECT_EQ(r.Status, 2) << c.text;
    EXPECT_NE(r.Err.find(events + c.message), std::string::npos) << r.Err;
  }
  EXPECT_EQ(Read(keep), "old");
  EXPECT_EQ(FileCount(), 3u);  // keep.png, bad.form, bad.txt
}

TEST_F(RenderTool, OtherFailuresExitWithOneAndLeaveNoFile) {
  // A window without area gives nothing to paint, so the run fails with status 1.
  const std::string events = File("e.txt", "resize 0 0\n");
  Result r = Render({"--events", events, "--png", Path("empty.png"), "--dump", Path("d.json")});
  EXPECT_EQ(r.Status, 1);
  EXPECT_FALSE(fs::exists(Path("empty.png")));
  EXPECT_FALSE(fs::exists(Path("d.json")));
  r = Render({"--png", Path("no/such/dir/out.png")});
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Err.find("no/such/dir/out.png"), std::string::npos);
  // Only e.txt is left.
  EXPECT_EQ(FileCount(), 1u);
}

TEST_F(RenderTool, OnlySmallRegularFilesAreReadAsFormOrEvents) {
  // The FIFO has no writer, so opening it to read would block. It must be refused by its file
  // type.
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
  const std::string big = File("big.txt", "expose\n");
  // This is one byte over the 16777216-byte limit named in the message below.
  fs::resize_file(big, (16 << 20) + 1);
  struct Case {
    std::string path, reason;
  };
  const Case cases[] = {
      {FDir.string(), "is a directory"},
      {"/dev/zero", "is a device"},
      {Path("fifo"), "is a FIFO"},
      {big, "is larger than 16777216 bytes"},
  };
  for (const Case& c : cases)
    for (const char* option : {"--form", "--events"}) {
      const Result r = Render({option, c.path, "--dump", Path("d.json")});
      EXPECT_EQ(r.Status, 2) << option << " " << c.path;
      EXPECT_NE(r.Err.find(c.path + ": " + c.reason), std::string::npos) << r.Err;
    }
  // Standard input has the same limit and is named "standard input" in the message.
  const Result r = Render({"--events", "-"}, std::string((16 << 20) + 1, '\n'));
  EXPECT_EQ(r.Status, 2);
  EXPECT_NE(r.Err.find("standard input: is larger than"), std::string::npos) << r.Err;
  EXPECT_FALSE(fs::exists(Path("d.json")));
}

TEST_F(RenderTool, AFormTooLargeToPaintIsRefusedNamingLineAndProperty) {
  // The program's own form with one size replaced.
  const std::string builtin(MainFormText());
  // Replaces only the first occurrence. A missing pattern fails the EXPECT and leaves the text
  // unchanged.
  auto with = [&](const std::string& from, const std::string& to) {
    std::string text = builtin;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  };
  // The 1-based line of the first occurrence, found by counting the newlines before it.
  auto lineOf = [&](const std::string& text, const std::string& what) {
    return std::count(text.begin(), text.begin() + std::ptrdiff_t(text.find(what)), '\n') + 1;
  };
  struct Case {
    std::string from, to, property;
  };
  const Case cases[] = {
      {"ClientWidth = 624", "ClientWidth = 20000", "Form1.ClientWidth"},
      {"ClientHeight = 441", "ClientHeight = 2147483647", "Form1.ClientHeight"},
      {"Height = 250", "Height = 2147483647", "Chart1.Height"},
      {"Width = 497", "Width = 0\n    Height = 2147483647", "Chart1.Height"},
  };
  for (const Case& c : cases) {
    const std::string text = with(c.from, c.to);
    const std::string form = File("big.form", text);
    const Result r = Render({"--form", form, "--png", Path("out.png")});
    EXPECT_EQ(r.Status, 2) << c.to;
    // For example, "<path>:<line>: Form1.ClientWidth: ".
    const std::string where = form + ":" + std::to_string(lineOf(text, c.to.substr(c.to.rfind('\n') + 1))) +
                              ": " + c.property + ": ";
    EXPECT_NE(r.Err.find(where), std::string::npos) << r.Err;
    EXPECT_NE(r.Err.find("is larger than 16384 pixels"), std::string::npos) << r.Err;
    EXPECT_FALSE(fs::exists(Path("out.png")));
  }
}

TEST_F(RenderTool, ANaNOrInfiniteStoredValueLeavesTheAxesAndTheOtherPointsAlone) {
  const std::string builtin(MainFormText());
  const Result plain = Render({"--dump", "-"});
  ASSERT_EQ(plain.Status, 0) << plain.Err;
  // Series1's first Y value made NaN, its second +infinity.
  for (const char* values : {"000000000000F87F 34B3E50827957240", "348F1F93F9417240 000000000000F07F"}) {
    std::string text = builtin;
    const std::string first = "348F1F93F9417240 34B3E50827957240";
    ASSERT_NE(text.find(first), std::string::npos);
    text.replace(text.find(first), first.size(), values);
    const Result r = Render({"--form", File("nan.form", text), "--dump", "-"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    // The left axis keeps a range, ticks and labels; a value that is gone cannot widen it.
    const std::size_t left = r.Out.find("\"id\": \"Left\"");
    ASSERT_NE(left, std::string::npos) << r.Out;
    // The Left axis object's text up to its first closing brace, compared whole with the same text
    // from the unchanged form.
    const std::string axis = r.Out.substr(left, r.Out.find('}', left) - left);
    EXPECT_EQ(axis.find("null"), std::string::npos) << axis;
    EXPECT_NE(axis.find("\"labels\": [\""), std::string::npos) << axis;
    const std::size_t plainLeft = plain.Out.find("\"id\": \"Left\"");
    EXPECT_EQ(axis, plain.Out.substr(plainLeft, plain.Out.find('}', plainLeft) - plainLeft));
  }
}

// A device named as the output is written to, never replaced by a file renamed over it.
TEST_F(RenderTool, ADeviceAsOutputStaysADevice) {
  const Result r = Render({"--png", "/dev/null", "--dump", "/dev/null"});
  EXPECT_EQ(r.Status, 0) << r.Err;
  // stat on the path shows it is still a character device after the run.
  struct stat info {};
  ASSERT_EQ(::stat("/dev/null", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
  // A directory named as the output is refused.
  EXPECT_NE(Render({"--png", FDir.string()}).Status, 0);
}

// The viewer's chart of a table: the same form the program opens for `ruzedo FILE`.
TEST_F(RenderTool, ChartsATableWithTheViewersForm) {
  const std::string csv = File("levels.csv", "# a comment\nday;north;south\n1;2.5;\n2;3.5;1\n3;n/a;2\n");
  Result r = Render({"--data", csv, "--size", "400x300", "--dump", "-"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  for (const char* m : {"\"caption\": \"levels.csv - ruzedo\"", "\"clientWidth\": 400", "\"clientHeight\": 300",
                        "\"width\": 400,\n    \"height\": 300",
                        "\"source\": \"levels.csv\"", "\"xName\": \"day\"",
                        "{\n        \"name\": \"north\",\n        \"count\": 3,\n        \"gaps\": 1\n      }",
                        "{\n        \"name\": \"south\",\n        \"count\": 3,\n        \"gaps\": 1\n      }",
                        "\"readout\": null"})
    EXPECT_NE(r.Out.find(m), std::string::npos) << m << "\n" << r.Out;
  // The cell that is not a number is reported with its place.
  EXPECT_NE(r.Err.find("levels.csv:5:2: column \"north\""), std::string::npos) << r.Err;

  // Keys replayed from the events file: + zooms, BackSpace steps back.
  r = Render({"--data", csv, "--events", File("keys.txt", "key plus\nkey Left ctrl\n"), "--dump", "-"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_NE(r.Out.find("\"zoomed\": true"), std::string::npos);
  r = Render({"--data", csv, "--events", File("back.txt", "key plus\nkey BackSpace\n"), "--dump", "-"});
  EXPECT_NE(r.Out.find("\"zoomed\": false"), std::string::npos);
  r = Render({"--data", csv, "--events", File("bad.txt", "key plus\nkey +\n")});
  EXPECT_EQ(r.Status, 2);
  EXPECT_NE(r.Err.find("bad.txt:2: bad key name '+'"), std::string::npos) << r.Err;

  // Standard input, named so in the title.
  r = Render({"--data", "-", "--dump", "-"}, Read(csv));
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_NE(r.Out.find("\"caption\": \"standard input - ruzedo\""), std::string::npos);
  EXPECT_NE(r.Out.find("\"count\": 3"), std::string::npos);

  // A file that cannot be charted: exit 2 with the file's name, nothing written.
  for (const std::string& bad : {File("empty.csv", ""), File("header.csv", "a,b\n"), Path("missing.csv")}) {
    r = Render({"--data", bad, "--png", Path("never.png")});
    EXPECT_EQ(r.Status, 2) << bad;
    // Only the file name is searched for, since the message may not give the full path.
    EXPECT_NE(r.Err.find(fs::path(bad).filename().string()), std::string::npos) << r.Err;
    EXPECT_FALSE(fs::exists(Path("never.png")));
  }
}
