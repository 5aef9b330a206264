// Single-precision numbers: storage, extended evaluation and the number texts.
#include "text/numbers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "text/fault.h"

void failSingle(long double x) {
  if (std::isnan(x)) fail(FaultKind::kOverflow, "not a number");
  fail(FaultKind::kOverflow, "value beyond the single range");
}

void failQuot() { fail(FaultKind::kDivisionByZero); }

long double floorOf(long double x) { return std::floor(x); }

long nearestIntRounded(long double x) { return std::lrint(x); }

namespace {

// The exact decimal value of a single, which has at most 112 significant
// digits: `digits` holds 120 of them, the first one non-zero, and the value is
// 0.d1d2d3... times 10 to the power `exponent` + 1.
struct ExactDecimal {
  std::string digits;
  int exponent = 0;  // power of ten of the first digit
};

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

// Adds one to the last digit of a string of decimal digits; returns true when
// the carry runs out of the first digit (all nines).
bool incrementDigits(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
  return true;
}

}  // namespace

namespace {

using Wide = unsigned __int128;

constexpr std::array<Wide, 39> kPowersOfTen = [] {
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

Binary binaryOf(float magnitude) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(magnitude);
  const int biased = static_cast<int>(bits >> 23);
  Binary b;
  if (biased != 0) {
    b.m = (bits & 0x7fffffu) | 0x800000u;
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
// exact path then takes over).
bool scaledDecimal(const Binary& b, int s, Wide& quotient, bool& halfOrMore) {
  if (s >= 0) {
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
  halfOrMore = (n - quotient * divisor) * 2 >= divisor;
  return true;
}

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

// Writes the n decimal digits of v, leading zeros included, at out.
void putDigits(char* out, std::uint64_t v, int n) {
  for (int i = n; i-- > 0; v /= 10) out[i] = static_cast<char>('0' + v % 10);
}

constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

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
    ExactDecimal exact = exactDecimal(magnitude);
    std::string first = exact.digits.substr(0, 7);
    firstPower = exact.exponent;
    if (exact.digits[7] >= '5' && incrementDigits(first)) {
      first.pop_back();
      ++firstPower;
    }
    first.copy(d, 7);
  }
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

namespace {

// The texts of the numbers written lately: a script repeats most of its
// numbers many times (a station's x, the rows' heights), so each text is
// kept in a slot chosen by the number's bits until another number takes it.
struct NumTextSlot {
  std::uint32_t bits = 0;  // 0 (the number 0) for an empty slot: 0 is never kept
  std::uint8_t length = 0;
  char text[kNumTextSize];
};

thread_local std::array<NumTextSlot, 1024> numTextSlots;

const NumTextSlot& numTextSlot(float x) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
  NumTextSlot& slot = numTextSlots[(bits * 2654435761u) >> 22];
  if (slot.bits != bits) {
    slot.bits = bits;
    slot.length = static_cast<std::uint8_t>(putNumText(x, slot.text));
  }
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
  out.append(slot.text, slot.length);
}

std::size_t copyNumText(float x, char* out) {
  if (x == 0) {
    out[0] = '0';
    return 1;
  }
  const NumTextSlot& slot = numTextSlot(x);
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

namespace {

// One numeric field of a picture: integer positions, and decimal places when
// it has a point.
struct PictureField {
  int integerPositions = 0;
  bool hasPoint = false;
  int decimals = 0;
};

bool fieldStartsAt(std::string_view picture, std::size_t i) {
  if (picture[i] == '#') return true;
  return picture[i] == '.' && i + 1 < picture.size() && picture[i + 1] == '#';
}

// |x| rounded half up to `decimals` places: the integer digits (none when
// below 1) and exactly `decimals` decimal digits. The exact decimal expansion
// in fixed notation, for what the quick path does not take.
void roundedFixed(float x, int decimals, std::string& integerPart, std::string& decimalPart) {
  Wide q;
  bool half;
  if (scaledDecimal(binaryOf(std::fabs(x)), decimals, q, half)) {
    if (half) ++q;
    const Wide unit = kPowersOfTen[decimals];
    Wide whole = q / unit;
    Wide fraction = q - whole * unit;
    integerPart.clear();
    for (; whole > 0; whole /= 10) integerPart.insert(integerPart.begin(), char('0' + whole % 10));
    decimalPart.assign(decimals, '0');
    for (int i = decimals; i-- > 0; fraction /= 10) decimalPart[i] = char('0' + fraction % 10);
    return;
  }
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.160f", std::fabs(static_cast<double>(x)));
  std::string fixed = buffer;
  const std::size_t point = fixed.find('.');
  integerPart = fixed.substr(0, point);
  decimalPart = fixed.substr(point + 1, decimals);
  if (fixed[point + 1 + decimals] >= '5') {
    std::string all = integerPart + decimalPart;
    incrementDigits(all);
    integerPart = all.substr(0, all.size() - decimalPart.size());
    decimalPart = all.substr(integerPart.size());
  }
  std::size_t firstNonZero = integerPart.find_first_not_of('0');
  integerPart = firstNonZero == std::string::npos ? "" : integerPart.substr(firstNonZero);
}

void fillField(std::string& out, const PictureField& field, float x) {
  std::string integerPart;
  std::string decimals;
  roundedFixed(x, field.decimals, integerPart, decimals);
  const bool zero = integerPart.empty() && decimals.find_first_not_of('0') == std::string::npos;
  const bool negative = x < 0 && !zero;

  const int k = static_cast<int>(integerPart.size());
  const int needed = k + (negative ? 1 : 0);
  if (needed > field.integerPositions) {
    out += '%';
    if (needed - field.integerPositions >= 5) {
      appendNumText(out, x);
      return;
    }
    if (negative) out += '-';
    out += integerPart;
    if (field.hasPoint) out += '.', out += decimals;
    return;
  }
  if (k == 0 && needed < field.integerPositions) integerPart.assign(1, '0');
  const std::size_t length = integerPart.size() + (negative ? 1 : 0);
  out.append(field.integerPositions - length, ' ');
  if (negative) out += '-';
  out += integerPart;
  if (field.hasPoint) out += '.', out += decimals;
}

// fillField for a value whose rounded digits fit 18 places with at most 9 of
// them decimals, as nearly every field holds; false for any other.
bool fillFieldQuickly(std::string& out, const PictureField& field, float x) {
  if (field.decimals > 9 || std::isnan(x)) return false;
  const float magnitude = std::fabs(x);
  if (!(magnitude < 1e9f)) return false;
  Wide wide = 0;
  bool half = false;
  if (magnitude != 0 && !scaledDecimal(binaryOf(magnitude), field.decimals, wide, half)) return false;
  std::uint64_t q = static_cast<std::uint64_t>(wide);
  if (half) ++q;
  const std::uint64_t unit = static_cast<std::uint64_t>(kPowersOfTen[field.decimals]);
  const std::uint64_t whole = q / unit;
  const std::uint64_t fraction = q - whole * unit;
  const bool negative = x < 0 && q != 0;

  int k = 0;
  for (std::uint64_t w = whole; w > 0; w /= 10) ++k;
  const int needed = k + (negative ? 1 : 0);
  if (needed > field.integerPositions) return false;
  if (k == 0 && needed < field.integerPositions) k = 1;  // a lone 0 before the point
  const int length = k + (negative ? 1 : 0);
  char buffer[40];
  char* p = buffer;
  p = std::fill_n(p, field.integerPositions - length, ' ');
  if (negative) *p++ = '-';
  putDigits(p, whole, k);
  p += k;
  if (field.hasPoint) {
    *p++ = '.';
    putDigits(p, fraction, field.decimals);
    p += field.decimals;
  }
  out.append(buffer, static_cast<std::size_t>(p - buffer));
  return true;
}

}  // namespace

void appendUsingText(std::string& out, std::string_view picture, std::span<const float> values) {
  std::size_t i = 0;
  for (float value : values) {
    const std::size_t literal = i;
    while (i < picture.size() && !fieldStartsAt(picture, i)) ++i;
    out.append(picture.substr(literal, i - literal));
    if (i == picture.size()) break;
    PictureField field;
    while (i < picture.size() && picture[i] == '#') ++field.integerPositions, ++i;
    if (i < picture.size() && picture[i] == '.') {
      field.hasPoint = true;
      ++i;
      while (i < picture.size() && picture[i] == '#') ++field.decimals, ++i;
    }
    if (field.integerPositions > 30 || !fillFieldQuickly(out, field, value)) {
      fillField(out, field, value);
    }
  }
  // The literal text after the last field is copied after the last value.
  std::size_t rest = i;
  while (rest < picture.size() && !fieldStartsAt(picture, rest)) ++rest;
  if (rest == picture.size()) out.append(picture.substr(i));
}

std::string usingText(std::string_view picture, std::span<const float> values) {
  std::string text;
  appendUsingText(text, picture, values);
  return text;
}

std::string usingText(std::string_view picture, std::initializer_list<float> values) {
  return usingText(picture, std::span<const float>(values.begin(), values.size()));
}

std::string usingText(std::string_view picture, float value) {
  return usingText(picture, std::span<const float>(&value, 1));
}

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

// plainDecimal for the usual field: at most 15 characters from `start` to
// the blanks at the end of text, an optional sign, digits and at most one
// point, and no blank or other character among them. They hold at most 15
// digits, so the value is rounded exactly as plainDecimal rounds it. False
// for any other text, which plainDecimal then reads.
bool shortDecimal(std::string_view text, std::size_t start, double& value) {
  std::size_t size = text.size();
  while (size > start && ignoredInNumber(text[size - 1])) --size;
  if (size - start > 15) return false;
  std::size_t i = start;
  const bool negative = i < size && text[i] == '-';
  if (i < size && (text[i] == '+' || text[i] == '-')) ++i;
  std::uint64_t digits = 0;
  std::size_t point = size;
  const std::size_t first = i;
  for (; i < size; ++i) {
    const unsigned digit = static_cast<unsigned>(text[i] - '0');
    if (digit <= 9) {
      digits = digits * 10 + digit;
    } else if (text[i] == '.' && point == size) {
      point = i;
    } else {
      return false;
    }
  }
  const std::size_t count = size - first - (point != size ? 1 : 0);
  if (count == 0) return false;
  const std::size_t decimals = point == size ? 0 : size - point - 1;
  value = static_cast<double>(digits) / kPowersOfTenDouble[decimals];
  if (negative) value = -value;
  return true;
}

// valueOf from the first character that is not a blank, for any number but
// the usual short one: out of line, so that the usual path stays short.
[[gnu::noinline]] float valueFrom(std::string_view text, std::size_t start) {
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

}  // namespace

float valueOf(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && ignoredInNumber(text[start])) ++start;
  if (start == text.size()) return 0;  // a blank field
  double quick;
  if (shortDecimal(text, start, quick)) return single(quick);
  return valueFrom(text, start);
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
