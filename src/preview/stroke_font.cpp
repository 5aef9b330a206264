// Reading the stroke font's glyph list.
#include "preview/stroke_font.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "preview/pc_charset.h"
#include "preview/preview_error.h"

namespace {

// Turns the text of a glyph list into a StrokeFont and finds that text on disk. loadRomans takes
// the first folder whose romans.lff opens and hands its content to parseStrokeFont, which goes
// line by line and adds strokes and copies to the current glyph. The vertical extents are worked
// out after the last line, and the table by byte comes after them because its entries are copies
// that carry the extents along. The line number is passed down through the helpers so that an
// error can name the line.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

double numberIn(std::string_view text, int line) {
  // strtod needs a terminated string, which a view into the middle of a line is not.
  const std::string copy(trimmed(text));
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  // strtod stops at the first character it cannot use, so "1x" leaves end on the x and is refused.
  // An empty field leaves end on the terminator and needs its own test.
  if (copy.empty() || *end != '\0') failAt(line, "the font has no number in '" + copy + "'");
  return value;
}

// Gives one part more than there are marks, empty ones included: "1,2," gives "1", "2" and "". The
// parts are views into text, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char mark) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t at = text.find(mark);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

// The chords of an arc from a to b whose bulge is the tangent of a quarter of its
// included angle, positive counterclockwise; b is the last point added.
void addArc(std::vector<Point>& stroke, Point a, Point b, double bulge) {
  // From (0,2) to (4,2) with bulge 1 the angle is pi, the chord 4, the radius 2 and toCentre 0, so
  // the centre is (2,2). Sixteen steps then put 15 points between the ends.
  const double angle = 4 * std::atan(bulge);
  const double chord = std::hypot(b.x - a.x, b.y - a.y);
  // Either zero would lead to a division by zero below.
  if (chord == 0 || angle == 0) {
    stroke.push_back(b);
    return;
  }
  const double radius = chord / (2 * std::sin(angle / 2));
  // The centre lies on the chord's perpendicular bisector.
  const double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
  // A negative bulge makes the radius negative and so moves the centre to the chord's other side;
  // an angle beyond pi does the same through its cosine.
  const double toCentre = radius * std::cos(angle / 2);
  const double nx = -(b.y - a.y) / chord, ny = (b.x - a.x) / chord;
  const double cx = mx + nx * toCentre, cy = my + ny * toCentre;
  const double start = std::atan2(a.y - cy, a.x - cx);
  const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(angle) / 0.2)));
  const double r = std::fabs(radius);
  for (int i = 1; i < steps; ++i) {
    const double t = start + angle * i / steps;
    stroke.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
  }
  stroke.push_back(b);
}

std::vector<Point> strokeOf(std::string_view line, int lineNumber) {
  std::vector<Point> stroke;
  for (std::string_view vertex : split(line, ';')) {
    const std::vector<std::string_view> fields = split(vertex, ',');
    // A ';' at the end of a line leaves an empty last vertex, which has one field and is refused.
    if (fields.size() < 2 || fields.size() > 3) {
      failAt(lineNumber, "the font has a point '" + std::string(vertex) + "' it cannot read");
    }
    const Point point{numberIn(fields[0], lineNumber), numberIn(fields[1], lineNumber)};
    if (fields.size() == 3) {
      const std::string_view arc = trimmed(fields[2]);
      if (arc.empty() || arc.front() != 'A' || stroke.empty()) {
        failAt(lineNumber, "the font has a point '" + std::string(vertex) + "' it cannot read");
      }
      // addArc takes its points by value, so the start survives when the stroke grows and its
      // storage moves.
      addArc(stroke, stroke.back(), point, numberIn(arc.substr(1), lineNumber));
    } else {
      stroke.push_back(point);
    }
  }
  return stroke;
}

char32_t codeOf(std::string_view hex, int line) {
  char32_t code = 0;
  // Six hex digits fill 24 bits, so the code cannot overflow.
  if (hex.empty() || hex.size() > 6) failAt(line, "the font has a glyph code it cannot read");
  for (char c : hex) {
    const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                      : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                      : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                                  : -1;
    if (digit < 0) failAt(line, "the font has a glyph code it cannot read");
    code = code * 16 + static_cast<char32_t>(digit);
  }
  return code;
}

}  // namespace

