/*
 * Draws lines, shapes, pixels and clip changes into a bitmap, using the pen, brush, raster
 * operation, background and clip held in the context. TDeviceRaster turns that state into a
 * TRasterTarget and a TPaint. Each primitive then branches on the pen kind: no outline, a cosmetic
 * one-pixel line drawn by the line rasteriser, or a wide stroke that StrokePath builds into a scan
 * converter. Most shapes work out their outline region first and fill only the part outside it, so
 * ROP2 meets those pixels once. SelectPen and MoveTo reset the style phase that Polyline advances,
 * and the optional clip region counts as the whole bitmap when absent.
 */
#include "platform/device/DeviceContext.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "platform/device/DeviceRaster.h"
#include "platform/device/LineRaster.h"
#include "platform/device/RegionShapes.h"
#include "platform/device/ScanConverter.h"
#include "platform/device/StrokeCache.h"
#include "platform/device/Stroker.h"

namespace rz {

// ---- glue

TRasterTarget TDeviceRaster::Target(TDeviceContext& dc, bool useRop) {
  // A context with no bitmap still gets a target, built over this static empty bitmap; the drawing
  // methods also test FTarget before they get here.
  static TDeviceBitmap empty;
  // With useRop false the target copies, which is how FillRect and SetPixel ignore ROP2.
  return TRasterTarget(dc.FTarget ? *dc.FTarget : empty, Clip(dc), useRop ? dc.FRop2 : rop2CopyPen);
}

TPaint TDeviceRaster::PenPaint(const TDeviceContext& dc) {
  return TPaint::Solid(ResolveDeviceColor(dc.FPen.Color));
}

bool TDeviceRaster::BrushPaint(const TDeviceContext& dc, const TDeviceBrush& brush, TPaint& out) {
  // False tells callers to skip the fill altogether, not to paint something transparent.
  if (brush.Style == bsClear) return false;
  out = TPaint::Solid(ResolveDeviceColor(brush.Color));
  // Hatched brushes keep the hatch in the brush colour; gaps get the background colour only in
  // opaque mode.
  if (brush.Style != bsSolid) {
    out.Hatch = brush.Style;
    out.HasBack = dc.FBkMode == bkOpaque;
    out.Back = ResolveDeviceColor(dc.FBkColor);
  }
  return true;
}

// Keeps the pixels of r that have at least one of their four neighbours outside r. e ends as the
// pixels whose four neighbours all lie in r, and r minus e is the rim. For a 3 x 3 square, e is
// the centre pixel and the rim is the other 8.
TRegion RegionRim(const TRegion& r) {
  TRegion e = r;
  const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (const auto& o : d) {
    TRegion s = r;
    s.Offset(o[0], o[1]);
    e.CombineWith(s, rgnAnd);
  }
  return TRegion::Combine(r, e, rgnDiff);
}

namespace {

// Coordinates clamped to plus or minus 2^29 leave ample headroom below INT_MAX, so adding pen
// widths or subtracting 1 cannot overflow.
constexpr int kFarAway = 1 << 29;

enum class TPenKind { None, Cosmetic, Wide };

// Wider than any bitmap the device draws into, twice over: a wider pen could only show
// more of shapes far outside, and the stroke arithmetic stays well inside its types.
constexpr int kMaxPenWidth = 1 << 16;

// A width of zero or below counts as 1.
int PenWidth(const TDevicePen& p) { return std::clamp(p.Width, 1, kMaxPenWidth); }

TPenKind KindOf(const TDevicePen& p) {
  if (p.Style == psClear) return TPenKind::None;
  // A geometric pen is always Wide, even at width 1; a non-geometric pen of width 0 or 1 is
  // Cosmetic.
  if (p.Geometric || p.Width >= 2) return TPenKind::Wide;
  return TPenKind::Cosmetic;
}

// Geometric pens keep their caps, joins and style; a plain pen wider than one pixel is
// solid with round ends, as the classic device draws it.
TStrokeStyle StrokeOf(const TDevicePen& p) {
  TStrokeStyle s;
  s.Width = PenWidth(p);
  if (p.Geometric) {
    s.Cap = p.EndCap;
    s.Join = p.Join;
    s.Dashes = GeometricDashes(p.Style, s.Width, p.UserDashes);
  }
  return s;
}

TRect Grow(const TRect& r, int d) {
  // An empty rectangle is returned as it is, so growing it cannot make it non-empty.
  if (r.IsEmpty()) return r;
  return TRect{r.Left - d, r.Top - d, r.Right + d, r.Bottom + d};
}

void Normalise(int& l, int& t, int& r, int& b) {
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
}

TPointFloat F(TPoint p) { return {double(p.X), double(p.Y)}; }

// Pixels of the cosmetic lines along points (closed when asked), as a region.
TRegion LinePixels(const TPoint* pts, int count, bool closed, const TRect& box) {
  std::vector<TPoint> px;
  // A closed path gets one more segment, which wraps through the modulo: with 3 points it draws
  // 0-1, 1-2 and 2-0.
  const int segs = closed ? count : count - 1;
  for (int i = 0; i < segs; ++i)
    ForEachLinePixel(pts[i], pts[(i + 1) % count], box,
                     [&](int x, int y, long long) { px.push_back({x, y}); });
  // Sorting by row and then by column groups each row's pixels, so duplicates at shared vertices
  // sit side by side and merge.
  std::sort(px.begin(), px.end(), [](TPoint a, TPoint b) { return a.Y != b.Y ? a.Y < b.Y : a.X < b.X; });
  TRegion out;
  std::vector<TRegion::TSpan> row;
  for (std::size_t i = 0; i < px.size();) {
    const int y = px[i].Y;
    row.clear();
    for (; i < px.size() && px[i].Y == y; ++i) {
      // A pixel touching or inside the last span extends it. Pixels 4, 4, 5 make the single span
      // [4, 6).
      if (!row.empty() && row.back().Right >= px[i].X)
        row.back().Right = std::max(row.back().Right, px[i].X + 1);
      else
        row.push_back({px[i].X, px[i].X + 1});
    }
    // Rows arrive in ascending y because of the sort.
    out.AppendRow(y, row);
  }
  return out;
}

}  // namespace

// ---- state

TDeviceContext::TDeviceContext() = default;
TDeviceContext::TDeviceContext(TDeviceBitmap* target) : FTarget(target) {}
TDeviceContext::~TDeviceContext() = default;

TDevicePen TDeviceContext::SelectPen(const TDevicePen& pen) {
  TDevicePen old = FPen;
  FPen = pen;
  // A new pen restarts its style pattern.
  FStylePhase = 0;
  return old;
}

TDeviceBrush TDeviceContext::SelectBrush(const TDeviceBrush& brush) {
  TDeviceBrush old = FBrush;
  FBrush = brush;
  return old;
}

TDeviceFont TDeviceContext::SelectFont(const TDeviceFont& font) {
  TDeviceFont old = FFont;
  FFont = font;
  return old;
}

int TDeviceContext::SetROP2(int mode) {
  // Valid modes start at 1, so a return of 0 marks a rejected mode.
  if (mode < rop2Black || mode > rop2White) return 0;
  int old = FRop2;
  FRop2 = mode;
  return old;
}

int TDeviceContext::SetBkMode(int mode) {
  if (mode != bkTransparent && mode != bkOpaque) return 0;
  int old = FBkMode;
  FBkMode = mode;
  return old;
}

TColor TDeviceContext::SetBkColor(TColor c) {
  TColor old = FBkColor;
  FBkColor = c;
  return old;
}

TColor TDeviceContext::SetTextColor(TColor c) {
  TColor old = FTextColor;
  FTextColor = c;
  return old;
}

unsigned TDeviceContext::SetTextAlign(unsigned flags) {
  unsigned old = FTextAlign;
  FTextAlign = flags;
  return old;
}

int TDeviceContext::SetTextCharacterExtra(int extra) {
  int old = FCharExtra;
  FCharExtra = extra;
  return old;
}

// ---- lines

TPoint TDeviceContext::MoveTo(int x, int y) {
  TPoint old = FPos;
  FPos = {x, y};
  FStylePhase = 0;
  return old;
}

void TDeviceContext::LineTo(int x, int y) {
  const TPoint from = FPos;
  // The position moves before drawing. LineTo leaves the style phase alone, so a run of LineTo
  // calls continues one dash pattern.
  FPos = {x, y};
  TPoint pts[2] = {from, {x, y}};
  Polyline(pts, 2);
}

void TDeviceContext::Polyline(const TPoint* points, int count) {
  if (!points || count < 2 || !FTarget) return;
  const TPenKind kind = KindOf(FPen);
  if (kind == TPenKind::None) return;
  TRasterTarget t = TDeviceRaster::Target(*this, true);
  if (t.Empty()) return;
  if (kind == TPenKind::Cosmetic) {
    const TDeviceColor c = ResolveDeviceColor(FPen.Color);
    const TLinePattern pat = CosmeticPattern(FPen.Style, FPen.UserDashes);
    const TDeviceColor gap = ResolveDeviceColor(FBkColor);
    for (int i = 0; i + 1 < count; ++i)
      FStylePhase += (unsigned long long)DrawCosmeticLine(t, points[i], points[i + 1], c, pat, FStylePhase,
                                                          FBkMode == bkOpaque, gap);
    return;
  }
  const TStrokeStyle style = StrokeOf(FPen);
  const TPaint paint = TDeviceRaster::PenPaint(*this);
  // A solid wide line drawn before with the same ends, pen shape and box covers the
  // same rows.
  thread_local TStrokeRowsCache cache;
  thread_local TStrokeRowsCache::TRows rows;
  // Only two-point lines without dashes are cached. The key includes the target box, so a
  // different bitmap or clip box gets its own entry.
  const bool remembered = count == 2 && style.Dashes.empty();
  const TStrokeRowsCache::TKey key{points[0], points[1], style.Width, style.Cap, style.Join, t.Box()};
  if (remembered) {
    if (const TStrokeRowsCache::TRows* known = cache.Find(key)) {
      // A cache hit replays the stored spans through t.Span, so the current paint and ROP2 still
      // apply.
      for (const TStrokeRowsCache::TRowSpan& r : *known) t.Span(r.Y, r.Left, r.Right, paint);
      return;
    }
    // rows is reused across calls and must be emptied before collecting this line's spans.
    rows.clear();
  }
  thread_local std::vector<TPointFloat> path;
  path.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) path[std::size_t(i)] = F(points[i]);
  // Lines are drawn often: one converter per thread keeps its buffers between calls.
  thread_local TScanConverter sc;
  // Drops the edges left over from the previous call on this thread.
  sc.Clear();
  StrokePath(path, false, style, t.Box(), sc);
  sc.Scan(t.Box(), true, [&](int y, const std::vector<TRegion::TSpan>& spans) {
    for (const TRegion::TSpan& s : spans) {
      t.Span(y, s.Left, s.Right, paint);
      if (remembered) rows.push_back({y, s.Left, s.Right});
    }
  });
  if (remembered) cache.Store(key, rows);
}

