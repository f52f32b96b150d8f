// The table reader. The first byte chooses the options; the rest is read as a table, which
// must give a table whose columns hold together or an ETableError, never anything else.
// Then the input seeds a table written from random doubles (17 significant digits, gaps,
// quotes, ragged rows, any delimiter, with or without a header, comments, CRLF, a byte
// order mark), which must read back bit for bit.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "data/Table.h"

namespace {

using namespace rz;

void Check(bool ok) {
  if (!ok) std::abort();
}

bool Same(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

void CheckTable(const TTable& t) {
  Check(!t.Series.empty() && !t.X.empty());
  bool ascending = true;
  for (std::size_t i = 0; i < t.X.size(); ++i) {
    Check(std::isfinite(t.X[i]));
    if (i && t.X[i] < t.X[i - 1]) ascending = false;
  }
  Check(ascending == t.XAscending);
  for (const TTableColumn& s : t.Series) {
    Check(s.Values.size() == t.X.size() && s.FileColumn >= 1);
    std::size_t gaps = 0;
    for (double v : s.Values) {
      gaps += std::isnan(v);
      Check(std::isnan(v) || std::isfinite(v));
    }
    Check(gaps == s.Gaps && gaps < s.Values.size());
  }
}

void ReadAnyText(std::uint8_t Mode, std::string_view Text) {
  TTableOptions o;
  static const char delimiters[] = {',', '\t', ';', ' '};
  if (Mode & 1) o.Delimiter = delimiters[(Mode >> 1) & 3];
  if (Mode & 8) o.Index = true;
  if (Mode & 16) o.XColumn = (Mode & 32) ? "2" : "b";
  o.MemoryLimit = std::uint64_t(256) << 20;
  try {
    CheckTable(ReadTableText(Text, "fuzz", o));
  } catch (const ETableError&) {
  }
}

std::string Number(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

void RoundTrip(std::string_view Seed) {
  std::uint64_t seed = 1469598103934665603ull;
  for (char c : Seed) seed = (seed ^ std::uint8_t(c)) * 1099511628211ull;
  std::mt19937_64 random(seed);
  auto chance = [&](int percent) { return int(random() % 100) < percent; };

  static const char delimiters[] = {',', '\t', ';', ' '};
  const char d = delimiters[random() % 4];
  const int columns = 2 + int(random() % 5), rows = 1 + int(random() % 40);
  const bool header = chance(60), crlf = chance(30), quotes = chance(50), gaps = chance(60);
  const std::string newline = crlf ? "\r\n" : "\n";
  const std::string sep = d == ' ' ? std::string(1 + random() % 3, random() % 2 ? ' ' : '\t') : std::string(1, d);

  std::vector<std::vector<double>> want(static_cast<std::size_t>(columns), std::vector<double>(static_cast<std::size_t>(rows)));
  std::string text = chance(20) ? "\xEF\xBB\xBF" : "";
  if (chance(30)) text += "# written by the fuzzer" + newline + newline;
  std::vector<std::string> names;
  for (int c = 0; c < columns; ++c)
    names.push_back(header ? (quotes && chance(30) ? "c " : "c") + std::to_string(c) : "Column " + std::to_string(c + 1));
  if (header) {
    for (int c = 0; c < columns; ++c) text += (c ? sep : "") + "\"" + names[std::size_t(c)] + "\"";
    text += newline;
  }
  for (int r = 0; r < rows; ++r) {
    // A short row leaves gaps at its end (but the first row without a header sets the
    // number of columns); X is never a gap.
    const int cells = gaps && (header || r > 0) && chance(20) ? 1 + int(random() % std::uint64_t(columns)) : columns;
    for (int c = 0; c < columns; ++c) {
      double v = std::numeric_limits<double>::quiet_NaN();
      if (c < cells && (c == 0 || !gaps || !chance(25))) {
        switch (random() % 4) {
          case 0: v = std::bit_cast<double>(random()); break;
          case 1: v = std::ldexp(double(random() >> 11), int(random() % 120) - 80); break;
          case 2: v = double(std::int64_t(random() % 2000001) - 1000000) / 1000; break;
          default: v = double(std::int64_t(random() % 200001) - 100000); break;
        }
        if (!std::isfinite(v)) v = 0.5;
        if (chance(50)) v = -v;
      }
      want[std::size_t(c)][std::size_t(r)] = v;
      if (c >= cells) continue;
      std::string cell = std::isnan(v) ? "" : Number(v);
      // Whitespace cannot write an empty cell but as a quoted one.
      if ((quotes && chance(30)) || (cell.empty() && d == ' ')) cell = "\"" + cell + "\"";
      if (d != ' ' && chance(10)) cell = " " + cell + " ";
      text += (c ? sep : "") + cell;
    }
    if (d != ' ' && cells == columns && chance(10)) text += sep;  // a trailing delimiter
    text += newline;
    if (chance(5)) text += newline;
    if (chance(5)) text += "# between rows" + newline;
  }

  TTableOptions o;
  o.Delimiter = d;
  o.MemoryLimit = std::uint64_t(256) << 20;
  std::vector<int> drawn;  // the columns beside X that hold a number
  std::vector<std::string> warnings;  // for named columns that hold none
  for (int c = 1; c < columns; ++c) {
    bool numbers = false;
    for (double v : want[std::size_t(c)]) numbers = numbers || !std::isnan(v);
    if (numbers)
      drawn.push_back(c);
    else if (header)
      warnings.push_back("round trip: column \"" + names[std::size_t(c)] + "\" holds no numbers; not drawn");
  }
  // What was written, shown when it does not read back.
  auto expect = [&](bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "round trip: %s, delimiter '%c', table:\n%s\n", what, d, text.c_str());
    std::abort();
  };
  TTable t;
  try {
    t = ReadTableText(text, "round trip", o);
  } catch (const ETableError& e) {
    // Nothing to draw is the one way a written table can be refused.
    expect(drawn.empty(), e.what());
    return;
  }
  expect(!drawn.empty(), "a table without a column to draw");
  CheckTable(t);
  expect(t.Warnings == warnings, t.Warnings.empty() ? "no warnings" : t.Warnings[0].c_str());
  expect(!t.XDateTime, "dates");
  expect(t.X.size() == std::size_t(rows), "rows");
  for (int r = 0; r < rows; ++r) expect(Same(t.X[std::size_t(r)], want[0][std::size_t(r)]), "X");
  expect(t.Series.size() == drawn.size(), "series");
  for (std::size_t s = 0; s < drawn.size(); ++s) {
    const TTableColumn& column = t.Series[s];
    expect(column.FileColumn == drawn[s] + 1, "file column");
    expect(column.Name == names[std::size_t(drawn[s])], "name");
    for (int r = 0; r < rows; ++r)
      expect(Same(column.Values[std::size_t(r)], want[std::size_t(drawn[s])][std::size_t(r)]), "value");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (Size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(Data) + 1, Size - 1);
  ReadAnyText(Data[0], rest);
  RoundTrip(rest);
  return 0;
}
