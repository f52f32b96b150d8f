// Lines, filled shapes and gradient fills of the device canvas.
#include <algorithm>
#include <cmath>
#include <optional>

#include "chart/canvas/DodCanvas3D.h"
#include "platform/base/Rounding.h"

namespace rz {

// Does nothing when the canvas has no device context; LineTo below follows the same rule.
void TDodCanvas3D::MoveTo(int X, int Y) {
  if (TDeviceContext* dc = Handle()) dc->MoveTo(X, Y);
}

void TDodCanvas3D::LineTo(int X, int Y) {
  if (TDeviceContext* dc = Handle()) dc->LineTo(X, Y);
}

// Caches the device context so QuickLineTo can draw without calling Handle() each time. Passing
// false stores null, and QuickLineTo then falls back to LineTo.
void TDodCanvas3D::PrepareQuickLines(bool Enable) { IFastLine = Enable ? Handle() : nullptr; }

void TDodCanvas3D::QuickLineTo(int X, int Y) {
  if (IFastLine)
    IFastLine->LineTo(X, Y);
  else
    LineTo(X, Y);
}

void TDodCanvas3D::Polyline(std::span<const TPoint> Points) {
  if (TDeviceContext* dc = Handle()) dc->Polyline(Points.data(), int(Points.size()));
}

// --- fill layers ----------------------------------------------------------------------

namespace {
// Restricts drawing to a shape for a scope and puts the previous clip back.
class TShapeClip {
 public:
  // A null shape leaves the clip untouched, and the destructor then restores nothing. Otherwise
  // any existing clip is saved and intersected with the shape (rgnAnd), so drawing stays inside
  // both.
  TShapeClip(TDeviceContext& dc, const TRegion* shape) : FDC(dc), FActive(shape != nullptr) {
    if (!FActive) return;
    TRegion cur;
    if (dc.GetClipRgn(cur)) FSaved = std::move(cur);
    dc.ExtSelectClipRgn(shape, rgnAnd);
  }
  // Puts the saved region back, or removes clipping entirely when the device had no clip before.
  ~TShapeClip() {
    if (FActive) FDC.SelectClipRgn(FSaved ? &*FSaved : nullptr);
  }

 private:
  TDeviceContext& FDC;
  bool FActive;
  std::optional<TRegion> FSaved;
};

TDeviceBitmap ToDeviceBitmap(const TDodImage& img) {
  TDeviceBitmap b(img.Width, img.Height);
  // Copies no more than width × height pixels, so a larger pixel vector cannot overrun the bitmap.
  // A shorter one fills only the first pixels.
  const std::size_t n = std::min(img.Pixels.size(), std::size_t(img.Width) * std::size_t(img.Height));
  std::copy_n(img.Pixels.begin(), n, b.Data());
  return b;
}
}  // namespace

// Paints the brush picture first and then the gradient over it, each clipped to ShapeClip when one
// is given. If either was painted, the canvas brush is switched to bsClear, so the caller's
// following shape call draws only the outline over the layers. The previous style is kept in
// ISavedBrushStyle for EndFillLayers. Returns whether that switch happened.
bool TDodCanvas3D::FillLayers(const TRect& Bounds, const TRegion* ShapeClip) {
  TDeviceContext* dc = Handle();
  if (!dc) return false;
  bool cleared = false;
  if (FBrush->HasPicture()) {
    TShapeClip clip(*dc, ShapeClip);
    const TDeviceBitmap pic = ToDeviceBitmap(*FBrush->Image().Graphic());
    dc->StretchBlt(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height(), pic, 0, 0, pic.Width(),
                   pic.Height());
    cleared = true;
  }
  // A clear brush suppresses the gradient, but not the picture above.
  if (FBrush->Style() != bsClear && FBrush->IsGradientVisible()) {
    TShapeClip clip(*dc, ShapeClip);
    FBrush->Gradient().Draw(*this, Bounds);
    cleared = true;
  }
  if (cleared) {
    ISavedBrushStyle = FCanvas->Brush().Style();
    FCanvas->Brush().SetStyle(bsClear);
  }
  return cleared;
}

void TDodCanvas3D::EndFillLayers(bool ClearedBrush) {
  // Restores the brush style only when the matching FillLayers call cleared it.
  if (ClearedBrush && FCanvas) FCanvas->Brush().SetStyle(ISavedBrushStyle);
}

// --- filled shapes --------------------------------------------------------------------

void TDodCanvas3D::Rectangle(int X0, int Y0, int X1, int Y1) {
  TDeviceContext* dc = Handle();
  if (!dc) return;
  // No clip region is needed because the layers' bounds are the rectangle itself.
  const bool cleared = FillLayers({X0, Y0, X1, Y1}, nullptr);
  Handle()->Rectangle(X0, Y0, X1, Y1);
  EndFillLayers(cleared);
}

void TDodCanvas3D::RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3) {
  TDeviceContext* dc = Handle();
  if (!dc) return;
  bool cleared = false;
  // The region is built only when there is a layer to paint, since plain brushes need no clip.
  if (FBrush->HasPicture() || FBrush->IsGradientVisible()) {
    const TRegion shape = TRegion::FromRoundRect(X1, Y1, X2, Y2, X3, Y3);
    cleared = FillLayers({X1, Y1, X2, Y2}, &shape);
  }
  Handle()->RoundRect(X1, Y1, X2, Y2, X3, Y3);
  EndFillLayers(cleared);
}

