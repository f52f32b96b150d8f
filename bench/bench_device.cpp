// The raster device at the sizes the chart uses: a 497 x 250 buffer. A plain memcpy of
// the same buffer runs beside the drawing benchmarks as the yardstick.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/device/DeviceContext.h"
#include "platform/device/Graphics.h"

namespace rz {
namespace {

// Buffer size shared by every benchmark here.
constexpr int kW = 497, kH = 250;

void BM_MemcpyBuffer(benchmark::State& state) {
  // Both vectors hold kW x kH pixels, and the source is filled with one constant value.
  std::vector<TPixel> a(std::size_t(kW) * kH, 0x123456), b(a.size());
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), a.size() * sizeof(TPixel));
    // These two calls keep the copy in the timed loop rather than letting it be dropped as unused.
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemcpyBuffer);

void BM_FillBuffer(benchmark::State& state) {
  TDeviceBitmap bmp(kW, kH);
  TDeviceContext dc(&bmp);
  const TDeviceBrush brush{bsSolid, RGBColor(0xF0, 0xF0, 0xF0)};
  for (auto _ : state) {
    // Each iteration repaints the whole buffer with one solid colour.
    dc.FillRect(TRect{0, 0, kW, kH}, brush);
    benchmark::DoNotOptimize(bmp.Data());
  }
}
BENCHMARK(BM_FillBuffer);

// 1000 segments of length 20 in every direction, spread over the buffer.
std::vector<std::pair<TPoint, TPoint>> Segments() {
  std::vector<std::pair<TPoint, TPoint>> s;
  // Start points keep 20 pixels from every edge and segments are 20 long, so the ends stay inside
  // the buffer. For i = 1: start (57, 73), angle about 0.112, end (77, 75).
  for (int i = 0; i < 1000; ++i) {
    const double a = i * 0.7853981 / 7;
    const TPoint p{20 + (i * 37) % (kW - 40), 20 + (i * 53) % (kH - 40)};
    s.push_back({p, TPoint{p.X + int(std::lround(20 * std::cos(a))), p.Y + int(std::lround(20 * std::sin(a)))}});
  }
  return s;
}

// The pen is selected once, and each iteration draws all 1000 segments as MoveTo/LineTo pairs.
void DrawSegments(benchmark::State& state, const TDevicePen& pen) {
  TDeviceBitmap bmp(kW, kH);
  TDeviceContext dc(&bmp);
  dc.SelectPen(pen);
  const auto segs = Segments();
  for (auto _ : state) {
    for (const auto& [a, b] : segs) {
      dc.MoveTo(a.X, a.Y);
      dc.LineTo(b.X, b.Y);
    }
    benchmark::DoNotOptimize(bmp.Data());
  }
  // Items processed are segments, so the rate reads as segments per second.
  state.SetItemsProcessed(state.iterations() * std::int64_t(segs.size()));
}

void BM_Lines1px(benchmark::State& state) {
  TDevicePen pen;
  pen.Color = RGBColor(0x44, 0x66, 0xA3);
  DrawSegments(state, pen);
}
BENCHMARK(BM_Lines1px);

void BM_Lines3pxRound(benchmark::State& state) {
  TDevicePen pen;
  pen.Width = 3;
  // A 3-pixel geometric pen with round caps and joins.
  pen.Geometric = true;
  pen.EndCap = pecRound;
  pen.Join = pjRound;
  pen.Color = RGBColor(0x44, 0x66, 0xA3);
  DrawSegments(state, pen);
}
BENCHMARK(BM_Lines3pxRound);

void BM_Text25Labels(benchmark::State& state) {
  TDeviceBitmap bmp(kW, kH);
  TDeviceContext dc(&bmp);
  TDeviceFont font;
  font.FaceName = "Arial";
  font.Height = TFont::SizeToHeight(8, 96);
  dc.SelectFont(font);
  dc.SetBkMode(bkTransparent);
  dc.SetTextAlign(taCenter | taTop);
  std::vector<std::string> labels;
  // Every label not a multiple of three gets ".5": i = 1 gives "25.5", i = 3 gives "75".
  for (int i = 0; i < 25; ++i) labels.push_back(std::to_string(i * 25) + (i % 3 ? ".5" : ""));
  for (auto _ : state) {
    // Labels run from x 30 to 462 in steps of 18, on five rows from y 200 up to 120.
    for (int i = 0; i < 25; ++i) dc.TextOut(30 + i * 18, 200 - (i % 5) * 20, labels[std::size_t(i)]);
    benchmark::DoNotOptimize(bmp.Data());
  }
  state.SetItemsProcessed(state.iterations() * 25);
}
BENCHMARK(BM_Text25Labels);

}  // namespace
}  // namespace rz
