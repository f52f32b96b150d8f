// Drawing of one axis: line, ticks, grid, minor marks and value labels. The labels are
// made from the largest value down, so Tick[0] is always the pixel of the largest label.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>

#include "chart/attributes/DodFont.h"
#include "chart/axis/ChartAxis.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/hover/DodHover.h"
#include "chart/series/Series.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/base/Rounding.h"
#include "platform/device/DeviceContext.h"

namespace rz {

namespace {

constexpr char LineSeparator = '\r';

std::vector<std::string> SplitLines(const std::string& s) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = s.find(LineSeparator, start);
    lines.push_back(s.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// The box of W x H pixels of text turned by Angle degrees counter-clockwise: its size,
// and the top-left corner of the unturned text that puts the box's centre at (CX, CY).
struct TTurnedText {
  double Sin, Cos, BoxW, BoxH;
  TTurnedText(int W, int H, int Angle) {
    const double a = Angle * M_PI / 180.0;
    Sin = std::sin(a);
    Cos = std::cos(a);
    BoxW = std::fabs(Cos) * W + std::fabs(Sin) * H;
    BoxH = std::fabs(Sin) * W + std::fabs(Cos) * H;
  }
  TPoint Anchor(double CX, double CY, int W, int H) const {
    return {static_cast<int>(Round(CX - W * 0.5 * Cos - H * 0.5 * Sin)),
            static_cast<int>(Round(CY + W * 0.5 * Sin - H * 0.5 * Cos))};
  }
  TRect Box(double CX, double CY) const {
    return {static_cast<int>(Round(CX - BoxW * 0.5)), static_cast<int>(Round(CY - BoxH * 0.5)),
            static_cast<int>(Round(CX + BoxW * 0.5)), static_cast<int>(Round(CY + BoxH * 0.5))};
  }
};

}  // namespace

void RUzedoAxis::DrawTurnedLines(const std::vector<std::string>& Lines, const std::vector<int>& Widths, int W,
                                 int H, int Angle, double CX, double CY) {
  TCanvas3D& c = FParenrUzedo->Canvas();
  const int count = static_cast<int>(Lines.size());
  const TTurnedText t(W, H * count, Angle);
  const TPoint anchor = t.Anchor(CX, CY, W, H * count);
  const unsigned oldAlign = c.TextAlign();
  c.SetTextAlign(taLeft | taTop);
  for (int i = 0; i < count; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    if (Lines[k].empty()) continue;
    // Each line one height further "down" the turned text, centred in the widest.
    const double along = (W - Widths[k]) * 0.5, down = static_cast<double>(H) * i;
    const int x = anchor.X + static_cast<int>(Round(along * t.Cos + down * t.Sin));
    const int y = anchor.Y + static_cast<int>(Round(-along * t.Sin + down * t.Cos));
    c.RotateLabel(x, y, Lines[k], Angle);
  }
  c.SetTextAlign(oldAlign);
}

void RUzedoAxis::DrawTitle() {
  RUzedoAxisTitle& title = *FAxisTitle;
  title.IBounds = {};
  if (!title.Visible() || title.Caption().empty()) return;
  TCanvas3D& c = FParenrUzedo->Canvas();
  c.BeginElement("Title");
  const std::vector<std::string> lines = SplitLines(title.Caption());
  std::vector<int> widths;
  int w = 0;
  for (const std::string& line : lines) {
    widths.push_back(TextWidth(title.Font(), line));
    w = std::max(w, widths.back());
  }
  const int h = FontHeight(title.Font());
  const int angle = title.Angle();
  const TTurnedText t(w, h * static_cast<int>(lines.size()), angle);
  // Along the axis: its middle, or half the title in from the end where values start
  // (tpStart) or stop (tpEnd); vertical axes start at the bottom.
  const double extent = FHorizontal ? t.BoxW : t.BoxH;
  double along = ICenterPos;
  if (title.Position() != tpCenter) {
    bool atLow = title.Position() == tpStart;
    if (FInverted) atLow = !atLow;
    if (!FHorizontal) atLow = !atLow;
    along = atLow ? IStartPos + extent * 0.5 : IEndPos - extent * 0.5;
  }
  // Across: the middle of the band the layout kept outside the labels.
  const int depth = TextBlockSize(title, title.Caption(), angle, FTitleSize);
  const double across = (FPosTitle + InflateAxisPos(FPosTitle, depth)) * 0.5;
  c.AssignFont(title.Font());
  c.Brush().SetStyle(bsClear);
  c.SetBackMode(cbmTransparent);
  const double cx = FHorizontal ? along : across, cy = FHorizontal ? across : along;
  DrawTurnedLines(lines, widths, w, h, angle, cx, cy);
  title.IBounds = t.Box(cx, cy);
  c.EndElement();
}

bool RUzedoAxis::SameValue(double A, double B) {
  const double tolerance = std::max(std::min(std::fabs(A), std::fabs(B)) * 1e-12, 1e-12);
  return std::fabs(A - B) <= tolerance;
}

void RUzedoAxis::Draw(bool CalcPosAxis) {
  if (!FParenrUzedo || !FParenrUzedo->HasCanvas()) return;
  TCanvas3D& c = FParenrUzedo->Canvas();
  c.BeginElement(IAxisID);
  IAxisDateTime = IsDateTime();
  if (CalcPosAxis) FPosAxis = OffsetByPercent(RectEdge(FParenrUzedo->ChartRect));
  if (FAxisTitle) DrawTitle();
  BuildLabels();
  c.Brush().SetStyle(bsClear);
  c.SetBackMode(cbmTransparent);
  if (FAxis.Visible()) {
    if (OnDrawAxis)
      OnDrawAxis(this);
    else
      DrawAxisLine();
  }
  if (FTickLength != 0) DrawTicks(FTicks, 1, FTickLength);
  DrawGrid();
  if (FTickInnerLength != 0) DrawTicks(FTicksInner, -1, -FTickInnerLength);
  if (FMinorTickLength != 0) DrawMinorTicks(FMinorTicks, false);
  DrawMinorTicks(FMinorGrid, true);
  if (LabelsVisible() && !FLabels.Behind()) DrawLabels();
  c.EndElement();
}

// ---- label making ----------------------------------------------------------------------

void RUzedoAxis::BuildLabels() {
  const bool behind = FLabels.Behind() && FParenrUzedo && FParenrUzedo->HasCanvas();
  if (behind) FParenrUzedo->Canvas().BeginElement("Labels");
  Tick.clear();
  if (FItems.FAuto) {
    FItems.Clear();
    const TAxisLabelStyle style = CalcLabelStyle();
    ILabelsShown = LabelsVisible() && style != talNone;
    const bool gridAlways = FGrid.Visible() && FGrid.DrawAlways();
    const double increment = (ILabelsShown || gridAlways) ? CalcIncrement() : 0;
    std::vector<double> values;
    if (ILabelsShown && (style == talMark || style == talText || style == talPointValue)) {
      AddPointLabels(style);
    } else if (ILabelsShown && FParenrUzedo && FParenrUzedo->OnGetNextAxisLabel) {
      AddUserSequenceLabels();
    } else if ((ILabelsShown || gridAlways) && FLogarithmic && LogLabelValues(values)) {
      // Powers of the base label a logarithmic axis.
      for (double v : values) AddLabel(v);
    } else if (increment > 0 && IMinimum <= IMaximum && !OnNextLabelValue) {
      if (LinearLabelValues(increment, values))
        for (double v : values) AddLabel(v);
    } else if (increment > 0 && IMinimum <= IMaximum &&
               std::fabs(IRange / increment) < MaxLabelSteps) {
      // A handler may move each value; the next one is counted on from where it put it.
      double v = IMaximum;
      if (!SameValue(IMinimum, IMaximum) && FLabels.RoundFirst()) {
        const double steps = IMaximum / increment;
        if (std::fabs(steps) < 9223372036854775807.0)
          v = static_cast<double>(static_cast<std::int64_t>(steps)) * increment;
      }
      for (int tries = 0; v > IMaximum && tries < 4; ++tries) v -= increment;
      if (v > IMaximum) v = IMaximum;
      if (IRangeZero) {
        AddLabel(v);
      } else {
        const double limit = IMinimum >= 0 ? (IMinimum - MinAxisIncrement) / (1 + MinAxisIncrement) : IMinimum;
        for (int made = 0; v >= limit && made <= MaxLabelSteps; ++made) {
          OnNextLabelValue(this, v);
          AddLabel(v);
          const long double next = static_cast<long double>(v) - increment;
          // The next value must still be a double, and must move, or the loop would not end.
          if (std::fabs(next) > DBL_MAX || static_cast<double>(next) == v) break;
          v = static_cast<double>(next);
        }
      }
    }
  } else {
    // Items the user made: each one within the range stands at its value, with its own
    // text or, without one, the value's.
    ILabelsShown = LabelsVisible();
    for (int i = 0; i < FItems.Count(); ++i) {
      const TAxisItem& item = FItems[i];
      const bool inRange = (item.FValue >= IMinimum && item.FValue <= IMaximum) || SameValue(item.FValue, IMinimum);
      if (!inRange) continue;
      const int p = CalcPosValue(item.FValue);
      Tick.push_back(p);
      FItems.Place(i, p, item.FText.empty() ? LabelValue(item.FValue) : item.FText);
    }
  }
  if (behind) FParenrUzedo->Canvas().EndElement();
}

void RUzedoAxis::AddPointLabels(TAxisLabelStyle Style) {
  // One label per visible point of the series on this axis, at the point's value along
  // the axis; the text is the point's own label, its mark value or its value. A label
  // that would meet one already made is left out: points closer than their texts are
  // wide cannot all be labelled.
  const int gap = LabelGap();
  std::map<int, int> made;  // the spans along the axis of the labels made, by their start
  auto clear = [&](int Lo, int Hi) {
    auto next = made.lower_bound(Lo);
    if (next != made.end() && next->first < Hi + gap) return false;
    if (next != made.begin() && std::prev(next)->second + gap > Lo) return false;
    return true;
  };
  for (RUzedoSeries* s : FParenrUzedo->SeriesList()) {
    if (!s->Active() || !s->AssociatedToAxis(this) || s->FirstValueIndex() < 0) continue;
    const bool alongX = FHorizontal == s->YMandatory;
    for (int i = s->FirstValueIndex(); i <= s->LastValueIndex() && i < s->Count(); ++i) {
      const double v = alongX ? s->GetxValue(i) : s->GetyValue(i);
      if (!std::isfinite(v)) continue;
      std::string text;
      if (Style == talText)
        text = s->XLabel(i);
      else if (Style == talMark)
        text = FormatFloat(FAxisValuesFormat, s->GetMarkValue(i));
      else
        text = LabelValue(v);
      if (FParenrUzedo->OnGetAxisLabel) FParenrUzedo->OnGetAxisLabel(this, s, i, text);
      if (text.empty()) continue;
      const int p = CalcPosValue(v);
      if (!LabelCounted(p)) continue;
      int lo, hi;
      LabelSpan(p, text, lo, hi);
      if (hi > lo) {
        if (!clear(lo, hi)) continue;
        made[lo] = hi;
      }
      AddLabel(v, &text);
    }
  }
}

void RUzedoAxis::AddUserSequenceLabels() {
  // The chart's handler gives the values one by one until it stops; values outside the
  // range (beyond a hair's breadth) are skipped, and the sequence is bounded.
  constexpr int MaxUserLabels = 2001;
  constexpr double Tolerance = 1e-7;
  for (int index = 0; index < MaxUserLabels; ++index) {
    double v = IMinimum;
    bool stop = true;
    FParenrUzedo->OnGetNextAxisLabel(this, index, v, stop);
    if (stop) break;
    if (std::isfinite(v) && v >= IMinimum - Tolerance && v <= IMaximum + Tolerance) AddLabel(v);
  }
}

void RUzedoAxis::AddLabel(double Value, const std::string* GivenText) {
  int p = CalcPosValue(Value);
  if (!LabelCounted(p)) return;
  if (!FTickOnLabelsOnly) Tick.push_back(p);
  if (!ILabelsShown && !(FGrid.Visible() && FGrid.DrawAlways())) return;
  std::string text = GivenText ? *GivenText : LabelValue(Value);
  if (FTickOnLabelsOnly) Tick.push_back(p);
  if (FLabels.Position() != lpAtTick) {
    const int half = TextWidth(LabelsFont(), text) / 2;
    p += FLabels.Position() == lpAfterTick ? half : -half;
  }
  if (!ILabelsShown) return;
  TRect box;
  if (FLabels.Behind()) {
    const bool hovered = FItems.Count() == FItems.HoverIndex;
    box = FHorizontal ? DrawAxisLabel(p, FPosLabels, text, hovered) : DrawAxisLabel(FPosLabels, p, text, hovered);
  }
  FItems.Add(Value, std::move(text), p, box);
}

// ---- line, ticks and grid --------------------------------------------------------------

void RUzedoAxis::DrawAxisLine() {
  TCanvas3D& c = FParenrUzedo->Canvas();
  c.AssignVisiblePen(FAxis);
  const int wall = FParenrUzedo->WallSize(*this);
  const int half = FAxis.Width() / 2;
  if (FHorizontal) {
    c.DoHorizLine(IStartPos, IEndPos, FOtherSide ? FPosAxis : FPosAxis + wall + half);
  } else {
    c.DoVertLine(FOtherSide ? FPosAxis + wall + half : FPosAxis - (wall + half), IStartPos, IEndPos);
  }
}

// One tick at pixel p: it starts just outside the axis line and runs Length pixels
// away from the chart (inner ticks pass a negative length and run inward).
static void TickLine(TCanvas3D& c, const RUzedoAxis& a, int wall, int lineWidth, int p, int Direction, int Length) {
  const int pos = a.PosAxis();
  if (a.Horizontal()) {
    if (a.OtherSide()) {
      const int y0 = pos - wall - lineWidth + 1 - Direction;
      c.DoVertLine(p, y0, y0 - Length);
    } else {
      const int y0 = pos + wall + lineWidth - 1 + Direction;
      c.DoVertLine(p, y0, y0 + Length);
    }
  } else if (a.OtherSide()) {
    const int x0 = pos + wall + Direction + lineWidth - 1;
    c.DoHorizLine(x0, x0 + Length, p);
  } else {
    const int x0 = pos - wall - Direction - lineWidth + 1;
    c.DoHorizLine(x0, x0 - Length, p);
  }
}

void RUzedoAxis::DrawTicks(const TTicks& Pen, int Direction, int Length) {
  TCanvas3D& c = FParenrUzedo->Canvas();
  c.BeginElement(Direction > 0 ? "Ticks" : "InnerTicks");
  c.AssignVisiblePen(Pen);
  const int wall = FParenrUzedo->WallSize(*this);
  // Ticks start beyond the axis line's width even when the line itself is hidden.
  const int lineWidth = FAxis.Width();
  for (int p : Tick) TickLine(c, *this, wall, lineWidth, p, Direction, Length);
  c.EndElement();
}

// A grid line across the chart rectangle at pixel p; the chart's edge at the axis is
// left to the axis line.
static void GridLine(TCanvas3D& c, const RUzedoAxis& a, const TRect& r, int p) {
  if (a.Horizontal())
    c.DoVertLine(p, r.Top + 1, r.Bottom);
  else
    c.DoHorizLine(r.Left + 1, r.Right, p);
}

void RUzedoAxis::DrawGrid() {
  if (!FGrid.Visible() || Tick.empty()) return;
  if (OnDrawGrids) OnDrawGrids(this);
  TCanvas3D& c = FParenrUzedo->Canvas();
  c.BeginElement("Grid");
  c.SetBackMode(cbmTransparent);
  c.Brush().SetStyle(bsClear);
  c.AssignVisiblePenColor(FGrid, FGrid.Color() == clDefault ? clGray : FGrid.Color());
  const int every = FGrid.DrawEvery() <= 0 ? 1 : FGrid.DrawEvery();
  const TRect& r = FParenrUzedo->ChartRect;
  for (std::size_t i = FGrid.Centered() ? 1 : 0; i < Tick.size(); ++i) {
    if (i % static_cast<std::size_t>(every) != 0) continue;
    const int p = FGrid.Centered() ? static_cast<int>(Round((Tick[i] + Tick[i - 1]) * 0.5L)) : Tick[i];
    // No grid line covers the ends of the axis.
    if (IStartPos < p && p < IEndPos) GridLine(c, *this, r, p);
  }
  c.EndElement();
}

void RUzedoAxis::DrawMinorTicks(const TDodPen& Pen, bool AsGrid) {
  if (Tick.empty() || !Pen.Visible()) return;
  TCanvas3D& c = FParenrUzedo->Canvas();
  c.BeginElement(AsGrid ? "MinorGrid" : "MinorTicks");
  c.AssignVisiblePen(Pen);
  const int wall = FParenrUzedo->WallSize(*this);
  // Ticks start beyond the axis line's width even when the line itself is hidden.
  const int lineWidth = FAxis.Width();
  const TRect& r = FParenrUzedo->ChartRect;
  const int n = FMinorTickCount;
  auto mark = [&](int p) {
    if (!(IStartPos < p && p < IEndPos)) return;
    if (AsGrid)
      GridLine(c, *this, r, p);
    else
      TickLine(c, *this, wall, lineWidth, p, 1, FMinorTickLength);
  };
  auto offset = [n](int d, int j) { return static_cast<int>(Round(j * (static_cast<long double>(d) / (n + 1)))); };
  for (std::size_t i = 1; i < Tick.size(); ++i) {
    const int d = Tick[i] - Tick[i - 1];
    for (int j = 1; j <= n; ++j) mark(Tick[i] - offset(d, j));
  }
  // The first step also fills the space beyond the first and the last label.
  if (Tick.size() >= 2) {
    const int d0 = Tick[1] - Tick[0];
    for (int j = 1; j <= n; ++j) {
      mark(Tick.front() - offset(d0, j));
      mark(Tick.back() + offset(d0, j));
    }
  }
  c.EndElement();
}

// ---- labels ----------------------------------------------------------------------------

void RUzedoAxis::DrawLabels() {
  TCanvas3D& c = FParenrUzedo->Canvas();
  c.BeginElement("Labels");
  // The second row of alternate labels stands beyond the first, as deep as the room kept
  // for one row.
  const int secondRow = FLabels.Alternate() ? LabelsDepth() / 2 : 0;
  for (int i = 0; i < FItems.Count(); ++i) {
    const TAxisItem& item = FItems[i];
    const bool inRange =
        (item.FValue >= IMinimum && item.FValue <= IMaximum) || SameValue(item.FValue, IMinimum);
    if (!inRange && !FItems.IDrawAll) continue;
    const bool hovered = i == FItems.HoverIndex;
    // Every second label stands one label further out.
    int across = FPosLabels;
    if (FLabels.Alternate() && i % 2 == 1) across = InflateAxisPos(across, secondRow);
    FItems.SetBounds(i, FHorizontal ? DrawAxisLabel(item.FLabelPos, across, item.FText, hovered)
                                    : DrawAxisLabel(across, item.FLabelPos, item.FText, hovered));
  }
  c.EndElement();
}

void RUzedoAxis::DrawLabelBox(const TRect& TextBox) {
  // The room the layout gave an opaque label holds its frame on every side and its
  // shadow beyond: the box grows by the frame, the shadow falls behind it.
  const TAxisLabelsFormat& f = FLabelsFormat;
  TCanvas3D& c = FParenrUzedo->Canvas();
  const int frame = f.Frame().Visible() ? f.Frame().Width() : 0;
  const TRect box{TextBox.Left - frame, TextBox.Top - frame, TextBox.Right + frame, TextBox.Bottom + frame};
  TDodBrush fill;
  fill.SetStyle(bsSolid);
  if (f.Shadow().Visible() && (f.Shadow().HorizSize() != 0 || f.Shadow().VertSize() != 0)) {
    c.AssignBrush(fill, f.Shadow().Color(), clNone);
    c.FillRect({box.Left + f.Shadow().HorizSize(), box.Top + f.Shadow().VertSize(),
                box.Right + f.Shadow().HorizSize(), box.Bottom + f.Shadow().VertSize()});
  }
  c.AssignBrush(fill, f.Color(), clNone);
  c.FillRect(box);
  if (frame > 0) {
    TDodBrush clear;
    clear.SetStyle(bsClear);
    c.AssignBrush(clear, clNone, clNone);
    c.AssignVisiblePen(f.Frame());
    c.Rectangle(box);
  }
}

TRect RUzedoAxis::DrawAxisLabel(int x, int y, const std::string& GivenText, bool Hovered) {
  TCanvas3D& c = FParenrUzedo->Canvas();
  const TDodFont& font = LabelsFont();
  std::string Text = GivenText;
  if (OnDrawLabel) {
    bool draw = true;
    OnDrawLabel(this, x, y, Text, draw);
    if (!draw) return {};
  }
  // An opaque box's frame stands between the labels' line and the text.
  if (!FLabelsFormat.Transparent() && FLabelsFormat.Frame().Visible()) {
    if (FHorizontal)
      y = InflateAxisPos(y, FLabelsFormat.Frame().Width());
    else
      x = InflateAxisPos(x, FLabelsFormat.Frame().Width());
  }
  const int h = FontHeight(font);
  // Alignment codes: 0 left, 2 right, 6 centred; 8 more means the text stands above y.
  int code = FHorizontal ? (FOtherSide ? 14 : 6) : (FOtherSide ? 0 : 2);
  if (FLabels.Align() == alCenter) {
    code = 6;
    if (FHorizontal)
      y = InflateAxisPos(y, LabelsDepth() / 2);
    else
      x = InflateAxisPos(x, LabelsDepth() / 2);
  } else if (FLabels.Align() == alOpposite && !FHorizontal) {
    x = InflateAxisPos(x, LabelsDepth());
    code = FOtherSide ? 2 : 0;
  }
  const std::vector<std::string> lines = SplitLines(Text);
  const int count = static_cast<int>(lines.size());
  std::vector<int> widths;
  int w = 0;
  for (const std::string& line : lines) {
    widths.push_back(TextWidth(font, line));
    w = std::max(w, widths.back());
  }
  const int angle = FLabels.Angle();
  if (angle != 0) {
    // A turned label: its box stands against the labels' line, centred on the tick,
    // as deep as the layout measured it.
    c.AssignFont(font);
    if (Hovered && FParenrUzedo->Hover().Visible()) c.Font().SetColor(FParenrUzedo->Hover().Font().Color());
    c.Brush().SetStyle(bsClear);
    c.SetBackMode(cbmTransparent);
    const TTurnedText t(w, h * count, angle);
    double cx = x, cy = y;
    if (FHorizontal)
      cy = FOtherSide ? y - t.BoxH * 0.5 : y + t.BoxH * 0.5;
    else
      cx = FOtherSide ? x + t.BoxW * 0.5 : x - t.BoxW * 0.5;
    if (!FLabelsFormat.Transparent()) {
      DrawLabelBox(t.Box(cx, cy));
      c.Brush().SetStyle(bsClear);
    }
    DrawTurnedLines(lines, widths, w, h, angle, cx, cy);
    return t.Box(cx, cy);
  }
  int top = y;
  if (!FHorizontal) top = y - h / 2 - static_cast<int>(Round(h * 0.5L * (count + 1))) + h;
  if (code >= 8) {
    top -= h * count;
    code -= 8;
  }
  int left = x;
  if (code == 2) left = x - w;
  else if (code == 6) left = x - w / 2;
  // The box is as wide as the widest line; every line is centred in it.
  if (!FLabelsFormat.Transparent()) DrawLabelBox(TRect{left, top, left + w, top + h * count});
  c.AssignFont(font);
  if (Hovered && FParenrUzedo->Hover().Visible()) c.Font().SetColor(FParenrUzedo->Hover().Font().Color());
  c.Brush().SetStyle(bsClear);
  c.SetBackMode(cbmTransparent);
  const unsigned oldAlign = c.TextAlign();
  c.SetTextAlign(taLeft | taTop);
  for (int i = 0; i < count; ++i)
    if (!lines[static_cast<std::size_t>(i)].empty())
      c.TextOut(left + (w - widths[static_cast<std::size_t>(i)]) / 2, top + i * h, lines[static_cast<std::size_t>(i)]);
  c.SetTextAlign(oldAlign);
  return TRect{left, top, left + w, top + h * count};
}

bool RUzedoAxis::TrackLabelsHover(int X, int Y) {
  const int index = IsVisible && ILabelsShown ? FItems.ItemAt(X, Y) : -1;
  SetLabelsHoverIndex(index);
  return index != -1;
}

void RUzedoAxis::SetLabelsHoverIndex(int Index) {
  if (FItems.HoverIndex == Index) return;
  FItems.HoverIndex = Index;
  if (FParenrUzedo && FParenrUzedo->Hover().Visible()) FParenrUzedo->Invalidate();
}

}  // namespace rz
