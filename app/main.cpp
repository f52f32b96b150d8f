// The program: without arguments one window, Form1, on the SDL host; with a file, the
// viewer charting that file's table.
#include <malloc.h>
#include <unistd.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Main.h"
#include "app/TableLoad.h"
#include "app/ViewerForm.h"
#include "data/TableProbe.h"
#include "platform/backend/sdl/SdlHost.h"
#include "platform/vcl/Application.h"

namespace {

using namespace rz;

int RunForm1() {
  const int result = RunGuarded([] {
    Application.Initialize();
    Application.SetMainFormOnTaskBar(true);
    Application.CreateForm(Form1);
    Application.Run();
  });
  // The form goes first, then the window system, while everything they use still exists.
  Application.SetHost(nullptr);
  return result;
}

// The progress line on a terminal, written over itself.
class TTerminalProgress {
 public:
  explicit TTerminalProgress(std::string Name) : FName(std::move(Name)), FShown(::isatty(2) == 1) {}
  void Show(const std::string& Text) {
    if (FShown) std::cerr << "\rruzedo: reading " << FName << ": " << Text << "\033[K" << std::flush;
  }
  void Clear() {
    if (FShown) std::cerr << "\r\033[K" << std::flush;
  }

 private:
  std::string FName;
  bool FShown;
};

int RunViewer(const TProgramOptions& Options) {
  const std::string& path = *Options.File;
  // What the first lines already show to be wrong is said before any window opens.
  if (path != "-") {
    try {
      CheckTableFile(path, Options.Table);
    } catch (const ETableError& e) {
      std::cerr << "ruzedo: " << e.what() << "\n";
      return 2;
    }
  }

  int status = 0;
  const std::string name = SourceDisplayName(path);
  TTerminalProgress terminal(name);
  try {
    Application.Initialize();
    Application.SetMainFormOnTaskBar(true);
    Application.CreateForm(Viewer);
    Viewer->SetSourceName(name);
    Viewer->SetDataPath(path);
    Viewer->ShowProgress("Reading ...");
    TBackgroundTableLoad::TEvents events;
    events.Progress = [&](const TLoadProgress& progress) {
      const std::string text = DescribeProgress(progress);
      if (Viewer) Viewer->ShowProgress("Reading: " + text);
      terminal.Show(text);
    };
    events.Loaded = [&](TTable table) {
      terminal.Clear();
      for (const std::string& warning : table.Warnings) std::cerr << "ruzedo: " << warning << "\n";
      if (Viewer) Viewer->ShowTable(std::move(table));
    };
    events.Failed = [&](const std::string& message, int code) {
      terminal.Clear();
      std::cerr << "ruzedo: " << message << "\n";
      status = code;
      Application.Terminate();
    };
    // Ends (stopping the read) before the form and the host go.
    TBackgroundTableLoad load(*Application.Host(), path, Options.Table, std::move(events));
    Application.Run();
  } catch (const std::exception& e) {
    terminal.Clear();
    std::cerr << "ruzedo: " << e.what() << "\n";
    if (status == 0) status = 1;
  }
  Application.SetHost(nullptr);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  // Pictures and frames of a megabyte or more (they follow the window's size) come from
  // the system and go back to it when freed. Otherwise the allocator raises its threshold
  // after the first such free and keeps them in its heap, where buffers of ever other
  // sizes (a window resized again and again) leave it larger for good.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  TProgramOptions options;
  const int parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), options, std::cout, std::cerr);
  if (parsed >= 0) return parsed;
  Application.SetHost(std::make_unique<TSdlHost>());
  return options.File ? RunViewer(options) : RunForm1();
}
