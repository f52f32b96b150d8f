// The chart's titles: lines and text kept in step, placement against the chart rectangle
// and the room they take, hit tests, drawing, and their stored settings.
#include <gtest/gtest.h>

#include "chart/legend/ChartLegend.h"
#include "chart/titles/ChartTitle.h"
#include "platform/device/Graphics.h"
#include "platform/vcl/FormValue.h"
#include "tests/chart/core/ChartTestUtil.h"

namespace rz::test {
namespace {

// Without axes and legend nothing but the titles takes room, so the chart rectangle after a
// picture is what the titles left. The panel's margins and bevel leave (15, 11, 482, 239).
constexpr TRect kPanelRect{15, 11, 482, 239};

// The chart is built with its axes off, its titles registered and its legend hidden, so titles are
// the only blocks that take room from the chart rectangle.
struct TTitleChart : TChartOnForm {
  TTitleChart() : TChartOnForm(1) {
    RegisterChartTitles();
    chart->SetAxisVisible(false);
    // The legend would take its width first; these charts measure the titles alone.
    if (RUzedoLegend* legend = AsChartLegend(&chart->LegendPart())) legend->SetVisible(false);
  }
  // Reading a kind's part through TitlePart creates that title, as the empty foot case further
  // down relies on.
  RUzedoTitle& Title(TChartTitleKind Kind = tkTitle) { return *AsChartTitle(&chart->TitlePart(Kind)); }
  // Draws a new picture now.
  void Repaint() {
    // Invalidating first makes Paint draw a new picture even when nothing changed, since Paint
    // returns false when it has nothing to draw.
    chart->Invalidate();
    Paint();
  }
  // TextWidth and FontHeight load the title's font into the chart canvas before measuring, so the
  // results match what the title draws.
  int TextWidth(RUzedoTitle& T, const std::string& S) {
    chart->Canvas().AssignFont(T.Font());
    return chart->Canvas().TextWidth(S);
  }
  int FontHeight(RUzedoTitle& T) {
    chart->Canvas().AssignFont(T.Font());
    return chart->Canvas().FontHeight();
  }
  // Border width plus 2 % of the panel width: how close a block may come to the sides.
  int SideMargin() const { return chart->BorderSize() + 10; }
  // Pixel reads the host frame's bitmap at the fixed offset (88, 80) from the given point and
  // turns it into a colour.
  TColor Pixel(int x, int y) { return PixelToColor(host.Frame().Pixels().At(88 + x, 80 + y)); }
};

// A list of lines is joined with CRLF, and setting the text splits it back into lines. Caption is
// the first line, and SetCaption replaces all lines with one line, or with none when the caption
// is empty.
TEST(ChartTitle, LinesAndTextStayInStep) {
  TTitleChart f;
  RUzedoTitle& t = f.Title();
  t.SetText({"One", "Two"});
  EXPECT_EQ(t.TCustomTextShape::Text(), "One\r\nTwo");
  // CRLF, a lone CR and a lone LF each end a line, so this string gives four lines.
  t.TCustomTextShape::SetText("A\r\nB\rC\nD");
  EXPECT_EQ(t.Text().Strings(), (std::vector<std::string>{"A", "B", "C", "D"}));
  EXPECT_EQ(t.Caption(), "A");
  t.SetCaption("RUzedo");
  EXPECT_EQ(t.Text().Strings(), std::vector<std::string>{"RUzedo"});
  EXPECT_EQ(t.TCustomTextShape::Text(), "RUzedo");
  t.SetCaption("");
  EXPECT_TRUE(t.Text().Empty());
  EXPECT_EQ(t.Caption(), "");
  t.Text().Add("x");
  // Clear leaves no lines, so index 0 throws.
  t.Clear();
  EXPECT_EQ(t.TCustomTextShape::Text(), "");
  EXPECT_THROW(t.Text()[0], EArgumentOutOfRangeException);
  // Every change of the lines repaints the chart once.
  f.Paint();
  t.Text().Add("new");
  // The earlier Paint took the pending picture, so this true comes from the single Add and the
  // false after it shows no second repaint.
  EXPECT_TRUE(f.Paint());
  EXPECT_FALSE(f.Paint());
}

TEST(ChartTitle, DefaultsOfTitleAndFoot) {
  TTitleChart f;
  RUzedoTitle& t = f.Title();
  EXPECT_EQ(t.Alignment(), TAlignment::taCenter);
  EXPECT_EQ(t.TextAlignment(), TAlignment::taCenter);
  EXPECT_FALSE(t.IsTextAlignmentStored());
  EXPECT_TRUE(t.Transparent());
  EXPECT_FALSE(t.IsTransparentStored());
  EXPECT_EQ(t.Font().Color(), clBlue);
  EXPECT_FALSE(t.Font().IsColorStored());
  EXPECT_TRUE(t.AdjustFrame());
  EXPECT_EQ(t.VertMargin(), 5);
  EXPECT_TRUE(t.IOnTop);
  // The foot is a separate class, with its own colour, italic style and place below the chart.
  RUzedoTitle& foot = f.Title(tkFoot);
  EXPECT_EQ(foot.ClassName(), "RUzedoFootTitle");
  EXPECT_FALSE(foot.IOnTop);
  EXPECT_EQ(foot.Font().Color(), clRed);
  EXPECT_TRUE(foot.Font().Style().Contains(fsItalic));
  EXPECT_FALSE(foot.Font().IsStyleStored());
  EXPECT_FALSE(f.chart->HasTitle(tkSubTitle));
  EXPECT_FALSE(f.chart->HasTitle(tkSubFoot));
}

// ReadProperty on the part follows dotted paths into the title's text, font and margins, and
// returns false for an unknown name.
TEST(ChartTitle, StoredSettings) {
  TTitleChart f;
  TChartTitlePart& part = f.chart->TitlePart(tkTitle);
  EXPECT_TRUE(part.ReadProperty("Text.Strings", TFormValue::List({"RUzedo", "Second"})));
  EXPECT_TRUE(part.ReadProperty("VertMargin", TFormValue::Integer(8)));
  EXPECT_TRUE(part.ReadProperty("AdjustFrame", TFormValue::Boolean(false)));
  EXPECT_TRUE(part.ReadProperty("Font.Color", TFormValue::Ident("clGreen")));
  EXPECT_TRUE(part.ReadProperty("Margins.Left", TFormValue::Integer(3)));
  EXPECT_FALSE(part.ReadProperty("NoSuchThing", TFormValue::Integer(1)));
  RUzedoTitle& t = f.Title();
  EXPECT_EQ(t.Text().Strings(), (std::vector<std::string>{"RUzedo", "Second"}));
  EXPECT_EQ(t.VertMargin(), 8);
  EXPECT_FALSE(t.AdjustFrame());
  EXPECT_EQ(t.Font().Color(), clGreen);
  EXPECT_EQ(t.Margins().Left(), 3);
}

TEST(ChartTitle, PlacementAndRoomTaken) {
  struct Case {
    const char* Name;
    TChartTitleKind Kind;
    std::vector<std::string> Lines;
    TAlignment Align;
    int FrameWidth;  // 0: no visible frame
  };
  const Case cases[] = {
      {"centred", tkTitle, {"RUzedo"}, TAlignment::taCenter, 0},
      {"two lines", tkTitle, {"RUzedo", "Wider second line"}, TAlignment::taCenter, 0},
      {"wider than the chart", tkTitle, {std::string(120, 'W')}, TAlignment::taCenter, 0},
      {"left", tkTitle, {"RUzedo"}, TAlignment::taLeftJustify, 0},
      {"right", tkTitle, {"RUzedo"}, TAlignment::taRightJustify, 0},
      {"thick frame", tkTitle, {"RUzedo"}, TAlignment::taCenter, 3},
      {"thin frame", tkTitle, {"RUzedo"}, TAlignment::taCenter, 1},
      {"foot", tkFoot, {"Foot"}, TAlignment::taCenter, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TTitleChart f;
    RUzedoTitle& t = f.Title(c.Kind);
    t.SetText(c.Lines);
    t.SetAlignment(c.Align);
    t.Frame().SetVisible(c.FrameWidth > 0);
    if (c.FrameWidth > 0) t.Frame().SetWidth(c.FrameWidth);
    f.Repaint();

    // The box width is the widest measured line and its height is the line count times the font
    // height.
    int w = 0;
    for (const std::string& line : c.Lines) w = std::max(w, f.TextWidth(t, line));
    const int h = int(c.Lines.size()) * f.FontHeight(t);
    // Half the frame width is used only when the frame is wider than 1: a width of 3 gives 1, and
    // a width of 1 gives 0, so a thin frame shifts nothing.
    const int fr = c.FrameWidth > 1 ? c.FrameWidth / 2 : 0;
    const int m = f.SideMargin();
    // Centred means the panel centre (15+482)/2=248 minus half the width, never less than the side
    // margin. The 120-W line is wider than the chart, so it clamps to m.
    int left = std::max((kPanelRect.Left + kPanelRect.Right) / 2 - w / 2, m);
    if (c.Align == TAlignment::taLeftJustify) left = m;
    if (c.Align == TAlignment::taRightJustify) left = 497 - m - w;
    const TRect box = t.GetTitleRect();
    EXPECT_EQ(box.Left, left);
    EXPECT_EQ(box.Width(), w);
    EXPECT_EQ(box.Height(), h);
    TRect expected = kPanelRect;
    // The foot sits on the panel bottom less the frame, and the chart rectangle ends 5 (the
    // default VertMargin) plus the frame above it. A top title pushes the chart top down by the
    // same amounts below its box.
    if (c.Kind == tkFoot) {
      EXPECT_EQ(box.Bottom, kPanelRect.Bottom - fr);
      expected.Bottom = box.Top - fr - 5;
    } else {
      EXPECT_EQ(box.Top, kPanelRect.Top + fr);
      expected.Top = box.Bottom + 5 + fr;
    }
    EXPECT_EQ(f.chart->ChartRect, expected);
  }
}

// Each block below leaves the chart rectangle equal to the full panel rectangle.
TEST(ChartTitle, EmptyHiddenOrCustomPlacedBlocksTakeNoRoom) {
  {
    TTitleChart f;
    f.Title().SetCaption("");
    f.Title(tkFoot);  // created, never given text
    f.Repaint();
    EXPECT_EQ(f.chart->ChartRect, kPanelRect);
    EXPECT_FALSE(f.chart->HasTitle(tkSubTitle));
  }
  {
    TTitleChart f;
    f.Title().SetCaption("RUzedo");
    f.Title().SetVisible(false);
    f.Repaint();
    EXPECT_EQ(f.chart->ChartRect, kPanelRect);
  }
  {
    // Placed by the user: stays at Left/Top, is drawn (after the series), takes no room.
    TTitleChart f;
    RUzedoTitle& t = f.Title();
    t.SetCaption("RUzedo");
    // Setting Left and Top turns on CustomPosition. The box then keeps (30,100) with the width of
    // the text.
    t.SetLeft(30);
    t.SetTop(100);
    EXPECT_TRUE(t.CustomPosition());
    f.Repaint();
    EXPECT_EQ(f.chart->ChartRect, kPanelRect);
    EXPECT_EQ(t.GetTitleRect().Left, 30);
    EXPECT_EQ(t.GetTitleRect().Top, 100);
    EXPECT_EQ(t.GetTitleRect().Width(), f.TextWidth(t, "RUzedo"));
  }
}

TEST(ChartTitle, WithoutAdjustFrameTheBoxSpansThePanel) {
  TTitleChart f;
  RUzedoTitle& t = f.Title();
  t.SetCaption("RUzedo");
  t.SetAdjustFrame(false);
  f.Repaint();
  const int m = f.SideMargin();
  // Without AdjustFrame the box spans the panel between the side margins, starts at the panel top
  // 11 and is one line high.
  EXPECT_EQ(t.GetTitleRect(), (TRect{m, 11, 497 - m, 11 + f.FontHeight(t)}));
}

TEST(ChartTitle, ClickedIncludesTheEdges) {
  TTitleChart f;
  RUzedoTitle& t = f.Title();
  t.SetCaption("RUzedo");
  f.Repaint();
  const TRect b = t.GetTitleRect();
  // Clicked treats Right and Bottom as inside, and a hidden title never reports a click.
  EXPECT_TRUE(t.Clicked(b.Right, b.Bottom));
  EXPECT_TRUE(t.Clicked(TPoint{b.Left, b.Top}));
  EXPECT_FALSE(t.Clicked(b.Right + 1, b.Bottom));
  EXPECT_FALSE(t.Clicked(b.Left, b.Top - 1));
  t.SetVisible(false);
  EXPECT_FALSE(t.Clicked(b.Left + 1, b.Top + 1));
}

// Blue text inside the box and nowhere else above the chart rectangle; each line of a
// two-line title is centred on its own.
TEST(ChartTitle, DrawsItsLinesCentredInItsFontColour) {
  TTitleChart f;
  RUzedoTitle& t = f.Title();
  t.SetText({"RUzedo", "Wide second line"});
  f.Repaint();
  const TRect b = t.GetTitleRect();
  const int lineHeight = f.FontHeight(t);
  // Text pixels are recognised as strongly blue with little red, which matches the title's blue
  // default font.
  const auto isText = [&](TColor c) { return GetBValue(c) > 0xC0 && GetRValue(c) < 0x80; };
  for (int line = 0; line < 2; ++line) {
    int first = -1, last = -1;
    // In each line's band of rows, the leftmost and rightmost text pixels are found across the
    // whole width.
    for (int y = b.Top + line * lineHeight; y < b.Top + (line + 1) * lineHeight; ++y)
      for (int x = 0; x < 497; ++x)
        if (isText(f.Pixel(x, y))) {
          if (first < 0 || x < first) first = x;
          last = std::max(last, x);
        }
    ASSERT_GE(first, 0) << "line " << line;
    // The centre of the inked span must lie within 2 pixels of the box centre.
    EXPECT_LE(std::abs((first + last + 1) / 2 - (b.Left + b.Right) / 2), 2) << "line " << line;
    EXPECT_GE(first, b.Left);
    EXPECT_LE(last, b.Right);
  }
  // In the rows from 2 down to the chart top, no text colour may appear outside the box's rows. A
  // two-pixel strip at each side is left out of the scan.
  for (int y = 2; y < f.chart->ChartRect.Top; ++y)
    for (int x = 2; x < 495; ++x)
      if (y < b.Top || y >= b.Bottom) {
        EXPECT_FALSE(isText(f.Pixel(x, y))) << x << "," << y;
      }
}

}  // namespace
}  // namespace rz::test
