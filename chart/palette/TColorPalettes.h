// The table of named colour palettes and the default colour table.
//
// A palette's index is its position in the table, fixed by its first registration; a
// chart chooses one by index (ColorPaletteIndex). The built-in palettes are registered
// when the single instance is created, on first use.
#pragma once

#include <string>
#include <vector>

#include "chart/palette/IPaletteChart.h"

namespace rz {

struct TColorPalette {
  std::string Name;
  TColorArray Colors;
};

class TColorPalettes {
 public:
  // The process-wide instance, created and filled with the built-in palettes on first use.
  static TColorPalettes& Instance();

  // A table holding the built-in palettes.
  TColorPalettes();

  // Replaces the colours of the palette of that name, or appends a new palette.
  void RegisterPalette(const std::string& Name, const TColorArray& Colors);
  int Count() const { return static_cast<int>(IPalettes.size()); }
  // Index of the first palette whose name equals Name ignoring letter case; -1 if none.
  int IndexOf(const std::string& Name) const;
  // The index must be valid (else EArgumentOutOfRangeException).
  const std::string& GetName(int Index) const;
  void SetName(int Index, const std::string& Name);
  // Appends the names in index order, after "Default" when AddDefault.
  void AddTo(std::vector<std::string>& Items, bool AddDefault) const;
  // A copy of the palette's colours; empty for an index out of range.
  TColorArray GetPalette(int Index) const;

  // Applies palette Index (its colours, or the default table when it has none or the
  // index is out of range), records the index on the chart and repaints it.
  void ApplyPalette(IPaletteChart& Chart, int Index) const;
  // Sets the chart's ColorPalette to Colors and recolours its automatic series.
  static void ApplyPalette(IPaletteChart& Chart, const TColorArray& Colors);

 private:
  std::vector<TColorPalette> IPalettes;
};

// The default colour table (20 colours), used whenever a chart's ColorPalette is empty.
const TColorArray& DefaultPaletteColors();

}  // namespace rz
