/*
 * Tests the chart panel as it draws in a headless host. It covers the panel's defaults, the chart
 * rectangle its layout leaves inside border, bevels, shadow and margins, when repaints are asked
 * and done, and the pixels of its background. PanelOnForm shows a panel on a form at (88, 80).
 * host.PaintIfRequested paints only when a repaint was asked and returns whether it did, which
 * lets the tests see exactly which changes ask one. TErasingPanel forces the erase on every
 * picture, so its output serves as the reference for the panel that may skip it.
 */
#include <gtest/gtest.h>

#include "chart/canvas/DodCanvas3D.h"
#include "chart/panel/CustomDodPanelExtended.h"
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/device/DeviceBitmap.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/FormValue.h"

using namespace rz;

namespace {

// The panel with the background step of a picture and nothing else.
class TBackgroundPanel : public TCustomDodPanelExtended {
 public:
  using TCustomDodPanelExtended::TCustomDodPanelExtended;

 protected:
  // Drawing is cut down to DrawPanel, so each picture holds only the background, bevels and
  // border.
  void InternalDraw(const TRect& Bounds) override { DrawPanel(Bounds); }
};

// The same, erasing the bounds first on every picture.
class TErasingPanel : public TBackgroundPanel {
 public:
  using TBackgroundPanel::TBackgroundPanel;

 protected:
  // False makes the panel erase its bounds on every picture.
  bool FillCoversBounds() const override { return false; }
};

// The panel alone: it paints its background and bevels and keeps the chart rectangle
// of its own layout (nothing takes space from it).
struct PanelOnForm {
  // The default 497x250 panel fits inside the 624x441 form; AlwaysErase chooses TErasingPanel.
  explicit PanelOnForm(int W = 497, int H = 250, bool AlwaysErase = false) {
    form = new TForm(nullptr);
    form->SetBounds(0, 0, 624, 441);
    form->SetColor(clBtnFace);
    panel = AlwaysErase ? new TErasingPanel(form) : new TBackgroundPanel(form);
    panel->SetParent(form);
    panel->SetBounds(88, 80, W, H);
    host.ShowForm(form);
  }
  ~PanelOnForm() { delete form; }
  // Adds the panel's position on the form, so x and y are panel coordinates.
  TColor At(int x, int y) { return PixelToColor(host.Frame().Pixels().At(88 + x, 80 + y)); }

  THeadlessHost host;
  TForm* form;
  TCustomDodPanelExtended* panel;
};

}  // namespace

TEST(Panel, NewPanelDefaults) {
  TCustomDodPanelExtended p(nullptr);
  EXPECT_EQ(p.Width(), 400);
  EXPECT_EQ(p.Height(), 250);
  EXPECT_TRUE(p.TabStop());
  EXPECT_EQ(p.Margins(), (TRect{3, 4, 3, 4}));
  EXPECT_EQ(p.MarginUnits(), muPercent);
  EXPECT_TRUE(p.View3D());
  EXPECT_TRUE(p.AutoRepaint());
  EXPECT_FALSE(p.Border().Visible());
  EXPECT_EQ(p.AllowPanning(), pmBoth);
  EXPECT_EQ(p.ScrollMouseButton(), mbRight);
  EXPECT_EQ(p.ZoomWheel(), pmwNone);
  EXPECT_FALSE(p.ControlStyle().Contains(csSetCaption));
  EXPECT_FALSE(p.ControlStyle().Contains(csParentBackground));
  EXPECT_TRUE(p.BufferedDisplay());
  EXPECT_EQ(p.PrintMargins, (TRect{15, 15, 15, 15}));
}

// Percent margins of 3 and 4 give 14 (497 * 3 % truncated) and 10 (250 * 4 %), plus the border
// size of 1. That makes left 15, top 11, right 497-15 = 482 and bottom 250-11 = 239; the centre
// (15+482)/2 = 248 is truncated.
TEST(Panel, ChartRectOfTheProgramsChart) {
  PanelOnForm f;
  EXPECT_EQ(f.panel->ChartBounds(), (TRect{0, 0, 497, 250}));
  EXPECT_EQ(f.panel->BorderSize(), 1);
  EXPECT_EQ(f.panel->ChartRect, (TRect{15, 11, 482, 239}));
  EXPECT_EQ(f.panel->ChartWidth(), 467);
  EXPECT_EQ(f.panel->ChartHeight(), 228);
  EXPECT_EQ(f.panel->ChartXCenter(), 248);
  EXPECT_EQ(f.panel->ChartYCenter(), 125);
  // The unit change only asks for a repaint, and ChartRect is laid out again during the paint,
  // which is why the test paints before reading it; pixel margins then give 3+1, 4+1, 497-4 and
  // 250-5.
  f.panel->SetMarginUnits(muPixels);
  ASSERT_TRUE(f.host.PaintIfRequested());
  EXPECT_EQ(f.panel->ChartRect, (TRect{4, 5, 493, 245}));
}

