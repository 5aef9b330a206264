// Where a text's glyphs and strokes fall in the drawing, and the box they fill.
#pragma once

#include <array>
#include <compare>
#include <vector>

#include "preview/drawing.h"
#include "preview/stroke_font.h"

// How a text's style shapes each of its glyphs, whatever the text and wherever it
// stands: the height, the width factor, the oblique angle and the mirrors.
struct GlyphForm {
  double height = 0;
  double widthFactor = 1;
  double obliqueAngle = 0;
  bool backwards = false;
  bool upsideDown = false;

  auto operator<=>(const GlyphForm&) const = default;
};

// The form of a text's glyphs.
GlyphForm glyphForm(const TextShape& text);

// Where a point of a glyph, in the stroke font's units, falls from the glyph's origin
// in drawing units, before the text's turn: slanted, scaled to the height and the
// width factor and mirrored.
Point formPoint(const GlyphForm& form, Point fontPoint);

// One glyph of a laid-out text: the byte it draws, its glyph (null when the font has
// none for it) and its origin in the text's own frame, along and across the text from
// the text's point before the turn, in drawing units. A point q of the glyph lies at
// the text's point plus the turn of origin + formPoint(form, q).
struct PlacedGlyph {
  unsigned char byte = 0;
  const Glyph* glyph = nullptr;
  Point origin;
};

// A text laid out in the drawing. `glyphs` are its characters other than blanks, with a
// font; `strokes` are the stroke font's glyphs at their place, when asked for; `cosine`
// and `sine` are the text's turn; `outline` is the box the glyphs fill, corners in
// turn, turned with the text; `length` and `depth` are that box's sides along and
// across the text.
struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  std::vector<std::vector<Point>> strokes;
  double cosine = 1;
  double sine = 0;
  std::array<Point, 4> outline;
  double length = 0;
  double depth = 0;
  bool blank = true;  // only blanks: no outline
};

// How much of a layout is made: its outline alone, the outline and the glyphs, or all
// of it with the strokes.
enum class LayoutDetail { Outline, Glyphs, Strokes };

// The layout of a text as the CAD program draws it: the height is the capitals'
// height and the width factor scales along the text; a blank advances by the font's
// word spacing and every glyph by its width and the letter spacing. The text's width,
// from its start to the right of its last glyph, places a centred or right-justified
// text; the top lies a height above the baseline, the middle half a height, the bottom
// a third of a height below it. Without a font the extent is that of a sans-serif
// font whose characters are on average 0.6 of their font size wide.
TextLayout layoutText(const TextShape& text, const StrokeFont* font,
                      LayoutDetail detail = LayoutDetail::Strokes);

// The point of the drawing at `offset` in a text's own frame.
inline Point turnedPoint(const TextShape& text, const TextLayout& layout, Point offset) {
  return {text.at.x + offset.x * layout.cosine - offset.y * layout.sine,
          text.at.y + offset.x * layout.sine + offset.y * layout.cosine};
}
