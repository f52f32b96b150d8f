/*
 * Keeps replacement form texts in one process-wide map, created on first use. Setting a name again
 * replaces its entry, and a lookup returns a copy or nothing.
 */
#include "platform/vcl/FormResource.h"

#include <map>

namespace rz {

namespace {

std::map<std::string, TFormResource>& Overrides() {
  static std::map<std::string, TFormResource> overrides;
  return overrides;
}

}  // namespace

void SetFormResourceOverride(const std::string& Name, std::string Text, std::string SourceName) {
  Overrides()[Name] = TFormResource{std::move(Text), std::move(SourceName)};
}

void ClearFormResourceOverrides() { Overrides().clear(); }

std::optional<TFormResource> FindFormResourceOverride(const std::string& Name) {
  auto it = Overrides().find(Name);
  if (it == Overrides().end()) return std::nullopt;
  return it->second;
}

}  // namespace rz
