// Shared by the fuzz targets that build Form1: the program's start-up on the headless host,
// with the stored description given by the input or the one compiled in.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/Main.h"
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Control.h"
#include "platform/vcl/FormParser.h"
#include "platform/vcl/FormResource.h"

namespace rz::fuzz {

// Controls larger than this (724 x 724, about twice the program's own window of 624 x 441)
// are read but not painted: a picture of the largest size the reader accepts takes a
// gigabyte, more than a fuzzer's memory limit, and larger pictures run the same drawing
// code over more pixels while setting up their buffers costs most of a run.
constexpr long long kMaxPaintedPixels = 1 << 19;

class TFormRun {
 public:
  TFormRun() {
    auto owned = std::make_unique<THeadlessHost>();
    FHost = owned.get();
    Application.SetHost(std::move(owned));
  }
  ~TFormRun() {
    Application.SetHost(nullptr);  // frees the form first
    ClearFormResourceOverrides();
  }
  TFormRun(const TFormRun&) = delete;
  TFormRun& operator=(const TFormRun&) = delete;

  // Reads Form1 (from Text when given) and, when it is small enough, shows it: the first
  // picture is painted. False when the description is refused. Prepare runs between
  // reading and showing.
  bool Open(const std::string* Text = nullptr, const std::function<void()>& Prepare = {}) {
    if (Text) SetFormResourceOverride("TFORM1", *Text, "fuzz.form");
    TForm1::ResetLastLegendIndex();
    Application.Initialize();
    Application.SetMainFormOnTaskBar(true);
    try {
      Application.CreateForm(Form1);
    } catch (const EReadError&) {
      return false;
    }
    if (!Form1 || !Paintable(*Form1)) return false;
    if (Prepare) Prepare();
    Application.Run();
    return Form1 != nullptr;
  }

  THeadlessHost& Host() { return *FHost; }

 private:
  static bool Paintable(const TComponent& owner) {
    if (const auto* c = dynamic_cast<const TControl*>(&owner))
      if ((long long)c->Width() * c->Height() > kMaxPaintedPixels) return false;
    for (int i = 0; i < owner.ComponentCount(); ++i)
      if (!Paintable(*owner.Components(i))) return false;
    return true;
  }

  THeadlessHost* FHost = nullptr;
};

}  // namespace rz::fuzz
