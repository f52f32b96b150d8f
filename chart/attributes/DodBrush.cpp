/*
 * Brush attributes for chart fills. Setters store a value and report through Changed only when it
 * differs. The gradient and picture are created on first use with a Forwarder, so their changes
 * reach whatever owner notification this brush has at that moment. Assign copies everything inside
 * one batch, and ReadProperty maps stored form settings onto the setters.
 */
#include "chart/attributes/DodBrush.h"

#include "platform/vcl/FormValue.h"

namespace rz {

TDodBrush::TDodBrush(TNotifyEvent OnChangeEvent) : TChangeNotifier(std::move(OnChangeEvent)) {}

TDodBrush::~TDodBrush() = default;

void TDodBrush::SetHatchStyle(THatchStyle v) {
  if (FHatchStyle == v) return;
  FHatchStyle = v;
  // The six classic hatches map position for position from bsHorizontal: hsCross (4) gives
  // bsHorizontal + 4. Later hatches leave the platform style unchanged.
  if (v <= hsDiagonalCross) FStyle = TBrushStyle(bsHorizontal + (v - hsHorizontal));
  Changed();
}

void TDodBrush::SetBitmap(std::shared_ptr<const TDodImage> b) {
  if (FBitmap == b) return;
  FBitmap = std::move(b);
  Changed();
}

TDodGradient& TDodBrush::Gradient() {
  if (!FGradient) FGradient = std::make_unique<TDodGradient>(Forwarder());
  return *FGradient;
}

TDodPicture& TDodBrush::Image() {
  if (!FImage) FImage = std::make_unique<TDodPicture>(Forwarder());
  return *FImage;
}

void TDodBrush::Clear() {
  // Already clear with neither part present: nothing changes, so nothing is reported.
  if (FStyle == bsClear && !FImage && !FGradient) return;
  FStyle = bsClear;
  FImage.reset();
  FGradient.reset();
  Changed();
}

void TDodBrush::Assign(const TDodBrush& S) {
  if (&S == this) return;
  // Every setter below reports into this batch, so the owner hears at most one change when it
  // ends.
  TNotifyBatch batch(*this);
  SetColor(S.FColor);
  SetStyle(S.FStyle);
  SetBitmap(S.FBitmap);
  SetBackColor(S.FBackColor);
  SetField(FHatchStyle, S.FHatchStyle);  // the style is copied as it is, not derived
  if (S.FImage) {
    Image().Assign(*S.FImage);
  } else if (FImage) {
    FImage.reset();
    Changed();
  }
  if (S.FGradient) {
    Gradient().Assign(*S.FGradient);
  } else if (FGradient) {
    FGradient.reset();
    Changed();
  }
}

bool TDodBrush::ReadProperty(const std::string& Path, const TFormValue& Value) {
  const TPropertyPath p = SplitPropertyPath(Path);
  // Only a "Gradient." prefix is followed into a part, e.g. "Gradient.Visible" passes "Visible"
  // on. Any other dotted path is refused.
  if (!p.Tail.empty()) return p.Head == "Gradient" && Gradient().ReadProperty(p.Tail, Value);
  if (Path == "Color") {
    SetColor(Value.AsColor());
  } else if (Path == "Style") {
    SetStyle(Value.AsEnumOf<TBrushStyle>({"bsSolid", "bsClear", "bsHorizontal", "bsVertical",
                                          "bsFDiagonal", "bsBDiagonal", "bsCross", "bsDiagCross"}));
  } else if (Path == "BackColor") {
    SetBackColor(Value.AsColor());
  } else {
    return false;
  }
  return true;
}

}  // namespace rz
