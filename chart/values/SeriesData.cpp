/*
 * Reads and writes the binary Data and Detail blocks of a series. ReadSeriesData walks the block
 * with a TBlockReader and checks before each field that enough bytes remain, so any shortfall or
 * inconsistency ends in Fail, which throws ChartException naming the point. WriteSeriesData first
 * picks the flags from the lists, then writes each point's fields through TBlockWriter in exactly
 * the order the reader takes them, so the two loops must change together. Detail blocks are read
 * and written only with zero detail series.
 */
#include "chart/values/SeriesData.h"

#include <bit>
#include <cstdio>

#include "chart/core/ChartException.h"

namespace rz {

namespace {

// One flag byte plus the four-byte point count.
constexpr int kHeaderSize = 5;
// ArrowFrom 8 + ArrowFix 1 + ArrowTo 8 + Custom 1 + Height 4 + LeftTop 8 + Width 4 = 34 bytes.
constexpr int kMarkPositionSize = 34;
// A flag byte with any other bit set is refused by the reader.
constexpr std::uint8_t kKnownFlags =
    sdfXValues | sdfColors | sdfLabels | sdfMarkPositions | sdfPictures;
// A label length byte of 255 means a four-byte length follows instead.
constexpr std::uint8_t kLongLabel = 255;

template <typename... Args>
[[noreturn]] void Fail(const char* format, Args... args) {
  // snprintf cuts a longer message to fit the 200-byte buffer.
  char text[200];
  std::snprintf(text, sizeof text, format, args...);
  throw ChartException(text);
}

// Reads little-endian numbers from a block and never past its end; running short is
// reported by the caller, who knows which point it was reading.
class TBlockReader {
 public:
  explicit TBlockReader(std::span<const std::uint8_t> block) : FBlock(block) {}

  // The read methods do no bounds checks of their own; each read must be preceded by a Has check
  // of its size.
  std::size_t Remaining() const { return FBlock.size() - FPos; }
  bool Has(std::size_t n) const { return Remaining() >= n; }

  std::uint8_t Byte() { return FBlock[FPos++]; }
  std::int32_t Int32() {
    std::uint32_t v = 0;
    // Lowest byte first: bytes 01 00 00 00 give 1. The double below is assembled the same way and
    // bit_cast keeps its exact pattern, sign of zero and NaNs included.
    for (int b = 0; b < 4; ++b) v |= std::uint32_t(FBlock[FPos++]) << (8 * b);
    return static_cast<std::int32_t>(v);
  }
  double Double() {
    std::uint64_t v = 0;
    for (int b = 0; b < 8; ++b) v |= std::uint64_t(FBlock[FPos++]) << (8 * b);
    return std::bit_cast<double>(v);
  }
  std::string Text(std::size_t n) {
    std::string s(reinterpret_cast<const char*>(FBlock.data() + FPos), n);
    FPos += n;
    return s;
  }

 private:
  std::span<const std::uint8_t> FBlock;
  std::size_t FPos = 0;
};

class TBlockWriter {
 public:
  void Byte(std::uint8_t v) { FBytes.push_back(v); }
  void Int32(std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int b = 0; b < 4; ++b) FBytes.push_back(static_cast<std::uint8_t>(v >> (8 * b)));
  }
  void Double(double value) {
    const auto v = std::bit_cast<std::uint64_t>(value);
    for (int b = 0; b < 8; ++b) FBytes.push_back(static_cast<std::uint8_t>(v >> (8 * b)));
  }
  void Text(const std::string& s) { FBytes.insert(FBytes.end(), s.begin(), s.end()); }
  std::vector<std::uint8_t> Take() { return std::move(FBytes); }

