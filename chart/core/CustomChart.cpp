/*
 * Adds a legend, four titles, a back wall and named stored settings on top of TCustomAxisPanel.
 * The legend and titles come from process-wide factories that can be replaced; with no factory
 * set, a TStoredSettingsPart is used. A title is only created when TitlePart first asks for it.
 * InternalDraw calls DrawTitlesAndLegend twice: before the series, to take layout room, and after
 * them, to draw over them.
 */
#include "chart/core/CustomChart.h"

#include "chart/hover/DodHover.h"
#include "chart/palette/SeriesColors.h"
#include "chart/series/Series.h"
#include "platform/base/Rounding.h"
#include "platform/vcl/FormValue.h"
#include "platform/vcl/Options.h"

namespace rz {

// ---- part factories --------------------------------------------------------------------

namespace {
// Each factory is a function-local static shared by the whole process, and registering replaces it
// for every chart created afterwards.
TChartLegendFactory& LegendFactory() {
  static TChartLegendFactory f;
  return f;
}
TChartTitleFactory& TitleFactory() {
  static TChartTitleFactory f;
  return f;
}
}  // namespace

void RegisterChartLegendClass(TChartLegendFactory Factory) { LegendFactory() = std::move(Factory); }
void RegisterChartTitleClass(TChartTitleFactory Factory) { TitleFactory() = std::move(Factory); }

// An empty factory falls back to a part that only keeps stored settings.
std::unique_ptr<TChartLegendPart> CreateChartLegend(TCustomChart* Chart) {
  if (LegendFactory()) return LegendFactory()(Chart);
  return std::make_unique<TStoredSettingsPart<TChartLegendPart>>();
}

std::unique_ptr<TChartTitlePart> CreateChartTitle(TCustomChart* Chart, TChartTitleKind Kind) {
  if (TitleFactory()) return TitleFactory()(Chart, Kind);
  return std::make_unique<TStoredSettingsPart<TChartTitlePart>>();
}

// ---- TCustomChart ----------------------------------------------------------------------

TCustomChart::TCustomChart(TComponent* AOwner) : TCustomAxisPanel(AOwner) {
  SetAutoRepaint(false);
  // (While designing the title would get the class name; there is no designer.)
  FWalls = std::make_unique<RUzedoWalls>(CanvasChangedEvent());
  FLegend = CreateChartLegend(this);
  // The hook captures this; it is a member of the chart, so it lives no longer than the chart.
  DrawZoomRectangleHook = [this] { PaintZoomRectangle(); };
  RestoredAxisScales = true;
  SetColorPaletteIndex(ReadIntegerOption("DefaultPalette", 13));
  SetAutoRepaint(true);
}

TCustomChart::~TCustomChart() {
  SetAutoRepaint(false);
  // The series go first, while legend and titles still exist for anything they ask.
  DestroySeries();
}

TChartTitlePart& TCustomChart::TitlePart(TChartTitleKind Kind) {
  // A title is created on first request; titles never requested stay null, and DrawTitles skips
  // them.
  if (!FTitles[Kind]) FTitles[Kind] = CreateChartTitle(this, Kind);
  return *FTitles[Kind];
}

void TCustomChart::RemoveAllSeries() {
  while (SeriesCount() > 0) RemoveSeries(0);
}

void TCustomChart::SeriesUp(RUzedoSeries* ASeries) {
  const int i = IndexOfSeries(ASeries);
  // The first series, and a series not in the list (-1), are left where they are.
  if (i > 0) ExchangeSeries(i, i - 1);
}

void TCustomChart::SeriesDown(RUzedoSeries* ASeries) {
  const int i = IndexOfSeries(ASeries);
  // The last series, and a series not in the list, are left where they are.
  if (i != -1 && i < SeriesCount() - 1) ExchangeSeries(i, i + 1);
}

void TCustomChart::SetColorPaletteIndex(int Value) { WriteColorPaletteIndex(*this, Value); }

bool TCustomChart::IsFreeSeriesColor(TColor AColor, bool CheckBackground, const RUzedoSeries* ASeries) const {
  return rz::IsFreeSeriesColor(*this, AColor, CheckBackground, ASeries ? IndexOfSeries(ASeries) : -1);
}

TColor TCustomChart::GetBackColor() {
  const RUzedoBackWall& back = FWalls->Back();
  // The wall gives the background colour only when the walls and the back wall are visible and the
  // back wall is opaque; with a gradient, that is its start colour.
  if (FWalls->Visible() && back.Visible() && !back.Transparent()) {
    if (back.Brush().IsGradientVisible()) return back.Brush().Gradient().StartColor();
    return back.Color();
  }
  return TCustomAxisPanel::GetBackColor();
}

void TCustomChart::CalcWallsRect() {
  // In 3D the walls would take their depth from the chart rectangle; flat charts have none.
  TCustomAxisPanel::CalcWallsRect();
}

// ---- titles and legend -----------------------------------------------------------------

void TCustomChart::DrawTitles(bool CustomPositioned) {
  // Names is indexed by title kind, following the loop from tkTitle to tkSubFoot.
  static constexpr const char* Names[4] = {"Title", "Subtitle", "Foot", "Subfoot"};
  TCanvas3D& c = Canvas();
  bool opened = false;
  for (int k = tkTitle; k <= tkSubFoot; ++k) {
    TChartTitlePart* t = FTitles[k].get();
    if (!t || t->CustomPosition() != CustomPositioned || !t->ShouldDraw()) continue;
    // The Titles group is opened only once a title is actually drawn, so no empty group is
    // emitted.
    if (!opened) {
      c.BeginElement("Titles");
      opened = true;
    }
    c.BeginElement(Names[k]);
    t->DrawTitle();
    c.EndElement();
  }
  if (opened) c.EndElement();
}

void TCustomChart::DrawTitlesAndLegend(bool BeforeSeries) {
  TCanvas3D& c = Canvas();
  c.FrontPlaneBegin();
  TChartLegendPart& legend = *FLegend;
  if (BeforeSeries) {
    if (legend.ShouldDraw()) {
      // A legend at the side takes its width before the titles take their height; one
      // at the top or bottom comes after them.
      if (legend.Vertical()) {
        legend.CalcRect();
        if (legend.DrawBehind()) legend.DrawLegend();
        DrawTitles(false);
      } else {
        DrawTitles(false);
        legend.CalcRect();
        if (legend.DrawBehind()) legend.DrawLegend();
      }
    } else {
      DrawTitles(false);
    }
  } else {
    // After the series, the legend is drawn only if it was not already drawn behind them.
    if (!legend.DrawBehind() && legend.ShouldDraw()) legend.DrawLegend();
    DrawTitles(true);
  }
  c.FrontPlaneEnd();
}

// ---- walls -----------------------------------------------------------------------------

TRect TCustomChart::BackWallRect() const {
  const RUzedoBackWall& back = FWalls->Back();
  TRect r = ChartRect;
  const int h = ChartRect.Bottom - ChartRect.Top;
  if (back.Start() != 0) r.Top += static_cast<int>(Round(back.Start() * h / 100.0));
  if (back.End() != 100) r.Bottom -= static_cast<int>(Round((100.0 - back.End()) * h / 100.0));
  // Right always grows by one pixel; Bottom grows only when the wall reaches the full height.
  r.Right += 1;
  if (back.End() == 100) r.Bottom += 1;
  return r;
}

void TCustomChart::DrawWalls() {
  // Walls are needed when no series is active or when any active series uses axes.
  bool needed = CountActiveSeries() == 0;
  for (RUzedoSeries* s : FSeriesList)
    if (s->Active() && s->UseAxis()) needed = true;
  if (!needed) return;
  TCanvas3D& c = Canvas();
  c.BeginElement("Walls");
  const RUzedoBackWall& back = FWalls->Back();
  if (FView3DWalls && back.Visible()) {
    c.BeginElement("Back");
    c.AssignVisiblePen(back.Pen());
    if (back.Transparent()) {
      TDodBrush clear;
      clear.SetStyle(bsClear);
      c.AssignBrush(clear, clNone, clNone);
    } else {
      c.AssignBrush(back.Brush(), back.Color(), back.Brush().BackColor());
    }
    const TRect r = BackWallRect();
    std::unique_ptr<TDodBlend> blend;
    // Blending is used only for an opaque wall with a transparency above zero, and it ends after
    // the rectangle is drawn.
    if (back.Transparency() > 0 && !back.Transparent())
      blend = c.BeginBlending(r, TDodTransparency(back.Transparency()));
    if (back.Shadow().ShouldDraw()) back.Shadow().Draw(c, r);
    if (back.Emboss().ShouldDraw()) back.Emboss().Draw(c, r);
    c.Rectangle(r);
    if (blend) c.EndBlending(std::move(blend));
    c.EndElement();
  }
  c.EndElement();
}

// ---- stored settings -------------------------------------------------------------------

bool TCustomChart::ReadProperty(const std::string& Path, const TFormValue& Value) {
  // The comma operator runs the setter, then returns true.
  if (Path == "ColorPaletteIndex") return SetColorPaletteIndex(Value.AsInteger()), true;
  if (Path == "AxisVisible") return SetAxisVisible(Value.AsBoolean()), true;
  if (Path == "AxisBehind") return SetAxisBehind(Value.AsBoolean()), true;
  if (Path == "ClipPoints") return SetClipPoints(Value.AsBoolean()), true;
  if (Path == "View3DWalls") return SetView3DWalls(Value.AsBoolean()), true;
  if (Path == "Chart3DPercent") return SetChart3DPercent(Value.AsInteger()), true;
  const TPropertyPath p = SplitPropertyPath(Path);
  if (!p.Tail.empty()) {
    if (p.Head == "Legend") return FLegend->ReadProperty(p.Tail, Value);
    if (p.Head == "Title") return TitlePart(tkTitle).ReadProperty(p.Tail, Value);
    if (p.Head == "SubTitle") return TitlePart(tkSubTitle).ReadProperty(p.Tail, Value);
    if (p.Head == "Foot") return TitlePart(tkFoot).ReadProperty(p.Tail, Value);
    if (p.Head == "SubFoot") return TitlePart(tkSubFoot).ReadProperty(p.Tail, Value);
    if (p.Head == "Frame") return Frame().ReadProperty(p.Tail, Value);
    if (p.Head == "Hover") return Hover().ReadProperty(p.Tail, Value);
    if (p.Head == "BackWall") {
      // q splits the tail again, so "BackWall.Pen.Width" reaches the pen as "Width". An unknown
      // BackWall path returns false without reaching the base panel.
      const TPropertyPath q = SplitPropertyPath(p.Tail);
      RUzedoBackWall& back = FWalls->Back();
      if (p.Tail == "Color") return back.SetColor(Value.AsColor()), true;
      if (p.Tail == "Transparent") return back.SetTransparent(Value.AsBoolean()), true;
      if (p.Tail == "Visible") return back.SetVisible(Value.AsBoolean()), true;
      if (q.Head == "Pen" && !q.Tail.empty()) return back.Pen().ReadProperty(q.Tail, Value);
      if (q.Head == "Brush" && !q.Tail.empty()) return back.Brush().ReadProperty(q.Tail, Value);
      return false;
    }
  }
  // Anything not matched here, axis paths included, goes to the axis panel.
  return TCustomAxisPanel::ReadProperty(Path, Value);
}

}  // namespace rz
