/*
 * Maps color values to and from fixed identifier names through one constant table of fifty
 * name/value pairs, searched linearly each call. IdentToColor finds a value by exact name, and
 * ColorToString prefers a table name and otherwise falls back to a hex text. The two functions
 * share nothing but the table.
 */
#include "platform/vcl/ColorNames.h"

#include <array>
#include <cstdio>
#include <utility>

namespace rz {

namespace {

struct TColorName {
  TColor Color;
  std::string_view Name;
};

// Order matters for ColorToString: when two entries share a value, the earlier name wins.
constexpr std::array<TColorName, 50> kColorNames{{
    {0x000000, "clBlack"},        {0x000080, "clMaroon"},
    {0x008000, "clGreen"},        {0x008080, "clOlive"},
    {0x800000, "clNavy"},         {0x800080, "clPurple"},
    {0x808000, "clTeal"},         {0x808080, "clGray"},
    {0xC0C0C0, "clSilver"},       {0x0000FF, "clRed"},
    {0x00FF00, "clLime"},         {0x00FFFF, "clYellow"},
    {0xFF0000, "clBlue"},         {0xFF00FF, "clFuchsia"},
    {0xFFFF00, "clAqua"},         {0xFFFFFF, "clWhite"},
    {0xC0DCC0, "clMoneyGreen"},   {0xF0CAA6, "clSkyBlue"},
    {0xF0FBFF, "clCream"},        {0xA4A0A0, "clMedGray"},
    {clNone, "clNone"},           {clDefault, "clDefault"},
    {0xFF000000, "clScrollBar"},  {0xFF000001, "clBackground"},
    {0xFF000002, "clActiveCaption"},   {0xFF000003, "clInactiveCaption"},
    {0xFF000004, "clMenu"},       {0xFF000005, "clWindow"},
    {0xFF000006, "clWindowFrame"},     {0xFF000007, "clMenuText"},
    {0xFF000008, "clWindowText"}, {0xFF000009, "clCaptionText"},
    {0xFF00000A, "clActiveBorder"},    {0xFF00000B, "clInactiveBorder"},
    {0xFF00000C, "clAppWorkSpace"},    {0xFF00000D, "clHighlight"},
    {0xFF00000E, "clHighlightText"},   {0xFF00000F, "clBtnFace"},
    {0xFF000010, "clBtnShadow"},  {0xFF000011, "clGrayText"},
    {0xFF000012, "clBtnText"},    {0xFF000013, "clInactiveCaptionText"},
    {0xFF000014, "clBtnHighlight"},    {0xFF000015, "cl3DDkShadow"},
    {0xFF000016, "cl3DLight"},    {0xFF000017, "clInfoText"},
    {0xFF000018, "clInfoBk"},     {0xFF00001A, "clHotLight"},
    {0xFF00001D, "clMenuHighlight"},   {0xFF00001E, "clMenuBar"},
}};

}  // namespace

std::optional<TColor> IdentToColor(std::string_view Ident) {
  // Comparison is plain string_view equality, so "clred" or a name with spaces finds nothing and
  // yields nullopt.
  for (const TColorName& n : kColorNames)
    if (n.Name == Ident) return n.Color;
  return std::nullopt;
}

std::string ColorToString(TColor Color) {
  for (const TColorName& n : kColorNames)
    if (n.Color == Color) return std::string(n.Name);
  char buf[16];
  // Values not in the table that have any top-byte bit set print whole, e.g. 0xFF000019 gives
  // "$FF000019". Otherwise three two-digit components follow "#". Both forms fit buf's 16 bytes.
  if ((Color & 0xFF000000u) == 0)
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", GetRValue(Color), GetGValue(Color),
                  GetBValue(Color));
  else
    std::snprintf(buf, sizeof buf, "$%08X", unsigned(Color));
  return buf;
}

}  // namespace rz
