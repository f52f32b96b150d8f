/*
 * Turns the text of an events script into a list of TInputEvent values, one for each line that is
 * neither blank nor a comment, for the headless host to replay. ParseEventScript cuts the text at
 * newlines, breaks each line into words separated by whitespace, and picks the event by its first
 * word. A TLineParser, built for each line with the source name and line number, converts words
 * into integers, buttons and modifiers. It throws EEventScriptError, prefixed with FILE:LINE, on
 * the first bad word, and that error ends the parse.
 */
#include "tools/render/EventScript.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <sstream>

namespace rz {

namespace {

// The upper bound for the optional NOTCHES word of a wheel line.
constexpr int kMaxNotches = 1000;

// Stream extraction splits on any whitespace, so tabs, a trailing CR and repeated spaces all
// separate words the same way, and no word is ever empty.
std::vector<std::string> SplitWords(std::string_view line) {
  std::vector<std::string> words;
  std::istringstream in{std::string(line)};
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

class TLineParser {
 public:
  // Holds only a reference to the source name, which must outlive the parser; here the parser
  // lives for just one loop pass.
  TLineParser(const std::string& source, int line) : FSource(source), FLine(line) {}

  [[noreturn]] void Fail(const std::string& reason) const {
    throw EEventScriptError(FSource + ":" + std::to_string(FLine) + ": " + reason);
  }

  // A leading '+' is skipped, because from_chars does not accept it. For example, "+7" gives 7,
  // "7x" fails because end stops before last, and a lone "+" fails on first == last. An out-of-int
  // value fails through ec, and an in-int value outside min to max fails with the range message.
  int Integer(const std::string& word, const char* what, int min, int max) const {
    int v = 0;
    const char* first = word.data();
    const char* last = word.data() + word.size();
    if (first != last && *first == '+') ++first;
    auto [end, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || end != last || first == last)
      Fail(std::string("bad ") + what + " '" + word + "'");
    if (v < min || v > max)
      Fail(std::string(what) + " " + word + " is outside " + std::to_string(min) + " to " + std::to_string(max));
    return v;
  }

  TMouseButton Button(const std::string& word) const {
    if (word == "left") return mbLeft;
    if (word == "right") return mbRight;
    if (word == "middle") return mbMiddle;
    Fail("unknown button '" + word + "' (left, right or middle)");
  }

  // Splits the word at commas. An empty piece, as in "shift," or ",ctrl", matches no name and
  // fails. Because the loop runs while start <= size, even a trailing comma gets checked. Repeated
  // names are accepted.
  void Modifiers(const std::string& word, TInputEvent& e, bool allowDouble) const {
    std::size_t start = 0;
    while (start <= word.size()) {
      const std::size_t comma = word.find(',', start);
      const std::string m = word.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      if (m == "shift") e.Keys.Include(ssShift);
      else if (m == "ctrl") e.Keys.Include(ssCtrl);
      else if (m == "alt") e.Keys.Include(ssAlt);
      else if (m == "double" && allowDouble) e.DoubleClick = true;
      else Fail("unknown modifier '" + m + "'");
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }

 private:
  const std::string& FSource;
  int FLine;
};

// Any int is a valid pointer position: the host limits what the window system could not
// carry.
constexpr int kMinCoord = std::numeric_limits<int>::min();
constexpr int kMaxCoord = std::numeric_limits<int>::max();

}  // namespace

// Lines are counted from 1 and include blank and comment lines, so error messages point at the
// real line of the file.
std::vector<TInputEvent> ParseEventScript(std::string_view Text, const std::string& SourceName) {
  std::vector<TInputEvent> events;
  int lineNo = 0;
  std::size_t pos = 0;
  while (pos < Text.size()) {
    ++lineNo;
    // A last line without a newline gives npos from find, and min turns that into the end of the
    // text.
    const std::size_t eol = std::min(Text.find('\n', pos), Text.size());
    const std::vector<std::string> w = SplitWords(Text.substr(pos, eol - pos));
    pos = eol + 1;
    // w[0] is never empty, because SplitWords yields no empty words, so reading w[0][0] stays in
    // bounds.
    if (w.empty() || w[0][0] == '#') continue;
    const TLineParser p(SourceName, lineNo);
    // The counts include the event word itself; for example, "move X Y" needs exactly 3 words.
    auto expect = [&](std::size_t min, std::size_t max, const char* usage) {
      if (w.size() < min || w.size() > max) p.Fail(std::string("expected '") + usage + "'");
    };
    TInputEvent e;
    const std::string& kind = w[0];
    if (kind == "move") {
      expect(3, 3, "move X Y");
      e.Kind = TInputKind::Move;
      e.X = p.Integer(w[1], "X", kMinCoord, kMaxCoord);
      e.Y = p.Integer(w[2], "Y", kMinCoord, kMaxCoord);
    } else if (kind == "down" || kind == "up") {
      expect(4, 5, kind == "down" ? "down BUTTON X Y [MODS]" : "up BUTTON X Y [MODS]");
      e.Kind = kind == "down" ? TInputKind::Down : TInputKind::Up;
      e.Button = p.Button(w[1]);
      e.X = p.Integer(w[2], "X", kMinCoord, kMaxCoord);
      e.Y = p.Integer(w[3], "Y", kMinCoord, kMaxCoord);
      // Only a press may carry "double"; on a release it fails as an unknown modifier.
      if (w.size() == 5) p.Modifiers(w[4], e, kind == "down");
    } else if (kind == "wheel") {
      expect(4, 5, "wheel up|down X Y [NOTCHES]");
      e.Kind = TInputKind::Wheel;
      if (w[1] != "up" && w[1] != "down") p.Fail("wheel turns 'up' or 'down', not '" + w[1] + "'");
      e.X = p.Integer(w[2], "X", kMinCoord, kMaxCoord);
      e.Y = p.Integer(w[3], "Y", kMinCoord, kMaxCoord);
      // "wheel down 3" gives 3 here, and the next line turns it into -3.
      e.Notches = w.size() == 5 ? p.Integer(w[4], "NOTCHES", 1, kMaxNotches) : 1;
      if (w[1] == "down") e.Notches = -e.Notches;
    } else if (kind == "leave" || kind == "expose") {
      expect(1, 1, kind == "leave" ? "leave" : "expose");
      e.Kind = kind == "leave" ? TInputKind::Leave : TInputKind::Expose;
    } else if (kind == "resize") {
      expect(3, 3, "resize W H");
      e.Kind = TInputKind::Resize;
      // Sizes are checked against the host's own limit, 0 to kMaxClientSize, not against the wide
      // coordinate bounds.
      e.X = p.Integer(w[1], "W", 0, THeadlessHost::kMaxClientSize);
      e.Y = p.Integer(w[2], "H", 0, THeadlessHost::kMaxClientSize);
    } else if (kind == "key") {
      expect(2, 3, "key NAME [MODS]");
      e.Kind = TInputKind::Key;
      // A key's X11 name: letters, digits and underscores ("Left", "plus", "F1").
      if (w[1].size() > 32 || !std::all_of(w[1].begin(), w[1].end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
          }))
        p.Fail("bad key name '" + w[1] + "' (X11 key names: Left, plus, BackSpace, s, F1, ...)");
      e.Key = w[1];
      if (w.size() == 3) p.Modifiers(w[2], e, false);
    } else {
      p.Fail("unknown event '" + kind + "'");
    }
    events.push_back(e);
  }
  return events;
}

}  // namespace rz
