// What the SDL host does beneath SDL when its window is on an X11 display. SDL leaves an
// X window without background: from the moment it is mapped until the first picture
// arrives, and in the new area of an enlarged window until the next one, the screen
// shows whatever was there before (black, on a bare server). Here the window is mapped
// with its first picture as its background, so it is painted from its first moment, and
// then takes the form's colour as background, so an enlarged window shows that colour in
// its new area at once while its old content stays put.
#pragma once

#include <memory>

#include "platform/base/Types.h"

struct SDL_Window;
struct _XDisplay;

namespace rz {

class TDeviceBitmap;

class TX11Window {
 public:
  // Null unless Window is on an X11 display with a true-colour (or direct-colour) visual.
  static std::unique_ptr<TX11Window> For(SDL_Window* Window);

  // Picture becomes what the window shows when it is mapped (call before showing it).
  // Only for visuals whose pixels are our 0x00RRGGBB words; others keep the background
  // colour (answers whether the picture was taken).
  bool SetBackgroundPicture(const TDeviceBitmap& Picture);
  // Colour is an RGB colour (no system colour).
  void SetBackgroundColor(TColor Color);

  // Losing the connection to the X server ends the process at once, with a message on
  // standard error and exit status 1. Xlib's own handler calls exit(), whose static
  // destructors free forms that then wait forever on the dead connection. A request the
  // server refuses no longer ends the program either (Xlib's default): one naming a
  // window that has just gone is passed over, any other is said on standard error.
  static void EndProcessOnDisplayLoss();

 private:
  TX11Window() = default;

  _XDisplay* FDisplay = nullptr;
  unsigned long FWindow = 0;
  int FDepth = 0;
  bool FDirectPixels = false;  // the visual's pixels are 0x00RRGGBB words
  unsigned long FRedMask = 0, FGreenMask = 0, FBlueMask = 0;
  bool FHasBackground = false;
  TColor FBackground = 0;
};

}  // namespace rz
