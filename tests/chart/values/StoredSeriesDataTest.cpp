// The Data blocks of Series1 .. Series8 of the main form. The form description carries
// them as hex, taken from app/series-data.txt; this test checks that file against the
// table of values and, run with RUZEDO_WRITE_SERIES_DATA=1, writes it:
//
//   RUZEDO_WRITE_SERIES_DATA=1 build/test_chart --gtest_filter='StoredSeriesData.*'
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "chart/values/SeriesData.h"
#include "tests/chart/values/FakeSeries.h"
#include "tests/chart/values/SeriesTableFixture.h"

using namespace rz;
using namespace rz::testing;

namespace {

using Bytes = std::vector<std::uint8_t>;

double Parse(const char* text) {
  double v = 0;
  const auto res = std::from_chars(text, text + std::strlen(text), v);
  EXPECT_TRUE(res.ec == std::errc() && *res.ptr == 0) << text;
  return v;
}

std::string Shortest(double v) {
  char buf[64];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

std::string Hex(const Bytes& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string s;
  for (std::uint8_t b : bytes) {
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s;
}

Bytes FromHex(const std::string& hex) {
  Bytes bytes;
  for (std::size_t t = 0; t + 1 < hex.size(); t += 2)
    bytes.push_back(std::uint8_t(std::stoi(hex.substr(t, 2), nullptr, 16)));
  return bytes;
}

// Series N as the form reader builds it: one AddY per stored value.
Bytes EncodeSeries(int n) {
  FakeSeries s;
  for (const char* text : kSeriesValues[n]) s.AddY(Parse(text));
  return WriteSeriesData({.NotMandatory = s.X, .Mandatory = s.Y, .Labels = &s.Labels});
}

std::string SeriesDataFile() {
  std::string root;
  if (const char* dir = std::getenv("RUZEDO_SOURCE_DIR")) {
    root = dir;
  } else {
    // This file's own path, absolute or relative to the build's working directory.
    root = __FILE__;
    root.erase(root.rfind("tests/chart/values/"));
    if (root.empty()) root = ".";
  }
  return root + "/app/series-data.txt";
}

std::string ExpectedFileText() {
  std::string text;
  for (int n = 0; n < kSeriesCount; ++n)
    text += "Series" + std::to_string(n + 1) + " " + Hex(EncodeSeries(n)) + "\n";
  return text;
}

}  // namespace

TEST(StoredSeriesData, TableTextIsTheShortestFormOfEachValue) {
  // Guards the transcription of the table: every text must read back to a double whose
  // shortest text is the same string.
  for (int n = 0; n < kSeriesCount; ++n)
    for (const char* text : kSeriesValues[n]) EXPECT_EQ(Shortest(Parse(text)), text);
}

TEST(StoredSeriesData, FileHoldsTheBlocksOfTheTable) {
  const std::string path = SeriesDataFile();
  if (const char* write = std::getenv("RUZEDO_WRITE_SERIES_DATA"); write && *write == '1') {
    std::ofstream(path) << ExpectedFileText();
  }
  std::ifstream in(path);
  ASSERT_TRUE(in) << path;
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), ExpectedFileText());
}

TEST(StoredSeriesData, EachBlockReadsBackBitForBitAndWritesTheSameBytes) {
  std::ifstream in(SeriesDataFile());
  ASSERT_TRUE(in);
  std::string name, hex;
  for (int n = 0; n < kSeriesCount; ++n) {
    ASSERT_TRUE(in >> name >> hex);
    EXPECT_EQ(name, "Series" + std::to_string(n + 1));
    const Bytes block = FromHex(hex);
    ASSERT_EQ(block.size(), 205u);
    EXPECT_EQ(block[0], 0);                              // no X values, colours, labels
    EXPECT_EQ(Bytes(block.begin() + 1, block.begin() + 5), (Bytes{25, 0, 0, 0}));

    FakeSeries s;
    for (const TStoredPoint& p : ReadSeriesData(block).Points) {
      EXPECT_EQ(p.Color, clDefault);
      s.AddXY(p.X, p.Y);
    }
    ASSERT_EQ(s.X.Count(), kPointCount);
    for (int i = 0; i < kPointCount; ++i) {
      EXPECT_EQ(s.X[i], i);
      EXPECT_EQ(std::bit_cast<std::uint64_t>(s.Y[i]),
                std::bit_cast<std::uint64_t>(Parse(kSeriesValues[n][i])))
          << "Series" << n + 1 << " point " << i;
    }
    const auto& v = s.Y.Values();
    EXPECT_EQ(s.Y.MinValue(), *std::min_element(v.begin(), v.begin() + kPointCount));
    EXPECT_EQ(s.Y.MaxValue(), *std::max_element(v.begin(), v.begin() + kPointCount));
    EXPECT_EQ(WriteSeriesData({.NotMandatory = s.X, .Mandatory = s.Y}), block);
    EXPECT_EQ(ReadSeriesDetail(WriteSeriesDetail(daSum)), daSum);

    // Equal values at equal places: Series1 points 15 and 16, Series6 points 0 and 1.
    if (n == 0) {
      EXPECT_EQ(s.Y[15], s.Y[16]);
    }
    if (n == 5) {
      EXPECT_EQ(s.Y[0], s.Y[1]);
    }
  }
}
