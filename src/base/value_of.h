// The value rule: the number at the start of a text, and what a plain number is.
#pragma once

#include <string_view>

// The number at the start of text; blanks anywhere are ignored, "&H" and "&O"
// give hexadecimal and octal integers, no number gives 0.
float valueOf(std::string_view text);

// valueOf by the general reader alone, which valueOf's one pass over the usual
// short field must agree with.
float valueOfGenerally(std::string_view text);

// True when text, blanks at both ends left out, is one plain decimal number:
// an optional sign, digits with at most one point, and an optional exponent
// ("E" or "D", optional sign, digits). Blanks or any other character inside,
// "&H" and "&O" numbers and a blank text are not plain numbers.
bool isPlainNumber(std::string_view text);
