// Text helpers: fixed-column cuts and blank trimming.
#include "base/texts.h"

#include <cstring>

#include "base/fault.h"
#include "base/numbers.h"

std::string_view midView(std::string_view s, long double start, long double length) {
  long first = nearestInt(start);
  long count = nearestInt(length);
  if (first < 1 || count < 0) {
    fail(FaultKind::kIllegalFunctionCall, "character position " + std::to_string(first));
  }
  if (static_cast<std::size_t>(first) > s.size()) return {};
  // substr stops at the end of s: start 2 and length 7 on "abcdef" give the five characters from
  // offset 1.
  return s.substr(first - 1, count);
}

std::string midText(std::string_view s, long double start, long double length) {
  const std::string_view cut = midView(s, start, length);
  // An empty cut can be a default view with a null data pointer, which must not reach the pointer
  // subtraction below.
  if (cut.empty()) return "";
  // At least 15 characters must remain in s from the cut's start, or the fixed-size copy would
  // read past its end.
  if (cut.size() <= 15 && static_cast<std::size_t>(s.data() + s.size() - cut.data()) >= 15) {
    // A short cut is copied as fifteen characters and cut off: a copy of
    // its exact length would branch on it.
    std::string text(15, ' ');
    std::memcpy(text.data(), cut.data(), 15);
    text.resize(cut.size());
    return text;
  }
  return std::string(cut);
}

std::string_view trimLeadingView(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  // For a text of blanks alone i equals s.size(), which substr accepts, giving an empty view.
  return s.substr(i);
}

std::string_view trimTrailingView(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return s.substr(0, n);
}

std::string trimLeading(std::string_view s) { return std::string(trimLeadingView(s)); }

std::string trimTrailing(std::string_view s) { return std::string(trimTrailingView(s)); }

// Exact up to 16777216 characters; a float may round larger counts.
float textLength(std::string_view s) { return static_cast<float>(s.size()); }
