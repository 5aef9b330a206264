// Numbers written into the SVG and DXF files.
#pragma once

#include <string>

// The shortest plain decimal text of a coordinate, to nine significant digits: "20",
// "1252.083", "-0.5", and 1e30 as "1" and 30 zeros, so that the text reads back as the
// value to those digits. Values within 1e-9 of zero are "0", so that the rounding of an
// angle's sine does not show. A value that is not finite is a PreviewError: the
// interpreter refuses any number or result that is not.
std::string numberText(double value);

// numberText(value) added to the end of `out`, for writers of many numbers.
void appendNumber(std::string& out, double value);
