// The standard line types (those of the CAD program's acad.lin) as dash patterns.
#pragma once

#include <string_view>
#include <vector>

// A line type: its upper-case name, a short description and its pattern in drawing
// units before LTSCALE: a positive element is a dash, a negative one a gap, 0 a dot.
// CONTINUOUS has no pattern.
struct LinetypeDef {
  std::string_view name;
  std::string_view description;
  std::vector<double> pattern;
};

// The line type of that name, compared without case; null when acad.lin has none.
const LinetypeDef* findLinetype(std::string_view name);
