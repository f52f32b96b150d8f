#include "platform/vcl/Application.h"

#include <algorithm>
#include <iostream>

namespace rz {

TApplication Application;

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() {
  // The forms go while the application (their owner) is still whole.
  DestroyComponents();
  FHost.reset();
}

void TApplication::SetHost(std::unique_ptr<TWindowHost> Host) {
  DestroyComponents();
  FHost = std::move(Host);
  FTerminated = false;
}

void TApplication::Initialize() { FTerminated = false; }

void TApplication::Run() {
  if (!FMainForm) return;
  if (!FHost) throw Exception("There is no window to show the form in");
  FMainForm->Show();
  if (!FTerminated) FHost->Run();
}

void TApplication::Terminate() {
  FTerminated = true;
  if (FHost) FHost->Terminate();
}

void TApplication::ShowException(const std::exception& E) {
  std::string message = E.what();
  // A message gets its closing full stop, as the platform's message box shows it.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
  try {
    if (FHost) {
      FHost->ShowMessage(FTitle, message);
      return;
    }
  } catch (...) {
    // Fall through to standard error.
  }
  std::cerr << FTitle << ": " << message << std::endl;
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == opRemove) {
    if (AComponent == FMainForm) FMainForm = nullptr;
    auto it = std::remove_if(FReferences.begin(), FReferences.end(), [&](const TReference& r) {
      if (r.Form != AComponent) return false;
      r.Clear();
      return true;
    });
    FReferences.erase(it, FReferences.end());
  }
  TComponent::Notification(AComponent, Operation);
}

int RunGuarded(const std::function<void()>& Body) {
  try {
    Body();
  } catch (const Exception& e) {
    Application.ShowException(e);
  } catch (...) {
    // Anything that is not the platform's exception is shown as one with no message.
    try {
      throw Exception("");
    } catch (const Exception& e) {
      Application.ShowException(e);
    }
  }
  return 0;
}

}  // namespace rz
