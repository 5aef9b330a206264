// The exact decimal digits of a single, shared by the number texts and the pictures.
#include "base/decimal_digits.h"

#include <bit>
#include <cstdio>
#include <cstdlib>

// Turns the magnitude of a single into decimal digits along two paths: binaryOf splits it into an
// integer and a power of two, which scaledDecimal scales within 128 bits, and exactDecimal has
// snprintf spell out the whole expansion for values that scaledDecimal declines.
ExactDecimal exactDecimal(float magnitude) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "%.119e", static_cast<double>(magnitude));
  ExactDecimal result;
  const char* p = buffer;
  for (; *p != 'e'; ++p) {
    if (*p != '.') result.digits.push_back(*p);
  }
  result.exponent = std::atoi(p + 1);
  return result;
}

bool incrementDigits(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    // A 9 becomes 0 and the carry moves left: 1299 gives 1300, but 999 gives 1000, one digit
    // longer.
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
  return true;
}

Binary binaryOf(float magnitude) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(magnitude);
  const int biased = static_cast<int>(bits >> 23);
  Binary b;
  if (biased != 0) {
    b.m = (bits & 0x7fffffu) | 0x800000u;
    // For 1.0 the biased exponent is 127, so k = 23 and m = 2^23.
    b.k = 150 - biased;
    return b;
  }
  // A subnormal: shifted up to 24 bits like the normal ones.
  b.m = bits;
  b.k = 149;
  while (b.m != 0 && b.m < 0x800000u) {
    b.m <<= 1;
    ++b.k;
  }
  return b;
}

bool scaledDecimal(const Binary& b, int s, Wide& quotient, bool& halfOrMore) {
  if (s >= 0) {
    // 10^31 is below 2^103 and m below 2^24, so their product fits 128 bits.
    if (s > 31 || b.k > 120) return false;
    std::uint64_t q;
    if (scaledDecimal64(b, s, q, halfOrMore)) {
      quotient = q;
      return true;
    }
    Wide n = static_cast<Wide>(b.m) * kPowersOfTen[s];
    if (b.k <= 0) {
      if (b.k < -100) return false;
      quotient = n << -b.k;
      halfOrMore = false;
      return true;
    }
    quotient = n >> b.k;
    Wide rest = n - (quotient << b.k);
    halfOrMore = rest >= (static_cast<Wide>(1) << (b.k - 1));
    return true;
  }
  if (-s > 38 || b.k < -100) return false;
  if (b.k > 0) return false;
  const Wide n = static_cast<Wide>(b.m) << -b.k;
  const Wide divisor = kPowersOfTen[-s];
  quotient = n / divisor;
  // 16777216 with s = -1 leaves a rest of 6, and 12 >= 10 reports a half or more. Doubling cannot
  // overflow: 2 * 10^38 is below 2^128.
  halfOrMore = (n - quotient * divisor) * 2 >= divisor;
  return true;
}

void putDigits(char* out, std::uint64_t v, int n) {
  for (int i = n; i-- > 0; v /= 10) out[i] = static_cast<char>('0' + v % 10);
}
