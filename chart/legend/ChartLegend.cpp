#include "chart/legend/ChartLegend.h"

#include <algorithm>
#include <cstdlib>

#include "chart/core/ChartException.h"
#include "chart/core/CustomChart.h"
#include "chart/series/Series.h"
#include "platform/base/Rounding.h"
#include "platform/vcl/FormValue.h"

namespace rz {

namespace {
// Row texts are split into up to three columns at this character.
constexpr char ColumnSeparator = '\x06';
// Check boxes (and radio buttons) are this many pixels wide; the rows move right by 15.
constexpr int CheckBoxRoom = 15;
constexpr int CheckBoxRowHeight = 17;

int RoundInt(long double v) { return static_cast<int>(Round(v)); }

std::array<std::string, 3> SplitColumns(const std::string& Text) {
  std::array<std::string, 3> cols;
  int c = 0;
  for (char ch : Text) {
    if (ch == ColumnSeparator && c < 2)
      ++c;
    else
      cols[c] += ch;
  }
  return cols;
}
}  // namespace

// ---- TLegendTitle ----------------------------------------------------------------------

TLegendTitle::TLegendTitle(TCustomDodPanel* AOwner) : TCustomTextShape(nullptr) {
  IDraw2D = true;
  SetTransparent(true);
  DefaultTransparent = true;
  SetParenrUzedo(AOwner);
}

// ---- TCustomChartLegend ----------------------------------------------------------------

TCustomChartLegend::TCustomChartLegend(TCustomChart* AOwner) : TDodCustomShapePosition(nullptr) {
  // Defaults are set before the chart is known, so they are not each a repaint.
  IDraw2D = true;
  FDividingLines = std::make_unique<TDodHiddenPen>(Forwarder());
  FSymbol = std::make_unique<TLegendSymbol>(Forwarder());
  FTitle = std::make_unique<TLegendTitle>(nullptr);
  FTitle->SetOnChange(Forwarder());
  SetParenrUzedo(AOwner);
  FTitle->SetParenrUzedo(AOwner);
}

TCustomChartLegend::~TCustomChartLegend() = default;

TCustomChart* TCustomChartLegend::Chart() const { return static_cast<TCustomChart*>(ParenrUzedo()); }

void TCustomChartLegend::SetFirstValue(int v) {
  if (v < 0) throw LegendException("First Legend Value must be > 0");
  SetField(FFirstValue, v);
}

bool TCustomChartLegend::ReadProperty(const std::string& Path, const TFormValue& Value) {
  const TPropertyPath p = SplitPropertyPath(Path);
  if (p.Head == "Symbol") return FSymbol->ReadProperty(p.Tail, Value);
  if (p.Head == "DividingLines") return FDividingLines->ReadProperty(p.Tail, Value);
  if (p.Head == "Title") return FTitle->ReadProperty(p.Tail, Value);
  if (Path == "Alignment")
    return SetAlignment(Value.AsEnumOf<TLegendAlignment>({"laLeft", "laRight", "laTop", "laBottom"})), true;
  if (Path == "CheckBoxes") return SetCheckBoxes(Value.AsBoolean()), true;
  if (Path == "CheckBoxesStyle")
    return SetCheckBoxesStyle(Value.AsEnumOf<TCheckBoxesStyle>({"cbsCheck", "cbsRadio"})), true;
  if (Path == "CurrentPage") return SetCurrentPage(Value.AsBoolean()), true;
  if (Path == "DrawBehind") return SetDrawBehind(Value.AsBoolean()), true;
  if (Path == "FirstValue") return SetFirstValue(Value.AsInteger()), true;
  if (Path == "FontSeriesColor") return SetFontSeriesColor(Value.AsBoolean()), true;
  if (Path == "GlobalTransparency") return SetGlobalTransparency(Value.AsInteger()), true;
  if (Path == "HorizMargin") return SetHorizMargin(Value.AsInteger()), true;
  if (Path == "Inverted") return SetInverted(Value.AsBoolean()), true;
  if (Path == "LegendStyle")
    return SetLegendStyle(Value.AsEnumOf<TLegendStyle>(
               {"lsAuto", "lsSeries", "lsValues", "lsLastValues", "lsSeriesGroups"})),
           true;
  if (Path == "MaxNumRows") return SetMaxNumRows(Value.AsInteger()), true;
  if (Path == "ResizeChart") return SetResizeChart(Value.AsBoolean()), true;
  if (Path == "TextSymbolGap") return SetTextSymbolGap(Value.AsInteger()), true;
  if (Path == "TopPos") return SetTopPos(Value.AsInteger()), true;
  if (Path == "VertMargin") return SetVertMargin(Value.AsInteger()), true;
  if (Path == "VertSpacing") return SetVertSpacing(Value.AsInteger()), true;
  if (Path == "ColorWidth") return SetColorWidth(Value.AsInteger()), true;
  return TDodCustomShapePosition::ReadProperty(Path, Value);
}

// ---- items -----------------------------------------------------------------------------

bool TCustomChartLegend::ShouldDraw() {
  TCustomChart* chart = Chart();
  if (!chart || !Visible()) return false;
  ResolveLegendStyle();
  return HasCheckBoxes() || chart->CountActiveSeries() > 0;
}

void TCustomChartLegend::ResolveLegendStyle() {
  if (FLegendStyle != lsAuto) {
    InternalLegendStyle = FLegendStyle;
    return;
  }
  int shown = 0;
  if (TCustomChart* chart = Chart())
    for (RUzedoSeries* s : chart->SeriesList())
      if (s->Active() && s->ShowInLegend()) ++shown;
  InternalLegendStyle = FCheckBoxes || shown > 1 ? lsSeries : lsValues;
}

RUzedoSeries* TCustomChartLegend::ItemSeries(int k, bool OnlyActive) const {
  TCustomChart* chart = Chart();
  return chart ? chart->SeriesLegend(k, OnlyActive) : nullptr;
}

int TCustomChartLegend::CountItems() {
  // Values legends are not built: every style lists series here.
  int n = 0;
  if (TCustomChart* chart = Chart())
    for (RUzedoSeries* s : chart->SeriesList())
      if (s->ShowInLegend() && (FCheckBoxes || s->Active())) ++n;
  return std::max(0, n - FFirstValue);
}

std::string TCustomChartLegend::FormattedLegend(int AIndex) {
  TCustomChart* chart = Chart();
  if (!chart) return {};
  std::string text = chart->SeriesTitleLegend(AIndex, !FCheckBoxes);
  if (chart->OnGetLegendText) chart->OnGetLegendText(chart, InternalLegendStyle, AIndex, text);
  return text;
}

TLegendItem& TCustomChartLegend::GetItem(int Index) {
  if (Index >= static_cast<int>(FItems.size())) FItems.resize(Index + 1);
  return FItems[Index];
}

// ---- geometry --------------------------------------------------------------------------

int TCustomChartLegend::FrameAndBevelWidth() const {
  int w = Pen().Visible() ? Pen().Width() : 0;
  if (Bevel() != bvNone) w += BevelWidth();
  return w;
}

int TCustomChartLegend::ComputeItemHeight() {
  TCanvas3D& c = Chart()->Canvas();
  int h = c.TextHeight("W");
  if (FSymbol->Visible()) {
    if (FSymbol->HeightUnits() == lcsPixels)
      h = std::max(h, FSymbol->Height());
    else if (FSymbol->Height() > 100)
      h = RoundInt(h * FSymbol->Height() * 0.01L);
  }
  if (HasCheckBoxes()) h = std::max(h, CheckBoxRowHeight);
  h += FVertSpacing;
  if (Vertical() && FDividingLines->Visible()) h += FDividingLines->Width();
  return h;
}

int TCustomChartLegend::ItemsTop() const {
  int t = ShapeBounds.Top;
  if (Pen().Visible()) t += Pen().Width() / 2;
  if (IDrawTitle) t += FTitle->Height() + 2;
  return t;
}

int TCustomChartLegend::SymbolWidth() {
  if (!FSymbol->Visible()) return 0;
  // Not squared: a share of the text width, which a side legend of series never uses.
  if (!FSymbol->Squared())
    return FSymbol->WidthUnits() == lcsPixels ? FSymbol->Width() : RoundInt(ColumnWidths[0] * FSymbol->Width() * 0.01L);
  int w;
  if (FSymbol->HeightUnits() == lcsPixels)
    w = FSymbol->Height();
  else if (FSymbol->Height() > 100)
    w = Chart()->Canvas().TextHeight("W");
  else
    w = RoundInt((ItemHeight - 4) * FSymbol->Height() * 0.01L);
  return w - FVertSpacing;
}

void TCustomChartLegend::CalcItemTexts() {
  TCanvas3D& c = Chart()->Canvas();
  const int n = std::max(0, ILastValue - FFirstValue + 1);
  IItems.assign(n, {});
  IItemsWidth.assign(n, {});
  IColorWidths.assign(n, 0);
  ColumnWidths = {};
  IColorWidth = 0;
  for (int p = 0; p < n; ++p) {
    const int k = EffectiveInverted() ? ILastValue - p : FFirstValue + p;
    IItems[p] = SplitColumns(FormattedLegend(k));
    for (int col = 0; col < 3; ++col) {
      if (IItems[p][col].empty()) continue;
      IItemsWidth[p][col] = MultiLineTextSize(c, IItems[p][col]).Width + FTextSymbolGap;
      ColumnWidths[col] = std::max(ColumnWidths[col], IItemsWidth[p][col]);
    }
    IColorWidths[p] = SymbolWidth();
    IColorWidth = std::max(IColorWidth, IColorWidths[p]);
  }
}

int TCustomChartLegend::LegendBoxWidth() {
  int w = 0;
  for (int col = 0; col < 3; ++col)
    if (ColumnWidths[col] > 0) w += ColumnWidths[col] + ISpaceWidth - 1;
  w += FTextSymbolGap + 2;
  if (FSymbol->Visible()) {
    w += IColorWidth + 4;
    if (FSymbol->Shadow().Visible()) w += std::abs(FSymbol->Shadow().HorizSize());
  }
  w += FrameAndBevelWidth();
  if (IDrawTitle) w = std::max(w, FTitle->Width() + ISpaceWidth);
  return w;
}

void TCustomChartLegend::CalcRect() {
  TCustomChart* chart = Chart();
  if (!chart) return;
  // Layout happens during the picture: moving the box is no change to report.
  TNotifySuspend hold(*this);
  TCanvas3D& c = chart->Canvas();
  const int w = FrameAndBevelWidth();
  const TRect r = chart->ChartRect;

  ResolveLegendStyle();
  ITotalItems = CountItems();
  chart->LegendColor = Color();
  c.AssignFont(Font());
  ISpaceWidth = c.TextWidth(" ");
  ItemHeight = ComputeItemHeight();
  IDrawTitle = FTitle->Visible() && !FTitle->Text().empty();
  if (IDrawTitle) {
    TNotifySuspend holdTitle(*FTitle);
    FTitle->SetAutoSize(true);
    FTitle->CalcChildrenBounds(chart);
    c.AssignFont(Font());
  }

  ShapeBounds.Top = r.Top + RoundInt(FTopLeftPos * (r.Bottom - r.Top) * 0.01L) + w / 2;

  NumCols = 1;
  const int top = ItemsTop();
  if (top >= r.Bottom || ItemHeight <= 0)
    NumRows = 0;
  else
    NumRows = std::min((chart->ChartHeight() + r.Top - w - top) / ItemHeight, ITotalItems);
  if (FMaxNumRows != 0) NumRows = std::min(NumRows, FMaxNumRows);
  NumRows = std::max(NumRows, 0);

  ILastValue = std::min(ITotalItems, NumRows) + FFirstValue - 1;
  CalcItemTexts();
  if (ILastValue < FFirstValue) {
    // Nothing to list: the box keeps only its top and the plot keeps its room.
    ShapeBounds.Bottom = ShapeBounds.Top;
    return;
  }

  ItemsTopMargin = RoundInt(ItemHeight * 0.1L);
  int h = ItemHeight * NumRows + 2 * ItemsTopMargin + w + 2;
  if (IDrawTitle) h += FTitle->Height() + 4;
  if (FSymbol->Visible() && FSymbol->Shadow().Visible()) {
    const int excess = std::abs(FSymbol->Shadow().VertSize()) - ItemHeight / 6;
    if (excess > 0) h += excess;
  }
  ShapeBounds.Bottom = ShapeBounds.Top + h;

  const int boxWidth = LegendBoxWidth();
  int contentStart;
  if (FAlignment == laLeft) {
    ShapeBounds.Left = r.Left + w + 1;
    contentStart = ShapeBounds.Left;
  } else {
    int right = r.Right;
    if (Shadow().Visible() && Shadow().HorizSize() > 0) right -= Shadow().HorizSize();
    right -= w / 2 + 1;
    ShapeBounds.Right = right;
    ShapeBounds.Left = right - boxWidth;
    if (HasCheckBoxes()) ShapeBounds.Left -= CheckBoxRoom;
    contentStart = ShapeBounds.Left;
  }
  if (HasCheckBoxes()) {
    XLegendBox = ShapeBounds.Left + 4;
    contentStart = ShapeBounds.Left + CheckBoxRoom;
  }
  ShapeBounds.Right = contentStart + boxWidth;

  const int a = contentStart + w / 2 + 6;
  if (FSymbol->Visible() && FSymbol->Position() == spLeft) {
    XLegendColor = a;
    XLegendText = a + IColorWidth + FTextSymbolGap + 4;
    if (FSymbol->Shadow().Visible()) {
      const int sh = FSymbol->Shadow().HorizSize();
      XLegendText += std::abs(sh);
      if (sh < 0) XLegendColor -= sh;
    }
  } else {
    XLegendText = a + 2;
  }

  if (chart->OnGetLegendRect) chart->OnGetLegendRect(chart, ShapeBounds);
  if (FResizeChart) ShrinkChartRect();
}

void TCustomChartLegend::ShrinkChartRect() {
  TCustomChart* chart = Chart();
  TRect& r = chart->ChartRect;
  const int m = FHorizMargin != 0 ? FHorizMargin : 3 * (r.Right - r.Left) / 100;
  if (FAlignment == laLeft)
    r.Left = ShapeBounds.Right + m;
  else
    r.Right = ShapeBounds.Left - m;
  chart->ReCalcWidthHeight();
}

// ---- drawing ---------------------------------------------------------------------------

void TCustomChartLegend::DrawTitle() {
  TCustomChart* chart = Chart();
  const int tw = FTitle->Width(), th = FTitle->Height();
  int x = ShapeBounds.Left + 2;
  if (FTitle->TextAlignment() == TAlignment::taCenter)
    x = (ShapeBounds.Left + ShapeBounds.Right - tw) / 2;
  else if (FTitle->TextAlignment() == TAlignment::taRightJustify)
    x = ShapeBounds.Right - 2 - tw;
  const int y = ShapeBounds.Top + 2;
  {
    TNotifySuspend hold(*FTitle);
    FTitle->ShapeBounds = TRect{x, y, x + tw, y + th};
  }
  FTitle->Draw(chart, FTitle->ShapeBounds, 0, 0);
  chart->Canvas().AssignFont(Font());
}

void TCustomChartLegend::DrawLegend() {
  TCustomChart* chart = Chart();
  if (!chart) return;
  TCanvas3D& c = chart->Canvas();
  c.BeginElement("Legend");
  if (ILastValue >= FFirstValue) {
    std::unique_ptr<TDodBlend> blend;
    if (FGlobalTransp > 0) blend = c.BeginBlending(ShapeBounds, FGlobalTransp);
    Draw(chart, ShapeBounds, Angle(), 0);
    c.AssignFont(Font());
    if (IDrawTitle) DrawTitle();
    c.BeginElement("Items");
    FItems.clear();
    for (int p = 0; p <= ILastValue - FFirstValue; ++p)
      DrawLegendItem(EffectiveInverted() ? ILastValue - p : FFirstValue + p, p);
    c.EndElement();
    if (blend) c.EndBlending(std::move(blend));
  }
  c.EndElement();
}

void TCustomChartLegend::DrawLegendItem(int k, int p) {
  TCustomChart* chart = Chart();
  TCanvas3D& c = chart->Canvas();
  const int w = FrameAndBevelWidth();
  c.Brush().SetColor(Color());
  c.Brush().SetStyle(bsClear);
  c.SetBackMode(cbmTransparent);
  chart->LegendPen = FSymbol->DefaultPen() ? nullptr : &FSymbol->Pen();

  const int y = ItemsTop() + 1 + ItemsTopMargin + p * ItemHeight + FVertSpacing / 2;
  int xSymbol = ShapeBounds.Left + w / 2 + 6;
  if (FCheckBoxes) xSymbol += FTextSymbolGap + 11;
  if (FSymbol->Position() == spRight) {
    for (int col = 0; col < 3; ++col) xSymbol += ColumnWidths[col];
    xSymbol += FTextSymbolGap + 2;
  }
  int xText = XLegendText - 2;
  int yPos = y;
  if (chart->OnGetLegendPos) chart->OnGetLegendPos(chart, k, xText, yPos, xSymbol);

  RUzedoSeries* series = InternalLegendStyle == lsSeries && FCheckBoxes ? ItemSeries(k, false)
                                                                       : ItemSeries(k, true);
  const auto& texts = IItems[p];
  TLegendItem& item = GetItem(p);
  const bool hovered = chart->Hover().Visible() && FSelected && FSelected->Hover().Visible() &&
                       FSelected->HoverIndex() == k;
  for (int col = 0; col < 3; ++col) {
    if (texts[col].empty()) continue;
    c.SetTextAlign(taLeft);
    const int ty = HasCheckBoxes() ? yPos + 1 : yPos;
    if (col == 0) {
      item.Left = xText;
      item.Top = ty;
      item.Align = taLeft;
      item.Text = texts[0];
      item.Text2 = texts[1];
      item.Text3 = texts[2];
    }
    c.AssignFont(Font());
    if (FFontSeriesColor && series) c.Font().SetColor(series->SeriesColor());
    if (hovered) c.Font().SetColor(FSelected->Hover().Font().Color());
    c.TextOut(xText, ty, texts[col]);
    xText += ColumnWidths[col] + ISpaceWidth;
  }

  // The symbol rectangle.
  TRect sr;
  sr.Left = xSymbol;
  sr.Right = sr.Left + IColorWidths[p];
  sr.Top = yPos;
  const bool last = p == ILastValue - FFirstValue;
  if (FSymbol->HeightUnits() == lcsPixels) {
    sr.Bottom = yPos + FSymbol->Height();
  } else {
    sr.Bottom = yPos + ItemHeight + 1;
    if (!(FSymbol->Continuous() && p > 0)) sr.Top = yPos + 2;
    if (!(FSymbol->Continuous() && !last)) sr.Bottom -= FVertSpacing + 3;
    if (FSymbol->Height() <= 100) sr.Bottom = sr.Top + RoundInt((sr.Bottom - sr.Top) * FSymbol->Height() * 0.01L);
  }
  item.SymbolRect = sr;

  if (InternalLegendStyle == lsSeries && FCheckBoxes && series)
    c.DrawCheckBox(XLegendBox, yPos + (ItemHeight - FVertSpacing - 11) / 2 - 1, series->Active(), Color(),
                   FCheckBoxesStyle == cbsCheck);

  if (FSymbol->OnDraw)
    FSymbol->OnDraw(this, series, k, sr);
  else if (IColorWidth > 0 && series)
    series->DrawLegend(-1, sr);
  if (FSelected && FSelected->Visible() && FSelected->ItemIndex() == k) {
    c.AssignVisiblePen(FSelected->Pen());
    c.Brush().SetStyle(bsClear);
    c.Rectangle(sr);
  }

  if (p > 0 && FDividingLines->Visible()) {
    const int cut = Pen().Visible() ? (Pen().Width() + 1) / 2 : 0;
    c.AssignVisiblePen(*FDividingLines);
    c.DoHorizLine(ShapeBounds.Left + cut, ShapeBounds.Right - cut, y - FVertSpacing / 2);
  }
}

// ---- the mouse -------------------------------------------------------------------------

TDodSelected& TCustomChartLegend::Selected() {
  if (!FSelected) FSelected = std::make_unique<TDodSelected>(this, Chart(), [this] { Repaint(); });
  return *FSelected;
}

void TCustomChartLegend::SetHoverIndex(int Index) {
  if (!FSelected && Index == -1) return;
  Selected().SetHoverIndex(Index);
}

TCursor TCustomChartLegend::ItemCursor() {
  return FSelected && FSelected->Visible() ? crHandPoint : FCursor;
}

int TCustomChartLegend::Clicked(int X, int Y) {
  TCustomChart* chart = Chart();
  const TRect& r = ShapeBounds;
  // A hidden legend keeps the box of its last picture, but has no rows to point at.
  if (!chart || !Visible() || X < r.Left || Y < r.Top || X > r.Right || Y > r.Bottom) return -1;
  chart->Canvas().AssignFont(Font());
  const int h = ComputeItemHeight();
  int row = -1;
  int t = ItemsTop() + 1;
  for (int c = 0; c < NumRows; ++c) {
    if (Y >= t && Y <= t + h) {
      row = EffectiveInverted() ? NumRows - 1 - c : c;
      break;
    }
    t += h;
  }
  if (row == -1) return -1;
  const int item = FFirstValue + row;
  // Legends at the top or bottom share this geometry for now; an answer never names an
  // item the last picture did not list.
  return item <= ILastValue ? item : -1;
}

bool TCustomChartLegend::ClickItem(int Index) {
  Selected().SetItemIndex(Index);
  if (Index == -1 || !HasCheckBoxes()) return false;
  TCustomChart* chart = Chart();
  if (!chart) return false;
  if (FCheckBoxesStyle == cbsCheck) {
    if (RUzedoSeries* s = SeriesLegend(Index, false)) s->SetActive(!s->Active());
  } else {
    const int n = chart->SeriesCount();
    for (int i = 0; i < n; ++i)
      if (RUzedoSeries* s = SeriesLegend(i, false)) s->SetActive(i == Index);
  }
  return true;
}

// ---- registration ----------------------------------------------------------------------

RUzedoLegend* AsChartLegend(TChartLegendPart* Part) { return dynamic_cast<RUzedoLegend*>(Part); }

void RegisterChartLegend() {
  RegisterChartLegendClass(
      [](TCustomChart* Chart) -> std::unique_ptr<TChartLegendPart> { return std::make_unique<RUzedoLegend>(Chart); });
}

}  // namespace rz
