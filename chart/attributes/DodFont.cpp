/*
 * Implements the text attribute object. It picks a default face and size once from the locale
 * environment, converts between point size and pixel height, keeps fractional sizes, creates the
 * outline, shadow and emboss parts on demand, copies fonts and reads stored form properties. Every
 * setter goes through the notifier base's SetField, so each real change notifies, and Assign wraps
 * its many setters in one batch. The brush is created in the constructor. The other three parts
 * exist only after their accessor is first called, and ReadProperty creates them when a dotted
 * path names them.
 */
#include "chart/attributes/DodFont.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>
#include <utility>
#include <cstdlib>
#include <cstring>

#include "platform/base/Rounding.h"
#include "chart/attributes/PixelSettings.h"
#include "platform/vcl/FormValue.h"

namespace rz {

namespace {
// The user's primary language decides the default face, as the desktop's message table
// would: Japanese systems get their proportional Gothic face one point larger.
bool JapaneseUser() {
  // The variables are checked in POSIX precedence order and the first non-empty one decides, so
  // LC_ALL=C with LANG=ja_JP gives false.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    // Only the first two characters are compared, so ja, ja_JP and ja_JP.UTF-8 all count as
    // Japanese.
    if (v && *v) return std::strncmp(v, "ja", 2) == 0;
  }
  // With none of the three set, or all of them empty, the non-Japanese default applies.
  return false;
}

// Character sets as stored by name.
constexpr std::pair<std::string_view, int> kCharsets[] = {
    {"ANSI_CHARSET", 0},         {"DEFAULT_CHARSET", 1},      {"SYMBOL_CHARSET", 2},
    {"MAC_CHARSET", 77},         {"SHIFTJIS_CHARSET", 128},   {"HANGEUL_CHARSET", 129},
    {"JOHAB_CHARSET", 130},      {"GB2312_CHARSET", 134},     {"CHINESEBIG5_CHARSET", 136},
    {"GREEK_CHARSET", 161},      {"TURKISH_CHARSET", 162},    {"VIETNAMESE_CHARSET", 163},
    {"HEBREW_CHARSET", 177},     {"ARABIC_CHARSET", 178},     {"BALTIC_CHARSET", 186},
    {"RUSSIAN_CHARSET", 204},    {"THAI_CHARSET", 222},       {"EASTEUROPE_CHARSET", 238},
    {"OEM_CHARSET", 255},
};

// Accepts either a number, clamped to 0..255 (300 becomes 255, -5 becomes 0), or one of the names
// in kCharsets; an unknown name throws instead of falling back.
int CharsetOf(const TFormValue& v) {
  if (v.Kind() != TFormValueKind::Ident) return std::clamp(v.AsInteger(), 0, 255);
  for (const auto& [name, value] : kCharsets)
    if (v.AsIdent() == name) return value;
  throw EFormValueError("unknown character set " + v.AsIdent());
}
}  // namespace

// The function-local static is initialised on the first call, so the environment is read once per
// process and later locale changes do not alter new fonts; IsNameStored compares against this same
// value.
const std::string& DodDefaultFontName() {
  static const std::string name =
      JapaneseUser() ? "ＭＳ Ｐゴシック" : "Arial";
  return name;
}

int DodDefaultFontSize() {
  // Read once like the name; IsHeightStored compares Size against this value, which matches what
  // the constructor sets.
  static const int size = JapaneseUser() ? 9 : 8;
  return size;
}

TDodFont::TDodFont(TNotifyEvent ChangedEvent)
    : TChangeNotifier(std::move(ChangedEvent)),
      FName(DodDefaultFontName()),
      FSize(DodDefaultFontSize()) {
  // The brush receives this font's forwarding callback, so a brush change reaches the font's owner
  // as a font change.
  FBrush = std::make_unique<TDodBrush>(Forwarder());
  // The text fill starts black like the text (set quietly: construction is no change).
  TNotifySuspend quiet(*FBrush);
  FBrush->SetColor(clBlack);
}

TDodFont::~TDodFont() = default;

int TDodFont::Height() const {
  // Points to pixels, negated: 8 pt at 96 ppi gives 8*96/72 = 10.67, rounded to 11 and returned as
  // -11.
  return -int(RoundHalfAway((long double)FSize * FPixelsPerInch / 72));
}

