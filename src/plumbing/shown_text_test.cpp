// Tests of texts shown on a terminal.
#include "plumbing/shown_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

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

TEST(QuotedCut, QuotesATextAndCutsItPastItsLimit) {
  EXPECT_EQ(quotedCut("N12"), "\"N12\"");
  EXPECT_EQ(quotedCut(std::string(40, 'a')), "\"" + std::string(40, 'a') + "\"");
  EXPECT_EQ(quotedCut(std::string(41, 'a')), "\"" + std::string(37, 'a') + "...\"");
  EXPECT_EQ(quotedCut(std::string(52000000, 'a')).size(), 42u);
}

}  // namespace
