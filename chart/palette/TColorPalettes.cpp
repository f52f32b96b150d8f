/*
 * Keeps the process-wide table of named colour palettes and the 20-colour default table. The table
 * is filled from a built-in list the first time Instance() is called. Tables are written as
 * 0xRRGGBB and converted by FromRGB into TColor. A palette's index is its position in the table,
 * and lookups by name ignore letter case. Applying a palette sets the chart's ColorPalette first
 * and then recolours its automatic series; the index form also records the index and repaints.
 */
#include "chart/palette/TColorPalettes.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <initializer_list>

#include "chart/palette/SeriesColors.h"
#include "platform/base/Exception.h"

namespace rz {

namespace {

// The tables below are written as RGB (0xRRGGBB), the way colours are usually read;
// TColor holds red in the low byte.
TColorArray FromRGB(std::initializer_list<std::uint32_t> rgb) {
  TColorArray colors;
  colors.reserve(rgb.size());
  // Shifting by 16 and by 8 brings the red and green bytes to the low end; blue is already there.
  for (std::uint32_t c : rgb) colors.push_back(RGBColor(c >> 16, c >> 8, c));
  return colors;
}

// One entry of the built-in list: a display name and its colours in 0xRRGGBB form.
struct TBuiltInPalette {
  const char* Name;
  std::initializer_list<std::uint32_t> Colors;
};

// In registration order: the position is the palette index.
const TBuiltInPalette kBuiltIn[] = {
      {"Vantor", {}},
      {"Excel", {0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF, 0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF00, 0x99CCFF, 0xFF99CC}},
      {"Victorian", {0x5DA5A1, 0xC45331, 0xE79609, 0xF6E84A, 0xB1A2A7, 0xC9A784, 0x8C7951, 0xD8CDB7, 0x086553, 0xF7D87B, 0x016484}},
      {"Pastels", {0xCCFFFF, 0xFFFFCC, 0xCCCCFF, 0x00CCCC, 0xCCCCCC, 0x009999, 0x999999, 0xFFCCCC, 0xFFCC66, 0xCCCCFF, 0xFF9999, 0xFFFF99, 0x99CCFF, 0xCCFFCC}},
      {"Solid", {0x0000FF, 0xFF0000, 0x00FF00, 0xFFCC00, 0x404040, 0xFFFF00, 0xFF00C0, 0xFFFFFF}},
      {"Classic", {0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000}},
      {"Web", {0xFFA500, 0x0000CE, 0x00CE00, 0xFFFF40, 0x40FFFF, 0xFF40FF, 0xFF4000, 0x8080A5, 0x808040}},
      {"Modern", {0xFF9966, 0xFF6666, 0x99CCFF, 0x669966, 0xCCCC99, 0x9966CC, 0xCC6666, 0xFFCC99, 0x9966FF, 0xCCCCCC, 0x66FFCC, 0x6699FF, 0x996699, 0xCCCCFF}},
      {"Rainbow", {0x990000, 0xC30000, 0xEE0000, 0xFF1A00, 0xFF4600, 0xFF7300, 0xFF9F00, 0xFFCB00, 0xFFF700, 0xE3F408, 0xC3E711, 0xA3DA1B, 0x83CD25, 0x63C02E, 0x42B338, 0x22A642, 0x029A4B, 0x0C876A, 0x1A758A, 0x2863AA, 0x3650CB, 0x443EEB, 0x612AFF, 0x9615FF, 0xCC00FF}},
      {"Win. XP", {0x829BFE, 0xFCD124, 0x7CBC0D, 0xFD852F, 0xFDFEFC, 0xE24E21, 0x2938D6, 0xB79400, 0x5A8600, 0xD24600, 0xD3E5FA, 0xD8D8D8, 0x5F717B}},
      {"Mac OS", {0xFFFFFF, 0xFCF305, 0xFF6402, 0xDD0806, 0xF20884, 0x4600A5, 0x0000D4, 0x02ABEA, 0x1FB714, 0x006411, 0x562C05, 0x90713A, 0xC0C0C0, 0x808080, 0x404040, 0x000000}},
      {"Win. Vista", {0x001FD2, 0xE00201, 0x1E6602, 0xE8CD7E, 0xAFABAC, 0xA4D0D9, 0x3D3B3C, 0x95DD31, 0x9E0001, 0xDCF774, 0x45FDFD, 0xD18E74, 0xA0D891, 0xD57A65, 0x9695D9}},
      {"Gray scale", {0xF0F0F0, 0xE0E0E0, 0xD0D0D0, 0xC0C0C0, 0xB0B0B0, 0xA0A0A0, 0x909090, 0x808080, 0x707070, 0x606060, 0x505050, 0x404040, 0x303030, 0x202020, 0x101010}},
      {"Opera", {0x4466A3, 0xF39C35, 0xF14C14, 0x4E97A8, 0x2B406B, 0x1D7B63, 0xB3080E, 0xF2C05D, 0x5DB79E, 0x707070, 0xF3EA8D, 0xB4B4B4}},
      {"Warm", {0xF3EA8D, 0xF2C05D, 0xF39C35, 0xF5811C, 0xF36B15, 0xF14C14, 0xE6180A, 0xB3080E}},
      {"Cool", {0x2B406B, 0x3B548C, 0x4466A3, 0x4E97A8, 0x5DB79E, 0x41A08A, 0x2B927D, 0x1D7B63}},
      {"BlackIsBack", {0xC8E65A, 0x5A96DC, 0xE65A28, 0xE6A00F}},
      {"Metro", {0xA200FF, 0xFF0097, 0x00ABA9, 0x8CBF26, 0xA05000, 0xE671B8, 0xF09609, 0x1BA1E2, 0xE51400, 0x339933}},
      {"iOS", {0x48CCFD, 0x86CD4D, 0x9A9A9A, 0xF7D284, 0x465F98, 0xA65F41, 0x9C7B48, 0x8C61D2, 0x758EAC, 0xFF8904, 0xE2393E, 0xB5D197}},
      {"Android", {0x33B5E5, 0xAA66CC, 0x99CC00, 0xFFBB33, 0xFF4444, 0x0099CC, 0x9933CC, 0x669900, 0xFF8800, 0xCC0000, 0x88C4E5, 0xCFB1DE, 0xCCFF00, 0xFFEC91, 0xFFBBBB}},
      {"Lookout", {0x7799D6, 0xFFCF68, 0xFF7F47, 0x81CADB, 0x5E739E, 0x50AE96, 0xE63B41, 0xFFF390, 0x90EAD1, 0xA3A3A3, 0xFFFFC0, 0xE7E7E7}},
      {"Seawash", {0xDC5C05, 0xFFAC00, 0x6EC5B8, 0xE8D0A9, 0x978B7D, 0xC7BAA7, 0xC1DAD6, 0xFFC99F, 0xACD1E9, 0x6D929B, 0xD3E397, 0xFFF5C3}},
      {"Activity", {0xF8D907, 0xF50D07, 0xF7038F, 0xD21040, 0xF68D07, 0xFB00FF, 0xF9FF08, 0xF54907, 0xC00383, 0xD6E419}},
};

bool SameText(const std::string& a, const std::string& b) {
  // The four-iterator std::equal fails when the lengths differ. The cast to unsigned char keeps
  // toupper defined for bytes above 127.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) ==
           std::toupper(static_cast<unsigned char>(y));
  });
}

}  // namespace

