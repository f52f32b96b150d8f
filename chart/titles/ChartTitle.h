// The chart's four text blocks outside the plotting area: Title and SubTitle above it,
// Foot and SubFoot below it. Each places itself against the chart rectangle, draws its
// lines and then takes its height out of the chart rectangle, so that the legend, axes
// and series drawn afterwards stay clear of it.
//
//   TStringsShape <- RUzedoTitle <- RUzedoFootTitle
#pragma once

#include "chart/core/ChartParts.h"
#include "chart/shapes/StringsShape.h"

namespace rz {

class TCustomChart;

class RUzedoTitle : public TStringsShape, public TChartTitlePart {
 public:
  explicit RUzedoTitle(TCustomChart* AOwner = nullptr);
  std::string_view ClassName() const override { return "RUzedoTitle"; }
  // "AdjustFrame", "VertMargin", then the text box's settings.
  bool ReadProperty(const std::string& Path, const TFormValue& Value) override;
  void Assign(const TDodCustomShape& Source) override;

  // ---- the chart's drawing sequence ----
  // Visible and at least one line.
  bool ShouldDraw() const override { return Visible() && !Text().Empty(); }
  bool CustomPosition() const override { return FCustomPosition; }
  // Places the block (unless custom-positioned), draws it and takes its room from the
  // chart rectangle; nothing when it has no line or is hidden.
  void DrawTitle() override;

  // Visible and P inside the last bounds, edges included.
  bool Clicked(const TPoint& P) const { return Visible() && IsPointInside(P); }
  bool Clicked(int X, int Y) const { return Clicked(TPoint{X, Y}); }
  bool ClickedAt(int X, int Y) const override { return ShouldDraw() && Clicked(X, Y); }
  TRect GetTitleRect() const { return ShapeBounds; }

  bool AdjustFrame() const { return FAdjustFrame; }
  void SetAdjustFrame(bool v) { SetField(FAdjustFrame, v); }
  int VertMargin() const { return FVertMargin; }
  void SetVertMargin(int v) { SetField(FVertMargin, v); }
  // Above the chart (Title, SubTitle) or below it (Foot, SubFoot).
  bool IOnTop = true;

 private:
  TCustomChart* Chart() const;

  bool FAdjustFrame = true;
  int FVertMargin = 5;
};

// A block below the chart, red and italic by default.
class RUzedoFootTitle : public RUzedoTitle {
 public:
  explicit RUzedoFootTitle(TCustomChart* AOwner = nullptr);
  std::string_view ClassName() const override { return "RUzedoFootTitle"; }
};

// The title of that kind when the chart has one of our title class (null otherwise).
RUzedoTitle* AsChartTitle(TChartTitlePart* Part);
// Makes every chart created from now on build its titles from these classes.
void RegisterChartTitles();

}  // namespace rz
