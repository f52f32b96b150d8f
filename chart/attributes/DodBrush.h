// Fills: the platform brush (colour, style, pattern) plus a colour behind hatch lines,
// an optional gradient and an optional picture, both created on first read.
#pragma once

#include <memory>

#include "chart/attributes/ChangeNotifier.h"
#include "chart/attributes/DodGradient.h"
#include "chart/attributes/DodPicture.h"
#include "chart/attributes/GraphicsTypes.h"
#include "platform/base/Types.h"

namespace rz {

enum THatchStyle {
  hsHorizontal, hsVertical, hsForwardDiagonal, hsBackwardDiagonal, hsCross,
  hsDiagonalCross, hs05Percent, hs10Percent, hs20Percent, hs25Percent, hs30Percent,
  hs40Percent, hs50Percent, hs60Percent, hs70Percent, hs75Percent, hs80Percent,
  hs90Percent, hsLightDownwardDiagonal, hsLightUpwardDiagonal, hsDarkDownwardDiagonal,
  hsDarkUpwardDiagonal, hsWideDownwardDiagonal, hsWideUpwardDiagonal, hsLightVertical,
  hsLightHorizontal, hsNarrowVertical, hsNarrowHorizontal, hsDarkVertical,
  hsDarkHorizontal, hsDashedDownwardDiagonal, hsDashedUpwardDiagonal,
  hsDashedHorizontal, hsDashedVertical, hsSmallConfetti, hsLargeConfetti, hsZigZag,
  hsWave, hsDiagonalBrick, hsHorizontalBrick, hsWeave, hsPlaid, hsDivot, hsDottedGrid,
  hsDottedDiamond, hsShingle, hsTrellis, hsSphere, hsSmallGrid, hsSmallCheckerBoard,
  hsLargeCheckerBoard, hsOutlinedDiamond, hsSolidDiamond
};

class TDodBrush : public TChangeNotifier {
 public:
  explicit TDodBrush(TNotifyEvent OnChangeEvent = {});
  ~TDodBrush() override;
  std::string_view ClassName() const override { return "TDodBrush"; }
  bool ReadProperty(const std::string& Path, const TFormValue& Value) override;

  // Copies everything, the gradient and picture included (dropping ours when the
  // source has none); one notification.
  void Assign(const TDodBrush& Source);

  TColor Color() const { return FColor; }
  void SetColor(TColor v) { SetField(FColor, v); }
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle v) { SetField(FStyle, v); }
  TColor BackColor() const { return FBackColor; }
  void SetBackColor(TColor v) { SetField(FBackColor, v); }
  THatchStyle HatchStyle() const { return FHatchStyle; }
  // The six classic hatches also set the platform style of the same position.
  void SetHatchStyle(THatchStyle v);

  // The pattern bitmap of the platform brush (none in this chart).
  const std::shared_ptr<const TDodImage>& Bitmap() const { return FBitmap; }
  void SetBitmap(std::shared_ptr<const TDodImage> b);

  // Created on first read; the Has/Is queries never create.
  TDodGradient& Gradient();
  bool HasGradient() const { return FGradient != nullptr; }
  bool IsGradientVisible() const { return FGradient && FGradient->Visible(); }
  TDodPicture& Image();
  bool HasImage() const { return FImage != nullptr; }
  bool HasPicture() const { return FImage && FImage->HasGraphic(); }

  // Clear style, no picture, no gradient.
  void Clear();

  TColor DefaultColor = clDefault;
  bool IsColorStored() const { return FColor != DefaultColor; }

 protected:
  TColor FColor = clDefault;
  TBrushStyle FStyle = bsSolid;
  std::shared_ptr<const TDodImage> FBitmap;
  TColor FBackColor = clNone;
  std::unique_ptr<TDodGradient> FGradient;
  std::unique_ptr<TDodPicture> FImage;
  THatchStyle FHatchStyle = hsHorizontal;
};

}  // namespace rz
