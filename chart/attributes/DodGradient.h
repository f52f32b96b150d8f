// Gradient fills: a colour list (two or three colours in this chart), direction,
// balance and radial offsets; an optional sub-gradient drawn over the main one.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "chart/attributes/ChangeNotifier.h"
#include "platform/base/Types.h"

namespace rz {

class TDodCanvas;
class TSubGradient;

enum TGradientDirection {
  gdTopBottom,
  gdBottomTop,
  gdLeftRight,
  gdRightLeft,
  gdFromCenter,
  gdFromTopLeft,
  gdFromBottomLeft,
  gdRadial,
  gdDiagonalUp,
  gdDiagonalDown
};

struct TRectF {
  double Left = 0, Top = 0, Right = 0, Bottom = 0;
  friend bool operator==(const TRectF&, const TRectF&) = default;
};

struct TDodGradientColor {
  TColor Color = clWhite;
  double Offset = 0;  // 0 .. 1 along the gradient
  std::uint8_t Transparency = 0;
  friend bool operator==(const TDodGradientColor&, const TDodGradientColor&) = default;
};

// The colour list; every change goes to the gradient's notification.
class TDodGradientColors {
 public:
  explicit TDodGradientColors(TNotifyEvent onChange) : FOnChange(std::move(onChange)) {}

  int Count() const { return int(FItems.size()); }
  const TDodGradientColor& operator[](int i) const { return FItems.at(i); }
  void SetColor(int i, TColor c);
  void SetOffset(int i, double o);
  void SetTransparency(int i, std::uint8_t t);
  void Add(TColor c, double offset, std::uint8_t transparency = 0);
  void Insert(int i, TColor c, double offset);
  void Delete(int i);
  // Replaces the whole list; one notification when it differs.
  void SetItems(std::vector<TDodGradientColor> items);
  const std::vector<TDodGradientColor>& Items() const { return FItems; }

 private:
  void Changed() {
    if (FOnChange) FOnChange();
  }
  TNotifyEvent FOnChange;
  std::vector<TDodGradientColor> FItems;
};

class TCustomDodGradient : public TChangeNotifier {
 public:
  explicit TCustomDodGradient(TNotifyEvent ChangedEvent = {});
  ~TCustomDodGradient() override;
  std::string_view ClassName() const override { return "TCustomDodGradient"; }
  bool ReadProperty(const std::string& Path, const TFormValue& Value) override;

  void Assign(const TCustomDodGradient& Source);

  int Angle() const { return FAngle; }
  void SetAngle(int v) { SetField(FAngle, v); }
  int Balance() const { return FBalance; }
  void SetBalance(int v) { SetField(FBalance, v); }
  TGradientDirection Direction() const { return FDirection; }
  void SetDirection(TGradientDirection v) { SetField(FDirection, v); }
  int RadialX() const { return FRadialX; }
  void SetRadialX(int v) { SetField(FRadialX, v); }
  int RadialY() const { return FRadialY; }
  void SetRadialY(int v) { SetField(FRadialY, v); }
  bool StartIsEnd() const { return FStartIsEnd; }
  void SetStartIsEnd(bool v) { SetField(FStartIsEnd, v); }
  bool Visible() const { return FVisible; }
  void SetVisible(bool v) { SetField(FVisible, v); }
  const TRectF& CustomTargetRectangle() const { return FCustomTargetRectangle; }
  void SetCustomTargetRectangle(const TRectF& r) { SetField(FCustomTargetRectangle, r); }

  // The colour list, created on first read; HasColors asks without creating it.
  TDodGradientColors& Colors();
  bool HasColors() const { return FColors != nullptr; }

  // First, last and (with three or more colours) second colour of the list; the
  // declared defaults while there is no list.
  TColor StartColor() const;
  TColor EndColor() const;
  TColor MidColor() const;
  void SetStartColor(TColor c);
  void SetEndColor(TColor c);
  // clNone removes the middle colour.
  void SetMidColor(TColor c);
  bool UseMiddleColor() const { return MidColor() != clNone; }
  // Two colours: start at offset 0 and end at offset 1.
  void ResetColors();

  // The sub-gradient, created on first read.
  TSubGradient& SubGradient();
  bool HasSubGradient() const { return FSub != nullptr; }

  // Fills Rect through the canvas; RoundRectSize > 0 clips to rounded corners.
  void Draw(TDodCanvas& Canvas, const TRect& Rect, int RoundRectSize = 0);
  // Fills the quadrilateral P[0..3] (clipped to it).
  void Draw(TDodCanvas& Canvas, const TPoint (&P)[4]);

 protected:
  int FAngle = 0;
  int FBalance = 50;
  std::unique_ptr<TDodGradientColors> FColors;
  TGradientDirection FDirection = gdTopBottom;
  int FRadialX = 0;
  int FRadialY = 0;
  bool FStartIsEnd = false;
  std::unique_ptr<TSubGradient> FSub;
  bool FVisible = false;
  TRectF FCustomTargetRectangle;

  TGradientDirection IDefDirection = gdTopBottom;
  TColor IDefEnd = clYellow;
  TColor IDefMid = clNone;
  TColor IDefStart = clWhite;
  bool IDefVisible = false;
  TColor IMidColor = clNone;

 private:
  void FillColors(TDodCanvas& Canvas, const TRect& R);
};

// A gradient drawn over its parent gradient, half transparent by default.
class TSubGradient : public TCustomDodGradient {
 public:
  explicit TSubGradient(TNotifyEvent ChangedEvent = {}) : TCustomDodGradient(std::move(ChangedEvent)) {}
  using TCustomDodGradient::Assign;
  std::string_view ClassName() const override { return "TSubGradient"; }
  bool ReadProperty(const std::string& Path, const TFormValue& Value) override;
  void Assign(const TSubGradient& S) {
    TNotifyBatch batch(*this);
    TCustomDodGradient::Assign(S);
    SetTransparency(S.FTransparency);
  }
  std::uint8_t Transparency() const { return FTransparency; }
  void SetTransparency(std::uint8_t v) { SetField(FTransparency, v); }

 private:
  std::uint8_t FTransparency = 50;
};

class TDodGradient : public TCustomDodGradient {
 public:
  using TCustomDodGradient::TCustomDodGradient;
  std::string_view ClassName() const override { return "TDodGradient"; }
};

}  // namespace rz
