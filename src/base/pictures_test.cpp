// Tests of the pictures: numbers in fixed fields.
#include "base/pictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "base/num_text.h"

namespace {

struct PictureCase {
  const char* picture;
  float value;
  const char* text;
};

TEST(UsingText, FieldsRoundHalfUpAndAlignRight) {
  const PictureCase cases[] = {
      {"#####", 0, "    0"},
      {"###.#", 12.34f, " 12.3"},
      {"###.##", -1.5f, " -1.50"},
      {"######.##", 0.5f, "     0.50"},
      {"###.##", 0.125f, "  0.13"},
      {"#", 2.5f, "3"},
      {" ####.## N", 12.3f, "   12.30 N"},
      {"###.##", -0.5f, " -0.50"},
      {"###.##", -0.001f, "  0.00"},  // rounds to zero and loses its sign
      {"###.##", 45.678f, " 45.68"},
      {"###.##", -5.5f, " -5.50"},
      {"N ######", 98, "N     98"},
      {" #######", -6, "      -6"},
      {"#####", 123.46f, "  123"},
      {"#####", 0.4f, "    0"},
      {"##.#", -9.96f, "%-10.0"},  // the sign needs a position too
      {"###.#", 12345.67f, "%12345.7"},  // four positions too many
      {"#.#", 1234567, "%1234567"},      // five or more
      {"#", 1e10f, "%1E+10"},
      {"###.##", -999.99f, "%-999.99"},
  };
  for (const PictureCase& c : cases) {
    EXPECT_EQ(usingText(c.picture, c.value), c.text) << c.picture << " " << c.value;
  }
}

TEST(UsingText, SeveralValuesTakeTheFieldsInTurn) {
  EXPECT_EQ(usingText("N ###.#  #####.#  ###.##", {20, 120, 45.678f}), "N  20.0    120.0   45.68");
  EXPECT_EQ(usingText("N ###.#  #####.#  ###.##", {0, 0, -5.5f}), "N   0.0      0.0   -5.50");
}

// |x| rounded half up to `decimals` places by printf's exact expansion: the
// digits with the point left out.
std::string decimalsByPrinting(float x, int decimals) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.160f", std::fabs(static_cast<double>(x)));
  std::string fixed = buffer;
  std::size_t point = fixed.find('.');
  std::string all = fixed.substr(0, point) + fixed.substr(point + 1, decimals);
  if (fixed[point + 1 + decimals] >= '5') {
    int i = static_cast<int>(all.size()) - 1;
    while (i >= 0 && all[i] == '9') all[i--] = '0';
    if (i < 0) all.insert(all.begin(), '1'); else ++all[i];
  }
  return all;
}

// The digits a field shows, less leading zeros before the decimals.
std::string shownDigits(const std::string& field, int decimals) {
  std::string shown;
  for (char c : field) {
    if (c >= '0' && c <= '9') shown.push_back(c);
  }
  while (shown.size() > static_cast<std::size_t>(decimals) && shown[0] == '0') shown.erase(0, 1);
  return shown;
}

TEST(UsingText, AgreesWithTheExactExpansionForLevelsAndChainages) {
  std::uint32_t state = 777;
  for (int n = 0; n < 200000; ++n) {
    state = state * 1664525u + 1013904223u;
    const float x = static_cast<float>(static_cast<int>(state % 20000000u) - 10000000) / 997.0f;
    std::string expected = decimalsByPrinting(x, 2);
    while (expected.size() > 2 && expected[0] == '0') expected.erase(0, 1);
    const std::string field = usingText("######.##", x);
    ASSERT_EQ(shownDigits(field, 2), expected) << field << " for " << x;
  }
}

// Values of every magnitude that fits the field, and some that do not, in
// fields of 0 to 4 decimals: the digits are the exact expansion's, and a value
// too wide shows them after "%" unless it is far too wide.
TEST(UsingText, AgreesWithTheExactExpansionOverTheFieldsRange) {
  const char* pictures[] = {"############", "#########.#", "#######.##", "######.###", "#.####"};
  std::uint32_t state = 4242;
  for (int n = 0; n < 200000; ++n) {
    state = state * 1664525u + 1013904223u;
    // Exponents from 2^-40 to 2^40, either sign.
    std::uint32_t bits = (state & 0x807fffffu) | ((87u + (state >> 8) % 81u) << 23);
    float x;
    std::memcpy(&x, &bits, sizeof x);
    const int decimals = static_cast<int>(n % 5);
    const std::string picture = pictures[decimals];
    const std::string field = usingText(Picture(picture), x);
    std::string expected = decimalsByPrinting(x, decimals);
    while (expected.size() > static_cast<std::size_t>(decimals) && expected[0] == '0') {
      expected.erase(0, 1);
    }
    const bool shownZero = expected.find_first_not_of('0') == std::string::npos;
    const int needed = static_cast<int>(expected.size()) - decimals + (x < 0 && !shownZero ? 1 : 0);
    if (needed - static_cast<int>(picture.substr(0, picture.find(".")).size()) >= 5) {
      ASSERT_EQ(field, std::string("%").append(numText(x)));
      continue;
    }
    ASSERT_EQ(shownDigits(field, decimals), expected) << field << " for bits " << bits;
    ASSERT_EQ(field.find('-') != std::string::npos, x < 0 && !shownZero) << field;
  }
}

