// The host without a window: tests and the render tool drive a form through it with a
// queue of input events. After each event the paint that a window system would send (if
// anything was invalidated) happens before the next event is taken; the frame it paints
// stays available (for PNG output and pixel checks), and the paints are counted.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/device/Graphics.h"
#include "platform/vcl/Control.h"
#include "platform/vcl/ShiftState.h"
#include "platform/vcl/WindowHost.h"

namespace rz {

enum class TInputKind { Move, Down, Up, Wheel, Leave, Expose, Resize, Key };

struct TInputEvent {
  TInputKind Kind = TInputKind::Move;
  int X = 0, Y = 0;                // Move, Down, Up, Wheel: form client pixels; Resize: size
  TMouseButton Button = mbLeft;    // Down, Up
  TShiftState Keys;                // modifier keys held (ssShift, ssCtrl, ssAlt)
  bool DoubleClick = false;        // Down: the second press of a double click
  int Notches = 1;                 // Wheel: positive turns away from the user (up)
  std::string Key;                 // Key: its X11 name ("Left", "plus", "s")
};

class THeadlessHost : public TWindowHost {
 public:
  // Larger client sizes are cut to this, so a request cannot exhaust memory.
  static constexpr int kMaxClientSize = MaxControlExtent;

  THeadlessHost();
  ~THeadlessHost() override;

  void ShowForm(TForm* Form) override;  // paints the first frame at once
  void HideForm(TForm* Form) override;
  void RequestPaint(TForm* Form) override {}
  void CaptionChanged(TForm* Form) override {}
  void ClientSizeChanged(TForm* Form) override {}
  void SetCursor(TForm* Form, TCursor Cursor) override { FCursor = Cursor; }
  void SetMouseCapture(TForm* Form, bool Capture) override { FCaptured = Capture; }
  // Takes the queued events in turn until none is left or Terminate is called.
  void Run() override;
  void Terminate() override { FTerminated = true; }
  // Writes "Title: Text" to standard error and keeps it.
  void ShowMessage(const std::string& Title, const std::string& Text) override;

  void Post(const TInputEvent& Event) { FQueue.push_back(Event); }
  // Handles every queued event, each followed by its paint.
  void ProcessEvents();
  // Post one event and handle the queue.
  void MouseMove(int X, int Y, TShiftState Keys = {});
  void MouseDown(TMouseButton Button, int X, int Y, TShiftState Keys = {}, bool DoubleClick = false);
  void MouseUp(TMouseButton Button, int X, int Y, TShiftState Keys = {});
  void MouseWheel(int Notches, int X, int Y, TShiftState Keys = {});
  void MouseLeave();
  void Expose();
  void Resize(int Width, int Height);
  void KeyPress(const std::string& Key, TShiftState Keys = {});
  // Runs the pending paint, if any; answers whether a frame was painted.
  bool PaintIfRequested();

  TForm* Form() const { return FForm; }
  TBitmap& Frame() { return FFrame; }
  int PaintCount() const { return FPaintCount; }
  TCursor Cursor() const { return FCursor; }
  bool MouseCaptured() const { return FCaptured; }
  TShiftState ButtonsDown() const { return FButtons; }
  const std::vector<std::string>& Messages() const { return FMessages; }

 private:
  void Dispatch(const TInputEvent& Event);

  TForm* FForm = nullptr;
  TBitmap FFrame;
  std::deque<TInputEvent> FQueue;
  TShiftState FButtons;
  int FPaintCount = 0;
  TCursor FCursor = crDefault;
  bool FCaptured = false;
  bool FTerminated = false;
  std::vector<std::string> FMessages;
};

}  // namespace rz
