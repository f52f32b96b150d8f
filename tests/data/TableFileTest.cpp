// The table reader on files: what is not a table file, a large file read by several
// threads giving the very table one thread reads (values, warnings and their line
// numbers), streams (a named pipe, standard input), progress and cancelling.
#include <gtest/gtest.h>

#include <bit>
#include <csignal>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "data/Table.h"
#include "data/TableProbe.h"

using namespace rz;
namespace fs = std::filesystem;

namespace {

class TableFile : public ::testing::Test {
 protected:
  void SetUp() override {
    FDir = fs::temp_directory_path() / ("rz-table-" + std::to_string(::getpid()));
    fs::remove_all(FDir);
    fs::create_directories(FDir);
  }
  void TearDown() override { fs::remove_all(FDir); }

  std::string Write(const std::string& Name, const std::string& Text) {
    const fs::path path = FDir / Name;
    std::ofstream(path, std::ios::binary) << Text;
    return path.string();
  }

  static std::string ErrorOf(const std::string& Path) {
    try {
      ReadTableFile(Path, {});
    } catch (const ETableError& e) {
      return e.what();
    }
    return "";
  }

  fs::path FDir;
};

void ExpectSameTable(const TTable& a, const TTable& b) {
  EXPECT_EQ(a.SourceName, b.SourceName);
  EXPECT_EQ(a.XName, b.XName);
  EXPECT_EQ(a.XDateTime, b.XDateTime);
  EXPECT_EQ(a.XAscending, b.XAscending);
  auto same = [](const std::vector<double>& x, const std::vector<double>& y) {
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i)
      if (std::bit_cast<std::uint64_t>(x[i]) != std::bit_cast<std::uint64_t>(y[i]) &&
          !(std::isnan(x[i]) && std::isnan(y[i])))
        return false;
    return true;
  };
  EXPECT_TRUE(same(a.X, b.X));
  ASSERT_EQ(a.Series.size(), b.Series.size());
  for (std::size_t i = 0; i < a.Series.size(); ++i) {
    EXPECT_EQ(a.Series[i].Name, b.Series[i].Name);
    EXPECT_EQ(a.Series[i].FileColumn, b.Series[i].FileColumn);
    EXPECT_EQ(a.Series[i].Gaps, b.Series[i].Gaps);
    EXPECT_TRUE(same(a.Series[i].Values, b.Series[i].Values)) << a.Series[i].Name;
  }
  EXPECT_EQ(a.Warnings, b.Warnings);
}

TTableOptions Threads(unsigned n) {
  TTableOptions o;
  o.Threads = n;
  return o;
}

// About 5.5 MB of rows with a bit of everything: 17-digit numbers, gaps, cells that are not
// numbers, quoted cells (some holding newlines), comments, blank lines, CRLF, rows whose
// X is not a number. The first cell that is not a number in column "b" and the first bad
// X come late, at lines the test knows.
struct TMixed {
  std::string Text;
  std::int64_t FirstBadB = 0, FirstBadX = 0;
  int BadX = 0;
};

TMixed Mixed(bool QuotesEarly) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> value(-1000, 1000);
  TMixed m;
  std::string& t = m.Text;
  t = "x,a,b,\"c\"\n";
  std::int64_t line = 2;
  char cell[64];
  for (int i = 0; i < 120000; ++i) {
    std::snprintf(cell, sizeof cell, "%d,%.17g,", i, value(random));
    t += cell;
    if (i > 90000 && i % 97 == 0) {
      if (!m.FirstBadB) m.FirstBadB = line;
      t += "n/a";
    } else if (i % 5) {
      std::snprintf(cell, sizeof cell, "%.17g", value(random));
      t += cell;
    }
    t += ',';
    if ((QuotesEarly || i > 200) && i % 7 == 0) {
      t += "\"note\non two lines\"";
      ++line;
    } else if ((QuotesEarly || i > 200) && i % 11 == 0) {
      t += "\"12.5\"";
    } else {
      t += "7";
    }
    t += i % 13 ? "\n" : "\r\n";
    ++line;
    if (i % 1000 == 999) {
      t += "# a comment, \"quoted\"\n\n";
      line += 2;
    }
    if (i > 100000 && i % 1001 == 0) {
      if (!m.FirstBadX) m.FirstBadX = line;
      ++m.BadX;
      t += "oops,1,2,3\n";
      ++line;
    }
  }
  return m;
}

}  // namespace

TEST_F(TableFile, WhatIsNotATableFile) {
  EXPECT_EQ(ErrorOf((FDir / "none.csv").string()), (FDir / "none.csv").string() + ": no such file");
  EXPECT_EQ(ErrorOf((FDir / "none" / "x.csv").string()), (FDir / "none" / "x.csv").string() + ": no such file");
  EXPECT_EQ(ErrorOf(FDir.string()), FDir.string() + ": a directory, not a table");
  EXPECT_EQ(ErrorOf("/dev/null"), "/dev/null: a device, not a table");
  const std::string empty = Write("empty.csv", "");
  EXPECT_EQ(ErrorOf(empty), empty + ": the file is empty");
  const std::string comments = Write("comments.csv", "# x\n\n");
  EXPECT_EQ(ErrorOf(comments), comments + ": no rows, only blank lines and comments");
  const std::string binary = Write("binary.dat", std::string("\x7F" "ELF\2\1\1\0\0\0", 10));
  EXPECT_EQ(ErrorOf(binary), binary + ": binary data, not a table (a NUL byte on line 1)");
}

