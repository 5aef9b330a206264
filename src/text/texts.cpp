// Text helpers: fixed-column cuts and blank trimming.
#include "text/texts.h"

#include <cstring>

#include "text/fault.h"
#include "text/numbers.h"

std::string midText(std::string_view s, long double start, long double length) {
  long first = nearestInt(start);
  long count = nearestInt(length);
  if (first < 1 || count < 0) {
    fail(FaultKind::kIllegalFunctionCall, "character position " + std::to_string(first));
  }
  if (static_cast<std::size_t>(first) > s.size()) return "";
  const std::string_view cut = s.substr(first - 1, count);
  if (cut.size() <= 15 && s.size() - (first - 1) >= 15) {
    // A short cut is copied as fifteen characters and cut off: a copy of
    // its exact length would branch on it.
    std::string text(15, ' ');
    std::memcpy(text.data(), cut.data(), 15);
    text.resize(cut.size());
    return text;
  }
  return std::string(cut);
}

std::string trimLeading(std::string_view s) {
  std::size_t i = s.find_first_not_of(' ');
  return i == std::string::npos ? "" : std::string(s.substr(i));
}

std::string trimTrailing(std::string_view s) {
  std::size_t i = s.find_last_not_of(' ');
  return i == std::string::npos ? "" : std::string(s.substr(0, i + 1));
}

// A float holds whole numbers exactly up to 16,777,216.
float textLength(std::string_view s) { return static_cast<float>(s.size()); }

bool isBlankField(std::string_view s, std::size_t width) {
  return s.size() == width && s.find_first_not_of(' ') == std::string::npos;
}
