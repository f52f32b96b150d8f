// ruzedo-render: builds Form1 as the program does, on the headless host, replays mouse
// events, then writes the picture (PNG) and/or the state (JSON). The command line and the
// files are described in the project's render-tool notes; the events file in
// EventScript.h. The state dump is what the form writes in TForm::DumpState.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace rz {

// Exit status: 0 success; 2 bad arguments, an unreadable or malformed form or events
// file; 1 anything else. Messages go to Err; nothing partial is left behind.
int RunRenderTool(const std::vector<std::string>& Args, std::istream& In, std::ostream& Out,
                  std::ostream& Err);

}  // namespace rz
