// The state of a zoom or scroll drag and the zoom settings. The panel owns one of each;
// the chart's mouse handling drives them.
#pragma once

#include <memory>

#include "chart/attributes/DodBrush.h"
#include "chart/attributes/DodPen.h"
#include "chart/panel/PanelTypes.h"
#include "platform/vcl/ShiftState.h"

namespace rz {

// A drag from (X0, Y0) to (X1, Y1).
class TZoomPanning {
 public:
  virtual ~TZoomPanning() = default;

  bool Active() const { return FActive; }
  void SetActive(bool v) { FActive = v; }
  // Starts a drag at (X, Y): both corners there.
  void Activate(int X, int Y) {
    X0 = X1 = X;
    Y0 = Y1 = Y;
    FActive = true;
  }
  // Orders the corners so that (X0, Y0) is the top-left one.
  void Check();

  bool FActive = false;
  int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
};

// A scroll drag; it may leave the chart rectangle unless InsideBounds.
class TDodPanning : public TZoomPanning {
 public:
  bool InsideBounds() const { return FInsideBounds; }
  void SetInsideBounds(bool v) { FInsideBounds = v; }
  TMouseWheelStyle MouseWheel() const { return FMouseWheel; }
  void SetMouseWheel(TMouseWheelStyle v) { FMouseWheel = v; }

 private:
  bool FInsideBounds = false;
  TMouseWheelStyle FMouseWheel = pmwNormal;
};

// The outline of the zoom rectangle: silver, 3 pixels, flat ends.
class TDodZoomPen : public TDodPen {
 public:
  explicit TDodZoomPen(std::function<void()> OnChangeEvent = {});
};

// The fill of the zoom rectangle: white, clear.
class TDodZoomBrush : public TDodBrush {
 public:
  explicit TDodZoomBrush(std::function<void()> OnChangeEvent = {});
};

class TDodZoom : public TZoomPanning {
 public:
  explicit TDodZoom(std::function<void()> OnChange = {}) : FOnChange(std::move(OnChange)) {}
  ~TDodZoom() override;

  bool Allow() const { return FAllow; }
  void SetAllow(bool v) { FAllow = v; }
  bool Animated() const { return FAnimated; }
  void SetAnimated(bool v) { FAnimated = v; }
  int AnimatedSteps() const { return FAnimatedSteps; }
  void SetAnimatedSteps(int v) { FAnimatedSteps = v; }
  TDodZoomDirection Direction() const { return FDirection; }
  void SetDirection(TDodZoomDirection v) { FDirection = v; }
  bool FullRepaint() const { return FFullRepaint; }
  void SetFullRepaint(bool v) { FFullRepaint = v; }
  bool History() const { return FHistory; }
  void SetHistory(bool v) { FHistory = v; }
  bool KeepAspectRatio() const { return FKeepAspect; }
  void SetKeepAspectRatio(bool v) { FKeepAspect = v; }
  TShiftState KeyShift() const { return FKeyShift; }
  void SetKeyShift(TShiftState v) { FKeyShift = v; }
  int MinimumPixels() const { return FMinimumPixels; }
  void SetMinimumPixels(int v) { FMinimumPixels = v; }
  TMouseButton MouseButton() const { return FMouseButton; }
  void SetMouseButton(TMouseButton v) { FMouseButton = v; }
  TMouseWheelStyle MouseWheel() const { return FMouseWheel; }
  void SetMouseWheel(TMouseWheelStyle v) { FMouseWheel = v; }
  bool UpLeftZooms() const { return FUpLeftZooms; }
  void SetUpLeftZooms(bool v) { FUpLeftZooms = v; }

  // Created on first read; the Has queries never create.
  TDodZoomBrush& Brush();
  bool HasBrush() const { return FBrush != nullptr; }
  TDodZoomPen& Pen();
  bool HasPen() const { return FPen != nullptr; }

 private:
  bool FAllow = true;
  bool FAnimated = false;
  int FAnimatedSteps = 8;
  std::unique_ptr<TDodZoomBrush> FBrush;
  TDodZoomDirection FDirection = tzdBoth;
  bool FFullRepaint = false;
  bool FHistory = false;
  bool FKeepAspect = false;
  TShiftState FKeyShift;
  int FMinimumPixels = 16;
  TMouseButton FMouseButton = mbLeft;
  TMouseWheelStyle FMouseWheel = pmwNone;
  std::unique_ptr<TDodZoomPen> FPen;
  bool FUpLeftZooms = false;
  std::function<void()> FOnChange;
};

}  // namespace rz
