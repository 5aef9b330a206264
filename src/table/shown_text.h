// Texts shown on the terminal: names and cell texts with their control characters escaped.
#pragma once

#include <string>

// The text as a message shows it: a control character (a tab, a line end, an
// escape, a C1 control) and a byte that is not part of a UTF-8 character are
// written as "\t", "\n", "\r" or "\xHH", so that no text from a file or a
// command line moves the cursor or changes the terminal. Printable ASCII and
// other UTF-8 characters stay as they are.
std::string shownText(const std::string& text);
