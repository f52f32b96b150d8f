// A quick look at a table file before a window opens for it: what the first lines and
// the file itself show to be wrong is found at once, so that the user gets the message
// without a window that would only close again.
#pragma once

#include <string>

#include "data/Table.h"

namespace rz {

// Throws ETableError for a file that cannot be charted as far as its kind, its size and
// its first lines tell. A file that passes may still fail further on.
void CheckTableFile(const std::string& Path, const TTableOptions& Options);

}  // namespace rz
