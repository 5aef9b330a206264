// The colour numbers' colours.
#include "preview/colours.h"

#include <cmath>
#include <cstdio>

namespace {

// The colour of hue h (degrees), saturation s and value v, each from 0 to 1.
Rgb fromHsv(double h, double s, double v) {
  // c is the spread between the strongest and weakest channel, x the middle channel's share and m
  // the amount added to all three. Hue 30 at full saturation and value gives c 1, x 0.5 and m 0,
  // so 255, 128, 0.
  const double c = v * s;
  const double x = c * (1 - std::fabs(std::fmod(h / 60, 2) - 1));
  const double m = v - c;
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(h / 60) % 6) {
    case 0:
      r = c, g = x;
      break;
    case 1:
      r = x, g = c;
      break;
    case 2:
      g = c, b = x;
      break;
    case 3:
      g = x, b = c;
      break;
    case 4:
      r = x, b = c;
      break;
    default:
      r = c, b = x;
      break;
  }
  auto channel = [m](double part) { return static_cast<int>(std::lround((part + m) * 255)); };
  return {channel(r), channel(g), channel(b)};
}

}  // namespace

Rgb colourOf(int number, bool darkBackground) {
  static const Rgb firstNine[] = {{255, 0, 0},   {255, 255, 0},   {0, 255, 0},
                                  {0, 255, 255}, {0, 0, 255},     {255, 0, 255},
                                  {0, 0, 0},     {128, 128, 128}, {192, 192, 192}};
  // Must come before the table look-up, whose seventh entry is black whatever the background.
  if (number == 7) return darkBackground ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
  if (number >= 1 && number <= 9) return firstNine[number - 1];
  if (number >= 10 && number <= 249) {
    // Each hue has five shades, each full and then half saturated.
    static const double shade[] = {1.0, 0.65, 0.5, 0.3, 0.15};
    // The tens give the hue and the last digit the shade. 35 is hue 30, half saturated, at value
    // 0.5; 249 gives 345, so the hue stays below 360.
    const double hue = (number / 10 - 1) * 15.0;
    const int step = number % 10;
    return fromHsv(hue, step % 2 == 0 ? 1.0 : 0.5, shade[step / 2]);
  }
  static const int greys[] = {51, 80, 105, 130, 190, 255};
  if (number >= 250 && number <= 255) {
    const int g = greys[number - 250];
    return {g, g, g};
  }
  // Numbers outside 1 to 255 are drawn like colour 7.
  return darkBackground ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
}

std::string hexColour(Rgb colour) {
  // Room for "#", six digits and the closing null, which is enough while the channels stay within
  // 0 to 255.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
  return text;
}
