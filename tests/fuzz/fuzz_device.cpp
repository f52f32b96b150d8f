// The raster device driven by random call sequences: wild coordinates and sizes, every
// pen style, width, cap and join, every raster operation, brushes, clip regions, UTF-8
// text in any size and angle, copies and blends, on bitmaps from 0 x 0 to 64 x 64.
// Bitmaps are small and nothing is set up per input but the bitmap itself, so that an
// execution costs what the calls cost; every call must keep to the bitmap (the sanitizers
// watch) and finish at a cost bounded by it (a slow input is a finding: -timeout).
#include <fuzzer/FuzzedDataProvider.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/device/DeviceContext.h"

namespace {

using namespace rz;

int Wild(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange(0, 9)) {
    case 0: return INT_MIN;
    case 1: return INT_MAX;
    case 2: return in.PickValueInArray({-32768, -32767, 32767, 32768, 1 << 29, -(1 << 29), 1 << 30, -(1 << 30)});
    case 3: return in.ConsumeIntegral<int>();
    default: return in.ConsumeIntegralInRange(-16, 80);  // mostly around the bitmap
  }
}

int Size(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange(0, 7)) {
    case 0: return Wild(in);
    case 1: return in.PickValueInArray({0, 1, 2, 3, 4, 5, 8, 13, 100, 1000, 1 << 16, 1 << 30, INT_MAX});
    default: return in.ConsumeIntegralInRange(0, 6);
  }
}

TColor Color(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0: return in.ConsumeIntegral<std::uint32_t>();  // alpha, system and special colours too
    case 1: return in.PickValueInArray<TColor>({clNone, clDefault, 0xFF00000F, 0x800000FF});
    default: return in.ConsumeIntegral<std::uint32_t>() & 0xFFFFFF;
  }
}

TPoint Point(FuzzedDataProvider& in) { return {Wild(in), Wild(in)}; }

TRect Rect(FuzzedDataProvider& in) { return {Wild(in), Wild(in), Wild(in), Wild(in)}; }

std::vector<TPoint> Points(FuzzedDataProvider& in) {
  std::vector<TPoint> p(in.ConsumeIntegralInRange<std::size_t>(0, 12));
  for (TPoint& q : p) q = Point(in);
  return p;
}

int Near(FuzzedDataProvider& in) { return in.ConsumeIntegralInRange(-16, 80); }

// Clip regions. A region made from a shape keeps up to 2^17 pixels around the origin,
// whatever bitmap it will clip: shapes with wild coordinates cost a quarter of a million
// rows each, which says nothing about the device and made this target crawl (15 runs a
// second). Shape regions stay near the bitmap; rectangles, combinations and offsets,
// which cost nothing per row, take wild values.
TRegion Region(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange(0, 4)) {
    case 0: return TRegion(Rect(in));
    case 1: return TRegion::FromRoundRect(Near(in), Near(in), Near(in), Near(in), Size(in), Size(in));
    case 2: return TRegion::FromEllipse(Near(in), Near(in), Near(in), Near(in));
    case 3: {
      std::vector<TPoint> p(in.ConsumeIntegralInRange<std::size_t>(0, 12));
      for (TPoint& q : p) q = {Near(in), Near(in)};
      return TRegion::FromPolygon(p.data(), int(p.size()), in.ConsumeBool());
    }
    default: {
      TRegion a(Rect(in));
      a.CombineWith(TRegion(Rect(in)), TRegionOp(in.ConsumeIntegralInRange(1, 5)));
      a.Offset(Wild(in), Wild(in));
      return a;
    }
  }
}

TDevicePen Pen(FuzzedDataProvider& in) {
  TDevicePen p;
  p.Style = TPenStyle(in.ConsumeIntegralInRange(0, int(psAlternate)));
  p.Width = Size(in);
  p.Color = Color(in);
  p.Geometric = in.ConsumeBool();
  p.EndCap = TPenEndCap(in.ConsumeIntegralInRange(0, int(pecFlat)));
  p.Join = TPenJoin(in.ConsumeIntegralInRange(0, int(pjMitre)));
  const std::size_t dashes = in.ConsumeIntegralInRange<std::size_t>(0, 5);
  for (std::size_t i = 0; i < dashes; ++i)
    p.UserDashes.push_back(in.ConsumeBool() ? in.ConsumeIntegralInRange(0u, 8u) : in.ConsumeIntegral<unsigned>());
  return p;
}

TDeviceFont Font(FuzzedDataProvider& in) {
  TDeviceFont f;
  f.FaceName = in.PickValueInArray({"Arial", "Courier New", "Times New Roman", "", "NoSuchFace"});
  f.Height = in.ConsumeIntegralInRange(0, 5) == 0 ? Wild(in) : in.ConsumeIntegralInRange(-40, 40);
  f.Weight = in.PickValueInArray({0, 400, 700, 1000});
  f.Italic = in.ConsumeBool();
  f.Underline = in.ConsumeBool();
  f.StrikeOut = in.ConsumeBool();
  f.Escapement = in.ConsumeBool() ? 0 : Wild(in);
  f.Quality = in.PickValueInArray({dfqDefault, dfqNonAntialiased, dfqAntialiased, dfqClearType});
  return f;
}

