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

TEST(ShownText, ControlCharactersAreEscapedAndOtherTextStays) {
  const struct {
    std::string text;
    const char* shown;
  } cases[] = {
      {"road.dat", "road.dat"},
      {"\x1b[2Jroad", "\\x1B[2Jroad"},
      {"a\tb\rc\nd", "a\\tb\\rc\\nd"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"\x07\x7f", "\\x07\\x7F"},
      {std::string("\xc2\x9b") + "31m", "\\xC2\\x9B31m"},        // U+009B, a C1 control
      {"caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"},  // UTF-8 text stays
      {std::string("\x9b") + "2J", "\\x9B2J"},                   // the C1 CSI as one byte
      {"\xF0\x9F\x9A\xA7", "\xF0\x9F\x9A\xA7"},                // U+1F6A7, four bytes
      {"\xC3", "\\xC3"},                                        // cut short at the end
      {"\xC3(", "\\xC3("},                                      // no continuation byte
      {"\xC0\xAF", "\\xC0\\xAF"},                               // an overlong "/"
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},                      // a surrogate
      {"\xc3(", "\\xC3("},         // a lead byte without its continuation
      {"\xc0\xaf", "\\xC0\\xAF"},  // an overlong "/"
      {"back\\slash", "back\\slash"},
  };
  for (const auto& c : cases) EXPECT_EQ(shownText(c.text), c.shown) << c.shown;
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
