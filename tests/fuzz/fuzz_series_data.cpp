// The stored series blocks Data and Detail. The first byte chooses how the block is read
// (vertical or horizontal series, how many further value lists); the rest is the block.
// Whatever decodes must survive a round trip bit for bit: decoded points written again
// decode to the same points, those bytes write again unchanged, and a line series that
// reads a block writes bytes that it reads back into the same bytes.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "chart/core/ChartException.h"
#include "chart/series/LineSeries.h"
#include "chart/values/SeriesData.h"

namespace {

using namespace rz;

class TOwner : public IValueListOwner {
 public:
  TChartValueLists& ValuesList() override { return Lists; }
  void NotifyValueChange(TValueChange, int) override {}
  void SwapValueIndex(int, int) override {}
  void Repaint() override {}
  void CheckDataSource() override {}
  TChartValueLists Lists;
};

bool Same(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

void Check(bool ok) {
  if (!ok) std::abort();
}

// The lists of a series holding Data's points in stored order, written back.
std::vector<std::uint8_t> Rewrite(const TStoredSeriesData& data, bool yMandatory, int further) {
  TOwner owner;
  RUzedoValueList x(&owner, "X"), y(&owner, "Y");
  std::vector<std::unique_ptr<RUzedoValueList>> more;
  for (int k = 0; k < further; ++k) more.push_back(std::make_unique<RUzedoValueList>(&owner, "V"));
  TLabelsList labels(&owner);
  std::vector<TColor> colors;
  for (std::size_t i = 0; i < data.Points.size(); ++i) {
    const TStoredPoint& p = data.Points[i];
    const int at = int(i);
    x.InsertValue(at, p.X);
    y.InsertValue(at, p.Y);
    for (int k = 0; k < further; ++k) more[std::size_t(k)]->InsertValue(at, p.FurtherValues[std::size_t(k)]);
    colors.push_back(p.Color);
    if (!p.Label.empty()) labels.SetLabel(at, p.Label);
  }
  std::vector<const RUzedoValueList*> furtherLists;
  for (auto& l : more) furtherLists.push_back(l.get());
  const TSeriesDataSource source{yMandatory ? x : y, yMandatory ? y : x, furtherLists, true, &colors,
                                 clDefault, &labels};
  return WriteSeriesData(source);
}

bool SamePoints(const TStoredSeriesData& a, const TStoredSeriesData& b) {
  if (a.Points.size() != b.Points.size()) return false;
  for (std::size_t i = 0; i < a.Points.size(); ++i) {
    const TStoredPoint &p = a.Points[i], &q = b.Points[i];
    if (!Same(p.X, q.X) || !Same(p.Y, q.Y) || p.Color != q.Color || p.Label != q.Label) return false;
    if (p.FurtherValues.size() != q.FurtherValues.size()) return false;
    for (std::size_t k = 0; k < p.FurtherValues.size(); ++k)
      if (!Same(p.FurtherValues[k], q.FurtherValues[k])) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (Size == 0) return 0;
  const bool yMandatory = (Data[0] & 1) == 0;
  const int further = (Data[0] >> 1) & 3;
  const std::span<const std::uint8_t> block(Data + 1, Size - 1);

  try {
    ReadSeriesDetail(block);
  } catch (const ChartException&) {
  }

  TStoredSeriesData data;
  try {
    data = ReadSeriesData(block, yMandatory, further);
  } catch (const ChartException&) {
    return 0;
  }
  const std::vector<std::uint8_t> written = Rewrite(data, yMandatory, further);
  TStoredSeriesData again;
  try {
    again = ReadSeriesData(written, yMandatory, further);
  } catch (const ChartException&) {
    std::abort();  // what the writer writes, the reader must read
  }
  Check(SamePoints(data, again));
  Check(Rewrite(again, yMandatory, further) == written);

  // The real reader: a line series sorts the points by X on reading; what it writes is
  // stable from then on, NaN X values included.
  if (yMandatory && further == 0) {
    TLineSeries a(nullptr), b(nullptr);
    a.ReadPoints(std::vector<std::uint8_t>(block.begin(), block.end()));
    Check(a.Count() == int(data.Points.size()));
    const std::vector<std::uint8_t> first = a.WritePoints();
    b.ReadPoints(first);
    Check(b.WritePoints() == first);
  }
  return 0;
}