// ---- shapes

void TDeviceContext::Polygon(const TPoint* points, int count) {
  if (!points || count < 2 || !FTarget) return;
  TRasterTarget t = TDeviceRaster::Target(*this, true);
  if (t.Empty()) return;
  TPaint brush;
  // A two-point polygon has no area and draws only its outline.
  const bool fill = count >= 3 && TDeviceRaster::BrushPaint(*this, FBrush, brush);
  TRegion inside;
  if (fill) {
    TScanConverter sc;
    sc.AddPolygon(points, count);
    inside = sc.Rasterise(t.Box(), false);
  }
  const TPenKind kind = KindOf(FPen);
  if (kind == TPenKind::Wide) {
    std::vector<TPointFloat> path(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) path[i] = F(points[i]);
    TScanConverter sc;
    StrokePath(path, true, StrokeOf(FPen), t.Box(), sc);
    TRegion stroke = sc.Rasterise(t.Box(), true);
    // The fill leaves out the stroke, so pixels under both get only the pen, once.
    if (fill) t.FillRegion(TRegion::Combine(inside, stroke, rgnDiff), brush);
    t.FillRegion(stroke, TDeviceRaster::PenPaint(*this));
    return;
  }
  if (kind == TPenKind::Cosmetic && (FPen.Style == psSolid || FPen.Style == psInsideFrame)) {
    // Solid outline: paint each pixel once, fill where the outline is not.
    TRegion rim = LinePixels(points, count, true, t.Box());
    if (fill) t.FillRegion(TRegion::Combine(inside, rim, rgnDiff), brush);
    t.FillRegion(rim, TDeviceRaster::PenPaint(*this));
    return;
  }
  // A styled cosmetic outline is drawn over the fill, so there pixels under both are painted
  // twice.
  if (fill) t.FillRegion(inside, brush);
  if (kind == TPenKind::Cosmetic) {
    std::vector<TPoint> closed(points, points + count);
    // Repeating the first point closes the outline.
    closed.push_back(points[0]);
    const unsigned long long phase = FStylePhase;
    // The outline starts its pattern at 0. The saved phase is restored afterwards, so an open run
    // of LineTo calls continues as before.
    FStylePhase = 0;
    Polyline(closed.data(), int(closed.size()));
    FStylePhase = phase;
  }
}

