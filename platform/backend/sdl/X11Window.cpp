#include "platform/backend/sdl/X11Window.h"

#include "platform/device/DeviceBitmap.h"

// The X headers come last: they define macros (None, Status, Bool) that our own headers
// must not meet.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace rz {

namespace {

// Scales an 8-bit channel into the bits of a visual's mask.
unsigned long ChannelBits(unsigned value, unsigned long mask) {
  if (!mask) return 0;
  const int shift = std::countr_zero(mask);
  const unsigned long top = mask >> shift;
  return ((value * top + 127) / 255) << shift;
}

int BitsPerPixel(Display* display, int depth) {
  int count = 0;
  XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
  int bits = 0;
  for (int i = 0; i < count; ++i)
    if (formats[i].depth == depth) bits = formats[i].bits_per_pixel;
  if (formats) XFree(formats);
  return bits;
}

int OnDisplayLost(Display* display) {
  // Nothing that talks to the window system may run after this: no destructors, no
  // handlers registered with atexit. What the program wrote so far still goes out.
  std::fflush(stdout);
  std::fprintf(stderr, "%s: the connection to the display %s was lost\n", program_invocation_short_name,
               display ? DisplayString(display) : "");
  std::fflush(stderr);
  _exit(1);
}

// A request that failed: Xlib's default would end the program. A request naming a window
// that has just gone (the window system's library still sends to the closed window, a
// race no request of ours can prevent) is no fault; any other failure is said and the
// program goes on.
int OnRequestFailed(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow) return 0;
  char text[256] = "";
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "%s: the window system refused a request: %s (request %d)\n", program_invocation_short_name,
               text, int(error->request_code));
  return 0;
}

}  // namespace

std::unique_ptr<TX11Window> TX11Window::For(SDL_Window* Window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!Window || !SDL_GetWindowWMInfo(Window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  Display* display = info.info.x11.display;
  XWindowAttributes attributes;
  // SDL takes a DirectColor visual where there is one, with a colour map that leaves
  // every channel as it is: its pixels are then made as a TrueColor visual's are.
  if (!XGetWindowAttributes(display, info.info.x11.window, &attributes) || !attributes.visual ||
      (attributes.visual->c_class != TrueColor && attributes.visual->c_class != DirectColor))
    return nullptr;
  std::unique_ptr<TX11Window> result(new TX11Window);
  result->FDisplay = display;
  result->FWindow = info.info.x11.window;
  result->FDepth = attributes.depth;
  result->FRedMask = attributes.visual->red_mask;
  result->FGreenMask = attributes.visual->green_mask;
  result->FBlueMask = attributes.visual->blue_mask;
  result->FDirectPixels = (attributes.depth == 24 || attributes.depth == 32) &&
                          BitsPerPixel(display, attributes.depth) == 32 && result->FRedMask == 0xFF0000 &&
                          result->FGreenMask == 0x00FF00 && result->FBlueMask == 0x0000FF;
  // A resized window keeps its content in the top left corner; only the new area is
  // filled (with the background) instead of the whole window.
  XSetWindowAttributes change{};
  change.bit_gravity = NorthWestGravity;
  XChangeWindowAttributes(display, result->FWindow, CWBitGravity, &change);
  return result;
}

bool TX11Window::SetBackgroundPicture(const TDeviceBitmap& Picture) {
  if (!FDirectPixels || Picture.Empty()) return false;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(FDisplay, FWindow, &attributes)) return false;
  XImage* image = XCreateImage(FDisplay, attributes.visual, FDepth, ZPixmap, 0,
                               reinterpret_cast<char*>(const_cast<TPixel*>(Picture.Data())), Picture.Width(),
                               Picture.Height(), 32, Picture.Stride() * int(sizeof(TPixel)));
  if (!image) return false;
  // The words are in this machine's byte order; Xlib swaps them if the server's differs.
  image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
  const Pixmap pixmap = XCreatePixmap(FDisplay, FWindow, Picture.Width(), Picture.Height(), FDepth);
  const GC gc = XCreateGC(FDisplay, pixmap, 0, nullptr);
  XPutImage(FDisplay, pixmap, gc, image, 0, 0, 0, 0, Picture.Width(), Picture.Height());
  XSetWindowBackgroundPixmap(FDisplay, FWindow, pixmap);
  // The server keeps the pixmap while it is the background.
  XFreeGC(FDisplay, gc);
  XFreePixmap(FDisplay, pixmap);
  image->data = nullptr;  // the pixels are the bitmap's
  XDestroyImage(image);
  FHasBackground = false;
  return true;
}

void TX11Window::SetBackgroundColor(TColor Color) {
  if (FHasBackground && FBackground == Color) return;
  FHasBackground = true;
  FBackground = Color;
  XSetWindowBackground(FDisplay, FWindow,
                       ChannelBits(GetRValue(Color), FRedMask) | ChannelBits(GetGValue(Color), FGreenMask) |
                           ChannelBits(GetBValue(Color), FBlueMask));
}

void TX11Window::EndProcessOnDisplayLoss() {
  XSetIOErrorHandler(OnDisplayLost);
  XSetErrorHandler(OnRequestFailed);
}

}  // namespace rz
