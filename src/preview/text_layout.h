// Where a text's strokes fall in the drawing, and the box they fill.
#pragma once

#include <array>
#include <vector>

#include "preview/drawing.h"
#include "preview/stroke_font.h"

// A text laid out in the drawing. `strokes` are the stroke font's glyphs at their place
// (none without a font); `outline` is the box the glyphs fill, corners in turn, turned
// with the text; `length` and `depth` are that box's sides along and across the text.
struct TextLayout {
  std::vector<std::vector<Point>> strokes;
  std::array<Point, 4> outline;
  double length = 0;
  double depth = 0;
  bool blank = true;  // only blanks: no outline
};

// The layout of a text as the CAD program draws it: the height is the capitals'
// height and the width factor scales along the text; a blank advances by the font's
// word spacing and every glyph by its width and the letter spacing. The text's width,
// from its start to the right of its last glyph, places a centred or right-justified
// text; the top lies a height above the baseline, the middle half a height, the bottom
// a third of a height below it. Without a font the extent is that of a sans-serif
// font whose characters are on average 0.6 of their font size wide.
TextLayout layoutText(const TextShape& text, const StrokeFont* font);
