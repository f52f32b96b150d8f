/*
 * Paints a panel: the client area is filled with the control's colour, then the outer bevel, a
 * border in the panel's own colour and the inner bevel are drawn, each nesting inside the last,
 * and the caption is centred over the whole control. The setters clamp their value, store it and
 * invalidate only when it changes; ReadProperty maps the stored names of these four settings onto
 * them.
 */
#include "platform/vcl/CustomPanel.h"

#include <algorithm>

#include "platform/vcl/FormValue.h"

namespace rz {

namespace {

// Lines along the top and left in one colour and along the bottom and right in the
// other, Width times, moving inwards.
void Frame3D(TCanvas& canvas, TRect& r, TColor topLeft, TColor bottomRight, int width) {
  // r is shrunk in place by one pixel on each side per pass, so the caller's next frame starts
  // inside this one; r {0,0,10,10} with width 2 leaves {2,2,8,8}. The loop stops early once r is
  // empty.
  for (int i = 0; i < width && !r.IsEmpty(); ++i) {
    canvas.Pen().SetColor(topLeft);
    canvas.MoveTo(r.Left, r.Bottom - 1);
    canvas.LineTo(r.Left, r.Top);
    canvas.LineTo(r.Right - 1, r.Top);
    canvas.Pen().SetColor(bottomRight);
    canvas.LineTo(r.Right - 1, r.Bottom - 1);
    canvas.LineTo(r.Left - 1, r.Bottom - 1);
    r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
  }
}

// Listed in the order of TPanelBevel's values.
const std::initializer_list<std::string_view> kBevelNames{"bvNone", "bvLowered", "bvRaised", "bvSpace"};

}  // namespace

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csOpaque,
                   csDoubleClicks, csReplicatable, csPannable, csParentBackground});
  SetColor(clBtnFace);
  SetBounds(0, 0, 185, 41);
}

void TCustomPanel::SetBevelOuter(TPanelBevel Value) {
  if (Value == FBevelOuter) return;
  FBevelOuter = Value;
  Invalidate();
}

void TCustomPanel::SetBevelInner(TPanelBevel Value) {
  if (Value == FBevelInner) return;
  FBevelInner = Value;
  Invalidate();
}

void TCustomPanel::SetBevelWidth(int Value) {
  Value = std::max(Value, 1);
  if (Value == FBevelWidth) return;
  FBevelWidth = Value;
  Invalidate();
}

void TCustomPanel::SetBorderWidth(int Value) {
  Value = std::max(Value, 0);
  if (Value == FBorderWidth) return;
  FBorderWidth = Value;
  Invalidate();
}

void TCustomPanel::Paint() {
  TCanvas& canvas = Canvas();
  TRect r = ClientRect();
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(Color());
  canvas.FillRect(r);
  canvas.Pen().SetStyle(psSolid);
  canvas.Pen().SetWidth(1);
  // bvLowered draws shadow top-left and highlight bottom-right, bvRaised the reverse, and bvSpace
  // highlight on all four sides; bvNone leaves r as it is.
  auto bevel = [&](TPanelBevel b) {
    if (b == bvNone) return;
    const TColor light = b == bvLowered ? clBtnShadow : clBtnHighlight;
    const TColor dark = b == bvRaised ? clBtnShadow : clBtnHighlight;
    Frame3D(canvas, r, light, dark, FBevelWidth);
  };
  bevel(FBevelOuter);
  Frame3D(canvas, r, Color(), Color(), FBorderWidth);
  bevel(FBevelInner);
  if (!Caption().empty()) {
    canvas.Brush().SetStyle(bsClear);
    const int w = canvas.TextWidth(Caption());
    const int h = canvas.TextHeight(Caption());
    // Centred on the whole control, not on the rectangle left inside the bevels and border.
    canvas.TextOut((Width() - w) / 2, (Height() - h) / 2, Caption());
  }
}

bool TCustomPanel::ReadProperty(const std::string& Path, const TFormValue& Value) {
  if (Path == "BevelOuter") {
    SetBevelOuter(Value.AsEnumOf<TPanelBevel>(kBevelNames));
  } else if (Path == "BevelInner") {
    SetBevelInner(Value.AsEnumOf<TPanelBevel>(kBevelNames));
  } else if (Path == "BevelWidth") {
    SetBevelWidth(Value.AsInteger());
  } else if (Path == "BorderWidth") {
    SetBorderWidth(Value.AsInteger());
  } else {
    return TCustomControl::ReadProperty(Path, Value);
  }
  return true;
}

}  // namespace rz
