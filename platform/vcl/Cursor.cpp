/*
 * Converts cursors to and from their names through one table, searched from the start in both
 * directions; values without a name become decimal numbers, and reading accepts one spelling the
 * table lacks.
 */
#include "platform/vcl/Cursor.h"

#include <array>

namespace rz {

namespace {

struct TCursorName {
  TCursor Cursor;
  std::string_view Name;
};

constexpr std::array<TCursorName, 22> kCursorNames{{
    {crDefault, "crDefault"},     {crNone, "crNone"},         {crArrow, "crArrow"},
    {crCross, "crCross"},         {crIBeam, "crIBeam"},       {crSizeNESW, "crSizeNESW"},
    {crSizeNS, "crSizeNS"},       {crSizeNWSE, "crSizeNWSE"}, {crSizeWE, "crSizeWE"},
    {crUpArrow, "crUpArrow"},     {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},
    {crNoDrop, "crNoDrop"},       {crHSplit, "crHSplit"},     {crVSplit, "crVSplit"},
    {crMultiDrag, "crMultiDrag"}, {crSQLWait, "crSQLWait"},   {crNo, "crNo"},
    {crAppStart, "crAppStart"},   {crHelp, "crHelp"},         {crHandPoint, "crHandPoint"},
    {crSizeAll, "crSizeAll"},
}};

}  // namespace

std::string CursorToString(TCursor Cursor) {
  for (const TCursorName& n : kCursorNames)
    if (n.Cursor == Cursor) return std::string(n.Name);
  // A value without a name such as -5 is written as "-5".
  return std::to_string(int(Cursor));
}

std::optional<TCursor> IdentToCursor(std::string_view Ident) {
  for (const TCursorName& n : kCursorNames)
    if (n.Name == Ident) return n.Cursor;
  // crSize equals crSizeAll, so it is written as "crSizeAll" but read under either name.
  if (Ident == "crSize") return crSize;
  return std::nullopt;
}

}  // namespace rz
