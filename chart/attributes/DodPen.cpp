/*
 * Implements the pen: copying, a fill brush created on demand, reading stored properties, and
 * three subclasses whose constructors change only starting values. Setters go through SetField so
 * each real change notifies, and Assign collects its setters into one batch notification.
 */
#include "chart/attributes/DodPen.h"

#include "chart/attributes/PixelSettings.h"
#include "platform/vcl/FormValue.h"

namespace rz {

TDodPen::TDodPen(TNotifyEvent OnChangeEvent) : TChangeNotifier(std::move(OnChangeEvent)) {}

TDodPen::~TDodPen() = default;

TDodBrush& TDodPen::Fill() {
  // The brush gets this pen's forwarding callback, so changes to the fill notify through the pen.
  if (!FFill) FFill = std::make_unique<TDodBrush>(Forwarder());
  return *FFill;
}

void TDodPen::Assign(const TDodPen& S) {
  if (&S == this) return;
  TNotifyBatch batch(*this);
  SetColor(S.FColor);
  SetWidth(S.FWidth);
  SetStyle(S.FStyle);
  SetMode(S.FMode);
  SetVisible(S.FVisible);
  SetSmallDots(S.FSmallDots);
  SetSmallSpace(S.FSmallSpace);
  SetEndStyle(S.FEndStyle);
  SetJoinStyle(S.FJoinStyle);
  // A source without a fill removes ours, with an explicit Changed() because reset notifies
  // nobody.
  if (S.FFill) {
    Fill().Assign(*S.FFill);
  } else if (FFill) {
    FFill.reset();
    Changed();
  }
}

// Construction sets the values directly: no owner is told about its own defaults.
TDodHiddenPen::TDodHiddenPen(TNotifyEvent e) : TDodPen(std::move(e)) {
  // Setting both the value and its declared default keeps IsVisibleStored false for a new hidden
  // pen.
  FVisible = false;
  DefaultVisible = false;
}

TDarkGrayPen::TDarkGrayPen(TNotifyEvent e) : TDodPen(std::move(e)) {
  // FColor and DefaultColor change together so IsColorStored is false for a fresh pen.
  FColor = clGray;
  DefaultColor = 8421504;  // 808080
}

TWhitePen::TWhitePen(TNotifyEvent e) : TDodPen(std::move(e)) {
  // Same pairing as the gray pen, so a fresh white pen stores no colour.
  FColor = clWhite;
  DefaultColor = 16777215;  // FFFFFF
}

bool TDodPen::ReadProperty(const std::string& Path, const TFormValue& Value) {
  const TPropertyPath p = SplitPropertyPath(Path);
  // Only a Fill head is nested, and reading it creates the fill brush; other dotted paths return
  // false.
  if (!p.Tail.empty()) return p.Head == "Fill" && Fill().ReadProperty(p.Tail, Value);
  if (Path == "Color") {
    SetColor(Value.AsColor());
  } else if (Path == "Width") {
    // Width and SmallSpace are converted by PixelSizeSetting instead of being read as plain
    // integers.
    SetWidth(PixelSizeSetting(Value));
  } else if (Path == "Style") {
    SetStyle(Value.AsEnumOf<TPenStyle>({"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot",
                                        "psClear", "psInsideFrame", "psUserStyle", "psAlternate"}));
  } else if (Path == "Mode") {
    SetMode(Value.AsEnumOf<TPenMode>({"pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy",
                                      "pmMergePenNot", "pmMaskPenNot", "pmMergeNotPen",
                                      "pmMaskNotPen", "pmMerge", "pmNotMerge", "pmMask",
                                      "pmNotMask", "pmXor", "pmNotXor"}));
  } else if (Path == "EndStyle") {
    SetEndStyle(Value.AsEnumOf<TPenEndStyle>({"esRound", "esSquare", "esFlat"}));
  } else if (Path == "JoinStyle") {
    SetJoinStyle(Value.AsEnumOf<TPenJoinStyle>({"jsRound", "jsBevel", "jsMitter"}));
  } else if (Path == "SmallDots") {
    SetSmallDots(Value.AsBoolean());
  } else if (Path == "SmallSpace") {
    SetSmallSpace(PixelSizeSetting(Value));
  } else if (Path == "Visible") {
    // Unknown names return false so the caller can report them; recognised names return true after
    // the setter runs.
    SetVisible(Value.AsBoolean());
  } else {
    return false;
  }
  return true;
}

}  // namespace rz
