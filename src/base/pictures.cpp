// Pictures: numbers written into the fixed fields of a text ("N ###.#  #####.#").
#include "base/pictures.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "base/decimal_digits.h"
#include "base/num_text.h"
#include "base/texts.h"

namespace {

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

constexpr std::size_t kNotQuick = static_cast<std::size_t>(-1);

// appendUsingText written at out (room for kQuickText characters) when the
// picture is quick and every value is one that putFieldQuickly writes;
// returns the number of characters, or kNotQuick.
[[gnu::always_inline]] inline std::size_t putUsingTextQuickly(char* out, const Picture& picture,
                                                              std::span<const float> values) {
  if (!picture.quick) return kNotQuick;
  std::memcpy(out, picture.blank.data(), Picture::kQuickText);
  const std::size_t filled = std::min(values.size(), picture.fieldCount);
  for (std::size_t f = 0; f < filled; ++f) {
    if (putFieldQuickly(out + picture.starts[f], picture.fields[f], values[f]) == nullptr) {
      return kNotQuick;
    }
  }
  // The literal text after the last value's field is copied when no field
  // follows it.
  if (filled == picture.fieldCount) return picture.text.size();
  return filled == 0 ? 0 : picture.ends[filled - 1];
}

}  // namespace

void appendUsingText(std::string& out, const Picture& picture, std::span<const float> values) {
  char buffer[Picture::kQuickText];
  const std::size_t length = putUsingTextQuickly(buffer, picture, values);
  if (length == kNotQuick) {
    appendUsingTextExactly(out, picture.text, values);
    return;
  }
  // The whole buffer appended and the rest cut off: an append of the exact
  // length would call memcpy.
  const std::size_t size = out.size();
  out.append(buffer, Picture::kQuickText);
  out.resize(size + length);
}

std::string usingText(const Picture& picture, std::span<const float> values) {
  char buffer[Picture::kQuickText];
  const std::size_t length = putUsingTextQuickly(buffer, picture, values);
  if (length == kNotQuick) return usingTextExactly(picture.text, values);
  if (length > 15) return std::string(buffer, length);
  // Fifteen characters copied at once, as numText copies them.
  std::string text(15, ' ');
  std::memcpy(text.data(), buffer, 15);
  text.resize(length);
  return text;
}

std::string usingText(const Picture& picture, std::initializer_list<float> values) {
  return usingText(picture, std::span<const float>(values.begin(), values.size()));
}

std::string usingText(const Picture& picture, float value) {
  return usingText(picture, std::span<const float>(&value, 1));
}

std::string usingTextExactly(std::string_view picture, std::span<const float> values) {
  std::string text;
  appendUsingTextExactly(text, picture, values);
  return text;
}

std::string chainageText(float c) {
  static constexpr Picture kChainage = "#####.#";
  return trimLeading(usingText(kChainage, c));
}
