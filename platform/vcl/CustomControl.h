// A windowed control that paints itself. It keeps its own surface (a 32-bit pixel store
// of its client size); Paint draws into it through Canvas(), and the host puts the
// surfaces of all controls together into the window's frame. A paint starts with a fresh
// device context on the surface (default raster operation, no clip), as a window paint
// does; the canvas object itself stays the same from paint to paint.
#pragma once

#include <memory>

#include "platform/device/DeviceBitmap.h"
#include "platform/device/DeviceContext.h"
#include "platform/device/Graphics.h"
#include "platform/vcl/WinControl.h"

namespace rz {

class TCustomControl : public TWinControl {
 public:
  explicit TCustomControl(TComponent* AOwner);
  ~TCustomControl() override;
  std::string_view ClassName() const override { return "TCustomControl"; }

  // The control's platform canvas: valid at any time, drawing on the surface.
  TCanvas& Canvas() { return FCanvas; }
  const TDeviceBitmap& Surface() const { return FSurface; }

  // The form's frame can hold the surface's pixels, so that painting draws straight into
  // the frame (see TDeviceBitmap::PlaceIn); they keep their values either way.
  bool PlaceSurfaceIn(TDeviceBitmap& Frame, int X, int Y) { return FSurface.PlaceIn(Frame, X, Y); }
  void UnplaceSurface() { FSurface.Unplace(); }

  // Runs one paint now: surface sized to the client area, fresh device, Paint. Called by
  // the form's paint pass; does nothing for an empty client area.
  void PaintWindow();

 protected:
  // Draws the client area. The default fills it with the control's colour.
  virtual void Paint();

 private:
  TDeviceBitmap FSurface;
  std::unique_ptr<TDeviceContext> FDevice;
  TCanvas FCanvas;
};

}  // namespace rz
