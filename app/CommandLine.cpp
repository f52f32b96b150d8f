/*
 * Turns the program's arguments into TProgramOptions with CLI11: an optional FILE and, for it
 * only, the delimiter, the X column or index mode. ParseCommandLine answers -1 to continue, or an
 * exit status after help, version or an error. ParseDelimiterName maps the user's delimiter names
 * to characters.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <ostream>

namespace rz {

// Both a real tab and the two characters backslash-t name the tab, so typing \t on a command line
// works.
std::optional<char> ParseDelimiterName(const std::string& Name) {
  if (Name == "," || Name == "comma") return ',';
  if (Name == "\t" || Name == "\\t" || Name == "tab") return '\t';
  if (Name == ";" || Name == "semicolon") return ';';
  if (Name == " " || Name == "space" || Name == "whitespace") return ' ';
  return std::nullopt;
}

int ParseCommandLine(const std::vector<std::string>& Args, TProgramOptions& Options, std::ostream& Out,
                     std::ostream& Err) {
  CLI::App app{"ruzedo: interactive line charts. Without FILE, shows the program's own chart (Form1); "
               "with FILE, charts its table: the first column is X, every other numeric column a line.",
               "ruzedo"};
  app.set_version_flag("--version", std::string("ruzedo ") + ProgramVersion);
  app.footer(
      "Mouse: rest on a legend row to bring its line to the front, press the box to hide or show it,\n"
      "drag to zoom, drag back to undo, drag with the right button or turn the wheel to scroll.");
  std::string file, delimiter, xColumn;
  app.add_option("FILE", file, "a table of delimited text (CSV, TSV, ...); - reads standard input");
  app.add_option("-d,--delimiter", delimiter, "comma, tab, semicolon or whitespace (detected when not given)");
  auto* x = app.add_option("-x,--x", xColumn, "the X column, by number (from 1) or header name");
  // --index excludes --x because both choose the X column; CLI11 rejects them together as a parse
  // error, which ends with status 2.
  app.add_flag("-i,--index", Options.Table.Index, "X is the row number; every column is a line")->excludes(x);

  // CLI11's vector form of parse takes the arguments last first, so the list is reversed to keep
  // the user's order.
  std::vector<std::string> reversed(Args.rbegin(), Args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    Out << app.help();
    return 0;
  } catch (const CLI::CallForVersion& e) {
    Out << e.what() << "\n";
    return 0;
  } catch (const CLI::ParseError& e) {
    Err << "ruzedo: " << e.what() << "\nTry 'ruzedo --help' for more information.\n";
    return 2;
  }
  if (!file.empty()) Options.File = file;
  if (!delimiter.empty()) {
    Options.Table.Delimiter = ParseDelimiterName(delimiter);
    if (!Options.Table.Delimiter) {
      Err << "ruzedo: --delimiter: '" << delimiter << "' is none of comma, tab, semicolon, whitespace\n";
      return 2;
    }
  }
  if (!xColumn.empty()) Options.Table.XColumn = xColumn;
  // The table options only apply to a file: `ruzedo -d tab` alone ends with status 2.
  if (!Options.File && (Options.Table.Delimiter || Options.Table.XColumn || Options.Table.Index)) {
    Err << "ruzedo: --delimiter, --x and --index need a FILE\nTry 'ruzedo --help' for more information.\n";
    return 2;
  }
  // -1 lies outside the exit statuses 0 and 2, so the caller can tell continuing from stopping.
  return -1;
}

}  // namespace rz
