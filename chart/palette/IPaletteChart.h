// What the palette logic needs from a chart. The chart core (TCustomAxisPanel, and
// TCustomChart for the palette index) implements it; series are addressed by their
// position in the chart's series list, so this folder needs no series class.
//
// The chart's own operations are then one-line calls into SeriesColors.h:
//   GetDefaultColor(i)                     -> rz::GetDefaultColor(*this, i)
//   GetFreeSeriesColor(check, series)      -> rz::GetFreeSeriesColor(*this, check, pos)
//   IsFreeSeriesColor(c, check, series)    -> rz::IsFreeSeriesColor(*this, c, check, pos)
//   AssignAutoSeriesColors()               -> rz::AssignAutoSeriesColors(*this)
//   SetColorPaletteIndex(v)                -> rz::WriteColorPaletteIndex(*this, v)
// where pos is the series' list position, or -1 for no series (a series that is joining
// and not yet in the list, or a nil series).
#pragma once

#include <vector>

#include "platform/base/Types.h"

namespace rz {

using TColorArray = std::vector<TColor>;

class IPaletteChart {
 public:
  // The chart's ColorPalette; when it is empty the chart uses DefaultPaletteColors().
  virtual const TColorArray& ColorPalette() const = 0;
  virtual void SetColorPalette(const TColorArray& Colors) = 0;

  virtual int SeriesCount() const = 0;
  // SeriesColor of the series at a list position: its stored colour, or while that is
  // clDefault its automatic colour.
  virtual TColor SeriesColorAt(int SeriesIndex) const = 0;
  // True when the series at a list position has no colour of its own (stored clDefault).
  virtual bool HasAutoColorAt(int SeriesIndex) const = 0;
  // Sets the automatic colour (ISeriesColor) of the series at a list position; its
  // stored colour stays clDefault.
  virtual void SetAutoColorAt(int SeriesIndex, TColor AColor) = 0;

  // The panel's Color and the back wall's Color, as stored (system colours unresolved):
  // a series colour is compared with them value for value.
  virtual TColor PanelColor() const = 0;
  virtual TColor BackWallColor() const = 0;

  // FColorPaletteIndex of TCustomChart. A panel that is not a TCustomChart keeps no
  // index: it reads 0 and ignores writes.
  virtual int PaletteIndex() const { return 0; }
  virtual void StorePaletteIndex(int /*AIndex*/) {}

  virtual void Invalidate() = 0;

 protected:
  ~IPaletteChart() = default;
};

}  // namespace rz
