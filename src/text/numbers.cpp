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

constexpr std::array<std::uint32_t, 10> kPowersOfTen32 = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// fillField written at out, which holds blanks for the field's positions,
// for a value that fits them with at most 9 decimals and a magnitude below
// 10^9, as nearly every field holds: all in 64-bit integers. Returns the end
// of the field, or nullptr for any other value (fillField then writes it).
[[gnu::always_inline]] inline char* putFieldQuickly(char* out, const PictureField& field, float x) {
  // |x| as bits, which are in the order of the values (NaN above all).
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(x) & 0x7fffffffu;
  if (field.decimals > 9 || bits >= std::bit_cast<std::uint32_t>(1e9f)) return nullptr;
  // |x| = m / 2^k; |x| times 10^decimals rounded half up is q. From k = 64
  // on (subnormals and 0 among them) |x| is below 2^-40 and q is 0.
  const int k = 150 - static_cast<int>(bits >> 23);
  const std::uint64_t unit = kPowersOfTen32[field.decimals];
  const std::uint64_t n = ((bits & 0x7fffffu) | 0x800000u) * unit;  // below 2^54
  std::uint64_t q = 0;
  if (k <= 0) {
    q = n << -k;  // a whole number, below 2^60
  } else if (k < 64) {
    q = (n + (std::uint64_t{1} << (k - 1))) >> k;
  }
  const std::uint64_t whole = q / unit;  // at most 10^9
  auto fraction = static_cast<std::uint32_t>(q - whole * unit);
  const bool negative = x < 0 && q != 0;

  // The integer digits, right-aligned before the point, need whole below
  // 10^room; a lone 0 stands there when there is room beside the sign.
  const int room = field.integerPositions - (negative ? 1 : 0);
  if (room < 0 || (room < 10 && whole >= kPowersOfTen32[room])) return nullptr;
  char* const point = out + field.integerPositions;
  char* p = point;
  auto w = static_cast<std::uint32_t>(whole);
  for (; w >= 100; w /= 100) {
    p -= 2;
    std::memcpy(p, &kDigitPairs[2 * (w % 100)], 2);
  }
  if (w >= 10) {
    p -= 2;
    std::memcpy(p, &kDigitPairs[2 * w], 2);
  } else if (w > 0 || room > 0) {
    *--p = static_cast<char>('0' + w);
  }
  if (negative) *--p = '-';
  if (!field.hasPoint) return point;
  *point = '.';
  char* const end = point + 1 + field.decimals;
  p = end;
  int left = field.decimals;
  for (; left >= 2; left -= 2, fraction /= 100) {
    p -= 2;
    std::memcpy(p, &kDigitPairs[2 * (fraction % 100)], 2);
  }
  if (left > 0) *--p = static_cast<char>('0' + fraction);
  return end;
}

// A field parsed at picture[i], which starts one; i is moved past it.
[[gnu::always_inline]] inline PictureField parseField(std::string_view picture, std::size_t& i) {
  PictureField field;
  std::size_t j = i;
  while (j < picture.size() && picture[j] == '#') ++j;
  field.integerPositions = static_cast<int>(j - i);
  if (j < picture.size() && picture[j] == '.') {
    field.hasPoint = true;
    const std::size_t point = j++;
    while (j < picture.size() && picture[j] == '#') ++j;
    field.decimals = static_cast<int>(j - point - 1);
  }
  i = j;
  return field;
}

// appendUsingText for any picture and values, field by field, each by the
// exact decimal expansion.
void appendUsingTextExactly(std::string& out, std::string_view picture,
                            std::span<const float> values) {
  std::size_t i = 0;
  for (float value : values) {
    const std::size_t literal = i;
    while (i < picture.size() && !fieldStartsAt(picture, i)) ++i;
    out.append(picture.substr(literal, i - literal));
    if (i == picture.size()) break;
    fillField(out, parseField(picture, i), value);
  }
  // The literal text after the last field is copied after the last value.
  std::size_t rest = i;
  while (rest < picture.size() && !fieldStartsAt(picture, rest)) ++rest;
  if (rest == picture.size()) out.append(picture.substr(i));
}

// Whether the words at either end of n characters at a and b, which may
// overlap, are the same.
template <class Word>
[[gnu::always_inline]] inline bool sameEnds(const char* a, const char* b, std::size_t n) {
  Word a1, a2, b1, b2;
  std::memcpy(&a1, a, sizeof(Word));
  std::memcpy(&b1, b, sizeof(Word));
  std::memcpy(&a2, a + n - sizeof(Word), sizeof(Word));
  std::memcpy(&b2, b + n - sizeof(Word), sizeof(Word));
  return ((a1 ^ b1) | (a2 ^ b2)) == 0;
}

// Whether the n characters at a and b are the same, n at most 32: compared
// a few words at a time, without a call.
[[gnu::always_inline]] inline bool sameShortText(const char* a, const char* b, std::size_t n) {
  if (n >= 16) {
    return sameEnds<std::uint64_t>(a, b, 16) &&
           sameEnds<std::uint64_t>(a + n - 16, b + n - 16, 16);
  }
  if (n >= 8) return sameEnds<std::uint64_t>(a, b, n);
  if (n >= 4) return sameEnds<std::uint32_t>(a, b, n);
  if (n >= 2) return sameEnds<std::uint16_t>(a, b, n);
  return n == 0 || *a == *b;
}

// A picture of at most kQuickPicture characters and kQuickFields fields,
// parsed once: its text with blanks in place of the fields, and each field's
// place. putFieldQuickly fills a field in as many characters as it has in
// the picture, so the blank text is the template of every text it gives.
constexpr std::size_t kQuickPicture = 32;
constexpr std::size_t kQuickFields = 4;