TEST(Panel, BorderAndEffectsTakeTheirRoom) {
  PanelOnForm f;
  f.panel->SetMarginUnits(muPixels);
  f.panel->Border().SetVisible(true);
  f.panel->Border().SetWidth(2);
  f.panel->SetBevelInner(bvLowered);
  ASSERT_TRUE(f.host.PaintIfRequested());
  // border 2 + two bevels of 1 + margins in pixels
  EXPECT_EQ(f.panel->ChartRect, (TRect{4 + 3, 4 + 4, 497 - 4 - 3, 250 - 4 - 4}));
  f.panel->Shadow().SetHorizSize(5);
  f.panel->Shadow().SetVertSize(-2);
  ASSERT_TRUE(f.host.PaintIfRequested());
  // A horizontal size of 5 takes 5 from the right, while a vertical size of -2 takes 2 from the
  // top, so a negative size moves the room to the opposite side.
  EXPECT_EQ(f.panel->ChartRect, (TRect{7, 8 + 2, 490 - 5, 242}));
}

// Left and top are raised to 0; when left or top passes right or bottom, right or bottom becomes
// left+1 or top+1. An equal pair is left alone, with a width of 0.
TEST(Panel, ReCalcWidthHeightKeepsTheRectangleInsideAndNonEmpty) {
  struct Case {
    TRect In, Out;
  } cases[] = {
      {{-5, -3, 100, 50}, {0, 0, 100, 50}},  // raised to the bounds
      {{60, 10, 40, 50}, {60, 10, 61, 50}},  // left past right
      {{10, 60, 40, 50}, {10, 60, 40, 61}},  // top past bottom
      {{30, 30, 30, 30}, {30, 30, 30, 30}},  // an equal pair stays
  };
  PanelOnForm f;
  for (const Case& c : cases) {
    f.panel->ChartRect = c.In;
    f.panel->ReCalcWidthHeight();
    EXPECT_EQ(f.panel->ChartRect, c.Out);
    EXPECT_EQ(f.panel->ChartWidth(), c.Out.Width());
  }
  // Left -3 is raised to 0 before the centre is taken.
  f.panel->ChartRect = TRect{-3, 0, 10, 7};
  f.panel->ReCalcWidthHeight();
  EXPECT_EQ(f.panel->ChartXCenter(), 5);  // (0 + 10) / 2
  EXPECT_EQ(f.panel->ChartYCenter(), 3);  // 7 / 2 truncated
}

TEST(Panel, ASettingWrittenWithItsValueCausesNoRepaint) {
  PanelOnForm f;
  // Each setter here writes the value the panel already holds.
  f.panel->SetMarginLeft(3);
  f.panel->SetMarginUnits(muPercent);
  f.panel->SetView3D(true);
  f.panel->Border().SetVisible(false);
  EXPECT_FALSE(f.host.PaintIfRequested());
  f.panel->SetMarginLeft(4);
  EXPECT_TRUE(f.host.PaintIfRequested());
}

// Setters only ask for a repaint, and drawing waits for the host, so four changes add one picture
// and the next request finds nothing to paint.
TEST(Panel, ManyChangesBeforeAPaintCostOnePicture) {
  PanelOnForm f;
  const int pictures = f.panel->PaintCount();
  f.panel->SetMarginLeft(5);
  f.panel->SetMarginTop(6);
  f.panel->Border().SetColor(clRed);
  f.panel->SetView3D(false);
  EXPECT_EQ(f.panel->PaintCount(), pictures);  // nothing draws inside a change
  EXPECT_TRUE(f.host.PaintIfRequested());
  EXPECT_FALSE(f.host.PaintIfRequested());
  EXPECT_EQ(f.panel->PaintCount(), pictures + 1);
}

TEST(Panel, APaintWithACleanCanvasCopiesTheBufferAndDrawsNothing) {
  PanelOnForm f;
  const int pictures = f.panel->PaintCount();
  const int copies = f.panel->BufferCopyCount();
  const TColor before = f.At(100, 100);
  // Exposing without any change copies the buffered picture to the screen and does not draw it
  // again.
  f.host.Expose();
  EXPECT_EQ(f.panel->PaintCount(), pictures);
  EXPECT_EQ(f.panel->BufferCopyCount(), copies + 1);
  EXPECT_EQ(f.At(100, 100), before);
}

