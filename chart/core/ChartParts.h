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
#include "platform/vcl/Cursor.h"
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

  // ---- the mouse ----
  // Shown at all (a press or hover on a hidden legend is no legend click).
  virtual bool IsVisible() const { return false; }
  // The item under a point of the chart by the last picture's layout; -1 for none.
  virtual int Clicked(int X, int Y) { return -1; }
  // A press on item Index; answers whether a check box action was taken.
  virtual bool ClickItem(int Index) { return false; }
  // The cursor over an item; crDefault leaves the chart's cursor alone.
  virtual TCursor ItemCursor() { return crDefault; }
  // Whether the items are series (a values legend lists the points of one series).
  virtual bool ListsSeries() const { return true; }
  // The row written in the hover colour (-1: none).
  virtual int HoverIndex() const { return -1; }
  virtual void SetHoverIndex(int Index) {}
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
  // Whether a point of the chart lies on the drawn title.
  virtual bool ClickedAt(int X, int Y) const { return false; }
};

using TChartLegendFactory = std::function<std::unique_ptr<TChartLegendPart>(TCustomChart* Chart)>;
using TChartTitleFactory =
    std::function<std::unique_ptr<TChartTitlePart>(TCustomChart* Chart, TChartTitleKind Kind)>;

// Called by the legend and title code's registration, before the first chart is created.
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
