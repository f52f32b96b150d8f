/*
 * Implements the pen, brush and font objects, the canvas that draws through them, and the bitmap.
 * Each setter stores its value and calls Changed only when the value really differs; Changed bumps
 * the object's generation and fires OnChange. Before each drawing call, the canvas's Handle
 * compares those generations with the ones it last selected and pushes only the changed objects
 * into the device context. System colours are resolved, and the device pen, brush and font values
 * built, only at that point.
 */
#include "platform/device/Graphics.h"

#include <climits>
#include <cmath>

#include "platform/base/Rounding.h"

namespace rz {

// The table follows the declaration order of TPenMode, so pmXor (14) maps to rop2XorPen; any value
// outside 0..15 falls back to a plain copy.
int PenModeToRop2(TPenMode mode) {
  static constexpr int kRop[16] = {rop2Black,       rop2White,      rop2Nop,         rop2Not,
                                   rop2CopyPen,     rop2NotCopyPen, rop2MergePenNot, rop2MaskPenNot,
                                   rop2MergeNotPen, rop2MaskNotPen, rop2MergePen,    rop2NotMergePen,
                                   rop2MaskPen,     rop2NotMaskPen, rop2XorPen,      rop2NotXorPen};
  int i = int(mode);
  return i >= 0 && i < 16 ? kRop[i] : rop2CopyPen;
}

// The counter is bumped before the event fires, so a handler that reads Generation already sees
// the new value.
void TGraphicsObject::Changed() {
  ++FGeneration;
  if (OnChange) OnChange(this);
}

// ---- TPen

void TPen::SetColor(TColor v) {
  if (v == FColor) return;
  FColor = v;
  // Any real change of colour, width or style drops an installed device pen, so DevicePen builds
  // one again from the plain fields.
  FCustom = false;
  Changed();
}

void TPen::SetWidth(int v) {
  // The clamp runs before the comparison, so setting 0 on a pen of width 1 fires no event.
  if (v < 1) v = 1;
  if (v == FWidth) return;
  FWidth = v;
  FCustom = false;
  Changed();
}

void TPen::SetStyle(TPenStyle v) {
  if (v == FStyle) return;
  FStyle = v;
  FCustom = false;
  Changed();
}

// The mode does not clear the custom device pen; it reaches the device as the raster operation
// that Handle sets along with the pen.
void TPen::SetMode(TPenMode v) {
  if (v == FMode) return;
  FMode = v;
  Changed();
}

void TPen::Assign(const TPen& source) {
  // Assigning an object to itself fires nothing; any other Assign fires exactly one change, even
  // when every value is equal.
  if (&source == this) return;
  FColor = source.FColor;
  FWidth = source.FWidth;
  FStyle = source.FStyle;
  FMode = source.FMode;
  FCustom = source.FCustom;
  FDevice = source.FDevice;
  Changed();
}

TDevicePen TPen::DevicePen() const {
  // An installed pen is returned as it was given; its colour does not go through
  // ResolveSystemColor.
  if (FCustom) return FDevice;
  TDevicePen p;
  p.Style = FStyle;
  p.Width = FWidth;
  // The other fields keep the TDevicePen defaults: a cosmetic pen with round caps and joins.
  p.Color = ResolveSystemColor(FColor);
  return p;
}

void TPen::SetDevicePen(const TDevicePen& pen) {
  FDevice = pen;
  FCustom = true;
  Changed();
}

// ---- TBrush

void TBrush::SetColor(TColor v) {
  if (v == FColor) return;
  FColor = v;
  Changed();
}

void TBrush::SetStyle(TBrushStyle v) {
  if (v == FStyle) return;
  FStyle = v;
  Changed();
}

void TBrush::Assign(const TBrush& source) {
  if (&source == this) return;
  FColor = source.FColor;
  FStyle = source.FStyle;
  Changed();
}

TDeviceBrush TBrush::DeviceBrush() const { return TDeviceBrush{FStyle, ResolveSystemColor(FColor)}; }

// ---- TFont

int TFont::SizeToHeight(double size, int pixelsPerInch) {
  // For example, 8 points at 96 pixels per inch gives 8*96/72 = 10.67, which rounds to 11, so the
  // height is -11.
  return -int(RoundHalfAway(static_cast<long double>(size) * pixelsPerInch / 72.0L));
}

int TFont::HeightToSize(int height, int pixelsPerInch) {
  if (pixelsPerInch <= 0) return 0;
  // A non-positive resolution gives 0 instead of dividing. For example, -11 at 96 gives -8.25,
  // which rounds to -8, so the size is 8.
  return -int(RoundHalfAway(static_cast<long double>(height) * 72.0L / pixelsPerInch));
}

void TFont::SetName(const std::string& v) {
  if (v == FName) return;
  FName = v;
  Changed();
}

void TFont::SetSize(int v) { SetHeight(SizeToHeight(v, FPixelsPerInch)); }

void TFont::SetHeight(int v) {
  if (v == FHeight) return;
  FHeight = v;
  Changed();
}

void TFont::SetStyle(TFontStyles v) {
  if (v == FStyle) return;
  FStyle = v;
  Changed();
}

void TFont::SetColor(TColor v) {
  if (v == FColor) return;
  FColor = v;
  Changed();
}

void TFont::SetCharset(int v) {
  if (v == FCharset) return;
  FCharset = v;
  Changed();
}

void TFont::SetQuality(TDeviceFontQuality v) {
  if (v == FQuality) return;
  FQuality = v;
  Changed();
}

void TFont::SetOrientation(int v) {
  if (v == FOrientation) return;
  FOrientation = v;
  Changed();
}

void TFont::SetPixelsPerInch(int v) {
  // Non-positive resolutions are ignored, which keeps the divisor in HeightToSize positive.
  if (v <= 0 || v == FPixelsPerInch) return;
  FPixelsPerInch = v;
  Changed();
}

void TFont::Assign(const TFont& source) {
  if (&source == this) return;
  FName = source.FName;
  // When the resolutions differ, the height passes through whole points and can shift. For
  // example, -11 at 96 is 8 points, which becomes -13 at 120 pixels per inch.
  FHeight = source.FPixelsPerInch == FPixelsPerInch
                ? source.FHeight
                : SizeToHeight(source.Size(), FPixelsPerInch);
  FStyle = source.FStyle;
  FColor = source.FColor;
  FCharset = source.FCharset;
  FQuality = source.FQuality;
  FOrientation = source.FOrientation;
  Changed();
}

TDeviceFont TFont::DeviceFont() const {
  TDeviceFont f;
  f.FaceName = FName;
  f.Height = FHeight;
  f.Weight = FStyle.Contains(fsBold) ? fwBold : fwNormal;
  f.Italic = FStyle.Contains(fsItalic);
  f.Underline = FStyle.Contains(fsUnderline);
  f.StrikeOut = FStyle.Contains(fsStrikeOut);
  // Both fields take the orientation, so the text line itself turns by it.
  f.Escapement = FOrientation;
  f.Orientation = FOrientation;
  f.Quality = FQuality;
  return f;
}

// ---- TCanvas

TCanvas::TCanvas() = default;
TCanvas::TCanvas(TDeviceContext* device) : FDevice(device) {}
TCanvas::~TCanvas() = default;

void TCanvas::SetHandle(TDeviceContext* device) {
  FDevice = device;
  // Resetting to kNone makes the next Handle select all three objects into the new device,
  // whatever it held before.
  FPenSelected = FBrushSelected = FFontSelected = kNone;
}

TDeviceContext* TCanvas::Handle() {
  if (!FDevice) return nullptr;
  // SetMode bumps the pen's generation, so a change of mode alone selects the pen again together
  // with its raster operation.
  if (FPenSelected != FPen.Generation()) {
    FDevice->SelectPen(FPen.DevicePen());
    FDevice->SetROP2(PenModeToRop2(FPen.Mode()));
    FPenSelected = FPen.Generation();
  }
  if (FBrushSelected != FBrush.Generation()) {
    FDevice->SelectBrush(FBrush.DeviceBrush());
    FBrushSelected = FBrush.Generation();
  }
  if (FFontSelected != FFont.Generation()) {
    FDevice->SelectFont(FFont.DeviceFont());
    FDevice->SetTextColor(ResolveSystemColor(FFont.Color()));
    FFontSelected = FFont.Generation();
  }
  return FDevice;
}

void TCanvas::MoveTo(int x, int y) {
  if (auto* dc = Handle()) dc->MoveTo(x, y);
}

void TCanvas::LineTo(int x, int y) {
  if (auto* dc = Handle()) dc->LineTo(x, y);
}

void TCanvas::Rectangle(const TRect& r) {
  if (auto* dc = Handle()) dc->Rectangle(r.Left, r.Top, r.Right, r.Bottom);
}

void TCanvas::FillRect(const TRect& r) {
  // The brush is passed explicitly on this call, although Handle has already selected it as well.
  if (auto* dc = Handle()) dc->FillRect(r, FBrush.DeviceBrush());
}

void TCanvas::TextOut(int x, int y, std::string_view text) {
  if (auto* dc = Handle()) dc->TextOut(x, y, text);
}

TDeviceSize TCanvas::TextExtent(std::string_view text) {
  if (auto* dc = Handle()) return dc->GetTextExtent(text);
  return {};
}

TColor TCanvas::Pixel(int x, int y) {
  if (auto* dc = Handle()) return dc->GetPixel(x, y);
  // Without a device, the pixel reads as clInvalidPixel.
  return TDeviceContext::clInvalidPixel;
}

void TCanvas::SetPixel(int x, int y, TColor c) {
  if (auto* dc = Handle()) dc->SetPixel(x, y, c);
}

void TCanvas::Draw(int x, int y, const TBitmap& bitmap) {
  if (auto* dc = Handle()) dc->BitBlt(x, y, bitmap.Width(), bitmap.Height(), bitmap.Pixels(), 0, 0);
}

namespace {

// Width or height of a rectangle without overflow; inverted or absurd extents give 0.
int Extent(int from, int to) {
  // The subtraction is done in long long so it cannot overflow. For example, INT_MIN to INT_MAX
  // gives 4294967295, which is above INT_MAX, so the extent is 0.
  const long long e = (long long)to - from;
  return e > 0 && e <= INT_MAX ? int(e) : 0;
}

}  // namespace

void TCanvas::CopyRect(const TRect& dest, TCanvas& source, const TRect& src) {
  TDeviceContext* dc = Handle();
  TDeviceContext* sdc = source.Handle();
  // Calling source.Handle also selects the source canvas's changed objects. The copy is skipped
  // when either canvas has no device or the source device has no bitmap.
  if (!dc || !sdc || !sdc->Target()) return;
  CopyRect(dest, *sdc->Target(), src);
}

void TCanvas::CopyRect(const TRect& dest, const TBitmap& source, const TRect& src) {
  CopyRect(dest, source.Pixels(), src);
}

void TCanvas::CopyRect(const TRect& dest, const TDeviceBitmap& source, const TRect& src) {
  if (auto* dc = Handle())
    dc->StretchBlt(dest.Left, dest.Top, Extent(dest.Left, dest.Right), Extent(dest.Top, dest.Bottom), source,
                   src.Left, src.Top, Extent(src.Left, src.Right), Extent(src.Top, src.Bottom));
}

// ---- TBitmap

TBitmap::TBitmap()
    : FDevice(std::make_unique<TDeviceContext>(&FPixels)),
      FCanvas(std::make_unique<TCanvas>(FDevice.get())) {}

// The delegating constructor creates the device and canvas first, then sizes the pixels.
TBitmap::TBitmap(int width, int height) : TBitmap() { SetSize(width, height); }

TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int width, int height) { FPixels.Resize(width, height); }

}  // namespace rz
