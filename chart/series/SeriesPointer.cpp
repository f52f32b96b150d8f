/*
 * Implements the series marker: settings that call the owner's change callback only when a value
 * actually changes, reading of stored form properties, and drawing. Drawing runs GetSizes to turn
 * the size settings into half sizes, PrepareCanvas to load the pen and brush for a point colour,
 * then DrawPointer to draw the shape around the point's pixel. Clicked tests a mouse position
 * against the same half sizes. TSeriesPointerItems adds optional markers for single points, held
 * by point index, and falls back to the series' own marker when a point has none.
 */
#include "chart/series/SeriesPointer.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "chart/axis/ChartAxis.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/hover/DodHover.h"
#include "chart/series/Series.h"
#include "platform/base/Rounding.h"
#include "chart/attributes/PixelSettings.h"
#include "platform/vcl/FormValue.h"

namespace rz {

TSeriesPointer::TSeriesPointer(RUzedoSeries* ASeries, std::function<void()> OnChange)
    : FSeries(ASeries), FOnChange(std::move(OnChange)) {
  // Brush and pen edits go through Changed, so they reach the owner's callback just like the
  // marker's own settings.
  FBrush = std::make_unique<TDodBrush>([this] { Changed(); });
  FPen = std::make_unique<TDodPen>([this] { Changed(); });
}

TSeriesPointer::~TSeriesPointer() = default;

TDodSelected& TSeriesPointer::Selected() {
  // Created on first call, and its own changes are routed through Changed as well.
  if (!FSelected) FSelected = std::make_unique<TDodSelected>(this, nullptr, [this] { Changed(); });
  return *FSelected;
}

// Without a Selected object no point can be hovered, so -1 is reported without creating one.
int TSeriesPointer::HoverIndex() const { return FSelected ? FSelected->HoverIndex() : -1; }

void TSeriesPointer::SetHoverIndex(int Value) {
  // Clearing the hover when no Selected object exists would only allocate one, so the call is
  // skipped.
  if (!FSelected && Value == -1) return;
  Selected().SetHoverIndex(Value);
}

void TSeriesPointer::Changed() {
  if (FOnChange) FOnChange();
}

void TSeriesPointer::SetVisible(bool Value) { SetField(FVisible, Value); }
void TSeriesPointer::SetStyle(TSeriesPointerStyle Value) { SetField(FStyle, Value); }
// Stored no lower than 1, so SetHorizSize(0) stores 1. SetField notifies only when the stored
// value differs.
void TSeriesPointer::SetHorizSize(int Value) { SetField(FHorizSize, std::max(1, Value)); }
void TSeriesPointer::SetVertSize(int Value) { SetField(FVertSize, std::max(1, Value)); }

void TSeriesPointer::SetSize(int Value) {
  Value = std::max(1, Value);
  // Both half sizes are set together with a single notification. Nothing is reported when both
  // already equal the clamped value.
  if (FHorizSize == Value && FVertSize == Value) return;
  FHorizSize = FVertSize = Value;
  Changed();
}

void TSeriesPointer::SetInflateMargins(bool Value) { SetField(FInflate, Value); }
void TSeriesPointer::SetCenterPixel(bool Value) { SetField(FCenterPixel, Value); }
void TSeriesPointer::SetDark3D(bool Value) { SetField(FDark3D, Value); }
void TSeriesPointer::SetDraw3D(bool Value) { SetField(FDraw3D, Value); }
void TSeriesPointer::SetDarkPen(int Value) { SetField(FDarkPen, Value); }
void TSeriesPointer::SetSizeFloat(float Value) { SetField(FSizeFloat, Value); }
void TSeriesPointer::SetSizeUnits(TPointerSizeUnits Value) { SetField(FSizeUnits, Value); }
// Clamped to 0..100, so 150 is stored as 100.
void TSeriesPointer::SetTransparency(int Value) { SetField(FTransparency, std::clamp(Value, 0, 100)); }

// Returns true when Path names a setting of this marker, routing Brush.* and Pen.* to those
// objects. Any other path gives false, so the caller can try elsewhere.
bool TSeriesPointer::ReadProperty(const std::string& Path, const TFormValue& Value) {
  if (Path == "Visible") return SetVisible(Value.AsBoolean()), true;
  // The names are matched in enum order, so this list must stay aligned with TSeriesPointerStyle.
  if (Path == "Style")
    return SetStyle(Value.AsEnumOf<TSeriesPointerStyle>(
               {"psRectangle", "psCircle", "psTriangle", "psDownTriangle", "psCross", "psDiagCross",
                "psStar", "psDiamond", "psSmallDot", "psNothing", "psLeftTriangle", "psRightTriangle"})),
           true;
  if (Path == "InflateMargins") return SetInflateMargins(Value.AsBoolean()), true;
  if (Path == "HorizSize") return SetHorizSize(PixelOffsetSetting(Value)), true;
  if (Path == "VertSize") return SetVertSize(PixelOffsetSetting(Value)), true;
  if (Path == "Size") return SetSize(PixelOffsetSetting(Value)), true;
  if (Path == "CenterPixel") return SetCenterPixel(Value.AsBoolean()), true;
  if (Path == "Dark3D") return SetDark3D(Value.AsBoolean()), true;
  if (Path == "Draw3D") return SetDraw3D(Value.AsBoolean()), true;
  if (Path == "DarkPen") return SetDarkPen(Value.AsInteger()), true;
  if (Path == "SizeFloat") return SetSizeFloat(static_cast<float>(Value.AsFloat())), true;
  if (Path == "SizeUnits") return SetSizeUnits(Value.AsEnumOf<TPointerSizeUnits>({"suPixels", "suAxis"})), true;
  if (Path == "Transparency") return SetTransparency(Value.AsInteger()), true;
  // Only dotted paths reach the brush or pen here. A bare Brush or Pen with no tail is not
  // recognised.
  const TPropertyPath p = SplitPropertyPath(Path);
  if (!p.Tail.empty()) {
    if (p.Head == "Brush") return FBrush->ReadProperty(p.Tail, Value);
    if (p.Head == "Pen") return FPen->ReadProperty(p.Tail, Value);
  }
  return false;
}

// ---- drawing ---------------------------------------------------------------------------

void TSeriesPointer::GetSizes(int& Horiz, int& Vert) const {
  // A nonzero SizeFloat overrides HorizSize and VertSize and gives a square marker. For example,
  // SizeFloat 2.6 in suPixels rounds to 3, so both half sizes are 3. With suAxis, the vertical
  // axis's CalcSizeValue replaces that value; without a series or a vertical axis, the rounded
  // pixel value stands.
  if (FSizeFloat != 0) {
    int s = static_cast<int>(Round(FSizeFloat));
    if (FSizeUnits == suAxis && FSeries && FSeries->GetVertAxis())
      s = FSeries->GetVertAxis()->CalcSizeValue(FSizeFloat);
    // Results below 1, such as those from a negative SizeFloat, become 1.
    Horiz = Vert = std::max(1, s);
    return;
  }
  Horiz = FHorizSize;
  Vert = FVertSize;
}

TColor TSeriesPointer::DarkenedColor(TColor C) const {
  // The colour is resolved through SystemColor and only its low three bytes are kept: red is the
  // lowest byte and blue the third.
  const TColor rgb = TDodCanvas::SystemColor(C) & 0x00FFFFFF;
  const int r = rgb & 0xFF, g = (rgb >> 8) & 0xFF, b = (rgb >> 16) & 0xFF;
  // Darker on light colours; a colour too dark to show a darker outline gets a lighter one.
  const int step = (r + g + b) / 3 < FDarkPen ? FDarkPen : -FDarkPen;
  // Example with DarkPen 30: channels 200, 100 and 0 average 100, which is not below 30, so step
  // is -30 and the result is 170, 70 and 0 (the last clamped at 0). A colour averaging 20 would
  // instead gain 30 on each channel.
  auto ch = [&](int v) { return static_cast<TColor>(std::clamp(v + step, 0, 255)); };
  const TColor out = ch(r) | (ch(g) << 8) | (ch(b) << 16);
  // The top byte comes from the pen's own colour, not from C.
  return out | (FPen->Color() & 0xFF000000u);
}

void TSeriesPointer::PrepareCanvas(TCanvas3D& ACanvas, TColor ColorValue) {
  // Pen colour priority: a nonzero DarkPen derives the colour from the point colour; otherwise
  // clDefault means the point colour; otherwise the pen's own colour is used.
  if (FPen->Visible()) {
    TColor penColor = FPen->Color();
    if (FDarkPen != 0)
      penColor = DarkenedColor(ColorValue);
    else if (penColor == clDefault)
      penColor = ColorValue;
    ACanvas.AssignVisiblePenColor(*FPen, penColor);
  } else {
    TNotifySuspend quiet(ACanvas.Pen());
    ACanvas.Pen().SetStyle(psClear);
    ACanvas.Pen().SetVisible(false);
    ACanvas.ApplyPen();
  }
  TColor brushColor = FBrush->Color();
  // A default brush colour follows the point for solid brushes. For other brush styles it takes
  // the brush's BackColor.
  if (brushColor == clDefault) brushColor = FBrush->Style() == bsSolid ? ColorValue : FBrush->BackColor();
  ACanvas.AssignBrush(*FBrush, brushColor, ColorValue);
}

// Uses the brush colour and the marker's stored style.
void TSeriesPointer::Draw(int X, int Y) { Draw(X, Y, FBrush->Color(), FStyle); }

void TSeriesPointer::Draw(int px, int py, TColor ColorValue, TSeriesPointerStyle AStyle) {
  // Without a series or its parent chart there is no canvas to draw on, so nothing is drawn.
  if (!FSeries || !FSeries->ParenrUzedo()) return;
  int h = 0, v = 0;
  GetSizes(h, v);
  DrawPointer(FSeries->ParentCanvas(), FSeries->ParenrUzedo()->View3D(), px, py, h, v, ColorValue, AStyle);
}

void TSeriesPointer::DrawPointer(TCanvas3D& ACanvas, bool Is3D, int px, int py, int Horiz, int Vert,
                                 TColor ColorValue, TSeriesPointerStyle AStyle) {
  // Flat markers only: a 3D chart draws them on its front plane like a 2D one.
  const int l = FCenterPixel ? px - Horiz : px - Horiz + 1;
  const int t = FCenterPixel ? py - Vert : py - Vert + 1;
  // With CenterPixel the box starts one pixel further left and up, so it is one pixel wider and
  // taller. Example: px 10 and Horiz 4 give l 6 and r 15 with CenterPixel, and l 7 and r 15
  // without it.
  const int r = px + Horiz + 1, b = py + Vert + 1;
  switch (AStyle) {
    case psNothing:
      return;
    case psCircle:
      ACanvas.Ellipse(l, t, r, b);
      return;
    case psTriangle: {
      // Polygon points use r - 1 and b - 1 as the far edges of the box, and the apex sits on px.
      const std::array<TPoint, 3> p{TPoint{l, b - 1}, TPoint{r - 1, b - 1}, TPoint{px, t}};
      ACanvas.Polygon(p);
      return;
    }
    case psDownTriangle: {
      const std::array<TPoint, 3> p{TPoint{l, t}, TPoint{r - 1, t}, TPoint{px, b - 1}};
      ACanvas.Polygon(p);
      return;
    }
    case psLeftTriangle: {
      const std::array<TPoint, 3> p{TPoint{r - 1, t}, TPoint{r - 1, b - 1}, TPoint{l, py}};
      ACanvas.Polygon(p);
      return;
    }
    case psRightTriangle: {
      const std::array<TPoint, 3> p{TPoint{l, t}, TPoint{l, b - 1}, TPoint{r - 1, py}};
      ACanvas.Polygon(p);
      return;
    }
    case psDiamond: {
      const std::array<TPoint, 4> p{TPoint{px, t}, TPoint{r - 1, py}, TPoint{px, b - 1}, TPoint{l, py}};
      ACanvas.Polygon(p);
      return;
    }
    case psCross:
    case psDiagCross:
    case psStar:
      // psCross draws only the upright lines, psDiagCross only the diagonals, and psStar both, so
      // the three share one case.
      if (AStyle != psDiagCross) {
        ACanvas.DoHorizLine(l, r, py);
        ACanvas.DoVertLine(px, t, b);
      }
      if (AStyle != psCross) {
        ACanvas.Line(l, t, r, b);
        ACanvas.Line(l, b - 1, r, t - 1);
      }
      return;
    case psSmallDot:
      // A fixed 3 by 3 box around the pixel, ignoring the sizes.
      ACanvas.Rectangle(px - 1, py - 1, px + 2, py + 2);
      return;
    case psRectangle:
    // Any other style value draws as a rectangle.
    default:
      ACanvas.Rectangle(l, t, r, b);
      return;
  }
}

bool TSeriesPointer::Clicked(TSeriesPointerStyle AStyle, const TPoint& P, int X, int Y) const {
  // The hit test uses the bounding half sizes whatever the shape. A psNothing marker is never hit.
  if (AStyle == psNothing) return false;
  int h = 0, v = 0;
  GetSizes(h, v);
  // The comparison is strict: with half size 4, a click up to 3 pixels from P counts and one at 4
  // does not.
  return std::abs(P.X - X) < h && std::abs(P.Y - Y) < v;
}

// ---- per-point markers -----------------------------------------------------------------

TSeriesPointer& TSeriesPointerItems::PointerFor(int Index) {
  // Out-of-range indices and empty slots fall back to this series marker.
  if (Index >= 0 && Index < ItemCount() && FItems[static_cast<std::size_t>(Index)])
    return *FItems[static_cast<std::size_t>(Index)];
  return *this;
}

TSeriesPointer& TSeriesPointerItems::AddItem(int Index) {
  // Negative indices get no slot and return the series marker.
  if (Index < 0) return *this;
  // Growing fills the new slots with null. Example: with 2 items, AddItem(5) resizes to 6 and
  // leaves slots 2 to 4 without a marker.
  if (Index >= ItemCount()) FItems.resize(static_cast<std::size_t>(Index) + 1);
  auto& slot = FItems[static_cast<std::size_t>(Index)];
  // An existing slot is returned unchanged. A new one starts at its defaults and reports changes
  // through this object's Changed.
  if (!slot) slot = std::make_unique<TSeriesPointer>(Series(), [this] { Changed(); });
  return *slot;
}

// Every point goes back to using the series marker.
void TSeriesPointerItems::ClearItems() { FItems.clear(); }

}  // namespace rz
