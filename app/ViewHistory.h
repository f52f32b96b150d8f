// The viewer's zoom and scroll history: the views the user went through, so that one key
// steps back one zoom, scroll or key step at a time. A view is what the axes show: each
// axis' automatic flags and, where it is not automatic, its limits.
#pragma once

#include <optional>
#include <vector>

namespace rz {

class TCustomAxisPanel;

struct TAxisView {
  bool Automatic = true, AutomaticMinimum = true, AutomaticMaximum = true;
  // The limits of an axis the user set (zoomed, scrolled); NaN while automatic, since an
  // automatic range follows the data (a hidden series changes it) and is no step.
  double Minimum = 0, Maximum = 0;
  bool operator==(const TAxisView& Other) const;
};

struct TChartView {
  std::vector<TAxisView> Axes;
  bool operator==(const TChartView& Other) const { return Axes == Other.Axes; }
};

// What the chart's axes show now.
TChartView CaptureView(TCustomAxisPanel& Chart);
// Puts the axes back as View had them.
void RestoreView(TCustomAxisPanel& Chart, const TChartView& View);

class TViewHistory {
 public:
  // Starts over from View, with nothing to step back to.
  void Reset(const TChartView& View);
  // The chart now shows View: when it differs from the last view, that one becomes the
  // step to go back to. Answers whether a step was recorded.
  bool Record(const TChartView& View);
  // The view before the last step (which it forgets), or none at the start.
  std::optional<TChartView> Back();
  std::size_t Steps() const { return FBack.size(); }

 private:
  TChartView FCurrent;
  std::vector<TChartView> FBack;
};

}  // namespace rz
