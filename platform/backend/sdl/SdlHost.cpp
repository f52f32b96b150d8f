#define SDL_MAIN_HANDLED
#include "platform/backend/sdl/SdlHost.h"

#include <SDL.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <utility>

#include "platform/backend/sdl/X11Window.h"
#include "platform/base/Exception.h"
#include "platform/vcl/Control.h"
#include "platform/vcl/Form.h"

namespace rz {

namespace {

TShiftState ShiftFromSdl(Uint32 buttons) {
  TShiftState s;
  const SDL_Keymod mods = SDL_GetModState();
  if (mods & KMOD_SHIFT) s.Include(ssShift);
  if (mods & KMOD_CTRL) s.Include(ssCtrl);
  if (mods & KMOD_ALT) s.Include(ssAlt);
  if (buttons & SDL_BUTTON_LMASK) s.Include(ssLeft);
  if (buttons & SDL_BUTTON_RMASK) s.Include(ssRight);
  if (buttons & SDL_BUTTON_MMASK) s.Include(ssMiddle);
  return s;
}

// The X11 name of a key the form hears of by its key press; empty for keys that come as
// typed text instead ('+', '-', '?' sit on different keys on different layouts) or not
// at all.
std::string KeyNameFromSdl(SDL_Keycode key) {
  switch (key) {
    case SDLK_LEFT: return "Left";
    case SDLK_RIGHT: return "Right";
    case SDLK_UP: return "Up";
    case SDLK_DOWN: return "Down";
    case SDLK_BACKSPACE: return "BackSpace";
    case SDLK_HOME: return "Home";
    case SDLK_END: return "End";
    case SDLK_PAGEUP: return "Prior";
    case SDLK_PAGEDOWN: return "Next";
    case SDLK_ESCAPE: return "Escape";
    case SDLK_RETURN: return "Return";
    default: break;
  }
  if (key >= SDLK_F1 && key <= SDLK_F12) return "F" + std::to_string(key - SDLK_F1 + 1);
  if (key >= SDLK_a && key <= SDLK_z) return std::string(1, char(key));
  return {};
}

// The X11 name of a typed character that names a key of its own.
std::string KeyNameFromText(const char* text) {
  const std::string t = text;
  if (t == "+") return "plus";
  if (t == "-") return "minus";
  if (t == "?") return "question";
  return {};
}

bool ButtonFromSdl(Uint8 button, TMouseButton& out) {
  switch (button) {
    case SDL_BUTTON_LEFT: out = mbLeft; return true;
    case SDL_BUTTON_RIGHT: out = mbRight; return true;
    case SDL_BUTTON_MIDDLE: out = mbMiddle; return true;
    default: return false;
  }
}

SDL_SystemCursor SystemCursor(TCursor c) {
  switch (c) {
    case crCross: return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case crIBeam: return SDL_SYSTEM_CURSOR_IBEAM;
    case crSizeNESW: return SDL_SYSTEM_CURSOR_SIZENESW;
    case crSizeNS: case crVSplit: return SDL_SYSTEM_CURSOR_SIZENS;
    case crSizeNWSE: return SDL_SYSTEM_CURSOR_SIZENWSE;
    case crSizeWE: case crHSplit: return SDL_SYSTEM_CURSOR_SIZEWE;
    case crSizeAll: return SDL_SYSTEM_CURSOR_SIZEALL;
    case crHourGlass: case crSQLWait: return SDL_SYSTEM_CURSOR_WAIT;
    case crAppStart: return SDL_SYSTEM_CURSOR_WAITARROW;
    case crNo: case crNoDrop: return SDL_SYSTEM_CURSOR_NO;
    case crHandPoint: return SDL_SYSTEM_CURSOR_HAND;
    default: return SDL_SYSTEM_CURSOR_ARROW;
  }
}

// SIGINT and SIGTERM: SDL's own handlers turn them into a quit event and wake the waiting
// loop; ours in front of them remember which signal it was, so that the process can end
// by it once everything is shut down.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM};
volatile std::sig_atomic_t gEndingSignal = 0;
struct sigaction gSdlHandlers[std::size(kEndingSignals)];
bool gWatching[std::size(kEndingSignals)] = {};

void OnEndingSignal(int Signal) {
  if (!gEndingSignal) gEndingSignal = Signal;
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
    if (kEndingSignals[i] == Signal && gWatching[i]) gSdlHandlers[i].sa_handler(Signal);
}

void WatchEndingSignals() {
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    struct sigaction current {};
    sigaction(kEndingSignals[i], nullptr, &current);
    // Where SDL installed no handler (SDL_NO_SIGNAL_HANDLERS, or a signal the program
    // was started ignoring, as SIGINT in a background job) the signal keeps what it has.
    if (gWatching[i] || (current.sa_flags & SA_SIGINFO) || current.sa_handler == SIG_DFL ||
        current.sa_handler == SIG_IGN)
      continue;
    gSdlHandlers[i] = current;
    gWatching[i] = true;
    struct sigaction ours = current;
    ours.sa_handler = OnEndingSignal;
    sigaction(kEndingSignals[i], &ours, nullptr);
  }
}

void UnwatchEndingSignals() {
  // SDL's handlers go back in place, so that SDL takes them away when it shuts down.
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    if (!gWatching[i]) continue;
    sigaction(kEndingSignals[i], &gSdlHandlers[i], nullptr);
    gWatching[i] = false;
  }
}

}  // namespace

