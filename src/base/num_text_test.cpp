// Tests of the number texts.
#include "base/num_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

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
    ASSERT_EQ(text, numTextExactly(x)) << " for bits " << bits;
  }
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

}  // namespace
