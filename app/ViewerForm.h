// The viewer: the form `ruzedo FILE` opens. One chart fills the window and follows its
// size; it shows a table's numeric columns as line series (the file's name as the
// title, the X column's header under the bottom axis, a legend with a check box per
// column), with every mouse behaviour of the chart. While the table loads, the chart
// shows the progress.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/vcl/Form.h"
#include "platform/vcl/ShiftState.h"

namespace rz {

class RUzedo;
class TLineSeries;
struct TTable;

class TViewerForm : public TForm {
 public:
  // The window's client size when it opens.
  static constexpr int DefaultWidth = 1024;
  static constexpr int DefaultHeight = 640;

  explicit TViewerForm(TComponent* AOwner);
  std::string_view ClassName() const override { return "TViewerForm"; }

  // Names the data (a file's name, "standard input") in the caption and the title.
  void SetSourceName(const std::string& Name);
  // A line under the title while the table loads; empty removes it.
  void ShowProgress(const std::string& Text);
  // Charts the table: one line series per numeric column, in the file's order.
  void ShowTable(TTable Table);

  // The chart's state as for Form1, and "data": the source and, per series, its name,
  // point count and gaps.
  void DumpState(TJsonWriter& Json) override;
  void Resize() override;

  RUzedo* Chart = nullptr;

 private:
  // Resting on a legend row draws that row's series last and 3 pixels wide; the legend
  // keeps its order, so the row under the pointer always names the series it toggles.
  void ChartMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void HighlightSeries(TLineSeries* Series);

  struct TSeriesFacts {
    std::string Name;
    std::size_t Gaps = 0;
  };
  std::string FSourceName;
  std::string FXName;
  bool FXDateTime = false;
  std::vector<TSeriesFacts> FSeriesFacts;
  std::vector<std::string> FWarnings;
  TLineSeries* FHighlighted = nullptr;
};

// The name the viewer shows for a path: the file's name without its folders, or
// "standard input" for "-".
std::string SourceDisplayName(const std::string& Path);

// The viewer's form once Application.CreateForm has made it; null again when it is freed.
extern TViewerForm* Viewer;

}  // namespace rz
