// Tests of the number rules of sheet cells.
#include "table/cell_numbers.h"

#include <gtest/gtest.h>

#include "base/numbers.h"
#include "base/value_of.h"

namespace {

// Pins down which cell texts pass as numbers, that differences of chainages keep their decimals,
// and that a float survives the trip to text and back. The cases are tables of literals, so a new
// rule needs only a new entry.
TEST(IsNumberText, TakesPlainNumbersOnly) {
  for (const char* yes : {"0", "20.0", "-5.5", "+3", ".5", "5.", "1E3", "1.5e-02"}) {
    EXPECT_TRUE(isNumberText(yes)) << yes;
  }
  for (const char* no : {"", "-", ".", "10O.5", "1 234", "1,5", "1E", "&H10", "12a", "e5"}) {
    EXPECT_FALSE(isNumberText(no)) << no;
  }
}

TEST(DecimalDifference, IsExactWithTheDecimalsOfTheMorePreciseText) {
  struct Case {
    const char* to;
    const char* from;
    const char* distance;
  };
  for (const Case& c : {Case{"310.5", "300", "10.5"}, Case{"20", "0", "20"},
                        Case{"40.0", "20.0", "20.0"}, Case{"1240", "1234.4", "5.6"},
                        Case{"0.05", "0", "0.05"}, Case{"100", "100.25", "-0.25"},
                        Case{"1.5E2", "100", "50"}, Case{"1740", "1740.0", "0.0"}}) {
    SCOPED_TRACE(std::string(c.to) + " - " + c.from);
    EXPECT_EQ(decimalDifference(c.to, c.from), std::optional<std::string>(c.distance));
  }
  EXPECT_EQ(decimalDifference("x", "0"), std::nullopt);
}

TEST(ExactText, ReadsBackAsTheSameSingle) {
  EXPECT_EQ(exactText(2000), "2000");
  EXPECT_EQ(exactText(1234.4f), "1234.4");
  // A running sum of tenths that misses the decimal it is meant to be.
  float sum = 0;
  // Each addition is rounded to a float again, so the errors pile up and the sum ends beside
  // 896.3. The checks below want that drift kept: the text must read back as the sum itself, not
  // as the tidy decimal.
  for (int i = 0; i < 8963; ++i) sum = single(ext(sum) + 0.1f);
  const std::string text = exactText(sum);
  EXPECT_EQ(valueOf(text), sum) << text;
  EXPECT_NE(text, "896.3");
}

}  // namespace