void TDeviceContext::Rectangle(int left, int top, int right, int bottom) {
  if (!FTarget) return;
  // Edges far outside any bitmap move in to a safe distance: the visible part of an
  // axis-aligned frame stays the same, and edge arithmetic cannot overflow.
  for (int* v : {&left, &top, &right, &bottom}) *v = std::clamp(*v, -kFarAway, kFarAway);
  Normalise(left, top, right, bottom);
  TRasterTarget t = TDeviceRaster::Target(*this, true);
  if (t.Empty()) return;
  TPaint brush;
  const bool fill = TDeviceRaster::BrushPaint(*this, FBrush, brush);
  const TPenKind kind = KindOf(FPen);
  if (kind == TPenKind::None) {
    // Without an outline the classic device fills one pixel less each way.
    if (fill) t.FillRect(TRect{left, top, right - 1, bottom - 1}, brush);
    return;
  }
  // With an outline, a box of zero width or height draws nothing.
  if (right - left < 1 || bottom - top < 1) return;
  if (kind == TPenKind::Cosmetic) {
    // For boxes 1 or 2 pixels across, inner is empty and only the frame is drawn. For example
    // (0,0,2,5) gives inner {1,1,1,4}.
    const TRect inner{left + 1, top + 1, right - 1, bottom - 1};
    if (FPen.Style == psSolid || FPen.Style == psInsideFrame) {
      TRegion rim = TRegion::Combine(TRegion(TRect{left, top, right, bottom}), TRegion(inner), rgnDiff);
      t.FillRegion(rim, TDeviceRaster::PenPaint(*this));
    } else {
      // Four segments along Left, Top, Right-1 and Bottom-1, ending back at the start.
      TPoint pts[5] = {{left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}, {left, top}};
      const unsigned long long phase = FStylePhase;
      FStylePhase = 0;
      Polyline(pts, 5);
      FStylePhase = phase;
    }
    if (fill && !inner.IsEmpty()) t.FillRect(inner, brush);
    return;
  }
  // Wide pen: stroke centred on the one-pixel outline, or kept inside the box for
  // psInsideFrame; the fill takes what the stroke leaves inside.
  const double w = PenWidth(FPen);
  // psInsideFrame moves the path in by half the extra width. With w = 5 the path runs 2 pixels
  // inside the one-pixel edge lines, at left+2 and right-3.
  const double in = FPen.Style == psInsideFrame ? (w - 1) / 2 : 0;
  const double l = left + in, tp = top + in, r = right - 1 - in, b = bottom - 1 - in;
  std::vector<TPointFloat> path{{l, tp}, {r, tp}, {r, b}, {l, b}};
  TScanConverter sc;
  // When an inside frame is too wide for the box, the path collapses and nothing is stroked.
  if (r >= l && b >= tp) StrokePath(path, true, StrokeOf(FPen), t.Box(), sc);
  TRegion stroke = sc.Rasterise(t.Box(), true);
  if (fill) {
    // The fill box is cut to the target box grown by one pixel, so a huge rectangle yields a
    // region no bigger than the bitmap.
    TRegion box(TRect{std::max(left, t.Box().Left - 1), std::max(top, t.Box().Top - 1),
                      std::min(right, t.Box().Right + 1), std::min(bottom, t.Box().Bottom + 1)});
    t.FillRegion(TRegion::Combine(box, stroke, rgnDiff), brush);
  }
  t.FillRegion(stroke, TDeviceRaster::PenPaint(*this));
}

