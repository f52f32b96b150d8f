// A pointer from a box to a point: a triangle whose base sits on one side of the box
// and whose tip is the target point. With no side the box has no pointer.
#pragma once

#include "chart/attributes/ChangeNotifier.h"
#include "platform/base/Types.h"

namespace rz {

enum TCalloutSide { calNone, calLeft, calTop, calRight, calBottom };

class TShapeCallout : public TChangeNotifier {
 public:
  explicit TShapeCallout(TNotifyEvent OnChangeEvent = {}) : TChangeNotifier(std::move(OnChangeEvent)) {}
  std::string_view ClassName() const override { return "TShapeCallout"; }
  bool ReadProperty(const std::string& Path, const TFormValue& Value) override;
  void Assign(const TShapeCallout& Source);

  TCalloutSide Side() const { return FSide; }
  void SetSide(TCalloutSide v) { SetField(FSide, v); }
  // The tip, in device pixels.
  TPoint Target() const { return FTarget; }
  void SetTarget(TPoint v) { SetField(FTarget, v); }
  // Where the middle of the base lies along the side, percent from its start (left or
  // top end).
  int Position() const { return FPosition; }
  void SetPosition(int v) { SetField(FPosition, v); }
  // Width of the base in pixels.
  int BaseSize() const { return FBaseSize; }
  void SetBaseSize(int v) { SetField(FBaseSize, v); }

 private:
  TCalloutSide FSide = calNone;
  TPoint FTarget;
  int FPosition = 50;
  int FBaseSize = 10;
};

}  // namespace rz
