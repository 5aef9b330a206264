// The legibility check: texts over texts, over a sheet circle, across a table row line, or
// partly off the frame, and lines drawn over the table through the texts of its rows.
#pragma once

#include <string>
#include <vector>

#include "preview/drawing.h"
#include "preview/sheets.h"
#include "preview/stroke_font.h"

// What keeps a text from being read.
enum class Illegible {
  Overlap,  // it overlaps another text
  Circle,   // it overlaps a sheet circle or one of the circle's texts
  RowLine,  // a table row line runs through it
  Line,     // a line drawn over the table runs through it
  Frame,    // it stands inside the frame but reaches out over an edge
};

// The texts of one sheet that share a fault, a height and a rotation (and, for a row
// line, the height of the row they stand in; for the frame, the edge), with the first
// of them as an example. `reach` is, for a row line, the largest extent across the
// row; for the frame, the farthest a text reaches beyond the edge. The lines of a sheet
// that run through texts of its table are one finding whatever the texts: `texts`
// counts the texts they cross, `lines` and `polylines` the shapes, and the example is
// the first of them in the drawing, with its segment through the first text (in the
// drawing's order) it crosses.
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
  int lines = 0;
  int polylines = 0;
  Point lineFrom;
  Point lineTo;
  bool examplePolyline = false;  // the segment is a polyline's
};

// The texts, measured in the stroke font (or estimated without it), that cannot be read
// on their sheet: a text over other texts; over a sheet circle (a circle inside the
// frame and outside the table), that is over its outline, inside it or over one of the
// circle's own texts, which are exempt themselves (those whose point lies inside it
// straight above or below its centre); across a table row line; crossed by a line or
// polyline that is not the table's own; or with its point in the frame while its glyphs
// reach past it.
//
// A shape belongs to the sheet whose band holds its start (ShapeStarts). The table row
// lines of a sheet are its horizontal lines inside the frame that start at the left
// edge of the table, the smallest x at which one starts; the table reaches from the
// lowest to the highest of them and from that edge to where they end, and its texts are
// those whose point lies in it. The table's own lines lie in it, upright or level: its
// row lines and the inner lines of its caption boxes (level lines that end where the
// row lines end), the links of a slope row (level, halfway between two of these), the
// edges and caption dividers (upright from one to another) and the cross ticks (upright,
// their middle on one). Texts that only touch (by less than 0.05 mm) count as clear,
// and so does a text written twice at the same place. Sorted by sheet and fault.
std::vector<LegibilityFinding> checkLegibility(const Drawing& drawing,
                                               const std::vector<Sheet>& sheets,
                                               const StrokeFont* font);

// The same for one sheet (an index into `sheets`): `shapes` are those of its band,
// `marks` tells the corner marks among them.
std::vector<LegibilityFinding> checkSheetLegibility(const std::vector<const Shape*>& shapes,
                                                    const std::vector<bool>& marks,
                                                    const std::vector<Sheet>& sheets,
                                                    std::size_t sheet, const StrokeFont* font);

// The finding as one line with a hint, for example "sheet 1: 24 texts of height 2.5 at
// 90 degrees cross a table row line, first "100.56" at 110,49.33: they span up to
// 9.4 mm of rows 10 mm high: a smaller text height or higher rows?" or "sheet 2: 5 lines
// run through 4 texts of the table, first the line from 490,450 to 490,398 through
// "101.44" at 490,409.33: a level far below the datum?".
std::string legibilityText(const LegibilityFinding& finding);
