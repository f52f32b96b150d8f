// The program's command line: `ruzedo` opens Form1, `ruzedo FILE` (or `-` for standard
// input) opens the viewer with the file's table charted.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "data/Table.h"

namespace rz {

// The program's version, as --version prints it.
inline constexpr const char* ProgramVersion = "0.6.0";

struct TProgramOptions {
  std::optional<std::string> File;  // none: Form1
  TTableOptions Table;
};

// Fills Options from the arguments (without the program name). Answers -1 to go on, or
// the exit status when the program is done: 0 after --help or --version (written to
// Out), 2 for a bad command line (the message and a hint on Err).
int ParseCommandLine(const std::vector<std::string>& Args, TProgramOptions& Options, std::ostream& Out,
                     std::ostream& Err);

// A delimiter as a user names it: "," "comma", "tab" "\t", ";" "semicolon", " " "space"
// "whitespace". Empty when the name means none of them.
std::optional<char> ParseDelimiterName(const std::string& Name);

}  // namespace rz
