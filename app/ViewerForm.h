// The viewer: the form `ruzedo FILE` opens. One chart fills the window and follows its
// size; it shows a table's numeric columns as line series (the file's name as the
// title, the X column's header under the bottom axis, a legend with a check box per
// column), with every mouse behaviour of the chart. While the table loads, the chart
// shows the progress.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/ValueReadout.h"
#include "app/ViewHistory.h"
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
  // Where the data came from ("-" for standard input): pictures are saved beside it.
  // Without one (the render tool, which writes its own picture) Ctrl+S saves nothing.
  void SetDataPath(const std::string& Path) { FDataPath = Path; }
  // A line under the title while the table loads; empty removes it.
  void ShowProgress(const std::string& Text);
  // Charts the table: one line series per numeric column, in the file's order.
  void ShowTable(TTable Table);

  // The chart's state as for Form1, and "data": the source and, per series, its name,
  // point count and gaps.
  void DumpState(TJsonWriter& Json) override;
  void Resize() override;
  // The chart fills the client area at any size, before the window opens too.
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  // The keys: arrows scroll, + and - zoom, BackSpace steps back, Home shows everything,
  // c copies the value shown, Ctrl+S saves the picture, Ctrl+Q / Ctrl+W close, F1 or ?
  // shows the keys.
  void KeyDown(const std::string& Key, TShiftState Shift) override;
  // Each zoom drag, scroll drag and wheel notch is a step of the history.
  void MouseGestureDone() override;

  // The point the readout shows, if any.
  const std::optional<TReadoutPoint>& Readout() const { return FReadout; }
  const TViewHistory& History() const { return FHistory; }
  // Writes the chart as it shows now, beside the data; answers the file's name.
  std::string SavePicture();

  RUzedo* Chart = nullptr;

 private:
  // Resting on a legend row draws that row's series last and 3 pixels wide; the legend
  // keeps its order, so the row under the pointer always names the series it toggles.
  void ChartMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void HighlightSeries(TLineSeries* Series);
  void UpdateReadout(TPoint Pointer);
  void DrawOverlays();
  // A step of the keys: scrolls (Dx, Dy in tenths of the visible range) or zooms by
  // Factor around the centre, each axis of its direction.
  void ScrollByKey(int Dx, int Dy);
  void ZoomByKey(double Factor);
  void ShowNotice(const std::string& Text);
  void StepDone();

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
  std::string FDataPath;
  TViewHistory FHistory;
  std::optional<TReadoutPoint> FReadout;
  TPoint FPointer;
  bool FHelpShown = false;
  // A line over the chart (the name a picture was saved under) until the next key or press.
  std::string FNotice;
  bool FDrawingExport = false;
};

// The name the viewer shows for a path: the file's name without its folders, or
// "standard input" for "-".
std::string SourceDisplayName(const std::string& Path);

// The viewer's form once Application.CreateForm has made it; null again when it is freed.
extern TViewerForm* Viewer;

}  // namespace rz
