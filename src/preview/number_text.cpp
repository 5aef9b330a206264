// Number texts for the output files.
#include "preview/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "preview/preview_error.h"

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

// The value rounded to nine significant digits in plain decimals, however large or
// small: its digits from the scientific text "d.dddddddde+x", placed by the exponent,
// trailing zeros dropped. At most 330 characters.
std::string plainDecimal(double value) {
  char text[32];
  char* const end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 8).ptr;
  const char* p = text;
  std::string out;
  if (*p == '-') out += *p++;
  std::string digits(1, *p);
  const char* const mark = std::find(p, static_cast<const char*>(end), 'e');
  digits.append(p + 2, mark);
  int exponent = 0;
  std::from_chars(mark[1] == '+' ? mark + 2 : mark + 1, end, exponent);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  if (exponent < 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out += digits;
  } else if (digits.size() <= static_cast<std::size_t>(exponent) + 1) {
    out += digits;
    out.append(static_cast<std::size_t>(exponent) + 1 - digits.size(), '0');
  } else {
    out.append(digits, 0, static_cast<std::size_t>(exponent) + 1);
    out += '.';
    out.append(digits, static_cast<std::size_t>(exponent) + 1);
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
  if (!std::isfinite(value)) throw PreviewError{"a number that is not finite cannot be written", 0};
  if (std::fabs(value) < 1e-9) return "0";
  char text[32];
  if (char* const quick = nineDigitsText(value, text)) return std::string(text, quick);
  char* const end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::general, 9).ptr;
  if (std::find(text, end, 'e') == end) return std::string(text, end);
  return plainDecimal(value);
}
