/*
 * Maps class names to factories in a function-local static map, created on first use whatever the
 * static initialisation order; std::less<> lets string_view lookups skip building a string.
 */
#include "platform/vcl/ComponentRegistry.h"

#include <map>

namespace rz {

namespace {

std::map<std::string, TComponentFactory, std::less<>>& Registry() {
  static std::map<std::string, TComponentFactory, std::less<>> registry;
  return registry;
}

}  // namespace

void RegisterComponentClass(const std::string& ClassName, TComponentFactory Factory) {
  Registry()[ClassName] = std::move(Factory);
}

const TComponentFactory* FindComponentClass(std::string_view ClassName) {
  auto it = Registry().find(ClassName);
  return it == Registry().end() ? nullptr : &it->second;
}

}  // namespace rz
