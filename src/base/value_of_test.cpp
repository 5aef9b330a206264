// Tests of the value rule.
#include "base/value_of.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/fault.h"

namespace {

struct ValueCase {
  const char* text;
  float value;
};

TEST(ValueOf, ReadsTheNumberAtTheStart) {
  // The rows reach different readers. "  12.50  " is finished in valueOf's single pass, while the
  // inner blank of "1 234.5" sends it to valueOfGenerally. The nineteen leading digits of
  // "0000000000000000001.25" also exceed the single pass, but plainDecimal skips leading zeros and
  // counts three. "1234567890123456789" has too many digits for both and ends in strtod.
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
  // EXPECT_EQ takes -0 and 0 as equal, so the sign of a zero needs its own check.
  EXPECT_TRUE(std::signbit(valueOf("-0")));
  EXPECT_TRUE(std::signbit(valueOf("-0.00 ")));
}

TEST(IsPlainNumber, OneDecimalNumberBetweenBlanks) {
  // Stricter than valueOf: "12m", "1E" and "\t5" all give valueOf a number, yet none is plain.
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
  // 1e39 is finite as a double and too large only for a single, whereas 1e999 is already infinite
  // when strtod returns it.
  EXPECT_THROW(valueOf("1e39"), Fault);
  EXPECT_THROW(valueOf("1e999"), Fault);
}

// A field read the usual way gives the single nearest the double nearest its
// text, as reading the text in full does.
TEST(ValueOf, ShortFieldsAgreeWithReadingTheTextInFull) {
  // The fixed seed gives the same draws on every run, so a failing text can be reproduced.
  std::uint32_t state = 31337;
  auto next = [&state](std::uint32_t n) {
    // Unsigned arithmetic wraps at 2^32 by definition. The shift drops the low bits, which repeat
    // with short periods in such a generator.
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % n;
  };
  for (int n = 0; n < 200000; ++n) {
    std::string number;
    if (next(4) == 0) number += next(2) == 0 ? '-' : '+';
    // Up to 17 digits, so that some texts exceed the 15-digit limit and leave the short path.
    const std::uint32_t digits = 1 + next(17);
    // With 3 digits the draw is 0 to 4: 0 puts the point first, 3 puts it last, and 4 leaves it
    // out.
    const std::uint32_t point = next(digits + 2);
    for (std::uint32_t d = 0; d < digits; ++d) {
      if (d == point) number += '.';
      number += static_cast<char>('0' + next(10));
    }
    if (point == digits) number += '.';
    const std::string text = std::string(next(5), ' ') + number + std::string(next(3), ' ');
    // strtod gets the number without its blanks, and the cast then rounds the double to a single,
    // the same two steps the readers take.
    const float expected = static_cast<float>(std::strtod(number.c_str(), nullptr));
    ASSERT_EQ(valueOf(text), expected) << '"' << text << '"';
    ASSERT_EQ(valueOf(text), valueOfGenerally(text)) << '"' << text << '"';
    // Catches a lost minus on texts such as "-0.0", which the comparisons above let through.
    ASSERT_EQ(std::signbit(valueOf(text)), std::signbit(expected)) << '"' << text << '"';
  }
}

}  // namespace
