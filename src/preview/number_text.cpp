// Number texts for the output files.
#include "preview/number_text.h"

#include <cmath>
#include <cstdio>

std::string numberText(double value) {
  if (std::fabs(value) < 1e-9) return "0";
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  if (std::string(text).find('e') == std::string::npos) return text;
  // Very large or small values: fixed notation, trailing zeros dropped.
  std::snprintf(text, sizeof text, "%.9f", value);
  std::string fixed = text;
  while (fixed.back() == '0') fixed.pop_back();
  if (fixed.back() == '.') fixed.pop_back();
  return fixed;
}
