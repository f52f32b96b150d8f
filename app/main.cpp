// The program: one window, Form1, on the SDL host.
#include <memory>

#include "app/Main.h"
#include "platform/backend/sdl/SdlHost.h"
#include "platform/vcl/Application.h"

int main() {
  using namespace rz;
  Application.SetHost(std::make_unique<TSdlHost>());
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
