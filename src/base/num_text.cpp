// The number texts: a single written as its seven significant digits.
#include "base/num_text.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "base/decimal_digits.h"

namespace {

// The seven significant digits of |x| (a normal single), rounded half up, as
// a number from 1000000 to 9999999, and the power of ten of the first one;
// false when only the exact decimal expansion can tell.
bool sevenDigits(float magnitude, std::uint32_t& digits, int& firstPower) {
  const Binary b = binaryOf(magnitude);
  // |x| lies from 2^e to 2^(e+1), so its first digit stands at the power
  // floor(e * log10 2) or one above.
  const int e = 23 - b.k;
  int d = (e * 78913) >> 18;
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::uint64_t quick;
    Wide q;
    bool half;
    if (scaledDecimal64(b, 6 - d, quick, half)) {
      q = quick;
    } else if (!scaledDecimal(b, 6 - d, q, half)) {
      return false;
    }
    if (q >= 10000000) {
      ++d;
      continue;
    }
    if (q < 1000000) return false;
    if (half) ++q;
    if (q == 10000000) {
      q = 1000000;
      ++d;
    }
    digits = static_cast<std::uint32_t>(q);
    firstPower = d;
    return true;
  }
  return false;
}

// Writes the seven digits of v (below 10^7) at out, two at a time.
void putSevenDigits(char* out, std::uint32_t v) {
  const std::uint32_t high = v / 100000;  // digits 1-2
  const std::uint32_t low = v % 100000;
  const std::uint32_t middle = low / 1000;  // digits 3-4
  const std::uint32_t rest = low % 1000;
  std::memcpy(out, &kDigitPairs[2 * high], 2);
  std::memcpy(out + 2, &kDigitPairs[2 * middle], 2);
  std::memcpy(out + 4, &kDigitPairs[2 * (rest / 10)], 2);
  out[6] = static_cast<char>('0' + rest % 10);
}

// The seven significant digits of magnitude, rounded half up, by its exact
// decimal expansion, at d; returns the power of ten of the first one.
int exactSevenDigits(float magnitude, char* d) {
  ExactDecimal exact = exactDecimal(magnitude);
  std::string first = exact.digits.substr(0, 7);
  int firstPower = exact.exponent;
  if (exact.digits[7] >= '5' && incrementDigits(first)) {
    first.pop_back();
    ++firstPower;
  }
  first.copy(d, 7);
  return firstPower;
}

// Writes |x| rounded to the seven digits d (trailing zeros dropped), whose
// first stands at the power firstPower, with x's sign, at out.
std::size_t putDigitsAsNumText(float x, const char* d, int firstPower, char* out) {
  int n = 7;
  while (n > 1 && d[n - 1] == '0') --n;
  const int e = firstPower - (n - 1);  // |x| rounded = d * 10^e

  // Short copies, char by char: a call to memmove costs more than they do.
  char* p = out;
  auto put = [&p](const char* from, int count) {
    for (int i = 0; i < count; ++i) *p++ = from[i];
  };
  auto repeat = [&p](char c, int count) {
    for (int i = 0; i < count; ++i) *p++ = c;
  };
  if (x < 0) *p++ = '-';
  if (std::abs(e) <= 7 && n + e <= 7) {
    if (e >= 0) {
      put(d, n);
      repeat('0', e);
    } else if (n + e > 0) {
      put(d, n + e);
      *p++ = '.';
      put(d + n + e, -e);
    } else {
      *p++ = '.';
      repeat('0', -(n + e));
      put(d, n);
    }
  } else {
    *p++ = d[0];
    if (n > 1) {
      *p++ = '.';
      put(d + 1, n - 1);
    }
    const int power = e + n - 1;
    *p++ = 'E';
    *p++ = power < 0 ? '-' : '+';
    putDigits(p, static_cast<std::uint64_t>(std::abs(power)), 2);
    p += 2;
  }
  return static_cast<std::size_t>(p - out);
}

}  // namespace

