// Framed shapes: defaults, repaint on change, parts created on first read, stored
// settings, copying, child layout and the hit test.
#include <gtest/gtest.h>

#include <functional>

#include "chart/shapes/DodCustomShape.h"
#include "platform/vcl/FormValue.h"
#include "tests/chart/shapes/ShapeFixture.h"

namespace rz::test {
namespace {

using ShapeSettings = ShapeFixture;

TEST_F(ShapeSettings, NewShapeDefaults) {
  EXPECT_EQ(shape.ParenrUzedo(), &panel);
  EXPECT_TRUE(shape.Visible());
  EXPECT_FALSE(shape.IsVisibleStored());
  EXPECT_TRUE(shape.AutoSize());
  EXPECT_EQ(shape.Color(), TColor(16777215));
  EXPECT_EQ(shape.RoundSize(), 16);
  EXPECT_EQ(shape.BevelWidth(), 2);
  EXPECT_EQ(shape.Bevel(), bvNone);
  EXPECT_EQ(shape.ShapeStyle(), fosRectangle);
  EXPECT_EQ(shape.ChildLayout(), slTopBottom);
  EXPECT_EQ(shape.Alignment(), TAlignment::taLeftJustify);
  EXPECT_EQ(shape.Transparency(), 0);
  EXPECT_FALSE(shape.Transparent());
  EXPECT_EQ(&shape.Pen(), &shape.Frame());
  EXPECT_TRUE(shape.Pen().Visible());
  // The shape's shadow: visible, black, size 3, half transparent, and all of it default.
  EXPECT_TRUE(shape.Shadow().Visible());
  EXPECT_EQ(shape.Shadow().Color(), clBlack);
  EXPECT_EQ(shape.ShadowSize(), 3);
  EXPECT_EQ(shape.Shadow().Transparency(), 50);
  EXPECT_FALSE(shape.Shadow().IsColorStored());
  EXPECT_FALSE(shape.Shadow().IsHorizSizeStored());
  // Nothing created on first read exists yet, and the children are not stored.
  EXPECT_FALSE(shape.HasCorners());
  EXPECT_FALSE(shape.HasEmboss());
  EXPECT_FALSE(shape.HasPicture());
  EXPECT_FALSE(shape.HasShapeCallout());
  EXPECT_FALSE(shape.IsChildrenStored());
  EXPECT_EQ(panel.Invalidations, 0);  // making a shape is not a change of the chart
}

// Emboss, Corners, Picture and ShapeCallout are only created when first read. Creating them must
// not count as a change of the chart, so Invalidations stays at zero through every read below.
TEST_F(ShapeSettings, PartsCreatedOnFirstReadWithTheirDefaultsAndNoRepaint) {
  TDodEmboss& e = shape.Emboss();
  EXPECT_TRUE(shape.HasEmboss());
  EXPECT_FALSE(e.Visible());
  EXPECT_EQ(e.Color(), clBlack);
  EXPECT_EQ(e.Size(), 3);
  EXPECT_FALSE(e.IsColorStored());
  // The first read creates the corners and the second reads their default. Neither read adds to
  // Invalidations.
  shape.Corners();
  EXPECT_EQ(shape.Corners().LeftTop(), TDodCorners::DefaultSize);
  shape.Picture();
  shape.ShapeCallout();
  // Once created, the picture counts as stored, while the emboss colour above is still unstored at
  // its default.
  EXPECT_TRUE(shape.IsPictureStored());
  EXPECT_EQ(panel.Invalidations, 0);
}

// Every write that changes something repaints the chart once; an equal write does not.
TEST_F(ShapeSettings, OneChangeOneRepaintEqualWritesNone) {
  // A one-pixel image gives the picture case a graphic to set. The same shared pointer is passed
  // on the second write, so that write is an equal one.
  const auto image = std::make_shared<TDodImage>(TDodImage{1, 1, {0}});
  struct TCase {
    const char* name;
    std::function<void()> write;
  };
  // The cases run in order on the one fixture shape, so each write must differ from the state the
  // earlier cases left. "child changed" needs "child added" to have run before it, so that
  // Children()[0] exists.
  const TCase cases[] = {
      {"Visible", [&] { shape.Hide(); }},
      {"Color", [&] { shape.SetColor(clRed); }},
      {"Angle", [&] { shape.SetAngle(30); }},
      {"AutoSize", [&] { shape.SetAutoSize(false); }},
      {"Bevel", [&] { shape.SetBevel(bvRaised); }},
      {"BevelWidth", [&] { shape.SetBevelWidth(4); }},
      {"ChildLayout", [&] { shape.SetChildLayout(slLeftRight); }},
      {"ShapeStyle", [&] { shape.SetShapeStyle(fosEllipse); }},
      {"RoundSize and the style it brings", [&] { shape.SetRoundSize(10); }},
      {"Transparent", [&] { shape.SetTransparent(true); }},
      {"Transparency", [&] { shape.SetTransparency(40); }},
      {"Alignment", [&] { shape.SetAlignment(TAlignment::taCenter); }},
      {"Width", [&] { shape.SetWidth(20); }},
      {"Height", [&] { shape.SetHeight(20); }},
      {"MoveTo", [&] { shape.MoveTo(3, 4); }},
      {"brush", [&] { shape.Brush().SetStyle(bsCross); }},
      {"gradient", [&] { shape.Gradient().SetVisible(true); }},
      {"pen", [&] { shape.Pen().SetWidth(2); }},
      {"font", [&] { shape.Font().SetSize(12); }},
      {"shadow", [&] { shape.Shadow().SetTransparency(0); }},
      {"ShadowSize", [&] { shape.SetShadowSize(5); }},
      {"ShadowColor", [&] { shape.SetShadowColor(clGreen); }},
      {"emboss", [&] { shape.Emboss().SetVisible(true); }},
      {"corners", [&] { shape.Corners().SetLeftTop(0); }},
      {"callout", [&] { shape.ShapeCallout().SetSide(calLeft); }},
      {"picture", [&] { shape.Picture().SetGraphic(image); }},
      {"child added", [&] { shape.AddChild(); }},
      {"child changed", [&] { shape.Children()[0].SetColor(clRed); }},
  };
  // For each case the counter is reset and the write is made once, which must give exactly one
  // invalidation. The same write is then repeated, and the count must still be 1.
  for (const TCase& c : cases) {
    panel.Invalidations = 0;
    c.write();
    EXPECT_EQ(panel.Invalidations, 1) << c.name;
    // AddChild appends a new child on every call, so a second call is a real change and is left
    // out of the equal-write check.
    if (std::string(c.name) == "child added") continue;
    c.write();
    EXPECT_EQ(panel.Invalidations, 1) << c.name << " written again";
  }
}

// A shape built without a panel has no chart to invalidate, yet its writes and Repaint must still
// take effect. Once a panel is set as its parent, the next change invalidates that panel once.
TEST_F(ShapeSettings, ShapeWithoutChartChangesQuietly) {
  TDodShape alone;
  alone.SetColor(clRed);
  alone.Pen().SetWidth(3);
  alone.Repaint();
  EXPECT_EQ(alone.Color(), clRed);
  // SetUp left Invalidations at 0, so the expected 1 comes only from SetColor(clBlue).
  alone.SetParenrUzedo(&panel);
  alone.SetColor(clBlue);
  EXPECT_EQ(panel.Invalidations, 1);
}

// Any positive RoundSize switches the style to fosRoundRectangle. This happens even when the size
// equals the stored one and whatever the style was before.
TEST_F(ShapeSettings, RoundSizeAboveZeroMakesARoundedRectangle) {
  shape.SetRoundSize(10);
  EXPECT_EQ(shape.ShapeStyle(), fosRoundRectangle);
  EXPECT_EQ(shape.RoundSize(), 10);
  shape.SetShapeStyle(fosRectangle);
  shape.SetRoundSize(10);  // the same size written again still asks for rounding
  EXPECT_EQ(shape.ShapeStyle(), fosRoundRectangle);
  shape.SetRoundSize(0);
  EXPECT_EQ(shape.ShapeStyle(), fosRoundRectangle);  // 0 does not change the style back
  shape.SetShapeStyle(fosEllipse);
  shape.SetRoundSize(5);
  EXPECT_EQ(shape.ShapeStyle(), fosRoundRectangle);
}

// MoveTo keeps width and height. {10,10,50,30} is 40 by 20, so moving it to (5,7) gives
// {5,7,45,27}. SetWidth and SetHeight move only Right and Bottom.
TEST_F(ShapeSettings, MoveToAndSizeKeepTheOtherEdges) {
  shape.ShapeBounds = {10, 10, 50, 30};
  shape.MoveTo(5, 7);
  EXPECT_EQ(shape.ShapeBounds, (TRect{5, 7, 45, 27}));
  shape.MoveTo(TPoint{0, 0});
  EXPECT_EQ(shape.ShapeBounds, (TRect{0, 0, 40, 20}));
  shape.SetWidth(15);
  shape.SetHeight(8);
  EXPECT_EQ(shape.ShapeBounds, (TRect{0, 0, 15, 8}));
  // Transparency is clamped to 100, so 250 reads back as 100.
  shape.SetTransparency(250);
  EXPECT_EQ(shape.Transparency(), 100);
}

// The hit test counts the edges as inside: both (10,10) and (50,30) are hits, while one pixel past
// any edge is a miss.
TEST_F(ShapeSettings, HitTestIncludesTheEdgesAndFollowsTheRotation) {
  shape.ShapeBounds = {10, 10, 50, 30};
  struct TCase {
    TPoint p;
    bool inside;
  } const cases[] = {
      {{10, 10}, true}, {{50, 30}, true}, {{50, 10}, true}, {{30, 20}, true},
      {{9, 20}, false}, {{51, 20}, false}, {{30, 31}, false}, {{30, 9}, false},
  };
  for (const TCase& c : cases) EXPECT_EQ(shape.IsPointInside(c.p), c.inside) << c.p.X << "," << c.p.Y;
  // Turned a quarter around its centre (30, 20), the box stands upright: 20 wide, 40 high.
  shape.SetAngle(90);
  // After the turn, the half sizes 20 and 10 swap, so the box spans x 20..40 and y 0..40. (30,0)
  // and (20,40) lie on its edges, while (45,20) and (12,20) were inside before the turn and are
  // outside now.
  EXPECT_TRUE(shape.IsPointInside({30, 0}));
  EXPECT_TRUE(shape.IsPointInside({20, 40}));
  EXPECT_FALSE(shape.IsPointInside({45, 20}));
  EXPECT_FALSE(shape.IsPointInside({12, 20}));
}

// ReadProperty takes a dotted path and a form value. It returns true and sets the value when every
// part of the path names a known property. The cases share one shape in order, so RoundSize 6
// first brings the rounded style and ShapeStyle then replaces it.
TEST_F(ShapeSettings, StoredSettingsReachTheShapeAndItsParts) {
  struct TCase {
    const char* path;
    TFormValue value;
    std::function<bool()> check;
  };
  const TCase cases[] = {
      {"Color", TFormValue::Ident("clRed"), [&] { return shape.Color() == clRed; }},
      {"Visible", TFormValue::Boolean(false), [&] { return !shape.Visible(); }},
      {"Transparent", TFormValue::Boolean(true), [&] { return shape.IsTransparentStored(); }},
      {"Transparency", TFormValue::Integer(30), [&] { return shape.Transparency() == 30; }},
      {"RoundSize", TFormValue::Integer(6), [&] { return shape.ShapeStyle() == fosRoundRectangle; }},
      {"ShapeStyle", TFormValue::Ident("fosEllipse"), [&] { return shape.ShapeStyle() == fosEllipse; }},
      {"Bevel", TFormValue::Ident("bvLowered"), [&] { return shape.Bevel() == bvLowered; }},
      {"Alignment", TFormValue::Ident("taCenter"), [&] { return shape.Alignment() == TAlignment::taCenter; }},
      {"ChildLayout", TFormValue::Ident("slLeftRight"), [&] { return shape.ChildLayout() == slLeftRight; }},
      {"Frame.Width", TFormValue::Integer(3), [&] { return shape.Pen().Width() == 3; }},
      {"Pen.Visible", TFormValue::Boolean(false), [&] { return !shape.Frame().Visible(); }},
      {"Brush.Style", TFormValue::Ident("bsClear"), [&] { return shape.Brush().Style() == bsClear; }},
      {"Gradient.Visible", TFormValue::Boolean(true), [&] { return shape.Brush().IsGradientVisible(); }},
      {"Font.Size", TFormValue::Integer(14), [&] { return shape.Font().Size() == 14; }},
      {"Shadow.Transparency", TFormValue::Integer(0), [&] { return shape.Shadow().Transparency() == 0; }},
      // Older forms name the shadow's colour and size on the shape itself.
      {"ShadowColor", TFormValue::Ident("clBlue"), [&] { return shape.Shadow().Color() == clBlue; }},
      {"ShadowSize", TFormValue::Integer(7), [&] { return shape.Shadow().HorizSize() == 7 && shape.Shadow().VertSize() == 7; }},
      {"Emboss.Visible", TFormValue::Boolean(true), [&] { return shape.HasEmboss() && shape.Emboss().Visible(); }},
      {"Corners.RightBottom", TFormValue::Integer(0), [&] { return shape.HasCorners() && shape.Corners().RightBottom() == 0; }},
      {"ShapeCallout.Side", TFormValue::Ident("calTop"), [&] { return shape.ShapeCallout().Side() == calTop; }},
  };
  // Each path must be accepted, and its check must hold straight after that one read.
  for (const TCase& c : cases) {
    EXPECT_TRUE(shape.ReadProperty(c.path, c.value)) << c.path;
    EXPECT_TRUE(c.check()) << c.path;
  }
  // An unknown name makes ReadProperty return false, whether it is a whole path, the last segment
  // or the first segment.
  EXPECT_FALSE(shape.ReadProperty("Nonsense", TFormValue::Integer(1)));
  EXPECT_FALSE(shape.ReadProperty("Shadow.Nonsense", TFormValue::Integer(1)));
  EXPECT_FALSE(shape.ReadProperty("Nonsense.Color", TFormValue::Integer(1)));
}

// Assign copies every setting from a source that has no chart and repaints the target's panel
// exactly once.
TEST_F(ShapeSettings, AssignCopiesEverythingInOneRepaint) {
  TDodShape source;
  source.SetAngle(15);
  source.SetBevel(bvRaised);
  source.SetColor(clYellow);
  source.SetRoundSize(8);
  source.SetTransparent(true);
  source.SetTransparency(20);
  source.Font().SetSize(11);
  source.Shadow().SetSize(5);
  source.Emboss().SetVisible(true);
  source.Brush().SetStyle(bsCross);
  source.Pen().SetColor(clRed);
  source.Hide();
  source.AddChild().SetColor(clGreen);
  // The source never read its corners, so Assign must reset ours to the default rather than keep
  // 2.
  shape.Corners().SetLeftTop(2);  // the source has no corners: ours go back to default

  // The counter is reset after the corners write above, so only the Assign repaint is counted.
  panel.Invalidations = 0;
  shape.Assign(source);
  EXPECT_EQ(panel.Invalidations, 1);
  EXPECT_EQ(shape.Angle(), 15);
  EXPECT_EQ(shape.Bevel(), bvRaised);
  EXPECT_EQ(shape.Color(), clYellow);
  EXPECT_EQ(shape.RoundSize(), 8);
  // The source's RoundSize of 8 brought the rounded style, and Assign carries that style over with
  // the size.
  EXPECT_EQ(shape.ShapeStyle(), fosRoundRectangle);
  EXPECT_TRUE(shape.Transparent());
  EXPECT_EQ(shape.Transparency(), 20);
  EXPECT_EQ(shape.Font().Size(), 11);
  EXPECT_EQ(shape.ShadowSize(), 5);
  EXPECT_TRUE(shape.Emboss().Visible());
  EXPECT_EQ(shape.Brush().Style(), bsCross);
  EXPECT_EQ(shape.Pen().Color(), clRed);
  EXPECT_FALSE(shape.Visible());
  EXPECT_EQ(shape.Corners().LeftTop(), TDodCorners::DefaultSize);
  // ASSERT stops the test before Children()[0] could index an empty list.
  ASSERT_EQ(shape.Children().Count(), 1);
  EXPECT_EQ(shape.Children()[0].Color(), clGreen);
  EXPECT_EQ(shape.Children()[0].ParenrUzedo(), &panel);  // the copy lives on our chart
}

// A child takes its owner's parent when added and follows the owner when the owner moves to
// another panel.
TEST_F(ShapeSettings, ChildrenAreOwnedAndFollowTheChart) {
  TDodShape& a = shape.AddChild();
  EXPECT_EQ(a.ParenrUzedo(), &panel);
  EXPECT_TRUE(shape.IsChildrenStored());
  TCountingPanel other(nullptr);
  shape.SetParenrUzedo(&other);
  EXPECT_EQ(a.ParenrUzedo(), &other);
  // With one child, index 1 is past the end, and -1 is rejected by Delete in the same way.
  EXPECT_THROW(shape.Children()[1], EArgumentOutOfRangeException);
  EXPECT_THROW(shape.Children().Delete(-1), EArgumentOutOfRangeException);
  shape.Children().Delete(0);
  EXPECT_EQ(shape.Children().Count(), 0);
}

// With AutoSize the box shrinks to its top-left corner and grows by each visible child.
TEST_F(ShapeSettings, ChildLayoutSize) {
  // The visible children are 10 by 5 and 20 by 3, and the hidden 100 by 100 child is ignored.
  // Top-bottom gives width max(10,20)=20 and height 5+3=8, so the result is {5,6,25,14}.
  // Left-right gives width 10+20=30 and height max(5,3)=5, so the result is {5,6,35,11}.
  struct TCase {
    TDodShapeLayout layout;
    bool autoSize;
    TRect expected;
  } const cases[] = {
      {slTopBottom, true, {5, 6, 25, 14}},   // widest child, heights add up
      {slLeftRight, true, {5, 6, 35, 11}},   // widths add up, tallest child
      {slTopBottom, false, {5, 6, 50, 50}},  // untouched
  };
  for (const TCase& c : cases) {
    // A fresh box per case keeps the children of one case out of the next.
    TDodShape box(&panel);
    box.ShapeBounds = {5, 6, 50, 50};
    box.SetChildLayout(c.layout);
    box.SetAutoSize(c.autoSize);
    TDodShape& a = box.AddChild();
    // With AutoSize off, each child keeps the bounds set here while the box lays it out.
    a.SetAutoSize(false);
    a.ShapeBounds = {0, 0, 10, 5};
    TDodShape& b = box.AddChild();
    b.SetAutoSize(false);
    b.ShapeBounds = {0, 0, 20, 3};
    TDodShape& hidden = box.AddChild();
    hidden.SetAutoSize(false);
    hidden.ShapeBounds = {0, 0, 100, 100};
    hidden.Hide();
    box.CalcChildrenBounds(&panel);
    EXPECT_EQ(box.ShapeBounds, c.expected) << int(c.layout) << " " << c.autoSize;
    // ChildrenStart is the box's top (6) for top-bottom and its left (5) for left-right, whether
    // or not AutoSize is on.
    EXPECT_EQ(box.ChildrenStart(), c.layout == slTopBottom ? 6 : 5);
  }
}

}  // namespace
}  // namespace rz::test
