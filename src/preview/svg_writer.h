// The SVG picture of a drawing.
#pragma once

#include <bitset>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "preview/drawing.h"
#include "preview/preview_files.h"
#include "preview/stroke_font.h"
#include "preview/text_layout.h"

// How the picture shows the drawing: on a light or dark background (colour 7 is black
// on light, white on dark), which part of it (the whole drawing when empty, within
// `bounds` when given), and the stroke font its texts are drawn with (a sans-serif font
// when there is none).
// `sheet` puts every shape into that sheet's group, for the picture of one sheet;
// `textsAsStrokes` draws each text as one path of its strokes, as a picture to compare
// the shared glyphs with.
struct SvgOptions {
  bool darkBackground = false;
  std::optional<Box> view;
  std::optional<Box> bounds;
  const StrokeFont* font = nullptr;
  std::optional<int> sheet;
  bool textsAsStrokes = false;
};

// The glyphs a picture's texts draw: for each form of glyphs, the bytes drawn in it.
using GlyphUse = std::map<GlyphForm, std::bitset<256>>;

// Notes the glyphs of a text.
void noteGlyphs(GlyphUse& use, const TextShape& text);

// The glyphs of a picture in the stroke font, each defined once: a path of its strokes
// at its form's height, width factor, slant and mirrors, with its origin at 0,0, which
// every text that draws it uses.
class SvgGlyphs {
 public:
  SvgGlyphs(const GlyphUse& use, const StrokeFont* font);
  // The <defs> element with the glyphs' paths; empty when no glyph has strokes.
  const std::string& defs() const { return defs_; }
  // The number of a glyph form among those used; -1 for one not noted.
  int formNumber(const GlyphForm& form) const;

 private:
  std::map<GlyphForm, int> forms_;
  std::string defs_;
};

// The picture's box: the view given, or the drawing's box `whole` within the bounds
// with 10 mm round it for the texts, which count by their points alone.
Box svgView(const SvgOptions& options, const Box& whole);

// The start of the SVG document up to its first group: the view, the background and
// the glyphs' definitions.
std::string svgStart(const Box& view, const SvgOptions& options, const SvgGlyphs& glyphs);

// The groups of the drawing's shapes: one group per layer, in the layers' order, or,
// with `sheet`, one group for that sheet holding its layer groups. `ids` holds the ids
// given so far, to keep them unique in the document. Written to the sink in parts as
// they are made.
void writeSvgGroups(ByteSink& sink, const Drawing& drawing, const SvgOptions& options,
                    const SvgGlyphs& glyphs, std::optional<int> sheet,
                    std::set<std::string>& ids);

// The end of the SVG document.
inline const char* svgEnd() { return "</svg>\n"; }

// The stroke width of lines that have no width of their own, in millimetres.
constexpr double kHairline = 0.25;

// The height of capital letters in a sans-serif font, as a part of the font size: a
// CAD text height is the height of its capitals.
constexpr double kCapHeight = 0.72;

// The SVG document: millimetres with y upwards as in the drawing, one group per sheet
// (found from its frame, findSheets) holding one group per layer named after it and
// stroked in its colour (without frames, the layer groups alone), line types as dash
// patterns scaled by LTSCALE, polylines at their width, texts at their height,
// justification, rotation and width factor: in the stroke font as uses of the glyphs
// defined once, each text a group with its text as title, or as SVG texts without one.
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
