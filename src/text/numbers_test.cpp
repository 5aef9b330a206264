// Tests of the number texts, the picture fields and the value rule.
#include "text/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "text/fault.h"

namespace {

struct NumCase {
  float value;
  const char* text;
};

TEST(NumText, WorkedExamplesAndEdges) {
  const NumCase cases[] = {
      {0, "0"},
      {12, "12"},
      {0.5f, ".5"},
      {0.05f, ".05"},
      {-0.25f, "-.25"},
      {100, "100"},
      {1200, "1200"},
      {12.5f, "12.5"},
      {-3.25f, "-3.25"},
      {1234567, "1234567"},
      {12345678, "1.234568E+07"},
      {0.0001f, ".0001"},
      {0.12345678f, ".1234568"},
      {0.012345678f, "1.234568E-02"},
      {10000000, "1E+07"},
      {0.0000001f, ".0000001"},
      {0.00000001f, "1E-08"},
      {1.5e-8f, "1.5E-08"},
      {1234566.5f, "1234567"},   // eighth digit exactly 5: half up
      {9999999.5f, "1E+07"},     // the carry raises the power
      {0.2f, ".2"},
      {589.14215f, "589.1422"},
      {29.666666f, "29.66667"},
      {0.6666667f, ".6666667"},
      {6.666667f, "6.666667"},
      {-2, "-2"},
      {3.4028235e38f, "3.402823E+38"},
  };
  for (const NumCase& c : cases) EXPECT_EQ(numText(c.value), c.text) << c.value;
}

TEST(NumText, SignedFormHasASignPosition) {
  EXPECT_EQ(numTextSigned(0), " 0");
  EXPECT_EQ(numTextSigned(-2), "-2");
  EXPECT_EQ(numTextSigned(12.5f), " 12.5");
}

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

struct ValueCase {
  const char* text;
  float value;
};

TEST(ValueOf, ReadsTheNumberAtTheStart) {
  const ValueCase cases[] = {
      {"  12.50  ", 12.5f}, {"", 0},          {"1e2", 100},      {"1E2", 100},
      {"1d2", 100},         {"-------", 0},   {"y", 0},          {"1 234.5", 1234.5f},
      {"-3.2", -3.2f},      {"+7", 7},        {" 102.35", 102.35f}, {"12abc", 12},
      {".5", 0.5f},         {"-.25", -0.25f}, {"1e", 1},         {"2.5e-1x", 0.25f},
      {"&H1F", 31},         {"&hff", 255},    {"&O17", 15},      {"&Q12", 0},
      {"&H", 0},            {"N12", 0},       {"\t5\r\n", 5},    {"1.5E+", 1.5f},
      {"- 5", -5},          {"--5", 0},       {"-.", 0},         {"1.5.3", 1.5f},
      {"0000000000000000001.25", 1.25f},      {"1234567890123456789", 1234567890123456789.0f},
      {"0.1000000000000000000000001", 0.1f},  {"12 e 1", 120},   {"+.e5", 0},
      {"1.", 1},            {"+-5", 0},       {"-", 0},          {"9999.99 ", 9999.99f},
      {"999999999999999", 999999999999999.0f}, {"12345678.9012345", 12345678.9012345f},
      {"-1234567.890123", -1234567.890123f},  {"  -0.05", -0.05f},
  };
  for (const ValueCase& c : cases) EXPECT_EQ(valueOf(c.text), c.value) << '"' << c.text << '"';
  EXPECT_TRUE(std::signbit(valueOf("-0")));
  EXPECT_TRUE(std::signbit(valueOf("-0.00 ")));
}

TEST(IsPlainNumber, OneDecimalNumberBetweenBlanks) {
  const struct {
    const char* text;
    bool plain;
  } cases[] = {
      {"      1000", true}, {"  2.5  ", true},  {"-.25", true},    {"+12.", true},
      {"1E38", true},       {"1.5d-3", true},   {"08", true},      {"10O0", false},
      {"1 234.5", false},   {"25,0", false},    {"", false},       {"     ", false},
      {"-", false},         {".", false},       {"1E", false},     {"1E+", false},
      {"&H10", false},      {"12m", false},     {"1.2.3", false},  {"\t5", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isPlainNumber(c.text), c.plain) << '"' << c.text << '"';
}

TEST(ValueOf, BeyondTheSingleRangeIsOverflow) {
  EXPECT_THROW(valueOf("1e39"), Fault);
  EXPECT_THROW(valueOf("1e999"), Fault);
}

TEST(Arithmetic, StoringAndDividing) {
  EXPECT_EQ(single(0.1L), 0.1f);
  EXPECT_THROW(single(1e39L), Fault);
  EXPECT_THROW(quot(1, 0), Fault);
  EXPECT_EQ(floorOf(-2.5L), -3);
  EXPECT_EQ(nearestInt(2.5L), 2);
  EXPECT_EQ(nearestInt(3.5L), 4);
  // 80-bit evaluation: 10 / 15 rounded once, not after each step.
  EXPECT_EQ(numText(single(quot(ext(1.0f) * 10, 15))), ".6666667");
}

}  // namespace

namespace {

// The rules applied to printf's exact expansion of a single: the slow and
// obvious way, to check the quick integer rounding against.
std::string sevenDigitsByPrinting(float x, int& power) {
  char buffer[200];
  std::snprintf(buffer, sizeof buffer, "%.119e", std::fabs(static_cast<double>(x)));
  std::string digits;
  const char* p = buffer;
  for (; *p != 'e'; ++p) {
    if (*p != '.') digits.push_back(*p);
  }
  power = std::atoi(p + 1);
  std::string d = digits.substr(0, 7);
  if (digits[7] >= '5') {
    int i = 6;
    while (i >= 0 && d[i] == '9') d[i--] = '0';
    if (i < 0) {
      d = "1000000";
      ++power;
    } else {
      ++d[i];
    }
  }
  return d;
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

TEST(NumText, AgreesWithTheExactExpansionOverTheWholeRange) {
  std::uint32_t state = 12345;
  for (int n = 0; n < 200000; ++n) {
    state = state * 1664525u + 1013904223u;
    float x;
    std::uint32_t bits = state & 0x7f7fffffu;  // finite values of every exponent
    std::memcpy(&x, &bits, sizeof x);
    if (x == 0) continue;
    int power;
    std::string d = sevenDigitsByPrinting(x, power);
    while (d.size() > 1 && d.back() == '0') d.pop_back();
    // numText keeps the digits in order: they are its digits less the point,
    // zeros and exponent.
    std::string text = numText(x);
    std::string shown;
    for (char c : text.substr(0, text.find('E'))) {
      if (c >= '0' && c <= '9') shown.push_back(c);
    }
    shown.erase(0, shown.find_first_not_of('0'));
    while (shown.size() > 1 && shown.back() == '0') shown.pop_back();
    ASSERT_EQ(shown, d) << text << " for bits " << bits;
  }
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

// The texts of numbers written before are kept: asked again, in any order
// and with other numbers between, each number still has its own text.
TEST(NumText, NumbersAskedAgainKeepTheirTexts) {
  std::vector<float> values;
  std::vector<std::string> texts;
  for (int i = 1; i <= 5000; ++i) {
    values.push_back(static_cast<float>(i) * 0.37f);
    char buffer[kNumTextSize];
    texts.emplace_back(buffer, putNumText(values.back(), buffer));
  }
  for (int round = 0; round < 3; ++round) {
    for (std::size_t j = 0; j < values.size(); ++j) {
      const std::size_t k = round == 1 ? values.size() - 1 - j : (j * 7919) % values.size();
      ASSERT_EQ(numText(values[k]), texts[k]);
      std::string appended = "x";
      appendNumText(appended, values[k]);
      ASSERT_EQ(appended, "x" + texts[k]);
      char copied[kNumTextSize];
      ASSERT_EQ(std::string(copied, copyNumText(values[k], copied)), texts[k]);
    }
  }
}

// 0 is never kept, and a slot not yet used holds its bits: 0 is written
// as "0" also where no number has been kept yet, as in a new thread.
TEST(NumText, ZeroIsWrittenWhereNothingIsKept) {
  std::thread([] {
    for (const float zero : {0.0f, -0.0f, 0.0f}) {
      char copied[kNumTextSize];
      EXPECT_EQ(std::string(copied, copyNumText(zero, copied)), "0");
      EXPECT_EQ(numText(zero), "0");
    }
  }).join();
}

// Whole numbers below 10^7 are written with all their digits, 10^7 and above
// by the seven-digit rule.
TEST(NumText, WholeNumbersHaveAllTheirDigitsBelowTenMillion) {
  std::uint32_t state = 99;
  for (int n = 0; n < 100000; ++n) {
    state = state * 1664525u + 1013904223u;
    const int whole = static_cast<int>(state % 20000000u) - 10000000;
    if (whole == 0 || std::abs(whole) >= 10000000) continue;
    ASSERT_EQ(numText(static_cast<float>(whole)), std::to_string(whole));
  }
  EXPECT_EQ(numText(9999999), "9999999");
  EXPECT_EQ(numText(-9999999), "-9999999");
  EXPECT_EQ(numText(10000000), "1E+07");
  EXPECT_EQ(numText(16777216), "1.677722E+07");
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
    const std::string field = usingText(picture, x);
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

}  // namespace

namespace {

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

// A picture longer than any text it is short for is filled field by field
// the general way: every picture the program fills, and the edges of the
// fields, give the same text either way, also when a picture is filled a
// second time with the same value.
TEST(UsingText, ShortPicturesAgreeWithTheGeneralWay) {
  const char* pictures[] = {"N ######",   " #######", "N ###### ", "N ######.##", " ####.## N",
                            "###.#",      "#####.#",  "####.##",   "#######",     ".##",
                            "#.##",       "#",        "#.#########", "#.##########",
                            "##########.#", "A ## B ### C"};
  const std::string longLiteral(40, '=');
  for (const float x : picturedValues()) {
    for (const char* picture : pictures) {
      const std::string general = usingText(longLiteral + picture, x);
      ASSERT_EQ(usingText(picture, x), general.substr(longLiteral.size()))
          << picture << " for " << x;
      std::string appended = "x";
      appendUsingText(appended, picture, std::span<const float>(&x, 1));
      // Appended, not "x" + text: g++ 12 -O3 warns falsely (-Wrestrict) there.
      std::string expected = "x";
      expected += general.substr(longLiteral.size());
      ASSERT_EQ(appended, expected) << picture << " for " << x;
    }
  }
}

// A picture is known by its text, not only by where it is: one changed in
// place, or the end of a longer one, is read as what it is now.
TEST(UsingText, APictureChangedInPlaceIsReadAgain) {
  std::string picture = "##.##";
  EXPECT_EQ(usingText(picture, 2.5f), " 2.50");
  picture = "####.";
  EXPECT_EQ(usingText(picture, 2.5f), "   3.");
  picture = "##";
  EXPECT_EQ(usingText(picture, 2.5f), " 3");
  for (std::size_t i = 0; i < 32; ++i) {
    std::string wide(32, 'x');
    EXPECT_EQ(usingText(wide, 1), wide);
    wide[i] = '#';
    std::string filled = wide;
    filled[i] = '1';
    EXPECT_EQ(usingText(wide, 1), filled) << i;
  }
  const char* both = "N ####.#";
  EXPECT_EQ(usingText(both, 7), "N    7.0");
  EXPECT_EQ(usingText(both + 4, 7), " 7.0");
  EXPECT_EQ(usingText(std::string_view(both, 4), 7), "N  7");
}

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

// A field read the usual way gives the single nearest the double nearest its
// text, as reading the text in full does.
TEST(ValueOf, ShortFieldsAgreeWithReadingTheTextInFull) {
  std::uint32_t state = 31337;
  auto next = [&state](std::uint32_t n) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % n;
  };
  for (int n = 0; n < 200000; ++n) {
    std::string number;
    if (next(4) == 0) number += next(2) == 0 ? '-' : '+';
    const std::uint32_t digits = 1 + next(17);
    const std::uint32_t point = next(digits + 2);
    for (std::uint32_t d = 0; d < digits; ++d) {
      if (d == point) number += '.';
      number += static_cast<char>('0' + next(10));
    }
    if (point == digits) number += '.';
    const std::string text = std::string(next(5), ' ') + number + std::string(next(3), ' ');
    const float expected = static_cast<float>(std::strtod(number.c_str(), nullptr));
    ASSERT_EQ(valueOf(text), expected) << '"' << text << '"';
    ASSERT_EQ(std::signbit(valueOf(text)), std::signbit(expected)) << '"' << text << '"';
  }
}

}  // namespace
