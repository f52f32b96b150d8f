// Zooming, undoing and scrolling the axes, and the rectangle shown while a zoom drag
// goes on.
#include <cmath>

#include "chart/canvas/DodCanvas3D.h"
#include "chart/core/CustomChart.h"
#include "chart/series/Series.h"
#include "platform/base/Rounding.h"

namespace rz {

namespace {

bool Finite(double A, double B) { return std::isfinite(A) && std::isfinite(B); }

// New limits only when they are numbers and leave a range to show: a degenerate
// rectangle or a runaway scroll keeps the old ones.
bool UsableRange(double A, double B) { return Finite(A, B) && A != B; }

int RoundEven(double V) { return static_cast<int>(Round(V)); }

}  // namespace

// ---- saved scales ---------------------------------------------------------------------

void TCustomChart::SaveScales() {
  if (!RestoredAxisScales) return;
  FSavedScales.assign(static_cast<std::size_t>(FAxes.Count()), TAxisSavedScales{});
  for (int i = 0; i < FAxes.Count(); ++i) {
    const RUzedoAxis& a = *FAxes[i];
    if (a.IDepthAxis) continue;
    FSavedScales[static_cast<std::size_t>(i)] = {a.Automatic(), a.AutomaticMinimum(), a.AutomaticMaximum(),
                                                a.Minimum(), a.Maximum()};
  }
  RestoredAxisScales = false;
}

void TCustomChart::UndoZoom() {
  if (!RestoredAxisScales) {
    const int n = std::min(FAxes.Count(), static_cast<int>(FSavedScales.size()));
    for (int i = 0; i < n; ++i) {
      RUzedoAxis& a = *FAxes[i];
      if (a.IDepthAxis) continue;
      const TAxisSavedScales& s = FSavedScales[static_cast<std::size_t>(i)];
      // Both limits at once (the single setters would refuse a range beyond the current
      // one), then the flags that SetMinMax switched off.
      a.SetMinMax(s.Min, s.Max);
      a.SetAutomatic(s.Auto);
      a.SetAutomaticMinimum(s.AutoMin);
      a.SetAutomaticMaximum(s.AutoMax);
    }
    FSavedScales.clear();
    RestoredAxisScales = true;
  }
  SetZoomed(false);
  if (OnUndoZoom) OnUndoZoom(this);
  Invalidate();
}

// ---- zoom ------------------------------------------------------------------------------

void TCustomChart::ZoomRect(const TRect& Rect) {
  TDodZoom& zoom = Zoom();
  zoom.X0 = Rect.Left;
  zoom.Y0 = Rect.Top;
  zoom.X1 = Rect.Right;
  zoom.Y1 = Rect.Bottom;
  ZoomToRectangle();
  Invalidate();
}

void TCustomChart::ZoomToRectangle() {
  TDodZoom& zoom = Zoom();
  zoom.Check();
  const TDodZoomDirection dir = zoom.Direction();
  SaveScales();
  // Each axis turns the rectangle into values of its own: the opposite axes of a chart
  // need not share a scale.
  if (dir != tzdHorizontal) {
    for (RUzedoAxis* a : {&LeftAxis(), &RightAxis()}) {
      const double lo = a->CalcPosPoint(zoom.Y1), hi = a->CalcPosPoint(zoom.Y0);
      if (UsableRange(lo, hi)) a->SetMinMax(lo, hi);
    }
  }
  if (dir != tzdVertical) {
    for (RUzedoAxis* a : {&TopAxis(), &BottomAxis()}) {
      const double lo = a->CalcPosPoint(zoom.X0), hi = a->CalcPosPoint(zoom.X1);
      if (UsableRange(lo, hi)) a->SetMinMax(lo, hi);
    }
  }
  SetZoomed(true);
  if (OnZoom) OnZoom(this);
}

void TCustomChart::ZoomPercent(double PercentZoom) {
  const TDodZoomDirection dir = Zoom().Direction();
  SaveScales();
  auto narrow = [&](RUzedoAxis& a) {
    // A: the value at the axis' low end (left, or bottom), B: at its other end.
    const int low = a.Horizontal() ? a.IStartPos : a.IEndPos;
    const int high = a.Horizontal() ? a.IEndPos : a.IStartPos;
    const double A = a.CalcPosPoint(low), B = a.CalcPosPoint(high);
    const double d = (B - A) * (PercentZoom - 100) / 100;
    if (UsableRange(A + d, B - d)) a.SetMinMax(A + d, B - d);
  };
  if (dir != tzdVertical) {
    narrow(TopAxis());
    narrow(BottomAxis());
  }
  if (dir != tzdHorizontal) {
    narrow(LeftAxis());
    narrow(RightAxis());
  }
  SetZoomed(true);
  if (OnZoom) OnZoom(this);
  Invalidate();
}

void TCustomChart::CorrectAspectRatio(int X, int Y) {
  TDodZoom& zoom = Zoom();
  const TRect& r = ChartRect;
  // Single precision, as the proportions have always been computed.
  const float a = r.Height() == 0 ? 1.0f : static_cast<float>(r.Width()) / static_cast<float>(r.Height());
  const float b = Y == zoom.Y0 ? 1.0f
                               : static_cast<float>(std::abs(X - zoom.X0)) / static_cast<float>(std::abs(Y - zoom.Y0));
  if (a > b) {
    const int across = RoundEven(static_cast<double>(a * static_cast<float>(Y - zoom.Y0)));
    zoom.X1 = zoom.X0 + across;
    zoom.Y1 = zoom.Y0 + RoundEven(static_cast<double>(static_cast<float>(across) / a));
  } else {
    zoom.Y1 = zoom.Y0 + RoundEven(static_cast<double>(static_cast<float>(X - zoom.X0) / a));
    zoom.X1 = zoom.X0 + RoundEven(static_cast<double>(a * static_cast<float>(zoom.Y1 - zoom.Y0)));
  }
}

// ---- scroll ----------------------------------------------------------------------------

bool TCustomChart::ScrollAxes(bool Horizontal, int P0, int P) {
  if (P == P0) return false;
  const TPanningMode mode = AllowPanning();
  if (mode != pmBoth && mode != (Horizontal ? pmHorizontal : pmVertical)) return false;
  for (RUzedoAxis* a : FAxes) {
    if (a->IDepthAxis || a->Horizontal() != Horizontal) continue;
    const double oldMin = a->MinimumOffset() != 0 ? a->Minimum() : a->IMinimum;
    const double oldMax = a->MaximumOffset() != 0 ? a->Maximum() : a->IMaximum;
    double newMin, newMax;
    if (!a->Logarithmic()) {
      // The values move with the pointer.
      const double d = a->CalcPosPoint(P0) - a->CalcPosPoint(P);
      newMin = oldMin + d;
      newMax = oldMax + d;
    } else {
      const int d = P - P0;
      newMin = oldMin + (oldMin - a->CalcPosPoint(a->CalcPosValue(oldMin) + d));
      newMax = oldMax + (oldMax - a->CalcPosPoint(a->CalcPosValue(oldMax) + d));
      if (newMax < newMin) continue;
    }
    bool allow = true;
    if (OnAllowScroll) OnAllowScroll(a, newMin, newMax, allow);
    if (allow && Finite(newMin, newMax)) a->SetMinMax(newMin, newMax);
  }
  return true;
}

bool TCustomChart::WheelNotch(bool Up) {
  const TDodPanning& panning = Panning();
  if (panning.MouseWheel() != pmwNone && AllowPanning() != pmNone) {
    const bool up = panning.MouseWheel() == pmwInverted ? !Up : Up;
    SaveScales();
    const bool horizontalOnly = AllowPanning() == pmHorizontal;
    for (RUzedoAxis* a : FAxes) {
      if (a->Horizontal() != horizontalOnly) continue;
      // Three per cent of the range a notch, computed so that round ranges stay round.
      const double step = (a->Maximum() - a->Minimum()) * 3 / 100;
      const double offset = up ? step : -step;
      double newMin = a->Minimum() + offset, newMax = a->Maximum() + offset;
      bool allow = true;
      if (OnAllowScroll) OnAllowScroll(a, newMin, newMax, allow);
      const double applied = newMin - a->Minimum();
      if (allow && std::isfinite(applied) && std::isfinite(a->Maximum() + applied)) a->Scroll(applied, false);
    }
    Invalidate();
    return true;
  }
  const TDodZoom& zoom = Zoom();
  if (zoom.Allow() && zoom.MouseWheel() != pmwNone) {
    const bool up = zoom.MouseWheel() == pmwInverted ? !Up : Up;
    ZoomPercent(up ? 110 : 90);
    return true;
  }
  if (ZoomWheel() != pmwNone && View3D()) {
    const bool up = ZoomWheel() == pmwInverted ? !Up : Up;
    View3DOptions().SetZoom(RoundEven(View3DOptions().ZoomFloat() * (up ? 1.1 : 0.9)));
    return true;
  }
  return false;
}

// ---- the zoom rectangle ------------------------------------------------------------------

void TCustomChart::ZoomRectangleChanged() {
  if (!Zoom().FullRepaint() && Canvas().SupportsXORMode())
    DrawZoomRectangle();
  else
    Invalidate();
}

void TCustomChart::DrawZoomRectangle() {
  // Between pictures the rectangle is drawn into the off-screen buffer, which the
  // window then shows again: window and buffer never disagree, and a later buffer copy
  // shows the rectangle as it is.
  TCanvas3D& c = Canvas();
  auto* buffered = dynamic_cast<TDodCanvas3D*>(&c);
  if (!buffered || !buffered->Bitmap() || buffered->Dirty()) {
    // No picture to draw into yet: the next one draws the rectangle at its end.
    Invalidate();
    return;
  }
  TCanvas* previous = c.ReferenceCanvas();
  c.SetReferenceCanvas(&buffered->Bitmap()->Canvas());
  PaintZoomRectangle();
  c.SetReferenceCanvas(previous);
  TCustomPanelNoCaption::Invalidate();
}

void TCustomChart::PaintZoomRectangle() {
  TCanvas3D& c = Canvas();
  TDodZoom& zoom = Zoom();
  // A drag that has not moved yet shows nothing, so there is nothing to remove either.
  if (zoom.X0 == zoom.X1 && zoom.Y0 == zoom.Y1) return;
  const bool xorDrawing = !zoom.FullRepaint() && c.SupportsXORMode();
  const TColor back = TDodCanvas::SystemColor(GetBackColor()) & 0xFFFFFF;
  // Drawn over the background in (FFFFFF - background) XOR colour with not-XOR, the
  // outline shows in its own colour, and drawing it again restores every pixel.
  auto xorColor = [&](TColor C) { return (0xFFFFFF - back) ^ (TDodCanvas::SystemColor(C) & 0xFFFFFF); };
  if (zoom.HasBrush()) {
    const TDodZoomBrush& brush = zoom.Brush();
    c.AssignBrush(brush, brush.Color(), xorDrawing ? xorColor(brush.Color()) : brush.BackColor());
  } else {
    TDodBrush clear;
    clear.SetStyle(bsClear);
    c.AssignBrush(clear, clNone, clNone);
  }
  TDodPen pen;
  pen.Assign(zoom.Pen());
  if (xorDrawing) {
    pen.SetMode(pmNotXor);
    c.AssignVisiblePenColor(pen, xorColor(pen.Color()));
  } else {
    c.AssignVisiblePen(pen);
  }
  c.Rectangle(zoom.X0, zoom.Y0, zoom.X1, zoom.Y1);
  if (xorDrawing) {
    pen.SetMode(pmCopy);
    c.AssignVisiblePenColor(pen, xorColor(pen.Color()));
  }
}

}  // namespace rz
