// The panel with the settings of zooming and scrolling, an optional background gradient,
// and the drawing of the panel background (fill, shadow, emboss, bevels).
#pragma once

#include <functional>
#include <memory>

#include "chart/attributes/DodGradient.h"
#include "chart/panel/CustomDodPanel.h"

namespace rz {

class TCustomDodPanelExtended : public TCustomDodPanel {
 public:
  explicit TCustomDodPanelExtended(TComponent* AOwner);
  ~TCustomDodPanelExtended() override;
  std::string_view ClassName() const override { return "TCustomDodPanelExtended"; }

  TPanningMode AllowPanning() const { return FAllowPanning; }
  void SetAllowPanning(TPanningMode Value) { FAllowPanning = Value; }
  // The background gradient, created (hidden) on first read.
  TDodGradient& Gradient();
  bool HasGradient() const { return FGradient != nullptr; }
  TMouseButton ScrollMouseButton() const { return FScrollMouse; }
  void SetScrollMouseButton(TMouseButton Value) { FScrollMouse = Value; }
  TDodZoom& Zoom() const { return *FZoom; }
  TMouseWheelStyle ZoomWheel() const { return FZoomWheel; }
  void SetZoomWheel(TMouseWheelStyle Value) { FZoomWheel = Value; }
  bool Zoomed() const { return FZoomed; }
  void SetZoomed(bool Value) { FZoomed = Value; }

  // The panel background of one picture, at the start of every picture: erase in the
  // parent's colour, shadow and emboss, fill, bevels.
  virtual void DrawPanel(const TRect& Rect);
  // Fills Rect in the panel colour with the border pen (and the gradient when visible).
  virtual void FillPanel(const TRect& Rect);
  TColor GetBackColor() override;

  bool ReadProperty(const std::string& Path, const TFormValue& Value) override;

  std::function<void(TObject* Sender)> OnAfterDraw;
  std::function<void(TObject* Sender)> OnScroll;
  std::function<void(TObject* Sender)> OnUndoZoom;
  std::function<void(TObject* Sender)> OnZoom;

 protected:
  // The panel colour as drawn: the parent's with ParentColor, else Color; clNone stays.
  TColor PanelFillColor() const;
  // True when FillPanel paints every pixel of the bounds with an opaque colour and
  // nothing is drawn in between, so erasing them first would change no pixel.
  virtual bool FillCoversBounds() const;

  TPanningMode FAllowPanning = pmBoth;
  std::unique_ptr<TDodGradient> FGradient;
  TMouseButton FScrollMouse = mbRight;
  std::unique_ptr<TDodZoom> FZoom;
  TMouseWheelStyle FZoomWheel = pmwNone;
  bool FZoomed = false;
};

}  // namespace rz
