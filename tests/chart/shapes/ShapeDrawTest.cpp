// Framed shapes on a small bitmap: the box covers Left..Right-1 and Top..Bottom-1, and
// shadow, fill, frame, rounding, bevel, transparency and children land where they should.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "chart/shapes/DodCustomShape.h"
#include "platform/backend/headless/PngWriter.h"
#include "tests/chart/shapes/ShapeFixture.h"

namespace rz::test {
namespace {

using ShapeDraw = ShapeFixture;

int Green(TColor c) { return int(GetGValue(c)); }

TEST_F(ShapeDraw, DefaultBoxSitsOnItsSoftShadowAndChangesNothing) {
  shape.ShapeBounds = {10, 10, 40, 30};
  shape.Draw();
  EXPECT_EQ(At(10, 20), clBlack);   // frame, left edge
  EXPECT_EQ(At(39, 20), clBlack);   // frame, last column inside Right
  EXPECT_EQ(At(25, 10), clBlack);
  EXPECT_EQ(At(25, 29), clBlack);   // frame, last row inside Bottom
  EXPECT_EQ(At(25, 20), clWhite);   // fill
  EXPECT_EQ(At(8, 8), clWhite);     // the shadow falls right and down only
  EXPECT_EQ(At(58, 38), clWhite);
  const int shadow = Green(At(41, 25));  // beside the box, half-mixed and soft
  EXPECT_LT(shadow, 255);
  EXPECT_GT(shadow, 0);
  // Drawing is not a change: no repaint asked, no emboss made.
  EXPECT_EQ(panel.Invalidations, 0);
  EXPECT_FALSE(shape.HasEmboss());
}

// The flat shadow's rectangle is the box moved 3 right and down; a thick frame widens it
// by half the pen width on every side first.
// A box that never promises its fill covers anything: its shadow darkens every pixel.
class TShadowEverywhere : public TDodShape {
 public:
  using TDodShape::TDodShape;

