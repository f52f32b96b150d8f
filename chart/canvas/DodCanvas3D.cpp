#include "chart/canvas/DodCanvas3D.h"

#include <cmath>
#include <utility>

#include "platform/base/Rounding.h"

namespace rz {

namespace {
std::unique_ptr<TCanvas3D> CreateDodCanvas3D() { return std::make_unique<TDodCanvas3D>(); }
bool DodCanvas3DAvailable() { return true; }
constexpr TCanvasClassInfo kDodCanvas3DClass{"TDodCanvas3D", &CreateDodCanvas3D,
                                             &DodCanvas3DAvailable};
constexpr double kDegToRad = M_PI / 180.0;
}  // namespace

TCanvasClass TDodCanvas3D::StaticClass() { return &kDodCanvas3DClass; }

TDodCanvas3D::TDodCanvas3D() {
  FFontZoom = 100;
  IZoomText = true;
  FontQuality = fqBest;
  FBufferedDisplay = true;
  FDirty = true;
}

TDodCanvas3D::~TDodCanvas3D() {
  FreeBitmap();
  FCanvas = nullptr;
}

// --- buffering ------------------------------------------------------------------------

void TDodCanvas3D::FreeBitmap() {
  // A picture held by a window surface stays there, no longer kept.
  if (FPictureSurface) FPictureSurface->SetKeeper(nullptr);
  FPictureSurface = nullptr;
  FPictureWindow = nullptr;
  if (FBitmap && FCanvas == &FBitmap->Canvas()) FCanvas = nullptr;
  FBitmap.reset();
}

TDeviceBitmap* TDodCanvas3D::SurfaceTakingPicture(TCanvas* DestCanvas, TCanvas* DefaultCanvas,
                                                  const TRect& UserRect) const {
  if (!FBitmap || !DestCanvas || DestCanvas != DefaultCanvas || UserRect.Left != 0 || UserRect.Top != 0)
    return nullptr;
  TDeviceContext* dc = DestCanvas->Handle();
  if (!dc || dc->HasClip() || !dc->Target()) return nullptr;
  TDeviceBitmap* surface = dc->Target();
  const TDeviceBitmap& buffer = FBitmap->Pixels();
  if (surface == &buffer || surface->Width() != buffer.Width() || surface->Height() != buffer.Height())
    return nullptr;
  return surface;
}

void TDodCanvas3D::HandOverPicture(TCanvas* Window, TDeviceBitmap& Surface) {
  // A picture still held elsewhere is an older one: let it go unsaved.
  if (FPictureSurface) FPictureSurface->SetKeeper(nullptr);
  Surface.SetKeeper(nullptr);
  Surface.Swap(FBitmap->Pixels());
  Surface.SetKeeper(this);
  FPictureSurface = &Surface;
  FPictureWindow = Window;
}

void TDodCanvas3D::TakeBackPicture(bool Exchange) const {
  if (!FPictureSurface) return;
  TDeviceBitmap& surface = *std::exchange(FPictureSurface, nullptr);
  FPictureWindow = nullptr;
  surface.SetKeeper(nullptr);
  if (Exchange)
    FBitmap->Pixels().Swap(surface);
  else
    FBitmap->Pixels() = surface;
}

void TDodCanvas3D::BeforeChange(const TDeviceBitmap& Surface) {
  // The keeper is already cleared: copy the picture out before the surface changes.
  if (&Surface != FPictureSurface) return;
  FPictureSurface = nullptr;
  FPictureWindow = nullptr;
  FBitmap->Pixels() = Surface;
}

TRect TDodCanvas3D::InitWindow(TCanvas* DestCanvas, TView3DOptions* A3DOptions, TColor ABackColor,
                               bool Is3D, const TRect& UserRect) {
  FBounds = UserRect;
  F3DOptions = A3DOptions;
  if (A3DOptions) {
    FFontZoom = A3DOptions->FontZoom();
    IZoomText = A3DOptions->ZoomText() != ztNo;
  }
  FIs3D = Is3D;
  FIsOrthogonal = false;
  IZoomFactor = 1;
  if (Is3D && A3DOptions) {
    FIsOrthogonal = A3DOptions->Orthogonal();
    if (FIsOrthogonal) {
      double a = A3DOptions->OrthoAngle();
      if (a <= 90) {
        IOrthoX = 1;
      } else {
        IOrthoX = -1;
        a = 180 - a;
      }
      IOrthoY = std::cos(a * kDegToRad) >= 0.01 ? std::tan(a * kDegToRad) : 1;
    } else {
      // Kept for a rotated projection; flat and orthogonal mappings do not read them.
      s1 = std::sin(-A3DOptions->Elevation() * kDegToRad);
      c1 = std::cos(-A3DOptions->Elevation() * kDegToRad);
      s2 = std::sin(-A3DOptions->Rotation() * kDegToRad);
      c2 = std::cos(-A3DOptions->Rotation() * kDegToRad);
      s3 = std::sin(A3DOptions->Tilt() * kDegToRad);
      c3 = std::cos(A3DOptions->Tilt() * kDegToRad);
      c2s3 = c2 * s3;
      c2c3 = c2 * c3;
      tempXX = -s1 * s2 * s3 + c1 * c3;
      tempYX = c1 * s2 * s3 + s1 * c3;
      tempXZ = -s1 * s2 * c3 - c1 * s3;
      tempYZ = c1 * s2 * c3 - s1 * s3;
      IHasTilt = A3DOptions->Tilt() != 0;
    }
  }
  TRect result = UserRect;
  // Until ShowImage the buffer holds no finished picture.
  FDirty = true;
  // A buffer left drawing in another bitmap's memory by a picture that was never shown
  // takes its own copy first.
  if (FBitmap) FBitmap->Pixels().Unplace();
  // Drawing the next picture for the same window, the buffer takes its former pixels
  // back by exchange (the surface shows them until ShowImage hands the new picture over).
  const bool sameWindow = FPictureSurface && UseBuffer() && DestCanvas == FPictureWindow &&
                          SurfaceTakingPicture(DestCanvas, DestCanvas, UserRect) == FPictureSurface;
  if (FPictureSurface) TakeBackPicture(sameWindow);
  if (UseBuffer()) {
    const int w = UserRect.Width(), h = UserRect.Height();
    if (!FBitmap) FBitmap = std::make_unique<TBitmap>();
    // Reused from paint to paint: resized (and cleared) only when the size changes.
    if (FBitmap->Width() != w || FBitmap->Height() != h) FBitmap->SetSize(w, h);
    // A picture for the window (the canvas the last one was shown on) is drawn in the
    // memory of the surface that will show it: where the surface's pixels are those of
    // the window's frame, nothing is copied to show it. The buffer keeps its pixels all
    // the same (drawing starts from the last picture), and the surface shows them until
    // the new picture is handed over. Pictures for other canvases are drawn as before.
    if (!sameWindow && DestCanvas == ReferenceCanvas())
      if (TDeviceBitmap* surface = SurfaceTakingPicture(DestCanvas, DestCanvas, UserRect)) {
        FBitmap->Pixels().Swap(*surface);
        TDeviceContext(&FBitmap->Pixels()).BitBlt(0, 0, w, h, *surface, 0, 0, boSrcCopy);
      }
    SetReferenceCanvas(&FBitmap->Canvas());
    result = {0, 0, w, h};
  } else {
    SetReferenceCanvas(DestCanvas);
  }
  SetBackMode(cbmOpaque);
  return result;
}

void TDodCanvas3D::Projection(int MaxDepth, const TRect& ABounds, const TRect& Rect) {
  FXCenter = (Rect.Left + Rect.Right) / 2 + int(Round(RotationCenter.X));
  FYCenter = (Rect.Top + Rect.Bottom) / 2 + int(Round(RotationCenter.Y));
  FZCenter = int(Round(MaxDepth * 0.5 + RotationCenter.Z));
  XCenterOffset = FXCenter;
  YCenterOffset = FYCenter;
  if (F3DOptions) {
    XCenterOffset += F3DOptions->HorizOffset();
    YCenterOffset += F3DOptions->VertOffset();
    IHasPerspec = F3DOptions->Perspective() > 0;
    IZoomPerspec = F3DOptions->Perspective() * 0.01;
    if (FIs3D) IZoomFactor = F3DOptions->ZoomFloat() * 0.01;
  }
}

void TDodCanvas3D::CopyBitmapTo(int X, int Y, TCanvas& Canvas) {
  TakeBackPicture();
  if (!FBitmap) return;
  if (TDeviceContext* dc = Canvas.Handle())
    dc->BitBlt(X, Y, FBitmap->Width(), FBitmap->Height(), FBitmap->Pixels(), 0, 0, boSrcCopy);
}

void TDodCanvas3D::ShowImage(TCanvas* DestCanvas, TCanvas* DefaultCanvas, const TRect& UserRect) {
  if (UseBuffer() && FBitmap) {
    if (TDeviceBitmap* surface = SurfaceTakingPicture(DestCanvas, DefaultCanvas, UserRect))
      HandOverPicture(DestCanvas, *surface);
    else if (DestCanvas)
      CopyBitmapTo(UserRect.Left, UserRect.Top, *DestCanvas);
    FDirty = false;
  }
  SetReferenceCanvas(DefaultCanvas);
}

bool TDodCanvas3D::ReDrawBitmap() {
  // Without a buffer there is nothing to repaint from, whatever the flag says.
  if (FDirty || !FBitmap) return false;
  // The window's surface holds the picture, unchanged since (it is kept): nothing to copy.
  if (FPictureSurface && FCanvas == FPictureWindow && FCanvas->Handle() &&
      FCanvas->Handle()->Target() == FPictureSurface)
    return true;
  if (FCanvas && FCanvas != &FBitmap->Canvas()) CopyBitmapTo(0, 0, *FCanvas);
  return true;
}

bool TDodCanvas3D::RenderToBitmap(TBitmap& ABitmap, const TRect& R) {
  TakeBackPicture();
  if (FDirty || !UseBuffer() || !FBitmap) return false;
  if (R != TRect{0, 0, FBitmap->Width(), FBitmap->Height()}) return false;
  ABitmap.SetSize(R.Width(), R.Height());
  ABitmap.Pixels() = FBitmap->Pixels();
  return true;
}

void TDodCanvas3D::SetUseBuffer(bool Value) {
  if (FBufferedDisplay == Value) return;
  TakeBackPicture();
  FBufferedDisplay = Value;
  if (!FBitmap) return;
  if (!Value) {
    if (!IKeepBitmap) FreeBitmap();
    SetReferenceCanvas(nullptr);
    FDirty = true;
  } else {
    SetReferenceCanvas(&FBitmap->Canvas());
  }
}

void TDodCanvas3D::SetMonochrome(bool Value) {
  if (FMonochrome == Value) return;
  FMonochrome = Value;
  Invalidate();
  if (F3DOptions) F3DOptions->Repaint();
}

// --- mapping --------------------------------------------------------------------------

TPoint TDodCanvas3D::Calculate3DPosition(int x, int y, int z) const {
  if (!FIs3D) return {x, y};
  // The rotated projection is not provided: without the oblique offsets a rotated view
  // maps like an orthogonal one seen straight on.
  const double dx = FIsOrthogonal ? z * IOrthoX : 0;
  const double dy = FIsOrthogonal ? z * IOrthoY : 0;
  return {int(Round((x - FXCenter + dx) * IZoomFactor)) + XCenterOffset,
          int(Round((y - FYCenter - dy) * IZoomFactor)) + YCenterOffset};
}

TPointFloat TDodCanvas3D::Calculate3DPosition(const TPointFloat& P, double zPos) const {
  const bool oblique = FIs3D && FIsOrthogonal;
  const double dx = oblique ? zPos * IOrthoX : 0;
  const double dy = oblique ? zPos * IOrthoY : 0;
  return {(P.X - FXCenter + dx) * IZoomFactor + XCenterOffset,
          (P.Y - FYCenter - dy) * IZoomFactor + YCenterOffset};
}

TPoint TDodCanvas3D::Calculate2DPosition(int x, int y, int z) const {
  if (!FIs3D || IZoomFactor == 0) return {x, y};
  const double dx = FIsOrthogonal ? z * IOrthoX : 0;
  const double dy = FIsOrthogonal ? z * IOrthoY : 0;
  return {int(Round((x - XCenterOffset) / IZoomFactor + FXCenter - dx)),
          int(Round((y - YCenterOffset) / IZoomFactor + FYCenter + dy))};
}

void TDodCanvas3D::DisableRotation() {
  FWas3D = FIs3D;
  FIs3D = false;
}

void TDodCanvas3D::EnableRotation() { FIs3D = FWas3D; }

// --- device state ---------------------------------------------------------------------

TColor TDodCanvas3D::BackColor() const {
  TDeviceContext* dc = Handle();
  return dc ? dc->GetBkColor() : clWhite;
}

void TDodCanvas3D::SetBackColor(TColor Value) {
  if (TDeviceContext* dc = Handle()) dc->SetBkColor(Value);
}

TCanvasBackMode TDodCanvas3D::BackMode() const {
  TDeviceContext* dc = Handle();
  return dc ? TCanvasBackMode(dc->GetBkMode()) : cbmNone;
}

void TDodCanvas3D::SetBackMode(TCanvasBackMode Value) {
  if (TDeviceContext* dc = Handle()) dc->SetBkMode(int(Value));
}

unsigned TDodCanvas3D::TextAlign() const {
  TDeviceContext* dc = Handle();
  return dc ? dc->GetTextAlign() : 0;
}

void TDodCanvas3D::SetTextAlign(unsigned Value) {
  if (TDeviceContext* dc = Handle()) dc->SetTextAlign(Value);
}

void TDodCanvas3D::SetCharacterExtra(int Value) {
  TDeviceContext* dc = Handle();
  if (dc && dc->GetTextCharacterExtra() != Value) dc->SetTextCharacterExtra(Value);
}

// --- applying attributes to the device ------------------------------------------------

void TDodCanvas3D::ApplyPen() {
  if (!FCanvas) return;
  TPen& p = FCanvas->Pen();
  TDevicePen dp;
  if (!FPen->Visible()) {
    p.SetStyle(psClear);
    dp = p.DevicePen();
    dp.Style = psClear;
    p.SetDevicePen(dp);
    return;
  }
  const TColor C = FPen->Color();
  p.SetColor(C);
  p.SetWidth(FPen->Width());
  p.SetStyle(FPen->Style());
  p.SetMode(FPen->Mode());
  dp.Color = ResolveSystemColor(C);
  if (FPen->SmallDots() && FPen->Style() != psClear) {
    dp.Width = 1;
    if (FPen->SmallSpace() > 0) {
      // Zero-length dashes with round caps: one-pixel dots SmallSpace + 1 apart.
      dp.Geometric = true;
      dp.Style = psUserStyle;
      dp.EndCap = pecRound;
      dp.UserDashes = {0, unsigned(FPen->SmallSpace() + 1)};
    } else {
      dp.Style = psAlternate;
    }
  } else if (FPen->Width() < 2) {
    dp.Style = FPen->Style();
    dp.Width = FPen->Width();
  } else {
    dp.Style = FPen->Style();
    dp.Width = FPen->Width();
    dp.Geometric = true;
    static constexpr TPenEndCap kCaps[] = {pecRound, pecSquare, pecFlat};
    static constexpr TPenJoin kJoins[] = {pjRound, pjBevel, pjMitre};
    dp.EndCap = kCaps[FPen->EndStyle()];
    dp.Join = kJoins[FPen->JoinStyle()];
  }
  // Installed every time, so no richer pen of an earlier call outlives its attributes.
  p.SetDevicePen(dp);
  ApplyPenMode(*FPen);
}

void TDodCanvas3D::ApplyPenMode(const TDodPen& APen) {
  if (APen.Width() > 1 && APen.EndStyle() != esRound)
    if (TDeviceContext* dc = Handle()) dc->SetROP2(PenModeToRop2(APen.Mode()));
}

void TDodCanvas3D::ApplyBrush(TDodBrush& ABrush) {
  if (!FCanvas) return;
  TBrush& b = FCanvas->Brush();
  b.SetColor(ABrush.Color());
  b.SetStyle(ABrush.Style());
  if (ABrush.BackColor() == clNone || ABrush.Style() == bsClear) {
    SetBackMode(cbmTransparent);
  } else if (ABrush.Style() != bsSolid) {
    SetBackMode(cbmOpaque);
    SetBackColor(ABrush.BackColor());
  }
}

TDeviceFontQuality TDodCanvas3D::DeviceQuality() const {
  switch (FFont->Quality()) {
    case fqBest:
    case fqClearType:
      return dfqAntialiased;
    case fqNormal:
      return dfqNonAntialiased;
    case fqDefault:
      break;
  }
  switch (FontQuality) {
    case fqBest:
      return dfqAntialiased;
    case fqNormal:
      return dfqNonAntialiased;
    case fqClearType:
      return dfqClearType;
    case fqDefault:
      break;
  }
  return dfqDefault;
}

TDeviceFont TDodCanvas3D::MakeDeviceFont() const {
  TDeviceFont f;
  f.FaceName = FFont->Name();
  // Fractional sizes count, so zoomed text measures and draws at its zoomed size.
  // Every label asks again with the same size: the last answer is kept (the extended
  // division and rounding cost more than the rest of the font together).
  thread_local double lastSize = 0;
  thread_local int lastPpi = 0, lastHeight = 0;
  const double size = FFont->SizeFloat();
  const int ppi = FFont->PixelsPerInch();
  if (size != lastSize || ppi != lastPpi || lastPpi == 0) {
    lastHeight = -int(RoundHalfAway((long double)size * ppi / 72));
    lastSize = size;
    lastPpi = ppi;
  }
  f.Height = lastHeight;
  f.Weight = FFont->Style().Contains(fsBold) ? fwBold : fwNormal;
  f.Italic = FFont->Style().Contains(fsItalic);
  f.Underline = FFont->Style().Contains(fsUnderline);
  f.StrikeOut = FFont->Style().Contains(fsStrikeOut);
  f.Quality = DeviceQuality();
  return f;
}

void TDodCanvas3D::ApplyFont() {
  if (!FCanvas) return;
  SetCharacterExtra(FFont->InterCharSize());
  TFont& f = FCanvas->Font();
  const TDeviceFont df = MakeDeviceFont();
  // The platform font keeps its own pixels per inch; only the pixel height is copied,
  // so measures through it match what TextOut draws.
  f.SetName(FFont->Name());
  f.SetHeight(df.Height);
  f.SetStyle(FFont->Style());
  f.SetColor(FFont->Color());
  f.SetCharset(FFont->Charset());
  f.SetQuality(df.Quality);
}

}  // namespace rz
