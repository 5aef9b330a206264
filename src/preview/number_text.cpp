// Number texts for the output files.
#include "preview/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

// The text of "%.9g" for 1 <= |value| < 1e8, where it is the value in plain decimals
// to 9 significant digits, trailing zeros dropped. The value scaled to 9 digits before
// the point is below 2^30, so one multiplication gives it within 6e-8, and rounding it
// gives the digits exactly unless it lies within a millionth of a half: then null.
// Writes at most 20 characters and gives their end.
char* nineDigitsText(double value, char* out) {
  const double magnitude = std::fabs(value);
  if (!(magnitude >= 1 && magnitude < 1e8)) return nullptr;
  static constexpr double powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
  static constexpr std::uint64_t units[] = {1,      10,      100,      1000,     10000,
                                            100000, 1000000, 10000000, 100000000};
  int integerDigits = 1;
  while (integerDigits < 8 && magnitude >= powers[integerDigits]) ++integerDigits;
  const int fractionDigits = 9 - integerDigits;
  const double scaled = magnitude * powers[fractionDigits];
  const double whole = std::floor(scaled);
  const double rest = scaled - whole;
  if (std::fabs(rest - 0.5) < 1e-6) return nullptr;
  const std::uint64_t digits = static_cast<std::uint64_t>(whole) + (rest > 0.5 ? 1 : 0);
  std::uint64_t fraction = digits % units[fractionDigits];
  int shown = fraction == 0 ? 0 : fractionDigits;
  while (shown > 0 && fraction % 10 == 0) fraction /= 10, --shown;
  if (value < 0) *out++ = '-';
  out = std::to_chars(out, out + 10, digits / units[fractionDigits]).ptr;
  if (shown > 0) {
    *out++ = '.';
    for (int i = shown - 1; i >= 0; --i, fraction /= 10) out[i] = static_cast<char>('0' + fraction % 10);
    out += shown;
  }
  return out;
}

}  // namespace

void appendNumber(std::string& out, double value) {
  char text[32];
  if (std::fabs(value) >= 1e-9) {
    if (char* const end = nineDigitsText(value, text)) {
      out.append(text, end);
      return;
    }
  }
  out += numberText(value);
}

std::string numberText(double value) {
  if (std::fabs(value) < 1e-9) return "0";
  char text[32];
  if (char* const quick = nineDigitsText(value, text)) return std::string(text, quick);
  char* const end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::general, 9).ptr;
  if (std::find(text, end, 'e') == end) return std::string(text, end);
  // Very large or small values: fixed notation, trailing zeros dropped.
  std::snprintf(text, sizeof text, "%.9f", value);
  std::string fixed = text;
  while (fixed.back() == '0') fixed.pop_back();
  if (fixed.back() == '.') fixed.pop_back();
  return fixed;
}