void TDodFont::SetHeight(int v) {
  // The inverse, negated again so a negative height gives a positive size: -11 at 96 ppi gives
  // -11*72/96 = -8.25, rounded to -8, size 8; a positive height yields a negative size.
  SetSize(-int(RoundHalfAway((long double)v * 72 / FPixelsPerInch)));
}

void TDodFont::SetSizeFloat(double x) {
  // Compared as stored: the fraction is single precision, so 10.1 reads back as
  // 10.1000000015 and must still count as the same size.
  const double whole = std::floor(x);
  // x = 10.75 gives whole 10 and fraction 0.75; floor rounds negative values down, so -2.5 gives
  // whole -3 and fraction 0.5.
  const float decimals = float(x - whole);
  if (int(whole) == FSize && decimals == FSizeDecimals) return;
  FSize = int(whole);
  FSizeDecimals = decimals;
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
  // The batch gathers the setters' notifications into one; each setter still skips values that are
  // already equal.
  TNotifyBatch batch(*this);
  SetName(S.FName);
  SetSize(S.FSize);
  SetColor(S.FColor);
  SetStyle(S.FStyle);
  SetCharset(S.FCharset);
  SetPixelsPerInch(S.FPixelsPerInch);
  // No setter changes the fraction alone (SetSizeFloat would also rewrite Size), so the field goes
  // through SetField directly and still notifies on change.
  SetField(FSizeDecimals, S.FSizeDecimals);
  SetDefaultFont(S.FDefault);
  SetDepth(S.FDepth);
  SetInterCharSize(S.FInterCharSize);
  SetQuality(S.FQuality);
  // Both brushes exist from construction, so the brush is copied without a presence check.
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

// A dotted path is split into head and tail and handed to the named part, creating a lazy part on
// the way; unknown heads or names return false, while several bad values throw.
bool TDodFont::ReadProperty(const std::string& Path, const TFormValue& Value) {
  const TPropertyPath p = SplitPropertyPath(Path);
  if (!p.Tail.empty()) {
    if (p.Head == "Brush") return Brush().ReadProperty(p.Tail, Value);
    if (p.Head == "Gradient") return Gradient().ReadProperty(p.Tail, Value);
    if (p.Head == "OutLine") return OutLine().ReadProperty(p.Tail, Value);
    if (p.Head == "Shadow") return Shadow().ReadProperty(p.Tail, Value);
    if (p.Head == "Emboss") return Emboss().ReadProperty(p.Tail, Value);
    return false;
  }
  if (Path == "Charset") {
    SetCharset(TFontCharset(CharsetOf(Value)));
  } else if (Path == "Color") {
    SetColor(Value.AsColor());
  } else if (Path == "Height") {
    // Converted with whatever PixelsPerInch the font holds at that moment, which this reader never
    // sets.
    SetHeight(PixelOffsetSetting(Value));
  } else if (Path == "Size") {
    SetSize(PixelOffsetSetting(Value));
  } else if (Path == "SizeFloat") {
    const double size = Value.AsFloat();
    // Written as a negated range test so NaN is rejected too, since every comparison with NaN is
    // false.
    if (!(size >= -MaxPixelSize && size <= MaxPixelSize))
      throw EFormValueError("expected a number from " + std::to_string(-MaxPixelSize) + " to " +
                            std::to_string(MaxPixelSize));
    SetSizeFloat(size);
  } else if (Path == "Name") {
    SetName(Value.AsString());
  } else if (Path == "Style") {
    TFontStyles styles;
    for (const std::string& m : Value.AsSet()) {
      static constexpr std::string_view kNames[] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
      const auto it = std::find(std::begin(kNames), std::end(kNames), m);
      if (it == std::end(kNames)) throw EFormValueError("unknown font style " + m);
      // The position in kNames becomes the style value, so the list order must follow TFontStyle:
      // fsItalic at index 1 gives TFontStyle(1).
      styles.Include(TFontStyle(it - std::begin(kNames)));
    }
    SetStyle(styles);
  } else if (Path == "DefaultFont") {
    SetDefaultFont(Value.AsBoolean());
  } else if (Path == "Depth") {
    SetDepth(Value.AsFloat());
  } else if (Path == "InterCharSize") {
    SetInterCharSize(PixelOffsetSetting(Value));
  } else if (Path == "Quality") {
    // The names are listed in the declaration order of TFontQuality.
    SetQuality(Value.AsEnumOf<TFontQuality>({"fqBest", "fqNormal", "fqDefault", "fqClearType"}));
  } else {
    return false;
  }
  return true;
}

}  // namespace rz