void TDodCanvas3D::Ellipse(int X1, int Y1, int X2, int Y2) {
  TDeviceContext* dc = Handle();
  if (!dc) return;
  // Brings the device brush style in line with FBrush before drawing.
  if (FCanvas->Brush().Style() != FBrush->Style()) ApplyBrush(*FBrush);
  bool cleared = false;
  if (FBrush->HasPicture() || FBrush->IsGradientVisible()) {
    // The region and the layer bounds reach one pixel further right and down than the coordinates
    // passed to Ellipse.
    const TRegion shape = TRegion::FromEllipse(X1, Y1, X2 + 1, Y2 + 1);
    cleared = FillLayers({X1, Y1, X2 + 1, Y2 + 1}, &shape);
  }
  Handle()->Ellipse(X1, Y1, X2, Y2);
  EndFillLayers(cleared);
}

void TDodCanvas3D::Polygon(std::span<const TPoint> Points) {
  TDeviceContext* dc = Handle();
  if (!dc || Points.empty()) return;
  bool cleared = false;
  if (FBrush->HasPicture() || FBrush->IsGradientVisible()) {
    // Bounding box of the points, e.g. (2,5), (8,1), (4,9) gives {2, 1, 8, 9}.
    TRect r{Points[0].X, Points[0].Y, Points[0].X, Points[0].Y};
    for (const auto& p : Points) {
      r.Left = std::min(r.Left, p.X);
      r.Top = std::min(r.Top, p.Y);
      r.Right = std::max(r.Right, p.X);
      r.Bottom = std::max(r.Bottom, p.Y);
    }
    const TRegion shape = TRegion::FromPolygon(Points.data(), int(Points.size()));
    cleared = FillLayers(r, &shape);
  }
  Handle()->Polygon(Points.data(), int(Points.size()));
  EndFillLayers(cleared);
}

void TDodCanvas3D::FillRect(const TRect& Rect) {
  TDeviceContext* dc = Handle();
  if (!dc) return;
  // Gradient and plain fill are exclusive here, and a brush picture is not drawn.
  if (FBrush->IsGradientVisible())
    FBrush->Gradient().Draw(*this, Rect);
  else
    dc->FillRect(Rect);
}

// --- gradient fill --------------------------------------------------------------------

namespace {
TColor Mix(TColor a, TColor b, double t) {
  // Linear blend per channel, rounded. For example, red 200 to 100 at t = 0.25 gives 200 + (100 −
  // 200) × 0.25 = 175.
  auto ch = [t](unsigned x, unsigned y) { return unsigned(Round(x + (double(y) - x) * t)); };
  return RGBColor(ch(GetRValue(a), GetRValue(b)), ch(GetGValue(a), GetGValue(b)),
                  ch(GetBValue(a), GetBValue(b)));
}

// Position 0..1 bent so that the halfway colour falls at Balance percent.
double Balanced(double p, int balance) {
  const double b = balance / 100.0;
  // With balance 25: p = 0.125 maps to 0.25, p = 0.25 maps to 0.5, and p = 0.625 maps to 0.75. A
  // balance of 0 or 100 and above leaves p unchanged.
  if (b <= 0 || b >= 1) return p;
  return p < b ? 0.5 * p / b : 0.5 + 0.5 * (p - b) / (1 - b);
}
}  // namespace

