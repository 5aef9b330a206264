// Number texts for the output files.
#include "preview/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

std::string numberText(double value) {
  if (std::fabs(value) < 1e-9) return "0";
  char text[32];
  // The text of printf's "%.9g", at a fraction of its cost: the SVG of one sheet holds
  // hundreds of thousands of numbers.
  char* const end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::general, 9).ptr;
  if (std::find(text, end, 'e') == end) return std::string(text, end);
  // Very large or small values: fixed notation, trailing zeros dropped.
  std::snprintf(text, sizeof text, "%.9f", value);
  std::string fixed = text;
  while (fixed.back() == '0') fixed.pop_back();
  if (fixed.back() == '.') fixed.pop_back();
  return fixed;
}
