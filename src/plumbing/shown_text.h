// Texts shown on a terminal or in a message, so that no name or text read
// from a file can drive the terminal.
#pragma once

#include <string>
#include <string_view>

// s as a terminal may show it without being driven by it: a control
// character (below 32, 127, a C1 control U+0080 to U+009F) and a byte that is
// not part of a UTF-8 character written as "\t", "\n", "\r" or "\x" and two
// hex digits a byte ("\x1B"). Printable ASCII and other UTF-8 characters stay.
std::string shownText(std::string_view s);

// A text of the user's as a message quotes it: in double quotes, cut to its
// first `limit` - 3 characters and "..." when it is longer, so that no line of
// a message grows with what a file holds.
std::string quotedCut(std::string_view text, std::size_t limit = 40);
