// Colour names as stored forms and the state dump write them ("clBtnFace", "clRed").
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Types.h"

namespace rz {

std::optional<TColor> IdentToColor(std::string_view Ident);  // exact spelling
// The name of a colour that has one, else "#RRGGBB" (or "$AABBGGRR" hex for values with
// a top byte that is not a system colour's).
std::string ColorToString(TColor Color);

}  // namespace rz