StrokeFont parseStrokeFont(std::string_view text) {
  StrokeFont font;
  Glyph* glyph = nullptr;
  int lineNumber = 0;
  for (std::string_view raw : split(text, '\n')) {
    ++lineNumber;
    const std::string_view line = trimmed(raw);
    if (line.empty()) continue;
    if (line.front() == '#') {
      const std::size_t colon = line.find(':');
      if (colon == std::string_view::npos) continue;
      const std::string_view key = trimmed(line.substr(1, colon - 1));
      if (key == "LetterSpacing") font.letterSpacing = numberIn(line.substr(colon + 1), lineNumber);
      if (key == "WordSpacing") font.wordSpacing = numberIn(line.substr(colon + 1), lineNumber);
      continue;
    }
    if (line.front() == '[') {
      const std::size_t close = line.find(']');
      if (close == std::string_view::npos) failAt(lineNumber, "the font has an unclosed '['");
      // A code named again continues the same glyph. Map entries stay in place, so the pointer
      // holds while later glyphs are added.
      glyph = &font.glyphs[codeOf(line.substr(1, close - 1), lineNumber)];
      continue;
    }
    if (glyph == nullptr) failAt(lineNumber, "the font has strokes before its first glyph");
    if (line.front() == 'C') {
      const auto copied = font.glyphs.find(codeOf(line.substr(1), lineNumber));
      // A glyph cannot copy itself: inserting a vector's own range into it is undefined.
      if (copied == font.glyphs.end() || &copied->second == glyph) {
        failAt(lineNumber, "the font copies a glyph it does not define before");
      }
      glyph->strokes.insert(glyph->strokes.end(), copied->second.strokes.begin(),
                            copied->second.strokes.end());
      glyph->width = std::max(glyph->width, copied->second.width);
    } else {
      glyph->strokes.push_back(strokeOf(line, lineNumber));
      for (const Point& p : glyph->strokes.back()) glyph->width = std::max(glyph->width, p.x);
    }
  }
  for (auto& [code, each] : font.glyphs) {
    // The first point replaces the default 0; otherwise a glyph lying wholly above the baseline
    // would report its bottom as 0.
    bool any = false;
    for (const std::vector<Point>& stroke : each.strokes) {
      for (const Point& p : stroke) {
        each.bottom = any ? std::min(each.bottom, p.y) : p.y;
        each.top = any ? std::max(each.top, p.y) : p.y;
        any = true;
      }
    }
  }
  // Texts are drawn byte by byte: each byte's glyph is looked up once here.
  for (int byte = 0; byte < 256; ++byte) {
    auto found = font.glyphs.find(pcCharacter(static_cast<unsigned char>(byte)));
    if (found == font.glyphs.end()) found = font.glyphs.find(0xFFFD);
    if (found == font.glyphs.end()) continue;
    font.pcGlyphs[byte] = found->second;
    font.hasPcGlyph[byte] = true;
  }
  return font;
}

std::vector<std::string> fontFolders() {
  std::vector<std::string> folders;
  if (const char* own = std::getenv("LSECTION_FONT_DIR"); own != nullptr && *own != '\0') {
    folders.push_back(own);
  }
  folders.push_back("/usr/share/librecad/fonts");
  return folders;
}

std::optional<StrokeFont> loadRomans(const std::vector<std::string>& folders) {
  for (const std::string& folder : folders) {
    const std::filesystem::path path = std::filesystem::path(folder) / "romans.lff";
    std::ifstream file(path, std::ios::binary);
    if (!file) continue;
    std::ostringstream text;
    text << file.rdbuf();
    try {
      return parseStrokeFont(text.str());
    } catch (const PreviewError& error) {
      throw PreviewError{path.string() + ":" + std::to_string(error.line) + ": " + error.message,
                         0};
    }
  }
  return std::nullopt;
}
