/*
 * Stores the chart's view angles, offsets and zoom as doubles and reports changes to the owner.
 * The integer getters round the stored doubles. A setter stores only a changed value and then
 * calls Repaint, which invokes FParent when one is set. The offset setters also fire OnScrolled,
 * and SetZoom fires OnChangedZoom before storing the new value.
 */
#include "chart/attributes/View3DOptions.h"

#include "platform/base/Rounding.h"
#include "platform/vcl/FormValue.h"

namespace rz {

TView3DOptions::TView3DOptions(TNotifyEvent AParent) : FParent(std::move(AParent)) {}

void TView3DOptions::Assign(const TView3DOptions& S) {
  // Fields are copied directly and Repaint is called once, even when nothing differs. OnScrolled
  // and OnChangedZoom do not fire, and FParent and the handlers keep their own values.
  FElevation = S.FElevation;
  FFontZoom = S.FFontZoom;
  FHorizOffset = S.FHorizOffset;
  FOrthogonal = S.FOrthogonal;
  FOrthoAngle = S.FOrthoAngle;
  FPerspective = S.FPerspective;
  FRotation = S.FRotation;
  FTilt = S.FTilt;
  FVertOffset = S.FVertOffset;
  FZOffset = S.FZOffset;
  FZoom = S.FZoom;
  FZoomText = S.FZoomText;
  Repaint();
}

void TView3DOptions::Repaint() {
  if (FParent) FParent();
}

// Returns whether the value changed, so callers fire their extra events only on a real change. An
// equal value causes no repaint.
bool TView3DOptions::SetDouble(double& field, double v) {
  if (field == v) return false;
  field = v;
  Repaint();
  return true;
}

int TView3DOptions::Elevation() const { return int(Round(FElevation)); }
void TView3DOptions::SetElevation(int v) { SetDouble(FElevation, v); }
void TView3DOptions::SetFontZoom(double v) { SetDouble(FFontZoom, v); }
int TView3DOptions::HorizOffset() const { return int(Round(FHorizOffset)); }
void TView3DOptions::SetHorizOffset(int v) {
  if (SetDouble(FHorizOffset, v) && OnScrolled) OnScrolled();
}
int TView3DOptions::OrthoAngle() const { return int(Round(FOrthoAngle)); }
void TView3DOptions::SetOrthoAngle(int v) { SetDouble(FOrthoAngle, v); }
void TView3DOptions::SetOrthogonal(bool v) {
  if (FOrthogonal == v) return;
  FOrthogonal = v;
  Repaint();
}
int TView3DOptions::Perspective() const { return int(Round(FPerspective)); }
// Clamped only from above: 150 is stored as 100, while negative values pass unchanged.
void TView3DOptions::SetPerspective(int v) { SetDouble(FPerspective, v > 100 ? 100 : v); }
int TView3DOptions::Rotation() const { return int(Round(FRotation)); }
void TView3DOptions::SetRotation(int v) { SetDouble(FRotation, v); }
int TView3DOptions::Tilt() const { return int(Round(FTilt)); }
void TView3DOptions::SetTilt(int v) { SetDouble(FTilt, v); }
int TView3DOptions::VertOffset() const { return int(Round(FVertOffset)); }
void TView3DOptions::SetVertOffset(int v) {
  if (SetDouble(FVertOffset, v) && OnScrolled) OnScrolled();
}
int TView3DOptions::ZOffset() const { return int(Round(FZOffset)); }
void TView3DOptions::SetZOffset(int v) { SetDouble(FZOffset, v); }
int TView3DOptions::Zoom() const { return int(Round(FZoom)); }

void TView3DOptions::SetZoom(int v) {
  // The int is compared with the stored double, so an unchanged zoom skips both the handler and
  // the repaint.
  if (FZoom == v) return;
  // Listeners see the new zoom before it is stored, so they can compare with the old.
  if (OnChangedZoom) OnChangedZoom(v);
  FZoom = v;
  Repaint();
}

void TView3DOptions::SetZoomText(int v) {
  if (v < int(ztManual) || v > int(ztAuto)) return;  // -1 (and other strays) ignored
  if (FZoomText == TCanvasZoomText(v)) return;
  FZoomText = TCanvasZoomText(v);
  Repaint();
}

// Each name is routed through its setter, so reading a form repaints and fires OnScrolled or
// OnChangedZoom just as a caller's change would. True means the name was handled here, and false
// is returned for any other name.
bool TView3DOptions::ReadProperty(const std::string& Path, const TFormValue& Value) {
  if (Path == "Elevation") {
    SetElevation(Value.AsInteger());
  } else if (Path == "FontZoom") {
    SetFontZoom(Value.AsFloat());
  } else if (Path == "HorizOffset") {
    SetHorizOffset(Value.AsInteger());
  } else if (Path == "VertOffset") {
    SetVertOffset(Value.AsInteger());
  } else if (Path == "OrthoAngle") {
    SetOrthoAngle(Value.AsInteger());
  } else if (Path == "Orthogonal") {
    SetOrthogonal(Value.AsBoolean());
  } else if (Path == "Perspective") {
    SetPerspective(Value.AsInteger());
  } else if (Path == "Rotation") {
    SetRotation(Value.AsInteger());
  } else if (Path == "Tilt") {
    SetTilt(Value.AsInteger());
  } else if (Path == "Zoom") {
    SetZoom(Value.AsInteger());
  } else if (Path == "ZOffset") {
    SetZOffset(Value.AsInteger());
  } else if (Path == "ZoomText") {
    SetZoomText(Value.AsEnum({"ztManual", "ztNo", "ztAuto"}));
  } else {
    return false;
  }
  return true;
}

}  // namespace rz
