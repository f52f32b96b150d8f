// The windowed control at the bottom of every chart. It owns the drawing canvas, answers
// paint requests (from the canvas' off-screen buffer when nothing changed), lays out the
// chart bounds and the chart rectangle from margins, border and bevels, and turns every
// change of a setting into one repaint. What a picture contains is InternalDraw, which
// the chart core supplies.
//
//   TCustomPanel <- TCustomPanelNoCaption <- TCustomDodPanel <- TCustomDodPanelExtended
//     <- TCustomAxisPanel <- TCustomChart <- RUzedo
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "chart/attributes/DodFont.h"
#include "chart/attributes/DodPen.h"
#include "chart/attributes/DodShadow.h"
#include "chart/attributes/View3DOptions.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/panel/PanelTypes.h"
#include "chart/panel/ZoomPanning.h"
#include "platform/vcl/CustomPanel.h"

namespace rz {

// The canvas class name a new panel asks for unless the user's options name another
// ("TGDIPlusCanvas"; no class bears it, so the GDI canvas is used).
std::string& DefaultCanvasName();

// A panel that neither takes its caption from its name nor shows its parent's
// background: the chart paints every pixel itself.
class TCustomPanelNoCaption : public TCustomPanel {
 public:
  explicit TCustomPanelNoCaption(TComponent* AOwner);
  std::string_view ClassName() const override { return "TCustomPanelNoCaption"; }
};

class TCustomDodPanel : public TCustomPanelNoCaption {
 public:
  explicit TCustomDodPanel(TComponent* AOwner);
  ~TCustomDodPanel() override;
  std::string_view ClassName() const override { return "TCustomDodPanel"; }

  // ---- canvas ----
  // The drawing canvas (the control's platform canvas is TCustomControl::Canvas()).
  TCanvas3D& Canvas() const { return *InternalCanvas; }
  bool HasCanvas() const { return InternalCanvas != nullptr; }
  // Takes NewCanvas (ignored when null): it copies the old canvas' settings, the old one
  // is destroyed, and its class name becomes the wanted canvas name.
  void SetInternalCanvas(std::unique_ptr<TCanvas3D> NewCanvas);
  // Picks the canvas class named by IDefaultCanvas among the registered ones (exact
  // name), TDodCanvas3D when none bears it, and replaces the canvas when its class
  // differs.
  void ChooseCanvas();
  // The stored setting "DefaultCanvas": recorded only; the canvas is chosen at Loaded.
  const std::string& DefaultCanvas() const { return IDefaultCanvas; }
  void SetDefaultCanvas(const std::string& Value) { IDefaultCanvas = Value; }
  bool BufferedDisplay() const;
  void SetBufferedDisplay(bool Value);

  // ---- painting ----
  // Draws the chart into the window canvas and bounds.
  void Draw();
  virtual void Draw(TCanvas* UserCanvas, const TRect& UserRect);
  virtual TRect GetRectangle() const;
  // Marks the canvas dirty and schedules one paint; nothing while AutoRepaint is off.
  void Invalidate() override;
  virtual void CanvasChanged();
  // The colour that stands behind the chart, for elements drawn in the background colour.
  virtual TColor GetBackColor();
  // The chart rectangle before titles, legend and axes take their space.
  void CalcChartRect();
  // Keeps ChartRect inside the bounds and non-empty, and recomputes width and centre.
  void ReCalcWidthHeight();
  virtual void DrawPanelBevels(TRect Rect);
  // One bevel ring in Rect, which comes back shrunk by the bevel's width.
  void DrawBevel(TPanelBevel Kind, TRect& Rect);
  // Moves R inside the border pen; answers the amount (see FillPanel and the bevels).
  int InsideBorder(TRect& R) const;

  // ---- layout state ----
  const TRect& ChartBounds() const { return FChartBounds; }
  int ChartWidth() const { return FChartWidth; }
  int ChartHeight() const { return FChartHeight; }
  int ChartXCenter() const { return FChartXCenter; }
  int ChartYCenter() const { return FChartYCenter; }
  // Writing the chart rectangle as a setting fixes it: it is no longer computed.
  void SetChartRect(const TRect& Value);
  bool CustomChartRect() const { return FCustomChartRect; }
  void SetCustomChartRect(bool Value);
  int Width3D() const { return FWidth3D; }
  int Height3D() const { return FHeight3D; }
  // Border width plus the bevels plus the border pen: what lies inside the bounds.
  int BorderSize() const;

