// The legend and the titles as the chart's drawing sequence and stored settings see them.
// Their classes live in their own folders and register a factory here; the chart creates
// its legend at construction and each title on first use through these factories. With
// no factory registered a part only keeps its stored settings and never draws.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Types.h"
#include "platform/vcl/FormValue.h"
#include "platform/vcl/Persistent.h"
#include "platform/vcl/ShiftState.h"

namespace rz {

class TCustomChart;

// An interface, like the title's: the real legend class is a framed text shape, which is
// persistent already, and takes this on beside it.
class TChartLegendPart {
 public:
  virtual ~TChartLegendPart() = default;
  // Applies one stored setting ("CheckBoxes", "Frame.Color", ...).
  virtual bool ReadProperty(const std::string& Path, const TFormValue& Value) { return false; }
  // Visible, and check boxes shown or at least one series active.
  virtual bool ShouldDraw() { return false; }
  // Aligned left or right (the legend then takes its width before the titles).
  virtual bool Vertical() const { return true; }
  virtual bool DrawBehind() const { return false; }
  virtual bool CustomPosition() const { return false; }
  // Lays the legend out and takes its room from the chart rectangle.
  virtual void CalcRect() {}
  virtual void DrawLegend() {}
};

enum TChartTitleKind { tkTitle, tkSubTitle, tkFoot, tkSubFoot };

// An interface, not a persistent object: the real title class is a framed text shape,
// which is persistent already, and takes this on beside it.
class TChartTitlePart {
 public:
  virtual ~TChartTitlePart() = default;
  // Applies one stored setting ("Text.Strings", "Font.Color", ...).
  virtual bool ReadProperty(const std::string& Path, const TFormValue& Value) { return false; }
  // Visible and at least one line of text.
  virtual bool ShouldDraw() const { return false; }
  virtual bool CustomPosition() const { return false; }
  // Draws the title and takes its room from the chart rectangle.
  virtual void DrawTitle() {}
};

// The chart's own handling of the mouse (clicks, zoom and scroll drags, hover). The chart
// clears CancelMouse and lets the platform fire its mouse event first; the part then
// runs (and looks at CancelMouse itself).
class TChartMousePart {
 public:
  virtual ~TChartMousePart() = default;
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {}
  virtual void MouseMove(TShiftState Shift, int X, int Y) {}
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {}
  // One notch; answers whether it was handled.
  virtual bool MouseWheel(bool Up, TShiftState Shift, TPoint MousePos) { return false; }
  virtual void MouseLeave() {}
  virtual void DblClick() {}
};

using TChartLegendFactory = std::function<std::unique_ptr<TChartLegendPart>(TCustomChart* Chart)>;
using TChartTitleFactory =
    std::function<std::unique_ptr<TChartTitlePart>(TCustomChart* Chart, TChartTitleKind Kind)>;

// Called by the legend and title code's registration, before the first chart is created.
using TChartMouseFactory = std::function<std::unique_ptr<TChartMousePart>(TCustomChart* Chart)>;
void RegisterChartMouseHandler(TChartMouseFactory Factory);
std::unique_ptr<TChartMousePart> CreateChartMouseHandler(TCustomChart* Chart);
void RegisterChartLegendClass(TChartLegendFactory Factory);
void RegisterChartTitleClass(TChartTitleFactory Factory);
std::unique_ptr<TChartLegendPart> CreateChartLegend(TCustomChart* Chart);
std::unique_ptr<TChartTitlePart> CreateChartTitle(TCustomChart* Chart, TChartTitleKind Kind);

// A part without its real class: it accepts every stored setting and keeps it, so a
// form names them without error; it draws nothing.
template <class Base>
class TStoredSettingsPart : public Base {
 public:
  bool ReadProperty(const std::string& Path, const TFormValue& Value) override {
    Settings.emplace_back(Path, Value);
    return true;
  }
  std::vector<std::pair<std::string, TFormValue>> Settings;
};

}  // namespace rz