void TDodCanvas3D::GradientFill(const TRect& Rect, TColor StartColor, TColor EndColor,
                                TGradientDirection Direction, int Balance, int RadialX,
                                int RadialY) {
  TDeviceContext* dc = Handle();
  if (!dc || Rect.IsEmpty()) return;
  // For these directions the colours are exchanged, so below the p = 0 end takes the original
  // EndColor.
  switch (Direction) {
    case gdBottomTop:
    case gdRightLeft:
    case gdFromCenter:
    case gdFromTopLeft:
    case gdFromBottomLeft:
      std::swap(StartColor, EndColor);
      break;
    default:
      break;
  }
  const TColor a = SystemColor(StartColor), b = SystemColor(EndColor);
  const int w = Rect.Width(), h = Rect.Height();
  // Positions outside 0..1 are clamped before balancing.
  auto colourAt = [&](double p) { return Mix(a, b, Balanced(std::clamp(p, 0.0, 1.0), Balance)); };
  // Only what can show is painted: huge rectangles cost no more than the picture.
  const TRect box = dc->ClipBox();
  // Intersection of Rect with the device clip box. Loops cover only these pixels, but positions
  // are still measured against the whole Rect.
  const TRect vis{std::max(Rect.Left, box.Left), std::max(Rect.Top, box.Top),
                  std::min(Rect.Right, box.Right), std::min(Rect.Bottom, box.Bottom)};
  if (vis.IsEmpty()) return;
  TDeviceBrush brush;
  switch (Direction) {
    case gdTopBottom:
    case gdBottomTop:
      // One band per visible row, start colour at the top.
      for (int y = vis.Top; y < vis.Bottom; ++y) {
        // E.g. h = 5, Rect.Top = 10, y = 12 gives p = 2 / 4 = 0.5. A one-row rectangle uses p = 0.
        brush.Color = colourAt(h > 1 ? double(y - Rect.Top) / (h - 1) : 0);
        dc->FillRect({Rect.Left, y, Rect.Right, y + 1}, brush);
      }
      return;
    case gdLeftRight:
    case gdRightLeft:
      for (int x = vis.Left; x < vis.Right; ++x) {
        brush.Color = colourAt(w > 1 ? double(x - Rect.Left) / (w - 1) : 0);
        dc->FillRect({x, Rect.Top, x + 1, Rect.Bottom}, brush);
      }
      return;
    default:
      break;
  }
  if (Direction == gdFromCenter) {
    // Nested rectangles from the rim inwards: each visible pixel takes the colour of
    // its distance to the nearest edge.
    const int steps = std::max(1, (std::min(w, h) + 1) / 2);
    for (int y = vis.Top; y < vis.Bottom; ++y) {
      for (int x = vis.Left; x < vis.Right; ++x) {
        const int i = std::min({x - Rect.Left, y - Rect.Top, Rect.Right - 1 - x, Rect.Bottom - 1 - y});
        dc->SetPixel(x, y, colourAt(steps > 1 ? double(i) / (steps - 1) : 0));
      }
    }
    return;
  }
  // The remaining directions vary along both axes: pixel by pixel.
  const double cx = Rect.Left + w / 2.0 + RadialX, cy = Rect.Top + h / 2.0 + RadialY;
  // The distance to the farthest corner, at least 1, so p stays near 0..1 across the rectangle.
  const double maxR = std::max(1.0, std::hypot(std::max(cx - Rect.Left, Rect.Right - cx),
                                               std::max(cy - Rect.Top, Rect.Bottom - cy)));
  // The largest x + y offset. For example w = 4, h = 3 gives 5, so the bottom-right pixel (3,2)
  // reaches p = 1. The floor of 1 avoids dividing by zero on a 1 × 1 rectangle.
  const double diag = std::max(1, w + h - 2);
  for (int y = vis.Top - Rect.Top; y < vis.Bottom - Rect.Top; ++y) {
    for (int x = vis.Left - Rect.Left; x < vis.Right - Rect.Left; ++x) {
      double p = 0;
      switch (Direction) {
        case gdFromTopLeft:
        case gdDiagonalDown:
          p = (x + y) / diag;
          break;
        case gdFromBottomLeft:
        case gdDiagonalUp:
          // Mirrors y so p = 0 falls at the bottom-left pixel.
          p = (x + (h - 1 - y)) / diag;
          break;
        default:  // gdRadial: start colour at the centre
          p = std::hypot(Rect.Left + x + 0.5 - cx, Rect.Top + y + 0.5 - cy) / maxR;
          break;
      }
      dc->SetPixel(Rect.Left + x, Rect.Top + y, colourAt(p));
    }
  }
}

}  // namespace rz