namespace {

// Shared by Ellipse and RoundRect: corner ellipse cw x ch (the full box for an ellipse).
void RoundedShape(TDeviceContext& dc, int left, int top, int right, int bottom, long long cw, long long ch,
                  bool ellipse) {
  Normalise(left, top, right, bottom);
  TRasterTarget t = TDeviceRaster::Target(dc, true);
  // The differences are taken in long long, so extreme coordinates such as right = INT_MAX and
  // left = -1 cannot overflow.
  if (t.Empty() || (long long)right - left < 1 || (long long)bottom - top < 1) return;
  TPaint brush;
  const bool fill = TDeviceRaster::BrushPaint(dc, dc.Brush(), brush);
  // The shape region is built only within the target box plus 2 pixels.
  const TRect limit = Grow(t.Box(), 2);
  const TDevicePen& pen = dc.Pen();
  const TPenKind kind = KindOf(pen);
  TRegion shape = RoundedBoxRegion(left, top, right, bottom, cw, ch, limit);
  if (kind == TPenKind::None) {
    if (fill) t.FillRegion(shape, brush);
    return;
  }
  if (kind == TPenKind::Cosmetic) {
    // The cosmetic outline is the rim of the filled shape, so the fill takes the shape minus that
    // rim.
    TRegion rim = RegionRim(shape);
    if (fill) t.FillRegion(TRegion::Combine(shape, rim, rgnDiff), brush);
    t.FillRegion(rim, TDeviceRaster::PenPaint(dc));
    return;
  }
  const double w = PenWidth(pen);
  const double in = pen.Style == psInsideFrame ? (w - 1) / 2 : 0;
  const double l = left + in, tp = top + in, r = right - 1 - in, b = bottom - 1 - in;
  TScanConverter sc;
  if (r >= l && b >= tp) {
    std::vector<TPointFloat> path =
        ellipse ? EllipsePath((l + r) / 2, (tp + b) / 2, (r - l) / 2, (b - tp) / 2)
                : RoundRectPath(l, tp, r, b, std::max(0.0, cw / 2.0 - 0.5), std::max(0.0, ch / 2.0 - 0.5));
    StrokePath(path, true, StrokeOf(pen), t.Box(), sc);
  }
  TRegion stroke = sc.Rasterise(t.Box(), true);
  if (fill) t.FillRegion(TRegion::Combine(shape, stroke, rgnDiff), brush);
  t.FillRegion(stroke, TDeviceRaster::PenPaint(dc));
}

}  // namespace

