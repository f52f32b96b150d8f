// The table made of what the parsers read: the columns of every part joined in file order
// into vectors of their exact size, the columns without numbers left out, and a warning
// for each loss.
#pragma once

#include <string>
#include <vector>

#include "data/Table.h"
#include "data/TableLayout.h"
#include "data/TableParser.h"

namespace rz::table {

// Parts: the parsers of the stretches of the text in file order, each starting where the
// one before stopped, the first at Layout.DataStart. Takes the values out of the parsers (their blocks are freed as they are taken). Throws
// ETableError for the first error a parser met, for a table without rows and for a table
// without a numeric column; ETableCancelled when a parser was cancelled.
TTable AssembleTable(const std::vector<TTableParser*>& Parts, const TTableLayout& Layout, const std::string& Source,
                     TLoadProgress* Progress);

}  // namespace rz::table
