// Tests of the fixed-column cuts and the blank trimming.
#include "base/texts.h"

#include <gtest/gtest.h>

#include "base/fault.h"
#include "support/fault_of.h"

namespace {

struct MidCase {
  const char* s;
  long double start;
  long double length;
  const char* part;
};

TEST(MidText, CutsAtOneBasedPositions) {
  const MidCase cases[] = {
      {"abcdef", 1, 3, "abc"},
      {"abcdef", 2, 7, "bcdef"},  // shorter when the text ends first
      {"abcdef", 6, 1, "f"},
      {"abcdef", 7, 1, ""},  // start just past the end
      {"abcdef", 40, 10, ""},
      {"", 1, 7, ""},
      {"abcdef", 3, 0, ""},
      {"abcdef", 2.5L, 1, "b"},  // positions rounded to the nearest, ties to even
      {"abcdef", 3.5L, 1, "d"},
      {"abcdef", 1, 2.5L, "ab"},
  };
  for (const MidCase& c : cases) {
    EXPECT_EQ(midText(c.s, c.start, c.length), c.part)
        << c.s << " from " << static_cast<double>(c.start) << " for "
        << static_cast<double>(c.length);
  }
}

TEST(MidText, StartBelowOneIsIllegalFunctionCall) {
  // A missing column (index 0) puts the start at -6.
  for (long double start : {0.0L, -6.0L, 0.4L}) {
    const Fault fault = faultOf([&] { midText("abcdef", start, 7); });
    EXPECT_EQ(fault.message, "Illegal function call") << static_cast<double>(start);
  }
}

struct TrimCase {
  const char* s;
  const char* leading;
  const char* trailing;
};

TEST(Trim, BlanksOnlyTabsStay) {
  const TrimCase cases[] = {
      {"  a b  ", "a b  ", "  a b"},
      {"abc", "abc", "abc"},
      {"", "", ""},
      {"    ", "", ""},
      {"\t a \t", "\t a \t", "\t a \t"},
      {" \ta\t ", "\ta\t ", " \ta\t"},
  };
  for (const TrimCase& c : cases) {
    EXPECT_EQ(trimLeading(c.s), c.leading) << '"' << c.s << '"';
    EXPECT_EQ(trimTrailing(c.s), c.trailing) << '"' << c.s << '"';
  }
}

struct BlankCase {
  const char* s;
  std::size_t width;
  bool blank;
};

TEST(IsBlankField, ExactlyAsManyBlanksAsTheWidth) {
  const BlankCase cases[] = {
      {"       ", 7, true},
      {"        ", 8, true},
      {"                     ", 21, true},
      {"", 7, false},          // a field cut short at the line end is not blank
      {"      ", 7, false},    // six blanks
      {"        ", 7, false},  // eight blanks
      {"   x   ", 7, false},
      {"\t      ", 7, false},
  };
  for (const BlankCase& c : cases) {
    EXPECT_EQ(isBlankField(c.s, c.width), c.blank) << '"' << c.s << "\" width " << c.width;
  }
}

}  // namespace
