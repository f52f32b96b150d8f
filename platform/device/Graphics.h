// The platform graphics objects over the raster device: pen, brush and font objects
// with change events, a canvas that selects them into its device context on demand,
// and a bitmap that owns pixels and a canvas. Only what a chart canvas needs.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/Types.h"
#include "platform/device/DeviceBitmap.h"
#include "platform/device/DeviceContext.h"
#include "platform/device/DeviceObjects.h"

namespace rz {

// The sixteen pen modes, in the platform's order. PenModeToRop2 gives the device raster
// operation of each.
enum TPenMode {
  pmBlack,
  pmWhite,
  pmNop,
  pmNot,
  pmCopy,
  pmNotCopy,
  pmMergePenNot,
  pmMaskPenNot,
  pmMergeNotPen,
  pmMaskNotPen,
  pmMerge,
  pmNotMerge,
  pmMask,
  pmNotMask,
  pmXor,
  pmNotXor,
};
int PenModeToRop2(TPenMode mode);

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };

// A set of font styles.
class TFontStyles {
 public:
  constexpr TFontStyles() = default;
  constexpr TFontStyles(std::initializer_list<TFontStyle> styles) {
    for (TFontStyle s : styles) FBits |= Bit(s);
  }
  constexpr bool Contains(TFontStyle s) const { return (FBits & Bit(s)) != 0; }
  constexpr TFontStyles& Include(TFontStyle s) { FBits |= Bit(s); return *this; }
  constexpr TFontStyles& Exclude(TFontStyle s) { FBits &= ~Bit(s); return *this; }
  constexpr bool Empty() const { return FBits == 0; }
  constexpr unsigned Bits() const { return FBits; }
  friend constexpr bool operator==(TFontStyles, TFontStyles) = default;

 private:
  static constexpr unsigned Bit(TFontStyle s) { return 1u << unsigned(s); }
  unsigned FBits = 0;
};

class TGraphicsObject;
using TGraphicsChangeEvent = std::function<void(TGraphicsObject* sender)>;

// Base of pen, brush and font: a change event fired once per real change, and a
// change counter a canvas compares to know what to select again.
class TGraphicsObject {
 public:
  virtual ~TGraphicsObject() = default;
  // Fired after every change that alters the object; assign to hear of them.
  TGraphicsChangeEvent OnChange;
  unsigned Generation() const { return FGeneration; }

 protected:
  virtual void Changed();

 private:
  unsigned FGeneration = 0;
};

// Pen: colour, width, style and mode. The device pen it selects is a cosmetic or
// simple wide pen built from them, unless SetDevicePen installed a richer one (a
// geometric pen with caps, joins or a user pattern); that one stays until the colour,
// width or style change again.
class TPen : public TGraphicsObject {
 public:
  TColor Color() const { return FColor; }
  void SetColor(TColor v);
  int Width() const { return FWidth; }
  void SetWidth(int v);  // below 1 counts as 1, as the platform keeps it
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle v);
  TPenMode Mode() const { return FMode; }
  void SetMode(TPenMode v);

  // Copies colour, width, style, mode and any installed device pen; one change event.
  void Assign(const TPen& source);

  // The device pen selected for this pen (colour resolved from system colours).
  TDevicePen DevicePen() const;
  void SetDevicePen(const TDevicePen& pen);
  bool HasCustomDevicePen() const { return FCustom; }

 private:
  TColor FColor = clBlack;
  int FWidth = 1;
  TPenStyle FStyle = psSolid;
  TPenMode FMode = pmCopy;
  bool FCustom = false;
  TDevicePen FDevice;
};

class TBrush : public TGraphicsObject {
 public:
  TColor Color() const { return FColor; }
  void SetColor(TColor v);
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle v);
  void Assign(const TBrush& source);
  TDeviceBrush DeviceBrush() const;

 private:
  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
};

// Font. Size is in points; Height in pixels with the sign convention of TDeviceFont
// (negative: character height). Writing Size sets Height to
// -RoundHalfAway(Size * PixelsPerInch / 72); reading Size converts back the same way.
class TFont : public TGraphicsObject {
 public:
  static int SizeToHeight(double size, int pixelsPerInch);
  static int HeightToSize(int height, int pixelsPerInch);

