// Tests of texts shown on the terminal: control characters escaped, UTF-8 kept.
#include "table/shown_text.h"

#include <gtest/gtest.h>

namespace {

TEST(ShownText, EscapesControlsAndBrokenBytesAndKeepsCharacters) {
  struct Case {
    std::string text;
    std::string shown;
  };
  for (const Case& c : {
           Case{"road.csv", "road.csv"},
           Case{"a\x1B[2Jb", "a\\x1B[2Jb"},  // an escape sequence that clears the screen
           Case{"x\ry\n\tz", "x\\ry\\n\\tz"},
           Case{std::string("a\0b", 3), "a\\x00b"},
           Case{"del\x7F", "del\\x7F"},
           Case{"PIPE \xC3\x98", "PIPE \xC3\x98"},               // U+00D8, a letter
           Case{"\xE2\x82\xAC 5", "\xE2\x82\xAC 5"},             // U+20AC
           Case{"\xF0\x9F\x9A\xA7", "\xF0\x9F\x9A\xA7"},         // U+1F6A7
           Case{"a\xC2\x9B" "2Jb", "a\\xC2\\x9B2Jb"},            // U+009B, the C1 CSI
           Case{"\x9B" "2J", "\\x9B2J"},                         // the CSI as one byte
           Case{"\xC3", "\\xC3"},                                // cut short at the end
           Case{"\xC3(", "\\xC3("},                              // not followed by a continuation
           Case{"\xC0\xAF", "\\xC0\\xAF"},                       // an overlong "/"
           Case{"\xED\xA0\x80", "\\xED\\xA0\\x80"},              // a surrogate
       }) {
    EXPECT_EQ(shownText(c.text), c.shown) << c.shown;
  }
}

}  // namespace
