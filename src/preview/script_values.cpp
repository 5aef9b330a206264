// The numbers and points of a script's answers, read as the CAD program reads them.
#include "preview/script_values.h"

#include <charconv>
#include <cmath>
#include <numbers>

// The end of scanNumber for a number with an exponent or more than 15 digits, which
// from_chars reads: `p` is the end of its digits.
const char* scanLongNumber(const char* begin, const char* p, const char* end, double& value) {
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    if (p < end && (*p == '+' || *p == '-')) ++p;
    const char* const exponentStart = p;
    while (p < end && isDigit(*p)) ++p;
    if (p == exponentStart) return nullptr;
  }
  const auto result = std::from_chars(*begin == '+' ? begin + 1 : begin, p, value);
  if (result.ec != std::errc()) return nullptr;
  return p;
}

std::optional<double> numberOf(std::string_view text) {
  const char* const end = text.data() + text.size();
  double value = 0;
  const char* const after = scanNumber(text.data(), end, value);
  if (after == nullptr || after != end) return std::nullopt;
  return value;
}

// The offset of a polar point; multiples of 90 degrees are exact.
Point polarOffset(double length, double degrees) {
  // The angles of most points, before the exact turn below gives them too.
  if (degrees == 0) return {length, 0};
  if (degrees == 90) return {0, length};
  const double turn = std::fmod(std::fmod(degrees, 360) + 360, 360);
  if (turn == 0) return {length, 0};
  if (turn == 90) return {0, length};
  if (turn == 180) return {-length, 0};
  if (turn == 270) return {0, -length};
  const double radians = degrees * std::numbers::pi / 180;
  return {length * std::cos(radians), length * std::sin(radians)};
}

std::optional<Point> pointOf(std::string_view text, Point last) {
  const char* const end = text.data() + text.size();
  Point point;
  const char* const after = scanPoint(text.data(), end, last, point);
  if (after == nullptr || after != end) return std::nullopt;
  return point;
}
