// Single-precision numbers: storage and extended evaluation.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstddef>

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
