// The stored descriptions of forms, by resource name ("TFORM1"). The program compiles its
// own in; a tool may put another text in its place before the form is created.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rz {

struct TFormResource {
  std::string Text;
  std::string SourceName;  // named in error messages
};

void SetFormResourceOverride(const std::string& Name, std::string Text, std::string SourceName);
void ClearFormResourceOverrides();
std::optional<TFormResource> FindFormResourceOverride(const std::string& Name);

}  // namespace rz
