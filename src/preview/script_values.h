// The numbers and points of a script's answers, read as the CAD program reads them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "preview/drawing.h"

inline bool isDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// The end of scanNumber for a number with an exponent or more than 15 digits, which
// from_chars reads: `p` is the end of its digits.
const char* scanLongNumber(const char* begin, const char* p, const char* end, double& value);

// The number that starts at `p`: sign, digits with an optional point, exponent, read
// as far as they go. Gives the character after it, or null when it has no digit or
// an exponent mark no digit.
inline const char* scanNumber(const char* p, const char* end, double& value) {
  const char* const begin = p;
  const bool negative = p < end && *p == '-';
  if (p < end && (*p == '+' || *p == '-')) ++p;
  std::uint64_t mantissa = 0;
  const char* const digitsStart = p;
  while (p < end && isDigit(*p)) mantissa = mantissa * 10 + static_cast<unsigned>(*p++ - '0');
  std::size_t digits = static_cast<std::size_t>(p - digitsStart);
  std::size_t fractionDigits = 0;
  if (p < end && *p == '.') {
    const char* const fractionStart = ++p;
    while (p < end && isDigit(*p)) mantissa = mantissa * 10 + static_cast<unsigned>(*p++ - '0');
    fractionDigits = static_cast<std::size_t>(p - fractionStart);
    digits += fractionDigits;
  }
  if (digits == 0) return nullptr;
  if (digits > 15 || (p < end && (*p == 'e' || *p == 'E'))) {
    return scanLongNumber(begin, p, end, value);
  }
  // The digits and the power of ten are both exact in a double, so one division rounds
  // the value as from_chars does.
  static constexpr double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6, 1e7,
                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  value = static_cast<double>(mantissa);
  if (fractionDigits > 0) value /= powers[fractionDigits];
  if (negative) value = -value;
  return p;
}

// A number as the CAD program takes it: the whole text one number.
std::optional<double> numberOf(std::string_view text);

// The offset of a polar point; multiples of 90 degrees are exact.
Point polarOffset(double length, double degrees);

// The point that starts at `p`: "x,y", or relative to the last point as "@dx,dy" or
// "@length<angle", read in one pass. Gives the character after it, or null when
// none starts there; a point answer is one when that character ends the answer.
inline const char* scanPoint(const char* p, const char* end, Point last, Point& point) {
  const bool relative = p < end && *p == '@';
  if (relative) ++p;
  double first = 0, second = 0;
  p = scanNumber(p, end, first);
  if (p == nullptr || p == end) return nullptr;
  const char mark = *p++;
  if (relative && mark == '<') {
    p = scanNumber(p, end, second);
    if (p == nullptr) return nullptr;
    const Point offset = polarOffset(first, second);
    point = {last.x + offset.x, last.y + offset.y};
    return p;
  }
  if (mark != ',') return nullptr;
  p = scanNumber(p, end, second);
  if (p == nullptr) return nullptr;
  point = relative ? Point{last.x + first, last.y + second} : Point{first, second};
  return p;
}

// A point answer as the CAD program takes it: the whole text one point.
std::optional<Point> pointOf(std::string_view text, Point last);
