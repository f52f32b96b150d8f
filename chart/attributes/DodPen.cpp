#include "chart/attributes/DodPen.h"

namespace rz {

TDodPen::TDodPen(TNotifyEvent OnChangeEvent) : TChangeNotifier(std::move(OnChangeEvent)) {}

TDodPen::~TDodPen() = default;

TDodBrush& TDodPen::Fill() {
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
  if (S.FFill) {
    Fill().Assign(*S.FFill);
  } else if (FFill) {
    FFill.reset();
    Changed();
  }
}

// Construction sets the values directly: no owner is told about its own defaults.
TDodHiddenPen::TDodHiddenPen(TNotifyEvent e) : TDodPen(std::move(e)) {
  FVisible = false;
  DefaultVisible = false;
}

TDarkGrayPen::TDarkGrayPen(TNotifyEvent e) : TDodPen(std::move(e)) {
  FColor = clGray;
  DefaultColor = 8421504;  // 808080
}

TWhitePen::TWhitePen(TNotifyEvent e) : TDodPen(std::move(e)) {
  FColor = clWhite;
  DefaultColor = 16777215;  // FFFFFF
}

}  // namespace rz
