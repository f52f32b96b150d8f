// The symbol column of a legend: the small picture of each series' line left of its text,
// and how wide and high it is relative to the row.
#pragma once

#include <functional>
#include <memory>

#include "chart/attributes/ChangeNotifier.h"
#include "chart/attributes/DodGradient.h"
#include "chart/attributes/DodPen.h"
#include "chart/attributes/DodShadow.h"
#include "platform/base/Types.h"

namespace rz {

class RUzedoSeries;

enum TLegendSymbolSize { lcsPercent, lcsPixels };
enum TLegendSymbolPosition { spLeft, spRight };

using TSymbolDrawEvent =
    std::function<void(TObject* Sender, RUzedoSeries* Series, int ValueIndex, const TRect& Rect)>;

class TLegendSymbol : public TChangeNotifier {
 public:
  explicit TLegendSymbol(TNotifyEvent OnChangeEvent = {});
  std::string_view ClassName() const override { return "TLegendSymbol"; }
  bool ReadProperty(const std::string& Path, const TFormValue& Value) override;

  bool Visible() const { return FVisible; }
  void SetVisible(bool v) { SetField(FVisible, v); }
  int Width() const { return FWidth; }
  void SetWidth(int v) { SetField(FWidth, v); }
  TLegendSymbolSize WidthUnits() const { return FWidthUnits; }
  void SetWidthUnits(TLegendSymbolSize v) { SetField(FWidthUnits, v); }
  int Height() const { return FHeight; }
  void SetHeight(int v) { SetField(FHeight, v); }
  TLegendSymbolSize HeightUnits() const { return FHeightUnits; }
  void SetHeightUnits(TLegendSymbolSize v) { SetField(FHeightUnits, v); }
  bool Squared() const { return FSquared; }
  void SetSquared(bool v) { SetField(FSquared, v); }
  bool Continuous() const { return FContinuous; }
  void SetContinuous(bool v) { SetField(FContinuous, v); }
  bool DefaultPen() const { return FDefaultPen; }
  void SetDefaultPen(bool v) { SetField(FDefaultPen, v); }
  TLegendSymbolPosition Position() const { return FPosition; }
  void SetPosition(TLegendSymbolPosition v) { SetField(FPosition, v); }
  bool UseImages() const { return FUseImages; }
  void SetUseImages(bool v) { SetField(FUseImages, v); }
  TDodPen& Pen() const { return *FPen; }
  TDodShadow& Shadow() const { return *FShadow; }
  // A fill behind the series' own symbol, running from its start colour to the row's
  // colour; created on first read.
  TDodGradient& Gradient();
  bool HasGradient() const { return FGradient != nullptr; }
  bool GradientVisible() const { return FGradient && FGradient->Visible(); }
  // Hidden until shown; created on first read.
  TDodEmboss& Emboss();
  bool HasEmboss() const { return FEmboss != nullptr; }
  bool EmbossVisible() const { return FEmboss && FEmboss->Visible(); }
  // Horizontal and vertical room the visible shadow and emboss add around a symbol.
  int EffectsHorizSize() const;
  int EffectsVertSize() const;

  // Draws a row's symbol in place of the series when assigned.
  TSymbolDrawEvent OnDraw;

 private:
  bool FVisible = true;
  int FWidth = 20;
  TLegendSymbolSize FWidthUnits = lcsPercent;
  int FHeight = 100;
  TLegendSymbolSize FHeightUnits = lcsPercent;
  bool FSquared = true;
  bool FContinuous = false;
  bool FDefaultPen = true;
  TLegendSymbolPosition FPosition = spLeft;
  bool FUseImages = true;
  std::unique_ptr<TDodPen> FPen;
  std::unique_ptr<TDodShadow> FShadow;
  std::unique_ptr<TDodGradient> FGradient;
  std::unique_ptr<TDodEmboss> FEmboss;
};

}  // namespace rz