TEST_F(TableFile, ReadsASmallFile) {
  const std::string path = Write("t.csv", "t,v\n1,2\n3,n/a\n");
  const TTable t = ReadTableFile(path, {});
  EXPECT_EQ(t.SourceName, path);
  ASSERT_EQ(t.Series.size(), 1u);
  EXPECT_EQ(t.X, (std::vector<double>{1, 3}));
  ASSERT_EQ(t.Warnings.size(), 1u);
  EXPECT_EQ(t.Warnings[0], path + ":3:2: column \"v\": 1 cell is not a number (\"n/a\"); drawn as a gap");
}

TEST_F(TableFile, ThreadsReadTheSameTableAsOne) {
  for (bool quotesEarly : {true, false}) {
    SCOPED_TRACE(quotesEarly ? "quotes in the first rows" : "quotes only later");
    const TMixed m = Mixed(quotesEarly);
    ASSERT_GT(m.Text.size(), std::size_t(5) << 20);
    const std::string path = Write("mixed.csv", m.Text);
    const TTable one = ReadTableText(m.Text, path, Threads(1));
    ASSERT_EQ(one.Warnings.size(), 3u);
    EXPECT_EQ(one.Warnings[0], path + ":" + std::to_string(m.FirstBadX) + ":1: column \"x\": " +
                                   std::to_string(m.BadX) + " cells are not numbers (first \"oops\"); their rows are left out");
    EXPECT_EQ(one.Warnings[1].substr(0, path.size() + std::to_string(m.FirstBadB).size() + 4),
              path + ":" + std::to_string(m.FirstBadB) + ":3:");
    for (unsigned n : {0u, 2u, 3u, 5u}) {
      SCOPED_TRACE(n);
      ExpectSameTable(ReadTableFile(path, Threads(n)), one);
      ExpectSameTable(ReadTableText(m.Text, path, Threads(n)), one);
    }
  }
}

TEST_F(TableFile, ThreadsThatStartInsideAQuotedCell) {
  // The first rows hold no quote, so the parts start at the first newline after their
  // share; the middle of the file is one quoted cell of many lines, so they start inside it.
  std::string text = "x,a,note\n";
  for (int i = 0; i < 500; ++i) text += std::to_string(i) + ",1.5,\n";
  text += "500,2.5,\"";
  for (int i = 0; i < 200000; ++i) text += "1,2,3\n";
  text += "\"\n";
  for (int i = 501; i < 1000; ++i) text += std::to_string(i) + ",3.5,\n";
  const std::string path = Write("quoted.csv", text);
  const TTable one = ReadTableText(text, path, Threads(1));
  ASSERT_EQ(one.X.size(), 1000u);
  for (unsigned n : {2u, 3u, 4u}) ExpectSameTable(ReadTableFile(path, Threads(n)), one);
}

TEST_F(TableFile, ThreadsAfterAStrayQuote) {
  // A quote inside an unquoted cell is a character like any other; counting quotes to
  // split the file is then wrong by one, and the parts are read again where they join.
  std::string text = "x,size,label\n\"0\",1,\"a\"\n";
  for (int i = 1; i < 150000; ++i)
    text += std::to_string(i) + "," + std::to_string(i % 17) + (i == 10 ? ",5\" screen\n" : ",x\n");
  const std::string path = Write("stray.csv", text);
  const TTable one = ReadTableText(text, path, Threads(1));
  ASSERT_EQ(one.X.size(), 150000u);
  for (unsigned n : {2u, 4u}) ExpectSameTable(ReadTableFile(path, Threads(n)), one);
}

TEST_F(TableFile, ThreadsWithOffsetsFirstSeenLate) {
  // No offset in the first rows: each part takes the first offset it meets, and a part
  // that met another one than the file's first is read again.
  std::string text = "t,v\n";
  for (int i = 0; i < 60000; ++i) {
    char row[80];
    const int h = i / 3600 % 24, m = i / 60 % 60, s = i % 60;
    const char* zone = i < 20000 ? "" : (i / 7000) % 2 ? "+02:00" : "+01:00";
    std::snprintf(row, sizeof row, "2024-03-%02dT%02d:%02d:%02d%s,%d\n", 1 + i / 86400, h, m, s, zone, i);
    text += row;
  }
  const std::string path = Write("zones.csv", text);
  const TTable one = ReadTableText(text, path, Threads(1));
  EXPECT_TRUE(one.XDateTime);
  for (unsigned n : {2u, 3u, 4u}) ExpectSameTable(ReadTableFile(path, Threads(n)), one);
}

