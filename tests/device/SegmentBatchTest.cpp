// A batch of segments covers exactly the pixels of drawing each segment on its own with
// MoveTo and LineTo: random walks of many sizes and step lengths, with and without a
// clip (a rectangle, or an ellipse and a rectangle together), for the pens the batch
// writes directly (also given some columns as their pixels) and for those it hands on
// to the device (styles, alpha, XOR, wide).
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/device/SegmentBatch.h"

namespace rz::test {
namespace {

constexpr int kW = 120, kH = 90;

// A walk that mostly moves a pixel or none (dense data) and sometimes jumps far,
// leaving the bitmap now and then.
std::vector<TPoint> Walk(std::mt19937& rng, int count) {
  std::uniform_int_distribution<int> small(-1, 1), jump(-70, 70), kind(0, 19);
  std::vector<TPoint> p{{kW / 2, kH / 2}};
  while (int(p.size()) < count) {
    TPoint q = p.back();
    const int k = kind(rng);
    if (k == 0) {
      q = {q.X + jump(rng), q.Y + jump(rng)};
    } else if (k < 4) {
      q.X += small(rng);
      q.Y += 2 * small(rng);
    } else {
      q.Y += small(rng);
      q.X += k == 4 ? 1 : 0;
    }
    p.push_back(q);
  }
  return p;
}

struct TPenCase {
  const char* Name;
  TDevicePen Pen;
  int Rop2;
  bool Direct;
};

std::vector<TPenCase> Pens() {
  auto pen = [](TPenStyle style, int width, TColor colour, bool geometric = false) {
    TDevicePen p;
    p.Style = style;
    p.Width = width;
    p.Color = colour;
    p.Geometric = geometric;
    return p;
  };
  const TColor blue = RGBColor(0x44, 0x66, 0xA3);
  return {
      {"solid", pen(psSolid, 1, blue), rop2CopyPen, true},
      {"inside frame, width 0", pen(psInsideFrame, 0, blue), rop2CopyPen, true},
      {"dashed", pen(psDash, 1, blue), rop2CopyPen, false},
      {"alpha", pen(psSolid, 1, 0x800000FFu), rop2CopyPen, false},
      {"xor", pen(psSolid, 1, blue), rop2XorPen, false},
      {"3 pixels, round", pen(psSolid, 3, blue, true), rop2CopyPen, false},
  };
}

std::vector<TRegion> Clips() {
  std::vector<TRegion> clips(1);  // none
  clips.push_back(TRegion::FromRect(9, 7, 101, 77));
  clips.push_back(TRegion::Combine(TRegion::FromEllipse(5, 5, 80, 70), TRegion::FromRect(60, 40, 115, 88), rgnOr));
  return clips;
}

TEST(SegmentBatch, CoversExactlyThePixelsOfDrawingEachSegmentOnItsOwn) {
  std::mt19937 rng(2024);
  const std::vector<TRegion> clips = Clips();
  for (const TPenCase& pc : Pens()) {
    for (std::size_t c = 0; c < clips.size(); ++c) {
      for (int count : {2, 3, 7, 40, 300, 3000}) {
        SCOPED_TRACE(std::string(pc.Name) + ", clip " + std::to_string(c) + ", " + std::to_string(count) + " points");
        const std::vector<TPoint> walk = Walk(rng, count);
        TDeviceBitmap one(kW, kH), batched(kW, kH);
        TDeviceContext a(&one), b(&batched);
        for (TDeviceContext* dc : {&a, &b}) {
          dc->SelectPen(pc.Pen);
          dc->SetROP2(pc.Rop2);
          if (c > 0) dc->SelectClipRgn(&clips[c]);
        }
        EXPECT_EQ(TSegmentBatch::DirectPen(b), pc.Direct);
        for (std::size_t i = 1; i < walk.size(); ++i) {
          if (walk[i] == walk[i - 1]) continue;
          a.MoveTo(walk[i - 1].X, walk[i - 1].Y);
          a.LineTo(walk[i].X, walk[i].Y);
        }
        {
          TSegmentBatch batch(b);
          for (std::size_t i = 1; i < walk.size(); ++i)
            if (walk[i] != walk[i - 1]) batch.Add(walk[i - 1], walk[i]);
        }
        ASSERT_EQ(std::memcmp(one.Data(), batched.Data(), sizeof(TPixel) * kW * kH), 0);
        EXPECT_EQ(a.CurrentPosition(), b.CurrentPosition());
        // With a direct pen, every other vertical segment but the last may come as the
        // pixels it covers.
        TDeviceBitmap spans(kW, kH);
        TDeviceContext d(&spans);
        d.SelectPen(pc.Pen);
        d.SetROP2(pc.Rop2);
        if (c > 0) d.SelectClipRgn(&clips[c]);
        {
          TSegmentBatch batch(d);
          ASSERT_EQ(batch.Direct(), pc.Direct);
          if (!pc.Direct) continue;
          for (std::size_t i = 1; i < walk.size(); ++i) {
            const TPoint p = walk[i - 1], q = walk[i];
            if (p == q) continue;
            if (p.X == q.X && i % 2 == 0 && i + 1 < walk.size())
              batch.AddColumnPixels(p.X, q.Y > p.Y ? p.Y : q.Y + 1, q.Y > p.Y ? q.Y - 1 : p.Y);
            else
              batch.Add(p, q);
          }
        }
        ASSERT_EQ(std::memcmp(one.Data(), spans.Data(), sizeof(TPixel) * kW * kH), 0);
      }
    }
  }
}

}  // namespace
}  // namespace rz::test
