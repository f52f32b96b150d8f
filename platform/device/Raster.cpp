/*
 * Writes pixels into a device bitmap under a clip region, a binary raster operation and alpha. The
 * constructor narrows the drawing box to the bitmap bounds intersected with the clip bounds, and
 * records whether the clip is more than one rectangle. Span, FillRect and FillRegion cut rows to
 * that box, then to the region's row spans when the clip is complex. They then hand the clipped
 * work to RawSpan or FillColumns, which write with no further checks. Opaque solid copies are
 * stored directly; everything else passes through Put, which applies the raster operation and then
 * blends by alpha.
 */
#include "platform/device/Raster.h"

#include <algorithm>

namespace rz {

// A top byte of 0 is plain opaque colour. A top byte of 0xFF with a low part no larger than 0x1E
// is resolved as a system colour and is opaque. Any other top byte becomes the alpha, so a top
// byte of 0x80 gives alpha 128.
TDeviceColor ResolveDeviceColor(TColor c) {
  const unsigned top = c >> 24;
  if (top == 0) return {ColorToPixel(c), 255};
  if (top == 0xFF && (c & 0x00FFFFFFu) <= 0x1E) return {ColorToPixel(ResolveSystemColor(c)), 255};
  return {ColorToPixel(c & 0x00FFFFFFu), std::uint8_t(top)};
}

bool HatchHit(TBrushStyle style, int x, int y) {
  // An 8 x 8 cell anchored at the bitmap origin; & 7 also works for negative values.
  const int cx = x & 7, cy = y & 7;
  switch (style) {
    case bsSolid: return true;
    case bsClear: return false;
    // Hatch lines sit on the last row or column of each cell; bsBDiagonal hits (3, 4) because 3 +
    // 4 == 7.
    case bsHorizontal: return cy == 7;
    case bsVertical: return cx == 7;
    case bsFDiagonal: return cx == cy;
    case bsBDiagonal: return cx + cy == 7;
    case bsCross: return cx == 7 || cy == 7;
    case bsDiagCross: return cx == cy || cx + cy == 7;
  }
  return false;
}

TRasterTarget::TRasterTarget(TDeviceBitmap& bitmap, const TRegion* clip, int rop2)
    : FBitmap(bitmap), FPixels(bitmap.Data()), FClip(clip), FComplex(false), FRop(rop2 >= 1 && rop2 <= 16 ? rop2 : 13) {
  FBox = TRect{0, 0, bitmap.Width(), bitmap.Height()};
  if (clip) {
    const TRect c = clip->Bounds();
    FBox = TRect{std::max(FBox.Left, c.Left), std::max(FBox.Top, c.Top),
                 std::min(FBox.Right, c.Right), std::min(FBox.Bottom, c.Bottom)};
    // An empty clip empties the box even where its bounds would overlap the bitmap.
    if (clip->IsEmpty()) FBox = {};
    FComplex = !clip->IsRect();
  }
  if (FBox.IsEmpty()) FBox = {};
}

void TRasterTarget::RawSpan(int y, int x0, int x1, const TPaint& paint) {
  TPixel* row = Row(y);
  if (paint.Hatch == bsSolid) {
    const TDeviceColor c = paint.Fore;
    // The direct fill applies only in copy mode with an opaque colour; otherwise Put applies the
    // operation and alpha to each pixel.
    if (FRop == 13 && c.Alpha == 255) {
      FillPixels(row + x0, std::size_t(x1 - x0), c.Pixel);
    } else {
      for (int x = x0; x < x1; ++x) Put(row[x], c);
    }
    return;
  }
  // Hatch misses take Back only when HasBack; otherwise the pixel is left as it was.
  for (int x = x0; x < x1; ++x) {
    if (HatchHit(paint.Hatch, x, y))
      Put(row[x], paint.Fore);
    else if (paint.HasBack)
      Put(row[x], paint.Back);
  }
}

void TRasterTarget::Span(int y, int x0, int x1, const TPaint& paint) {
  if (y < FBox.Top || y >= FBox.Bottom) return;
  x0 = std::max(x0, FBox.Left);
  x1 = std::min(x1, FBox.Right);
  if (x0 >= x1) return;
  if (!FComplex) {
    RawSpan(y, x0, x1, paint);
    return;
  }
  // Row spans are sorted, so those ending before x0 are skipped and the loop stops at the first
  // one starting at or after x1.
  const auto* spans = FClip->RowSpans(y);
  if (!spans) return;
  for (const TRegion::TSpan& s : *spans) {
    if (s.Right <= x0) continue;
    if (s.Left >= x1) break;
    RawSpan(y, std::max(x0, s.Left), std::min(x1, s.Right), paint);
  }
}

void TRasterTarget::FillRegion(const TRegion& rgn, const TPaint& paint) {
  if (FBox.IsEmpty()) return;
  // The direct path skips Span entirely, so it is taken only when the clip is a single rectangle
  // that the box already represents.
  const bool plain = !FComplex && PlainCopy(paint);
  for (const TRegion::TBand& b : rgn.Bands()) {
    // A band outside the box gives y0 >= y1, and both branches then do nothing.
    const int y0 = std::max(b.Top, FBox.Top), y1 = std::min(b.Bottom, FBox.Bottom);
    if (plain) {
      // Every row of a band has the same spans: cut them to the box once.
      for (const TRegion::TSpan& s : b.Spans) {
        const int x0 = std::max(s.Left, FBox.Left), x1 = std::min(s.Right, FBox.Right);
        if (x0 < x1) FillColumns(y0, y1, x0, x1, paint.Fore.Pixel);
      }
      continue;
    }
    for (int y = y0; y < y1; ++y)
      for (const TRegion::TSpan& s : b.Spans) Span(y, s.Left, s.Right, paint);
  }
}

void TRasterTarget::FillRect(const TRect& r, const TPaint& paint) {
  const int y0 = std::max(r.Top, FBox.Top), y1 = std::min(r.Bottom, FBox.Bottom);
  if (!FComplex && PlainCopy(paint)) {
    const int x0 = std::max(r.Left, FBox.Left), x1 = std::min(r.Right, FBox.Right);
    if (x0 < x1) FillColumns(y0, y1, x0, x1, paint.Fore.Pixel);
    return;
  }
  // Span does the horizontal cut and any region test.
  for (int y = y0; y < y1; ++y) Span(y, r.Left, r.Right, paint);
}

void TRasterTarget::FillColumns(int y0, int y1, int x0, int x1, TPixel v) {
  // A one-pixel-wide fill uses Column, which steps down by the stride.
  if (x1 - x0 == 1) {
    Column(x0, y0, y1, {v, 255});
    return;
  }
  const std::size_t n = std::size_t(x1 - x0), stride = std::size_t(FBitmap.Stride());
  // No row pointer is formed when the range is empty, so y0 is never read outside the bitmap.
  TPixel* p = y0 < y1 ? Row(y0) + x0 : nullptr;
  for (int y = y0; y < y1; ++y, p += stride) FillPixels(p, n, v);
}

}  // namespace rz
