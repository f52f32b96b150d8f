// The program's command line: what opens Form1, what opens the viewer, and what ends the
// program at once with its answer.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace rz::test {
namespace {

// Holds ParseCommandLine's return value, the options it filled, and the text it wrote to each
// stream.
struct TParsed {
  int Status;
  TProgramOptions Options;
  std::string Out, Err;
};

TParsed Parse(const std::vector<std::string>& Args) {
  TParsed p;
  std::ostringstream out, err;
  p.Status = ParseCommandLine(Args, p.Options, out, err);
  p.Out = out.str();
  p.Err = err.str();
  return p;
}

TEST(CommandLine, NoArgumentsOpenForm1AndAFileOpensTheViewer) {
  TParsed p = Parse({});
  // A status of -1 means the program keeps running; with no file given, it opens Form1.
  EXPECT_EQ(p.Status, -1);
  EXPECT_FALSE(p.Options.File);

  p = Parse({"data.csv", "--delimiter", "tab", "--x", "time"});
  EXPECT_EQ(p.Status, -1) << p.Err;
  EXPECT_EQ(p.Options.File, "data.csv");
  EXPECT_EQ(p.Options.Table.Delimiter, '\t');
  EXPECT_EQ(p.Options.Table.XColumn, "time");

  // "-" is accepted as a file name, and -d is the short form of --delimiter.
  p = Parse({"-", "--index", "-d", ";"});
  EXPECT_EQ(p.Status, -1) << p.Err;
  EXPECT_EQ(p.Options.File, "-");
  EXPECT_TRUE(p.Options.Table.Index);
  EXPECT_EQ(p.Options.Table.Delimiter, ';');
}

TEST(CommandLine, HelpAndVersionAnswerOnStandardOutput) {
  TParsed p = Parse({"--help"});
  EXPECT_EQ(p.Status, 0);
  EXPECT_NE(p.Out.find("--delimiter"), std::string::npos) << p.Out;
  p = Parse({"--version"});
  EXPECT_EQ(p.Status, 0);
  EXPECT_EQ(p.Out, std::string("ruzedo ") + ProgramVersion + "\n");
}

TEST(CommandLine, BadCommandLinesExitWithTwo) {
  // Covers an unknown option, two files, an unnamed delimiter, --x without a value, --index
  // together with --x, and options given without a file.
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"}, {"a.csv", "b.csv"}, {"a.csv", "--delimiter", "pipe"}, {"a.csv", "--x"},
      {"a.csv", "--index", "--x", "2"}, {"--index"}, {"--delimiter", ","},
  };
  for (const auto& args : cases) {
    const TParsed p = Parse(args);
    EXPECT_EQ(p.Status, 2) << args[0] << " " << (args.size() > 1 ? args[1] : "");
    // rfind from position 0 checks that the error text starts with the program's prefix.
    EXPECT_EQ(p.Err.rfind("ruzedo: ", 0), 0u) << p.Err;
    EXPECT_TRUE(p.Out.empty());
  }
}

}  // namespace
}  // namespace rz::test
