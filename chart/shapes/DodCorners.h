// Per-corner rounding of a box. A corner left at its default follows the shape's
// RoundSize, so creating the corners (they are created on first read) changes nothing
// in the picture until a corner is set.
#pragma once

#include "chart/attributes/ChangeNotifier.h"

namespace rz {

enum TDodCorner { coLeftTop, coRightTop, coRightBottom, coLeftBottom };

class TDodCorners : public TChangeNotifier {
 public:
  // The corner takes the shape's RoundSize.
  static constexpr int DefaultSize = -1;

  explicit TDodCorners(TNotifyEvent OnChangeEvent = {}) : TChangeNotifier(std::move(OnChangeEvent)) {}
  std::string_view ClassName() const override { return "TDodCorners"; }
  bool ReadProperty(const std::string& Path, const TFormValue& Value) override;
  void Assign(const TDodCorners& Source);

  // Ellipse size of one corner (0: square corner; DefaultSize: the shape's RoundSize).
  int Size(TDodCorner C) const { return FSize[C]; }
  void SetSize(TDodCorner C, int v) { SetField(FSize[C], v); }
  int LeftTop() const { return FSize[coLeftTop]; }
  void SetLeftTop(int v) { SetSize(coLeftTop, v); }
  int RightTop() const { return FSize[coRightTop]; }
  void SetRightTop(int v) { SetSize(coRightTop, v); }
  int RightBottom() const { return FSize[coRightBottom]; }
  void SetRightBottom(int v) { SetSize(coRightBottom, v); }
  int LeftBottom() const { return FSize[coLeftBottom]; }
  void SetLeftBottom(int v) { SetSize(coLeftBottom, v); }

  // The four sizes in corner order, defaults replaced by RoundSize.
  void Resolve(int RoundSize, int (&Out)[4]) const;

 private:
  int FSize[4] = {DefaultSize, DefaultSize, DefaultSize, DefaultSize};
};

}  // namespace rz
