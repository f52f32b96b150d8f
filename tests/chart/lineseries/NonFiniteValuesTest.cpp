// NaN and infinite values: null points that keep their stored bits but take no part in
// the axes' ranges, the picture or the hit tests.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "LineSeriesFixture.h"
#include "chart/values/SeriesData.h"

namespace rz::test {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// A quiet NaN with a payload and a negative one: the bits must survive, not just "a NaN".
const double kNaN = std::bit_cast<double>(std::uint64_t{0x7FF8000000000123});
const double kNegNaN = std::bit_cast<double>(std::uint64_t{0xFFF8000000000000});

class NonFiniteValues : public LineSeriesFixture {
 protected:
  NonFiniteValues() {
    std::vector<double> y = Wave();
    y[5] = kNaN;
    y[9] = kInf;
    y[14] = -kInf;
    y[20] = kNegNaN;
    Fill(*series, y);
  }
  static bool Finite(const TRecordingCanvas::TSegment& s) {
    for (int v : {s.A.X, s.A.Y, s.B.X, s.B.Y})
      if (std::abs(v) >= 32767) return false;
    return true;
  }
};

TEST_F(NonFiniteValues, TheAxesAndTheStatisticsTakeOnlyTheFiniteValues) {
  double lo = 1e300, hi = -1e300;
  for (int i = 0; i < 25; ++i)
    if (std::isfinite(series->YValues()[i])) {
      lo = std::min(lo, series->YValues()[i]);
      hi = std::max(hi, series->YValues()[i]);
    }
  EXPECT_EQ(series->YValues().MinValue(), lo);
  EXPECT_EQ(series->YValues().MaxValue(), hi);
  EXPECT_TRUE(std::isfinite(series->YValues().Total()));
  Draw();
  const RUzedoAxis& left = chart.LeftAxis();
  EXPECT_TRUE(std::isfinite(left.Minimum()) && std::isfinite(left.Maximum()));
  EXPECT_LE(left.Minimum(), lo);
  EXPECT_GE(left.Maximum(), hi);
  EXPECT_LT(left.Maximum() - left.Minimum(), 2 * (hi - lo));
  // A list of nothing but such values has the statistics of an empty one.
  TLineSeries only(nullptr);
  only.AddY(kNaN);
  only.AddY(kInf);
  EXPECT_EQ(only.YValues().MinValue(), 0);
  EXPECT_EQ(only.YValues().MaxValue(), 0);
}

TEST_F(NonFiniteValues, ArePointsWithoutAPlaceWhateverTheNullStyle) {
  for (int i : {5, 9, 14, 20}) EXPECT_TRUE(series->IsNull(i)) << i;
  EXPECT_FALSE(series->IsNull(4));
  // Runs 0-4, 6-8, 10-13, 15-19, 21-24 as gaps; joined over the missing points otherwise.
  const struct {
    TTreatNullsStyle Style;
    std::size_t Segments;
  } cases[] = {{tnDontPaint, 4 + 2 + 3 + 4 + 3}, {tnSkip, 20}, {tnIgnore, 20}};
  for (const auto& c : cases) {
    series->SetTreatNulls(c.Style);
    const auto& segments = Draw();
    EXPECT_EQ(segments.size(), c.Segments) << c.Style;
    for (const auto& s : segments) EXPECT_TRUE(Finite(s)) << c.Style;
  }
}

TEST_F(NonFiniteValues, NothingIsHitWhereSuchAPointWouldBe) {
  Draw();
  // Segments 4 (to point 5) and 5 (from it) do not exist; point 4 is still found.
  const TPoint p4{series->CalcXPos(4), series->CalcYPos(4)};
  const TPoint p6{series->CalcXPos(6), series->CalcYPos(6)};
  EXPECT_EQ(series->Clicked(p4.X, p4.Y), 4);
  for (int x = p4.X + 2; x < p6.X - 1; ++x)
    for (int y = chart.ChartRect.Top; y <= chart.ChartRect.Bottom; ++y)
      ASSERT_EQ(series->Clicked(x, y), -1) << x << "," << y;
}

TEST(StoredNonFiniteValues, KeepTheirBitsAndMinusZeroStaysMinusZero) {
  auto block = [](std::uint8_t flags, const std::vector<double>& values) {
    std::vector<std::uint8_t> b{flags};
    const int count = int(values.size()) / (flags & sdfXValues ? 2 : 1);
    for (int k = 0; k < 4; ++k) b.push_back(std::uint8_t(count >> (8 * k)));
    for (double v : values)
      for (int k = 0; k < 8; ++k) b.push_back(std::uint8_t(std::bit_cast<std::uint64_t>(v) >> (8 * k)));
    return b;
  };
  const std::vector<std::vector<std::uint8_t>> blocks = {
      block(0, {1.5, kNaN, kInf, -kInf, kNegNaN, -0.0}),
      // X, Y pairs: -0.0 as the first X is not the plain index 0.
      block(sdfXValues, {-0.0, 1, 1, 2, 2, kNaN}),
      block(0, {-0.0, 5}),
      // Several NaN X values keep their order: they lie before every number.
      block(sdfXValues, {kNaN, 1, kNegNaN, 2, -kInf, 3, 0.5, 4}),
  };
  for (const auto& b : blocks) {
    TLineSeries s(nullptr);
    s.ReadPoints(b);
    EXPECT_EQ(s.WritePoints(), b);
  }
  // A number read after a NaN X goes after it, in the numbers' order.
  TLineSeries s(nullptr);
  s.ReadPoints(block(sdfXValues, {3, 30, kNaN, 0, 1, 10, 2, 20}));
  const double xs[] = {s.XValues().GetValue(0), s.XValues().GetValue(1), s.XValues().GetValue(2), s.XValues().GetValue(3)};
  EXPECT_TRUE(std::isnan(xs[0]));
  EXPECT_EQ((std::vector<double>{xs[1], xs[2], xs[3]}), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(s.YValues().GetValue(1), 10);
}

}  // namespace
}  // namespace rz::test
