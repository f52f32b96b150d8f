// A stored form description, read the way the program reads Form1, up to its first
// picture. A refused description is fine; a crash, a leak or undefined behaviour is not,
// nor a picture that takes a second, nor one whose axes run labels into each other or
// leave a range unlabelled.
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FormHarness.h"
#include "chart/core/RUzedo.h"

namespace {

// Two written labels meet when their boxes overlap, or when side by side on one line they
// stand less than two pixels apart (their characters would read as one text).
bool Meet(const rz::TRect& A, const rz::TRect& B) {
  return A.Left < B.Right + 2 && B.Left < A.Right + 2 && A.Top < B.Bottom && B.Top < A.Bottom;
}

[[noreturn]] void Fail(const char* What, const rz::RUzedoAxis& Axis) {
  std::fprintf(stderr, "fuzz_form_reader: %s on the %s axis\n", What, Axis.IAxisID.c_str());
  std::abort();
}

void CheckAxes(rz::RUzedo& Chart) {
  if (Chart.PaintCount() == 0) return;  // nothing drawn, nothing to look at
  for (int i = 0; i < Chart.Axes().Count(); ++i) {
    rz::RUzedoAxis& a = *Chart.Axes()[i];
    if (!a.IsVisible || a.IDepthAxis || !a.ILabelsShown || a.IAxisSize <= 0) continue;
    const auto& items = a.Items();
    for (int j = 0; j < items.Count(); ++j)
      for (int k = j + 1; k < items.Count(); ++k)
        if (Meet(items[j].FBounds, items[k].FBounds)) Fail("two labels meet", a);
    // A finite range has a place for a label, except a logarithmic one without positive
    // values, and labels that come from points (there may be none in the range).
    const bool placeless = a.Logarithmic() && !(a.IMaximum > 0);
    const bool fromValues = a.CalcLabelStyle() == rz::talValue;
    if (fromValues && !placeless && std::isfinite(a.IMinimum) && std::isfinite(a.IMaximum) &&
        a.IMinimum <= a.IMaximum && items.Count() == 0)
      Fail("a finite range without labels", a);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string text(reinterpret_cast<const char*>(Data), Size);
  rz::fuzz::TFormRun run;
  const auto start = std::chrono::steady_clock::now();
  bool shown = false;
  try {
    shown = run.Open(&text);
  } catch (const rz::Exception&) {
    // Refused while showing (the program would show the message and end).
  }
  if (std::chrono::steady_clock::now() - start > std::chrono::seconds(1)) {
    std::fprintf(stderr, "fuzz_form_reader: the form took more than a second to read and draw\n");
    std::abort();
  }
  if (shown && rz::Form1 && rz::Form1->Chart1) CheckAxes(*rz::Form1->Chart1);
  return 0;
}
