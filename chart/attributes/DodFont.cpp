#include "chart/attributes/DodFont.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/base/Rounding.h"

namespace rz {

namespace {
// The user's primary language decides the default face, as the desktop's message table
// would: Japanese systems get their proportional Gothic face one point larger.
bool JapaneseUser() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v) return std::strncmp(v, "ja", 2) == 0;
  }
  return false;
}
}  // namespace

const std::string& DodDefaultFontName() {
  static const std::string name =
      JapaneseUser() ? "ＭＳ Ｐゴシック" : "Arial";
  return name;
}

int DodDefaultFontSize() {
  static const int size = JapaneseUser() ? 9 : 8;
  return size;
}

TDodFont::TDodFont(TNotifyEvent ChangedEvent)
    : TChangeNotifier(std::move(ChangedEvent)),
      FName(DodDefaultFontName()),
      FSize(DodDefaultFontSize()) {
  FBrush = std::make_unique<TDodBrush>(Forwarder());
  // The text fill starts black like the text (set quietly: construction is no change).
  TNotifySuspend quiet(*FBrush);
  FBrush->SetColor(clBlack);
}

TDodFont::~TDodFont() = default;

int TDodFont::Height() const {
  return -int(RoundHalfAway((long double)FSize * FPixelsPerInch / 72));
}

void TDodFont::SetHeight(int v) {
  SetSize(-int(RoundHalfAway((long double)v * 72 / FPixelsPerInch)));
}

void TDodFont::SetSizeFloat(double x) {
  if (x == SizeFloat()) return;
  const double whole = std::floor(x);
  FSize = int(whole);
  FSizeDecimals = float(x - whole);
  Changed();
}

TDodHiddenPen& TDodFont::OutLine() {
  if (!FOutLine) FOutLine = std::make_unique<TDodHiddenPen>(Forwarder());
  return *FOutLine;
}

TDodShadow& TDodFont::Shadow() {
  if (!FShadow) FShadow = std::make_unique<TDodShadow>(Forwarder());
  return *FShadow;
}

TDodEmboss& TDodFont::Emboss() {
  if (!FEmboss) FEmboss = std::make_unique<TDodEmboss>(Forwarder());
  return *FEmboss;
}

void TDodFont::Assign(const TDodFont& S) {
  if (&S == this) return;
  TNotifyBatch batch(*this);
  SetName(S.FName);
  SetSize(S.FSize);
  SetColor(S.FColor);
  SetStyle(S.FStyle);
  SetCharset(S.FCharset);
  SetPixelsPerInch(S.FPixelsPerInch);
  SetField(FSizeDecimals, S.FSizeDecimals);
  SetDefaultFont(S.FDefault);
  SetDepth(S.FDepth);
  SetInterCharSize(S.FInterCharSize);
  SetQuality(S.FQuality);
  FBrush->Assign(*S.FBrush);
  // Lazy parts are copied when the source has them; a part we have and the source
  // lacks takes the source's (default) look by being reset.
  if (S.FOutLine)
    OutLine().Assign(*S.FOutLine);
  else if (FOutLine)
    FOutLine->Assign(TDodHiddenPen());
  if (S.FShadow)
    Shadow().Assign(*S.FShadow);
  else if (FShadow)
    FShadow->Assign(TDodShadow());
  if (S.FEmboss)
    Emboss().Assign(*S.FEmboss);
  else if (FEmboss)
    FEmboss->Assign(TDodEmboss());
}

}  // namespace rz
