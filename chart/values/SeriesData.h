// The stored form of a series' points: the binary properties Data and Detail.
//
// Data, all numbers little-endian:
//   flags  1 byte   bit 0 X values, bit 1 colours, bit 2 labels, bit 3 mark positions,
//                   bit 4 pictures; bits 5-7 are 0
//   count  4 bytes  signed number of points n
//   n point records, each: [first value: 8-byte double, bit 0] second value: 8-byte double,
//   [colour: 4 bytes, bit 1] [label: length byte L, when 255 a 4-byte length k follows,
//   else k = L; then k bytes, bit 2] [one double per further value list]
//   [mark position: 34 bytes, bit 3] [picture: 1 byte 0/1 + a stored picture, bit 4]
// The first value belongs to the not-mandatory list (X of a line series), the second to
// the mandatory one. Without bit 0 the first value of point i is i itself.
//
// Detail: aggregate 1 byte, count 4 bytes signed, then that many stored series.
//
// Reading decodes the whole block before anything is handed over, so a series can
// refuse a damaged block and stay as it was. How the series applies what was read:
//
//   TStoredSeriesData data = ReadSeriesData(block, YMandatory, further lists count);
//   Clear(); BeginUpdate();
//   for (const TStoredPoint& p : data.Points) {
//     further list k ->SetTempValue(p.FurtherValues[k]);
//     AddXY(p.X, p.Y, p.Label, p.Color);   // ordered add: stored X out of order is sorted
//   }
//   EndUpdate(); ManualData = true;
//
// Writing takes the lists as they are; a series writes Data when ForceSaveData, or
// ManualData and not DontSaveData.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "chart/values/RUzedoValueList.h"
#include "chart/values/TLabelsList.h"
#include "platform/base/Types.h"

namespace rz {

// Flag bits of the Data block.
enum TSeriesDataFlag : std::uint8_t {
  sdfXValues = 1,
  sdfColors = 2,
  sdfLabels = 4,
  sdfMarkPositions = 8,
  sdfPictures = 16,
};

// How a detail list sums up its series (TSeriesDetail.FAggregate).
enum TDetailAggregate : std::uint8_t { daSum = 0, daCount = 1, daAverage = 2, daMin = 3, daMax = 4 };

// A stored custom position of a point's mark (34 bytes in the block).
struct TSeriesMarkPosition {
  TPoint ArrowFrom;
  bool ArrowFix = false;
  TPoint ArrowTo;
  bool Custom = false;
  int Height = 0;
  TPoint LeftTop;
  int Width = 0;
  friend bool operator==(const TSeriesMarkPosition&, const TSeriesMarkPosition&) = default;
};

// One point as read, with X and Y already on their lists' side.
struct TStoredPoint {
  double X = 0;
  double Y = 0;
  TColor Color = clDefault;  // clDefault when the block stores no colours
  std::string Label;
  std::vector<double> FurtherValues;  // one per value list from position 2 on
};

struct TStoredSeriesData {
  std::uint8_t Flags = 0;
  std::vector<TStoredPoint> Points;
  std::vector<TSeriesMarkPosition> MarkPositions;  // one per point when bit 3 is set
};

// Everything the writer looks at. The lists are those of the series; NotMandatory is
// the X list of a line series (YMandatory), the Y list of a horizontal one.
struct TSeriesDataSource {
  const RUzedoValueList& NotMandatory;
  const RUzedoValueList& Mandatory;
  std::vector<const RUzedoValueList*> FurtherLists = {};
  bool UseNotMandatory = true;  // IUseNotMandatory: the series uses its X list
  const std::vector<TColor>* Colors = nullptr;  // the per-point colours, when the list exists
  TColor SeriesColor = clDefault;               // the series' colour in effect
  const TLabelsList* Labels = nullptr;
};

// Decodes a Data block. YMandatory: the mandatory list is the Y list (line series).
// FurtherValueCount: value lists beyond X and Y. A block that does not hold what its
// header announces (too short, a negative count or label length, unknown flag bits,
// bytes left over, a stored picture) raises ChartException saying what is wrong.
TStoredSeriesData ReadSeriesData(std::span<const std::uint8_t> Block, bool YMandatory = true,
                                 int FurtherValueCount = 0);

// Encodes a series' points; the flags say only what the points need (no X values when
// they are 0 .. n-1, no colours when none differs from clDefault and the series colour,
// no labels when all are empty). Mark positions and pictures are never written: no
// series of this system holds them.
std::vector<std::uint8_t> WriteSeriesData(const TSeriesDataSource& Source);

// Decodes a Detail block. Only blocks without detail series can be read; anything else
// raises ChartException.
TDetailAggregate ReadSeriesDetail(std::span<const std::uint8_t> Block);

// The Detail block of an empty detail list: the aggregate and a count of 0.
std::vector<std::uint8_t> WriteSeriesDetail(TDetailAggregate Aggregate);

}  // namespace rz
