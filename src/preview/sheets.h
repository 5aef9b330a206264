// The sheets of a drawing, found from their frames, and the check of what lies outside.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "preview/drawing.h"

// One sheet: its number, counted from 1 at the bottom, and its frame. The band of the
// drawing that belongs to a sheet runs from its frame's bottom up to the next frame's
// bottom; the first sheet's band reaches down and the last one's up without end.
struct Sheet {
  int number = 0;
  Box frame;
  std::size_t frameShape = 0;  // index of the frame in the drawing's shapes
};

// Where the shapes of a drawing start, taken in their order: a line's start is the first
// point of the LINE command that drew it (where the first of its segments starts), a
// polyline's its first vertex, a circle's its centre and a text's its point. A shape
// belongs to the sheet whose band holds its start.
class ShapeStarts {
 public:
  // The start of the next shape.
  Point next(const Shape& shape);

 private:
  Point lineStart_;
};

// The index into `sheets` (sorted from the bottom) of the sheet whose band holds this
// y; 0 when there are no sheets.
std::size_t sheetAt(const std::vector<Sheet>& sheets, double y);

// The sheets of the drawing: a frame is a wide polyline (drawn after "pline 0,0 w 2  ")
// that runs round an upright rectangle. Sorted from the bottom.
std::vector<Sheet> findSheets(const Drawing& drawing);

// The part of the drawing a whole picture shows at most: the extent of the frames grown
// by its larger side on every side, so that what lies outside the frames shows while a
// shape far off (a circle of radius 1e300) cannot set the picture's size; none without
// frames.
std::optional<Box> drawingBounds(const std::vector<Sheet>& sheets);

// Which of the drawing's shapes are the sheets' corner marks: lines equal and
// perpendicular to another line with the same middle. A middle shared by more than 16
// lines holds no marks: a mark is a lone cross.
std::vector<bool> cornerMarks(const Drawing& drawing);

// Which of the lines are corner marks among them, by the same rule.
std::vector<bool> cornerMarks(const std::vector<LineShape>& lines);

// The rectangle of a shape that findSheets takes as a frame; none for any other shape.
std::optional<Box> frameOf(const Shape& shape);

// True for a shape that findSheets takes as a frame.
bool isFrame(const Shape& shape);

// The side of the frame an element lies on.
enum class Side { Right, Left, Above, Below };

// The elements of one sheet that lie on one side of its frame, by kind. `crossingOnly`
// is true when none lies wholly beyond that side: they all cross the frame's edge.
struct SheetFinding {
  int sheet = 0;
  Side side = Side::Right;
  bool crossingOnly = false;
  int lines = 0;
  int polylines = 0;
  int circles = 0;
  int texts = 0;
};

// The elements that lie outside their sheet's frame, grouped by sheet and side; an
// element belongs to the sheet whose band holds its start (ShapeStarts), and to the side
// it reaches farthest beyond. A text counts by its point. The frames and the sheets'
// corner marks (two equal strokes crossing at their middles) are left out.
std::vector<SheetFinding> checkSheets(const Drawing& drawing, const std::vector<Sheet>& sheets);

// The elements of one sheet that lie outside its frame, as checkSheets finds them:
// `shapes` are those of the sheet's band, `marks` tells the corner marks among them and
// `frameShape` is the index of the sheet's frame among them (none when it is not).
std::vector<SheetFinding> checkSheet(const std::vector<const Shape*>& shapes,
                                     const std::vector<bool>& marks, std::size_t frameShape,
                                     const Sheet& sheet);

// The finding as one line with a hint, "sheet 1: 37 lines and 12 texts lie right of
// the frame: no station exactly on the sheet break?".
std::string findingText(const SheetFinding& finding);

// The paper of each sheet: bounded by the nearest corner marks round its frame (the
// middles of the marks at or beyond each edge), or where a side has none, the sheet's
// view below.
std::vector<Box> sheetPages(const Drawing& drawing, const std::vector<Sheet>& sheets);

// The same from the middles of every corner mark of the drawing.
std::vector<Box> sheetPages(const std::vector<Point>& markMiddles, const std::vector<Sheet>& sheets);

// The part of the drawing that shows one sheet (index into `sheets`): its frame with a
// margin of half the gap between stacked frames, or 10 mm for a single frame.
Box sheetView(const std::vector<Sheet>& sheets, std::size_t index);
