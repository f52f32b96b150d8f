#include "platform/device/TextEngine.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <unordered_map>

namespace rz {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The glyph cache is dropped as a whole when it grows past this; the chart's texts use a
// few dozen glyphs, so this only guards against unusual input.
constexpr std::size_t kMaxGlyphs = 20000;
// The same for the pixels the cache holds; a single glyph larger than the second figure
// (giant text) is rendered for the call that needs it and not kept.
constexpr std::size_t kMaxCachedBytes = std::size_t(64) << 20;
constexpr std::size_t kMaxCachedGlyphBytes = std::size_t(4) << 20;

struct TFaceEntry {
  FT_Face Face = nullptr;
  int CurrentPpem = 0;
};

std::string Lower(std::string s) {
  for (char& c : s) c = char(std::tolower((unsigned char)c));
  return s;
}

int CeilScaled(long units, int ppem, int upm) {
  // A tiny tolerance keeps exact products from rounding up through float noise.
  return int(std::ceil(double(units) * ppem / upm - 1e-6));
}

// Turns a loaded outline by Angle tenths of a degree, counter-clockwise on screen
// (FreeType's y axis points up).
void TurnOutline(FT_GlyphSlot Slot, int Angle) {
  const double a = Angle * kPi / 1800.0;
  FT_Matrix mx;
  mx.xx = FT_Fixed(std::lround(std::cos(a) * 65536));
  mx.xy = FT_Fixed(std::lround(-std::sin(a) * 65536));
  mx.yx = FT_Fixed(std::lround(std::sin(a) * 65536));
  mx.yy = FT_Fixed(std::lround(std::cos(a) * 65536));
  FT_Outline_Transform(&Slot->outline, &mx);
}

}  // namespace

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = (unsigned char)s[i];
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = len > 0 && i + len <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      const unsigned char cc = (unsigned char)s[i + k];
      if ((cc >> 6) != 2) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (ok && len > 1) {
      static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
      if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) ok = false;
    }
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += std::size_t(len);
  }
  return out;
}

struct TTextEngine::TImpl {
  FT_Library Library = nullptr;
  bool FcReady = false;
  // Faces by file and index.
  std::unordered_map<std::string, TFaceEntry> Faces;
  // Resolved names: "name|bold|italic" -> file, index, family, synthesis.
  struct TResolved {
    std::string File;
    int Index = 0;
    std::string Family;
    bool SynthBold = false, SynthItalic = false;
    bool Found = false;
  };
  std::unordered_map<std::string, TResolved> Names;
  std::vector<std::unique_ptr<TSizedFont>> Sized;
  std::unordered_map<std::string, int> SizedIds;
  std::unordered_map<std::uint64_t, TGlyph> Glyphs;
  // Glyph indexes of recent characters by sized font: every label of every picture
  // looks its characters up again, and the face's answer never changes. The entry also
  // remembers the character's advance (which never changes either) and where its
  // upright glyphs sit in Glyphs while that map has not been cleared (Generation), so
  // that a repeated character costs no hashing.
  struct TCharIndex {
    int Font = -1;
    char32_t Ch = 0;
    unsigned Index = 0;
    bool HasAdvance = false;
    int Advance = 0;
    std::uint64_t Generation = 0;
    const TGlyph* Upright[2] = {nullptr, nullptr};  // two-tone, antialiased
  };
  std::uint64_t Generation = 1;  // counts the clearings of Glyphs
  static constexpr std::size_t kCharSlots = 1024;  // a power of two: the slot is a mask away
  std::vector<TCharIndex> CharIndexes = std::vector<TCharIndex>(kCharSlots);
  std::size_t GlyphBytes = 0;
  TGlyph Uncached;  // the last glyph too large to keep
  std::unordered_map<std::uint64_t, int> Advances;
  // The last font asked for, to skip the lookups when the same font is used again.
  TDeviceFont LastFont;
  const TSizedFont* LastSized = nullptr;
  bool HasLast = false;

  ~TImpl() {
    for (auto& f : Faces)
      if (f.second.Face) FT_Done_Face(f.second.Face);
    if (Library) FT_Done_FreeType(Library);
    // The engine lives until the process ends; handing fontconfig's caches back then
    // keeps leak checkers quiet about memory that is not lost.
    if (FcReady) FcFini();
  }

