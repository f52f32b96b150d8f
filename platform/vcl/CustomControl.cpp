/*
 * Paints a windowed control into a surface of its own sized to the client area; each paint wraps
 * the surface in a new device context, hands it to the canvas and calls the overridable Paint,
 * which by default fills with Color.
 */
#include "platform/vcl/CustomControl.h"

namespace rz {

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {}

TCustomControl::~TCustomControl() {
  // The canvas is detached from the device context it was given for painting.
  FCanvas.SetHandle(nullptr);
}

void TCustomControl::PaintWindow() {
  // Cleared even for an empty client area, so an empty control is not painted again until
  // invalidated.
  FPaintPending = false;
  const TRect client = ClientRect();
  if (client.IsEmpty()) return;
  if (FSurface.Width() != client.Width() || FSurface.Height() != client.Height())
    FSurface.Resize(client.Width(), client.Height());
  auto device = std::make_unique<TDeviceContext>(&FSurface);
  // The canvas gets the new context before FDevice frees the old one, so it never points at a
  // freed context.
  FCanvas.SetHandle(device.get());
  FDevice = std::move(device);
  Paint();
}

void TCustomControl::Paint() {
  FCanvas.Brush().SetStyle(bsSolid);
  FCanvas.Brush().SetColor(Color());
  FCanvas.FillRect(ClientRect());
}

}  // namespace rz
