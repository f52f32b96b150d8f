// The render tool's events file: parsed or refused with "FILE:LINE: reason", and every
// event parsed lies within the ranges the file format states.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tools/render/EventScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  using namespace rz;
  const std::string_view text(reinterpret_cast<const char*>(Data), Size);
  try {
    for (const TInputEvent& e : ParseEventScript(text, "fuzz.txt")) {
      if (e.Kind == TInputKind::Resize &&
          (e.X < 0 || e.Y < 0 || e.X > THeadlessHost::kMaxClientSize || e.Y > THeadlessHost::kMaxClientSize))
        std::abort();
      if (e.Kind == TInputKind::Wheel && (e.Notches == 0 || e.Notches < -1000 || e.Notches > 1000)) std::abort();
    }
  } catch (const EEventScriptError& e) {
    if (std::string_view(e.what()).rfind("fuzz.txt:", 0) != 0) std::abort();
  }
  return 0;
}
