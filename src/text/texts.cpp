// Text helpers: fixed-column cuts and blank trimming.
#include "text/texts.h"

#include "text/fault.h"
#include "text/numbers.h"

std::string midText(const std::string& s, long double start, long double length) {
  long first = nearestInt(start);
  long count = nearestInt(length);
  if (first < 1 || count < 0) {
    fail("Illegal function call", "character position " + std::to_string(first));
  }
  if (static_cast<std::size_t>(first) > s.size()) return "";
  return s.substr(first - 1, count);
}

std::string trimLeading(const std::string& s) {
  std::size_t i = s.find_first_not_of(' ');
  return i == std::string::npos ? "" : s.substr(i);
}

std::string trimTrailing(const std::string& s) {
  std::size_t i = s.find_last_not_of(' ');
  return i == std::string::npos ? "" : s.substr(0, i + 1);
}

float textLength(const std::string& s) { return static_cast<float>(s.size()); }

bool isBlankField(const std::string& s, std::size_t width) {
  return s.size() == width && s.find_first_not_of(' ') == std::string::npos;
}
