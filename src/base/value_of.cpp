// The value rule: the number at the start of a text, and what a plain number is.
#include "base/value_of.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/fault.h"
#include "base/numbers.h"

namespace {

bool ignoredInNumber(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

float radixValue(std::string_view text, std::size_t from, int radix) {
  long double value = 0;
  for (std::size_t i = from; i < text.size(); ++i) {
    char c = text[i];
    if (ignoredInNumber(c)) continue;
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0 || digit >= radix) break;
    value = value * radix + digit;
  }
  return single(value);
}

constexpr double kPowersOfTenDouble[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A number of at most 15 digits with an optional sign and point and no
// exponent, as nearly every field holds, read from `start` on: the digits and
// the power of ten are exact doubles, so one division rounds it as reading the
// text would. False for any other number.
bool plainDecimal(std::string_view text, std::size_t start, double& value) {
  std::size_t i = start;
  const std::size_t size = text.size();
  bool negative = false;
  if (i < size && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::uint64_t digits = 0;
  int count = 0;
  int decimals = 0;
  bool point = false;
  bool mantissaDigits = false;
  for (; i < size; ++i) {
    const char c = text[i];
    const unsigned digit = static_cast<unsigned>(c - '0');
    if (digit <= 9) {
      mantissaDigits = true;
      if (digits != 0 || digit != 0) {
        if (++count > 15) return false;
        digits = digits * 10 + digit;
      }
      decimals += point;
    } else if (c == '.' && !point) {
      point = true;
    } else if (ignoredInNumber(c)) {
      continue;
    } else if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
      if (mantissaDigits) return false;  // an exponent follows
      break;
    } else {
      break;
    }
  }
  if (decimals > 22) return false;
  if (!mantissaDigits) {
    value = 0;
    return true;
  }
  value = static_cast<double>(digits) / kPowersOfTenDouble[decimals];
  if (negative) value = -value;
  return true;
}

}  // namespace

// Out of line, so that valueOf's usual path stays short.
[[gnu::noinline]] float valueOfGenerally(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && ignoredInNumber(text[start])) ++start;
  if (start == text.size()) return 0;  // a blank field
  if (start + 1 < text.size() && text[start] == '&') {
    char base = text[start + 1];
    if (base == 'H' || base == 'h') return radixValue(text, start + 2, 16);
    if (base == 'O' || base == 'o') return radixValue(text, start + 2, 8);
    return 0;
  }
  if (start < text.size() && text[start] == '&') return 0;

  double quick;
  if (plainDecimal(text, start, quick)) return single(quick);

  // Gather the characters of the number, blanks left out, up to the first one
  // that cannot continue it.
  std::string number;
  enum { kSign, kInteger, kFraction, kExponentSign, kExponent } state = kSign;
  bool mantissaDigits = false;
  for (std::size_t i = start; i < text.size(); ++i) {
    char c = text[i];
    if (ignoredInNumber(c)) continue;
    bool digit = c >= '0' && c <= '9';
    if (state == kSign && (c == '+' || c == '-')) {
      number.push_back(c);
      state = kInteger;
    } else if ((state == kSign || state == kInteger) && digit) {
      number.push_back(c);
      mantissaDigits = true;
      state = kInteger;
    } else if ((state == kSign || state == kInteger) && c == '.') {
      number.push_back(c);
      state = kFraction;
    } else if (state == kFraction && digit) {
      number.push_back(c);
      mantissaDigits = true;
    } else if ((state == kSign || state == kInteger || state == kFraction) &&
               (c == 'E' || c == 'e' || c == 'D' || c == 'd')) {
      if (!mantissaDigits) break;
      number.push_back('e');
      state = kExponentSign;
    } else if (state == kExponentSign && (c == '+' || c == '-')) {
      number.push_back(c);
      state = kExponent;
    } else if ((state == kExponentSign || state == kExponent) && digit) {
      number.push_back(c);
      state = kExponent;
    } else {
      break;
    }
  }
  if (!mantissaDigits) return 0;
  const double value = std::strtod(number.c_str(), nullptr);
  if (std::isinf(value)) fail(FaultKind::kOverflow, "number \"" + std::string(text) + "\"");
  return single(value);
}

float valueOf(std::string_view text) {
  // The usual field in one pass: blanks, an optional sign, at most 15 digits
  // with at most one point, and blanks. The digits and the power of ten are
  // exact doubles, so one division rounds the number as reading the text
  // would, and as plainDecimal does for any other text.
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p != end && *p == ' ') ++p;
  if (p == end) return 0;  // a blank field
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  std::uint64_t digits = 0;
  const char* const first = p;
  for (unsigned digit; p != end && (digit = static_cast<unsigned>(*p - '0')) <= 9; ++p) {
    digits = digits * 10 + digit;
  }
  std::ptrdiff_t count = p - first;
  std::ptrdiff_t decimals = 0;
  if (p != end && *p == '.') {
    const char* const point = ++p;
    for (unsigned digit; p != end && (digit = static_cast<unsigned>(*p - '0')) <= 9; ++p) {
      digits = digits * 10 + digit;
    }
    decimals = p - point;
    count += decimals;
  }
  while (p != end && *p == ' ') ++p;
  if (p != end || count == 0 || count > 15) return valueOfGenerally(text);
  double value = static_cast<double>(digits);
  if (decimals != 0) value /= kPowersOfTenDouble[decimals];
  if (negative) value = -value;
  return static_cast<float>(value);  // below 10^15: always in the single range
}

bool isPlainNumber(std::string_view text) {
  std::size_t i = text.find_first_not_of(' ');
  const std::size_t end = text.find_last_not_of(' ') + 1;
  if (i == std::string::npos) return false;
  auto digits = [&] {
    const std::size_t from = i;
    while (i < end && text[i] >= '0' && text[i] <= '9') ++i;
    return i - from;
  };
  if (text[i] == '+' || text[i] == '-') ++i;
  std::size_t mantissa = digits();
  if (i < end && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < end && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    ++i;
    if (i < end && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == end;
}
