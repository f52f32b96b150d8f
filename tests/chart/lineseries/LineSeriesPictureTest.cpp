// A chart with a few line series drawn into pixels: thick lines, gaps, markers and a
// half-transparent line, checked where they are flat, and written as a PNG to look at
// (RUZEDO_LINESERIES_PNG names the file; the test temporary directory otherwise).
#include <cstdlib>
#include <string>

#include "LineSeriesFixture.h"
#include "platform/backend/headless/PngWriter.h"

namespace rz::test {
namespace {

class LineSeriesPicture : public LineSeriesFixture {
 protected:
  TColor At(int x, int y) { return PixelToColor(window.Pixels().At(x, y)); }
  static int Channel(TColor c, int shift) { return int((c >> shift) & 0xFF); }
};

TEST_F(LineSeriesPicture, SeveralSeriesDrawnIntoPixels) {
  // series (first): a wave, 1 pixel.
  Fill(*series, Wave());
  // thick: 3 pixels wide, flat from point 5 to point 8.
  auto* thick = AddSeries();
  for (int i = 0; i < 25; ++i) thick->AddY(i >= 5 && i <= 8 ? 250 : 180 + 6 * i);
  thick->LinePen().SetWidth(3);
  // gappy: flat at 420 with a null at 12 that leaves a gap, half transparent.
  auto* gappy = AddSeries();
  for (int i = 0; i < 25; ++i) gappy->AddY(420);
  gappy->SetNull(12);
  gappy->SetTransparency(50);
  // marked: few points with their squares.
  auto* marked = AddSeries();
  for (int i = 0; i < 25; i += 4) marked->AddXY(i, 460 - 8 * i);
  marked->Pointer().SetVisible(true);
  // Grid lines would cross the half-transparent line and its gap.
  chart.LeftAxis().Grid().Hide();
  chart.BottomAxis().Grid().Hide();
  Draw();

  // The thick line covers three rows around its flat part, and no more.
  const int tx = (Pixel(5, thick).X + Pixel(6, thick).X) / 2, ty = Pixel(5, thick).Y;
  for (int dy = -1; dy <= 1; ++dy) EXPECT_EQ(At(tx, ty + dy), thick->SeriesColor()) << dy;
  EXPECT_NE(At(tx, ty - 2), thick->SeriesColor());
  EXPECT_NE(At(tx, ty + 2), thick->SeriesColor());

  // The half-transparent line lies halfway between its colour and the background, and
  // shows nothing between points 11 and 13.
  const int gy = Pixel(3, gappy).Y;
  const TColor back = At(Pixel(3, gappy).X, gy - 4);
  const TColor mixed = At((Pixel(3, gappy).X + Pixel(4, gappy).X) / 2, gy);
  for (int shift : {0, 8, 16}) {
    const int want = (Channel(gappy->SeriesColor(), shift) + Channel(back, shift)) / 2;
    EXPECT_NEAR(Channel(mixed, shift), want, 2) << shift;
  }
  for (int x = Pixel(11, gappy).X + 1; x < Pixel(13, gappy).X; ++x) EXPECT_EQ(At(x, gy), back) << x;

  // A marker: a 9 x 9 square with a black frame, filled with the series' colour.
  const TPoint m = Pixel(2, marked);
  EXPECT_EQ(At(m.X - 4, m.Y - 4), clBlack);
  EXPECT_EQ(At(m.X + 4, m.Y + 4), clBlack);
  EXPECT_EQ(At(m.X - 2, m.Y + 2), marked->SeriesColor());

  const char* env = std::getenv("RUZEDO_LINESERIES_PNG");
  const std::string path = env && *env ? env : ::testing::TempDir() + "line_series.png";
  std::string error;
  EXPECT_TRUE(WritePng(path, window.Pixels(), &error)) << error;
}

}  // namespace
}  // namespace rz::test
