// The host with a window: an SDL2 window of the form's client size with its caption. The
// form and its controls are painted into one frame buffer, which is presented in one
// update, so nothing flickers; paints wait until the queued input is handled, so a burst
// of mouse moves costs one paint. Mouse input goes to the form's router (moves, presses,
// releases with double clicks, wheel notches of WHEEL_DELTA, the pointer leaving the
// window); closing the window (or Alt+F4) closes the form, which ends Run.
//
// The window shows from its first moment the form's first picture, drawn through SDL's
// plain software surface (the environment's SDL_FRAMEBUFFER_ACCELERATION may ask for
// another way). SIGINT and SIGTERM close the form and end Run; the host, once destroyed
// (after the forms, with SDL shut down), ends the process by that same signal, as a
// Linux program ended by it does. Losing the X display ends the process at once with a
// message and exit status 1 (see X11Window.h).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/device/Graphics.h"
#include "platform/vcl/WindowHost.h"

struct SDL_Window;
struct SDL_Cursor;
union SDL_Event;

namespace rz {

class TX11Window;

class TSdlHost : public TWindowHost {
 public:
  TSdlHost();
  ~TSdlHost() override;

  // Throws Exception when no window can be opened (no display).
  void ShowForm(TForm* Form) override;
  void HideForm(TForm* Form) override;
  void RequestPaint(TForm* Form) override;
  void CaptionChanged(TForm* Form) override;
  void ClientSizeChanged(TForm* Form) override;
  void SetCursor(TForm* Form, TCursor Cursor) override;
  void SetMouseCapture(TForm* Form, bool Capture) override;
  void Run() override;
  void Terminate() override;
  void ShowMessage(const std::string& Title, const std::string& Text) override;
  void SetClipboardText(const std::string& Text) override;

  int PaintCount() const { return FPaintCount; }
  // SIGINT or SIGTERM once one asked the program to end; 0 before.
  static int EndingSignal();

 protected:
  void WakeUp() override;

 private:
  // What a user event wakes the loop for.
  static constexpr int kPaintWakeUp = 0;
  static constexpr int kCallsWakeUp = 1;

  void HandleEvent(const SDL_Event& Event);
  void PaintAndPresent();
  bool Paint();
  void Present();
  // The colour an enlarged window shows in its new area until the next picture.
  void UpdateBackground();

  bool FVideoStarted = false;
  SDL_Window* FWindow = nullptr;
  std::unique_ptr<TX11Window> FX11;  // null unless the window is on an X11 display
  TForm* FForm = nullptr;
  TBitmap FFrame;
  bool FTerminated = false;
  bool FPaintQueued = false;
  int FPaintCount = 0;
  std::map<int, SDL_Cursor*> FCursors;
};

}  // namespace rz
