// The application object: owns the forms, knows the main form and the host, runs the
// message loop and shows exceptions to the user.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/vcl/Component.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/WindowHost.h"

namespace rz {

class TApplication : public TComponent {
 public:
  TApplication();
  ~TApplication() override;
  std::string_view ClassName() const override { return "TApplication"; }

  // The host the forms are shown on; set before Run (the program takes the SDL host,
  // tools and tests the headless one). Replacing it frees the forms first.
  void SetHost(std::unique_ptr<TWindowHost> Host);
  TWindowHost* Host() const { return FHost.get(); }

  void Initialize();
  bool MainFormOnTaskBar() const { return FMainFormOnTaskBar; }
  void SetMainFormOnTaskBar(bool Value) { FMainFormOnTaskBar = Value; }
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& Value) { FTitle = Value; }

  // Creates a form of class T owned by the application, stores it in Reference (which is
  // set back to null when the form is freed), and makes the first form the main form.
  template <typename T>
  void CreateForm(T*& Reference) {
    T* form = new T(this);
    Reference = form;
    FReferences.push_back({form, [&Reference] { Reference = nullptr; }});
    if (!FMainForm) FMainForm = form;
  }
  TForm* MainForm() const { return FMainForm; }

  // Shows the main form and runs the host's loop until the main form closes or
  // Terminate is called.
  void Run();
  void Terminate();
  bool Terminated() const { return FTerminated; }

  // Shows the exception's message to the user through the host (standard error when
  // there is none).
  void ShowException(const std::exception& E);

  // Frees the forms (done before the program's statics go away).
  void DestroyForms() { DestroyComponents(); }

  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  struct TReference {
    TComponent* Form;
    std::function<void()> Clear;
  };

  std::unique_ptr<TWindowHost> FHost;
  TForm* FMainForm = nullptr;
  bool FMainFormOnTaskBar = false;
  bool FTerminated = false;
  std::string FTitle = "ruzedo";
  std::vector<TReference> FReferences;
};

extern TApplication Application;

// The entry point's guard: runs Body; an Exception (or a class derived from it) that
// leaves it is shown with Application.ShowException; anything else thrown is replaced by
// an Exception with the empty message and shown the same way. Always returns 0.
int RunGuarded(const std::function<void()>& Body);

}  // namespace rz
