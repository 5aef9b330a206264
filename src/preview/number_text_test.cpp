// Tests of the number texts: the text of printf's "%.9g", plain decimals for the rest.
#include "preview/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "preview/preview_error.h"

namespace {

std::string printed(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

TEST(NumberText, WritesWhatPrintfWritesToNineDigits) {
  std::vector<double> values = {1,          -1,         9.9999999996, 99999999.96, 1e8 - 1e-7,
                                12345678.95, 0.5,       -2.25,        325,         -32713.5205,
                                89.7023806,  1.001953125, 2.5,        1e7,         7.0000000049999};
  // Values with few binary digits, whose tenth digit can be an exact half, and values
  // spread over every magnitude the quick text takes and some it leaves.
  std::mt19937_64 random(21);
  for (int i = 0; i < 200000; ++i) {
    const int shift = static_cast<int>(random() % 40);
    values.push_back(std::ldexp(static_cast<double>(random() % (1ull << 36)), -shift));
    const double exponent = std::uniform_real_distribution<double>(-3, 10)(random);
    values.push_back((random() % 2 ? -1 : 1) * std::pow(10.0, exponent));
  }
  int differences = 0;
  for (const double value : values) {
    if (std::fabs(value) < 1e-9 || printed(value).find('e') != std::string::npos) continue;
    std::string appended = "x";
    appendNumber(appended, value);
    if ((numberText(value) != printed(value) || appended != std::string("x").append(printed(value))) &&
        ++differences <= 10) {
      ADD_FAILURE() << printed(value) << " written as " << numberText(value) << ", " << appended;
    }
  }
  EXPECT_EQ(differences, 0);
}

TEST(NumberText, WritesTinyAndHugeValuesInFixedNotation) {
  EXPECT_EQ(numberText(1e-10), "0");
  EXPECT_EQ(numberText(-4e-10), "0");
  EXPECT_EQ(numberText(0.00001234), "0.00001234");
  EXPECT_EQ(numberText(1234567890), "1234567890");
  EXPECT_EQ(numberText(-2.5e9), "-2500000000");
}

// Numbers far beyond a sheet's, as a hostile script gives them: the text reads back as
// the value to nine digits, however many digits it takes.
TEST(NumberText, HugeValuesReadBackAsTheirValue) {
  const struct {
    double value;
    const char* text;  // its start, when not null
  } cases[] = {
      {1e30, "1000000000000000000000000000000"},
      {-1.234567891e25, "-12345678900000000000000000"},
      {1e308, "1"},
      {-1.7976931348623157e308, "-17976931300000"},
      {123456789012.5, "123456789000"},
      {0.000000001234567891, "0.00000000123456789"},
  };
  for (const auto& c : cases) {
    const std::string text = numberText(c.value);
    EXPECT_EQ(text.rfind(c.text, 0), 0u) << text;
    EXPECT_EQ(text.find_first_not_of("-0123456789."), std::string::npos) << text;
    EXPECT_EQ(std::strtod(text.c_str(), nullptr), std::strtod(printed(c.value).c_str(), nullptr))
        << text;
    std::string appended;
    appendNumber(appended, c.value);
    EXPECT_EQ(appended, text);
  }
  EXPECT_EQ(numberText(1e308).size(), 309u);
  EXPECT_THROW(numberText(HUGE_VAL), PreviewError);
  EXPECT_THROW(numberText(std::nan("")), PreviewError);
}

}  // namespace
