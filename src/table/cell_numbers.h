// Numbers in sheet cells: what counts as one, distances from chainages, exact route lengths.
#pragma once

#include <optional>
#include <string>

// True when the text is one plain number: an optional sign, digits with an
// optional decimal point, and an optional exponent ("20.0", "-.5", "1E3").
bool isNumberText(const std::string& text);

// The distance from chainage `from` to chainage `to`, both number texts,
// computed in decimal without rounding and written with as many decimals as
// the more precise of the two ("310.5" - "300" gives "10.5"); nothing when a
// text has more digits than the sum can hold.
std::optional<std::string> decimalDifference(const std::string& to, const std::string& from);

// The shortest plain decimal text that lsection reads back as exactly x
// ("2000", "896.2999").
std::string exactText(float x);
