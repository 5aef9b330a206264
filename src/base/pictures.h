// Pictures: numbers written into the fixed fields of a text ("N ###.#  #####.#").
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// One numeric field of a picture: integer positions, and decimal places when
// it has a point.
struct PictureField {
  int integerPositions = 0;
  bool hasPoint = false;
  int decimals = 0;
};

// A picture, parsed where it is made: at compile time for a constexpr
// picture. A picture of at most kQuickText characters and kQuickFields fields
// is filled into a copy of `blank`, its text with blanks in place of the
// fields; any other is filled field by field.
struct Picture {
  static constexpr std::size_t kQuickText = 32;
  static constexpr std::size_t kQuickFields = 4;

  std::string_view text;
  bool quick = false;
  std::size_t fieldCount = 0;
  std::array<char, kQuickText> blank{};
  std::array<std::size_t, kQuickFields> starts{};
  std::array<std::size_t, kQuickFields> ends{};
  std::array<PictureField, kQuickFields> fields{};

  constexpr Picture(const char* picture) : Picture(std::string_view(picture)) {}
  constexpr Picture(std::string_view picture);
};

// Whether a numeric field starts at picture[i]: a "#", or a point before one.
constexpr bool fieldStartsAt(std::string_view picture, std::size_t i) {
  if (picture[i] == '#') return true;
  return picture[i] == '.' && i + 1 < picture.size() && picture[i + 1] == '#';
}

// A field parsed at picture[i], which starts one; i is moved past it.
constexpr PictureField parseField(std::string_view picture, std::size_t& i) {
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

constexpr Picture::Picture(std::string_view picture) : text(picture) {
  if (picture.size() > kQuickText) return;
  for (std::size_t i = 0; i < picture.size(); ++i) blank[i] = picture[i];
  for (std::size_t i = 0; i < picture.size();) {
    if (!fieldStartsAt(picture, i)) {
      ++i;
      continue;
    }
    if (fieldCount == kQuickFields) return;
    const std::size_t f = fieldCount++;
    starts[f] = i;
    fields[f] = parseField(picture, i);
    ends[f] = i;
    for (std::size_t j = starts[f]; j < i; ++j) blank[j] = ' ';
  }
  quick = true;
}

// Fills the numeric fields of a picture with the values in order, copying the
// literal text around them.
std::string usingText(const Picture& picture, std::span<const float> values);
std::string usingText(const Picture& picture, std::initializer_list<float> values);
std::string usingText(const Picture& picture, float value);
void appendUsingText(std::string& out, const Picture& picture, std::span<const float> values);

// usingText field by field, each value by its exact decimal expansion: the
// slow way that the quick path must agree with.
std::string usingTextExactly(std::string_view picture, std::span<const float> values);

// A chainage as the messages write it: to 0.1 m, as data2.kil holds it, with
// no leading blanks ("1234.5").
std::string chainageText(float c);
