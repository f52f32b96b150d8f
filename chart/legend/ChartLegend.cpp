/*
 * Lays out, draws and hit-tests a chart legend. CalcRect resolves the legend style, counts the
 * items and measures the row height and title. It then hands off to CalcVerticalRect or
 * CalcHorizontalRect, which pick the rows and columns, fill the per-item caches through
 * CalcItemTexts and PlaceColumns, and may shrink the chart rectangle. DrawLegend reads those
 * caches (IItems, ColumnWidths, IColorWidths, NumRows, NumCols, ILastValue), so it depends on
 * CalcRect having run for the same chart state. Clicked and ClickItem map mouse points back to
 * item indices using the same layout, and ReadProperty loads stored settings by path.
 */
#include "chart/legend/ChartLegend.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "chart/core/ChartException.h"
#include "chart/core/CustomChart.h"
#include "chart/series/Series.h"
#include "platform/base/Rounding.h"
#include "chart/attributes/PixelSettings.h"
#include "platform/vcl/FormValue.h"
#include "platform/vcl/FormatFloat.h"

namespace rz {

namespace {
// Row texts are split into up to three columns at this character.
constexpr char ColumnSeparator = '\x06';
// Check boxes (and radio buttons) are this many pixels wide; the rows move right by 15.
constexpr int CheckBoxRoom = 15;
constexpr int CheckBoxRowHeight = 17;
// How a values legend writes values and shares.
constexpr const char* ValueFormat = "#,##0.###";
constexpr const char* PercentFormat = "##0.##";

// Callers pass per-cent products such as h * Height * 0.01L; Round does the rounding and the cast
// narrows the result to int.
int RoundInt(long double v) { return static_cast<int>(Round(v)); }

// Which of Count bands of Size pixels from Start holds Pos: both ends of a band count, so
// a boundary belongs to the earlier band; -1 for none.
int BandAt(int Pos, int Start, int Size, int Count) {
  // Example: Start 10, Size 20, Count 3 gives bands 10..30, 30..50 and 50..70. Pos 30 returns 0
  // because the first matching band wins; Pos 71 returns -1.
  for (int c = 0; c < Count; ++c, Start += Size)
    if (Pos >= Start && Pos <= Start + Size) return c;
  return -1;
}

// Splits at most twice, so any separator after the second stays in the third column's text.
// Example: a, separator, b, separator, c, separator, d gives a, b, and c followed by the separator
// and d.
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
  // Drawn flat and transparent by default, and DefaultTransparent records that transparency as the
  // default. The base is built with null and the owner is attached afterwards through
  // SetParenrUzedo.
  IDraw2D = true;
  SetTransparent(true);
  DefaultTransparent = true;
  SetParenrUzedo(AOwner);
}

// ---- TCustomChartLegend ----------------------------------------------------------------

TCustomChartLegend::TCustomChartLegend(TCustomChart* AOwner) : TDodCustomShapePosition(nullptr) {
  // Defaults are set before the chart is known, so they are not each a repaint.
  IDraw2D = true;
  // The dividing-lines pen and the symbol are given Forwarder(), the same handler the title
  // receives as its change handler below.
  FDividingLines = std::make_unique<TDodHiddenPen>(Forwarder());
  FSymbol = std::make_unique<TLegendSymbol>(Forwarder());
  FTitle = std::make_unique<TLegendTitle>(nullptr);
  FTitle->SetOnChange(Forwarder());
  // The parent is set last, after all parts exist; Chart() reads it back through ParenrUzedo.
  SetParenrUzedo(AOwner);
  FTitle->SetParenrUzedo(AOwner);
}

TCustomChartLegend::~TCustomChartLegend() = default;

// Null when no owner was given. ShouldDraw, CalcRect, DrawLegend and Clicked return early in that
// case.
TCustomChart* TCustomChartLegend::Chart() const { return static_cast<TCustomChart*>(ParenrUzedo()); }

void TCustomChartLegend::SetFirstValue(int v) {
  // Zero is accepted despite the message; only negative values throw, and the field then keeps its
  // old value.
  if (v < 0) throw LegendException("First Legend Value must be > 0");
  SetField(FFirstValue, v);
}

// The head of the path picks a sub-object (Symbol, DividingLines, Title, Selected), and the tail
// goes to that object's own ReadProperty. Other paths are matched whole. Each branch answers true
// once the value is applied, and unknown paths fall through to the base class.
bool TCustomChartLegend::ReadProperty(const std::string& Path, const TFormValue& Value) {
  const TPropertyPath p = SplitPropertyPath(Path);
  if (p.Head == "Symbol") return FSymbol->ReadProperty(p.Tail, Value);
  if (p.Head == "DividingLines") return FDividingLines->ReadProperty(p.Tail, Value);
  if (p.Head == "Title") return FTitle->ReadProperty(p.Tail, Value);
  // Selected with a Hover head and a further tail reaches the hover part. Any other tail,
  // including a bare Hover, goes to the selection itself. A bare Selected falls through to the
  // base class. Selected() creates the selection object on first use.
  if (p.Head == "Selected" && !p.Tail.empty()) {
    const TPropertyPath q = SplitPropertyPath(p.Tail);
    if (q.Head == "Hover" && !q.Tail.empty()) return Selected().Hover().ReadProperty(q.Tail, Value);
    return Selected().ReadProperty(p.Tail, Value);
  }
  // An unknown identifier throws instead of keeping the old cursor. The comma expression sets the
  // cursor and still answers true.
  if (Path == "Cursor") {
    const auto cursor = IdentToCursor(Value.AsIdent());
    if (!cursor) throw EFormValueError("unknown cursor " + Value.AsIdent());
    return SetCursor(*cursor), true;
  }
  // Settings that only make sense within a range refuse anything else: a stored form
  // with such a value is an error to report, not a value to bend.
  constexpr int Any = INT_MAX;
  // Each identifier list names the enum's values in their declared order.
  if (Path == "Alignment")
    return SetAlignment(Value.AsEnumOf<TLegendAlignment>({"laLeft", "laRight", "laTop", "laBottom"})), true;
  if (Path == "CheckBoxes") return SetCheckBoxes(Value.AsBoolean()), true;
  if (Path == "CheckBoxesStyle")
    return SetCheckBoxesStyle(Value.AsEnumOf<TCheckBoxesStyle>({"cbsCheck", "cbsRadio"})), true;
  if (Path == "CurrentPage") return SetCurrentPage(Value.AsBoolean()), true;
  if (Path == "DrawBehind") return SetDrawBehind(Value.AsBoolean()), true;
  if (Path == "FirstValue") return SetFirstValue(Value.AsInteger()), true;
  if (Path == "FontSeriesColor") return SetFontSeriesColor(Value.AsBoolean()), true;
  // Per-cent settings are bounded to 0..100. MaxNumRows accepts any non-negative count, and the
  // layout reads 0 as no cap.
  if (Path == "GlobalTransparency") return SetGlobalTransparency(Value.AsIntegerIn(0, 100)), true;
  if (Path == "HorizJustify")
    return SetHorizJustify(Value.AsEnumOf<TLegendJustify>({"ljAutomatic", "ljLeft", "ljCenter", "ljRight"})), true;
  if (Path == "HorizMargin") return SetHorizMargin(PixelSizeSetting(Value)), true;
  if (Path == "Inverted") return SetInverted(Value.AsBoolean()), true;
  if (Path == "LegendStyle")
    return SetLegendStyle(Value.AsEnumOf<TLegendStyle>(
               {"lsAuto", "lsSeries", "lsValues", "lsLastValues", "lsSeriesGroups"})),
           true;
  if (Path == "MaxNumRows") return SetMaxNumRows(Value.AsIntegerIn(0, Any)), true;
  if (Path == "PositionUnits") return SetPositionUnits(Value.AsEnumOf<TDodUnits>({"muPercent", "muPixels"})), true;
  if (Path == "LeftPercent") return SetLeftPercent(Value.AsIntegerIn(0, 100)), true;
  if (Path == "TopPercent") return SetTopPercent(Value.AsIntegerIn(0, 100)), true;
  if (Path == "ResizeChart") return SetResizeChart(Value.AsBoolean()), true;
  if (Path == "Series") {
    // Named here, found in the chart when the legend is laid out (the series may be
    // read after the chart).
    const std::string& name = Value.AsIdent();
    // The identifier nil clears the name. SetSeries(nullptr) then drops any held pointer, so
    // ValuesSeries looks the series up by name.
    FSeriesName = name == "nil" ? std::string() : name;
    SetSeries(nullptr);
    // Repaint is asked for directly, since changing FSeriesName passes through no setter.
    Repaint();
    return true;
  }
  if (Path == "TextStyle")
    return SetTextStyle(Value.AsEnumOf<TLegendTextStyle>({"ltsPlain", "ltsLeftValue", "ltsRightValue",
                                                          "ltsLeftPercent", "ltsRightPercent", "ltsXValue",
                                                          "ltsValue", "ltsPercent", "ltsXAndValue",
                                                          "ltsXAndPercent"})),
           true;
  if (Path == "TextSymbolGap") return SetTextSymbolGap(PixelSizeSetting(Value)), true;
  if (Path == "TopPos") return SetTopPos(Value.AsIntegerIn(0, 100)), true;
  if (Path == "VertMargin") return SetVertMargin(PixelSizeSetting(Value)), true;
  if (Path == "VertSpacing") return SetVertSpacing(PixelSizeSetting(Value)), true;
  if (Path == "ColorWidth") return SetColorWidth(PixelSizeSetting(Value)), true;
  return TDodCustomShapePosition::ReadProperty(Path, Value);
}

void TCustomChartLegend::SetLeftPercent(int v) {
  // Turning on the custom position and storing the per cent both happen inside one TNotifyBatch
  // scope.
  TNotifyBatch batch(*this);
  SetCustomPosition(true);
  SetField(FLeftPercent, v);
}

void TCustomChartLegend::SetTopPercent(int v) {
  TNotifyBatch batch(*this);
  SetCustomPosition(true);
  SetField(FTopPercent, v);
}

// ---- items -----------------------------------------------------------------------------

bool TCustomChartLegend::ShouldDraw() {
  TCustomChart* chart = Chart();
  if (!chart || !Visible()) return false;
  // The style is resolved first because HasCheckBoxes reads InternalLegendStyle. A values legend
  // therefore needs an active series even when check boxes are switched on.
  ResolveLegendStyle();
  return HasCheckBoxes() || chart->CountActiveSeries() > 0;
}

void TCustomChartLegend::ResolveLegendStyle() {
  if (FLegendStyle != lsAuto) {
    InternalLegendStyle = FLegendStyle;
    return;
  }
  // With lsAuto, check boxes or more than one active series shown in the legend give lsSeries;
  // otherwise the result is lsValues. Example: two active series, one hidden from the legend, give
  // shown 1 and so lsValues.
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

RUzedoSeries* TCustomChartLegend::ValuesSeries() const {
  TCustomChart* chart = Chart();
  if (!chart) return nullptr;
  // A series freed or moved to another chart since it was set is no longer ours to read.
  for (RUzedoSeries* s : chart->SeriesList())
    if (s == FSeries || (!FSeries && !FSeriesName.empty() && s->Name() == FSeriesName)) return s;
  // When nothing matches by pointer or name, the first active series is used, so a values legend
  // still has points to list.
  for (RUzedoSeries* s : chart->SeriesList())
    if (s->Active()) return s;
  return nullptr;
}

// Example: Inverted off and a series that does not draw its values forward gives true, so the rows
// list its points from the end.
bool TCustomChartLegend::EffectiveInverted() const {
  if (InternalLegendStyle == lsValues)
    if (RUzedoSeries* s = ValuesSeries(); s && !s->DrawValuesForward()) return !FInverted;
  return FInverted;
}

int TCustomChartLegend::CountItems() {
  // The count of listable items minus FirstValue, never below zero. With check boxes, inactive
  // series count too, because their box can switch them back on. Example: 5 series and FirstValue
  // 2 give 3.
  int n = 0;
  if (InternalLegendStyle == lsValues) {
    if (RUzedoSeries* s = ValuesSeries()) n = s->CountLegendItems();
  } else if (TCustomChart* chart = Chart()) {
    for (RUzedoSeries* s : chart->SeriesList())
      if (s->ShowInLegend() && (FCheckBoxes || s->Active())) ++n;
  }
  return std::max(0, n - FFirstValue);
}

std::string TCustomChartLegend::FormattedValue(RUzedoSeries* ASeries, int ValueIndex) {
  // An index outside the series gives empty text. The last-values style labels the row with the
  // series title; other styles use the point's X label.
  if (!ASeries || ValueIndex < 0 || ValueIndex >= ASeries->Count()) return {};
  const double v = ASeries->GetMarkValue(ValueIndex);
  const std::string value = FormatFloat(ValueFormat, v);
  std::string label;
  if (InternalLegendStyle == lsLastValues)
    label = ASeries->TitleOrName();
  else
    label = RUzedoSeries::CleanLegendText(ASeries->XLabel(ValueIndex));
  auto percent = [&] {
    // Each value is taken relative to the largest, so that the sum of values near the end
    // of the double range cannot overflow; values that are no number have no share.
    double largest = 0;
    for (int i = 0; i < ASeries->Count(); ++i) {
      const double a = std::fabs(ASeries->GetMarkValue(i));
      if (std::isfinite(a)) largest = std::max(largest, a);
    }
    double share = 0;
    if (largest > 0 && std::isfinite(v)) {
      double total = 0;
      for (int i = 0; i < ASeries->Count(); ++i) {
        const double a = std::fabs(ASeries->GetMarkValue(i));
        if (std::isfinite(a)) total += a / largest;
      }
      // Example: values 10, 30 and 60 give largest 60 and total 10/60 + 30/60 + 1 = 1.6667. For v
      // = 30 the share is 30/60/1.6667*100 = 30.
      share = std::fabs(v) / largest / total * 100;
    }
    return FormatFloat(PercentFormat, share) + " %";
  };
  auto x = [&] { return FormatFloat(ValueFormat, ASeries->XValue(ValueIndex)); };
  // Two texts become two columns; a missing label leaves the other text alone.
  auto join = [](const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return a + ColumnSeparator + b;
  };
  // Every enum value returns inside the switch; the return after it only covers a value outside
  // the enum.
  switch (FTextStyle) {
    // Plain shows the label, falling back to the value when the point has no label.
    case ltsPlain: return label.empty() ? value : label;
    case ltsLeftValue: return join(value, label);
    case ltsRightValue: return join(label, value);
    case ltsLeftPercent: return join(percent(), label);
    case ltsRightPercent: return join(label, percent());
    case ltsXValue: return x();
    case ltsValue: return value;
    case ltsPercent: return percent();
    case ltsXAndValue: return join(x(), value);
    case ltsXAndPercent: return join(x(), percent());
  }
  return value;
}

std::string TCustomChartLegend::FormattedLegend(int AIndex) {
  // In a values legend, AIndex is a legend position that the series turns into a point index. In a
  // last-values legend, AIndex names a series (counted among all series with check boxes,
  // otherwise among active ones) and its last point is shown. OnGetLegendText may rewrite the text
  // last, for every style.
  TCustomChart* chart = Chart();
  if (!chart) return {};
  std::string text;
  if (InternalLegendStyle == lsValues) {
    RUzedoSeries* s = ValuesSeries();
    if (s) text = FormattedValue(s, s->LegendToValueIndex(AIndex));
  } else if (InternalLegendStyle == lsLastValues) {
    RUzedoSeries* s = ItemSeries(AIndex, !FCheckBoxes);
    if (s) text = FormattedValue(s, s->Count() - 1);
    // A series without values still names itself.
    if (s && s->Count() == 0) text = s->TitleOrName();
  } else {
    text = chart->SeriesTitleLegend(AIndex, !FCheckBoxes);
  }
  if (chart->OnGetLegendText) chart->OnGetLegendText(chart, InternalLegendStyle, AIndex, text);
  return text;
}

TLegendItem& TCustomChartLegend::GetItem(int Index) {
  // Grows FItems so that Index is valid. DrawLegend clears the vector each picture, and rows are
  // added in drawing order.
  if (Index >= static_cast<int>(FItems.size())) FItems.resize(Index + 1);
  return FItems[Index];
}

// ---- geometry --------------------------------------------------------------------------

int TCustomChartLegend::FrameAndBevelWidth() const {
  // Example: pen width 2 and a bevel of width 1 give 3; the layout applies half of it on each
  // side.
  int w = Pen().Visible() ? Pen().Width() : 0;
  if (Bevel() != bvNone) w += BevelWidth();
  return w;
}

int TCustomChartLegend::ComputeItemHeight() {
  // Starts from the text height of the font on the canvas, so callers assign the legend font
  // first. A per-cent symbol height over 100 scales the row: text 13 at 150 gives 19.5 before
  // rounding. Check boxes need at least 17 pixels, then spacing and, in a vertical legend, the
  // divider width are added.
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
  // Example: Top 50, pen width 3 and a title of height 14 give 50 + 1 + 16 = 67.
  int t = ShapeBounds.Top;
  if (Pen().Visible()) t += Pen().Width() / 2;
  if (IDrawTitle) t += FTitle->Height() + 2;
  return t;
}

int TCustomChartLegend::SymbolWidth(int TextWidth) {
  // Squared symbols follow the row: a pixel height is used directly, a per cent up to 100 is a
  // share of ItemHeight less 4, and a larger per cent uses the text height. Vertical spacing is
  // then subtracted. Example: ItemHeight 24 and Height 50 give round(20*0.5) = 10. ItemHeight must
  // already be computed.
  if (!FSymbol->Visible()) return 0;
  // Not squared: a share of the width of the item's own texts.
  if (!FSymbol->Squared())
    return FSymbol->WidthUnits() == lcsPixels ? FSymbol->Width() : RoundInt(TextWidth * FSymbol->Width() * 0.01L);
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
  // Measures the items FirstValue..ILastValue, so ILastValue must be set before each call. Slot p
  // holds item k, counted backwards from ILastValue when inverted. Each non-empty column's width
  // includes the text-symbol gap. ColumnWidths keeps the widest value per column and IColorWidth
  // the widest symbol.
  TCanvas3D& c = Chart()->Canvas();
  const int n = std::max(0, ILastValue - FFirstValue + 1);
  IItems.assign(n, {});
  IItemsWidth.assign(n, {});
  IColorWidths.assign(n, 0);
  ColumnWidths = {};
  IColorWidth = 0;
  const bool inverted = EffectiveInverted();
  for (int p = 0; p < n; ++p) {
    const int k = inverted ? ILastValue - p : FFirstValue + p;
    IItems[p] = SplitColumns(FormattedLegend(k));
    int textWidth = 0;
    for (int col = 0; col < 3; ++col) {
      if (IItems[p][col].empty()) continue;
      IItemsWidth[p][col] = MultiLineTextSize(c, IItems[p][col]).Width + FTextSymbolGap;
      ColumnWidths[col] = std::max(ColumnWidths[col], IItemsWidth[p][col]);
      textWidth += IItemsWidth[p][col];
    }
    IColorWidths[p] = SymbolWidth(textWidth);
    IColorWidth = std::max(IColorWidth, IColorWidths[p]);
  }
}

int TCustomChartLegend::ItemContentWidth() const {
  // Example: column widths 40 and 20 with a space width of 4 and a gap of 2 give 43 + 23 + 2 + 2 =
  // 70, plus symbol width, 4 and effects when the symbol shows.
  int w = 0;
  for (int col = 0; col < 3; ++col)
    if (ColumnWidths[col] > 0) w += ColumnWidths[col] + ISpaceWidth - 1;
  w += FTextSymbolGap + 2;
  if (FSymbol->Visible()) w += IColorWidth + 4 + FSymbol->EffectsHorizSize();
  return w;
}

int TCustomChartLegend::LegendBoxWidth() {
  // The title widens the box only when it is wider than the items.
  int w = ItemContentWidth() + FrameAndBevelWidth();
  if (IDrawTitle) w = std::max(w, FTitle->Width() + ISpaceWidth);
  return w;
}

int TCustomChartLegend::RowsThatFit(int Bottom) const {
  // Example: top 30, bottom 200, frame 2 and item height 17 give (200-2-30)/17 = 9 rows. A
  // non-positive ItemHeight yields 0 instead of dividing.
  const int top = ItemsTop();
  if (top >= Bottom || ItemHeight <= 0) return 0;
  return (Bottom - FrameAndBevelWidth() - top) / ItemHeight;
}

int TCustomChartLegend::LegendHeight() const {
  // Rows plus a top and bottom margin, frame and 2, plus the title with its gap. Symbol effects
  // taller than a sixth of a row add their excess. Example: 3 rows of 20 with margin 2 and frame 2
  // give 60 + 4 + 2 + 2 = 68.
  int h = ItemHeight * NumRows + 2 * ItemsTopMargin + FrameAndBevelWidth() + 2;
  if (IDrawTitle) h += FTitle->Height() + 4;
  if (FSymbol->Visible()) {
    const int excess = FSymbol->EffectsVertSize() - ItemHeight / 6;
    if (excess > 0 && FSymbol->EffectsVertSize() > 0) h += excess;
  }
  return h;
}

TPoint TCustomChartLegend::CustomPlace() const {
  // Example: LeftPercent 25 on a chart 400 wide gives x = 100. In pixel units, the box's current
  // left and top are the place.
  TCustomChart* chart = Chart();
  if (FPosUnits == muPercent)
    return {RoundInt(FLeftPercent * chart->Width() * 0.01L), RoundInt(FTopPercent * chart->Height() * 0.01L)};
  return {ShapeBounds.Left, ShapeBounds.Top};
}

void TCustomChartLegend::PlaceColumns() {
  // Needs ShapeBounds.Left and IColorWidth to be final. Check boxes sit at Left+4 and push the
  // content right by CheckBoxRoom. A left symbol puts the text after the symbol, gap and effects.
  // A symbol shadow reaching left moves the symbol right by the shadow's size.
  const int w = FrameAndBevelWidth();
  int contentStart = ShapeBounds.Left;
  if (HasCheckBoxes()) {
    XLegendBox = ShapeBounds.Left + 4;
    contentStart = ShapeBounds.Left + CheckBoxRoom;
  }
  const int a = contentStart + w / 2 + 6;
  if (FSymbol->Visible() && FSymbol->Position() == spLeft) {
    XLegendColor = a;
    XLegendText = a + IColorWidth + FTextSymbolGap + 4 + FSymbol->EffectsHorizSize();
    if (FSymbol->Shadow().Visible() && FSymbol->Shadow().HorizSize() < 0) XLegendColor -= FSymbol->Shadow().HorizSize();
  } else {
    XLegendText = a + 2;
  }
}

void TCustomChartLegend::CalcVerticalRect(const TRect& R) {
  // The order matters. The top comes first because RowsThatFit measures from ItemsTop. The rows
  // give ILastValue, which CalcItemTexts needs, and the measured widths then place the left edge.
  // TopPos is a per cent of R's height: 10 on a 300-high rect gives 30 below R.Top, plus half the
  // frame.
  TCustomChart* chart = Chart();
  const int w = FrameAndBevelWidth();
  const TPoint place = CustomPlace();
  ShapeBounds.Top = FCustomPosition ? place.Y : R.Top + RoundInt(FTopLeftPos * (R.Bottom - R.Top) * 0.01L) + w / 2;

  NumCols = 1;
  // A legend put somewhere by hand may use the whole chart below its top.
  NumRows = std::min(RowsThatFit(FCustomPosition ? chart->Height() : R.Bottom), ITotalItems);
  if (FMaxNumRows != 0) NumRows = std::min(NumRows, FMaxNumRows);
  // MaxNumRows 0 means no cap. The max keeps a negative fit count away from ILastValue.
  NumRows = std::max(NumRows, 0);

  // Example: 12 items, 5 rows and FirstValue 2 give ILastValue 5 + 2 - 1 = 6, so items 2..6 are
  // listed.
  ILastValue = std::min(ITotalItems, NumRows) + FFirstValue - 1;
  CalcItemTexts();
  if (ILastValue < FFirstValue) {
    // Nothing to list: the box keeps only its top and the plot keeps its room.
    ShapeBounds.Bottom = ShapeBounds.Top;
    return;
  }

  // The margin is a tenth of a row: 20 pixels give 2.
  ItemsTopMargin = RoundInt(ItemHeight * 0.1L);
  ShapeBounds.Bottom = ShapeBounds.Top + LegendHeight();

  const int boxWidth = LegendBoxWidth();
  if (FCustomPosition) {
    ShapeBounds.Left = place.X;
  } else if (FAlignment == laLeft) {
    ShapeBounds.Left = R.Left + w + 1;
  } else {
    // A right-aligned legend is placed from R's right edge, inside any right-going shadow and half
    // the frame, and moves further left to make room for check boxes.
    int right = R.Right;
    if (Shadow().Visible() && Shadow().HorizSize() > 0) right -= Shadow().HorizSize();
    right -= w / 2 + 1;
    ShapeBounds.Left = right - boxWidth;
    if (HasCheckBoxes()) ShapeBounds.Left -= CheckBoxRoom;
  }
  ShapeBounds.Right = ShapeBounds.Left + (HasCheckBoxes() ? CheckBoxRoom : 0) + boxWidth;
  // The column width is the whole box, so Clicked's vertical branch needs no column search.
  IColumnWidth = ShapeBounds.Right - ShapeBounds.Left;
  PlaceColumns();
}

void TCustomChartLegend::CalcHorizontalRect(const TRect& R) {
  // Works in two passes: all items are measured first to size the columns, and the listed ones are
  // measured again once the rows are known. Example: across 500, frame 2, no shadow, column width
  // 120 and 10 items give (500-2-2)/120 = 4 columns and 3 rows.
  TCustomChart* chart = Chart();
  const int w = FrameAndBevelWidth();
  const TPoint place = CustomPlace();
  const int shadowRight = Shadow().Visible() && Shadow().HorizSize() > 0 ? Shadow().HorizSize() : 0;
  const int shadowBelow = Shadow().Visible() && Shadow().VertSize() > 0 ? Shadow().VertSize() : 0;
  // The rows are counted from a box at the top; a bottom legend moves down afterwards.
  ShapeBounds.Top = FCustomPosition ? place.Y : R.Top + w / 2 + 1;
  ItemsTopMargin = RoundInt(ItemHeight * 0.1L);

  // Every column is as wide as the widest item: measure all that could be listed first.
  ILastValue = ITotalItems + FFirstValue - 1;
  CalcItemTexts();
  IColumnWidth = std::max(1, (HasCheckBoxes() ? CheckBoxRoom : 0) + ItemContentWidth());
  const int across = FCustomPosition ? chart->Width() - place.X : R.Right - R.Left;
  // Clamping keeps at least one column when a single item is wider than the space, and never
  // allows more columns than items.
  NumCols = std::clamp((across - w - shadowRight - 2) / IColumnWidth, 1, std::max(1, ITotalItems));
  NumRows = ITotalItems == 0 ? 0 : (ITotalItems + NumCols - 1) / NumCols;
  if (FMaxNumRows != 0) NumRows = std::min(NumRows, FMaxNumRows);
  // The plot keeps at least its own room: rows that do not fit are left out.
  const int rowsBottom = FCustomPosition ? chart->Height() : R.Bottom - shadowBelow;
  NumRows = std::max(0, std::min(NumRows, RowsThatFit(rowsBottom - 2 * ItemsTopMargin - 2)));

  ILastValue = std::min(ITotalItems, NumRows * NumCols) + FFirstValue - 1;
  CalcItemTexts();
  if (ILastValue < FFirstValue) {
    NumRows = 0;
    ShapeBounds.Bottom = ShapeBounds.Top;
    return;
  }
  // Fewer items than columns: the box shrinks to the items it lists.
  NumCols = std::min(NumCols, ILastValue - FFirstValue + 1);

  const int h = LegendHeight();
  int width = NumCols * IColumnWidth + w;
  if (IDrawTitle) width = std::max(width, FTitle->Width() + ISpaceWidth);
  if (FCustomPosition) {
    ShapeBounds.Left = place.X;
  } else {
    switch (FHorizJustify) {
      case ljLeft: ShapeBounds.Left = R.Left + w / 2 + 1; break;
      case ljRight: ShapeBounds.Left = R.Right - shadowRight - w / 2 - 1 - width; break;
      // ljAutomatic and ljCenter both centre the box in R.
      default: ShapeBounds.Left = (R.Left + R.Right - width) / 2; break;
    }
    // A bottom legend keeps its measured height but moves to sit above R's bottom and any downward
    // shadow.
    if (FAlignment == laBottom) ShapeBounds.Top = R.Bottom - shadowBelow - w / 2 - 1 - h;
  }
  ShapeBounds.Right = ShapeBounds.Left + width;
  ShapeBounds.Bottom = ShapeBounds.Top + h;
  PlaceColumns();
}

void TCustomChartLegend::CalcRect() {
  // Must run before DrawLegend or Clicked in each picture. The legend font is assigned before the
  // space width and row height are measured, and again after the title is sized on the same
  // canvas.
  TCustomChart* chart = Chart();
  if (!chart) return;
  // Layout happens during the picture: moving the box is no change to report.
  TNotifySuspend hold(*this);
  TCanvas3D& c = chart->Canvas();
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

  if (Vertical())
    CalcVerticalRect(r);
  else
    CalcHorizontalRect(r);
  // With nothing listed, the rect event is not fired and the chart rectangle keeps its room.
  if (ILastValue < FFirstValue) return;

  if (chart->OnGetLegendRect) chart->OnGetLegendRect(chart, ShapeBounds);
  // A legend put somewhere by hand lies over the chart: it takes no room.
  if (FResizeChart && !FCustomPosition) ShrinkChartRect();
}

void TCustomChartLegend::ShrinkChartRect() {
  // The default margin is 3 per cent of the width for a side legend and 4 per cent of the height
  // for a top or bottom one. Example: plot 600 wide with a right legend whose Left is 500 gives
  // Right 500 - 18 = 482. The chart then recomputes its size.
  TCustomChart* chart = Chart();
  TRect& r = chart->ChartRect;
  if (Vertical()) {
    const int m = FHorizMargin != 0 ? FHorizMargin : 3 * (r.Right - r.Left) / 100;
    if (FAlignment == laLeft)
      r.Left = ShapeBounds.Right + m;
    else
      r.Right = ShapeBounds.Left - m;
  } else {
    const int m = FVertMargin != 0 ? FVertMargin : 4 * (r.Bottom - r.Top) / 100;
    if (FAlignment == laTop)
      r.Top = ShapeBounds.Bottom + m;
    else
      r.Bottom = ShapeBounds.Top - m;
  }
  chart->ReCalcWidthHeight();
}

// ---- drawing ---------------------------------------------------------------------------

void TCustomChartLegend::DrawTitle() {
  // Sets the title's bounds without notifications, draws it, then restores the legend font on the
  // canvas.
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
  // Uses the layout of the last CalcRect. The Legend element is opened and closed even when
  // nothing is listed. Blending wraps the box, title and rows, and ends after them. FItems is
  // rebuilt so Items() describes this picture.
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
    const bool inverted = EffectiveInverted();
    for (int p = 0; p <= ILastValue - FFirstValue; ++p) DrawLegendItem(inverted ? ILastValue - p : FFirstValue + p, p);
    c.EndElement();
    if (blend) c.EndBlending(std::move(blend));
  }
  c.EndElement();
}

void TCustomChartLegend::DrawLegendItem(int k, int p) {
  // k is the item index; p is the slot in IItems and the drawing position. Example: with 3
  // columns, p 4 is row 1, column 1, shifted right by one IColumnWidth.
  TCustomChart* chart = Chart();
  TCanvas3D& c = chart->Canvas();
  const int w = FrameAndBevelWidth();
  c.Brush().SetColor(Color());
  c.Brush().SetStyle(bsClear);
  c.SetBackMode(cbmTransparent);
  // LegendPen is null when the symbol keeps its default pen; otherwise it points at the symbol's
  // pen.
  chart->LegendPen = FSymbol->DefaultPen() ? nullptr : &FSymbol->Pen();

  // Items run across the columns of a top or bottom legend, then down.
  const int cols = std::max(1, NumCols);
  const int row = p / cols, col = p % cols;
  const int dx = col * IColumnWidth;
  const int y = ItemsTop() + 1 + ItemsTopMargin + row * ItemHeight + FVertSpacing / 2;
  int xSymbol = ShapeBounds.Left + w / 2 + 6 + dx;
  // Only rows that draw a check box make room for it: a values legend has none.
  if (HasCheckBoxes()) xSymbol += FTextSymbolGap + 11;
  // A right-hand symbol sits after all three text columns plus the gap and 2.
  if (FSymbol->Position() == spRight) {
    for (int tc = 0; tc < 3; ++tc) xSymbol += ColumnWidths[tc];
    xSymbol += FTextSymbolGap + 2;
  }
  int xText = XLegendText - 2 + dx;
  int yPos = y;
  // The chart's OnGetLegendPos may move the text and symbol of item k before anything is drawn.
  if (chart->OnGetLegendPos) chart->OnGetLegendPos(chart, k, xText, yPos, xSymbol);

  // The series the row stands for, and for a values legend the point.
  RUzedoSeries* series;
  int valueIndex = -1;
  if (InternalLegendStyle == lsValues) {
    series = ValuesSeries();
    if (series) valueIndex = series->LegendToValueIndex(k);
  } else {
    // With check boxes, the item index counts every series; otherwise only active ones are
    // counted, matching FormattedLegend and CountItems.
    series = FCheckBoxes ? ItemSeries(k, false) : ItemSeries(k, true);
  }
  const auto& texts = IItems[p];
  TLegendItem& item = GetItem(p);
  // Hover colours the text only when chart hover and legend hover are both visible and the hover
  // index is this item; the hover colour overrides the series colour.
  const bool hovered = chart->Hover().Visible() && FSelected && FSelected->Hover().Visible() &&
                       FSelected->HoverIndex() == k;
  // Each drawn column advances by its shared width plus a space, so the columns line up across
  // rows; an empty column is skipped without advancing.
  for (int tc = 0; tc < 3; ++tc) {
    if (texts[tc].empty()) continue;
    c.SetTextAlign(taLeft);
    const int ty = HasCheckBoxes() ? yPos + 1 : yPos;
    // The item record is filled only when the first column has text, and keeps the position of
    // that column with all three texts.
    if (tc == 0) {
      item.Left = xText;
      item.Top = ty;
      item.Align = taLeft;
      item.Text = texts[0];
      item.Text2 = texts[1];
      item.Text3 = texts[2];
    }
    c.AssignFont(Font());
    if (FFontSeriesColor && series)
      c.Font().SetColor(valueIndex >= 0 ? series->LegendItemColor(valueIndex) : series->SeriesColor());
    if (hovered) c.Font().SetColor(FSelected->Hover().Font().Color());
    c.TextOut(xText, ty, texts[tc]);
    xText += ColumnWidths[tc] + ISpaceWidth;
  }

  // The symbol rectangle.
  TRect sr;
  sr.Left = xSymbol;
  sr.Right = sr.Left + IColorWidths[p];
  sr.Top = yPos;
  // first and last decide whether a continuous symbol runs into its neighbours: only the first row
  // keeps the top inset, and only a row with no item below it in its column keeps the bottom one.
  const bool first = row == 0;
  const bool last = row == NumRows - 1 || p + cols > ILastValue - FFirstValue;
  if (FSymbol->HeightUnits() == lcsPixels) {
    sr.Bottom = yPos + FSymbol->Height();
  } else {
    sr.Bottom = yPos + ItemHeight + 1;
    if (!(FSymbol->Continuous() && !first)) sr.Top = yPos + 2;
    if (!(FSymbol->Continuous() && !last)) sr.Bottom -= FVertSpacing + 3;
    // Example: ItemHeight 20, a non-continuous symbol and spacing 0 give 21, then top+2 and
    // bottom-3 leave 16; Height 50 then gives 8.
    if (FSymbol->Height() <= 100) sr.Bottom = sr.Top + RoundInt((sr.Bottom - sr.Top) * FSymbol->Height() * 0.01L);
  }
  item.SymbolRect = sr;

  // A values legend draws no check box. The box shows whether the row's series is active, and it
  // is vertically centred in the row.
  if (HasCheckBoxes() && InternalLegendStyle != lsValues && series)
    c.DrawCheckBox(XLegendBox + dx, yPos + (ItemHeight - FVertSpacing - 11) / 2 - 1, series->Active(), Color(),
                   FCheckBoxesStyle == cbsCheck);

  // A symbol OnDraw handler replaces both the effects and the series' own legend drawing. It
  // receives the point index in a values legend, otherwise the item index.
  if (FSymbol->OnDraw) {
    FSymbol->OnDraw(this, series, valueIndex >= 0 ? valueIndex : k, sr);
  } else if (IColorWidth > 0 && series) {
    DrawSymbolEffects(sr, valueIndex >= 0 ? series->LegendItemColor(valueIndex) : series->SeriesColor());
    series->DrawLegend(valueIndex, sr);
  }
  if (FSelected && FSelected->Visible() && FSelected->ItemIndex() == k) {
    c.AssignVisiblePen(FSelected->Pen());
    c.Brush().SetStyle(bsClear);
    c.Rectangle(sr);
  }

  if (FDividingLines->Visible()) {
    // The horizontal line above each row after the first is drawn once per row, from its first
    // column. The cut keeps lines inside the frame pen.
    const int cut = Pen().Visible() ? (Pen().Width() + 1) / 2 : 0;
    c.AssignVisiblePen(*FDividingLines);
    if (row > 0 && col == 0) c.DoHorizLine(ShapeBounds.Left + cut, ShapeBounds.Right - cut, y - FVertSpacing / 2);
    // Columns of a top or bottom legend are parted by vertical lines.
    if (col > 0 && row == 0) {
      const int x = ShapeBounds.Left + w / 2 + dx;
      c.DoVertLine(x, ItemsTop() + cut, ShapeBounds.Bottom - cut);
    }
  }
}

void TCustomChartLegend::DrawSymbolEffects(const TRect& R, TColor ItemColor) {
  TCanvas3D& c = Chart()->Canvas();
  // The emboss lies towards the top left of the symbol; a plain line symbol has no body
  // to cast the symbol's shadow, only a filled one does.
  if (FSymbol->EmbossVisible() && FSymbol->Emboss().ShouldDraw()) FSymbol->Emboss().Draw(c, R);
  if (!FSymbol->GradientVisible()) return;
  if (FSymbol->Shadow().ShouldDraw()) FSymbol->Shadow().Draw(c, R);
  // A copy of the symbol's gradient gets the item colour as its end colour, so the symbol's own
  // gradient stays unchanged.
  TDodGradient fill;
  fill.Assign(FSymbol->Gradient());
  fill.SetEndColor(ItemColor);
  fill.Draw(c, R);
}

// ---- the mouse -------------------------------------------------------------------------

TDodSelected& TCustomChartLegend::Selected() {
  // Created on first use, with a callback that repaints the legend.
  if (!FSelected) FSelected = std::make_unique<TDodSelected>(this, Chart(), [this] { Repaint(); });
  return *FSelected;
}

void TCustomChartLegend::SetHoverIndex(int Index) {
  // Clearing the hover when no selection exists creates nothing.
  if (!FSelected && Index == -1) return;
  Selected().SetHoverIndex(Index);
}

TCursor TCustomChartLegend::ItemCursor() {
  return FSelected && FSelected->Visible() ? crHandPoint : FCursor;
}

int TCustomChartLegend::Clicked(int X, int Y) {
  // Uses the row height recomputed with the legend font, together with NumRows, NumCols and
  // ILastValue from the last layout. Example: in a vertical, inverted legend with 5 rows, band 0
  // gives row 4 and so item FirstValue+4.
  TCustomChart* chart = Chart();
  const TRect& r = ShapeBounds;
  // A hidden legend keeps the box of its last picture, but has no rows to point at.
  if (!chart || !Visible() || X < r.Left || Y < r.Top || X > r.Right || Y > r.Bottom) return -1;
  chart->Canvas().AssignFont(Font());
  const int h = ComputeItemHeight();
  const bool inverted = EffectiveInverted();
  int row = BandAt(Y, ItemsTop() + 1, h, NumRows);
  if (row == -1) return -1;
  if (Vertical()) {
    if (inverted) row = NumRows - 1 - row;
    const int item = FFirstValue + row;
    // An answer never names an item the last picture did not list.
    return item <= ILastValue ? item : -1;
  }
  // Columns are searched from the box's left edge, each as wide as the layout made it;
  // a boundary belongs to the column on its left, as a row boundary to the upper row.
  const int col = BandAt(X, r.Left, IColumnWidth, NumCols);
  if (col == -1) return -1;
  // Example: 3 columns, a click in row 1 and column 2 gives slot 5, mapped back through inversion
  // like the drawing order.
  const int p = row * NumCols + col;
  if (p > ILastValue - FFirstValue) return -1;
  return inverted ? ILastValue - p : FFirstValue + p;
}

bool TCustomChartLegend::ClickItem(int Index) {
  // The selection moves to Index even without check boxes. Check style toggles one series. Radio
  // style activates the series of Index and deactivates every other series it finds, walking
  // indices up to the chart's series count.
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
  // The factory builds an RUzedoLegend for the chart it is given.
  RegisterChartLegendClass(
      [](TCustomChart* Chart) -> std::unique_ptr<TChartLegendPart> { return std::make_unique<RUzedoLegend>(Chart); });
}

}  // namespace rz
