// Attribute objects: defaults, change notification, fractional sizes, shadows, hatches,
// gradients and the view options.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "chart/attributes/DodBlend.h"
#include "chart/attributes/DodBrush.h"
#include "chart/attributes/DodFont.h"
#include "chart/attributes/DodGradient.h"
#include "chart/attributes/DodPen.h"
#include "chart/attributes/DodShadow.h"
#include "chart/attributes/View3DOptions.h"
#include "platform/base/Rounding.h"
#include "platform/vcl/FormValue.h"

namespace rz {
namespace {

TEST(DodPenTest, NewPensHaveTheirDeclaredLook) {
  TDodPen pen;
  EXPECT_TRUE(pen.Visible());
  EXPECT_EQ(pen.Color(), clBlack);
  EXPECT_EQ(pen.Width(), 1);
  EXPECT_EQ(pen.Style(), psSolid);
  EXPECT_EQ(pen.EndStyle(), esRound);
  EXPECT_EQ(pen.JoinStyle(), jsRound);
  EXPECT_FALSE(pen.IsVisibleStored());
  EXPECT_FALSE(pen.HasFill());

  TDodHiddenPen hidden;
  EXPECT_FALSE(hidden.Visible());
  EXPECT_FALSE(hidden.IsVisibleStored());
  hidden.Show();
  EXPECT_TRUE(hidden.IsVisibleStored());

  EXPECT_EQ(TDarkGrayPen().Color(), TColor(0x808080));
  EXPECT_EQ(TWhitePen().Color(), TColor(0xFFFFFF));
}

// HalfWidth is the width halved and rounded down, so width 1 gives 0 and width 5 gives 2; a hidden
// pen reports 0 whatever its width.
TEST(DodPenTest, HalfWidth) {
  TDodPen pen;
  pen.SetWidth(1);
  EXPECT_EQ(pen.HalfWidth(), 0);
  pen.SetWidth(5);
  EXPECT_EQ(pen.HalfWidth(), 2);
  pen.Hide();
  EXPECT_EQ(pen.HalfWidth(), 0);
}

// Every write that changes a value tells the owner once; an equal write tells nothing.
TEST(ChangeNotificationTest, OneChangeOneNotificationEqualWritesNone) {
  // One counter is shared by all five objects, so each case's count covers every owner at once; it
  // is reset before each write so only that write is measured.
  int count = 0;
  auto counter = [&count] { ++count; };
  TDodPen pen(counter);
  TDodBrush brush(counter);
  TDodFont font(counter);
  TDodShadow shadow(counter);
  TDodGradient gradient(counter);

  struct TCase {
    const char* name;
    std::function<void()> write;
  };
  // The cases run in order on the same objects, so each first write must differ from the state the
  // earlier cases left (the shadow defaults of size 3 follow a size of 4, and 10.1 follows 10.25).
  // The nested parts (pen fill, brush gradient, font shadow, emboss, outline and brush) must pass
  // their change up to the owner's callback exactly once.
  const TCase cases[] = {
      {"pen colour", [&] { pen.SetColor(clRed); }},
      {"pen width", [&] { pen.SetWidth(3); }},
      {"pen visible", [&] { pen.SetVisible(false); }},
      {"pen end style", [&] { pen.SetEndStyle(esFlat); }},
      {"pen fill colour", [&] { pen.Fill().SetColor(clBlue); }},
      {"brush style", [&] { brush.SetStyle(bsClear); }},
      {"brush hatch", [&] { brush.SetHatchStyle(hsCross); }},
      {"brush gradient", [&] { brush.Gradient().SetVisible(true); }},
      {"font size float", [&] { font.SetSizeFloat(10.25); }},
      {"font size float, inexact fraction", [&] { font.SetSizeFloat(10.1); }},
      {"font name", [&] { font.SetName("Courier New"); }},
      {"font style", [&] { font.SetStyle({fsBold}); }},
      {"font shadow size", [&] { font.Shadow().SetSize(2); }},
      {"font emboss colour", [&] { font.Emboss().SetColor(clRed); }},
      {"font outline width", [&] { font.OutLine().SetWidth(2); }},
      {"font brush colour", [&] { font.Brush().SetColor(clRed); }},
      {"shadow size", [&] { shadow.SetSize(4); }},
      {"shadow defaults", [&] { shadow.SetShadowDefaults(true, clBlack, 3); }},
      {"gradient mid colour", [&] { gradient.SetMidColor(clRed); }},
      {"gradient end colour", [&] { gradient.SetEndColor(clBlue); }},
      {"gradient direction", [&] { gradient.SetDirection(gdLeftRight); }},
  };
  // Writing the same value a second time must compare equal to the stored state and send nothing,
  // including the size 10.1, which a double holds only approximately.
  for (const auto& c : cases) {
    count = 0;
    c.write();
    EXPECT_EQ(count, 1) << c.name << " (first write)";
    count = 0;
    c.write();
    EXPECT_EQ(count, 0) << c.name << " (equal write)";
  }
}

// Assign copies name, size, colour and the nested shadow and gradient, yet the owner hears of it
// only once; repeating it from the same source changes nothing and so sends nothing.
TEST(ChangeNotificationTest, AssignIsOneChangeAndNothingWhenEqual) {
  int count = 0;
  TDodFont font([&count] { ++count; });
  TDodFont source;
  source.SetName("Courier New");
  source.SetSizeFloat(12.5);
  source.SetColor(clRed);
  source.Shadow().SetSize(3);
  source.Brush().Gradient().SetVisible(true);

  font.Assign(source);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(font.Name(), "Courier New");
  EXPECT_DOUBLE_EQ(font.SizeFloat(), 12.5);
  EXPECT_EQ(font.Shadow().HorizSize(), 3);
  EXPECT_TRUE(font.Brush().IsGradientVisible());

  count = 0;
  font.Assign(source);
  EXPECT_EQ(count, 0);
}

// The count is reset after the gradient is made, so only the Assign is measured. Assigning from a
// brush that has no gradient removes the target's gradient object (HasGradient is false), not just
// hides it, as one change.
TEST(ChangeNotificationTest, BrushAssignDropsGradientTheSourceLacks) {
  int count = 0;
  TDodBrush brush([&count] { ++count; });
  brush.Gradient().SetVisible(true);
  count = 0;
  TDodBrush plain;
  brush.Assign(plain);
  EXPECT_EQ(count, 1);
  EXPECT_FALSE(brush.HasGradient());
}

// Inside the TNotifySuspend scope, writes take effect but are not reported, and leaving the scope
// sends no catch-up notification: the count is still 0 after the block.
TEST(ChangeNotificationTest, SuspendedObjectsStaySilent) {
  int count = 0;
  TDodPen pen([&count] { ++count; });
  {
    TNotifySuspend quiet(pen);
    pen.SetColor(clRed);
    pen.SetWidth(4);
  }
  EXPECT_EQ(count, 0);
  EXPECT_EQ(pen.Width(), 4);
}

// SetSizeFloat splits the value into an integer Size taken by rounding down and the SizeDecimals
// left over: 8.5 gives 8 and 0.5, and -1.5 gives -2 and 0.5 (rounding down, not truncating toward
// zero). SizeFloat puts them back together, and the float size counts as stored only when there is
// a fraction.
TEST(DodFontTest, FractionalSizes) {
  struct TCase {
    double write;
    int size;
    double decimals;
  };
  for (const TCase c : {TCase{8.5, 8, 0.5}, TCase{-1.5, -2, 0.5}, TCase{10, 10, 0}}) {
    TDodFont font;
    font.SetSizeFloat(c.write);
    EXPECT_EQ(font.Size(), c.size) << c.write;
    EXPECT_DOUBLE_EQ(font.SizeDecimals(), c.decimals) << c.write;
    EXPECT_DOUBLE_EQ(font.SizeFloat(), c.write) << c.write;
    EXPECT_EQ(font.IsSizeFloatStored(), c.decimals != 0) << c.write;
  }
}

// Height is the negative pixel height at 96 per inch, rounded half away from zero; a size of 9,
// for example, gives -round(12) = -12. Shadow, emboss and outline are made on first access:
// IsShadowVisible only asks, while Shadow() creates the part, visible by default.
TEST(DodFontTest, DefaultsAndLazyParts) {
  TDodFont font;
  EXPECT_EQ(font.Name(), DodDefaultFontName());
  EXPECT_EQ(font.Size(), DodDefaultFontSize());
  EXPECT_EQ(font.Height(), -int(RoundHalfAway(font.Size() * 96 / 72.0L)));
  EXPECT_EQ(font.Color(), clBlack);
  EXPECT_EQ(font.Brush().Color(), clBlack);
  EXPECT_EQ(font.Quality(), fqDefault);
  EXPECT_EQ(font.Charset(), 1);
  EXPECT_FALSE(font.HasShadow());
  EXPECT_FALSE(font.HasEmboss());
  EXPECT_FALSE(font.HasOutLine());
  EXPECT_FALSE(font.IsShadowVisible());  // asking does not create
  EXPECT_FALSE(font.HasShadow());
  EXPECT_TRUE(font.Shadow().Visible());
  EXPECT_FALSE(font.Emboss().Visible());
  EXPECT_EQ(font.Emboss().Direction(), sdLeftTop);
  EXPECT_FALSE(font.OutLine().Visible());
  EXPECT_TRUE(font.HasShadow() && font.HasEmboss() && font.HasOutLine());
}

// A new shadow is visible but has zero sizes, so ShouldDraw is false until a size is set.
// Horizontal -3 with vertical 2 gives Size 3, SetSize writes both directions, and hiding the
// shadow stops it from drawing again.
TEST(DodShadowTest, SizeAndDrawability) {
  TDodShadow s;
  EXPECT_TRUE(s.Visible());
  EXPECT_EQ(s.Color(), clSilver);
  EXPECT_EQ(s.Transparency(), 50);
  EXPECT_FALSE(s.ShouldDraw());  // sizes 0
  s.SetHorizSize(-3);
  s.SetVertSize(2);
  EXPECT_EQ(s.Size(), 3);
  EXPECT_TRUE(s.ShouldDraw());
  s.SetSize(4);
  EXPECT_EQ(s.HorizSize(), 4);
  EXPECT_EQ(s.VertSize(), 4);
  s.Hide();
  EXPECT_FALSE(s.ShouldDraw());
}

// With horizontal size 3 and vertical size 2, each direction moves the rectangle by those amounts:
// left-top gives (10-3, 20-2, 30-3, 40-2) = (7, 18, 27, 38), while sdCenter grows it on every side
// to (7, 18, 33, 42).
TEST(DodShadowTest, ShadowRectangleByDirection) {
  const TRect R{10, 20, 30, 40};
  struct TCase {
    TShadowDirection d;
    TRect expected;
  };
  const TCase cases[] = {
      {sdLeftTop, {7, 18, 27, 38}},     {sdLeftBottom, {7, 22, 27, 42}},
      {sdRightTop, {13, 18, 33, 38}},   {sdRightBottom, {13, 22, 33, 42}},
      {sdCenter, {7, 18, 33, 42}},
  };
  TDodShadow s;
  s.SetHorizSize(3);
  s.SetVertSize(2);
  for (const auto& c : cases) {
    s.SetDirection(c.d);
    EXPECT_EQ(s.ShadowRect(R), c.expected) << int(c.d);
  }
}

// SetShadowDefaults moves the baseline itself: black and size 3 become the defaults, so they are
// not stored. Only a later write that differs from them, such as red, counts as stored.
TEST(DodShadowTest, SetShadowDefaultsMovesTheStoredBaseline) {
  TDodShadow s;
  s.SetShadowDefaults(s.Visible(), clBlack, 3);
  EXPECT_EQ(s.Color(), clBlack);
  EXPECT_EQ(s.Size(), 3);
  EXPECT_FALSE(s.IsColorStored());
  EXPECT_FALSE(s.IsHorizSizeStored());
  s.SetColor(clRed);
  EXPECT_TRUE(s.IsColorStored());
}

// The brush starts with the default colour and no back colour. The first six hatch styles also set
// the matching classic Style; hsWeave lies past them and leaves Style at the last classic value,
// bsCross.
TEST(DodBrushTest, HatchStylesSetTheClassicStyleOnlyForTheFirstSix) {
  TDodBrush brush;
  EXPECT_EQ(brush.Color(), clDefault);
  EXPECT_EQ(brush.BackColor(), clNone);
  brush.SetHatchStyle(hsCross);
  EXPECT_EQ(brush.Style(), bsCross);
  brush.SetHatchStyle(hsWeave);
  EXPECT_EQ(brush.Style(), bsCross);
  brush.SetHatchStyle(hsForwardDiagonal);
  EXPECT_EQ(brush.Style(), bsFDiagonal);
}

// The 2 x 2 image with four pixels makes HasPicture true. Clear then drops both the picture and
// the gradient and sets bsClear, all as a single notification.
TEST(DodBrushTest, ClearDropsPictureAndGradient) {
  int count = 0;
  TDodBrush brush([&count] { ++count; });
  brush.Gradient().SetVisible(true);
  auto img = std::make_shared<TDodImage>();
  img->Width = img->Height = 2;
  img->Pixels.assign(4, 0);
  brush.Image().SetGraphic(img);
  EXPECT_TRUE(brush.HasPicture());
  count = 0;
  brush.Clear();
  EXPECT_EQ(count, 1);
  EXPECT_EQ(brush.Style(), bsClear);
  EXPECT_FALSE(brush.HasPicture());
  EXPECT_FALSE(brush.IsGradientVisible());
}

// The gradient's colours live in a list: by default two entries, white and yellow. Setting a mid
// colour inserts a third entry and clNone takes it out again; ResetColors restores the two
// defaults, with the end colour at offset 1.
TEST(DodGradientTest, ColoursComeFromTheList) {
  TDodGradient g;
  EXPECT_FALSE(g.Visible());
  EXPECT_EQ(g.StartColor(), clWhite);
  EXPECT_EQ(g.EndColor(), clYellow);
  EXPECT_EQ(g.MidColor(), clNone);
  EXPECT_FALSE(g.HasColors());
  g.SetMidColor(clRed);
  EXPECT_EQ(g.Colors().Count(), 3);
  EXPECT_EQ(g.MidColor(), clRed);
  EXPECT_EQ(g.StartColor(), clWhite);
  EXPECT_EQ(g.EndColor(), clYellow);
  g.SetMidColor(clNone);
  EXPECT_EQ(g.Colors().Count(), 2);
  g.SetStartColor(clBlue);
  g.ResetColors();
  EXPECT_EQ(g.Colors().Count(), 2);
  EXPECT_EQ(g.StartColor(), clWhite);
  EXPECT_EQ(g.Colors()[1].Offset, 1);
}

// Default view settings; SetPerspective limits 150 to 100, and a zoom text of -1 becomes ztManual.
// Together those two writes count one repaint.
TEST(View3DOptionsTest, LimitsAndEvents) {
  int repaints = 0;
  TView3DOptions o([&repaints] { ++repaints; });
  EXPECT_EQ(o.Elevation(), 345);
  EXPECT_EQ(o.OrthoAngle(), 45);
  EXPECT_TRUE(o.Orthogonal());
  EXPECT_EQ(o.Zoom(), 100);
  o.SetPerspective(150);
  EXPECT_EQ(o.Perspective(), 100);
  o.SetZoomText(-1);
  EXPECT_EQ(o.ZoomText(), ztManual);
  EXPECT_EQ(repaints, 1);

  // OnChangedZoom is called with the new zoom while Zoom() still answers the old 100. OnScrolled
  // fires on each offset change but not on the equal second write of 5, so the offsets 5, 5 and -2
  // give 2.
  int zoomSeen = 0, zoomBefore = 0, scrolled = 0;
  o.OnChangedZoom = [&](int z) {
    zoomSeen = z;
    zoomBefore = o.Zoom();
  };
  o.OnScrolled = [&] { ++scrolled; };
  o.SetZoom(150);
  EXPECT_EQ(zoomSeen, 150);
  EXPECT_EQ(zoomBefore, 100);  // told before the new value is stored
  o.SetHorizOffset(5);
  o.SetHorizOffset(5);
  o.SetVertOffset(-2);
  EXPECT_EQ(scrolled, 2);
}

// ReadProperty takes stored property names, with dotted names reaching nested parts. Height -16
// becomes Size 12 (16 x 72 / 96). An unknown name, at the top or nested, returns false, while a
// value of the wrong kind or an unknown identifier throws EFormValueError. The count of 4 covers
// Height, Style, Shadow.Size and Color.
TEST(StoredSettingsTest, NestedPropertiesReachTheirObjects) {
  int count = 0;
  TDodFont font([&count] { ++count; });
  EXPECT_TRUE(font.ReadProperty("Height", TFormValue::Integer(-16)));
  EXPECT_EQ(font.Size(), 12);
  EXPECT_TRUE(font.ReadProperty("Charset", TFormValue::Ident("DEFAULT_CHARSET")));
  EXPECT_TRUE(font.ReadProperty("Style", TFormValue::Set({"fsBold", "fsItalic"})));
  EXPECT_TRUE(font.Style().Contains(fsItalic));
  EXPECT_TRUE(font.ReadProperty("Shadow.Size", TFormValue::Integer(2)));
  EXPECT_EQ(font.Shadow().VertSize(), 2);
  EXPECT_TRUE(font.ReadProperty("Color", TFormValue::Ident("clRed")));
  EXPECT_EQ(font.Color(), clRed);
  EXPECT_EQ(count, 4);  // Charset was already the default character set
  EXPECT_FALSE(font.ReadProperty("Nonsense", TFormValue::Integer(1)));
  EXPECT_FALSE(font.ReadProperty("Nonsense.Width", TFormValue::Integer(1)));
  EXPECT_THROW(font.ReadProperty("Name", TFormValue::Integer(1)), EFormValueError);

  TDodPen pen;
  EXPECT_TRUE(pen.ReadProperty("Style", TFormValue::Ident("psDash")));
  EXPECT_EQ(pen.Style(), psDash);
  EXPECT_TRUE(pen.ReadProperty("Fill.Gradient.Visible", TFormValue::Boolean(true)));
  EXPECT_TRUE(pen.IsGradientVisible());
  EXPECT_THROW(pen.ReadProperty("EndStyle", TFormValue::Ident("esPointy")), EFormValueError);

  TView3DOptions options;
  EXPECT_TRUE(options.ReadProperty("Zoom", TFormValue::Integer(80)));
  EXPECT_EQ(options.Zoom(), 80);
}

// AlphaFor maps a transparency percentage onto 0..255 as 255 minus the rounded opaque part: for 50
// that is 255 - round(127.5) = 127.
TEST(DodBlendTest, AlphaFromTransparency) {
  EXPECT_EQ(TDodBlend::AlphaFor(0), 0);
  EXPECT_EQ(TDodBlend::AlphaFor(50), 127);
  EXPECT_EQ(TDodBlend::AlphaFor(100), 255);
  EXPECT_EQ(TDodBlend::AlphaFor(75), 191);  // 255 - round(63.75)
}

}  // namespace
}  // namespace rz
