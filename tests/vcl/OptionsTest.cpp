/*
 * Tests the options reader against real files in a temporary directory for each process, with
 * XDG_CONFIG_HOME pointed at that directory and restored afterwards. The tests check how the file
 * name is resolved, and that a missing, unreadable, non-regular or oversized file gives the
 * caller's defaults. They also check how the parser treats the case of section and key names,
 * quotes, comments, CRLF line ends, signs, bad numbers, repeated keys and embedded NUL bytes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/vcl/Options.h"

using namespace rz;
namespace fs = std::filesystem;

namespace {

// Points XDG_CONFIG_HOME at a fresh directory for one test.
class OptionsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    if (old) FOld = old;
    // Records whether the variable existed at all, so TearDown can tell an unset variable from an
    // empty one when it restores it.
    FHadOld = old != nullptr;
    // The process id keeps test runs in separate processes apart. remove_all first clears anything
    // left over from an earlier run with the same id.
    FDir = fs::temp_directory_path() / ("rz-options-" + std::to_string(::getpid()));
    fs::remove_all(FDir);
    fs::create_directories(FDir);
    ::setenv("XDG_CONFIG_HOME", FDir.c_str(), 1);
  }
  void TearDown() override {
    if (FHadOld)
      ::setenv("XDG_CONFIG_HOME", FOld.c_str(), 1);
    else
      ::unsetenv("XDG_CONFIG_HOME");
    fs::remove_all(FDir);
  }
  void Write(const std::string& content) {
    fs::create_directories(FDir / "Dravik Software" / "Vantor Pro");
    // Binary mode writes CRLF line ends and NUL bytes exactly as they are given.
    std::ofstream(FDir / "Dravik Software" / "Vantor Pro" / "Editor.ini", std::ios::binary) << content;
  }

  fs::path FDir;
  std::string FOld;
  bool FHadOld = false;
};

}  // namespace

TEST_F(OptionsFile, TheFileLivesUnderTheUsersConfigDirectory) {
  // XDG_CONFIG_HOME is used only when it is absolute; otherwise the name is built under HOME with
  // .config.
  EXPECT_EQ(OptionsFileName(), (FDir / "Dravik Software/Vantor Pro/Editor.ini").string());
  ::setenv("XDG_CONFIG_HOME", "relative/dir", 1);  // not absolute: ignored
  ::setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(OptionsFileName(), "/home/someone/.config/Dravik Software/Vantor Pro/Editor.ini");
}

TEST_F(OptionsFile, MissingFileGivesTheDefaults) {
  EXPECT_EQ(ReadStringOption("DefaultCanvas", "TGDIPlusCanvas"), "TGDIPlusCanvas");
  EXPECT_EQ(ReadIntegerOption("DefaultPalette", 13), 13);
}

TEST_F(OptionsFile, ReadsValuesAndFallsBackOnAnythingWrong) {
  struct Case {
    std::string content;
    const char* canvas;  // expected DefaultCanvas
    int palette;         // expected DefaultPalette
  };
  // Each row rewrites the file before reading. A key outside the Editor section, a non-number such
  // as "thirteen", a value that does not fit in an int such as 99999999999, or an empty value
  // gives the default of 13. Section and key names match without regard to case.
  const Case cases[] = {
      {"[Editor]\nDefaultCanvas=TDodCanvas3D\nDefaultPalette=4\n", "TDodCanvas3D", 4},
      {"; comment\n[editor]\r\n  defaultcanvas = \"Quoted Name\" \r\nDEFAULTPALETTE = -2\r\n", "Quoted Name", -2},
      {"DefaultCanvas=X\nDefaultPalette=4\n", "TGDIPlusCanvas", 13},           // outside the section
      {"[Other]\nDefaultCanvas=X\n[Editor]\nDefaultPalette=+7\n", "TGDIPlusCanvas", 7},
      {"[Editor]\nDefaultPalette=thirteen\n", "TGDIPlusCanvas", 13},          // wrong type
      {"[Editor]\nDefaultPalette=99999999999\n", "TGDIPlusCanvas", 13},       // out of range
      {"[Editor]\nDefaultPalette=4x\nDefaultPalette=5\n", "TGDIPlusCanvas", 13},  // first one counts
      {"[Editor]\nDefaultPalette=\n", "TGDIPlusCanvas", 13},
      {"[Editor\ngarbage line\n\x01\x02\xff\n[Editor]\nDefaultCanvas=Y\n", "Y", 13},
      {std::string("[Editor]\nDefaultCanvas=a\0b\n", 27), "TGDIPlusCanvas", 13},
  };
  for (const Case& c : cases) {
    Write(c.content);
    EXPECT_EQ(ReadStringOption("DefaultCanvas", "TGDIPlusCanvas"), c.canvas) << c.content;
    EXPECT_EQ(ReadIntegerOption("DefaultPalette", 13), c.palette) << c.content;
  }
}

TEST_F(OptionsFile, UnreadableFileGivesTheDefaults) {
  // A directory at the file's path cannot be read as a file, so both readers fall back to their
  // defaults.
  fs::create_directories(FDir / "Dravik Software" / "Vantor Pro" / "Editor.ini");  // a directory
  EXPECT_EQ(ReadStringOption("DefaultCanvas", "D"), "D");
  EXPECT_EQ(ReadIntegerOption("DefaultPalette", 13), 13);
}

TEST_F(OptionsFile, AnythingButASmallRegularFileGivesTheDefaultsWithoutWaiting) {
  const fs::path dir = FDir / "Dravik Software" / "Vantor Pro";
  fs::create_directories(dir);
  const fs::path file = dir / "Editor.ini";
  // A FIFO without a writer: opening it the ordinary way would wait for ever.
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  EXPECT_EQ(ReadStringOption("DefaultCanvas", "D"), "D");
  EXPECT_EQ(ReadIntegerOption("DefaultPalette", 13), 13);
  fs::remove(file);
  // A device that never ends.
  fs::create_symlink("/dev/zero", file);
  EXPECT_EQ(ReadIntegerOption("DefaultPalette", 13), 13);
  fs::remove(file);
  // A file too large to be a settings file, though its first lines are good.
  Write("[Editor]\nDefaultPalette = 5\n");
  EXPECT_EQ(ReadIntegerOption("DefaultPalette", 13), 5);
  // Growing the file to one byte past 1 << 20 makes it give the default, even though its first
  // lines are unchanged.
  fs::resize_file(file, (1 << 20) + 1);
  EXPECT_EQ(ReadIntegerOption("DefaultPalette", 13), 13);
}
