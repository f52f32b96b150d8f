/*
 * Creates a legend symbol's pen and shadow at construction and its gradient and emboss on first
 * access. All four report their changes through the notifier's Forwarder(). ReadProperty routes a
 * dotted path to the part named in its head, and sends a plain name to the matching setter. The
 * effect sizes add up the offsets of whichever shadow and emboss are visible.
 */
#include "chart/legend/LegendSymbol.h"

#include <climits>
#include <cstdlib>

#include "chart/attributes/PixelSettings.h"
#include "platform/vcl/FormValue.h"

namespace rz {

TLegendSymbol::TLegendSymbol(TNotifyEvent OnChangeEvent) : TChangeNotifier(std::move(OnChangeEvent)) {
  // Pen and shadow exist from construction onward, so Pen() and Shadow() dereference them without
  // checks.
  FPen = std::make_unique<TDodPen>(Forwarder());
  FShadow = std::make_unique<TDodShadow>(Forwarder());
  // A symbol's shadow is a thin one: one pixel, black.
  FShadow->SetShadowDefaults(FShadow->Visible(), clBlack, 1);
}

TDodGradient& TLegendSymbol::Gradient() {
  // Until something reads Gradient(), HasGradient() stays false. ReadProperty with a "Gradient"
  // head also counts as a read and creates it.
  if (!FGradient) FGradient = std::make_unique<TDodGradient>(Forwarder());
  return *FGradient;
}

TDodEmboss& TLegendSymbol::Emboss() {
  if (!FEmboss) {
    FEmboss = std::make_unique<TDodEmboss>(Forwarder());
    // The same thin effect as the symbol's shadow, and hidden as every emboss starts.
    FEmboss->SetShadowDefaults(false, clBlack, 1);
  }
  return *FEmboss;
}

int TLegendSymbol::EffectsHorizSize() const {
  // Magnitudes are used, so an offset of -3 takes as much room as +3. For example, a visible
  // shadow with HorizSize -3 plus a visible emboss with HorizSize 2 gives 5.
  int s = FShadow->Visible() ? std::abs(FShadow->HorizSize()) : 0;
  // EmbossVisible() checks for the emboss without creating it, so asking for the size never
  // allocates one.
  if (EmbossVisible()) s += std::abs(FEmboss->HorizSize());
  return s;
}

int TLegendSymbol::EffectsVertSize() const {
  int s = FShadow->Visible() ? std::abs(FShadow->VertSize()) : 0;
  if (EmbossVisible()) s += std::abs(FEmboss->VertSize());
  return s;
}

bool TLegendSymbol::ReadProperty(const std::string& Path, const TFormValue& Value) {
  // Part heads are tried before plain names. Each setter call is joined to true with the comma
  // operator. An unknown name returns false.
  const TPropertyPath p = SplitPropertyPath(Path);
  if (p.Head == "Pen") return FPen->ReadProperty(p.Tail, Value);
  if (p.Head == "Shadow") return FShadow->ReadProperty(p.Tail, Value);
  if (p.Head == "Gradient") return Gradient().ReadProperty(p.Tail, Value);
  if (p.Head == "Emboss") return Emboss().ReadProperty(p.Tail, Value);
  if (Path == "Visible") return SetVisible(Value.AsBoolean()), true;
  if (Path == "Width") return SetWidth(PixelSizeSetting(Value)), true;
  if (Path == "Height") return SetHeight(PixelSizeSetting(Value)), true;
  // The enum names are listed in declaration order, so each name maps to the enum value at the
  // same position.
  if (Path == "WidthUnits") return SetWidthUnits(Value.AsEnumOf<TLegendSymbolSize>({"lcsPercent", "lcsPixels"})), true;
  if (Path == "HeightUnits")
    return SetHeightUnits(Value.AsEnumOf<TLegendSymbolSize>({"lcsPercent", "lcsPixels"})), true;
  if (Path == "Squared") return SetSquared(Value.AsBoolean()), true;
  if (Path == "Continuous") return SetContinuous(Value.AsBoolean()), true;
  if (Path == "DefaultPen") return SetDefaultPen(Value.AsBoolean()), true;
  if (Path == "Position") return SetPosition(Value.AsEnumOf<TLegendSymbolPosition>({"spLeft", "spRight"})), true;
  if (Path == "UseImages") return SetUseImages(Value.AsBoolean()), true;
  return false;
}

}  // namespace rz