TEST(Panel, AutoRepaintOffSuppressesRepaintRequests) {
  PanelOnForm f;
  f.panel->SetAutoRepaint(false);
  // With AutoRepaint off, a real change asks for no repaint; an explicit Invalidate after turning
  // it back on does.
  f.panel->SetMarginLeft(9);
  EXPECT_FALSE(f.host.PaintIfRequested());
  f.panel->SetAutoRepaint(true);
  f.panel->Invalidate();
  EXPECT_TRUE(f.host.PaintIfRequested());
}

TEST(Panel, BackgroundFillsEveryPixelAndTheRaisedBevelFramesIt) {
  PanelOnForm f(60, 40);
  f.panel->SetColor(clWhite);
  f.panel->SetBevelOuter(bvNone);
  ASSERT_TRUE(f.host.PaintIfRequested());
  // The fill reaches the last column and row (the rectangle grows by one).
  EXPECT_EQ(f.At(59, 39), clWhite);
  EXPECT_EQ(f.At(0, 0), clWhite);
  f.panel->SetColor(clBtnFace);
  f.panel->SetBevelOuter(bvRaised);
  ASSERT_TRUE(f.host.PaintIfRequested());
  // A raised bevel is white above and to the left and A0A0A0 below and to the right, with the
  // panel colour reading F0F0F0 just inside it.
  EXPECT_EQ(f.At(0, 0), clWhite);                     // white above and left
  EXPECT_EQ(f.At(59, 39), RGBColor(0xA0, 0xA0, 0xA0));  // grey below and right
  EXPECT_EQ(f.At(59, 0), RGBColor(0xA0, 0xA0, 0xA0));
  EXPECT_EQ(f.At(1, 1), RGBColor(0xF0, 0xF0, 0xF0));
  f.panel->SetBevelOuter(bvLowered);
  ASSERT_TRUE(f.host.PaintIfRequested());
  EXPECT_EQ(f.At(0, 0), RGBColor(0xA0, 0xA0, 0xA0));
  EXPECT_EQ(f.At(59, 39), clWhite);
}

// The erase under the panel is left out only where the fill paints over all of it: every
// look gives the pixels of erasing first. The first picture is red, so a pixel the
// second one misses keeps a colour that shows.
TEST(Panel, LeavingOutTheEraseChangesNoPixel) {
  // Each look pairs a name with a function that applies its settings to a panel.
  struct TLook {
    const char* Name;
    void (*Set)(TCustomDodPanelExtended&);
  };
  const TLook looks[] = {
      {"plain colour", [](TCustomDodPanelExtended& p) { p.SetColor(clYellow); }},
      {"bevels", [](TCustomDodPanelExtended& p) { p.SetBevelInner(bvLowered); p.SetBevelWidth(3); }},
      {"border", [](TCustomDodPanelExtended& p) { p.Border().SetVisible(true); }},
      {"wide border", [](TCustomDodPanelExtended& p) { p.Border().SetVisible(true); p.Border().SetWidth(4); }},
      {"rounded", [](TCustomDodPanelExtended& p) { p.SetBorderRound(9); }},
      {"gradient", [](TCustomDodPanelExtended& p) { p.Gradient().SetVisible(true); }},
      {"shadow", [](TCustomDodPanelExtended& p) { p.Shadow().SetVisible(true); p.Shadow().SetSize(4); }},
      {"emboss", [](TCustomDodPanelExtended& p) { p.Emboss().SetVisible(true); p.Emboss().SetSize(3); }},
      {"no colour", [](TCustomDodPanelExtended& p) { p.SetColor(clNone); }},
      {"translucent colour", [](TCustomDodPanelExtended& p) { p.SetColor(0x8000FFFFu); }},
      {"parent's colour", [](TCustomDodPanelExtended& p) { p.SetParentColor(true); }},
  };
  for (const TLook& look : looks) {
    SCOPED_TRACE(look.Name);
    // fast may skip the erase where the fill covers the bounds, while exact always erases.
    PanelOnForm fast(60, 40), exact(60, 40, true);
    for (PanelOnForm* f : {&fast, &exact}) {
      // The blue form and the red first picture make any pixel that the second picture misses
      // stand out.
      f->form->SetColor(clBlue);
      f->panel->SetColor(clRed);
      ASSERT_TRUE(f->host.PaintIfRequested());
      f->panel->SetColor(clGreen);
      look.Set(*f->panel);
      f->panel->Invalidate();
      ASSERT_TRUE(f->host.PaintIfRequested());
    }
    // The picture itself, before any window region cuts its corners off.
    auto picture = [](PanelOnForm& f) -> const TDeviceBitmap& {
      return static_cast<TDodCanvas3D&>(f.panel->Canvas()).Bitmap()->Pixels();
    };
    const TDeviceBitmap &a = picture(fast), &b = picture(exact);
    ASSERT_EQ(a.Width(), b.Width());
    ASSERT_EQ(a.Height(), b.Height());
    // ASSERT stops at the first differing pixel and reports its coordinates.
    for (int y = 0; y < a.Height(); ++y)
      for (int x = 0; x < a.Width(); ++x) ASSERT_EQ(a.At(x, y), b.At(x, y)) << x << ", " << y;
  }
}

