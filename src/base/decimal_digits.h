// The exact decimal digits of a single, shared by the number texts and the pictures.
#pragma once

#include <array>
#include <cstdint>
#include <string>

using Wide = unsigned __int128;

// The exact decimal value of a single, which has at most 112 significant
// digits: `digits` holds 120 of them, the first one non-zero, and the value is
// 0.d1d2d3... times 10 to the power `exponent` + 1.
struct ExactDecimal {
  std::string digits;
  int exponent = 0;  // power of ten of the first digit
};

ExactDecimal exactDecimal(float magnitude);

// Adds one to the last digit of a string of decimal digits; returns true when
// the carry runs out of the first digit (all nines).
bool incrementDigits(std::string& digits);

inline constexpr std::array<Wide, 39> kPowersOfTen = [] {
  std::array<Wide, 39> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}();

// |x| = m / 2^k exactly, m from 2^23 to below 2^24 (k may be negative), as
// frexp gives it: magnitude = (m / 2^24) * 2^(24 - k).
struct Binary {
  std::uint32_t m = 0;
  int k = 0;
};

Binary binaryOf(float magnitude);

// |x| times 10^s, rounded down, and whether the rest is at least one half,
// for the usual values whose m * 10^s stays below 2^64; false for others.
inline bool scaledDecimal64(const Binary& b, int s, std::uint64_t& quotient, bool& halfOrMore) {
  if (s < 0 || s > 12 || b.k <= 0 || b.k >= 64) return false;
  const std::uint64_t n = b.m * static_cast<std::uint64_t>(kPowersOfTen[s]);
  quotient = n >> b.k;
  halfOrMore = n - (quotient << b.k) >= (std::uint64_t{1} << (b.k - 1));
  return true;
}

// The same for every value whose numbers fit 128 bits; false for others (the
// exact decimal expansion then takes over).
bool scaledDecimal(const Binary& b, int s, Wide& quotient, bool& halfOrMore);

// Writes the n decimal digits of v, leading zeros included, at out.
void putDigits(char* out, std::uint64_t v, int n);

// The two digits of every number below 100, one pair after the other.
inline constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();
