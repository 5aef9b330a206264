// Text helpers: fixed-column cuts and blank trimming.
#pragma once

#include <string>
#include <string_view>

// The part of s from 1-based character `start`, at most `length` characters;
// empty when start lies past the end. A start below 1 or a negative length
// stops the run with "Illegal function call".
std::string midText(std::string_view s, long double start, long double length);
// The same part as a view into s.
std::string_view midView(std::string_view s, long double start, long double length);

// s without its leading blanks (character 32 only).
std::string trimLeading(std::string_view s);

// s without its trailing blanks (character 32 only).
std::string trimTrailing(std::string_view s);

// The same as views into s.
std::string_view trimLeadingView(std::string_view s);
std::string_view trimTrailingView(std::string_view s);

// The number of characters of s.
float textLength(std::string_view s);

// True when s is exactly `width` blanks: the blank field of a fixed column.
inline bool isBlankField(std::string_view s, std::size_t width) {
  if (s.size() != width) return false;
  for (const char c : s) {
    if (c != ' ') return false;
  }
  return true;
}
