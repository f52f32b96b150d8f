// Framed boxes that carry text: chart titles, and later the legend's and the axes' text
// boxes. The box sizes itself to its lines of text and writes them inside its frame.
//
//   TDodCustomShape <- TCustomTextShape <- TDodCustomShapePosition <- TTextShape
//
// The text is one string whose lines are separated by CR (LineSeparator); text written
// with CR LF line ends is measured and drawn with the LFs removed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "chart/shapes/DodCustomShape.h"

namespace rz {

class TCanvas3D;

enum TMarginUnits { maPercentFont, maPercentSize, maPixels };
enum TTextFormat { ttfNormal, ttfHtml };
enum TVertTextAlign { vtaTop, vtaCenter, vtaBottom };

// Inner margins of a text box, and the pixels they came to at the last layout.
class TMargins : public TChangeNotifier {
 public:
  explicit TMargins(TNotifyEvent OnChangeEvent = {}) : TChangeNotifier(std::move(OnChangeEvent)) {}
  std::string_view ClassName() const override { return "TMargins"; }
  bool ReadProperty(const std::string& Path, const TFormValue& Value) override;
  void Assign(const TMargins& Source);

  int Left() const { return FLeft; }
  void SetLeft(int v) { SetField(FLeft, v); }
  int Top() const { return FTop; }
  void SetTop(int v) { SetField(FTop, v); }
  int Right() const { return FRight; }
  void SetRight(int v) { SetField(FRight, v); }
  int Bottom() const { return FBottom; }
  void SetBottom(int v) { SetField(FBottom, v); }
  TMarginUnits Units() const { return FUnits; }
  void SetUnits(TMarginUnits v) { SetField(FUnits, v); }

  // Pixels of the four margins for a text W x H pixels written with FontHeight-high
  // lines: per cent of the font height, per cent of the text's size (left and right of
  // W, top and bottom of H), or pixels. Kept in ILast.
  TRect Calculate(int W, int H, int FontHeight);

  TRect ILast;

 private:
  int FLeft = 0, FTop = 0, FRight = 0, FBottom = 0;
  TMarginUnits FUnits = maPercentFont;
};

// Width, height and number of lines of a CR-separated text in the canvas font; every
// line is one "W" high, as the lines are drawn that far apart.
struct TMultiLineSize {
  int Width = 0;
  int Height = 0;
  int NumLines = 0;
};
TMultiLineSize MultiLineTextSize(TCanvas3D& Canvas, std::string_view Text);

// Lines of a text as drawn: LFs dropped, split at CR.
std::vector<std::string> TextLines(std::string_view Text);

class TCustomTextShape : public TDodCustomShape {
 public:
  explicit TCustomTextShape(TCustomDodPanel* AOwner = nullptr);
  ~TCustomTextShape() override;
  std::string_view ClassName() const override { return "TCustomTextShape"; }
  // Between the lines of Text when measured and drawn.
  static constexpr char LineSeparator = '\r';
  bool ReadProperty(const std::string& Path, const TFormValue& Value) override;
  // Also copies the text settings when Source is a text shape.
  void Assign(const TDodCustomShape& Source) override;

  // The box grows by the text (and its margins) after the children's bounds.
  void CalcChildrenBounds(TCustomDodPanel* Panel) override;

  bool ClipText() const { return FClipText; }
  void SetClipText(bool v) { SetField(FClipText, v); }
  TMargins& Margins() const { return *FMargins; }
  TAlignment TextAlignment() const { return FTextAlign; }
  void SetTextAlignment(TAlignment v) { SetField(FTextAlign, v); }
  bool IsTextAlignmentStored() const { return FTextAlign != IDefaultTextAlign; }
  TTextFormat TextFormat() const { return FTextFormat; }
  void SetTextFormat(TTextFormat v) { SetField(FTextFormat, v); }
  TVertTextAlign VertTextAlign() const { return FVertTextAlign; }
  void SetVertTextAlign(TVertTextAlign v) { SetField(FVertTextAlign, v); }
  const std::string& Text() const { return FText; }
  void SetText(const std::string& v);

  TAlignment IDefaultTextAlign = TAlignment::taLeftJustify;
  bool IDraw2D = false;
  int ITextOffset = 0;
  int INumLines = 0;

 protected:
  // Runs after the plain text changed (the lines of a strings shape follow it).
  virtual void TextChanged() {}
  // Writes the text inside the box after its fill and frame.
  void DrawContent(TCustomDodPanel& Panel, const TRect& Rect, double Angle, int AZ) override;
  // Sets the canvas font: the flat font when IDraw2D, else the one that follows the 3D zoom.
  void PrepareFont(TCanvas3D& Canvas) const;
  // x where the lines are anchored inside R, and the device's matching text alignment.
  virtual int AlignText(TCanvas3D& Canvas, const TRect& R);
  // Writes one line with its anchor at (x, y).
  virtual void DrawLine(TCanvas3D& Canvas, int x, int y, int AZ, double Angle, const std::string& Line);

  bool FClipText = true;
  std::unique_ptr<TMargins> FMargins;
  TAlignment FTextAlign = TAlignment::taLeftJustify;
  TTextFormat FTextFormat = ttfNormal;
  TVertTextAlign FVertTextAlign = vtaTop;
  std::string FText;
};

// A text box that may be placed by the user: writing Left or Top fixes it there.
class TDodCustomShapePosition : public TCustomTextShape {
 public:
  using TCustomTextShape::TCustomTextShape;
  std::string_view ClassName() const override { return "TDodCustomShapePosition"; }
  bool ReadProperty(const std::string& Path, const TFormValue& Value) override;
  void Assign(const TDodCustomShape& Source) override;

  virtual bool CustomPosition() const { return FCustomPosition; }
  void SetCustomPosition(bool v);
  bool IsCustomPositionStored() const { return FCustomPosition != DefaultCustom; }
  int Left() const { return ShapeBounds.Left; }
  // Moves the box keeping its size, and makes the position custom.
  void SetLeft(int v);
  int Top() const { return ShapeBounds.Top; }
  void SetTop(int v);

  bool DefaultCustom = false;

 protected:
  bool FCustomPosition = false;
};

// The text box with its settings published.
class TTextShape : public TDodCustomShapePosition {
 public:
  using TDodCustomShapePosition::TDodCustomShapePosition;
  std::string_view ClassName() const override { return "TTextShape"; }
};

}  // namespace rz