struct ParsedPicture {
  const char* data = nullptr;  // the picture parsed, and its text, to know it again
  std::size_t size = 0;
  char text[kQuickPicture] = {};
  char blank[kQuickPicture] = {};
  bool usable = false;  // false for a picture of more fields
  std::size_t fieldCount = 0;
  std::array<std::size_t, kQuickFields> starts{};
  std::array<std::size_t, kQuickFields> ends{};
  std::array<PictureField, kQuickFields> fields{};
  // The text it gave for the last single value it was filled with, and that
  // value's bits: a working file repeats a datum or a distance line after line.
  bool filledOnce = false;
  std::uint32_t lastBits = 0;
  std::size_t lastLength = 0;
  char last[kQuickPicture] = {};
};

[[gnu::noinline]] void parsePicture(std::string_view picture, ParsedPicture& parsed) {
  parsed.data = picture.data();
  parsed.size = picture.size();
  picture.copy(parsed.text, picture.size());
  picture.copy(parsed.blank, picture.size());
  parsed.usable = false;
  parsed.filledOnce = false;
  parsed.fieldCount = 0;
  for (std::size_t i = 0; i < picture.size();) {
    if (!fieldStartsAt(picture, i)) {
      ++i;
      continue;
    }
    if (parsed.fieldCount == kQuickFields) return;
    const std::size_t f = parsed.fieldCount++;
    parsed.starts[f] = i;
    parsed.fields[f] = parseField(picture, i);
    parsed.ends[f] = i;
    std::fill(parsed.blank + parsed.starts[f], parsed.blank + i, ' ');
  }
  parsed.usable = true;
}

// The pictures filled lately: a run fills a few pictures over and over, each
// from its own literal, so each is kept in a slot chosen by its address.
constinit thread_local std::array<ParsedPicture, 64> parsedPictures;

// The parsed picture, or nullptr for one too long or of too many fields.
[[gnu::always_inline]] inline ParsedPicture* parsedPicture(std::string_view picture) {
  if (picture.size() > kQuickPicture) return nullptr;
  // The size counts too: the linker may keep a literal as the end of a longer one.
  const auto key = reinterpret_cast<std::uintptr_t>(picture.data()) + (picture.size() << 12);
  ParsedPicture& parsed = parsedPictures[(key * 0x9e3779b97f4a7c15u) >> 58];
  if (parsed.data != picture.data() || parsed.size != picture.size() ||
      !sameShortText(parsed.text, picture.data(), picture.size())) {
    parsePicture(picture, parsed);
  }
  return parsed.usable ? &parsed : nullptr;
}

constexpr std::size_t kNotQuick = static_cast<std::size_t>(-1);

// appendUsingText written at out (room for kQuickPicture characters) when
// every value is one that putFieldQuickly writes; returns the number of
// characters, or kNotQuick.
[[gnu::always_inline]] inline std::size_t putUsingTextQuickly(char* out,
                                                              const ParsedPicture& picture,
                                                              std::span<const float> values) {
  std::memcpy(out, picture.blank, kQuickPicture);
  const std::size_t filled = std::min(values.size(), picture.fieldCount);
  for (std::size_t f = 0; f < filled; ++f) {
    if (putFieldQuickly(out + picture.starts[f], picture.fields[f], values[f]) == nullptr) {
      return kNotQuick;
    }
  }
  // The literal text after the last value's field is copied when no field
  // follows it.
  if (filled == picture.fieldCount) return picture.size;
  return filled == 0 ? 0 : picture.ends[filled - 1];
}

// putUsingTextQuickly, or the text the picture gave last for the same single
// value.
[[gnu::always_inline]] inline std::size_t fillPicture(char* out, ParsedPicture& picture,
                                                      std::span<const float> values) {
  if (values.size() != 1) return putUsingTextQuickly(out, picture, values);
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(values[0]);
  if (picture.filledOnce && picture.lastBits == bits) {
    std::memcpy(out, picture.last, kQuickPicture);
    return picture.lastLength;
  }
  const std::size_t length = putUsingTextQuickly(out, picture, values);
  if (length != kNotQuick) {
    picture.filledOnce = true;
    picture.lastBits = bits;
    picture.lastLength = length;
    std::memcpy(picture.last, out, kQuickPicture);
  }
  return length;
}

}  // namespace

void appendUsingText(std::string& out, std::string_view picture, std::span<const float> values) {
  if (ParsedPicture* parsed = parsedPicture(picture)) {
    char buffer[kQuickPicture];
    const std::size_t length = fillPicture(buffer, *parsed, values);
    if (length != kNotQuick) {
      // The whole buffer appended and the rest cut off: an append of the
      // exact length would call memcpy.
      const std::size_t size = out.size();
      out.append(buffer, kQuickPicture);
      out.resize(size + length);
      return;
    }
  }
  appendUsingTextExactly(out, picture, values);
}

std::string usingText(std::string_view picture, std::span<const float> values) {
  if (ParsedPicture* parsed = parsedPicture(picture)) {
    char buffer[kQuickPicture];
    const std::size_t length = fillPicture(buffer, *parsed, values);
    if (length != kNotQuick) {
      if (length > 15) return std::string(buffer, length);
      // Fifteen characters copied at once, as numText copies them.
      std::string text(15, ' ');
      std::memcpy(text.data(), buffer, 15);
      text.resize(length);
      return text;
    }
  }
  std::string text;
  appendUsingTextExactly(text, picture, values);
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

// valueOf for any text: out of line, so that the usual path stays short.
[[gnu::noinline]] float valueFrom(std::string_view text) {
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

}  // namespace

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
  if (p != end || count == 0 || count > 15) return valueFrom(text);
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
