// The chart's side of colour palettes: the colour for a position, the search for a colour
// that no series uses yet, automatic series colours, and the ColorPaletteIndex setting.
// See IPaletteChart.h for how the chart core calls these.
#pragma once

#include <span>

#include "chart/palette/IPaletteChart.h"

namespace rz {

// Palette index markers: no palette (ColorPalette emptied), and the chart's own list
// edited by hand and stored with the chart.
constexpr int cpiNoPalette = -1;
constexpr int cpiCustom = -2;

// The colour for position Index in Palette, or in the default table when Palette is
// empty. Positions wrap around the list.
TColor GetDefaultColor(const TColorArray& Palette, int Index);
TColor GetDefaultColor(const IPaletteChart& Chart, int Index);

// Whether no series other than the one at ExceptSeries (-1: none) uses AColor, nor, when
// CheckBackground, the panel or the back wall.
bool IsFreeSeriesColor(const IPaletteChart& Chart, TColor AColor, bool CheckBackground,
                       int ExceptSeries);

// The first palette colour that is free; positions 0 .. N-2 of an N-colour palette are
// tried in order; when none is free, the colour of position SeriesCount.
TColor GetFreeSeriesColor(const IPaletteChart& Chart, bool CheckBackground, int ExceptSeries);

// Gives every series with an automatic colour, in list order, a free palette colour.
void AssignAutoSeriesColors(IPaletteChart& Chart);

// Writes ColorPaletteIndex: nothing when unchanged; cpiCustom keeps the colours in force
// as the start of the chart's own list; any other value applies that palette (out of
// range, cpiNoPalette and 0 leave the default table in force).
void WriteColorPaletteIndex(IPaletteChart& Chart, int AValue);

// Stored form: ColorPaletteIndex is written when 0 or more, or cpiCustom; ColorPalette
// only with cpiCustom.
constexpr bool IsColorPaletteIndexStored(int Index) { return Index >= 0 || Index == cpiCustom; }
constexpr bool IsColorPaletteStored(int Index) { return Index == cpiCustom; }

// Reads a stored ColorPalette; an empty list read sets the index to cpiNoPalette.
void ReadColorPalette(IPaletteChart& Chart, std::span<const TColor> Colors);

}  // namespace rz
