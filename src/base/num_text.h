// The number texts: a single written as its seven significant digits.
#pragma once

#include <cstddef>
#include <string>

// The decimal text of x with no leading blank: 7 significant digits, half up
// ("12", ".5", "-.25", "1.234568E+07").
std::string numText(float x);

// numText by the exact decimal expansion of x alone, the slow way that every
// quicker path must agree with.
std::string numTextExactly(float x);

// The most characters numText writes, and numText written at out (which has
// room for them) or appended to a text; returns the number of characters.
inline constexpr std::size_t kNumTextSize = 16;
std::size_t putNumText(float x, char* out);
void appendNumText(std::string& out, float x);
// numText(x) at out, which has room for kNumTextSize characters and may have
// all of them overwritten (the text is copied whole from where it was kept);
// returns the number of characters of the text.
std::size_t copyNumText(float x, char* out);

// numText with a sign position in front: a blank for zero and positive values.
std::string numTextSigned(float x);
