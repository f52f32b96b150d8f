// The raster device: a drawing context over a 32-bit bitmap with a selected pen, brush
// and font, raster operation, background mode and colour, text settings, a current
// position and a clip region. The chart canvas and the controls draw through it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Types.h"
#include "platform/device/DeviceBitmap.h"
#include "platform/device/DeviceObjects.h"
#include "platform/device/Region.h"

namespace rz {

// Binary raster operations (pen P, destination D), with the classic numbering.
enum : int {
  rop2Black = 1,        // 0
  rop2NotMergePen = 2,  // ~(D | P)
  rop2MaskNotPen = 3,   // D & ~P
  rop2NotCopyPen = 4,   // ~P
  rop2MaskPenNot = 5,   // P & ~D
  rop2Not = 6,          // ~D
  rop2XorPen = 7,       // D ^ P
  rop2NotMaskPen = 8,   // ~(D & P)
  rop2MaskPen = 9,      // D & P
  rop2NotXorPen = 10,   // ~(D ^ P)
  rop2Nop = 11,         // D
  rop2MergeNotPen = 12, // D | ~P
  rop2CopyPen = 13,     // P
  rop2MergePenNot = 14, // P | ~D
  rop2MergePen = 15,    // D | P
  rop2White = 16,       // all ones
};

// Background modes, as the classic device numbers them.
enum : int { bkTransparent = 1, bkOpaque = 2 };

// Text alignment flags. Horizontal: left 0, right 2, centre 6. Vertical: top 0,
// bottom 8, baseline 24. Update-current-position (1) is accepted and ignored.
enum : unsigned {
  taLeft = 0,
  taUpdateCP = 1,
  taRight = 2,
  taCenter = 6,
  taTop = 0,
  taBottom = 8,
  taBaseline = 24,
};

// Block-transfer operations (source S, destination D).
enum TBlitOp {
  boSrcCopy,    // S
  boSrcPaint,   // S | D
  boSrcAnd,     // S & D
  boSrcInvert,  // S ^ D
  boDstInvert,  // ~D
  boBlackness,
  boWhiteness,
};

// Frame controls the device can draw into a 13 x 13 square.
enum TFrameControlKind { fckCheckBox, fckRadio };

// Rules this device keeps everywhere:
// - Coordinates are ints; anything, however far outside the bitmap (beyond +-32767 or
//   near INT_MIN/INT_MAX), is clipped before stepping, so work stays bounded by the
//   bitmap's size and nothing is written outside it or the clip region.
// - Filled shapes exclude their right and bottom edges (Rectangle(0,0,10,10) covers
//   pixels 0..9); the one-pixel outline of Rectangle runs along Left, Top, Right-1 and
//   Bottom-1. Rectangle with a psClear pen fills one pixel less each way (0..8), as the
//   classic device does; FillRect does not.
// - Polygons fill by the alternate rule, sampling pixel (x, y) at the point (x, y) with
//   left/top edges in and right/bottom edges out; their outline runs through the
//   vertices, so a polygon on a rectangle's corners covers one more column and row.
// - Wide pens (geometric, or width 2 and more) stroke the path centred on it (inside
//   the box for psInsideFrame) and paint every covered pixel once, caps and joins
//   included, so translucent or XOR lines do not double up where pieces overlap.
//   Styled one-pixel outlines of ellipses and rounded rectangles are drawn solid.
// - LineTo excludes the end pixel. The pixels of a line are those of the full line
//   computed from its lower end (smaller major coordinate; halfway minor steps go
//   towards the smaller minor coordinate), so A->B and B->A cover the same pixels but
//   for the excluded end point.
// - ROP2 applies to pen and brush output of lines and shapes; FillRect, text, BitBlt and
//   AlphaBlend ignore it (they copy).
// - Every primitive honours the clip region.
class TDeviceContext {
 public:
  TDeviceContext();
  explicit TDeviceContext(TDeviceBitmap* target);
  ~TDeviceContext();
  TDeviceContext(const TDeviceContext&) = delete;
  TDeviceContext& operator=(const TDeviceContext&) = delete;

  // The bitmap drawn into; null draws nothing. Changing it keeps the state (a clip
  // region is in device pixels and applies to the new bitmap as it stands).
  void SetTarget(TDeviceBitmap* target) { FTarget = target; }
  TDeviceBitmap* Target() const { return FTarget; }

  // Selection returns the object selected before, so it can be put back.
  TDevicePen SelectPen(const TDevicePen& pen);
  TDeviceBrush SelectBrush(const TDeviceBrush& brush);
  TDeviceFont SelectFont(const TDeviceFont& font);
  const TDevicePen& Pen() const { return FPen; }
  const TDeviceBrush& Brush() const { return FBrush; }
  const TDeviceFont& Font() const { return FFont; }

