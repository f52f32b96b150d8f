/*
 * Drives one form without a window. Input reaches the form through a queue: Post appends an event,
 * and each public input method posts one and then drains the queue. Dispatch turns each event into
 * a call on the form's mouse router or on the form itself, and PaintIfRequested then paints into
 * the kept frame if the form asked for a paint. FButtons carries the held mouse buttons from one
 * event to the next. Events that arrive while no form is shown are taken from the queue and
 * dropped.
 */
#include "platform/backend/headless/HeadlessHost.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "platform/base/Exception.h"
#include "platform/vcl/Control.h"
#include "platform/vcl/Form.h"

namespace rz {

THeadlessHost::THeadlessHost() = default;

// Detaches the form so it no longer refers to this host once the host is gone.
THeadlessHost::~THeadlessHost() {
  if (FForm) FForm->AttachHost(nullptr);
}

void THeadlessHost::ShowForm(TForm* Form) {
  // Showing the shown form again does nothing; a second, different form throws.
  if (FForm == Form) return;
  if (FForm) throw Exception("This host shows one form only");
  FForm = Form;
  Form->AttachHost(this);
  PaintIfRequested();
}

void THeadlessHost::HideForm(TForm* Form) {
  if (Form != FForm) return;
  FForm->AttachHost(nullptr);
  FForm = nullptr;
  // Capture belongs to the form just hidden, so it ends with it.
  FCaptured = false;
}

void THeadlessHost::Run() {
  FTerminated = false;
  // Unlike ProcessEvents, Terminate stops this between two events and leaves the rest queued; an
  // empty queue ends it rather than waiting.
  while (!FTerminated && !FQueue.empty()) {
    const TInputEvent e = FQueue.front();
    FQueue.pop_front();
    Dispatch(e);
    PaintIfRequested();
  }
}

void THeadlessHost::ProcessEvents() {
  while (!FQueue.empty()) {
    const TInputEvent e = FQueue.front();
    FQueue.pop_front();
    Dispatch(e);
    PaintIfRequested();
  }
}

void THeadlessHost::ShowMessage(const std::string& Title, const std::string& Text) {
  std::cerr << Title << ": " << Text << std::endl;
  FMessages.push_back(Text);
}

bool THeadlessHost::PaintIfRequested() {
  if (!FForm || !FForm->PaintRequested()) return false;
  if (!FForm->PaintFrame(FFrame)) return false;
  ++FPaintCount;
  return true;
}

void THeadlessHost::Dispatch(const TInputEvent& e) {
  if (!FForm) return;
  TMouseRouter& router = FForm->MouseRouter();
  const TPoint p{e.X, e.Y};
  switch (e.Kind) {
    case TInputKind::Move:
      // Mouse calls get the modifier keys plus every button still held from earlier Down events.
      router.MouseMove(p, e.Keys + FButtons);
      break;
    case TInputKind::Down:
      // The button is added before the router is called, so the press handler already sees it
      // held; Up removes it first, so the release handler sees it gone.
      FButtons.Include(ButtonShift(e.Button));
      router.MouseDown(e.Button, p, e.Keys + FButtons, e.DoubleClick);
      break;
    case TInputKind::Up:
      FButtons.Exclude(ButtonShift(e.Button));
      router.MouseUp(e.Button, p, e.Keys + FButtons);
      break;
    case TInputKind::Wheel: {
      const int step = e.Notches < 0 ? -WHEEL_DELTA : WHEEL_DELTA;
      // Notches -3 gives three calls with -WHEEL_DELTA, and 0 gives none; the loop stops early if
      // a handler hides the form.
      for (int i = 0; i < std::abs(e.Notches) && FForm; ++i) router.MouseWheel(step, p, e.Keys + FButtons);
      break;
    }
    case TInputKind::Leave:
      router.MouseLeave();
      break;
    case TInputKind::Expose:
      FForm->InvalidateAll();
      break;
    case TInputKind::Resize:
      // Sizes are cut to 0..kMaxClientSize, so a width of -5 becomes 0.
      FForm->HostResized(std::clamp(e.X, 0, kMaxClientSize), std::clamp(e.Y, 0, kMaxClientSize));
      break;
    case TInputKind::Key:
      // Key events get only the modifier keys, without the held mouse buttons.
      FForm->KeyDown(e.Key, e.Keys);
      break;
  }
}

namespace {

// Fields it does not set keep their defaults: DoubleClick false, Notches 1, Key empty.
TInputEvent MakeEvent(TInputKind kind, int x = 0, int y = 0, TMouseButton button = mbLeft,
                      TShiftState keys = {}) {
  TInputEvent e;
  e.Kind = kind;
  e.X = x;
  e.Y = y;
  e.Button = button;
  e.Keys = keys;
  return e;
}

}  // namespace

void THeadlessHost::MouseMove(int X, int Y, TShiftState Keys) {
  // Dispatch ignores Button for Move events.
  Post(MakeEvent(TInputKind::Move, X, Y, mbLeft, Keys));
  ProcessEvents();
}

void THeadlessHost::MouseDown(TMouseButton Button, int X, int Y, TShiftState Keys, bool DoubleClick) {
  TInputEvent e = MakeEvent(TInputKind::Down, X, Y, Button, Keys);
  e.DoubleClick = DoubleClick;
  Post(e);
  ProcessEvents();
}

void THeadlessHost::MouseUp(TMouseButton Button, int X, int Y, TShiftState Keys) {
  Post(MakeEvent(TInputKind::Up, X, Y, Button, Keys));
  ProcessEvents();
}

void THeadlessHost::MouseWheel(int Notches, int X, int Y, TShiftState Keys) {
  TInputEvent e = MakeEvent(TInputKind::Wheel, X, Y, mbLeft, Keys);
  e.Notches = Notches;
  Post(e);
  ProcessEvents();
}

void THeadlessHost::MouseLeave() {
  Post(MakeEvent(TInputKind::Leave));
  ProcessEvents();
}

void THeadlessHost::Expose() {
  Post(MakeEvent(TInputKind::Expose));
  ProcessEvents();
}

void THeadlessHost::Resize(int Width, int Height) {
  Post(MakeEvent(TInputKind::Resize, Width, Height));
  ProcessEvents();
}

void THeadlessHost::KeyPress(const std::string& Key, TShiftState Keys) {
  TInputEvent e;
  e.Kind = TInputKind::Key;
  e.Key = Key;
  e.Keys = Keys;
  Post(e);
  ProcessEvents();
}

}  // namespace rz
