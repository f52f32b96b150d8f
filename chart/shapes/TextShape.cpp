/*
 * Lays out and draws framed text boxes. TMargins turns its four settings into pixels during layout
 * and keeps them in ILast, which AlignText and DrawContent read later, so CalcChildrenBounds has
 * to run before drawing for the margins to be current. TextLines drops LFs and splits at CR, and
 * MultiLineTextSize measures those lines. CalcChildrenBounds uses that size to grow an AutoSize
 * box, and DrawContent writes the lines one font height apart. TDodCustomShapePosition marks its
 * position custom whenever Left or Top is written.
 */
#include "chart/shapes/TextShape.h"

#include <algorithm>

#include "chart/panel/CustomDodPanel.h"
#include "platform/device/DeviceContext.h"
#include "chart/attributes/PixelSettings.h"
#include "platform/vcl/FormValue.h"

namespace rz {

// ---- TMargins --------------------------------------------------------------------------

bool TMargins::ReadProperty(const std::string& Path, const TFormValue& Value) {
  // Pixels or per cent of the font or the size: offsets either way.
  if (Path == "Left") return SetLeft(PixelOffsetSetting(Value)), true;
  if (Path == "Top") return SetTop(PixelOffsetSetting(Value)), true;
  if (Path == "Right") return SetRight(PixelOffsetSetting(Value)), true;
  if (Path == "Bottom") return SetBottom(PixelOffsetSetting(Value)), true;
  if (Path == "Units") {
    SetUnits(Value.AsEnumOf<TMarginUnits>({"maPercentFont", "maPercentSize", "maPixels"}));
    return true;
  }
  // Unknown paths return false; no parent reader is consulted.
  return false;
}

void TMargins::Assign(const TMargins& Source) {
  TNotifyBatch batch(*this);
  SetLeft(Source.FLeft);
  SetTop(Source.FTop);
  SetRight(Source.FRight);
  SetBottom(Source.FBottom);
  SetUnits(Source.FUnits);
}

// Integer division truncates: with maPercentFont, FLeft 50 and FontHeight 16 give 8 pixels, and
// FLeft 10 with FontHeight 15 gives 1.
TRect TMargins::Calculate(int W, int H, int FontHeight) {
  switch (FUnits) {
    case maPercentFont:
      ILast = {FLeft * FontHeight / 100, FTop * FontHeight / 100, FRight * FontHeight / 100,
               FBottom * FontHeight / 100};
      break;
    case maPercentSize:
      // Left and right are per cent of W, top and bottom per cent of H: FLeft 5 with W 200 gives
      // 10.
      ILast = {FLeft * W / 100, FTop * H / 100, FRight * W / 100, FBottom * H / 100};
      break;
    case maPixels:
      ILast = {FLeft, FTop, FRight, FBottom};
      break;
  }
  // ILast keeps the result for AlignText and DrawContent.
  return ILast;
}

// ---- text lines ------------------------------------------------------------------------

std::vector<std::string> TextLines(std::string_view Text) {
  std::string plain;
  plain.reserve(Text.size());
  // Only LF is removed, so a lone LF joins its two lines: "a\nb" reads as the single line "ab",
  // while "a\r\nb" gives "a" and "b".
  for (char ch : Text)
    if (ch != '\n') plain += ch;
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = plain.find(TCustomTextShape::LineSeparator, start);
    // There is always at least one line. Empty text gives one empty line, and a final CR adds an
    // empty last line.
    lines.push_back(plain.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

TMultiLineSize MultiLineTextSize(TCanvas3D& Canvas, std::string_view Text) {
  TMultiLineSize size;
  const std::vector<std::string> lines = TextLines(Text);
  // Width is the widest line. Height counts every line, empty ones included.
  for (const std::string& line : lines) size.Width = std::max(size.Width, Canvas.TextWidth(line));
  size.NumLines = int(lines.size());
  size.Height = size.NumLines * Canvas.FontHeight();
  return size;
}

// ---- TCustomTextShape ------------------------------------------------------------------

TCustomTextShape::TCustomTextShape(TCustomDodPanel* AOwner) : TDodCustomShape(AOwner) {
  FMargins = std::make_unique<TMargins>(Forwarder());
}

TCustomTextShape::~TCustomTextShape() = default;

void TCustomTextShape::SetText(const std::string& v) {
  // TextChanged runs only when SetField returns true, so setting the same text again does not
  // re-split the lines of a strings shape.
  if (SetField(FText, v)) TextChanged();
}

void TCustomTextShape::Assign(const TDodCustomShape& Source) {
  TNotifyBatch batch(*this);
  TDodCustomShape::Assign(Source);
  // A source that is not a text shape, or the shape itself, gets only the base copy.
  if (const auto* s = dynamic_cast<const TCustomTextShape*>(&Source); s && s != this) {
    SetClipText(s->FClipText);
    FMargins->Assign(*s->FMargins);
    SetTextAlignment(s->FTextAlign);
    SetTextFormat(s->FTextFormat);
    SetVertTextAlign(s->FVertTextAlign);
    // The text is copied last and through SetText, so TextChanged runs for derived shapes.
    SetText(s->FText);
  }
}

bool TCustomTextShape::ReadProperty(const std::string& Path, const TFormValue& Value) {
  const TPropertyPath p = SplitPropertyPath(Path);
  // "Margins.Left" goes to TMargins as "Left". A bare "Margins" with no tail falls through to the
  // checks below.
  if (p.Head == "Margins" && !p.Tail.empty()) return FMargins->ReadProperty(p.Tail, Value);
  if (Path == "ClipText") return SetClipText(Value.AsBoolean()), true;
  if (Path == "TextAlignment") {
    SetTextAlignment(Value.AsEnumOf<TAlignment>({"taLeftJustify", "taRightJustify", "taCenter"}));
    return true;
  }
  if (Path == "TextFormat") return SetTextFormat(Value.AsEnumOf<TTextFormat>({"ttfNormal", "ttfHtml"})), true;
  if (Path == "VertTextAlign") {
    SetVertTextAlign(Value.AsEnumOf<TVertTextAlign>({"vtaTop", "vtaCenter", "vtaBottom"}));
    return true;
  }
  if (Path == "Text") return SetText(Value.AsString()), true;
  return TDodCustomShape::ReadProperty(Path, Value);
}

void TCustomTextShape::PrepareFont(TCanvas3D& Canvas) const {
  if (IDraw2D)
    Canvas.AssignFont(Font());
  else
    Canvas.AssignFont3D(Font());
}

void TCustomTextShape::CalcChildrenBounds(TCustomDodPanel* Panel) {
  // With AutoSize this collapses the box to its top-left corner (plus any children).
  TDodCustomShape::CalcChildrenBounds(Panel);
  // INumLines is reset first, so an empty text or a missing canvas leaves 0.
  INumLines = 0;
  if (FText.empty() || !Panel || !Panel->HasCanvas()) return;
  TCanvas3D& c = Panel->Canvas();
  // The font must be set before measuring, since TextWidth and FontHeight read it.
  PrepareFont(c);
  const TMultiLineSize size = MultiLineTextSize(c, FText);
  INumLines = size.NumLines;
  if (!AutoSize()) return;
  int w = size.Width, h = size.Height;
  TRect m;
  // A transparent box has no margins and no frame allowance; ILast becomes the default TRect held
  // in m.
  if (Transparent()) {
    FMargins->ILast = m;
  } else {
    if (Frame().Visible()) {
      w += Frame().Width() + 1;
      h += Frame().Width() + 1;
    }
    // Example: text 100x32 with a visible frame of width 2 gives w 103 and h 35; pixel margins of
    // 4 make Right at least Left+111 and add 43 to Bottom.
    m = FMargins->Calculate(w, h, c.FontHeight());
  }
  // Width only ever widens what the base computed, while the text height is always added below it.
  ShapeBounds.Right = std::max(ShapeBounds.Right, ShapeBounds.Left + w + m.Left + m.Right);
  ShapeBounds.Bottom += h + m.Top + m.Bottom;
}

int TCustomTextShape::AlignText(TCanvas3D& Canvas, const TRect& R) {
  const TRect& m = FMargins->ILast;
  switch (FTextAlign) {
    case TAlignment::taLeftJustify:
      Canvas.SetTextAlign(taLeft);
      return R.Left + m.Left;
    case TAlignment::taCenter:
      Canvas.SetTextAlign(taCenter);
      // Centred text ignores the left and right margins.
      return (R.Left + R.Right) / 2;
    case TAlignment::taRightJustify:
      Canvas.SetTextAlign(taRight);
      return R.Right - m.Right;
  }
  // Reached only for an alignment outside the three cases.
  return R.Left;
}

void TCustomTextShape::DrawLine(TCanvas3D& Canvas, int x, int y, int AZ, double Angle,
                                const std::string& Line) {
  // Any nonzero angle draws rotated, in 2D or 3D.
  if (Angle != 0) {
    if (IDraw2D)
      Canvas.RotateLabel(x, y, Line, Angle);
    else
      Canvas.RotateLabel3D(x, y, AZ, Line, Angle);
  } else if (IDraw2D) {
    Canvas.TextOut(x, y, Line);
  } else {
    Canvas.TextOut3D(x, y, AZ, Line);
  }
}

void TCustomTextShape::DrawContent(TCustomDodPanel& Panel, const TRect& Rect, double Angle, int AZ) {
  TCanvas3D& c = Panel.Canvas();
  PrepareFont(c);
  // The box is already painted: the text must not paint a background of its own.
  c.SetBackMode(cbmTransparent);
  std::vector<std::string> lines = TextLines(FText);
  // Empty text becomes one line of a space, which the loop draws since that line is not empty.
  if (FText.empty()) lines = {" "};
  int y = Rect.Top + FMargins->ILast.Top;
  // The first line moves below half the frame's width plus one, but only for a visible frame on an
  // opaque box.
  if (!Transparent() && Frame().Visible()) y += Frame().Width() / 2 + 1;
  // Whoever writes text next expects the alignment it had before this box.
  const unsigned oldAlign = c.TextAlign();
  const int x = AlignText(c, Rect) + ITextOffset;
  // An AutoSize box with no text offset is never clipped, even with FClipText set.
  const bool clip = FClipText && !(ITextOffset == 0 && AutoSize());
  if (clip) c.ClipRectangle(Rect);
  const int lineHeight = c.FontHeight();
  for (const std::string& line : lines) {
    // Empty lines are not drawn but still advance y by one line height.
    if (!line.empty()) DrawLine(c, x, y, AZ, Angle, line);
    y += lineHeight;
  }
  if (clip) c.UnClipRectangle();
  c.SetTextAlign(oldAlign);
}

// ---- TDodCustomShapePosition -----------------------------------------------------------

void TDodCustomShapePosition::SetCustomPosition(bool v) {
  SetField(FCustomPosition, v);
}

void TDodCustomShapePosition::SetLeft(int v) {
  TNotifyBatch batch(*this);
  // Writing Left or Top always makes the position custom, inside the same batch as the move.
  SetCustomPosition(true);
  MoveTo(v, ShapeBounds.Top);
}

void TDodCustomShapePosition::SetTop(int v) {
  TNotifyBatch batch(*this);
  SetCustomPosition(true);
  MoveTo(ShapeBounds.Left, v);
}

void TDodCustomShapePosition::Assign(const TDodCustomShape& Source) {
  TNotifyBatch batch(*this);
  TCustomTextShape::Assign(Source);
  // The flag is copied after the text settings, and only from another positioned shape.
  if (const auto* s = dynamic_cast<const TDodCustomShapePosition*>(&Source); s && s != this)
    SetCustomPosition(s->FCustomPosition);
}

bool TDodCustomShapePosition::ReadProperty(const std::string& Path, const TFormValue& Value) {
  if (Path == "CustomPosition") return SetCustomPosition(Value.AsBoolean()), true;
  // Left and Top read from a form go through SetLeft and SetTop, so they also mark the position
  // custom.
  if (Path == "Left") return SetLeft(PixelPositionSetting(Value)), true;
  if (Path == "Top") return SetTop(PixelPositionSetting(Value)), true;
  return TCustomTextShape::ReadProperty(Path, Value);
}

}  // namespace rz
