#include "platform/vcl/Options.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/vcl/RegularFile.h"

namespace rz {

namespace {

constexpr std::string_view kSection = "Editor";
// A settings file is small; anything larger is not ours and is not read.
constexpr std::size_t kMaxFileSize = 1 << 20;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Whatever sits at the path: only a regular file within the size limit is read, and
// opening never waits (a FIFO there would otherwise hold the program before its window).
std::optional<std::string> ReadFileText(const std::string& path) {
  std::string text, error;
  if (!ReadRegularFile(path, kMaxFileSize, text, error)) return std::nullopt;
  return text;
}

// The raw text of the value, or nothing when the file or the value is missing.
std::optional<std::string> FindValue(const std::string& name) {
  const std::optional<std::string> text = ReadFileText(OptionsFileName());
  if (!text) return std::nullopt;
  return FindOptionValue(*text, name);
}

}  // namespace

std::optional<std::string> FindOptionValue(std::string_view Text, const std::string& name) {
  std::string_view rest = Text;
  if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);
  bool inSection = false;
  while (!rest.empty()) {
    const std::size_t eol = rest.find('\n');
    std::string_view line = Trim(rest.substr(0, eol));
    rest = eol == std::string_view::npos ? std::string_view() : rest.substr(eol + 1);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      if (line.back() == ']') inSection = SameText(Trim(line.substr(1, line.size() - 2)), kSection);
      continue;
    }
    const std::size_t eq = line.find('=');
    if (!inSection || eq == std::string_view::npos) continue;
    if (!SameText(Trim(line.substr(0, eq)), name)) continue;
    std::string_view value = Trim(line.substr(eq + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    if (value.find('\0') != std::string_view::npos) return std::nullopt;
    return std::string(value);
  }
  return std::nullopt;
}

std::string OptionsFileName() {
  std::string base;
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home && home[0] ? home : ".") + "/.config";
  }
  return base + "/Dravik Software/Vantor Pro/Editor.ini";
}

std::string ReadStringOption(const std::string& Name, const std::string& Default) {
  try {
    if (auto v = FindValue(Name)) return *v;
  } catch (...) {
    // An options file must never stop a chart from being created.
  }
  return Default;
}

int ReadIntegerOption(const std::string& Name, int Default) {
  std::optional<std::string> v;
  try {
    v = FindValue(Name);
  } catch (...) {
  }
  if (!v) return Default;
  return ParseIntegerOption(*v).value_or(Default);
}

std::optional<int> ParseIntegerOption(std::string_view s) {
  if (s.empty()) return std::nullopt;
  if (s.front() == '+') {
    s.remove_prefix(1);
    if (s.empty() || s.front() == '-') return std::nullopt;
  }
  int result = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), result);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return result;
}

}  // namespace rz
