/*
 * Base of a chart panel that owns a 3D canvas chosen by class name and paints through that
 * canvas's buffer. Painting runs Paint, then Draw: InitWindow, CalcChartRect, an optional fixed
 * chart rectangle, ReCalcWidthHeight, InternalDraw, then showing the image. The chart rectangle
 * sits inside the margins, borders, bevels, shadow and emboss. FAutoRepaint gates Invalidate and
 * is switched off while reading state, swapping canvases and destroying. Work that needs the final
 * stored settings, such as the canvas choice, the round window region and the initial size, waits
 * for Loaded.
 */
#include "chart/panel/CustomDodPanel.h"

#include <algorithm>

#include "chart/canvas/CanvasClassList.h"
#include "chart/canvas/DodCanvas3D.h"
#include "platform/base/Rounding.h"
#include "platform/device/Region.h"
#include "platform/vcl/FormValue.h"
#include "platform/vcl/Options.h"

namespace rz {

std::string& DefaultCanvasName() {
  // A mutable function static, so the name can be changed before panels are made. An empty name
  // makes new panels skip reading the DefaultCanvas option.
  static std::string name = "TGDIPlusCanvas";
  return name;
}

TCustomPanelNoCaption::TCustomPanelNoCaption(TComponent* AOwner) : TCustomPanel(AOwner) {
  // The control style is copied, edited and written back in a single call.
  TControlStyle s = ControlStyle();
  s.Exclude(csSetCaption);
  s.Exclude(csParentBackground);
  // Every pixel of the client area is painted by the chart; nothing needs erasing first.
  s.Include(csOpaque);
  SetControlStyle(s);
}

TCustomDodPanel::TCustomDodPanel(TComponent* AOwner) : TCustomPanelNoCaption(AOwner) {
  ICustomPrinterRect = TRect{};
  SetTabStop(true);
  SetWidth(400);
  SetHeight(250);
  FApplyZOrder = true;
  // This must be set before ChooseCanvas, because a new canvas takes FWindowCanvas as its
  // reference canvas.
  FWindowCanvas = &TCustomControl::Canvas();
  FView3D = true;
  // A panel created by the form reader is not loading yet here, so it reads the option
  // too; a panel made while loading takes its canvas from the stored setting at Loaded.
  if (!DefaultCanvasName().empty() && !ComponentState().Contains(csLoading))
    IDefaultCanvas = ReadStringOption("DefaultCanvas", DefaultCanvasName());
  else
    IDefaultCanvas.clear();
  // With IDefaultCanvas empty, this creates a TDodCanvas3D.
  ChooseCanvas();
  FView3DOptions = std::make_unique<TView3DOptions>([this] { Invalidate(); });
  FMargins = TRect{3, 4, 3, 4};
  FPrintProportional = true;
  FPrintResolution = 0;
  PrintMargins = TRect{15, 15, 15, 15};
  FOriginalCursor = Cursor();
  FPanning = std::make_unique<TDodPanning>();
  FShadow = std::make_unique<TDodShadow>(CanvasChangedEvent());
  FEmboss = std::make_unique<TDodEmboss>(CanvasChangedEvent());
  FBorder = std::make_unique<TDodHiddenPen>(CanvasChangedEvent());
  FAutoRepaint = true;
  ICachedChartRect = TRect{};
}

TCustomDodPanel::~TCustomDodPanel() {
  // Nothing may repaint while the parts go away.
  FAutoRepaint = false;
  // An embedded canvas is released from the unique_ptr instead of deleted, so this panel does not
  // free it.
  if (IsEmbedded) (void)InternalCanvas.release();
}

// ---- canvas ----------------------------------------------------------------------------

void TCustomDodPanel::ChooseCanvas() {
  TCanvasClass wanted = TDodCanvas3D::StaticClass();
  if (!IDefaultCanvas.empty()) {
    // An unknown class name keeps TDodCanvas3D.
    if (TCanvasClass found = FindCanvasClass(IDefaultCanvas)) wanted = found;
  }
  // A canvas is replaced only when its class differs, so calling this again with the same name
  // keeps the existing canvas and its settings.
  if (!InternalCanvas || InternalCanvas->ClassType() != wanted) {
    InternalCanvas.reset();
    InternalCanvas = TCanvas3D::Create(wanted);
    InternalCanvas->SetReferenceCanvas(FWindowCanvas);
  }
}

void TCustomDodPanel::SetInternalCanvas(std::unique_ptr<TCanvas3D> NewCanvas) {
  // A null canvas is ignored. Otherwise ownership passes to the panel, and IsEmbedded is cleared
  // afterwards.
  if (!NewCanvas) return;
  NewCanvas->SetReferenceCanvas(FWindowCanvas);
  if (InternalCanvas) {
    bool old = FAutoRepaint;
    FAutoRepaint = false;
    // Settings are copied from the old canvas with repainting held off, so Assign cannot trigger
    // repaints in the middle of the copy.
    NewCanvas->Assign(*InternalCanvas);
    FAutoRepaint = old;
    if (IsEmbedded) (void)InternalCanvas.release();
  }
  InternalCanvas = std::move(NewCanvas);
  IsEmbedded = false;
  // Recording the class name means a later ChooseCanvas or Loaded picks the same class again.
  IDefaultCanvas = std::string(InternalCanvas->ClassName());
  if (FAutoRepaint) Invalidate();
}

bool TCustomDodPanel::BufferedDisplay() const { return InternalCanvas && InternalCanvas->UseBuffer(); }

void TCustomDodPanel::SetBufferedDisplay(bool Value) {
  if (InternalCanvas) InternalCanvas->SetUseBuffer(Value);
}

// ---- painting --------------------------------------------------------------------------

void TCustomDodPanel::Paint() {
  // Screen painting is skipped while printing.
  if (FPrinting || !InternalCanvas) return;
  TCanvas* own = &TCustomControl::Canvas();
  TCanvas* previous = nullptr;
  bool switched = false;
  // If the control's canvas differs from FWindowCanvas, the internal canvas draws on it for this
  // paint. The previous reference is restored afterwards, but only when there was one.
  if (FWindowCanvas != own) {
    FWindowCanvas = own;
    previous = InternalCanvas->ReferenceCanvas();
    InternalCanvas->SetReferenceCanvas(own);
    switched = true;
  }
  // ReDrawBitmap true means the buffered image was copied, which IBufferCopyCount counts.
  // Otherwise the whole chart is drawn again.
  if (InternalCanvas->ReDrawBitmap())
    ++IBufferCopyCount;
  else
    Draw();
  if (switched && previous) InternalCanvas->SetReferenceCanvas(previous);
}

void TCustomDodPanel::Draw() { Draw(FWindowCanvas, Parent() ? ClientRect() : GetRectangle()); }

void TCustomDodPanel::Draw(TCanvas* UserCanvas, const TRect& UserRect) {
  if (!InternalCanvas) return;
  // The first draw with a fixed chart rectangle caches it, so later CalcChartRect results cannot
  // replace it.
  if (FCustomChartRect && ICachedChartRect.IsEmpty()) ICachedChartRect = ChartRect;
  // The size is captured once; Resize measures automatic text zoom against it.
  if (InitialSize.X == 0) InitialSize.X = Width();
  if (InitialSize.Y == 0) InitialSize.Y = Height();
  FChartBounds = InternalCanvas->InitWindow(UserCanvas, FView3DOptions.get(),
                                            TDodCanvas::SystemColor(Color()), FView3D, UserRect);
  CalcChartRect();
  if (FCustomChartRect) {
    ChartRect = ICachedChartRect;
    // While printing, the cached rectangle is moved by the bounds' top-left. For example, a cached
    // Left of 10 with bounds Left 50 gives 60.
    if (FPrinting) {
      ChartRect.Left += FChartBounds.Left;
      ChartRect.Right += FChartBounds.Left;
      ChartRect.Top += FChartBounds.Top;
      ChartRect.Bottom += FChartBounds.Top;
    }
  }
  ReCalcWidthHeight();
  ++IPaintCount;
  InternalDraw(FChartBounds);
  // With DontShowImage the drawing stays in the canvas and is not copied to UserCanvas.
  if (!DontShowImage)
    InternalCanvas->ShowImage(UserCanvas, FWindowCanvas, UserRect);
  else
    InternalCanvas->KeepImage();
}

TRect TCustomDodPanel::GetRectangle() const {
  if (Parent()) return ClientRect();
  return TRect{0, 0, Width(), Height()};
}

void TCustomDodPanel::Invalidate() {
  // Repaint requests are dropped while FAutoRepaint is off or the component is being destroyed.
  // The canvas is invalidated first so its buffer is redrawn.
  if (!FAutoRepaint) return;
  if (ComponentState().Contains(csDestroying)) return;
  if (InternalCanvas) InternalCanvas->Invalidate();
  TCustomPanelNoCaption::Invalidate();
}

void TCustomDodPanel::CanvasChanged() { Invalidate(); }

TColor TCustomDodPanel::GetBackColor() { return TDodCanvas::SystemColor(Color()); }

// ---- layout ----------------------------------------------------------------------------

int TCustomDodPanel::BorderSize() const {
  // For example, BorderWidth 2, both bevels shown with BevelWidth 1, and a visible border pen of
  // width 1 give 2+1+1+1 = 5.
  int size = BorderWidth();
  if (BevelInner() != bvNone) size += BevelWidth();
  if (BevelOuter() != bvNone) size += BevelWidth();
  if (FBorder && FBorder->Visible()) size += FBorder->Width();
  return size;
}

void TCustomDodPanel::CalcChartRect() {
  const int w = FChartBounds.Width();
  const int h = FChartBounds.Height();
  const int border = BorderSize();
  int left = FMargins.Left, top = FMargins.Top, right = FMargins.Right, bottom = FMargins.Bottom;
  if (FMarginUnits == muPercent) {
    // Integer arithmetic, truncating toward zero as the layout always has.
    left = left * w / 100;
    right = right * w / 100;
    top = top * h / 100;
    bottom = bottom * h / 100;
  }
  ChartRect = TRect{FChartBounds.Left + border + left, FChartBounds.Top + border + top,
                    FChartBounds.Right - border - right, FChartBounds.Bottom - border - bottom};
  // The shadow takes room on the side it falls toward. HorizSize 4 pulls Right in by 4, and -4
  // pushes Left in by 4.
  if (FShadow && FShadow->Visible()) {
    const int hs = FShadow->HorizSize(), vs = FShadow->VertSize();
    if (hs > 0) ChartRect.Right -= hs; else ChartRect.Left -= hs;
    if (vs > 0) ChartRect.Bottom -= vs; else ChartRect.Top -= vs;
  }
  // The emboss takes room on the opposite side: a positive offset moves Left or Top inward.
  if (FEmboss && FEmboss->Visible()) {
    const int hs = FEmboss->HorizSize(), vs = FEmboss->VertSize();
    if (hs > 0) ChartRect.Left += hs; else ChartRect.Right += hs;
    if (vs > 0) ChartRect.Top += vs; else ChartRect.Bottom += vs;
  }
}

void TCustomDodPanel::ReCalcWidthHeight() {
  // Only the left and top edges are clamped to the bounds. A rectangle that ends up inverted is
  // made 1 pixel wide or high, so the sizes are never zero or negative.
  if (ChartRect.Left < FChartBounds.Left) ChartRect.Left = FChartBounds.Left;
  if (ChartRect.Top < FChartBounds.Top) ChartRect.Top = FChartBounds.Top;
  if (ChartRect.Left > ChartRect.Right) ChartRect.Right = ChartRect.Left + 1;
  if (ChartRect.Top > ChartRect.Bottom) ChartRect.Bottom = ChartRect.Top + 1;
  FChartWidth = ChartRect.Right - ChartRect.Left;
  FChartHeight = ChartRect.Bottom - ChartRect.Top;
  // Integer halves: Left 3 and Right 8 give a centre of 5.
  FChartXCenter = (ChartRect.Left + ChartRect.Right) / 2;
  FChartYCenter = (ChartRect.Top + ChartRect.Bottom) / 2;
}

void TCustomDodPanel::SetChartRect(const TRect& Value) {
  // Turning the fixed rectangle on and caching it lets Draw restore it after CalcChartRect runs.
  FCustomChartRect = true;
  ChartRect = Value;
  ICachedChartRect = Value;
  Invalidate();
}

void TCustomDodPanel::SetCustomChartRect(bool Value) {
  if (FCustomChartRect == Value) return;
  FCustomChartRect = Value;
  // Clearing the cache means the next time this is turned on, Draw caches the rectangle current at
  // that moment.
  if (!Value) ICachedChartRect = TRect{};
  Invalidate();
}

int TCustomDodPanel::InsideBorder(TRect& R) const {
  const TDodPen& pen = *FBorder;
  // Dotted pens report 1 and leave R unchanged.
  if (pen.SmallDots() || pen.Style() == psDot) return 1;
  const int w = pen.Width();
  // A width of 1 gives 0, and a width of 0 gives -1.
  if (w < 2) return w - 1;
  const int h = (w - 1) / 2;
  // For example, width 4: h is 1 and the odd remainder adds 1, so Left and Top move in by 2, Right
  // and Bottom by 1, and 1 is returned.
  const int extra = ((w - 1) % 2 != 0) ? 1 : 0;
  R.Left += h + extra;
  R.Top += h + extra;
  R.Right -= h;
  R.Bottom -= h;
  return h;
}

void TCustomDodPanel::DrawPanelBevels(TRect Rect) {
  if (FPrinting) return;
  // When there is no bevel and no border width there is nothing to draw, and the pen is left
  // untouched.
  if (BevelInner() == bvNone && BevelOuter() == bvNone && BorderWidth() == 0) return;
  TCanvas3D& c = Canvas();
  {
    TDodPen& p = c.Pen();
    // The pen is reset to a plain 1-pixel solid copy pen inside this scope; ApplyPen then runs
    // once afterwards.
    TNotifySuspend hold(p);
    p.SetStyle(psSolid);
    p.SetWidth(1);
    p.SetMode(pmCopy);
    p.SetSmallDots(false);
    p.SetVisible(true);
  }
  c.ApplyPen();
  c.FrontPlaneBegin();
  if (FBorder->Visible()) {
    const bool dotted = FBorder->SmallDots() || FBorder->Style() == psDot;
    // For example, a solid width-4 border: InsideBorder moves the rectangle in by 2 on the left
    // and top and by 1 on the right and bottom and returns 1. Adding 1 gives 2 more pixels on
    // every side.
    const int amount = InsideBorder(Rect) + (dotted ? 0 : 1);
    Rect.Left += amount;
    Rect.Top += amount;
    Rect.Right -= amount;
    Rect.Bottom -= amount;
  }
  // The outer bevel, the BorderWidth frame in the panel colour and the inner bevel are drawn in
  // that order. Each DrawBevel shrinks Rect, so the next one nests inside.
  DrawBevel(BevelOuter(), Rect);
  if (BorderWidth() != 0) {
    const TColor col = TDodCanvas::SystemColor(Color());
    c.Frame3D(Rect, col, col, BorderWidth());
  }
  DrawBevel(BevelInner(), Rect);
  c.FrontPlaneEnd();
}

void TCustomDodPanel::DrawBevel(TPanelBevel Kind, TRect& Rect) {
  if (Kind == bvNone) return;
  static constexpr TColor White = 0xFFFFFF, Grey = 0xA0A0A0;
  // The width is capped at half the rectangle's height and width, so opposite edges never cross.
  const int w = std::min({BevelWidth(), Rect.Height() / 2, Rect.Width() / 2});
  const TColor topLeft = Kind == bvLowered ? Grey : White;
  // Lowered is grey top-left and white bottom-right, raised is the reverse, and any other kind is
  // white on both.
  const TColor bottomRight = Kind == bvRaised ? Grey : White;
  TCanvas3D& c = Canvas();
  if (FBorderRound <= 0) {
    c.Frame3D(Rect, topLeft, bottomRight, w);
    return;
  }
  // With rounded corners only the top-left colour is drawn: one rounded outline inset by 1 pixel,
  // after which Rect shrinks by the bevel width.
  c.Pen().SetColor(topLeft);
  c.Brush().SetStyle(bsClear);
  Rect.Left += 1;
  Rect.Top += 1;
  Rect.Right -= 1;
  Rect.Bottom -= 1;
  c.RoundRect(Rect, FBorderRound, FBorderRound);
  Rect.Left += w;
  Rect.Top += w;
  Rect.Right -= w;
  Rect.Bottom -= w;
}

// ---- settings --------------------------------------------------------------------------

void TCustomDodPanel::SetMargin(int& Field, int Value) {
  // An unchanged value does not trigger a repaint.
  if (Field == Value) return;
  Field = Value;
  Invalidate();
}

void TCustomDodPanel::SetMarginUnits(TDodUnits Value) {
  if (FMarginUnits == Value) return;
  FMarginUnits = Value;
  Invalidate();
}

void TCustomDodPanel::SetView3D(bool Value) {
  if (FView3D == Value) return;
  FView3D = Value;
  Invalidate();
  // Unlike the other setters, changing the 3D view is also broadcast to dependents.
  BroadcastViewChange();
}

void TCustomDodPanel::SetApplyZOrder(bool Value) {
  if (FApplyZOrder == Value) return;
  FApplyZOrder = Value;
  Invalidate();
}

void TCustomDodPanel::SetBorderRound(int Value) {
  if (FBorderRound == Value) return;
  FBorderRound = Value;
  // While loading, the region waits for Loaded, which applies it once the size is final.
  if (!IsLoading()) {
    ApplyRoundRegion();
    Invalidate();
  }
}

void TCustomDodPanel::ApplyRoundRegion() {
  if (FBorderRound > 0) {
    // IRounding is true only while the region is set. A BorderRound of zero or less removes the
    // region.
    IRounding = true;
    const TRegion r = TRegion::FromRoundRect(0, 0, Width(), Height(), FBorderRound, FBorderRound);
    SetWindowRgn(&r);
    IRounding = false;
  } else {
    SetWindowRgn(nullptr);
  }
}

TDodFont& TCustomDodPanel::GlobalFont() {
  // Created on first use, and it reports its changes through CanvasChangedEvent.
  if (!FGlobalFont) FGlobalFont = std::make_unique<TDodFont>(CanvasChangedEvent());
  return *FGlobalFont;
}

bool TCustomDodPanel::IsLoading() const {
  const TComponentState s = ComponentState();
  return s.Contains(csLoading) || s.Contains(csReading);
}

// ---- the platform's hooks --------------------------------------------------------------

void TCustomDodPanel::Loaded() {
  TCustomPanelNoCaption::Loaded();
  // The stored DefaultCanvas is honoured only here. If the result is missing or its class is
  // unavailable, a TDodCanvas3D is installed, and that also resets IDefaultCanvas to its class
  // name.
  if (!IDefaultCanvas.empty()) ChooseCanvas();
  if (!InternalCanvas || !InternalCanvas->ClassType()->IsAvailable())
    SetInternalCanvas(std::make_unique<TDodCanvas3D>());
  FOriginalCursor = Cursor();
  if (FBorderRound > 0) ApplyRoundRegion();
  // The loaded size replaces any earlier capture, so automatic zoom starts from the designed size.
  InitialSize = TPoint{Width(), Height()};
}

void TCustomDodPanel::ReadState(TFormReader& Reader) {
  // Repainting is off during reading and turned back on with a repaint on both the normal and the
  // failing path. A failure is rethrown.
  FAutoRepaint = false;
  try {
    TCustomPanelNoCaption::ReadState(Reader);
  } catch (...) {
    FAutoRepaint = true;
    Invalidate();
    throw;
  }
  FAutoRepaint = true;
  Invalidate();
}

void TCustomDodPanel::Resize() {
  if (!IsLoading()) {
    if (FBorderRound > 0) ApplyRoundRegion();
    if (FView3DOptions && FView3DOptions->ZoomText() == ztAuto && InitialSize.X != 0 &&
        InitialSize.Y != 0) {
      // Growth in percent, and the larger axis wins. From 400x250 to 600x250, dw is 50 and dh is
      // 0, giving a zoom of 150. Shrinking to 200x250 gives max(-50, 0) = 0, so the zoom stays at
      // 100.
      const long long dw = Round(100.0L * (Width() - InitialSize.X) / InitialSize.X);
      const long long dh = Round(100.0L * (Height() - InitialSize.Y) / InitialSize.Y);
      FView3DOptions->SetFontZoom(100.0 + double(std::max(dw, dh)));
    }
  }
  TCustomPanelNoCaption::Resize();
}

bool TCustomDodPanel::ReadProperty(const std::string& Path, const TFormValue& Value) {
  if (Path == "DefaultCanvas") {
    // Only the name is stored here; the canvas is chosen in Loaded.
    IDefaultCanvas = Value.AsString();
    return true;
  }
  if (Path == "BorderStyle") {
    // The old setting: a single border shows the frame pen, anything else hides it.
    FBorder->SetVisible(Value.AsIdent() == "bsSingle");
    return true;
  }
  if (Path == "MarginLeft") return SetMarginLeft(Value.AsInteger()), true;
  if (Path == "MarginTop") return SetMarginTop(Value.AsInteger()), true;
  if (Path == "MarginRight") return SetMarginRight(Value.AsInteger()), true;
  if (Path == "MarginBottom") return SetMarginBottom(Value.AsInteger()), true;
  if (Path == "MarginUnits") return SetMarginUnits(Value.AsEnumOf<TDodUnits>({"muPercent", "muPixels"})), true;
  if (Path == "View3D") return SetView3D(Value.AsBoolean()), true;
  if (Path == "BorderRound") return SetBorderRound(Value.AsInteger()), true;
  if (Path == "BufferedDisplay") return SetBufferedDisplay(Value.AsBoolean()), true;
  if (Path == "AutoRepaint") return SetAutoRepaint(Value.AsBoolean()), true;
  const TPropertyPath p = SplitPropertyPath(Path);
  // A bare "Border", "Shadow" or "Emboss" with no tail falls through to the base class.
  if (p.Head == "Border" && !p.Tail.empty()) return FBorder->ReadProperty(p.Tail, Value);
  if (p.Head == "Shadow" && !p.Tail.empty()) return FShadow->ReadProperty(p.Tail, Value);
  if (p.Head == "Emboss" && !p.Tail.empty()) return FEmboss->ReadProperty(p.Tail, Value);
  return TCustomPanelNoCaption::ReadProperty(Path, Value);
}

}  // namespace rz