TSdlHost::TSdlHost() = default;

TSdlHost::~TSdlHost() {
  if (FForm) FForm->AttachHost(nullptr);
  for (auto& [id, cursor] : FCursors) SDL_FreeCursor(cursor);
  FX11.reset();
  if (FWindow) SDL_DestroyWindow(FWindow);
  if (FVideoStarted) {
    UnwatchEndingSignals();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  if (const int signal = gEndingSignal) {
    // The program was asked to end by a signal and everything that talks to the window
    // system is gone: it ends by that signal, so its parent sees why it ended.
    std::fflush(nullptr);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
  }
}

int TSdlHost::EndingSignal() { return gEndingSignal; }

void TSdlHost::ShowForm(TForm* Form) {
  if (FForm == Form) return;
  if (FForm) throw Exception("This host shows one form only");
  if (!FVideoStarted) {
    SDL_SetMainReady();
    // The first click on a window that is not yet active still reaches the chart.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The window's surface is memory the window system shows as it is. SDL's default
    // draws it through OpenGL, which replaces the first window with a second one and,
    // without a GPU, runs a software renderer costing some 90 MB and threads. The
    // environment variable still chooses otherwise.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
      throw Exception(std::string("Cannot open a window: ") + SDL_GetError());
    // Without a display SDL falls back to drivers that show nothing; a window nobody can
    // see or close is refused, unless someone asked for such a driver by name.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !std::getenv("SDL_VIDEODRIVER")) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      throw Exception("Cannot open a window: no display found");
    }
    FVideoStarted = true;
    WatchEndingSignals();
    if (driver == "x11") TX11Window::EndProcessOnDisplayLoss();
  }
  FWindow = SDL_CreateWindow(Form->Caption().c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                             std::max(1, Form->ClientWidth()), std::max(1, Form->ClientHeight()),
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (!FWindow) throw Exception(std::string("Cannot open a window: ") + SDL_GetError());
  FForm = Form;
  Form->AttachHost(this);
  // The surface is made before anything is asked of the X window: where the environment
  // has SDL draw it through a renderer, making it replaces the window with another.
  SDL_GetWindowSurface(FWindow);
  FX11 = TX11Window::For(FWindow);
  // The first picture is drawn before the window shows; on X11 it is the window's
  // background when it is mapped, so no unpainted window is ever on the screen.
  const bool painted = Paint();
  if (painted && FX11) FX11->SetBackgroundPicture(std::as_const(FFrame).Pixels());
  SDL_ShowWindow(FWindow);
  if (painted) Present();
  UpdateBackground();
}

void TSdlHost::HideForm(TForm* Form) {
  if (Form != FForm) return;
  FForm->AttachHost(nullptr);
  FForm = nullptr;
  SDL_CaptureMouse(SDL_FALSE);
  FX11.reset();
  if (FWindow) SDL_DestroyWindow(FWindow);
  FWindow = nullptr;
}

void TSdlHost::RequestPaint(TForm* Form) {
  if (FPaintQueued || !FVideoStarted) return;
  // Wakes the loop; the paint itself waits until the queued input is handled.
  FPaintQueued = true;
  SDL_Event wake{};
  wake.type = SDL_USEREVENT;
  SDL_PushEvent(&wake);
}

void TSdlHost::CaptionChanged(TForm* Form) {
  if (FWindow && Form == FForm) SDL_SetWindowTitle(FWindow, Form->Caption().c_str());
}

void TSdlHost::ClientSizeChanged(TForm* Form) {
  if (FWindow && Form == FForm)
    SDL_SetWindowSize(FWindow, std::max(1, Form->ClientWidth()), std::max(1, Form->ClientHeight()));
}

void TSdlHost::SetCursor(TForm* Form, TCursor Cursor) {
  if (!FVideoStarted) return;
  if (Cursor == crNone) {
    SDL_ShowCursor(SDL_DISABLE);
    return;
  }
  SDL_ShowCursor(SDL_ENABLE);
  const SDL_SystemCursor id = SystemCursor(Cursor);
  SDL_Cursor*& cursor = FCursors[int(id)];
  if (!cursor) cursor = SDL_CreateSystemCursor(id);
  if (cursor) SDL_SetCursor(cursor);
}

void TSdlHost::SetMouseCapture(TForm* Form, bool Capture) {
  if (FVideoStarted) SDL_CaptureMouse(Capture ? SDL_TRUE : SDL_FALSE);
}

void TSdlHost::Run() {
  FTerminated = false;
  while (!FTerminated && FForm) {
    SDL_Event e;
    if (!SDL_WaitEvent(&e)) throw Exception(std::string("The window system failed: ") + SDL_GetError());
    HandleEvent(e);
    while (!FTerminated && FForm && SDL_PollEvent(&e)) HandleEvent(e);
    RunQueuedCalls();
    if (FForm && FForm->PaintRequested()) PaintAndPresent();
  }
}

void TSdlHost::Terminate() { FTerminated = true; }

void TSdlHost::SetClipboardText(const std::string& Text) {
  TWindowHost::SetClipboardText(Text);
  if (FVideoStarted) SDL_SetClipboardText(Text.c_str());
}

void TSdlHost::WakeUp() {
  if (!FVideoStarted) return;
  SDL_Event wake{};
  wake.type = SDL_USEREVENT;
  wake.user.code = kCallsWakeUp;
  SDL_PushEvent(&wake);
}

void TSdlHost::ShowMessage(const std::string& Title, const std::string& Text) {
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, Title.c_str(), Text.c_str(), FWindow) != 0)
    std::cerr << Title << ": " << Text << std::endl;
}

