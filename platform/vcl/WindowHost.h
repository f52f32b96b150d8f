// Where a form meets the world: a window on the screen (the SDL host) or none at all (the
// headless host, for tests and the render tool). The host turns the window system's input
// into calls of the form's mouse router, paints the form when something was invalidated
// (one paint for any number of invalidations), presents the frame, and runs the loop.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/vcl/Cursor.h"

namespace rz {

class TForm;

class TWindowHost {
 public:
  virtual ~TWindowHost() = default;

  // Opens the form's window (client size and caption of the form); the first paint
  // follows. One form per host.
  virtual void ShowForm(TForm* Form) = 0;
  // The form is hidden or being destroyed; the host lets go of it.
  virtual void HideForm(TForm* Form) = 0;
  // Something in the form was invalidated: a paint will follow once the events at hand
  // are handled. Cheap and idempotent.
  virtual void RequestPaint(TForm* Form) = 0;
  virtual void CaptionChanged(TForm* Form) = 0;
  // The form changed its client size by itself (not in answer to the window).
  virtual void ClientSizeChanged(TForm* Form) = 0;
  virtual void SetCursor(TForm* Form, TCursor Cursor) = 0;
  // Keeps the pointer's events coming to the window while a control holds the capture.
  virtual void SetMouseCapture(TForm* Form, bool Capture) = 0;

  // The message loop: until Terminate or the form's window is closed.
  virtual void Run() = 0;
  virtual void Terminate() = 0;
  // Shows an error to the user (a message box, or standard error without a screen).
  virtual void ShowMessage(const std::string& Title, const std::string& Text) = 0;

  // Puts Text on the clipboard (the window system's, where there is one); the last text
  // stays readable here.
  virtual void SetClipboardText(const std::string& Text) { FClipboardText = Text; }
  const std::string& ClipboardText() const { return FClipboardText; }

  // Work from another thread (a file loading in the background) that must run on the
  // loop's thread, where the forms live: Call runs there soon, in the order queued.
  // Safe to call from any thread.
  void QueueCall(std::function<void()> Call);
  // Runs the calls queued so far; the loop calls it on its own thread.
  void RunQueuedCalls();

 protected:
  // Makes a waiting loop look at the queued calls; called from any thread.
  virtual void WakeUp() {}

 private:
  std::string FClipboardText;
  std::mutex FCallsLock;
  std::vector<std::function<void()>> FCalls;
};

}  // namespace rz
