#include "chart/palette/SeriesColors.h"

#include "chart/palette/TColorPalettes.h"

namespace rz {

namespace {

const TColorArray& PaletteInForce(const TColorArray& palette) {
  return palette.empty() ? DefaultPaletteColors() : palette;
}

}  // namespace

TColor GetDefaultColor(const TColorArray& Palette, int Index) {
  const TColorArray& colors = PaletteInForce(Palette);
  const int n = static_cast<int>(colors.size());
  // Positions wrap around; a negative one wraps from the end instead of reading before
  // the table.
  const int i = Index % n;
  return colors[i < 0 ? i + n : i];
}

TColor GetDefaultColor(const IPaletteChart& Chart, int Index) {
  return GetDefaultColor(Chart.ColorPalette(), Index);
}

bool IsFreeSeriesColor(const IPaletteChart& Chart, TColor AColor, bool CheckBackground,
                       int ExceptSeries) {
  for (int t = 0; t < Chart.SeriesCount(); ++t)
    if (t != ExceptSeries && Chart.SeriesColorAt(t) == AColor) return false;
  return !(CheckBackground && (AColor == Chart.PanelColor() || AColor == Chart.BackWallColor()));
}

TColor GetFreeSeriesColor(const IPaletteChart& Chart, bool CheckBackground, int ExceptSeries) {
  // The last position is never tried: when every earlier one is taken, the series count
  // picks the colour.
  const int high = static_cast<int>(PaletteInForce(Chart.ColorPalette()).size()) - 1;
  for (int t = 0; t + 1 <= high; ++t) {
    const TColor c = GetDefaultColor(Chart, t);
    if (IsFreeSeriesColor(Chart, c, CheckBackground, ExceptSeries)) return c;
  }
  return GetDefaultColor(Chart, Chart.SeriesCount());
}

void AssignAutoSeriesColors(IPaletteChart& Chart) {
  for (int t = 0; t < Chart.SeriesCount(); ++t)
    if (Chart.HasAutoColorAt(t)) Chart.SetAutoColorAt(t, GetFreeSeriesColor(Chart, true, t));
}

void WriteColorPaletteIndex(IPaletteChart& Chart, int AValue) {
  const int current = Chart.PaletteIndex();
  if (AValue == current) return;
  if (AValue == cpiCustom) {
    // The chart's own list starts from the colours in force.
    if (current > 0) {
      TColorPalettes::Instance().ApplyPalette(Chart, current);
    } else {
      TColorPalettes::ApplyPalette(Chart, DefaultPaletteColors());
    }
  }
  Chart.StorePaletteIndex(AValue);
  if (AValue != cpiCustom) TColorPalettes::Instance().ApplyPalette(Chart, AValue);
}

void ReadColorPalette(IPaletteChart& Chart, std::span<const TColor> Colors) {
  Chart.SetColorPalette(TColorArray(Colors.begin(), Colors.end()));
  if (Colors.empty()) WriteColorPaletteIndex(Chart, cpiNoPalette);
}

}  // namespace rz
