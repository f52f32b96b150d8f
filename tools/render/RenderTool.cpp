/*
 * Runs the render tool. It parses the command line and reads either a form description or a data
 * table, plus an optional events file. It then builds the program's form on a headless host,
 * replays the events, and writes a PNG and/or a JSON state dump. Arguments and inputs are checked
 * before any host exists, so those errors return 2 without touching Application. Once a host is
 * installed, TRunScope removes it and the form-resource override on every exit. Both output files
 * are prepared before either is committed, and standard output is written after the commits.
 */
#include "tools/render/RenderTool.h"

#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include "app/CommandLine.h"
#include "app/Main.h"
#include "app/ViewerForm.h"
#include "data/Table.h"
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/backend/headless/PngWriter.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/FormParser.h"
#include "platform/vcl/FormResource.h"
#include "platform/vcl/JsonWriter.h"
#include "platform/vcl/RegularFile.h"
#include "tools/render/EventScript.h"
#include "tools/render/OutputFile.h"

namespace rz {

namespace {

// Printed after every argument error, below the message.
constexpr const char* kUsage =
    "usage: ruzedo-render [--form FILE] [--events FILE] [--png FILE] [--dump FILE]\n"
    "       ruzedo-render --data FILE|- [--size WxH] [--delimiter D] [--x COLUMN] [--index]\n"
    "                     [--events FILE] [--png FILE] [--dump FILE]";

// Each optional is empty when its option was absent and holds the single value given otherwise;
// Index is the one flag that takes no value.
struct TOptions {
  std::optional<std::string> Form, Events, Png, Dump, Data, Size, Delimiter, XColumn;
  bool Index = false;
};

// "WxH" with each side 1 .. the largest client size.
bool ParseSize(const std::string& Text, int& Width, int& Height) {
  // For "640x480", x is 3 and the sides are "640" and "480"; "x480" gives an empty first side and
  // fails.
  const std::size_t x = Text.find('x');
  if (x == std::string::npos) return false;
  auto side = [](const std::string& t, int& out) {
    // At most five digits keeps stoi within int (99999) before the range check; signs, spaces and
    // a second 'x' (as in "10x20x30", whose second side is "20x30") fail here.
    if (t.empty() || t.size() > 5 || t.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::stoi(t);
    return out >= 1 && out <= THeadlessHost::kMaxClientSize;
  };
  // Width may already be set when the height fails; the caller exits on false, so that value is
  // never used.
  return side(Text.substr(0, x), Width) && side(Text.substr(x + 1), Height);
}

// Fills Options; false with a message for anything it does not understand.
bool ParseArguments(const std::vector<std::string>& args, TOptions& options, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    if (name == "--index") {
      options.Index = true;
      continue;
    }
    std::optional<std::string> value;
    // "--png=out.png" splits into "--png" and "out.png"; an empty value after '=' is kept and
    // refused below. Only arguments starting with "--" are split.
    if (const std::size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    // Maps each option name to its field; any other name yields null and is reported as unknown.
    std::optional<std::string>* slot = name == "--form"     ? &options.Form
                                       : name == "--events" ? &options.Events
                                       : name == "--png"    ? &options.Png
                                       : name == "--dump"   ? &options.Dump
                                       : name == "--data"   ? &options.Data
                                       : name == "--size"   ? &options.Size
                                       : name == "--delimiter" ? &options.Delimiter
                                       : name == "--x"      ? &options.XColumn
                                                            : nullptr;
    if (!slot) {
      error = "unknown argument '" + args[i] + "'";
      return false;
    }
    // Without '=', the next argument is taken as the value even if it starts with "--", so "--png
    // --dump" makes "--dump" the PNG file name.
    if (!value) {
      if (i + 1 >= args.size()) {
        error = name + " needs a file name";
        return false;
      }
      value = args[++i];
    }
    if (value->empty()) {
      error = name + " needs a file name";
      return false;
    }
    // The value has already been consumed, so a repeated option is reported as given twice rather
    // than misread as a stray argument.
    if (*slot) {
      error = name + " given twice";
      return false;
    }
    *slot = *value;
  }
  // An unset optional compares unequal to "-", so this holds only when both really name standard
  // output.
  if (options.Png == "-" && options.Dump == "-") {
    error = "only one of --png and --dump can go to standard output";
    return false;
  }
  if (options.Data && options.Form) {
    error = "--data and --form cannot be given together";
    return false;
  }
  if (!options.Data && (options.Size || options.Delimiter || options.XColumn || options.Index)) {
    error = "--size, --delimiter, --x and --index go with --data";
    return false;
  }
  // Standard input can be read only once, so two readers of it are refused.
  if (options.Data == "-" && options.Events == "-") {
    error = "only one of --data and --events can read standard input";
    return false;
  }
  return true;
}

// A form description or an events file is text a person could write; anything larger
// is refused before it can exhaust memory.
constexpr std::size_t kMaxInputSize = 16 << 20;

// Reads in 64 KiB chunks. The loop condition also keeps the last partial chunk, where read fails
// but gcount is above zero. Past 16 MiB it stops, so at most one chunk beyond the cap is held.
bool ReadWhole(std::istream& in, std::string& text, std::string& error) {
  text.clear();
  char chunk[65536];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    text.append(chunk, std::size_t(in.gcount()));
    if (text.size() > kMaxInputSize) {
      error = "standard input: is larger than " + std::to_string(kMaxInputSize) + " bytes";
      return false;
    }
  }
  // Reaching end of file sets fail and eof after the last chunk, which is the normal end; only bad
  // marks a read error.
  if (in.bad()) {
    error = "cannot read standard input";
    return false;
  }
  return true;
}

// File inputs get the same 16 MiB cap as standard input.
bool ReadFile(const std::string& path, std::string& text, std::string& error) {
  return ReadRegularFile(path, kMaxInputSize, text, error);
}

// Frees the form and the host and forgets the replaced description, however the run ends.
struct TRunScope {
  // Runs on every return and exception inside the try, including the exit 2 for a malformed form.
  ~TRunScope() {
    Application.SetHost(nullptr);
    ClearFormResourceOverrides();
  }
};

}  // namespace

int RunRenderTool(const std::vector<std::string>& Args, std::istream& In, std::ostream& Out,
                  std::ostream& Err) {
  const char* prefix = "ruzedo-render: ";
  TOptions options;
  std::string error;
  if (!ParseArguments(Args, options, error)) {
    Err << prefix << error << "\n" << kUsage << "\n";
    return 2;
  }

  std::string formText;
  if (options.Form && !ReadFile(*options.Form, formText, error)) {
    Err << prefix << error << "\n";
    return 2;
  }
  std::vector<TInputEvent> events;
  if (options.Events) {
    std::string text;
    // "-" reads the events from In, and messages then name "standard input" instead of a path.
    const bool fromStdin = *options.Events == "-";
    if (fromStdin ? !ReadWhole(In, text, error) : !ReadFile(*options.Events, text, error)) {
      Err << prefix << error << "\n";
      return 2;
    }
    try {
      events = ParseEventScript(text, fromStdin ? "standard input" : *options.Events);
    } catch (const EEventScriptError& e) {
      Err << prefix << e.what() << "\n";
      return 2;
    }
  }

  // A table is read whole before the form is made, as the viewer shows it once loaded.
  std::optional<TTable> table;
  // These defaults apply to the viewer unless --size replaces them.
  int width = TViewerForm::DefaultWidth, height = TViewerForm::DefaultHeight;
  if (options.Data) {
    TTableOptions tableOptions;
    // The parsed delimiter is stored and tested in one step; an unknown name leaves it empty and
    // exits with 2.
    if (options.Delimiter && !(tableOptions.Delimiter = ParseDelimiterName(*options.Delimiter))) {
      Err << prefix << "--delimiter: '" << *options.Delimiter << "' is none of comma, tab, semicolon, whitespace\n";
      return 2;
    }
    tableOptions.XColumn = options.XColumn;
    tableOptions.Index = options.Index;
    if (options.Size && !ParseSize(*options.Size, width, height)) {
      Err << prefix << "--size: '" << *options.Size << "' is not WIDTHxHEIGHT (1 to "
          << THeadlessHost::kMaxClientSize << " each)\n";
      return 2;
    }
    try {
      // The process's own standard input is read in blocks straight from its descriptor;
      // another stream (a caller's) is read whole.
      if (*options.Data == "-" && &In != &std::cin) {
        std::string text;
        // A read failure is raised as ETableError so it takes the same exit-2 path as a malformed
        // table.
        if (!ReadWhole(In, text, error)) throw ETableError(error);
        table = ReadTableText(text, "standard input", tableOptions);
      } else {
        table = ReadTableFile(*options.Data, tableOptions);
      }
    } catch (const ETableError& e) {
      Err << prefix << e.what() << "\n";
      return 2;
    } catch (const std::bad_alloc&) {
      // Running out of memory is not an input error, so it exits with 1.
      Err << prefix << *options.Data << ": not enough memory to chart it\n";
      return 1;
    }
    // Warnings are reported, but the run goes on.
    for (const std::string& warning : table->Warnings) Err << prefix << warning << "\n";
  }

  try {
    // Declared before the host is installed, so its destructor undoes the setup on any way out of
    // the try.
    TRunScope scope;
    auto owned = std::make_unique<THeadlessHost>();
    THeadlessHost& host = *owned;
    // Ownership moves to Application; the host reference stays usable until TRunScope clears it.
    Application.SetHost(std::move(owned));
    // Replaces the "TFORM1" resource so that CreateForm(Form1) reads the given description.
    if (options.Form) SetFormResourceOverride("TFORM1", formText, *options.Form);

    // The program's own start-up; Run shows the form and replays the queued events, each
    // followed by its paint.
    Application.Initialize();
    Application.SetMainFormOnTaskBar(true);
    TForm* form = nullptr;
    if (table) {
      Application.CreateForm(Viewer);
      Viewer->SetBounds(0, 0, width, height);
      Viewer->SetSourceName(SourceDisplayName(*options.Data));
      Viewer->ShowTable(std::move(*table));
      form = Viewer;
    } else {
      try {
        Application.CreateForm(Form1);
      } catch (const EReadError& e) {
        Err << prefix << e.Message() << "\n";
        // A malformed form description counts as bad input, hence 2.
        return 2;
      }
      form = Form1;
    }
    // Events are queued before Run, which replays them.
    for (const TInputEvent& e : events) host.Post(e);
    Application.Run();
    // A null form global after Run means the replayed events closed the form, leaving nothing to
    // draw or dump.
    if (!(table ? static_cast<TForm*>(Viewer) : static_cast<TForm*>(Form1))) throw Exception("the form was closed");

    std::string dump;
    // The dump is built when asked for, or when no output was named, since that default writes it
    // to standard output.
    if (options.Dump || !options.Png) {
      TJsonWriter json;
      json.BeginObject();
      form->DumpState(json);
      json.EndObject();
      dump = json.Text();
    }
    std::string png;
    if (options.Png) {
      const std::vector<std::uint8_t> bytes = EncodePng(host.Frame().Pixels());
      // An empty encoding means the client area has no pixels.
      if (bytes.empty()) throw Exception("the form has no client area to write as a picture");
      png.assign(bytes.begin(), bytes.end());
    }

    // Both files are written in full before either replaces its target.
    TPendingFile pngFile, dumpFile;
    if (options.Png && *options.Png != "-" && !pngFile.Prepare(*options.Png, png, error)) throw Exception(error);
    if (options.Dump && *options.Dump != "-" && !dumpFile.Prepare(*options.Dump, dump, error))
      throw Exception(error);
    // The dump is committed only if the PNG commit succeeded.
    if (!pngFile.Commit(error) || !dumpFile.Commit(error)) throw Exception(error);
    // Standard output is written only after the files are in place.
    if (options.Png == "-") Out.write(png.data(), std::streamsize(png.size()));
    if (options.Dump == "-" || (!options.Dump && !options.Png)) Out << dump;
    Out.flush();
    // A failed stream, such as a closed pipe, turns success into exit status 1.
    return Out ? 0 : 1;
  } catch (const std::exception& e) {
    Err << prefix << e.what() << "\n";
    return 1;
  } catch (...) {
    // Exceptions not derived from std::exception carry no message, so a generic one is printed.
    Err << prefix << "failed\n";
    return 1;
  }
}

}  // namespace rz
