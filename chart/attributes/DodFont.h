// Text attributes: the platform font (face, size, colour, style, character set, pixels
// per inch) plus fractional sizes, spacing, quality, a fill brush and, created on first
// read, an outline pen, a shadow and an emboss.
#pragma once

#include <memory>
#include <string>

#include "chart/attributes/ChangeNotifier.h"
#include "chart/attributes/DodBrush.h"
#include "chart/attributes/DodPen.h"
#include "chart/attributes/DodShadow.h"
#include "chart/attributes/GraphicsTypes.h"
#include "platform/base/Types.h"

namespace rz {

enum TFontQuality { fqBest, fqNormal, fqDefault, fqClearType };

// The face and size a new font takes: "Arial" at 8, or the Japanese proportional Gothic
// face at 9 when the user's language is Japanese.
const std::string& DodDefaultFontName();
int DodDefaultFontSize();

class TDodFont : public TChangeNotifier {
 public:
  explicit TDodFont(TNotifyEvent ChangedEvent = {});
  ~TDodFont() override;
  std::string_view ClassName() const override { return "TDodFont"; }
  bool ReadProperty(const std::string& Path, const TFormValue& Value) override;

  // Copies everything, brush, outline, shadow and emboss included; one notification.
  void Assign(const TDodFont& Source);

  const std::string& Name() const { return FName; }
  void SetName(const std::string& v) { SetField(FName, v); }
  int Size() const { return FSize; }
  void SetSize(int v) { SetField(FSize, v); }
  // Pixel height as the device sees it: -round(Size x PixelsPerInch / 72).
  int Height() const;
  void SetHeight(int v);
  TColor Color() const { return FColor; }
  void SetColor(TColor v) { SetField(FColor, v); }
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles v) { SetField(FStyle, v); }
  TFontCharset Charset() const { return FCharset; }
  void SetCharset(TFontCharset v) { SetField(FCharset, v); }
  int PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int v) { SetField(FPixelsPerInch, v); }

  // Size + the fractional part; writing x sets Size = floor(x) and the fraction.
  double SizeFloat() const { return FSize + double(FSizeDecimals); }
  void SetSizeFloat(double x);
  float SizeDecimals() const { return FSizeDecimals; }

  bool DefaultFont() const { return FDefault; }
  void SetDefaultFont(bool v) { SetField(FDefault, v); }
  double Depth() const { return FDepth; }
  void SetDepth(double v) { SetField(FDepth, v); }
  int InterCharSize() const { return FInterCharSize; }
  void SetInterCharSize(int v) { SetField(FInterCharSize, v); }
  TFontQuality Quality() const { return FQuality; }
  void SetQuality(TFontQuality v) { SetField(FQuality, v); }

  TDodBrush& Brush() { return *FBrush; }
  const TDodBrush& Brush() const { return *FBrush; }
  TDodGradient& Gradient() { return FBrush->Gradient(); }
  TDodPicture& Picture() { return FBrush->Image(); }

  // Created on first read; Has* asks without creating.
  TDodHiddenPen& OutLine();
  bool HasOutLine() const { return FOutLine != nullptr; }
  TDodShadow& Shadow();
  bool HasShadow() const { return FShadow != nullptr; }
  TDodEmboss& Emboss();
  bool HasEmboss() const { return FEmboss != nullptr; }
  // Visible parts, asked without creating them.
  bool IsOutLineVisible() const { return FOutLine && FOutLine->Visible(); }
  bool IsShadowVisible() const { return FShadow && FShadow->Visible(); }
  bool IsEmbossVisible() const { return FEmboss && FEmboss->Visible(); }
  const TDodShadow* ShadowOrNull() const { return FShadow.get(); }
  const TDodEmboss* EmbossOrNull() const { return FEmboss.get(); }

  // What is stored with a form.
  bool IsHeightStored() const { return FSize != DodDefaultFontSize(); }
  bool IsNameStored() const { return FName != DodDefaultFontName(); }
  bool IsColorStored() const { return FColor != IDefColor; }
  bool IsStyleStored() const { return FStyle != IDefStyle; }
  bool IsSizeFloatStored() const { return FSizeDecimals != 0; }
  bool IsDepthStored() const { return FDepth != 0; }

  TColor IDefColor = clBlack;
  TFontStyles IDefStyle;

 protected:
  std::string FName;
  int FSize = 8;
  TColor FColor = clBlack;
  TFontStyles FStyle;
  TFontCharset FCharset = 1;
  int FPixelsPerInch = 96;

  std::unique_ptr<TDodBrush> FBrush;
  float FSizeDecimals = 0;
  bool FDefault = false;
  double FDepth = 0;
  int FInterCharSize = 0;
  std::unique_ptr<TDodHiddenPen> FOutLine;
  TFontQuality FQuality = fqDefault;
  std::unique_ptr<TDodEmboss> FEmboss;
  std::unique_ptr<TDodShadow> FShadow;
};

}  // namespace rz
