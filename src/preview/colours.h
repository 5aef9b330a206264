// The usual colours of the CAD program's colour numbers.
#pragma once

#include <string>

// A colour as red, green and blue from 0 to 255.
struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
};

// The colour of a colour number from 1 to 255: 1 red, 2 yellow, 3 green, 4 cyan,
// 5 blue, 6 magenta, 7 black on a light background and white on a dark one, 8 and 9
// greys; 10 to 249 hues in steps of 15 degrees, 250 to 255 greys.
Rgb colourOf(int number, bool darkBackground);

// The colour as an SVG colour, "#ff00ff".
std::string hexColour(Rgb colour);
