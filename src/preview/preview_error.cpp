// The preview tool's error and how it is printed.
#include "preview/preview_error.h"

void failAt(int line, const std::string& message) { throw PreviewError{message, line}; }

std::string errorText(const std::string& fileName, const PreviewError& error) {
  if (error.line == 0) return fileName + ": " + error.message;
  return fileName + ":" + std::to_string(error.line) + ": " + error.message;
}

namespace {

// The length of the UTF-8 character at text[p] when it is a well-formed one that is not
// a C1 control (U+0080 to U+009F); 0 otherwise.
std::size_t printableUtf8Length(std::string_view text, std::size_t p) {
  const unsigned char lead = static_cast<unsigned char>(text[p]);
  std::size_t length = 0;
  char32_t code = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07;
  } else {
    return 0;
  }
  if (p + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char next = static_cast<unsigned char>(text[p + i]);
    if ((next & 0xC0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3F);
  }
  const char32_t least[] = {0, 0, 0xA0, 0x800, 0x10000};  // below: overlong, or a C1 control
  if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string shownText(std::string_view text) {
  static const char digits[] = "0123456789ABCDEF";
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t p = 0; p < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[p]);
    if (c >= 0x20 && c < 0x7F) {
      shown += text[p++];
    } else if (const std::size_t length = c >= 0x80 ? printableUtf8Length(text, p) : 0) {
      shown.append(text, p, length);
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
        shown += digits[c >> 4];
        shown += digits[c & 15];
      }
      ++p;
    }
  }
  return shown;
}