TEST(Panel, UnknownCanvasNameGivesTheDeviceCanvasAndIsKeptUntilACanvasIsSet) {
  TCustomDodPanelExtended p(nullptr);
  // No option file in the test configuration: the built-in name.
  EXPECT_EQ(p.DefaultCanvas(), "TGDIPlusCanvas");
  // The canvas actually made is TDodCanvas3D, whatever the name says, and Loaded leaves the name
  // as it is.
  EXPECT_EQ(p.Canvas().ClassName(), "TDodCanvas3D");
  p.Loaded();
  EXPECT_EQ(p.DefaultCanvas(), "TGDIPlusCanvas");
  TCanvas3D* before = &p.Canvas();
  p.SetDefaultCanvas("TDodCanvas3D");
  // ChooseCanvas keeps a canvas that is already of the named class.
  p.ChooseCanvas();
  EXPECT_EQ(&p.Canvas(), before);  // already of that class: kept
  p.SetDefaultCanvas("Whatever");
  // Setting a canvas overwrites DefaultCanvas with that canvas's class name, so "Whatever" is
  // dropped.
  p.SetInternalCanvas(std::make_unique<TDodCanvas3D>());
  EXPECT_EQ(p.DefaultCanvas(), "TDodCanvas3D");
  p.SetInternalCanvas(nullptr);  // ignored
  EXPECT_TRUE(p.HasCanvas());
}

TEST(Panel, StoredSettingsOfThePanel) {
  TCustomDodPanelExtended p(nullptr);
  // ReadProperty returns true for names it knows and false otherwise, and dotted names reach
  // sub-objects such as Zoom.
  EXPECT_TRUE(p.ReadProperty("DefaultCanvas", TFormValue::String("TGDIPlusCanvas")));
  EXPECT_EQ(p.Canvas().ClassName(), "TDodCanvas3D");  // recorded only
  // BorderStyle has no field of its own; bsSingle and bsNone switch the visibility of Border.
  EXPECT_TRUE(p.ReadProperty("BorderStyle", TFormValue::Ident("bsSingle")));
  EXPECT_TRUE(p.Border().Visible());
  EXPECT_TRUE(p.ReadProperty("BorderStyle", TFormValue::Ident("bsNone")));
  EXPECT_FALSE(p.Border().Visible());
  EXPECT_TRUE(p.ReadProperty("View3D", TFormValue::Boolean(false)));
  EXPECT_FALSE(p.View3D());
  EXPECT_TRUE(p.ReadProperty("MarginUnits", TFormValue::Ident("muPixels")));
  EXPECT_EQ(p.MarginUnits(), muPixels);
  EXPECT_TRUE(p.ReadProperty("Zoom.MinimumPixels", TFormValue::Integer(20)));
  EXPECT_EQ(p.Zoom().MinimumPixels(), 20);
  EXPECT_FALSE(p.ReadProperty("NoSuchSetting", TFormValue::Integer(1)));
}

TEST(Panel, ZoomAndScrollSettingsStartAsTheMouseHandlingExpects) {
  TCustomDodPanelExtended p(nullptr);
  const TDodZoom& z = p.Zoom();
  EXPECT_TRUE(z.Allow());
  EXPECT_EQ(z.MinimumPixels(), 16);
  EXPECT_EQ(z.MouseButton(), mbLeft);
  EXPECT_EQ(z.Direction(), tzdBoth);
  EXPECT_EQ(z.MouseWheel(), pmwNone);
  EXPECT_FALSE(z.HasPen());
  EXPECT_EQ(p.Zoom().Pen().Width(), 3);
  EXPECT_EQ(p.Zoom().Pen().Color(), clSilver);
  EXPECT_EQ(p.Zoom().Brush().Style(), bsClear);
  EXPECT_FALSE(p.Panning().InsideBounds());
  EXPECT_EQ(p.Panning().MouseWheel(), pmwNormal);
  TZoomPanning d;
  // Check orders the corners: X0 30 and X1 10 swap, while Y already runs from 40 to 50.
  d.Activate(30, 40);
  d.X1 = 10;
  d.Y1 = 50;
  d.Check();
  EXPECT_EQ((TRect{d.X0, d.Y0, d.X1, d.Y1}), (TRect{10, 40, 30, 50}));
}