TEST_F(TableFile, ANamedPipeIsReadAsAStream) {
  const TMixed m = Mixed(true);
  const std::string path = (FDir / "pipe").string();
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  std::thread writer([&] {
    std::ofstream out(path, std::ios::binary);
    // In uneven pieces, so rows are cut at the end of what has come.
    for (std::size_t at = 0; at < m.Text.size(); at += 65521) out << m.Text.substr(at, 65521) << std::flush;
  });
  TLoadProgress progress;
  const TTable t = ReadTableFile(path, {}, &progress);
  writer.join();
  ExpectSameTable(t, ReadTableText(m.Text, path, Threads(1)));
  EXPECT_EQ(progress.TotalBytes, 0u);
  EXPECT_EQ(progress.BytesRead, m.Text.size());
  EXPECT_EQ(progress.Rows, t.X.size());
}

TEST_F(TableFile, StandardInput) {
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  const int saved = ::dup(0);
  ::dup2(pipe[0], 0);
  ::close(pipe[0]);
  const std::string text = "a b\n1 2\n3 4\n";
  ASSERT_EQ(::write(pipe[1], text.data(), text.size()), ssize_t(text.size()));
  ::close(pipe[1]);
  TTable t;
  std::string error;
  try {
    t = ReadTableFile("-", {});
  } catch (const ETableError& e) {
    error = e.what();
  }
  ::dup2(saved, 0);
  ::close(saved);
  EXPECT_EQ(error, "");
  EXPECT_EQ(t.SourceName, "standard input");
  EXPECT_EQ(t.X, (std::vector<double>{1, 3}));
}

TEST_F(TableFile, ALongRowInAStream) {
  // A row longer than the blocks a stream is read in, and a line longer than allowed.
  std::string text = "x,a,b\n1,2,\"" + std::string(std::size_t(3) << 20, 'z') + "\"\n2,3,4\n";
  const std::string path = (FDir / "pipe").string();
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  // The reader stops reading at the long line; the writer then writes into a closed pipe.
  const auto oldHandler = std::signal(SIGPIPE, SIG_IGN);
  for (int pass = 0; pass < 2; ++pass) {
    if (pass) text = "x,a\n1,2\n2," + std::string(std::size_t(17) << 20, '9');
    std::thread writer([&] { std::ofstream(path, std::ios::binary) << text; });  // may fail half-way
    std::string error;
    TTable t;
    try {
      t = ReadTableFile(path, {});
    } catch (const ETableError& e) {
      error = e.what();
    }
    writer.join();
    if (pass == 0) {
      EXPECT_EQ(error, "");
      EXPECT_EQ(t.X, (std::vector<double>{1, 2}));
    } else {
      EXPECT_EQ(error, path + ":3:1: a line longer than 16 MiB");
    }
  }
  std::signal(SIGPIPE, oldHandler);
}

TEST_F(TableFile, ProgressAndCancelling) {
  const TMixed m = Mixed(true);
  const std::string path = Write("mixed.csv", m.Text);
  TLoadProgress progress;
  const TTable t = ReadTableFile(path, {}, &progress);
  EXPECT_EQ(progress.TotalBytes, m.Text.size());
  EXPECT_EQ(progress.BytesRead, m.Text.size());
  EXPECT_EQ(progress.Rows, t.X.size());

  TLoadProgress cancelled;
  cancelled.Cancel = true;
  EXPECT_THROW(ReadTableFile(path, {}, &cancelled), ETableCancelled);
  for (unsigned n : {1u, 2u}) {
    TLoadProgress late;
    std::thread canceller([&] {
      while (late.BytesRead == 0) std::this_thread::yield();
      late.Cancel = true;
    });
    try {
      ReadTableFile(path, Threads(n), &late);
    } catch (const ETableCancelled&) {
    }
    canceller.join();
  }
}

// The look before a window opens: the first lines and the file's size tell what is wrong,
// with the reader's own messages, and a file read only in part is not blamed for being cut.
TEST_F(TableFile, TheQuickLookFindsWhatTheFirstLinesShow) {
  auto probe = [](const std::string& Path, TTableOptions Options = {}) -> std::string {
    try {
      CheckTableFile(Path, Options);
    } catch (const ETableError& e) {
      return e.what();
    }
    return "";
  };
  for (const std::string& path : {(FDir / "none.csv").string(), FDir.string(), std::string("/dev/null"),
                                  Write("empty.csv", ""), Write("header.csv", "a,b\n")})
    EXPECT_EQ(probe(path), ErrorOf(path)) << path;
  const std::string ragged = Write("ragged.csv", "a,b\n1,2\n3,4,5\n");
  EXPECT_EQ(probe(ragged), ErrorOf(ragged));
  EXPECT_NE(probe(ragged), "");

  // Longer than what is looked at (a quoted cell with a line break across the cut): fine.
  std::string rows = "t,\"note\",v\n";
  while (rows.size() < (3u << 20)) rows += "1,\"two\nlines\",2.5\n";
  const std::string big = Write("big.csv", rows);
  EXPECT_EQ(probe(big), "");
  // ... unless it would not fit in the memory, which its size tells before it is read.
  TTableOptions small;
  small.MemoryLimit = 1 << 20;
  EXPECT_NE(probe(big, small).find("too large for the memory"), std::string::npos) << probe(big, small);
}
