// The SVG picture of a drawing.
#pragma once

#include <optional>
#include <string>

#include "preview/drawing.h"
#include "preview/preview_files.h"
#include "preview/stroke_font.h"

// How the picture shows the drawing: on a light or dark background (colour 7 is black
// on light, white on dark), which part of it (the whole drawing when empty, within
// `bounds` when given), and the stroke font its texts are drawn with (a sans-serif font
// when there is none).
struct SvgOptions {
  bool darkBackground = false;
  std::optional<Box> view;
  std::optional<Box> bounds;
  const StrokeFont* font = nullptr;
};

// The stroke width of lines that have no width of their own, in millimetres.
constexpr double kHairline = 0.25;

// The height of capital letters in a sans-serif font, as a part of the font size: a
// CAD text height is the height of its capitals.
constexpr double kCapHeight = 0.72;

// The SVG document: millimetres with y upwards as in the drawing, one group per layer
// named after it and stroked in its colour, line types as dash patterns scaled by
// LTSCALE, polylines at their width, texts at their height, justification, rotation
// and width factor: as stroke paths in the stroke font, or as SVG texts without one.
// Written to the sink in parts as it is made.
void writeSvg(ByteSink& sink, const Drawing& drawing, const SvgOptions& options);

// The SVG document as one text.
std::string svgText(const Drawing& drawing, const SvgOptions& options);

// The dash array of a line type's pattern scaled by `ltscale`: dashes and gaps in
// turn, a dot as a dash of length 0; empty for a continuous line.
std::string dashArray(const std::vector<double>& pattern, double ltscale);

// Text for SVG content or attributes: markup characters escaped, bytes of the PC
// character set above 127 as the characters they stand for.
std::string xmlText(const std::string& text);