  // ---- settings ----
  bool AutoRepaint() const { return FAutoRepaint; }
  void SetAutoRepaint(bool Value) { FAutoRepaint = Value; }
  bool ApplyZOrder() const { return FApplyZOrder; }
  void SetApplyZOrder(bool Value);
  TDodHiddenPen& Border() const { return *FBorder; }
  int BorderRound() const { return FBorderRound; }
  void SetBorderRound(int Value);
  bool CancelMouse() const { return FCancelMouse; }
  void SetCancelMouse(bool Value) { FCancelMouse = Value; }
  TDodEmboss& Emboss() const { return *FEmboss; }
  TDodShadow& Shadow() const { return *FShadow; }
  // The chart-wide default font, created on first use.
  TDodFont& GlobalFont();
  bool HasGlobalFont() const { return FGlobalFont != nullptr; }
  int MarginLeft() const { return FMargins.Left; }
  void SetMarginLeft(int Value) { SetMargin(FMargins.Left, Value); }
  int MarginTop() const { return FMargins.Top; }
  void SetMarginTop(int Value) { SetMargin(FMargins.Top, Value); }
  int MarginRight() const { return FMargins.Right; }
  void SetMarginRight(int Value) { SetMargin(FMargins.Right, Value); }
  int MarginBottom() const { return FMargins.Bottom; }
  void SetMarginBottom(int Value) { SetMargin(FMargins.Bottom, Value); }
  const TRect& Margins() const { return FMargins; }
  TDodUnits MarginUnits() const { return FMarginUnits; }
  void SetMarginUnits(TDodUnits Value);
  TCursor OriginalCursor() const { return FOriginalCursor; }
  void SetOriginalCursor(TCursor Value) { FOriginalCursor = Value; }
  TDodPanning& Panning() const { return *FPanning; }
  bool Printing() const { return FPrinting; }
  bool View3D() const { return FView3D; }
  void SetView3D(bool Value);
  TView3DOptions& View3DOptions() const { return *FView3DOptions; }
  bool PrintProportional() const { return FPrintProportional; }
  int PrintResolution() const { return FPrintResolution; }

  // ---- the platform's hooks ----
  void Loaded() override;
  void ReadState(TFormReader& Reader) override;
  void Resize() override;
  bool ReadProperty(const std::string& Path, const TFormValue& Value) override;

  // Pictures drawn anew and paints served from the buffer, since creation (for the
  // state dump and for checks that a change costs exactly one picture).
  int PaintCount() const { return IPaintCount; }
  int BufferCopyCount() const { return IBufferCopyCount; }

  // The rectangle inside which axes, walls and series are laid out.
  TRect ChartRect;
  TRect PrintMargins{15, 15, 15, 15};
  TPoint InitialSize;
  bool DontShowImage = false;
  bool IsEmbedded = false;
  bool IsPrinterCanvas = false;
  TRect ICustomPrinterRect;
  TRect ICachedChartRect;
  bool IRounding = false;

 protected:
  void Paint() override;
  // The body of a picture, drawn into the bounds; the chart core supplies it.
  virtual void InternalDraw(const TRect& UserRectangle) {}
  // Whether stored settings are being applied or the form is being loaded.
  bool IsLoading() const;
  std::function<void()> CanvasChangedEvent() {
    return [this] { CanvasChanged(); };
  }
  // Views changed (View3D): the listeners would be told; none exist in this system.
  virtual void BroadcastViewChange() {}
  void SetMargin(int& Field, int Value);
  // Gives the window its rounded region for BorderRound > 0, or removes it.
  void ApplyRoundRegion();

  bool FApplyZOrder = true;
  bool FAutoRepaint = false;
  std::unique_ptr<TDodHiddenPen> FBorder;
  int FBorderRound = 0;
  bool FCancelMouse = false;
  TRect FChartBounds;
  int FChartWidth = 0;
  int FChartHeight = 0;
  int FChartXCenter = 0;
  int FChartYCenter = 0;
  TCanvas* FWindowCanvas = nullptr;
  std::unique_ptr<TDodEmboss> FEmboss;
  std::unique_ptr<TDodFont> FGlobalFont;
  int FHeight3D = 0;
  TRect FMargins{3, 4, 3, 4};
  TDodUnits FMarginUnits = muPercent;
  TCursor FOriginalCursor = crDefault;
  std::unique_ptr<TDodPanning> FPanning;
  bool FPrinting = false;
  bool FPrintProportional = true;
  int FPrintResolution = 0;
  std::unique_ptr<TDodShadow> FShadow;
  bool FView3D = true;
  std::unique_ptr<TView3DOptions> FView3DOptions;
  int FWidth3D = 0;
  std::string IDefaultCanvas;
  bool FCustomChartRect = false;
  std::unique_ptr<TCanvas3D> InternalCanvas;
  int IPaintCount = 0;
  int IBufferCopyCount = 0;
};

}  // namespace rz