void TDeviceContext::RoundRect(int left, int top, int right, int bottom, int width, int height) {
  if (!FTarget) return;
  // Negative corner sizes are used as positive.
  RoundedShape(*this, left, top, right, bottom, std::llabs(width), std::llabs(height), false);
}

void TDeviceContext::Ellipse(int left, int top, int right, int bottom) {
  if (!FTarget) return;
  // For an ellipse the corner ellipse is the whole box. The difference is widened first so it
  // cannot overflow int.
  RoundedShape(*this, left, top, right, bottom, std::llabs((long long)right - left),
               std::llabs((long long)bottom - top), true);
}

void TDeviceContext::FillRect(const TRect& r, const TDeviceBrush& brush) {
  if (!FTarget) return;
  // Copy mode, because FillRect ignores ROP2.
  TRasterTarget t = TDeviceRaster::Target(*this, false);
  TPaint paint;
  if (t.Empty() || !TDeviceRaster::BrushPaint(*this, brush, paint)) return;
  t.FillRect(r, paint);
}

void TDeviceContext::PaintRgn(const TRegion& rgn) {
  if (!FTarget) return;
  TRasterTarget t = TDeviceRaster::Target(*this, true);
  TPaint paint;
  if (t.Empty() || !TDeviceRaster::BrushPaint(*this, FBrush, paint)) return;
  t.FillRegion(rgn, paint);
}

