#include "platform/device/DeviceContext.h"

#include <algorithm>

namespace rz {

TDeviceContext::TDeviceContext() = default;
TDeviceContext::TDeviceContext(TDeviceBitmap* target) : FTarget(target) {}
TDeviceContext::~TDeviceContext() = default;

TDevicePen TDeviceContext::SelectPen(const TDevicePen& pen) {
  TDevicePen old = FPen;
  FPen = pen;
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

TPoint TDeviceContext::MoveTo(int x, int y) {
  TPoint old = FPos;
  FPos = {x, y};
  FStylePhase = 0;
  return old;
}

void TDeviceContext::LineTo(int x, int y) { FPos = {x, y}; }
void TDeviceContext::Polyline(const TPoint*, int) {}
void TDeviceContext::Polygon(const TPoint*, int) {}
void TDeviceContext::Rectangle(int, int, int, int) {}
void TDeviceContext::RoundRect(int, int, int, int, int, int) {}
void TDeviceContext::Ellipse(int, int, int, int) {}
void TDeviceContext::FillRect(const TRect&, const TDeviceBrush&) {}
void TDeviceContext::PaintRgn(const TRegion&) {}
TColor TDeviceContext::SetPixel(int, int, TColor c) { return c; }
TColor TDeviceContext::GetPixel(int, int) const { return clInvalidPixel; }
void TDeviceContext::TextOut(int, int, std::string_view) {}
TDeviceSize TDeviceContext::GetTextExtent(std::string_view) { return {}; }
TDeviceTextMetrics TDeviceContext::GetTextMetrics() { return {}; }
std::string TDeviceContext::GetTextFace() { return FFont.FaceName; }
void TDeviceContext::BitBlt(int, int, int, int, const TDeviceBitmap&, int, int, TBlitOp) {}
void TDeviceContext::BitBlt(int, int, int, int, const TDeviceContext&, int, int, TBlitOp) {}
void TDeviceContext::AlphaBlend(int, int, int, int, const TDeviceBitmap&, int, int, int, int, std::uint8_t) {}
void TDeviceContext::AlphaBlend(int, int, int, int, const TDeviceContext&, int, int, int, int, std::uint8_t) {}
void TDeviceContext::StretchBlt(int, int, int, int, const TDeviceBitmap&, int, int, int, int) {}
void TDeviceContext::DrawFrameControl(const TRect&, TFrameControlKind, bool) {}

void TDeviceContext::SelectClipRgn(const TRegion* rgn) {
  if (rgn)
    FClip = *rgn;
  else
    FClip.reset();
}

void TDeviceContext::ExtSelectClipRgn(const TRegion* rgn, TRegionOp op) {
  if (op == rgnCopy || !rgn) {
    if (op == rgnCopy) SelectClipRgn(rgn);
    return;
  }
  TRegion current = FClip ? *FClip : TRegion(TRect{0, 0, FTarget ? FTarget->Width() : 0, FTarget ? FTarget->Height() : 0});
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
    TRect c = FClip->Bounds();
    b = TRect{std::max(b.Left, c.Left), std::max(b.Top, c.Top), std::min(b.Right, c.Right),
              std::min(b.Bottom, c.Bottom)};
    if (b.IsEmpty()) b = {};
  }
  return b;
}

}  // namespace rz