  const TResolved& ResolveName(const std::string& name, bool bold, bool italic) {
    const std::string key = Lower(name) + (bold ? "|b" : "|") + (italic ? "i" : "");
    auto it = Names.find(key);
    if (it != Names.end()) return it->second;
    TResolved r;
    if (!FcReady) FcReady = FcInit() == FcTrue;
    if (FcReady) {
      FcPattern* pat = FcPatternCreate();
      FcPatternAddString(pat, FC_FAMILY, (const FcChar8*)(name.empty() ? "Arial" : name.c_str()));
      FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
      FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
      FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
      FcConfigSubstitute(nullptr, pat, FcMatchPattern);
      FcDefaultSubstitute(pat);
      FcResult res = FcResultNoMatch;
      FcPattern* m = FcFontMatch(nullptr, pat, &res);
      if (m) {
        FcChar8* file = nullptr;
        FcChar8* family = nullptr;
        int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
        if (FcPatternGetString(m, FC_FILE, 0, &file) == FcResultMatch && file) {
          r.File = (const char*)file;
          r.Found = true;
        }
        FcPatternGetInteger(m, FC_INDEX, 0, &index);
        FcPatternGetInteger(m, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(m, FC_SLANT, 0, &slant);
        if (FcPatternGetString(m, FC_FAMILY, 0, &family) == FcResultMatch && family)
          r.Family = (const char*)family;
        r.Index = index;
        r.SynthBold = bold && weight < FC_WEIGHT_DEMIBOLD;
        r.SynthItalic = italic && slant == FC_SLANT_ROMAN;
        FcPatternDestroy(m);
      }
      FcPatternDestroy(pat);
    }
    return Names.emplace(key, r).first->second;
  }

  TFaceEntry* Face(const std::string& file, int index) {
    const std::string key = file + "#" + std::to_string(index);
    auto it = Faces.find(key);
    if (it != Faces.end()) return it->second.Face ? &it->second : nullptr;
    TFaceEntry e;
    if (!Library && FT_Init_FreeType(&Library) != 0) Library = nullptr;
    if (Library && FT_New_Face(Library, file.c_str(), index, &e.Face) != 0) e.Face = nullptr;
    auto& slot = Faces.emplace(key, e).first->second;
    return slot.Face ? &slot : nullptr;
  }

  static void SetSize(TFaceEntry& f, int ppem) {
    if (f.CurrentPpem == ppem) return;
    FT_Set_Pixel_Sizes(f.Face, 0, FT_UInt(ppem));
    f.CurrentPpem = ppem;
  }

  TFaceEntry* EntryOf(const TSizedFont& s) {
    for (auto& f : Faces)
      if (f.second.Face == s.Face) return &f.second;
    return nullptr;
  }
};

TTextEngine& TTextEngine::Instance() {
  static TTextEngine engine;
  return engine;
}

TTextEngine::TTextEngine() : FImpl(std::make_unique<TImpl>()) {}
TTextEngine::~TTextEngine() = default;

const TSizedFont* TTextEngine::Resolve(const TDeviceFont& font) {
  TImpl& m = *FImpl;
  if (m.HasLast && m.LastFont.Height == font.Height && m.LastFont.Weight == font.Weight &&
      m.LastFont.Italic == font.Italic && m.LastFont.FaceName == font.FaceName)
    return m.LastSized;
  const auto& name = m.ResolveName(font.FaceName, font.Bold(), font.Italic);
  const TSizedFont* result = nullptr;
  if (name.Found) {
    const std::string key = name.File + "#" + std::to_string(name.Index) + "|" + std::to_string(font.Height) +
                            (name.SynthBold ? "b" : "") + (name.SynthItalic ? "i" : "");
    auto it = m.SizedIds.find(key);
    if (it != m.SizedIds.end()) {
      result = m.Sized[std::size_t(it->second)].get();
    } else if (TFaceEntry* fe = m.Face(name.File, name.Index)) {
      FT_Face face = fe->Face;
      const int upm = face->units_per_EM > 0 ? face->units_per_EM : 2048;
      long winAsc = face->ascender, winDesc = -face->descender;
      long strikePos = 0, strikeSize = 0, avgWidth = 0;
      if (auto* os2 = (TT_OS2*)FT_Get_Sfnt_Table(face, FT_SFNT_OS2)) {
        if (os2->usWinAscent + os2->usWinDescent > 0) {
          winAsc = os2->usWinAscent;
          winDesc = os2->usWinDescent;
        }
        strikePos = os2->yStrikeoutPosition;
        strikeSize = os2->yStrikeoutSize;
        avgWidth = os2->xAvgCharWidth;
      }
      // Negative heights are the character height; positive ones the cell height,
      // which the em takes in proportion; 0 asks for the default of 12 pixels.
      int ppem = 12;
      if (font.Height < 0)
        ppem = font.Height < -4096 ? 4096 : -font.Height;
      else if (font.Height > 0)
        ppem = std::max(1, int(std::lround(double(std::min(font.Height, 4096)) * upm / double(winAsc + winDesc))));
      auto s = std::make_unique<TSizedFont>();
      s->Id = int(m.Sized.size());
      s->Family = name.Family;
      s->File = name.File;
      s->Ppem = ppem;
      s->Ascent = CeilScaled(winAsc, ppem, upm);
      s->Descent = CeilScaled(winDesc, ppem, upm);
      s->AveCharWidth = int(std::lround(double(avgWidth) * ppem / upm));
      s->MaxCharWidth = int(std::lround(double(face->max_advance_width) * ppem / upm));
      const double uPos = -double(face->underline_position) * ppem / upm;
      const double uSize = double(face->underline_thickness) * ppem / upm;
      s->UnderlineSize = std::max(1, int(std::lround(uSize)));
      s->UnderlinePos = std::max(1, int(std::lround(uPos - uSize / 2)));
      s->StrikeSize = std::max(1, int(std::lround(double(strikeSize) * ppem / upm)));
      s->StrikePos = strikePos > 0 ? int(std::lround(double(strikePos) * ppem / upm)) : std::max(1, s->Ascent / 3);
      s->SynthBold = name.SynthBold;
      s->SynthItalic = name.SynthItalic;
      s->Face = face;
      m.SizedIds.emplace(key, s->Id);
      m.Sized.push_back(std::move(s));
      result = m.Sized.back().get();
    }
  }
  m.LastFont = font;
  m.LastSized = result;
  m.HasLast = true;
  return result;
}

const TGlyph& TTextEngine::Glyph(const TSizedFont& font, char32_t ch, bool antialiased, int angle) {
  TImpl& m = *FImpl;
  angle %= 3600;
  if (angle < 0) angle += 3600;
  FT_Face face = (FT_Face)font.Face;
  TImpl::TCharIndex& ci = m.CharIndexes[(std::size_t(ch) * 31 + std::size_t(font.Id) * 977) & (TImpl::kCharSlots - 1)];
  if (ci.Font != font.Id || ci.Ch != ch) ci = {font.Id, ch, FT_Get_Char_Index(face, FT_ULong(ch))};
  if (angle == 0 && ci.Generation == m.Generation && ci.Upright[antialiased]) return *ci.Upright[antialiased];
  const FT_UInt gi = ci.Index;
  const std::uint64_t key = (std::uint64_t(font.Id) << 40) | (std::uint64_t(gi) << 16) |
                            (std::uint64_t(antialiased) << 15) | std::uint64_t(angle);
  // Remembers a glyph kept in Glyphs for the next upright use of the character.
  auto remember = [&](const TGlyph& g) -> const TGlyph& {
    if (angle == 0) {
      if (ci.Generation != m.Generation) ci.Upright[0] = ci.Upright[1] = nullptr;
      ci.Generation = m.Generation;
      ci.Upright[antialiased] = &g;
    }
    return g;
  };
  auto it = m.Glyphs.find(key);
  if (it != m.Glyphs.end()) return remember(it->second);
  TGlyph g;
  TFaceEntry* fe = m.EntryOf(font);
  if (fe) {
    TImpl::SetSize(*fe, font.Ppem);
    FT_Set_Transform(face, nullptr, nullptr);
    const FT_Int32 flags = FT_LOAD_NO_BITMAP | (antialiased ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO);
    if (FT_Load_Glyph(face, gi, flags) == 0) {
      FT_GlyphSlot slot = face->glyph;
      if (font.SynthBold) FT_GlyphSlot_Embolden(slot);
      if (font.SynthItalic) FT_GlyphSlot_Oblique(slot);
      g.Advance = int((slot->advance.x + 32) >> 6);
      if (angle != 0 && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        TurnOutline(slot, angle);
      }
      if (FT_Render_Glyph(slot, antialiased ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) == 0) {
        const FT_Bitmap& bm = slot->bitmap;
        g.Left = slot->bitmap_left;
        g.Top = slot->bitmap_top;
        g.Width = int(bm.width);
        g.Height = int(bm.rows);
        g.Coverage.assign(std::size_t(g.Width) * std::size_t(g.Height), 0);
        for (int y = 0; y < g.Height; ++y) {
          const unsigned char* row = bm.buffer + std::ptrdiff_t(y) * bm.pitch;
          for (int x = 0; x < g.Width; ++x) {
            std::uint8_t v;
            if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
              v = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            else
              v = row[x];
            g.Coverage[std::size_t(y) * std::size_t(g.Width) + std::size_t(x)] = v;
          }
        }
      }
    }
  }
  const std::size_t bytes = g.Coverage.size();
  if (bytes > kMaxCachedGlyphBytes) {
    m.Uncached = std::move(g);
    return m.Uncached;
  }
  if (m.Glyphs.size() >= kMaxGlyphs || m.GlyphBytes + bytes > kMaxCachedBytes) {
    m.Glyphs.clear();
    m.GlyphBytes = 0;
    ++m.Generation;  // every remembered glyph has gone
  }
  m.GlyphBytes += bytes;
  return remember(m.Glyphs.emplace(key, std::move(g)).first->second);
}

namespace {

struct TSpanTarget {
  TTextEngine::TSpanSink Emit;
  void* Ctx;
  bool Mono;
};

void GraySpans(int y, int count, const FT_Span* spans, void* user) {
  const TSpanTarget& t = *static_cast<const TSpanTarget*>(user);
  // FreeType's row y covers y .. y + 1 upwards: the pixel row below the baseline's -y - 1.
  for (int i = 0; i < count; ++i) {
    std::uint8_t c = spans[i].coverage;
    if (t.Mono) c = c >= 128 ? 255 : 0;
    if (c) t.Emit(t.Ctx, spans[i].x, -y - 1, spans[i].len, c);
  }
}

}  // namespace

void TTextEngine::GlyphSpans(const TSizedFont& font, char32_t ch, bool antialiased, int angle,
                             const TRect& clip, TSpanSink emit, void* ctx) {
  TImpl& m = *FImpl;
  if (clip.IsEmpty()) return;
  angle %= 3600;
  if (angle < 0) angle += 3600;
  FT_Face face = (FT_Face)font.Face;
  TFaceEntry* fe = m.EntryOf(font);
  if (!fe) return;
  TImpl::SetSize(*fe, font.Ppem);
  FT_Set_Transform(face, nullptr, nullptr);
  const FT_UInt gi = FT_Get_Char_Index(face, FT_ULong(ch));
  if (FT_Load_Glyph(face, gi, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_NORMAL) != 0) return;
  FT_GlyphSlot slot = face->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return;
  if (font.SynthBold) FT_GlyphSlot_Embolden(slot);
  if (font.SynthItalic) FT_GlyphSlot_Oblique(slot);
  if (angle != 0) TurnOutline(slot, angle);
  // Spans carry 16-bit x positions: the clip, relative to the pen, is kept well inside.
  static constexpr int kSpanLimit = 30000;
  auto lim = [](int v) { return std::clamp(v, -kSpanLimit, kSpanLimit); };
  TSpanTarget target{emit, ctx, !antialiased};
  FT_Raster_Params params{};
  params.source = &slot->outline;
  params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
  params.gray_spans = GraySpans;
  params.user = &target;
  params.clip_box.xMin = lim(clip.Left);
  params.clip_box.xMax = lim(clip.Right);
  params.clip_box.yMin = lim(-clip.Bottom);
  params.clip_box.yMax = lim(-clip.Top);
  FT_Outline_Render(m.Library, &slot->outline, &params);
}

int TTextEngine::Advance(const TSizedFont& font, char32_t ch) {
  // Advances depend on the hinting mode only marginally; the antialiased one is the
  // measure for both so that extents do not change with the quality setting. Only the
  // outline is loaded: laying out text must not render glyphs that may never show.
  TImpl& m = *FImpl;
  FT_Face face = (FT_Face)font.Face;
  TImpl::TCharIndex& ci = m.CharIndexes[(std::size_t(ch) * 31 + std::size_t(font.Id) * 977) & (TImpl::kCharSlots - 1)];
  if (ci.Font != font.Id || ci.Ch != ch) ci = {font.Id, ch, FT_Get_Char_Index(face, FT_ULong(ch))};
  if (ci.HasAdvance) return ci.Advance;
  const FT_UInt gi = ci.Index;
  const std::uint64_t key = (std::uint64_t(font.Id) << 40) | (std::uint64_t(gi) << 16);
  auto keep = [&](int advance) {
    ci.HasAdvance = true;
    ci.Advance = advance;
    return advance;
  };
  if (auto it = m.Glyphs.find(key | (std::uint64_t(1) << 15)); it != m.Glyphs.end()) return keep(it->second.Advance);
  if (auto it = m.Advances.find(key); it != m.Advances.end()) return keep(it->second);
  int advance = 0;
  if (TFaceEntry* fe = m.EntryOf(font)) {
    TImpl::SetSize(*fe, font.Ppem);
    FT_Set_Transform(face, nullptr, nullptr);
    if (FT_Load_Glyph(face, gi, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_NORMAL) == 0) {
      FT_GlyphSlot slot = face->glyph;
      // Emboldening widens the advance as it does for the rendered glyph.
      if (font.SynthBold) FT_GlyphSlot_Embolden(slot);
      advance = int((slot->advance.x + 32) >> 6);
    }
  }
  if (m.Advances.size() >= kMaxGlyphs) m.Advances.clear();
  m.Advances.emplace(key, advance);
  return keep(advance);
}

}  // namespace rz
