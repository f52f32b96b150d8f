// FormatFloat with any picture and any double (the first 8 bytes, bit for bit), with the
// default and with multi-byte separators.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/vcl/FormatFloat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  using namespace rz;
  if (Size < 8) return 0;
  double value;
  std::memcpy(&value, Data, 8);
  const std::string_view format(reinterpret_cast<const char*>(Data) + 8, Size - 8);
  static const TFormatSettings plain;
  static const TFormatSettings wide{"\xE2\x80\xAF", "\xD9\xAB"};  // narrow no-break space, Arabic decimal
  const std::string a = FormatFloat(format, value, plain);
  const std::string b = FormatFloat(format, value, wide);
  // Separators are the only difference the settings make, so the results cannot shrink
  // when the separators grow.
  if (b.size() < a.size()) __builtin_trap();
  return 0;
}