void Step(FuzzedDataProvider& in, TDeviceContext& dc, TDeviceBitmap& other) {
  switch (in.ConsumeIntegralInRange(0, 31)) {
    case 0: dc.SelectPen(Pen(in)); break;
    case 1: dc.SelectBrush(TDeviceBrush{TBrushStyle(in.ConsumeIntegralInRange(0, int(bsDiagCross))), Color(in)}); break;
    case 2: dc.SelectFont(Font(in)); break;
    case 3: dc.SetROP2(in.ConsumeIntegralInRange(0, 17)); break;
    case 4: dc.SetBkMode(in.ConsumeIntegralInRange(0, 3)); break;
    case 5: dc.SetBkColor(Color(in)); dc.SetTextColor(Color(in)); break;
    case 6: dc.SetTextAlign(in.ConsumeIntegralInRange(0u, 31u)); break;
    case 7: dc.SetTextCharacterExtra(Wild(in)); break;
    case 8: dc.MoveTo(Wild(in), Wild(in)); break;
    case 9: dc.LineTo(Wild(in), Wild(in)); break;
    case 10: { const auto p = Points(in); dc.Polyline(p.data(), int(p.size())); break; }
    case 11: { const auto p = Points(in); dc.Polygon(p.data(), int(p.size())); break; }
    case 12: dc.Rectangle(Wild(in), Wild(in), Wild(in), Wild(in)); break;
    case 13: dc.RoundRect(Wild(in), Wild(in), Wild(in), Wild(in), Wild(in), Wild(in)); break;
    case 14: dc.Ellipse(Wild(in), Wild(in), Wild(in), Wild(in)); break;
    case 15: dc.FillRect(Rect(in)); break;
    case 16: dc.PaintRgn(Region(in)); break;
    case 17: dc.SetPixel(Wild(in), Wild(in), Color(in)); break;
    case 18: dc.GetPixel(Wild(in), Wild(in)); break;
    case 19: {
      const std::string text = in.ConsumeRandomLengthString(24);
      dc.TextOut(Wild(in), Wild(in), text);
      break;
    }
    case 20: dc.GetTextExtent(in.ConsumeRandomLengthString(24)); dc.GetTextMetrics(); break;
    case 21: dc.BitBlt(Wild(in), Wild(in), Size(in), Size(in), other, Wild(in), Wild(in),
                       TBlitOp(in.ConsumeIntegralInRange(0, int(boWhiteness)))); break;
    case 22: dc.BitBlt(Wild(in), Wild(in), Size(in), Size(in), dc, Wild(in), Wild(in),
                       TBlitOp(in.ConsumeIntegralInRange(0, int(boWhiteness)))); break;
    case 23: dc.AlphaBlend(Wild(in), Wild(in), Size(in), Size(in), other, Wild(in), Wild(in), Size(in), Size(in),
                           in.ConsumeIntegral<std::uint8_t>()); break;
    case 24: dc.AlphaBlend(Wild(in), Wild(in), Size(in), Size(in), dc, Wild(in), Wild(in), Size(in), Size(in),
                           in.ConsumeIntegral<std::uint8_t>()); break;
    case 25: dc.StretchBlt(Wild(in), Wild(in), Size(in), Size(in), other, Wild(in), Wild(in), Size(in), Size(in)); break;
    case 26: dc.DrawFrameControl(Rect(in), in.ConsumeBool() ? fckCheckBox : fckRadio, in.ConsumeBool()); break;
    case 27: { const TRegion r = Region(in); dc.SelectClipRgn(in.ConsumeBool() ? &r : nullptr); break; }
    case 28: { const TRegion r = Region(in); dc.ExtSelectClipRgn(&r, TRegionOp(in.ConsumeIntegralInRange(1, 5))); break; }
    case 29: dc.IntersectClipRect(Rect(in)); break;
    case 30: dc.ExcludeClipRect(Rect(in)); break;
    default: { TRegion r; dc.GetClipRgn(r); dc.ClipBox(); break; }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  FuzzedDataProvider in(Data, Size);
  TDeviceBitmap bitmap(in.ConsumeIntegralInRange(0, 64), in.ConsumeIntegralInRange(0, 64));
  TDeviceBitmap other(in.ConsumeIntegralInRange(0, 16), in.ConsumeIntegralInRange(0, 16));
  other.Fill(0x123456);
  TDeviceContext dc(&bitmap);
  for (int steps = 0; steps < 64 && in.remaining_bytes() > 0; ++steps) Step(in, dc, other);
  return 0;
}
