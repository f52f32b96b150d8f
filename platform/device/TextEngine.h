// Fonts for the device: fontconfig finds the face, FreeType measures and renders it,
// and rendered glyphs are cached. Internal to the device; used on the UI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Types.h"
#include "platform/device/DeviceObjects.h"

namespace rz {

// A face at one pixel size, with the measures text layout needs (pixels).
struct TSizedFont {
  int Id = 0;
  std::string Family;   // the family fontconfig chose
  std::string File;
  int Ppem = 0;         // character (em) height
  int Ascent = 0;
  int Descent = 0;
  int AveCharWidth = 0;
  int MaxCharWidth = 0;
  int UnderlinePos = 0;  // top row of the underline, below the baseline
  int UnderlineSize = 1;
  int StrikePos = 0;     // top row of the strike-out line, above the baseline
  int StrikeSize = 1;
  bool SynthBold = false;    // the face found is not bold: embolden outlines
  bool SynthItalic = false;  // the face found is upright: slant outlines
  void* Face = nullptr;      // FT_Face
};

// A rendered glyph: coverage 0..255, Width x Height, placed at (Left, -Top) from the pen
// position on the baseline (Top counts upward). Advance is the unrotated advance in
// whole pixels.
struct TGlyph {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  int Advance = 0;
  std::vector<std::uint8_t> Coverage;
};

class TTextEngine {
 public:
  static TTextEngine& Instance();
  ~TTextEngine();

  // Null when no face can be found at all.
  const TSizedFont* Resolve(const TDeviceFont& font);
  // antialiased false renders one-bit coverage; angle in tenths of a degree.
  const TGlyph& Glyph(const TSizedFont& font, char32_t ch, bool antialiased, int angle);
  // Advance only (no image needed): the same value Glyph(...).Advance gives.
  int Advance(const TSizedFont& font, char32_t ch);

  // Glyphs of fonts this large are not rendered whole (a glyph could take many megabytes
  // for a few visible pixels): GlyphSpans renders only the part inside a clip box.
  static bool IsGiant(const TSizedFont& font) { return font.Ppem > 256; }
  // Renders the part of the glyph inside clip (pixels relative to the pen position on
  // the baseline, y downward), handing each run of covered pixels to
  // emit(ctx, x, y, length, coverage). The cost follows the clip, not the glyph.
  using TSpanSink = void (*)(void* ctx, int x, int y, int length, std::uint8_t coverage);
  void GlyphSpans(const TSizedFont& font, char32_t ch, bool antialiased, int angle, const TRect& clip,
                  TSpanSink emit, void* ctx);

 private:
  TTextEngine();
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
};

// UTF-8 to code points; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view s);

}  // namespace rz
