// Numbers in sheet cells: what counts as one, distances from chainages, exact route lengths.
#include "table/cell_numbers.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "base/value_of.h"

namespace {

// Decides whether a cell's text is a number, subtracts two such texts in decimal, and finds a text
// that reads back as a given float. For a difference, each text becomes a scaled integer, both are
// brought to one scale, and the digits are written out again. The float side tries candidate texts
// against valueOf.
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// A number text as a whole number of units of 10^-scale.
struct Decimal {
  __int128 units = 0;
  int scale = 0;
};

constexpr int kMaxDigits = 30;

std::optional<Decimal> parseDecimal(const std::string& text) {
  // The scan below relies on this check: it reads text[0] without testing for an empty text and
  // takes whatever follows the digits for an exponent.
  if (!isNumberText(text)) return std::nullopt;
  Decimal d;
  std::size_t p = 0;
  bool negative = false;
  if (text[p] == '+' || text[p] == '-') negative = text[p++] == '-';
  int digits = 0;
  bool afterPoint = false;
  for (; p < text.size() && (isDigit(text[p]) || text[p] == '.'); ++p) {
    if (text[p] == '.') {
      afterPoint = true;
      continue;
    }
    // Leading zeros before the point cost no digits; zeros after it must count, as they raise the
    // scale: "0.05" becomes 5 units at scale 2.
    if (d.units == 0 && text[p] == '0' && !afterPoint) continue;
    if (++digits > kMaxDigits) return std::nullopt;
    d.units = d.units * 10 + (text[p] - '0');
    if (afterPoint) ++d.scale;
  }
  if (p < text.size()) {  // the exponent
    const int exponent = std::atoi(text.c_str() + p + 1);
    if (exponent > kMaxDigits || exponent < -kMaxDigits) return std::nullopt;
    d.scale -= exponent;
  }
  // decimalDifference needs a scale of zero or more, which an exponent can undercut: "1.5E2"
  // arrives here as 15 at scale -1 and leaves as 150 at scale 0.
  for (; d.scale < 0; ++d.scale) {
    if (++digits > kMaxDigits) return std::nullopt;
    d.units *= 10;
  }
  if (negative) d.units = -d.units;
  return d;
}

}  // namespace

bool isNumberText(const std::string& text) {
  std::size_t p = 0;
  if (p < text.size() && (text[p] == '+' || text[p] == '-')) ++p;
  std::size_t digits = 0;
  for (; p < text.size() && isDigit(text[p]); ++p) ++digits;
  if (p < text.size() && text[p] == '.') {
    for (++p; p < text.size() && isDigit(text[p]); ++p) ++digits;
  }
  // Digits on both sides of the point count together, so "5." and ".5" pass while "." fails.
  if (digits == 0) return false;
  if (p < text.size() && (text[p] == 'E' || text[p] == 'e')) {
    ++p;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) ++p;
    std::size_t exponentDigits = 0;
    for (; p < text.size() && isDigit(text[p]); ++p) ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return p == text.size();
}

std::optional<std::string> decimalDifference(const std::string& to, const std::string& from) {
  std::optional<Decimal> a = parseDecimal(to);
  std::optional<Decimal> b = parseDecimal(from);
  if (!a || !b) return std::nullopt;
  while (a->scale < b->scale) {
    a->units *= 10;
    ++a->scale;
  }
  while (b->scale < a->scale) {
    b->units *= 10;
    ++b->scale;
  }
  __int128 units = a->units - b->units;
  const bool negative = units < 0;
  if (negative) units = -units;
  const std::size_t scale = static_cast<std::size_t>(a->scale);
  std::string digits;
  for (; units > 0; units /= 10) digits += static_cast<char>('0' + units % 10);
  // The digits stand lowest first, so zeros appended here lead the number and give the point a
  // digit before it: 5 units at scale 2 grow from "5" to "500" and come out as "0.05".
  if (digits.size() <= scale) digits.resize(scale + 1, '0');
  std::string text = negative ? "-" : "";
  for (std::size_t i = digits.size(); i-- > 0;) {
    text += digits[i];
    if (i == scale && scale > 0) text += '.';
  }
  return text;
}

std::string exactText(float x) {
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, x, std::chars_format::fixed).ptr;
  std::string shortest(text, end);
  if (valueOf(shortest) == x) return shortest;
  // valueOf rounds through double; where that lands beside x, more digits do.
  for (int decimals = 1; decimals <= 12; ++decimals) {
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(x));
    if (valueOf(text) == x) return text;
  }
  return shortest;
}
