// Mouse cursors, with the platform's numbering (0 means "the default of the window").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rz {

enum TCursor : int {
  crDefault = 0,
  crNone = -1,
  crArrow = -2,
  crCross = -3,
  crIBeam = -4,
  crSizeNESW = -6,
  crSizeNS = -7,
  crSizeNWSE = -8,
  crSizeWE = -9,
  crUpArrow = -10,
  crHourGlass = -11,
  crDrag = -12,
  crNoDrop = -13,
  crHSplit = -14,
  crVSplit = -15,
  crMultiDrag = -16,
  crSQLWait = -17,
  crNo = -18,
  crAppStart = -19,
  crHelp = -20,
  crHandPoint = -21,
  crSizeAll = -22,
  crSize = crSizeAll,
};

// "crHandPoint"; a number without a name is written as its decimal value.
std::string CursorToString(TCursor Cursor);
std::optional<TCursor> IdentToCursor(std::string_view Ident);

}  // namespace rz