// ---- pixels

TColor TDeviceContext::SetPixel(int x, int y, TColor c) {
  if (!FTarget) return clInvalidPixel;
  TRasterTarget t = TDeviceRaster::Target(*this, false);
  // Outside the bitmap or clip, nothing is written and clInvalidPixel is returned.
  if (!t.Visible(x, y)) return clInvalidPixel;
  t.PixelUnchecked(x, y, ResolveDeviceColor(c));
  // Returns the colour read back after writing, which reflects ResolveDeviceColor rather than c as
  // given.
  return PixelToColor(FTarget->At(x, y));
}

TColor TDeviceContext::GetPixel(int x, int y) const {
  // Tests the bitmap and the clip directly, with no raster target, so this works on a const
  // context.
  if (!FTarget || !FTarget->Inside(x, y)) return clInvalidPixel;
  if (FClip && !FClip->Contains(x, y)) return clInvalidPixel;
  // std::as_const picks the const overload of At.
  return PixelToColor(std::as_const(*FTarget).At(x, y));
}

// ---- clipping

void TDeviceContext::SelectClipRgn(const TRegion* rgn) {
  if (rgn)
    FClip = *rgn;
  else
    FClip.reset();
}

void TDeviceContext::ExtSelectClipRgn(const TRegion* rgn, TRegionOp op) {
  if (op == rgnCopy) {
    SelectClipRgn(rgn);
    return;
  }
  // With any op other than rgnCopy, a null region leaves the clip unchanged.
  if (!rgn) return;
  // No clip means the whole bitmap.
  const TRegion current =
      FClip ? *FClip : TRegion(TRect{0, 0, FTarget ? FTarget->Width() : 0, FTarget ? FTarget->Height() : 0});
  // The combined result becomes the clip even when it is empty, and then every later drawing is
  // clipped away.
  FClip = TRegion::Combine(current, *rgn, op);
}

void TDeviceContext::IntersectClipRect(const TRect& r) {
  TRegion rg(r);
  ExtSelectClipRgn(&rg, rgnAnd);
}

void TDeviceContext::ExcludeClipRect(const TRect& r) {
  TRegion rg(r);
  ExtSelectClipRgn(&rg, rgnDiff);
}

bool TDeviceContext::GetClipRgn(TRegion& out) const {
  if (!FClip) return false;
  out = *FClip;
  return true;
}

TRect TDeviceContext::ClipBox() const {
  TRect b{0, 0, FTarget ? FTarget->Width() : 0, FTarget ? FTarget->Height() : 0};
  if (FClip) {
    // The box is the bitmap rectangle cut to the clip's bounds.
    const TRect c = FClip->Bounds();
    b = TRect{std::max(b.Left, c.Left), std::max(b.Top, c.Top), std::min(b.Right, c.Right),
              std::min(b.Bottom, c.Bottom)};
    // An empty clip, or one lying wholly outside the bitmap, yields the default empty rectangle.
    if (FClip->IsEmpty() || b.IsEmpty()) b = {};
  }
  return b;
}

}  // namespace rz
