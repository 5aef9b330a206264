// Texts shown on a terminal or in a message, so that no name or text read
// from a file can drive the terminal.
#include "plumbing/shown_text.h"

namespace {

// The length of the UTF-8 character at s[p] when it is a well-formed one that
// is not a C1 control (U+0080 to U+009F); 0 otherwise.
std::size_t printableUtf8Length(std::string_view s, std::size_t p) {
  const auto lead = static_cast<unsigned char>(s[p]);
  std::size_t length = 0;
  char32_t code = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
  } else {
    return 0;
  }
  if (p + length > s.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(s[p + i]);
    if ((next & 0xC0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3F);
  }
  const char32_t least[] = {0, 0, 0xA0, 0x800, 0x10000};  // below: overlong, or a C1 control
  if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string shownText(std::string_view s) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string shown;
  shown.reserve(s.size());
  for (std::size_t p = 0; p < s.size();) {
    const auto c = static_cast<unsigned char>(s[p]);
    if (c >= 0x20 && c < 0x7F) {
      shown += s[p++];
    } else if (const std::size_t length = c >= 0x80 ? printableUtf8Length(s, p) : 0) {
      shown.append(s, p, length);
      p += length;
    } else {
      if (c == '\t') {
        shown += "\\t";
      } else if (c == '\n') {
        shown += "\\n";
      } else if (c == '\r') {
        shown += "\\r";
      } else {
        shown += "\\x";
        shown += kHex[c >> 4];
        shown += kHex[c & 15];
      }
      ++p;
    }
  }
  return shown;
}


std::string quotedCut(std::string_view text, std::size_t limit) {
  const bool cut = text.size() > limit;
  const std::string_view shown = cut ? text.substr(0, limit > 3 ? limit - 3 : 0) : text;
  std::string quoted;
  quoted.reserve(shown.size() + 5);
  quoted += '"';
  quoted += shown;
  if (cut) quoted += "...";
  quoted += '"';
  return quoted;
}
