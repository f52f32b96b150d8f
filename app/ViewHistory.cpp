/*
 * Captures, compares and restores the limits and automatic flags of a chart's non-depth axes, and
 * keeps an undo stack of such views. TViewHistory holds the current view and the earlier ones.
 * Record pushes only real changes, Back pops the last earlier view and makes it current, and
 * RestoreView applies a view back onto the chart.
 */
#include "app/ViewHistory.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "chart/axis/ChartAxis.h"
#include "chart/core/CustomAxisPanel.h"

namespace rz {

namespace {
// A bitwise comparison makes two NaN limits equal, so axes that follow the data compare as the
// same view.
bool SameBits(double A, double B) { return std::bit_cast<std::uint64_t>(A) == std::bit_cast<std::uint64_t>(B); }
}  // namespace

bool TAxisView::operator==(const TAxisView& Other) const {
  return Automatic == Other.Automatic && AutomaticMinimum == Other.AutomaticMinimum &&
         AutomaticMaximum == Other.AutomaticMaximum && SameBits(Minimum, Other.Minimum) &&
         SameBits(Maximum, Other.Maximum);
}

TChartView CaptureView(TCustomAxisPanel& Chart) {
  TChartView view;
  for (int i = 0; i < Chart.Axes().Count(); ++i) {
    const RUzedoAxis& a = *Chart.Axes()[i];
    if (a.IDepthAxis) continue;
    TAxisView v;
    v.Automatic = a.Automatic();
    v.AutomaticMinimum = a.AutomaticMinimum();
    v.AutomaticMaximum = a.AutomaticMaximum();
    // An axis that follows the data stores NaN limits, so new data alone does not count as a
    // change of view.
    const bool followsData = v.Automatic || (v.AutomaticMinimum && v.AutomaticMaximum);
    v.Minimum = followsData ? std::nan("") : a.Minimum();
    v.Maximum = followsData ? std::nan("") : a.Maximum();
    view.Axes.push_back(v);
  }
  return view;
}

void RestoreView(TCustomAxisPanel& Chart, const TChartView& View) {
  std::size_t k = 0;
  for (int i = 0; i < Chart.Axes().Count() && k < View.Axes.size(); ++i) {
    RUzedoAxis& a = *Chart.Axes()[i];
    if (a.IDepthAxis) continue;
    // Views match axes by position among the non-depth axes; extra axes on either side are left
    // alone.
    const TAxisView& v = View.Axes[k++];
    // Both limits at once (the single setters would refuse a range beyond the current
    // one), then the flags that SetMinMax switched off.
    if (!std::isnan(v.Minimum)) a.SetMinMax(v.Minimum, v.Maximum);
    a.SetAutomatic(v.Automatic);
    a.SetAutomaticMinimum(v.AutomaticMinimum);
    a.SetAutomaticMaximum(v.AutomaticMaximum);
  }
  Chart.Invalidate();
}

void TViewHistory::Reset(const TChartView& View) {
  FCurrent = View;
  FBack.clear();
}

bool TViewHistory::Record(const TChartView& View) {
  if (View == FCurrent) return false;
  FBack.push_back(FCurrent);
  FCurrent = View;
  return true;
}

std::optional<TChartView> TViewHistory::Back() {
  if (FBack.empty()) return std::nullopt;
  FCurrent = FBack.back();
  FBack.pop_back();
  return FCurrent;
}

}  // namespace rz
