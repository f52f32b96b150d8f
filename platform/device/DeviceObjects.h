// The pen, brush and font a device context draws with: plain values, selected by copy.
#pragma once

#include <string>
#include <vector>

#include "platform/base/Types.h"

namespace rz {

// Colours given to the device: an RGB TColor. A non-zero top byte other than a system
// colour's (FF000000..FF00001E, resolved through the system table) is an alpha value:
// 0x800000FF draws red mixed half and half with what is there; FF means opaque.

enum TPenStyle {
  psSolid,
  psDash,
  psDot,
  psDashDot,
  psDashDotDot,
  psClear,
  psInsideFrame,  // solid; a wide pen stays inside the bounding box of a closed shape
  psUserStyle,    // dashes from TDevicePen::UserDashes
  psAlternate,    // every other pixel (cosmetic pens)
};

enum TPenEndCap { pecRound, pecSquare, pecFlat };
enum TPenJoin { pjRound, pjBevel, pjMitre };

// Cosmetic pens (Geometric false, Width 0 or 1) draw one-pixel lines with the classic
// step rule; styles repeat a pixel pattern and fill gaps with the background colour in
// opaque background mode. Geometric pens (or any pen of Width 2 or more) draw the outline
// of the stroked path with caps and joins. A non-geometric pen wider than 1 has round
// caps and joins and draws solid whatever its style, as the classic device does.
struct TDevicePen {
  TPenStyle Style = psSolid;
  int Width = 1;
  TColor Color = clBlack;
  bool Geometric = false;
  TPenEndCap EndCap = pecRound;
  TPenJoin Join = pjRound;
  // psUserStyle: alternating on/off lengths, starting with "on". Cosmetic pens count
  // pixels; geometric pens count units along the path (a 0 dash with round caps is a dot).
  std::vector<unsigned> UserDashes{};

  friend bool operator==(const TDevicePen&, const TDevicePen&) = default;
};

enum TBrushStyle {
  bsSolid,
  bsClear,
  bsHorizontal,
  bsVertical,
  bsFDiagonal,  // "\" lines
  bsBDiagonal,  // "/" lines
  bsCross,
  bsDiagCross,
};

// Hatch brushes paint their lines in Color on an 8 x 8 grid anchored at the bitmap's
// origin; the pixels between the lines take the background colour in opaque background
// mode and stay untouched in transparent mode.
struct TDeviceBrush {
  TBrushStyle Style = bsSolid;
  TColor Color = clWhite;

  friend bool operator==(const TDeviceBrush&, const TDeviceBrush&) = default;
};

// Device text quality, with the classic numeric values. Default and the cleartype-like
// value both render antialiased grey levels.
enum TDeviceFontQuality : int {
  dfqDefault = 0,
  dfqNonAntialiased = 3,
  dfqAntialiased = 4,
  dfqClearType = 5,
};

constexpr int fwNormal = 400;
constexpr int fwBold = 700;

// A logical font. Height follows the classic convention: negative is the character
// (em) height in pixels, positive the cell height (ascent + descent), 0 a default of
// 12-pixel characters. Escapement and Orientation are in tenths of a degree,
// counter-clockwise; the text line turns by Escapement (Orientation is kept for callers
// that read it back but glyphs always turn with the line).
struct TDeviceFont {
  std::string FaceName = "Arial";
  int Height = -11;
  int Weight = fwNormal;  // fwBold (700) or more is bold
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
  int Escapement = 0;
  int Orientation = 0;
  TDeviceFontQuality Quality = dfqDefault;

  bool Bold() const { return Weight >= 600; }
  friend bool operator==(const TDeviceFont&, const TDeviceFont&) = default;
};

// Text measures of the selected font, in pixels.
struct TDeviceTextMetrics {
  int Height = 0;  // Ascent + Descent
  int Ascent = 0;
  int Descent = 0;
  int InternalLeading = 0;  // Height minus the character height
  int ExternalLeading = 0;
  int AveCharWidth = 0;
  int MaxCharWidth = 0;
};

struct TDeviceSize {
  int Width = 0;
  int Height = 0;
  friend bool operator==(const TDeviceSize&, const TDeviceSize&) = default;
};

}  // namespace rz
