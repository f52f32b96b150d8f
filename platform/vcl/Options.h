// Per-user options: named values that change how a new chart starts. They live in an
// INI-style file that nothing in this system writes:
//
//   $XDG_CONFIG_HOME/Dravik Software/Vantor Pro/Editor.ini   (XDG_CONFIG_HOME unset,
//                                                            empty or relative: ~/.config)
//   [Editor]
//   DefaultCanvas = TGDIPlusCanvas
//   DefaultPalette = 13
//
// Section and value names match in any letter case; the first occurrence of a value
// counts; blank lines and lines starting with ';' or '#' are ignored, and so is any other
// line that is not a section header or Name = Value. A value may be written in double
// quotes. A missing or unreadable file, a missing value or one of the wrong type gives the
// caller's default: reading an option never fails.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rz {

std::string ReadStringOption(const std::string& Name, const std::string& Default);
// Decimal, optional sign, within 32 bits; anything else gives Default.
int ReadIntegerOption(const std::string& Name, int Default);

// The file the options are read from (it need not exist).
std::string OptionsFileName();

// The reading itself, on the file's text: the raw value of Name, and a value read as an
// integer (nothing when it is not one).
std::optional<std::string> FindOptionValue(std::string_view Text, const std::string& Name);
std::optional<int> ParseIntegerOption(std::string_view Value);

}  // namespace rz
