/*
 * Title blocks placed around the chart's plotting rectangle. The constructor sets centred,
 * transparent, blue, 2D defaults with no chart attached, and attaches the chart last. DrawTitle
 * lays the block out against ChartRect, draws it, then shrinks ChartRect so whatever is drawn
 * later stays clear; because it both reads and shrinks ChartRect, the order in which titles are
 * drawn decides how they stack. RegisterChartTitles installs a factory that builds foot titles for
 * the foot kinds and top titles for the rest.
 */
#include "chart/titles/ChartTitle.h"

#include <algorithm>

#include "chart/core/CustomChart.h"
#include "platform/base/Rounding.h"
#include "platform/vcl/FormValue.h"

namespace rz {

// ---- RUzedoTitle -----------------------------------------------------------------------

RUzedoTitle::RUzedoTitle(TCustomChart* AOwner) : TStringsShape(nullptr) {
  // Defaults are set before the chart is known, so they are not each a repaint.
  SetAlignment(TAlignment::taCenter);
  SetTextAlignment(TAlignment::taCenter);
  // With the default also centred, IsTextAlignmentStored is false for a centred title.
  IDefaultTextAlign = TAlignment::taCenter;
  IDraw2D = true;
  SetTransparent(true);
  DefaultTransparent = true;
  Font().SetColor(clBlue);
  Font().IDefColor = clBlue;
  SetParenrUzedo(AOwner);
}

TCustomChart* RUzedoTitle::Chart() const { return static_cast<TCustomChart*>(ParenrUzedo()); }

void RUzedoTitle::Assign(const TDodCustomShape& Source) {
  TNotifyBatch batch(*this);
  TStringsShape::Assign(Source);
  if (const auto* s = dynamic_cast<const RUzedoTitle*>(&Source); s && s != this) {
    // Copies the line list directly, after the base Assign has already copied the plain text.
    SetText(s->Text().Strings());
    SetAdjustFrame(s->FAdjustFrame);
    SetVertMargin(s->FVertMargin);
  }
}

bool RUzedoTitle::ReadProperty(const std::string& Path, const TFormValue& Value) {
  if (Path == "AdjustFrame") return SetAdjustFrame(Value.AsBoolean()), true;
  if (Path == "VertMargin") return SetVertMargin(Value.AsInteger()), true;
  return TStringsShape::ReadProperty(Path, Value);
}

void RUzedoTitle::DrawTitle() {
  TCustomChart* chart = Chart();
  // With no chart, no line or a hidden block, ChartRect is left untouched.
  if (!chart || !ShouldDraw()) return;
  // Layout happens during the picture: moving the box is no change to report.
  SuspendNotify();
  // AutoSize is forced so CalcChildrenBounds sizes the box to the text.
  SetAutoSize(true);
  CalcChildrenBounds(chart);
  // Half the frame width when wider than 1: width 3 gives 1, width 1 gives 0.
  const int f = Frame().Visible() && Frame().Width() > 1 ? Frame().Width() / 2 : 0;
  if (!CustomPosition()) {
    const TRect& bounds = chart->ChartBounds();
    const int panelWidth = bounds.Width();
    // Side margin is the border plus 2% of the width: width 600 with border 0 gives 12.
    const int m = chart->BorderSize() + static_cast<int>(Round(panelWidth * 0.02L));
    const int h = ShapeBounds.Height();
    const int y = IOnTop ? chart->ChartRect.Top + f : chart->ChartRect.Bottom - h - f;
    if (AdjustFrame()) {
      const int w = ShapeBounds.Width();
      int x = bounds.Left + m;
      // Centred blocks are clamped to the left margin: centre 300 and w 700 give -50, raised to
      // bounds.Left + m.
      if (Alignment() == TAlignment::taRightJustify)
        x = bounds.Left + panelWidth - w - m;
      else if (Alignment() == TAlignment::taCenter)
        x = std::max(chart->ChartXCenter() - w / 2, bounds.Left + m);
      MoveTo(x, y);
    } else {
      // Without AdjustFrame the box spans the full width less m on each side and keeps its height,
      // with AutoSize off.
      SetAutoSize(false);
      ShapeBounds = TRect{bounds.Left + m, y, bounds.Left + panelWidth - m, y + h};
    }
  }
  ResumeNotify();

  Draw(chart, ShapeBounds, Angle(), 0);

  // Custom-positioned blocks take no room from the chart rectangle.
  if (!CustomPosition()) {
    if (IOnTop)
      chart->ChartRect.Top = ShapeBounds.Bottom + FVertMargin + f;
    else
      chart->ChartRect.Bottom = ShapeBounds.Top - f - FVertMargin;
    chart->ReCalcWidthHeight();
  }
}

// ---- RUzedoFootTitle -------------------------------------------------------------------

RUzedoFootTitle::RUzedoFootTitle(TCustomChart* AOwner) : RUzedoTitle(nullptr) {
  // Foot blocks sit below the chart and cut ChartRect from the bottom.
  IOnTop = false;
  TFontStyles italic;
  italic.Include(fsItalic);
  Font().SetColor(clRed);
  Font().IDefColor = clRed;
  Font().SetStyle(italic);
  // The italic style is also recorded as the default, alongside the red colour.
  Font().IDefStyle = italic;
  SetParenrUzedo(AOwner);
}

// ---- registration ----------------------------------------------------------------------

RUzedoTitle* AsChartTitle(TChartTitlePart* Part) { return dynamic_cast<RUzedoTitle*>(Part); }

void RegisterChartTitles() {
  RegisterChartTitleClass([](TCustomChart* Chart, TChartTitleKind Kind) -> std::unique_ptr<TChartTitlePart> {
    // tkFoot and tkSubFoot get foot blocks; every other kind gets a top block.
    if (Kind == tkFoot || Kind == tkSubFoot) return std::make_unique<RUzedoFootTitle>(Chart);
    return std::make_unique<RUzedoTitle>(Chart);
  });
}

}  // namespace rz
