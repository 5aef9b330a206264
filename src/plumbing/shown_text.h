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
