#include "chart/panel/CustomDodPanelExtended.h"

#include "platform/vcl/FormValue.h"

namespace rz {

TCustomDodPanelExtended::TCustomDodPanelExtended(TComponent* AOwner) : TCustomDodPanel(AOwner) {
  FAllowPanning = pmBoth;
  FScrollMouse = mbRight;
  FZoom = std::make_unique<TDodZoom>(CanvasChangedEvent());
  FZoomWheel = pmwNone;
}

TCustomDodPanelExtended::~TCustomDodPanelExtended() = default;

TDodGradient& TCustomDodPanelExtended::Gradient() {
  if (!FGradient) FGradient = std::make_unique<TDodGradient>(CanvasChangedEvent());
  return *FGradient;
}

TColor TCustomDodPanelExtended::PanelFillColor() const {
  TColor col = (ParentColor() && Parent()) ? Parent()->Color() : Color();
  if (col != clNone) col = TDodCanvas::SystemColor(col);
  return col;
}

void TCustomDodPanelExtended::DrawPanel(const TRect& Rect) {
  TCanvas3D& c = Canvas();
  c.BeginElement("Panel");
  c.FrontPlaneBegin();
  if (!FPrinting) {
    if (Color() != clNone) {
      // The whole bounds first, in the colour of what lies behind the panel, so that
      // rounded corners and shadows show the parent.
      const TColor behind = TDodCanvas::SystemColor(Parent() ? Parent()->Color() : Color());
      TDodBrush erase;
      erase.SetStyle(bsSolid);
      c.AssignBrush(erase, behind, clNone);
      c.Pen().SetStyle(psClear);
      if (!FillCoversBounds()) c.EraseBackground(Rect);
      if (FShadow->ShouldDraw()) FShadow->Draw(c, Rect, FBorderRound);
      if (FEmboss->ShouldDraw()) FEmboss->Draw(c, Rect, FBorderRound);
    }
    FillPanel(Rect);
    DrawPanelBevels(Rect);
  }
  c.FrontPlaneEnd();
  c.EndElement();
}

bool TCustomDodPanelExtended::FillCoversBounds() const {
  // FillPanel's rectangle without a border is the bounds grown by one to the right and
  // down, which a rectangle without pen fills exactly; a plain colour paints it opaque.
  // Anything drawn between erase and fill (shadow, emboss) or a fill that leaves gaps or
  // mixes with what lies below (rounded corners, border, gradient, no colour) needs the
  // erase.
  // The device copies the colour only in copy mode and for a colour without alpha.
  const TColor col = PanelFillColor();
  const TDeviceContext* dc = Canvas().Handle();
  return !FShadow->ShouldDraw() && !FEmboss->ShouldDraw() && !FBorder->Visible() && FBorderRound < 1 &&
         !(FGradient && FGradient->Visible()) && col != clNone && (col >> 24) == 0 && dc &&
         dc->GetROP2() == rop2CopyPen;
}

void TCustomDodPanelExtended::FillPanel(const TRect& Rect) {
  const TColor col = PanelFillColor();
  if (!FBorder->Visible() && col == clNone) return;
  TCanvas3D& c = Canvas();
  c.FrontPlaneBegin();
  c.AssignVisiblePen(*FBorder);
  TDodBrush fill;
  if (col == clNone) fill.SetStyle(bsClear);
  c.AssignBrush(fill, col, clNone);
  // AssignBrush took the fill's (absent) gradient; the panel gradient goes on top.
  if (FGradient && FGradient->Visible())
    c.Gradient().Assign(*FGradient);
  else if (c.Brush().HasGradient())
    c.Gradient().SetVisible(false);
  TRect R = Rect;
  if (FBorder->Visible()) {
    InsideBorder(R);
  } else {
    R.Right += 1;
    R.Bottom += 1;
  }
  if (FBorderRound >= 1)
    c.RoundRect(R, FBorderRound, FBorderRound);
  else
    c.Rectangle(R);
  c.FrontPlaneEnd();
}

TColor TCustomDodPanelExtended::GetBackColor() {
  if (FGradient && FGradient->Visible()) return FGradient->StartColor();
  return TCustomDodPanel::GetBackColor();
}

bool TCustomDodPanelExtended::ReadProperty(const std::string& Path, const TFormValue& Value) {
  if (Path == "AllowPanning")
    return SetAllowPanning(Value.AsEnumOf<TPanningMode>({"pmNone", "pmHorizontal", "pmVertical", "pmBoth"})), true;
  if (Path == "ScrollMouseButton")
    return SetScrollMouseButton(Value.AsEnumOf<TMouseButton>({"mbLeft", "mbRight", "mbMiddle"})), true;
  if (Path == "ZoomWheel")
    return SetZoomWheel(Value.AsEnumOf<TMouseWheelStyle>({"pmwNormal", "pmwInverted", "pmwNone"})), true;
  const TPropertyPath p = SplitPropertyPath(Path);
  if (p.Head == "Zoom" && !p.Tail.empty()) {
    TDodZoom& z = *FZoom;
    if (p.Tail == "Allow") return z.SetAllow(Value.AsBoolean()), true;
    if (p.Tail == "Animated") return z.SetAnimated(Value.AsBoolean()), true;
    if (p.Tail == "AnimatedSteps") return z.SetAnimatedSteps(Value.AsInteger()), true;
    if (p.Tail == "Direction")
      return z.SetDirection(Value.AsEnumOf<TDodZoomDirection>({"tzdHorizontal", "tzdVertical", "tzdBoth"})), true;
    if (p.Tail == "FullRepaint") return z.SetFullRepaint(Value.AsBoolean()), true;
    if (p.Tail == "History") return z.SetHistory(Value.AsBoolean()), true;
    if (p.Tail == "KeepAspectRatio") return z.SetKeepAspectRatio(Value.AsBoolean()), true;
    if (p.Tail == "MinimumPixels") return z.SetMinimumPixels(Value.AsInteger()), true;
    if (p.Tail == "MouseButton")
      return z.SetMouseButton(Value.AsEnumOf<TMouseButton>({"mbLeft", "mbRight", "mbMiddle"})), true;
    if (p.Tail == "MouseWheel")
      return z.SetMouseWheel(Value.AsEnumOf<TMouseWheelStyle>({"pmwNormal", "pmwInverted", "pmwNone"})), true;
    if (p.Tail == "UpLeftZooms") return z.SetUpLeftZooms(Value.AsBoolean()), true;
    const TPropertyPath q = SplitPropertyPath(p.Tail);
    if (q.Head == "Pen" && !q.Tail.empty()) return z.Pen().ReadProperty(q.Tail, Value);
    if (q.Head == "Brush" && !q.Tail.empty()) return z.Brush().ReadProperty(q.Tail, Value);
    return false;
  }
  if (p.Head == "Gradient" && !p.Tail.empty()) return Gradient().ReadProperty(p.Tail, Value);
  return TCustomDodPanel::ReadProperty(Path, Value);
}

}  // namespace rz