void TSdlHost::HandleEvent(const SDL_Event& e) {
  if (!FForm) return;
  TMouseRouter& router = FForm->MouseRouter();
  switch (e.type) {
    case SDL_QUIT:
      FForm->Close();
      FTerminated = true;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          FForm->Close();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          FForm->InvalidateAll();
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          FForm->HostResized(e.window.data1, e.window.data2);
          break;
        case SDL_WINDOWEVENT_LEAVE:
          router.MouseLeave();
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEMOTION:
      router.MouseMove({e.motion.x, e.motion.y}, ShiftFromSdl(e.motion.state));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      TMouseButton button;
      if (!ButtonFromSdl(e.button.button, button)) break;
      const TShiftState shift = ShiftFromSdl(SDL_GetMouseState(nullptr, nullptr));
      if (e.type == SDL_MOUSEBUTTONDOWN)
        router.MouseDown(button, {e.button.x, e.button.y}, shift, e.button.clicks >= 2 && e.button.clicks % 2 == 0);
      else
        router.MouseUp(button, {e.button.x, e.button.y}, shift);
      break;
    }
    case SDL_MOUSEWHEEL: {
      int notches = e.wheel.y;
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      int x = 0, y = 0;
      const Uint32 buttons = SDL_GetMouseState(&x, &y);
      const TShiftState shift = ShiftFromSdl(buttons);
      for (int i = 0; i < std::abs(notches) && FForm; ++i)
        FForm->MouseRouter().MouseWheel(notches > 0 ? WHEEL_DELTA : -WHEEL_DELTA, {x, y}, shift);
      break;
    }
    case SDL_KEYDOWN: {
      // The window system's close shortcut, where no window manager takes it first.
      if (e.key.keysym.sym == SDLK_F4 && (e.key.keysym.mod & KMOD_ALT)) {
        FForm->Close();
        break;
      }
      const std::string name = KeyNameFromSdl(e.key.keysym.sym);
      if (!name.empty()) FForm->KeyDown(name, ShiftFromSdl(0));
      break;
    }
    case SDL_TEXTINPUT: {
      const std::string name = KeyNameFromText(e.text.text);
      if (!name.empty()) FForm->KeyDown(name, ShiftFromSdl(0));
      break;
    }
    case SDL_USEREVENT:
      if (e.user.code == kPaintWakeUp) FPaintQueued = false;
      break;
    default:
      break;
  }
}

void TSdlHost::PaintAndPresent() {
  if (Paint()) Present();
  UpdateBackground();
}

bool TSdlHost::Paint() {
  FPaintQueued = false;
  if (!FForm || !FWindow || !FForm->PaintFrame(FFrame)) return false;
  ++FPaintCount;
  return true;
}

void TSdlHost::UpdateBackground() {
  if (FX11 && FForm) FX11->SetBackgroundColor(ResolveSystemColor(FForm->Color()) & 0xFFFFFF);
}

void TSdlHost::Present() {
  SDL_Surface* target = SDL_GetWindowSurface(FWindow);
  if (!target || FFrame.Empty()) return;
  // Pixels are 0x00RRGGBB words: SDL's RGB888 layout; the blit converts if the window's
  // surface differs. Only read here: the frame's pixels count as unchanged.
  const TDeviceBitmap& pixels = std::as_const(FFrame).Pixels();
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<TPixel*>(pixels.Data()), pixels.Width(),
                                                           pixels.Height(), 32, pixels.Stride() * int(sizeof(TPixel)),
                                                           SDL_PIXELFORMAT_RGB888);
  if (!source) return;
  SDL_BlitSurface(source, nullptr, target, nullptr);
  SDL_FreeSurface(source);
  SDL_UpdateWindowSurface(FWindow);
}

}  // namespace rz
