// The per-user options file's text: any content gives a value or nothing, never a failure.
// The first byte picks the value name (the two the chart reads, or one taken from the
// input), the rest is the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/vcl/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  using namespace rz;
  if (Size == 0) return 0;
  std::string_view text(reinterpret_cast<const char*>(Data) + 1, Size - 1);
  std::string name;
  switch (Data[0] % 3) {
    case 0: name = "DefaultCanvas"; break;
    case 1: name = "DefaultPalette"; break;
    default: {
      const std::size_t eol = text.find('\n');
      name = std::string(text.substr(0, eol));
      text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
    }
  }
  const std::optional<std::string> value = FindOptionValue(text, name);
  if (value) {
    if (value->find('\0') != std::string::npos) std::abort();
    if (const std::optional<int> n = ParseIntegerOption(*value)) {
      // An integer read back from its own decimal text is the same integer.
      if (ParseIntegerOption(std::to_string(*n)) != n) std::abort();
    }
  }
  return 0;
}
