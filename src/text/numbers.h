// Single-precision numbers: storage, extended evaluation and the number texts.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

static_assert(LDBL_MANT_DIG == 64, "expressions are evaluated in 80-bit extended precision");

// An expression is evaluated in extended precision: write its first operand as
// ext(x) so that every operation after it is extended, and hand the result to
// single() where the value is stored.
inline long double ext(float x) { return x; }

// Rounds an extended value to single precision where it is stored; a value
// beyond the single range stops the run with "Overflow" (failSingle, out of
// line so that the usual path stays short).
[[noreturn]] void failSingle(long double x);
inline float single(long double x) {
  const float stored = static_cast<float>(x);
  if (std::isinf(stored) || std::isnan(stored)) [[unlikely]] failSingle(x);
  return stored;
}

// a / b in extended precision; a divisor of exactly zero stops the run with
// "Division by zero" (failQuot).
[[noreturn]] void failQuot();
inline long double quot(long double a, long double b) {
  if (b == 0) [[unlikely]] failQuot();
  return a / b;
}

// The largest integral value not greater than x.
long double floorOf(long double x);

// nearestInt for a value that is not a whole number.
long nearestIntRounded(long double x);

// Rounds x to the nearest integer, ties to even, as used for a character
// position, a count or a table index.
inline long nearestInt(long double x) {
  // The usual case is a whole number that a double holds: it is converted
  // from the double, which takes no change of the x87 rounding mode.
  const double d = static_cast<double>(x);
  if (d == x && d >= -2147483648.0 && d <= 2147483647.0) {
    const long whole = static_cast<long>(d);
    if (whole == d) return whole;
  }
  const long whole = static_cast<long>(x);
  if (whole == x) return whole;
  return nearestIntRounded(x);
}

// The decimal text of x with no leading blank: 7 significant digits, half up
// ("12", ".5", "-.25", "1.234568E+07").
std::string numText(float x);

// The most characters numText writes, and numText written at out (which has
// room for them) or appended to a text; returns the number of characters.
inline constexpr std::size_t kNumTextSize = 16;
std::size_t putNumText(float x, char* out);
void appendNumText(std::string& out, float x);
// numText(x) at out, which has room for kNumTextSize characters and may have
// all of them overwritten (the text is copied whole from where it was kept);
// returns the number of characters of the text.
std::size_t copyNumText(float x, char* out);

// numText with a sign position in front: a blank for zero and positive values.
std::string numTextSigned(float x);

// Fills the numeric fields of a picture ("N ###.#  #####.#  ###.##") with the
// values in order, copying the literal text around them.
std::string usingText(std::string_view picture, std::span<const float> values);
std::string usingText(std::string_view picture, std::initializer_list<float> values);
std::string usingText(std::string_view picture, float value);
void appendUsingText(std::string& out, std::string_view picture, std::span<const float> values);

// The number at the start of text; blanks anywhere are ignored, "&H" and "&O"
// give hexadecimal and octal integers, no number gives 0.
float valueOf(std::string_view text);

// True when text, blanks at both ends left out, is one plain decimal number:
// an optional sign, digits with at most one point, and an optional exponent
// ("E" or "D", optional sign, digits). Blanks or any other character inside,
// "&H" and "&O" numbers and a blank text are not plain numbers.
bool isPlainNumber(std::string_view text);
