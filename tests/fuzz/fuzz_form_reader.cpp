// A stored form description, read the way the program reads Form1, up to its first
// picture. A refused description is fine; a crash, a leak or undefined behaviour is not.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FormHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string text(reinterpret_cast<const char*>(Data), Size);
  rz::fuzz::TFormRun run;
  try {
    run.Open(&text);
  } catch (const rz::Exception&) {
    // Refused while showing (the program would show the message and end).
  }
  return 0;
}
