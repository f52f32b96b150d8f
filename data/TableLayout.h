// The layout of a table, found from its first lines before the rest is read: the
// delimiter, whether the first row is a header, how many columns there are, which one is
// X and whether X holds dates; and, for the memory estimate, how long a row is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Table.h"

namespace rz::table {

// Limits on what is read at all.
constexpr int kMaxColumns = 4096;
constexpr std::size_t kMaxLineBytes = std::size_t(16) << 20;

struct TTableLayout {
  char Delimiter = ',';
  int Columns = 0;
  bool HasHeader = false;
  std::vector<std::string> Header;  // the header's cells (Columns of them) when HasHeader
  int XColumn = 0;                  // 0-based; -1 when X is the row number
  bool XDateTime = false;
  // The UTC offset of the first date-time with one among the sampled X cells, in seconds.
  std::optional<std::int32_t> FirstOffset;
  std::size_t DataStart = 0;       // byte offset where the rows after the header start
  std::int64_t DataStartLine = 1;  // its line, 1-based
  // From the sampled rows: their mean length in bytes (0: none sampled), and how many
  // columns beside X held a number.
  double BytesPerRow = 0;
  int NumericColumns = 0;
  bool SampleHasQuotes = false;

  // The header cell of column c (0-based), or "Column N".
  std::string Name(int c) const;
};

enum class TLayoutFound { Yes, NeedMoreText };

// Finds the layout of the table that Text starts (the whole input from its first byte,
// or its first part when AtEnd is false). Asks for more text when the part does not hold
// two whole rows. Throws ETableError for what can never be charted: a binary file, no
// rows at all, too many columns, an X column that does not exist, a first line longer
// than the limit.
TLayoutFound FindLayout(std::string_view Text, bool AtEnd, const TTableOptions& Options, const std::string& Source,
                        TTableLayout& Layout);

}  // namespace rz::table
