/*
 * Exercises the series Data block, which starts with a flag byte and a little-endian 32-bit point
 * count. The flags say which optional fields follow each point's value. WriteSeriesData leaves out
 * X values, colours and labels when they add nothing, and ReadSeriesData rebuilds points from the
 * block. Damaged blocks are refused with a ChartException whose message names the fault.
 * BlockBuilder assembles expected and broken blocks byte by byte. The detail block, an aggregate
 * byte plus a detail count, is tested the same way.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "chart/core/ChartException.h"
#include "chart/values/SeriesData.h"
#include "tests/chart/values/FakeSeries.h"

using namespace rz;
using rz::testing::FakeSeries;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A little-endian block built by hand, the way a form file carries it.
struct BlockBuilder {
  Bytes bytes;
  BlockBuilder& Byte(std::uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  // Shifting the unsigned form writes the low byte first, so -1 becomes FF FF FF FF.
  BlockBuilder& Int32(std::int32_t v) {
    for (int b = 0; b < 4; ++b) bytes.push_back(std::uint8_t(std::uint32_t(v) >> (8 * b)));
    return *this;
  }
  // The double's IEEE bits are copied with memcpy and then written low byte first.
  BlockBuilder& Double(double v) {
    std::uint64_t u;
    std::memcpy(&u, &v, 8);
    for (int b = 0; b < 8; ++b) bytes.push_back(std::uint8_t(u >> (8 * b)));
    return *this;
  }
  // Raw characters only: a caller writes any length prefix itself.
  BlockBuilder& Text(const std::string& s) {
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
};

// Writes the series with X as the not-mandatory list and Y as the mandatory one. Colours are
// passed in only when given.
Bytes Write(const FakeSeries& s, const std::vector<TColor>* colors = nullptr,
            TColor seriesColor = clDefault) {
  return WriteSeriesData(
      {.NotMandatory = s.X, .Mandatory = s.Y, .Colors = colors, .SeriesColor = seriesColor,
       .Labels = &s.Labels});
}

// Returns "no error" when the block reads without throwing, so an accepted block shows up in the
// failure text.
std::string ReadError(const Bytes& block) {
  try {
    ReadSeriesData(block);
  } catch (const ChartException& e) {
    return e.Message();
  }
  return "no error";
}

}  // namespace

// X {0,1,3,4} differs from the indexes, so each point stores X and Y at 16 bytes: 5+64. After
// renumbering X to {0,1,2}, only Y is stored at 8 bytes per point. On reading, X comes back as the
// index, so point 2 has X 2 and Y 40.
TEST(SeriesData, XValuesAreStoredOnlyWhenTheyAreNotTheIndexes) {
  FakeSeries s;
  for (double x : {0, 1, 3, 4}) s.AddXY(x, 10 * x);
  Bytes block = Write(s);
  ASSERT_EQ(block.size(), 5u + 4 * 16);
  EXPECT_EQ(block[0], sdfXValues);

  s.X.Delete(1);  // what Delete(1, 1, RemoveGap) leaves behind, renumbered
  s.Y.Delete(1);
  s.X.FillSequence();
  block = Write(s);
  ASSERT_EQ(block.size(), 5u + 3 * 8);
  EXPECT_EQ(block[0], 0);
  const TStoredSeriesData data = ReadSeriesData(block);
  ASSERT_EQ(data.Points.size(), 3u);
  EXPECT_EQ(data.Points[2].X, 2);
  EXPECT_EQ(data.Points[2].Y, 40);
}

// Colours equal to the series colour set no flag. One differing colour sets sdfColors, and each
// point then takes 12 bytes (value plus 4-byte colour): 5+36.
TEST(SeriesData, ColoursAreStoredOnlyWhenAPointHasOneOfItsOwn) {
  FakeSeries s;
  for (int t = 0; t < 3; ++t) s.AddY(t);
  const TColor series = 0x00A36644;
  std::vector<TColor> colors(3, series);
  EXPECT_EQ(Write(s, &colors, series)[0], 0);  // all equal to the series colour
  EXPECT_EQ(Write(s, &colors, series).size(), 5u + 3 * 8);

  colors = {series, clNone};  // shorter than the series: the rest reads as clDefault
  const Bytes block = Write(s, &colors, series);
  EXPECT_EQ(block[0], sdfColors);
  ASSERT_EQ(block.size(), 5u + 3 * 12);
  const TStoredSeriesData data = ReadSeriesData(block);
  EXPECT_EQ(data.Points[0].Color, series);
  EXPECT_EQ(data.Points[1].Color, clNone);
  EXPECT_EQ(data.Points[2].Color, clDefault);
}

// The writer always uses the long label form: byte 255, an Int32 length, then the text. Even the
// unset label of point 2 is written as 255 and length 0. The reader also takes a length byte below
// 255 followed by that many characters.
TEST(SeriesData, LabelsAreWrittenInTheLongFormAndReadInBoth) {
  FakeSeries s;
  for (int t = 0; t < 3; ++t) s.AddY(t);
  const std::string longLabel(300, 'w');
  s.Labels.SetLabel(0, longLabel);
  s.Labels.SetLabel(1, "abc");
  const Bytes block = Write(s);
  EXPECT_EQ(block[0], sdfLabels);
  const Bytes expected = BlockBuilder()
                             .Byte(sdfLabels).Int32(3)
                             .Double(0).Byte(255).Int32(300).Text(longLabel)
                             .Double(1).Byte(255).Int32(3).Text("abc")
                             .Double(2).Byte(255).Int32(0)
                             .bytes;
  EXPECT_EQ(block, expected);

  const Bytes shortForm =
      BlockBuilder().Byte(sdfLabels).Int32(2).Double(5).Byte(3).Text("abc").Double(6).Byte(0).bytes;
  const TStoredSeriesData data = ReadSeriesData(shortForm);
  EXPECT_EQ(data.Points[0].Label, "abc");
  EXPECT_EQ(data.Points[1].Label, "");
  EXPECT_EQ(data.Points[1].X, 1);

  // Once only empty labels are left, the label part is dropped altogether.
  s.Labels.Clear();
  s.Labels.SetLabel(1, "");
  EXPECT_EQ(Write(s)[0], 0);  // only empty labels: nothing stored
}

// The reader keeps the stored order, and the ascending AddXY then places each point. X reads
// 1,2,3, and Y follows as 10,20,30.
TEST(SeriesData, StoredXOutOfOrderIsSortedByTheOrderedAdd) {
  const Bytes block = BlockBuilder()
                          .Byte(sdfXValues).Int32(3)
                          .Double(3).Double(30)
                          .Double(1).Double(10)
                          .Double(2).Double(20)
                          .bytes;
  FakeSeries s;
  for (const TStoredPoint& p : ReadSeriesData(block).Points) s.AddXY(p.X, p.Y);
  EXPECT_EQ(s.X.Values()[0], 1);
  EXPECT_EQ(s.X.Values()[2], 3);
  EXPECT_EQ(s.Y.Values()[0], 10);
  EXPECT_EQ(s.Y.Values()[1], 20);
  EXPECT_EQ(s.Y.Values()[2], 30);
}

// Per point: the mandatory value, two further values, then the mark position fields in the order
// of TSeriesMarkPosition's initializer, with one byte for each flag, then a picture byte of 0.
TEST(SeriesData, HorizontalSeriesFurtherValuesAndMarkPositions) {
  const Bytes block = BlockBuilder()
                          .Byte(sdfMarkPositions | sdfPictures).Int32(1)
                          .Double(7)        // mandatory list: X of a horizontal series
                          .Double(100).Double(200)  // two further value lists
                          .Int32(1).Int32(2).Byte(1).Int32(3).Int32(4).Byte(0)
                          .Int32(5).Int32(6).Int32(7).Int32(8)
                          .Byte(0)          // no picture
                          .bytes;
  const TStoredSeriesData data = ReadSeriesData(block, false, 2);
  ASSERT_EQ(data.Points.size(), 1u);
  EXPECT_EQ(data.Points[0].X, 7);
  EXPECT_EQ(data.Points[0].Y, 0);  // the index stands in for the not-mandatory value
  EXPECT_EQ(data.Points[0].FurtherValues, (std::vector<double>{100, 200}));
  ASSERT_EQ(data.MarkPositions.size(), 1u);
  EXPECT_EQ(data.MarkPositions[0],
            (TSeriesMarkPosition{{1, 2}, true, {3, 4}, false, 5, {6, 7}, 8}));
}

// The 25-point case has only 8 bytes after its 5-byte header. The 21-byte case claims a 1000-byte
// label with 3 bytes present. The 23-byte case has a short-form length of 9 with nothing after it.
// The last case holds one extra double beyond its single point.
TEST(SeriesData, DamagedBlocksAreRefusedWithAReason) {
  struct Case {
    Bytes block;
    const char* message;
  };
  const Case cases[] = {
      {{}, "Series Data: the block of 0 bytes is shorter than its 5-byte header."},
      {{0, 1, 0}, "Series Data: the block of 3 bytes is shorter than its 5-byte header."},
      {BlockBuilder().Byte(0x21).Int32(0).bytes,
       "Series Data: the flag byte 0x21 has bits that no part of a series uses."},
      {BlockBuilder().Byte(0).Int32(-1).bytes, "Series Data: negative point count -1."},
      {BlockBuilder().Byte(0).Int32(25).Double(1).bytes,
       "Series Data: the block of 13 bytes is too short for 25 points."},
      {BlockBuilder().Byte(sdfXValues).Int32(0x7FFFFFFF).bytes,
       "Series Data: the block of 5 bytes is too short for 2147483647 points."},
      {BlockBuilder().Byte(sdfLabels).Int32(1).Double(1).Byte(255).Int32(1000).Text("abc").bytes,
       "Series Data: the block of 21 bytes ends inside point 0 of 1."},
      {BlockBuilder().Byte(sdfLabels).Int32(2).Double(1).Byte(0).Double(2).Byte(9).bytes,
       "Series Data: the block of 23 bytes ends inside point 1 of 2."},
      {BlockBuilder().Byte(sdfLabels).Int32(1).Double(1).Byte(255).Int32(-4).bytes,
       "Series Data: negative label length -4 at point 0."},
      {BlockBuilder().Byte(sdfPictures).Int32(1).Double(1).Byte(1).bytes,
       "Series Data: point 0 holds a picture; stored pictures cannot be read."},
      {BlockBuilder().Byte(0).Int32(1).Double(1).Double(2).bytes,
       "Series Data: 8 byte(s) left over after the last point (count 1)."},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadError(c.block), c.message);
}

// WriteSeriesDetail gives the aggregate byte followed by a zero count. The reader accepts only a
// known aggregate, a count of 0 and no trailing bytes. ADD_FAILURE catches any block that reads
// without throwing.
TEST(SeriesDetail, OnlyAnEmptyDetailListIsStored) {
  EXPECT_EQ(WriteSeriesDetail(daSum), (Bytes{0, 0, 0, 0, 0}));
  EXPECT_EQ(ReadSeriesDetail(Bytes{0, 0, 0, 0, 0}), daSum);
  EXPECT_EQ(ReadSeriesDetail(WriteSeriesDetail(daMax)), daMax);

  struct Case {
    Bytes block;
    const char* message;
  };
  const Case cases[] = {
      {{0, 0}, "Series Detail: the block of 2 bytes is shorter than its 5-byte header."},
      {{9, 0, 0, 0, 0}, "Series Detail: unknown aggregate 9."},
      {{0, 0xFF, 0xFF, 0xFF, 0xFF}, "Series Detail: negative detail series count -1."},
      {{0, 2, 0, 0, 0}, "Series Detail: 2 detail series stored; stored detail series cannot be read."},
      {{0, 0, 0, 0, 0, 7}, "Series Detail: 1 byte(s) left over after an empty detail list."},
  };
  for (const Case& c : cases) {
    try {
      ReadSeriesDetail(c.block);
      ADD_FAILURE() << c.message;
    } catch (const ChartException& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}
