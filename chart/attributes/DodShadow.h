// Drop shadows and emboss effects of shapes and text.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "chart/attributes/ChangeNotifier.h"
#include "platform/base/Types.h"

namespace rz {

class TDodCanvas;
class TDodBlend;

enum TShadowDirection { sdLeftTop, sdLeftBottom, sdRightTop, sdRightBottom, sdCenter };

using TDodTransparency = std::uint8_t;  // 0 opaque .. 100 invisible

class TDodShadow : public TChangeNotifier {
 public:
  explicit TDodShadow(TNotifyEvent AOnChange = {});
  ~TDodShadow() override;
  std::string_view ClassName() const override { return "TDodShadow"; }
  bool ReadProperty(const std::string& Path, const TFormValue& Value) override;

  void Assign(const TDodShadow& Source);

  bool Clip() const { return FClip; }
  void SetClip(bool v) { SetField(FClip, v); }
  TColor Color() const { return FColor; }
  void SetColor(TColor v) { SetField(FColor, v); }
  TShadowDirection Direction() const { return FDirection; }
  void SetDirection(TShadowDirection v) { SetField(FDirection, v); }
  int HorizSize() const { return FHorizSize; }
  void SetHorizSize(int v) { SetField(FHorizSize, v); }
  bool Smooth() const { return FSmooth; }
  void SetSmooth(bool v) { SetField(FSmooth, v); }
  int SmoothBlur() const { return FSmoothBlur; }
  void SetSmoothBlur(int v) { SetField(FSmoothBlur, v); }
  TDodTransparency Transparency() const { return FTransparency; }
  void SetTransparency(TDodTransparency v) { SetField(FTransparency, v); }
  int VertSize() const { return FVertSize; }
  void SetVertSize(int v) { SetField(FVertSize, v); }
  bool Visible() const { return FVisible; }
  void SetVisible(bool v) { SetField(FVisible, v); }

  // max(|HorizSize|, |VertSize|); writing sets both (one notification).
  int Size() const;
  void SetSize(int v);

  // Sets a value and the default it is compared with when storing, in one step.
  void SetShadowDefaults(bool AVisible, TColor AColor, int ASize);
  bool IsColorStored() const { return FColor != DefaultColor; }
  bool IsHorizSizeStored() const { return FHorizSize != DefaultSize; }
  bool IsVertSizeStored() const { return FVertSize != DefaultSize; }
  bool IsVisibleStored() const { return FVisible != DefaultVisible; }

  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible and displaced in at least one direction.
  bool ShouldDraw() const { return FVisible && (FHorizSize != 0 || FVertSize != 0); }

  // Where the shadow of a shape in R lies.
  TRect ShadowRect(const TRect& R) const;

  // Covered: pixels the caller paints over opaquely afterwards, before anything reads
  // them (see TShadowShape); the shadow may leave them as they are.
  void Draw(TDodCanvas& ACanvas, const TRect& Rect, int RoundSize = 0, double Angle = 0,
            const TRect& Covered = {});
  void Draw(TDodCanvas& ACanvas, const TPoint* P, int Count);
  void DrawEllipse(TDodCanvas& ACanvas, const TRect& Rect, int DonutPercent = 0,
                   double StartAngle = 0, double EndAngle = 360);

  int BlurSize = 4;
  double ZPosition = 0;

 protected:
  bool FClip = false;
  TColor FColor = clSilver;
  TShadowDirection FDirection = sdRightBottom;
  int FHorizSize = 0;
  bool FSmooth = true;
  int FSmoothBlur = 0;
  TDodTransparency FTransparency = 50;
  int FVertSize = 0;
  bool FVisible = true;

  std::unique_ptr<TDodBlend> IBlend;  // the blend of the drawing in progress
  TDodTransparency ITransp = 0;  // its transparency

  TColor DefaultColor = clSilver;
  int DefaultSize = 0;
  bool DefaultVisible = true;

 private:
  // Shared begin/end of the three drawing forms: blend over R when transparent.
  bool BeginDraw(TDodCanvas& ACanvas, const TRect& BlendRect);
  void EndDraw(TDodCanvas& ACanvas);
};

// An emboss is a shadow towards the top-left that starts hidden.
class TDodEmboss : public TDodShadow {
 public:
  explicit TDodEmboss(TNotifyEvent AOnChange = {});
  std::string_view ClassName() const override { return "TDodEmboss"; }
};

}  // namespace rz
