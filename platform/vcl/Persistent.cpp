/*
 * Splits a stored property path at its first dot into head and tail.
 */
#include "platform/vcl/Persistent.h"

namespace rz {

TPropertyPath SplitPropertyPath(const std::string& Path) {
  const auto dot = Path.find('.');
  if (dot == std::string::npos) return {Path, ""};
  return {Path.substr(0, dot), Path.substr(dot + 1)};
}

}  // namespace rz
