// The events file of ruzedo-render: one event per line, replayed through the headless
// host. Blank lines and lines starting with '#' are ignored.
//
//   move X Y
//   down BUTTON X Y [MODS]      BUTTON: left | right | middle; MODS: shift,ctrl,alt,double
//   up BUTTON X Y [MODS]
//   wheel up|down X Y [NOTCHES] NOTCHES 1 to 1000, default 1
//   leave                       the pointer leaves the window
//   expose                      the window is uncovered
//   resize W H                  the client area becomes W x H (0 to 16384)
//   key NAME [MODS]             a key press (X11 key names: Left, plus, BackSpace, s, F1)
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/headless/HeadlessHost.h"

namespace rz {

// A malformed events file; the message reads "FILE:LINE: reason".
class EEventScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::vector<TInputEvent> ParseEventScript(std::string_view Text, const std::string& SourceName);

}  // namespace rz