 private:
  std::vector<std::uint8_t> FBytes;
};

// The smallest number of bytes a point record can take with these flags (a label takes
// at least its length byte).
std::size_t MinRecordSize(std::uint8_t flags, int furtherValueCount) {
  // Example: X values, labels and two further lists give 8 + 16 + 8 + 1 = 33 bytes.
  std::size_t size = 8 + 8 * std::size_t(furtherValueCount);
  if (flags & sdfXValues) size += 8;
  if (flags & sdfColors) size += 4;
  if (flags & sdfLabels) size += 1;
  if (flags & sdfMarkPositions) size += kMarkPositionSize;
  if (flags & sdfPictures) size += 1;
  return size;
}

TPoint ReadPoint(TBlockReader& r) {
  TPoint p;
  p.X = r.Int32();
  p.Y = r.Int32();
  return p;
}

TSeriesMarkPosition ReadMarkPosition(TBlockReader& r) {
  TSeriesMarkPosition m;
  // The reads follow the stored field order, which is not the struct's grouping, and add up to
  // kMarkPositionSize.
  m.ArrowFrom = ReadPoint(r);
  m.ArrowFix = r.Byte() != 0;
  m.ArrowTo = ReadPoint(r);
  m.Custom = r.Byte() != 0;
  m.Height = r.Int32();
  m.LeftTop = ReadPoint(r);
  m.Width = r.Int32();
  return m;
}

// Bit for bit: an X of -0.0 is not the index 0 and must be stored to come back as -0.0.
bool IsPlainSequence(const RUzedoValueList& list) {
  // Values 0, 1, 2 give true; a first value of -0.0 has its sign bit set, so it differs from 0.0
  // and the X values get written.
  for (int t = 0; t < list.Count(); ++t)
    if (std::bit_cast<std::uint64_t>(list.GetValue(t)) != std::bit_cast<std::uint64_t>(double(t)))
      return false;
  return true;
}

TColor StoredColor(const std::vector<TColor>& colors, int index) {
  // The colour list may be shorter than the points; missing entries count as clDefault.
  return index < static_cast<int>(colors.size()) ? colors[index] : clDefault;
}

bool AnyOwnColor(const TSeriesDataSource& s, int count) {
  if (!s.Colors) return false;
  for (int t = 0; t < count; ++t) {
    const TColor c = StoredColor(*s.Colors, t);
    if (c != clDefault && c != s.SeriesColor) return true;
  }
  return false;
}

}  // namespace

TStoredSeriesData ReadSeriesData(std::span<const std::uint8_t> Block, bool YMandatory,
                                 int FurtherValueCount) {
  // A negative further count is treated as none.
  if (FurtherValueCount < 0) FurtherValueCount = 0;
  const int size = static_cast<int>(Block.size());
  if (Block.size() < kHeaderSize)
    Fail("Series Data: the block of %d bytes is shorter than its 5-byte header.", size);
  TBlockReader r(Block);
  TStoredSeriesData data;
  data.Flags = r.Byte();
  const int count = r.Int32();
  if (data.Flags & ~kKnownFlags)
    Fail("Series Data: the flag byte 0x%02X has bits that no part of a series uses.",
         unsigned(data.Flags));
  // The next check divides what remains by the smallest record size: 100 bytes of 16-byte records
  // admit at most 6 points.
  if (count < 0) Fail("Series Data: negative point count %d.", count);
  // Refuse a count the block cannot hold before reserving room for it.
  if (r.Remaining() / MinRecordSize(data.Flags, FurtherValueCount) < std::size_t(count))
    Fail("Series Data: the block of %d bytes is too short for %d points.", size, count);

  // Reserving happens only after the count was bounded by what the block can hold, so a huge
  // stored count fails before any allocation.
  data.Points.reserve(count);
  if (data.Flags & sdfMarkPositions) data.MarkPositions.reserve(count);
  for (int i = 0; i < count; ++i) {
    auto need = [&](std::size_t n) {
      if (!r.Has(n))
        Fail("Series Data: the block of %d bytes ends inside point %d of %d.", size, i, count);
    };
    TStoredPoint p;
    // Without stored X values the point's index is its first value: point 3 gets 3.0.
    double first = i;
    if (data.Flags & sdfXValues) {
      need(8);
      first = r.Double();
    }
    need(8);
    const double second = r.Double();
    // The first value belongs to the not-mandatory list: X of a vertical series, Y of a
    // horizontal one.
    p.X = YMandatory ? first : second;
    p.Y = YMandatory ? second : first;
    if (data.Flags & sdfColors) {
      need(4);
      p.Color = static_cast<TColor>(r.Int32());
    }
    if (data.Flags & sdfLabels) {
      need(1);
      // Byte 12 means a 12-byte label; byte 255 means the next four bytes give the length.
      std::int64_t length = r.Byte();
      if (length == kLongLabel) {
        need(4);
        length = r.Int32();
        if (length < 0) Fail("Series Data: negative label length %d at point %d.", int(length), i);
      }
      // The length is checked against what remains before Text copies that many bytes.
      need(std::size_t(length));
      p.Label = r.Text(std::size_t(length));
    }
    if (FurtherValueCount > 0) {
      need(8 * std::size_t(FurtherValueCount));
      p.FurtherValues.resize(FurtherValueCount);
      for (double& v : p.FurtherValues) v = r.Double();
    }
    if (data.Flags & sdfMarkPositions) {
      need(kMarkPositionSize);
      // Mark positions go to their own vector, one per point in point order.
      data.MarkPositions.push_back(ReadMarkPosition(r));
    }
    if (data.Flags & sdfPictures) {
      // A picture byte of 0 means no picture and is accepted.
      need(1);
      // What follows a picture is a whole stored component, which nothing here can read
      // or skip safely.
      if (r.Byte() != 0)
        Fail("Series Data: point %d holds a picture; stored pictures cannot be read.", i);
    }
    data.Points.push_back(std::move(p));
  }
  // Leftover bytes mean the count does not match the records, so the block is refused.
  if (r.Remaining() > 0)
    Fail("Series Data: %d byte(s) left over after the last point (count %d).",
         int(r.Remaining()), count);
  return data;
}

