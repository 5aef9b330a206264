// The stroke font the CAD program draws texts with, read from its plain-text glyph list.
#pragma once

#include <array>
#include <bitset>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "preview/drawing.h"

// One glyph: its strokes (each a run of points, arcs already cut into short chords)
// in font units, with the baseline at y 0 and the capitals 9 high; its width, the
// largest x of its strokes; and the lowest and highest y of its strokes (both 0 for a
// glyph without strokes).
struct Glyph {
  std::vector<std::vector<Point>> strokes;
  double width = 0;
  double bottom = 0;
  double top = 0;
};

// A stroke font: its glyphs by character, the gap after each glyph and the advance of
// a blank, both in font units. `pcGlyphs` holds, for each byte of the PC character set
// that `hasPcGlyph` marks, the glyph that draws it: its character's, or else the
// replacement character's; parseStrokeFont fills both.
struct StrokeFont {
  std::map<char32_t, Glyph> glyphs;
  double letterSpacing = 3;
  double wordSpacing = 6.75;
  std::array<Glyph, 256> pcGlyphs;
  std::bitset<256> hasPcGlyph;
};

// The glyph that draws a byte of the PC character set; null when the font has neither
// its character nor the replacement character.
inline const Glyph* pcGlyph(const StrokeFont& font, unsigned char byte) {
  return font.hasPcGlyph[byte] ? &font.pcGlyphs[byte] : nullptr;
}

// The capital height of a stroke font's glyphs in font units.
constexpr double kFontCapHeight = 9;

// The font of a glyph list: "# LetterSpacing: 3" and "# WordSpacing: 6.75" in its
// header; each glyph "[0041] A" followed by its lines, a line either "C0041" (the
// strokes of that glyph) or a stroke "x,y;x,y;x,y,Abulge" whose point may end with an
// arc from the point before it. A line it cannot read is a PreviewError naming it.
StrokeFont parseStrokeFont(std::string_view text);

// The folders searched for the font, in order: the one named by LSECTION_FONT_DIR when
// it is set, then the folder of Debian's librecad-data.
std::vector<std::string> fontFolders();

// The romans font from the first folder that holds romans.lff; none when no folder does.
std::optional<StrokeFont> loadRomans(const std::vector<std::string>& folders);