std::size_t putNumText(float x, char* out) {
  if (x == 0) {
    out[0] = '0';
    return 1;
  }
  const float magnitude = std::fabs(x);
  if (magnitude < 1e7f && magnitude == static_cast<float>(static_cast<std::uint32_t>(magnitude))) {
    // A whole number of at most seven digits is written as it is.
    char digits[8];
    char* first = digits + 8;
    for (auto v = static_cast<std::uint32_t>(magnitude); v > 0; v /= 10) {
      *--first = static_cast<char>('0' + v % 10);
    }
    char* p = out;
    if (x < 0) *p++ = '-';
    while (first < digits + 8) *p++ = *first++;
    return static_cast<std::size_t>(p - out);
  }
  char d[8] = {};
  int firstPower;
  std::uint32_t seven;
  if (sevenDigits(magnitude, seven, firstPower)) {
    putSevenDigits(d, seven);
  } else {
    firstPower = exactSevenDigits(magnitude, d);
  }
  return putDigitsAsNumText(x, d, firstPower, out);
}

std::string numTextExactly(float x) {
  if (x == 0) return "0";
  char d[8] = {};
  const int firstPower = exactSevenDigits(std::fabs(x), d);
  char out[kNumTextSize];
  return std::string(out, putDigitsAsNumText(x, d, firstPower, out));
}

namespace {

// The texts of the numbers written lately: a script repeats most of its
// numbers many times (a station's x, the rows' heights), so each text is
// kept in a slot chosen by the number's bits until another number takes it.
struct NumTextSlot {
  std::uint32_t bits = 0;  // 0 (the number 0) for an empty slot: 0 is never kept
  std::uint8_t length = 0;
  char text[kNumTextSize] = {};
};

// 4096 slots (96 KB): a number written again on a long route comes back
// after a few thousand others (1024 slots missed some 60 % more of them).
constexpr int kNumTextSlotBits = 12;
constinit thread_local std::array<NumTextSlot, 1 << kNumTextSlotBits> numTextSlots;

// The slot of a number: its bits, mixed, chosen by their top bits.
inline std::size_t numTextSlotIndex(std::uint32_t bits) {
  return (bits * 2654435761u) >> (32 - kNumTextSlotBits);
}

// Writes x's text into its slot: out of line, so that the usual path, a
// number found in its slot, stays short.
[[gnu::noinline]] void fillNumTextSlot(NumTextSlot& slot, float x) {
  slot.bits = std::bit_cast<std::uint32_t>(x);
  slot.length = static_cast<std::uint8_t>(putNumText(x, slot.text));
}

inline const NumTextSlot& numTextSlot(float x) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
  NumTextSlot& slot = numTextSlots[numTextSlotIndex(bits)];
  if (slot.bits != bits) fillNumTextSlot(slot, x);
  return slot;
}

}  // namespace

std::string numText(float x) {
  if (x == 0) return "0";
  const NumTextSlot& slot = numTextSlot(x);
  // Fifteen characters copied at once and the rest cut off: a copy of the
  // exact length would branch on it (and the compiler copies 8 to 15
  // characters with a slow string instruction).
  static_assert(kNumTextSize >= 16, "a slot holds at least fifteen characters");
  std::string text(15, ' ');
  std::memcpy(text.data(), slot.text, 15);
  text.resize(slot.length);
  return text;
}

void appendNumText(std::string& out, float x) {
  if (x == 0) {
    out += '0';
    return;
  }
  const NumTextSlot& slot = numTextSlot(x);
  // The whole slot appended and the rest cut off, as numText copies it: an
  // append of the exact length would call memcpy.
  const std::size_t size = out.size();
  out.append(slot.text, kNumTextSize);
  out.resize(size + slot.length);
}

namespace {

// copyNumText for 0 and for a number not in its slot: out of line, so that
// the usual path, a number found in its slot, needs no registers saved.
[[gnu::noinline]] std::size_t copyNumTextSlowly(float x, char* out) {
  if (x == 0) {
    out[0] = '0';
    return 1;
  }
  const NumTextSlot& slot = numTextSlot(x);
  std::memcpy(out, slot.text, kNumTextSize);
  return slot.length;
}

}  // namespace

std::size_t copyNumText(float x, char* out) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
  const NumTextSlot& slot = numTextSlots[numTextSlotIndex(bits)];
  // An empty slot holds the bits of 0, which is never kept.
  if (slot.bits != bits || bits == 0) return copyNumTextSlowly(x, out);
  std::memcpy(out, slot.text, kNumTextSize);
  return slot.length;
}

std::string numTextSigned(float x) {
  if (x < 0) return numText(x);
  // Appended, not " " + numText(x): g++ 12 -O3 warns falsely (-Wrestrict) there.
  std::string text(1, ' ');
  text += numText(x);
  return text;
}