  const std::string& Name() const { return FName; }
  void SetName(const std::string& v);
  int Size() const { return HeightToSize(FHeight, FPixelsPerInch); }
  void SetSize(int v);
  int Height() const { return FHeight; }
  void SetHeight(int v);
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles v);
  TColor Color() const { return FColor; }
  void SetColor(TColor v);
  int Charset() const { return FCharset; }
  void SetCharset(int v);
  TDeviceFontQuality Quality() const { return FQuality; }
  void SetQuality(TDeviceFontQuality v);
  int Orientation() const { return FOrientation; }  // tenths of a degree
  void SetOrientation(int v);
  // Changing the resolution keeps Height (the size in points reads differently).
  int PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int v);

  // Copies everything but PixelsPerInch, keeping the size in points when the
  // resolutions differ; one change event.
  void Assign(const TFont& source);
  TDeviceFont DeviceFont() const;

 private:
  std::string FName = "Arial";
  int FHeight = -11;  // 8 points at 96 pixels per inch
  TFontStyles FStyle;
  TColor FColor = clBlack;
  int FCharset = 1;
  TDeviceFontQuality FQuality = dfqDefault;
  int FOrientation = 0;
  int FPixelsPerInch = 96;
};

class TBitmap;

// A canvas over a device context. Handle() selects the pen, brush and font that changed
// since they were last selected (and the pen's mode as the raster operation, the font
// colour as the text colour), then returns the device context; what a caller selects
// directly into the device stays until the matching object changes.
class TCanvas {
 public:
  TCanvas();                               // no device yet: Handle() answers null
  explicit TCanvas(TDeviceContext* device);  // over an existing device (a window's); not owned
  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TDeviceContext* Handle();
  void SetHandle(TDeviceContext* device);  // not owned; selects everything on next Handle()
  bool HandleAllocated() const { return FDevice != nullptr; }

  TPen& Pen() { return FPen; }
  TBrush& Brush() { return FBrush; }
  TFont& Font() { return FFont; }
  const TPen& Pen() const { return FPen; }
  const TBrush& Brush() const { return FBrush; }
  const TFont& Font() const { return FFont; }

  // Drawing through the selected objects.
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  void Rectangle(const TRect& r);
  void FillRect(const TRect& r);  // with Brush
  void TextOut(int x, int y, std::string_view text);
  TDeviceSize TextExtent(std::string_view text);
  int TextWidth(std::string_view text) { return TextExtent(text).Width; }
  int TextHeight(std::string_view text) { return TextExtent(text).Height; }
  TColor Pixel(int x, int y);
  void SetPixel(int x, int y, TColor c);

  // Copies the whole bitmap with its top-left at (x, y).
  void Draw(int x, int y, const TBitmap& bitmap);
  // Copies source rectangle src of canvas source into dest (stretched when sizes differ).
  void CopyRect(const TRect& dest, TCanvas& source, const TRect& src);
  void CopyRect(const TRect& dest, const TBitmap& source, const TRect& src);
  void CopyRect(const TRect& dest, const TDeviceBitmap& source, const TRect& src);

 private:
  TDeviceContext* FDevice = nullptr;
  TPen FPen;
  TBrush FBrush;
  TFont FFont;
  // Generations of the objects last selected; an invalid value forces a selection.
  static constexpr unsigned kNone = ~0u;
  unsigned FPenSelected = kNone;
  unsigned FBrushSelected = kNone;
  unsigned FFontSelected = kNone;
};

// A bitmap: pixels, a device context over them and a canvas over that device. New
// bitmaps are empty (0 x 0); a resized bitmap is white.
class TBitmap {
 public:
  TBitmap();
  TBitmap(int width, int height);
  ~TBitmap();
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const { return FPixels.Width(); }
  int Height() const { return FPixels.Height(); }
  void SetWidth(int v) { SetSize(v, Height()); }
  void SetHeight(int v) { SetSize(Width(), v); }
  void SetSize(int width, int height);  // keeps the pixels when the size is unchanged
  bool Empty() const { return FPixels.Empty(); }

  TCanvas& Canvas() { return *FCanvas; }
  TDeviceContext& Device() { return *FDevice; }
  TDeviceBitmap& Pixels() { return FPixels; }
  const TDeviceBitmap& Pixels() const { return FPixels; }

 private:
  TDeviceBitmap FPixels;
  std::unique_ptr<TDeviceContext> FDevice;
  std::unique_ptr<TCanvas> FCanvas;
};

}  // namespace rz
