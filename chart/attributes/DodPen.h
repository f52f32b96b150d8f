// Lines and frames: the platform pen (colour, width, style, raster mode) plus
// visibility, end caps, joins, small dots and an optional fill brush.
#pragma once

#include <memory>

#include "chart/attributes/ChangeNotifier.h"
#include "chart/attributes/DodBrush.h"
#include "chart/attributes/GraphicsTypes.h"
#include "platform/base/Types.h"

namespace rz {

enum TPenEndStyle { esRound, esSquare, esFlat };
enum TPenJoinStyle { jsRound, jsBevel, jsMitter };

class TDodPen : public TChangeNotifier {
 public:
  explicit TDodPen(TNotifyEvent OnChangeEvent = {});
  ~TDodPen() override;
  std::string_view ClassName() const override { return "TDodPen"; }
  bool ReadProperty(const std::string& Path, const TFormValue& Value) override;

  // Copies all attributes, the fill included; one notification.
  void Assign(const TDodPen& Source);

  TColor Color() const { return FColor; }
  void SetColor(TColor v) { SetField(FColor, v); }
  int Width() const { return FWidth; }
  void SetWidth(int v) { SetField(FWidth, v); }
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle v) { SetField(FStyle, v); }
  TPenMode Mode() const { return FMode; }
  void SetMode(TPenMode v) { SetField(FMode, v); }
  TPenEndStyle EndStyle() const { return FEndStyle; }
  void SetEndStyle(TPenEndStyle v) { SetField(FEndStyle, v); }
  TPenJoinStyle JoinStyle() const { return FJoinStyle; }
  void SetJoinStyle(TPenJoinStyle v) { SetField(FJoinStyle, v); }
  bool SmallDots() const { return FSmallDots; }
  void SetSmallDots(bool v) { SetField(FSmallDots, v); }
  int SmallSpace() const { return FSmallSpace; }
  void SetSmallSpace(int v) { SetField(FSmallSpace, v); }
  bool Visible() const { return FVisible; }
  void SetVisible(bool v) { SetField(FVisible, v); }

  // The fill brush, created on first read with this pen's notification.
  TDodBrush& Fill();
  bool HasFill() const { return FFill != nullptr; }
  bool IsGradientVisible() const { return FFill && FFill->IsGradientVisible(); }

  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // How far a line of this pen reaches beyond its centre: 0 when invisible or thinner
  // than 2, else Width div 2.
  int HalfWidth() const { return (FVisible && FWidth >= 2) ? FWidth / 2 : 0; }

  // Stored with a form only when different from what the owner declared.
  bool IsEndStyleStored() const { return FEndStyle != DefaultEnd; }
  bool IsJoinStyleStored() const { return FJoinStyle != DefaultJoin; }
  bool IsVisibleStored() const { return FVisible != DefaultVisible; }
  bool IsWidthStored() const { return FWidth != DefaultWidth; }
  bool IsColorStored() const { return FColor != DefaultColor; }

  TPenEndStyle DefaultEnd = esRound;
  TPenJoinStyle DefaultJoin = jsRound;
  bool DefaultVisible = true;
  int DefaultWidth = 1;
  TColor DefaultColor = clBlack;

 protected:
  TColor FColor = clBlack;
  int FWidth = 1;
  TPenStyle FStyle = psSolid;
  TPenMode FMode = pmCopy;
  TPenEndStyle FEndStyle = esRound;
  TPenJoinStyle FJoinStyle = jsRound;
  bool FSmallDots = false;
  int FSmallSpace = 0;
  bool FVisible = true;
  std::unique_ptr<TDodBrush> FFill;
};

// A pen that starts hidden (frames most elements do not show).
class TDodHiddenPen : public TDodPen {
 public:
  explicit TDodHiddenPen(TNotifyEvent OnChangeEvent = {});
  std::string_view ClassName() const override { return "TDodHiddenPen"; }
};

class TDarkGrayPen : public TDodPen {
 public:
  explicit TDarkGrayPen(TNotifyEvent OnChangeEvent = {});
  std::string_view ClassName() const override { return "TDarkGrayPen"; }
};

class TWhitePen : public TDodPen {
 public:
  explicit TWhitePen(TNotifyEvent OnChangeEvent = {});
  std::string_view ClassName() const override { return "TWhitePen"; }
};

}  // namespace rz
