// The legibility check: texts over texts, across a table row line, or partly off the frame.
#pragma once

#include <string>
#include <vector>

#include "preview/drawing.h"
#include "preview/sheets.h"
#include "preview/stroke_font.h"

// What keeps a text from being read.
enum class Illegible {
  Overlap,  // it overlaps another text
  RowLine,  // a table row line runs through it
  Frame,    // it stands inside the frame but reaches out over an edge
};

// The texts of one sheet that share a fault, a height and a rotation (and, for a row
// line, the height of the row they stand in; for the frame, the edge), with the first
// of them as an example. `reach` is, for a row line, the largest extent across the
// row; for the frame, the farthest a text reaches beyond the edge.
struct LegibilityFinding {
  int sheet = 0;
  Illegible kind = Illegible::Overlap;
  double height = 0;
  double rotation = 0;
  double rowHeight = 0;
  Side side = Side::Right;
  int texts = 0;
  std::string example;
  Point exampleAt;
  std::string other;  // the text the example overlaps
  double reach = 0;
};

// The texts, measured in the stroke font (or estimated without it), that overlap
// other texts of their sheet, that a table row line crosses, or whose point lies in
// their sheet's frame while their glyphs reach past it. A text belongs to the sheet
// whose band holds its point; the table row lines of a sheet are its horizontal lines
// that start at the left edge of the table, the smallest x at which one starts. Texts
// that only touch (by less than 0.05 mm) count as clear, and so does a text written
// twice at the same place. Sorted by sheet and fault.
std::vector<LegibilityFinding> checkLegibility(const Drawing& drawing,
                                               const std::vector<Sheet>& sheets,
                                               const StrokeFont* font);

// The finding as one line with a hint, for example "sheet 1: 24 texts of height 2.5 at
// 90 degrees cross a table row line, first "100.56" at 110,49.33: they span up to
// 9.4 mm of rows 10 mm high: a smaller text height or higher rows?".
std::string legibilityText(const LegibilityFinding& finding);
