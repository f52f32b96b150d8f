// The line series: a chain of straight segments from point to point in the series'
// colour, markers hidden. This is the kind every series of the program's chart is.
#pragma once

#include "chart/series/CustomSeries.h"

namespace rz {

class TLineSeries : public TCustomSeries {
 public:
  explicit TLineSeries(TComponent* AOwner);
  std::string_view ClassName() const override { return "TLineSeries"; }
  bool ReadProperty(const std::string& Path, const TFormValue& Value) override;

  // The brush style of the legend symbol (and of areas): the series brush's style.
  TBrushStyle LineBrush() const { return FBrush->Style(); }
  void SetLineBrush(TBrushStyle Value) { FBrush->SetStyle(Value); }

  // The legend symbol is drawn with the line pen in its own colour.
  void PrepareLegendCanvas(int ValueIndex, TColor& BackColor, TBrushStyle& BrushStyle) override;
};

// Registers the series classes a stored form may name ("TLineSeries") with the form
// reader. Call once before the first form is read.
void RegisterSeriesClasses();

}  // namespace rz
