// The chart's view settings. A 2D chart reads only the font zoom, the text zoom mode and
// the offsets; the rest serves the 3D projection.
#pragma once

#include <functional>

#include "chart/attributes/ChangeNotifier.h"
#include "platform/vcl/Persistent.h"

namespace rz {

enum TCanvasZoomText { ztManual, ztNo, ztAuto };

class TView3DOptions : public TPersistent {
 public:
  // AParent repaints the chart control that owns the options.
  explicit TView3DOptions(TNotifyEvent AParent = {});
  std::string_view ClassName() const override { return "TView3DOptions"; }
  bool ReadProperty(const std::string& Path, const TFormValue& Value) override;

  void Assign(const TView3DOptions& Source);

  int Elevation() const;
  void SetElevation(int v);
  double FontZoom() const { return FFontZoom; }
  void SetFontZoom(double v);
  int HorizOffset() const;
  void SetHorizOffset(int v);
  int OrthoAngle() const;
  void SetOrthoAngle(int v);
  bool Orthogonal() const { return FOrthogonal; }
  void SetOrthogonal(bool v);
  int Perspective() const;
  void SetPerspective(int v);  // at most 100
  int Rotation() const;
  void SetRotation(int v);
  int Tilt() const;
  void SetTilt(int v);
  int VertOffset() const;
  void SetVertOffset(int v);
  int ZOffset() const;
  void SetZOffset(int v);
  int Zoom() const;
  void SetZoom(int v);
  double ZoomFloat() const { return FZoom; }
  TCanvasZoomText ZoomText() const { return FZoomText; }
  void SetZoomText(int v);  // -1 is ignored

  // Asks the owning control for a repaint.
  void Repaint();

  std::function<void()> OnScrolled;
  std::function<void(int)> OnChangedZoom;

 private:
  bool SetDouble(double& field, double v);

  double FElevation = 345;
  double FFontZoom = 100;
  double FHorizOffset = 0;
  bool FOrthogonal = true;
  double FOrthoAngle = 45;
  double FPerspective = 15;
  double FRotation = 345;
  double FTilt = 0;
  double FVertOffset = 0;
  double FZOffset = 0;
  double FZoom = 100;
  TCanvasZoomText FZoomText = ztManual;
  TNotifyEvent FParent;
};

}  // namespace rz