// Finite singles of every exponent and sign, and values near the halves of
// two decimals, where the rounding turns.
std::vector<float> picturedValues() {
  std::vector<float> values = {0.0f, -0.0f, 0.005f, -0.005f, 0.05f, -0.05f, 0.5f, -0.5f,
                               999999.99f, 1e9f, -1e9f, 999999936.0f, 1e-45f, -1e-40f};
  std::uint32_t state = 2024;
  for (int n = 0; n < 5000; ++n) {
    state = state * 1664525u + 1013904223u;
    std::uint32_t bits = state;
    if ((bits & 0x7f800000u) == 0x7f800000u) bits &= 0xbfffffffu;  // no infinity or NaN
    float x;
    std::memcpy(&x, &bits, sizeof x);
    values.push_back(x);
    const int cents = static_cast<int>(state % 2000000u) - 1000000;
    const float half = (static_cast<float>(cents) + 0.5f) / 100;
    values.push_back(half);
    values.push_back(std::nextafter(half, 0.0f));
    values.push_back(std::nextafter(half, 1e10f));
  }
  return values;
}

// Every picture the program fills, and the edges of the fields, give the
// same text the quick way as field by field by the exact expansion.
TEST(UsingText, QuickPicturesAgreeWithTheExactWay) {
  const char* pictures[] = {"N ######",   " #######", "N ###### ", "N ######.##", " ####.## N",
                            "###.#",      "#####.#",  "####.##",   "#######",     ".##",
                            "#.##",       "#",        "#.#########", "#.##########",
                            "##########.#", "A ## B ### C"};
  for (const float x : picturedValues()) {
    for (const char* picture : pictures) {
      ASSERT_TRUE(Picture(picture).quick) << picture;
      const std::string exact = usingTextExactly(picture, std::span<const float>(&x, 1));
      ASSERT_EQ(usingText(picture, x), exact) << picture << " for " << x;
      std::string appended = "x";
      appendUsingText(appended, picture, std::span<const float>(&x, 1));
      // Appended, not "x" + text: g++ 12 -O3 warns falsely (-Wrestrict) there.
      std::string expected = "x";
      expected += exact;
      ASSERT_EQ(appended, expected) << picture << " for " << x;
    }
  }
}

// A picture made while the program runs is read as it is, and one longer
// than a quick picture or of more fields is filled the exact way.
TEST(UsingText, PicturesMadeAtRunTimeAndLongPictures) {
  std::string picture = "##.##";
  EXPECT_EQ(usingText(Picture(picture), 2.5f), " 2.50");
  picture = "####.";
  EXPECT_EQ(usingText(Picture(picture), 2.5f), "   3.");
  for (std::size_t i = 0; i < 32; ++i) {
    std::string wide(32, 'x');
    EXPECT_EQ(usingText(Picture(wide), 1), wide);
    wide[i] = '#';
    std::string filled = wide;
    filled[i] = '1';
    EXPECT_EQ(usingText(Picture(wide), 1), filled) << i;
  }
  const std::string longLiteral(40, '=');
  EXPECT_FALSE(Picture(longLiteral + "#").quick);
  EXPECT_EQ(usingText(Picture(longLiteral + "##.#"), 2.25f), longLiteral + " 2.3");
  EXPECT_FALSE(Picture("# # # # #").quick);
  EXPECT_EQ(usingText("# # # # #", {1, 2, 3, 4, 5}), "1 2 3 4 5");
  const char* both = "N ####.#";
  EXPECT_EQ(usingText(both, 7), "N    7.0");
  EXPECT_EQ(usingText(both + 4, 7), " 7.0");
  EXPECT_EQ(usingText(std::string_view(both, 4), 7), "N  7");
}

// Pictures are parsed as the program is built.
constexpr Picture kBuilt = "N ###.#  ####.##";
static_assert(kBuilt.quick && kBuilt.fieldCount == 2 && kBuilt.fields[1].decimals == 2);

// The literal text after a field is copied when no field follows it.
TEST(UsingText, LiteralTextAfterTheLastValue) {
  EXPECT_EQ(usingText("###  ## X", 5), "  5");
  EXPECT_EQ(usingText("A # B", {1, 2}), "A 1 B");
  EXPECT_EQ(usingText("TEXT", 1), "TEXT");
  EXPECT_EQ(usingText("x ##", std::span<const float>()), "");
  EXPECT_EQ(usingText("abc", std::span<const float>()), "abc");
  EXPECT_EQ(usingText("A ## B ### C", {1, 2}), "A  1 B   2 C");
  EXPECT_EQ(usingText(".##", -0.5f), "%-.50");
  EXPECT_EQ(usingText("#.##", -0.5f), "-.50");
  EXPECT_EQ(usingText("##.##", -0.5f), "-0.50");
  EXPECT_EQ(usingText("a.b #.#", 2), "a.b 2.0");
}

}  // namespace