const TColorArray& DefaultPaletteColors() {
  // A function-local static, built once on the first call. The returned reference stays valid for
  // the rest of the program.
  static const TColorArray colors = FromRGB({
      0xFF0000, 0x008000, 0xFFFF00, 0x0000FF, 0xFFFFFF, 0x808080, 0xFF00FF, 0x008080, 0x000080, 0x800000, 0x00FF00, 0x808000, 0x800080, 0xC0C0C0, 0x00FFFF, 0x000000, 0xC0DCC0, 0xA6CAF0, 0xFFFBF0, 0xA0A0A4});
  return colors;
}

TColorPalettes& TColorPalettes::Instance() {
  // The language initialises a function-local static only once, even if first calls race. The
  // constructor therefore fills the built-ins exactly once.
  static TColorPalettes instance;
  return instance;
}

TColorPalettes::TColorPalettes() {
  // Registration follows kBuiltIn order, so each built-in's index equals its position there. The
  // first entry has no colours: applying index 0 leaves the chart's palette empty, so the default
  // table stays in force.
  for (const TBuiltInPalette& p : kBuiltIn) RegisterPalette(p.Name, FromRGB(p.Colors));
}

void TColorPalettes::RegisterPalette(const std::string& Name, const TColorArray& Colors) {
  // Re-registering a name in any letter case keeps the palette's index and its stored spelling,
  // and replaces only the colours. New names go to the end, so existing indices never shift.
  const int index = IndexOf(Name);
  if (index >= 0) {
    IPalettes[index].Colors = Colors;
  } else {
    IPalettes.push_back({Name, Colors});
  }
}

int TColorPalettes::IndexOf(const std::string& Name) const {
  // A linear scan; on duplicate names only the first match is found.
  for (int t = 0; t < Count(); ++t)
    if (SameText(IPalettes[t].Name, Name)) return t;
  return -1;
}

const std::string& TColorPalettes::GetName(int Index) const {
  // Unlike GetPalette, a bad index is an error here rather than an empty result.
  if (Index < 0 || Index >= Count()) throw EArgumentOutOfRangeException();
  return IPalettes[Index].Name;
}

void TColorPalettes::SetName(int Index, const std::string& Name) {
  if (Index < 0 || Index >= Count()) throw EArgumentOutOfRangeException();
  IPalettes[Index].Name = Name;
}

void TColorPalettes::AddTo(std::vector<std::string>& Items, bool AddDefault) const {
  // With AddDefault every palette's position in Items is its index plus one: "Default" sits at 0
  // and palette 0 at 1.
  if (AddDefault) Items.push_back("Default");
  for (const TColorPalette& p : IPalettes) Items.push_back(p.Name);
}

TColorArray TColorPalettes::GetPalette(int Index) const {
  // The result is a copy returned by value, so a later RegisterPalette does not change a palette a
  // chart already holds.
  if (Index < 0 || Index >= Count()) return {};
  return IPalettes[Index].Colors;
}

void TColorPalettes::ApplyPalette(IPaletteChart& Chart, int Index) const {
  // An out-of-range Index yields an empty list, which puts the default table in force. That index
  // is still stored on the chart.
  ApplyPalette(Chart, GetPalette(Index));
  Chart.StorePaletteIndex(Index);
  Chart.Invalidate();
}

void TColorPalettes::ApplyPalette(IPaletteChart& Chart, const TColorArray& Colors) {
  // The palette is stored before recolouring because the free-colour search reads the chart's
  // ColorPalette.
  Chart.SetColorPalette(Colors);
  AssignAutoSeriesColors(Chart);
}

}  // namespace rz