std::vector<std::uint8_t> WriteSeriesData(const TSeriesDataSource& Source) {
  // Mandatory and every further list are read at the same indices, so each must hold at least this
  // many values.
  const int count = Source.NotMandatory.Count();
  std::uint8_t flags = 0;
  // Without UseNotMandatory the X list is never stored and reading gives each point its index.
  if (Source.UseNotMandatory && count > 0 && !IsPlainSequence(Source.NotMandatory))
    flags |= sdfXValues;
  // False when the series has no colour list; a colour equal to the series colour is not an own
  // colour.
  if (AnyOwnColor(Source, count)) flags |= sdfColors;
  if (Source.Labels && Source.Labels->AnyNonEmpty()) flags |= sdfLabels;

  TBlockWriter w;
  w.Byte(flags);
  w.Int32(count);
  for (int i = 0; i < count; ++i) {
    // The field order here must match ReadSeriesData's loop.
    if (flags & sdfXValues) w.Double(Source.NotMandatory.GetValue(i));
    w.Double(Source.Mandatory.GetValue(i));
    if (flags & sdfColors) w.Int32(static_cast<std::int32_t>(StoredColor(*Source.Colors, i)));
    if (flags & sdfLabels) {
      // Always the long form, whatever the length: readers accept both.
      const std::string& label = Source.Labels->GetLabel(i);
      // Label "Jan" is written as 255, 03 00 00 00, then three bytes: eight bytes in all.
      w.Byte(kLongLabel);
      w.Int32(static_cast<std::int32_t>(label.size()));
      w.Text(label);
    }
    // The reader's FurtherValueCount must equal the number of lists written here, in the same
    // order.
    for (const RUzedoValueList* list : Source.FurtherLists) w.Double(list->GetValue(i));
  }
  return w.Take();
}

TDetailAggregate ReadSeriesDetail(std::span<const std::uint8_t> Block) {
  const int size = static_cast<int>(Block.size());
  if (Block.size() < kHeaderSize)
    Fail("Series Detail: the block of %d bytes is shorter than its 5-byte header.", size);
  TBlockReader r(Block);
  const std::uint8_t aggregate = r.Byte();
  const int count = r.Int32();
  // Values above daMax (4) are not a known aggregate.
  if (aggregate > daMax) Fail("Series Detail: unknown aggregate %d.", int(aggregate));
  if (count < 0) Fail("Series Detail: negative detail series count %d.", count);
  if (count > 0)
    Fail("Series Detail: %d detail series stored; stored detail series cannot be read.", count);
  if (r.Remaining() > 0)
    Fail("Series Detail: %d byte(s) left over after an empty detail list.", int(r.Remaining()));
  return static_cast<TDetailAggregate>(aggregate);
}

std::vector<std::uint8_t> WriteSeriesDetail(TDetailAggregate Aggregate) {
  TBlockWriter w;
  w.Byte(Aggregate);
  // Five bytes in all: the aggregate, then a count of 00 00 00 00.
  w.Int32(0);
  return w.Take();
}

}  // namespace rz