 protected:
  TRect FillCovers(TCanvas3D&, const TRect&) const override { return {}; }
};

// The shadow and its blend leave out what the fill paints over: every look of box,
// shadow and clip gives the pixels of shadowing everything, on a background of many
// colours so that every mix shows.
TEST_F(ShapeDraw, ShadowLeftOutUnderTheFillChangesNoPixel) {
  struct TLook {
    const char* Name;
    void (*Set)(TDodCustomShape&);
    bool Clip;
  };
  const TLook looks[] = {
      {"soft shadow", [](TDodCustomShape&) {}, false},
      {"soft shadow, clipped", [](TDodCustomShape&) {}, true},
      {"flat shadow", [](TDodCustomShape& s) { s.Shadow().SetSmooth(false); }, false},
      {"opaque flat shadow", [](TDodCustomShape& s) { s.Shadow().SetSmooth(false); s.Shadow().SetTransparency(0); }, false},
      {"big shadow up left", [](TDodCustomShape& s) { s.Shadow().SetSize(7); s.Shadow().SetDirection(sdLeftTop); }, false},
      {"centred shadow", [](TDodCustomShape& s) { s.Shadow().SetDirection(sdCenter); }, false},
      {"no frame", [](TDodCustomShape& s) { s.Pen().Hide(); }, false},
      {"dashed frame", [](TDodCustomShape& s) { s.Pen().SetStyle(psDash); }, false},
      {"thick frame", [](TDodCustomShape& s) { s.Pen().SetWidth(3); }, false},
      {"hatched", [](TDodCustomShape& s) { s.Brush().SetStyle(bsCross); }, false},
      {"gradient", [](TDodCustomShape& s) { s.Brush().Gradient().SetVisible(true); }, false},
      {"translucent colour", [](TDodCustomShape& s) { s.SetColor(0x8000FF00u); }, false},
      {"transparent box", [](TDodCustomShape& s) { s.SetTransparency(40); }, false},
      {"rounded", [](TDodCustomShape& s) { s.SetShapeStyle(fosRoundRectangle); s.SetRoundSize(8); }, false},
      {"turned", [](TDodCustomShape& s) { s.SetAngle(20); }, false},
      {"emboss", [](TDodCustomShape& s) { s.Emboss().SetVisible(true); s.Emboss().SetSize(4); }, false},
  };
  auto background = [&] {
    for (int y = 0; y < kWindow.Bottom; ++y)
      for (int x = 0; x < kWindow.Right; ++x) Buffer().At(x, y) = TPixel(x * 0x050301u + y * 0x010709u + 0x203040u);
  };
  for (const TLook& look : looks) {
    SCOPED_TRACE(look.Name);
    TDodShape fast(&panel);
    TShadowEverywhere exact(&panel);
    TDeviceBitmap pictures[2];
    int k = 0;
    for (TDodCustomShape* s : {static_cast<TDodCustomShape*>(&fast), static_cast<TDodCustomShape*>(&exact)}) {
      SetUp();
      background();
      s->SetColor(clYellow);
      look.Set(*s);
      s->ShapeBounds = {12, 8, 44, 30};
      if (look.Clip) panel.Canvas().ClipRectangle({20, 0, 60, 22});
      s->Draw(s->ShapeBounds, s->Angle(), 0);
      if (look.Clip) panel.Canvas().UnClipRectangle();
      pictures[k++] = Buffer();
    }
    for (int y = 0; y < kWindow.Bottom; ++y)
      for (int x = 0; x < kWindow.Right; ++x) ASSERT_EQ(pictures[0].At(x, y), pictures[1].At(x, y)) << x << ", " << y;
  }
}

TEST_F(ShapeDraw, ThickFrameWidensTheShadow) {
  struct TCase {
    int penWidth;
    TPoint lastShadowPixel;
  } const cases[] = {{1, {42, 32}}, {4, {44, 34}}};
  for (const TCase& c : cases) {
    SetUp();
    FlatShadow(shape);
    shape.Pen().SetWidth(c.penWidth);
    shape.ShapeBounds = {10, 10, 40, 30};
    shape.Draw();
    EXPECT_EQ(At(c.lastShadowPixel.X, c.lastShadowPixel.Y), clBlack) << c.penWidth;
    EXPECT_EQ(At(c.lastShadowPixel.X + 1, c.lastShadowPixel.Y + 1), clWhite) << c.penWidth;
  }
}

TEST_F(ShapeDraw, ClearBrushCastsNoShadow) {
  FlatShadow(shape);
  shape.Brush().SetStyle(bsClear);
  shape.ShapeBounds = {10, 10, 40, 30};
  shape.Draw();
  EXPECT_EQ(At(42, 32), clWhite);
  EXPECT_EQ(At(10, 20), clBlack);  // the frame is still there
}

TEST_F(ShapeDraw, TransparentBoxDrawsOnlyItsChildren) {
  FlatShadow(shape);
  shape.SetBevel(bvRaised);
  shape.SetTransparent(true);
  shape.ShapeBounds = {10, 10, 40, 30};
  shape.Draw();
  EXPECT_TRUE(AllWhite());

  TDodShape& child = shape.AddChild();
  child.SetAutoSize(false);
  child.Shadow().Hide();
  child.SetColor(clRed);
  child.ShapeBounds = {0, 0, 10, 5};
  shape.Draw();
  EXPECT_EQ(At(10, 10), clBlack);  // the child's frame at the box's top-left
  EXPECT_EQ(At(14, 12), clRed);
  EXPECT_EQ(At(39, 20), clWhite);  // still no frame of its own
}

// Transparency 30 keeps 30 % of what was behind: frame, fill and the shadow beside
// the box alike (the shadow, opaque of its own, takes the box's transparency).
TEST_F(ShapeDraw, TransparencyMixesTheWholeBox) {
  FlatShadow(shape);
  shape.SetColor(clRed);
  shape.SetTransparency(30);
  shape.ShapeBounds = {10, 10, 40, 30};
  shape.Draw();
  EXPECT_NEAR(Green(At(25, 20)), 77, 2);               // red fill: green comes only from the white behind
  EXPECT_NEAR(Green(At(10, 20)), 77, 2);   // frame
  EXPECT_NEAR(Green(At(42, 32)), 77, 2);   // shadow, outside the box itself
  EXPECT_EQ(At(55, 38), clWhite);
  EXPECT_EQ(panel.Canvas().Transparency, 0);  // the canvas is given back its own

  // The outer half of a thick frame is mixed like the rest.
  SetUp();
  shape.Shadow().Hide();
  shape.Pen().SetWidth(4);
  shape.Draw();
  EXPECT_NEAR(Green(At(8, 20)), 77, 2);
  EXPECT_NEAR(Green(At(40, 20)), 77, 2);
}

TEST_F(ShapeDraw, BevelRingsInsideTheBox) {
  struct TCase {
    TBevelCut cut;
    TColor left, right;
  } const cases[] = {
      {bvLowered, 0xA0A0A0, 0xFFFFFF},
      {bvRaised, 0xFFFFFF, 0xA0A0A0},
      {bvSpace, 0xFFFFFF, 0xFFFFFF},
  };
  for (const TCase& c : cases) {
    SetUp();
    shape.Shadow().Hide();
    shape.Pen().Hide();
    shape.SetColor(clRed);
    shape.SetBevel(c.cut);
    shape.ShapeBounds = {10, 10, 40, 30};
    shape.Draw();
    EXPECT_EQ(At(10, 20), c.left) << int(c.cut);
    EXPECT_EQ(At(11, 20), c.left) << int(c.cut);  // BevelWidth 2
    EXPECT_EQ(At(39, 20), c.right) << int(c.cut);
    EXPECT_EQ(At(38, 20), c.right) << int(c.cut);
    EXPECT_EQ(At(12, 20), clRed) << int(c.cut);
  }
  // A box 4 high takes a bevel 2 wide however wide it is asked to be.
  SetUp();
  shape.SetBevelWidth(5);
  shape.SetBevel(bvLowered);
  shape.ShapeBounds = {10, 10, 40, 14};
  shape.Draw();
  EXPECT_EQ(At(20, 11), TColor(0xA0A0A0));
  EXPECT_EQ(At(20, 12), clWhite);
}

TEST_F(ShapeDraw, OutlineStyles) {
  shape.Shadow().Hide();
  shape.SetColor(clRed);
  shape.ShapeBounds = {10, 10, 40, 30};

  shape.SetRoundSize(10);
  shape.Draw();
  EXPECT_EQ(At(10, 10), clWhite);  // rounded corner
  EXPECT_EQ(At(25, 10), clBlack);
  EXPECT_EQ(At(25, 20), clRed);

  // One corner made square; the others keep the shape's RoundSize.
  SetUp();
  shape.Corners().SetLeftTop(0);
  shape.Draw();
  EXPECT_EQ(At(10, 10), clBlack);
  EXPECT_EQ(At(39, 10), clWhite);
  EXPECT_EQ(At(39, 29), clWhite);
  EXPECT_EQ(At(25, 29), clBlack);

  SetUp();
  shape.SetShapeStyle(fosEllipse);
  shape.Draw();
  EXPECT_EQ(At(10, 10), clWhite);
  EXPECT_EQ(At(10, 20), clBlack);
  EXPECT_EQ(At(25, 20), clRed);

  // A quarter turn around the centre (30, 20) stands the box upright.
  SetUp();
  shape.SetShapeStyle(fosRectangle);
  shape.ShapeBounds = {10, 15, 50, 25};
  shape.Draw(shape.ShapeBounds, 90, 0);
  EXPECT_EQ(At(30, 5), clRed);
  EXPECT_EQ(At(15, 20), clWhite);
}

TEST_F(ShapeDraw, CalloutPointsAtItsTarget) {
  shape.Shadow().Hide();
  shape.SetColor(clRed);
  shape.ShapeCallout().SetSide(calBottom);
  shape.ShapeCallout().SetTarget({25, 38});
  shape.ShapeBounds = {10, 10, 40, 25};
  shape.Draw();
  EXPECT_EQ(At(25, 38), clBlack);  // the tip
  EXPECT_EQ(At(25, 30), clRed);    // inside the pointer
  EXPECT_EQ(At(12, 30), clWhite);
}

TEST_F(ShapeDraw, PictureFillsTheOutline) {
  shape.Shadow().Hide();
  auto img = std::make_shared<TDodImage>();
  img->Width = img->Height = 2;
  img->Pixels.assign(4, ColorToPixel(clBlue));
  shape.Picture().SetGraphic(img);
  shape.SetShapeStyle(fosEllipse);
  shape.ShapeBounds = {10, 10, 40, 30};
  shape.Draw();
  EXPECT_EQ(At(25, 20), clBlue);
  EXPECT_EQ(At(10, 10), clWhite);  // clipped to the ellipse
  EXPECT_EQ(At(10, 20), clBlack);  // the frame over it
}

TEST_F(ShapeDraw, ChildrenArePlacedWithoutRepaints) {
  shape.SetTransparent(true);
  shape.ShapeBounds = {10, 10, 50, 40};
  const TAlignment align[] = {TAlignment::taLeftJustify, TAlignment::taCenter, TAlignment::taRightJustify};
  const TRect sizes[] = {{0, 0, 10, 5}, {0, 0, 20, 5}, {0, 0, 8, 4}};
  for (int i = 0; i < 3; ++i) {
    TDodShape& c = shape.AddChild();
    c.SetAutoSize(false);
    c.SetAlignment(align[i]);
    c.ShapeBounds = sizes[i];
  }
  panel.Invalidations = 0;
  shape.Draw();
  EXPECT_EQ(shape.Children()[0].ShapeBounds, (TRect{10, 10, 20, 15}));
  EXPECT_EQ(shape.Children()[1].ShapeBounds, (TRect{20, 15, 40, 20}));
  EXPECT_EQ(shape.Children()[2].ShapeBounds, (TRect{42, 20, 50, 24}));
  shape.SetChildLayout(slLeftRight);
  panel.Invalidations = 0;
  shape.Draw();
  EXPECT_EQ(shape.Children()[0].ShapeBounds, (TRect{10, 10, 20, 15}));
  EXPECT_EQ(shape.Children()[1].ShapeBounds, (TRect{20, 10, 40, 15}));
  EXPECT_EQ(shape.Children()[2].ShapeBounds, (TRect{40, 10, 48, 14}));
  EXPECT_EQ(panel.Invalidations, 0);
}

TEST(ShapeDrawNoChart, NothingHappensWithoutAChart) {
  TDodShape s;
  s.ShapeBounds = {0, 0, 10, 10};
  s.Draw();
  s.Draw(nullptr, s.ShapeBounds, 0, 0);
  SUCCEED();
}

// A sheet of boxes for the eye; RUZEDO_SHAPES_PNG names where it goes.
TEST(ShapePicture, SheetOfBoxes) {
  TBitmap window(300, 130);
  TCountingPanel panel(nullptr);
  TCanvas3D& c = panel.Canvas();
  c.SetReferenceCanvas(&window.Canvas());
  const TRect bounds = c.InitWindow(&window.Canvas(), nullptr, clWhite, false, {0, 0, 300, 130});
  c.Projection(0, bounds, bounds);
  c.ResetState();
  c.Brush().SetColor(TColor(0xF0F0F0));
  c.Pen().Hide();
  c.FillRect(bounds);
  // A coloured band behind the transparent box shows the blend.
  c.Brush().SetColor(TColor(0x00A5FF));
  c.FillRect({150, 70, 290, 85});

  TDodShape plain(&panel);
  plain.ShapeBounds = {10, 10, 70, 50};
  plain.Draw();

  TDodShape rounded(&panel);
  rounded.SetRoundSize(12);
  rounded.SetBevel(bvRaised);
  rounded.SetColor(TColor(0xE0FFE0));
  rounded.ShapeBounds = {85, 10, 145, 50};
  rounded.Draw();

  TDodShape ellipse(&panel);
  ellipse.SetShapeStyle(fosEllipse);
  ellipse.Gradient().SetVisible(true);
  ellipse.Gradient().SetStartColor(clYellow);
  ellipse.Gradient().SetEndColor(clBlue);
  ellipse.ShapeBounds = {160, 10, 220, 50};
  ellipse.Draw();

  TDodShape thick(&panel);
  thick.Pen().SetWidth(4);
  thick.Pen().SetColor(clNavy);
  thick.SetBevel(bvLowered);
  thick.ShapeBounds = {235, 10, 290, 50};
  thick.Draw();

  TDodShape callout(&panel);
  callout.SetRoundSize(8);
  callout.ShapeCallout().SetSide(calBottom);
  callout.ShapeCallout().SetPosition(30);
  callout.ShapeCallout().SetTarget({30, 120});
  callout.ShapeBounds = {10, 65, 90, 100};
  callout.Draw();

  TDodShape corners(&panel);
  corners.SetRoundSize(20);
  corners.Corners().SetRightTop(0);
  corners.Corners().SetLeftBottom(0);
  corners.SetColor(TColor(0xFFE0E0));
  corners.ShapeBounds = {100, 65, 140, 115};
  corners.Draw();

  TDodShape transparent(&panel);
  transparent.SetColor(clRed);
  transparent.SetTransparency(30);
  transparent.ShapeBounds = {160, 60, 220, 110};
  transparent.Draw();

  TDodShape turned(&panel);
  turned.SetColor(TColor(0xFFFFC0));
  turned.ShapeBounds = {235, 75, 285, 100};
  turned.Draw(turned.ShapeBounds, 30, 0);

  const char* env = std::getenv("RUZEDO_SHAPES_PNG");
  const std::string path = env && *env ? env : ::testing::TempDir() + "shapes_sample.png";
  std::string error;
  auto* bmp = static_cast<TDodCanvas3D&>(c).Bitmap();
  ASSERT_NE(bmp, nullptr);
  EXPECT_TRUE(WritePng(path, bmp->Pixels(), &error)) << error;
}

// A polygon box gets its emboss as a rectangle box does: the outline moved towards the
// top left, under the fill, while the shadow falls right and down.
TEST_F(ShapeDraw, PolygonBoxCarriesItsEmbossTopLeft) {
  FlatShadow(shape);
  shape.Emboss().SetVisible(true);
  shape.Emboss().SetSize(3);
  shape.Emboss().SetColor(clRed);
  shape.Emboss().SetSmooth(false);
  shape.Emboss().SetTransparency(0);
  shape.ShapeBounds = {10, 10, 40, 30};
  const TPoint diamond[] = {{25, 10}, {40, 20}, {25, 30}, {10, 20}};
  shape.Draw(shape.ShapeBounds, diamond, 0, 0);
  EXPECT_EQ(At(22, 8), clRed);    // above the top corner: emboss only
  EXPECT_EQ(At(28, 32), clBlack);  // below the bottom corner: shadow only
  EXPECT_EQ(At(25, 20), clWhite);  // the fill covers both
  EXPECT_EQ(At(26, 6), clWhite);
}

}  // namespace
}  // namespace rz::test