  // State setters return the previous value.
  int SetROP2(int mode);  // 1..16; other values are ignored and 0 returned
  int GetROP2() const { return FRop2; }
  int SetBkMode(int mode);  // bkTransparent or bkOpaque; others ignored, 0 returned
  int GetBkMode() const { return FBkMode; }
  TColor SetBkColor(TColor c);
  TColor GetBkColor() const { return FBkColor; }
  TColor SetTextColor(TColor c);
  TColor GetTextColor() const { return FTextColor; }
  unsigned SetTextAlign(unsigned flags);
  unsigned GetTextAlign() const { return FTextAlign; }
  int SetTextCharacterExtra(int extra);
  int GetTextCharacterExtra() const { return FCharExtra; }

  // Lines.
  TPoint MoveTo(int x, int y);  // returns the previous position
  TPoint CurrentPosition() const { return FPos; }
  void LineTo(int x, int y);
  // Neither uses nor moves the current position; a style pattern runs on across joints.
  void Polyline(const TPoint* points, int count);
  void Polygon(const TPoint* points, int count);  // alternate fill, then outline

  // Shapes: brush fill inside, pen outline. Right and bottom excluded.
  void Rectangle(int left, int top, int right, int bottom);
  void RoundRect(int left, int top, int right, int bottom, int width, int height);
  void Ellipse(int left, int top, int right, int bottom);
  // Fill without outline and without ROP2, with the given brush or the selected one.
  void FillRect(const TRect& r, const TDeviceBrush& brush);
  void FillRect(const TRect& r) { FillRect(r, FBrush); }
  // Paints a region with the selected brush (ROP2 applies).
  void PaintRgn(const TRegion& rgn);

  // Pixels. SetPixel returns the colour set; GetPixel answers clInvalidPixel outside the
  // bitmap or the clip.
  static constexpr TColor clInvalidPixel = 0xFFFFFFFF;
  TColor SetPixel(int x, int y, TColor c);
  TColor GetPixel(int x, int y) const;

  // Text (UTF-8). Positioned by the text alignment flags; an opaque background fills
  // the text box with the background colour first. Character extra spacing follows
  // every character.
  void TextOut(int x, int y, std::string_view text);
  // Width: advances plus extra spacing; height: ascent + descent. Unrotated measure.
  TDeviceSize GetTextExtent(std::string_view text);
  TDeviceTextMetrics GetTextMetrics();
  // The family the selected face name resolved to (e.g. "Liberation Sans" for "Arial").
  std::string GetTextFace();

  // Block copy and constant-alpha blend. Source rectangles are clipped to the source
  // bitmap, destinations to the target and the clip region.
  void BitBlt(int x, int y, int width, int height, const TDeviceBitmap& src, int sx, int sy,
              TBlitOp op = boSrcCopy);
  void BitBlt(int x, int y, int width, int height, const TDeviceContext& src, int sx, int sy,
              TBlitOp op = boSrcCopy);
  // Destination = source * alpha / 255 + destination * (255 - alpha) / 255. Source and
  // destination sizes differ: the source is stretched (nearest pixel).
  void AlphaBlend(int x, int y, int width, int height, const TDeviceBitmap& src, int sx, int sy,
                  int swidth, int sheight, std::uint8_t alpha);
  void AlphaBlend(int x, int y, int width, int height, const TDeviceContext& src, int sx, int sy,
                  int swidth, int sheight, std::uint8_t alpha);
  // Copies with stretching (nearest pixel); equal sizes are a BitBlt.
  void StretchBlt(int x, int y, int width, int height, const TDeviceBitmap& src, int sx, int sy,
                  int swidth, int sheight);

  // A check box or radio button, unchecked or checked, in the 13 x 13 square at the top
  // left of r (a flat light frame in the style of the desktop toolkit).
  void DrawFrameControl(const TRect& r, TFrameControlKind kind, bool checked);
  void DrawCheckBox(int x, int y, bool checked, bool checkBox) {
    DrawFrameControl(TRect{x, y, x + 13, y + 13}, checkBox ? fckCheckBox : fckRadio, checked);
  }

  // Clipping. A null region removes the clip. ExtSelectClipRgn combines the given
  // region with the current clip (no clip counts as the whole bitmap); with rgnCopy a
  // null region removes the clip. Results answer whether the clip is now empty.
  void SelectClipRgn(const TRegion* rgn);
  void ExtSelectClipRgn(const TRegion* rgn, TRegionOp op);
  void IntersectClipRect(const TRect& r);
  void ExcludeClipRect(const TRect& r);
  // False (and out untouched) when there is no clip region.
  bool GetClipRgn(TRegion& out) const;
  bool HasClip() const { return FClip.has_value(); }
  // The box every drawing is limited to: the bitmap, intersected with the clip.
  TRect ClipBox() const;

 private:
  friend class TDeviceRaster;

  TDeviceBitmap* FTarget = nullptr;
  TDevicePen FPen;
  TDeviceBrush FBrush;
  TDeviceFont FFont;
  int FRop2 = rop2CopyPen;
  int FBkMode = bkOpaque;
  TColor FBkColor = clWhite;
  TColor FTextColor = clBlack;
  unsigned FTextAlign = taLeft | taTop;
  int FCharExtra = 0;
  TPoint FPos{};
  std::optional<TRegion> FClip;
  // Styled cosmetic pens carry their pattern position from one segment to the next.
  unsigned long long FStylePhase = 0;
};

}  // namespace rz
