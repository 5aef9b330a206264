// Sheets, their frames and the sheet check.
#include "preview/sheets.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

namespace {

// Coordinates closer than this count as equal.
constexpr double kTolerance = 1e-3;

// The tolerance is absolute, so it does not grow with the size of the numbers; a difference of
// exactly 1e-3 still counts as equal.
bool near(double a, double b) { return std::fabs(a - b) <= kTolerance; }

// The rectangle a polyline runs round: four axis-parallel sides ending at its start.
std::optional<Box> rectangleOf(const PolylineShape& polyline) {
  const std::vector<PolylineVertex>& v = polyline.vertices;
  // The path must return to its start as an explicit fifth vertex. The size is tested first, since
  // v[4] is read right after it.
  if (v.size() != 5 || !near(v[0].at.x, v[4].at.x) || !near(v[0].at.y, v[4].at.y)) {
    return std::nullopt;
  }
  Box box;
  for (std::size_t i = 0; i < 4; ++i) {
    const Point a = v[i].at;
    const Point b = v[i + 1].at;
    // A side passes when it keeps its x or its y within the tolerance; one slanting side refuses
    // the whole path.
    if (!near(a.x, b.x) && !near(a.y, b.y)) return std::nullopt;
    addPoint(box, a);
  }
  // A path running out and back along one line, such as 0,0 10,0 0,0 10,0 0,0, passes the side
  // test, but its box has no height.
  if (near(box.minX, box.maxX) || near(box.minY, box.maxY)) return std::nullopt;
  return box;
}

// One vertex with a width at either end is enough; a polyline without vertices is not wide.
bool isWide(const PolylineShape& polyline) {
  return std::any_of(polyline.vertices.begin(), polyline.vertices.end(),
                     [](const PolylineVertex& v) { return v.startWidth > 0 || v.endWidth > 0; });
}

std::string counted(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

// Call this once for every shape in the drawing's order, and use a new ShapeStarts for each pass.
// A continued segment does not tell where its LINE command began, so the answer comes from the
// segments before it. Shapes of other kinds leave the remembered start alone.
Point ShapeStarts::next(const Shape& shape) {
  if (const auto* line = std::get_if<LineShape>(&shape.geometry)) {
    if (!line->continued) lineStart_ = line->from;
    return lineStart_;
  }
  if (const auto* polyline = std::get_if<PolylineShape>(&shape.geometry)) {
    return polyline->vertices.empty() ? Point{} : polyline->vertices.front().at;
  }
  if (const auto* circle = std::get_if<CircleShape>(&shape.geometry)) return circle->centre;
  return std::get<TextShape>(shape.geometry).at;
}

std::size_t sheetAt(const std::vector<Sheet>& sheets, double y) {
  if (sheets.empty()) return 0;
  // The last sheet whose frame's bottom is not above y; the first for anything lower.
  const auto above = std::upper_bound(sheets.begin() + 1, sheets.end(), y,
                                      [](double at, const Sheet& s) { return at < s.frame.minY; });
  // The search begins at the second sheet, so its result is at least one past the first and the
  // subtraction cannot go below 0. With bottoms at 10 and 110, y 105 gives 0, y 110 gives 1 and y
  // -5 gives 0. Of frames with equal bottoms the last one gets the band.
  return static_cast<std::size_t>(above - sheets.begin()) - 1;
}

std::optional<Box> drawingBounds(const std::vector<Sheet>& sheets) {
  if (sheets.empty()) return std::nullopt;
  Box extent;
  for (const Sheet& sheet : sheets) {
    addPoint(extent, {sheet.frame.minX, sheet.frame.minY});
    addPoint(extent, {sheet.frame.maxX, sheet.frame.maxY});
  }
  // One frame from 10,10 to 190,90 has sides of 180 and 80, so the margin is 180 and the bounds
  // run from -170,-170 to 370,270.
  const double margin = std::max(extent.maxX - extent.minX, extent.maxY - extent.minY);
  return Box{extent.minX - margin, extent.minY - margin, extent.maxX + margin,
             extent.maxY + margin, false};
}

// Comparing every line with every other would be slow in a big drawing, so the lines are sorted by
// their rounded middles and compared only within a group that shares one.
std::vector<bool> cornerMarks(const std::vector<LineShape>& lines) {
  std::vector<bool> marks(lines.size(), false);
  // The lines by their middles, rounded to the tolerance; in each group in their order.
  struct Middle {
    long long x;
    long long y;
    std::size_t line;
  };
  std::vector<Middle> middles;
  middles.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const LineShape& line = lines[i];
    const double mx = (line.from.x + line.to.x) / 2;
    const double my = (line.from.y + line.to.y) / 2;
    middles.push_back({std::llround(mx / kTolerance), std::llround(my / kTolerance), i});
  }
  // Sorting brings equal middles next to each other, which the group scan below relies on; the
  // line's index as the last key makes the order definite.
  std::sort(middles.begin(), middles.end(), [](const Middle& a, const Middle& b) {
    return std::tie(a.x, a.y, a.line) < std::tie(b.x, b.y, b.line);
  });
  // Each round takes one group, from start up to but not including end, and the next round starts
  // at that end.
  for (std::size_t start = 0, end = 0; start < middles.size(); start = end) {
    end = start + 1;
    while (end < middles.size() && middles[end].x == middles[start].x &&
           middles[end].y == middles[start].y) {
      ++end;
    }
    // A middle shared by many lines holds no marks: a mark is a lone cross.
    if (end - start > 16) continue;
    // With at most 16 lines left in a group, this compares no more than 120 pairs.
    for (std::size_t a = start; a < end; ++a) {
      for (std::size_t b = a + 1; b < end; ++b) {
        const LineShape& p = lines[middles[a].line];
        const LineShape& q = lines[middles[b].line];
        const double px = p.to.x - p.from.x, py = p.to.y - p.from.y;
        const double qx = q.to.x - q.from.x, qy = q.to.y - q.from.y;
        const double lengthP = std::hypot(px, py), lengthQ = std::hypot(qx, qy);
        // The dot product divided by p's length is how far q reaches along p, a length that can be
        // held against the tolerance; near 0 means perpendicular. Strokes -2,0 to 2,0 and 0,-2 to
        // 0,2 give lengths 4 and 4 and a reach of 0, so both are marks. The test of lengthP comes
        // first to keep the division from zero.
        if (lengthP > 0 && near(lengthP, lengthQ) && near((px * qx + py * qy) / lengthP, 0)) {
          marks[middles[a].line] = true;
          marks[middles[b].line] = true;
        }
      }
    }
  }
  return marks;
}

std::vector<bool> cornerMarks(const Drawing& drawing) {
  std::vector<LineShape> lines;
  std::vector<std::size_t> lineShapes;
  for (std::size_t i = 0; i < drawing.shapes.size(); ++i) {
    if (const auto* line = std::get_if<LineShape>(&drawing.shapes[i].geometry)) {
      lines.push_back(*line);
      // lineShapes[j] is the place in the drawing of lines[j]; the two grow together so that the
      // marks can be carried back to the shapes.
      lineShapes.push_back(i);
    }
  }
  const std::vector<bool> lineMarks = cornerMarks(lines);
  // Shapes other than lines keep false.
  std::vector<bool> marks(drawing.shapes.size(), false);
  for (std::size_t i = 0; i < lines.size(); ++i) marks[lineShapes[i]] = lineMarks[i];
  return marks;
}

std::optional<Box> frameOf(const Shape& shape) {
  const auto* polyline = std::get_if<PolylineShape>(&shape.geometry);
  if (polyline == nullptr || !isWide(*polyline)) return std::nullopt;
  return rectangleOf(*polyline);
}

bool isFrame(const Shape& shape) { return frameOf(shape).has_value(); }

std::vector<Sheet> findSheets(const Drawing& drawing) {
  std::vector<Sheet> sheets;
  for (std::size_t i = 0; i < drawing.shapes.size(); ++i) {
    const auto* polyline = std::get_if<PolylineShape>(&drawing.shapes[i].geometry);
    if (polyline == nullptr || !isWide(*polyline)) continue;
    if (const std::optional<Box> frame = rectangleOf(*polyline)) {
      // The number stays 0 until the sheets are sorted, as it depends on the final order.
      sheets.push_back({0, *frame, i});
    }
  }
  // The sort is stable so that frames with equal bottoms stay in the script's order; sheetAt then
  // gives their band to the one drawn last.
  std::stable_sort(sheets.begin(), sheets.end(),
                   [](const Sheet& a, const Sheet& b) { return a.frame.minY < b.frame.minY; });
  for (std::size_t k = 0; k < sheets.size(); ++k) sheets[k].number = static_cast<int>(k) + 1;
  return sheets;
}

std::vector<SheetFinding> checkSheet(const std::vector<const Shape*>& shapes,
                                     const std::vector<bool>& marks, std::size_t frameShape,
                                     const Sheet& sheet) {
  struct Tally {
    SheetFinding finding;
    bool anyWhollyOutside = false;
  };
  // The map keeps its keys in the order of Side, so the findings come out right, left, above,
  // below.
  std::map<Side, Tally> tallies;
  const Box& frame = sheet.frame;
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    // `marks` and `shapes` run in parallel, so both must have the same length.
    if (marks[i] || i == frameShape) continue;
    const Shape& shape = *shapes[i];
    const Box box = shapeBox(shape);
    // How far the shape reaches past each edge, negative where it stays inside. For a frame from
    // 10,10 to 190,90 and a line from 180,50 to 200,50 these are 10, -170, -40 and -40, so it
    // counts on the right.
    const std::pair<Side, double> beyond[] = {{Side::Right, box.maxX - frame.maxX},
                                              {Side::Left, frame.minX - box.minX},
                                              {Side::Above, box.maxY - frame.maxY},
                                              {Side::Below, frame.minY - box.minY}};
    // On a tie max_element takes the first, so right goes before left, left before above and above
    // before below.
    const auto farthest =
        std::max_element(std::begin(beyond), std::end(beyond),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    // If even the farthest reach is within the tolerance, the shape is inside or on the edge.
    if (farthest->second <= kTolerance) continue;
    const Side side = farthest->first;
    // The shape is wholly outside when its nearer side is past the edge too. A circle at 100,95 of
    // radius 10 reaches 15 above a top at 90, but its lowest point, 85, is inside, so it crosses.
    const bool wholly = side == Side::Right   ? box.minX > frame.maxX + kTolerance
                        : side == Side::Left  ? box.maxX < frame.minX - kTolerance
                        : side == Side::Above ? box.minY > frame.maxY + kTolerance
                                              : box.maxY < frame.minY - kTolerance;
    Tally& tally = tallies[side];
    tally.finding.sheet = sheet.number;
    tally.finding.side = side;
    // One shape wholly outside decides the wording for the whole side, however many others cross
    // the edge.
    tally.anyWhollyOutside = tally.anyWhollyOutside || wholly;
    if (std::holds_alternative<LineShape>(shape.geometry)) ++tally.finding.lines;
    if (std::holds_alternative<PolylineShape>(shape.geometry)) ++tally.finding.polylines;
    if (std::holds_alternative<CircleShape>(shape.geometry)) ++tally.finding.circles;
    if (std::holds_alternative<TextShape>(shape.geometry)) ++tally.finding.texts;
  }
  std::vector<SheetFinding> findings;
  for (auto& [side, tally] : tallies) {
    tally.finding.crossingOnly = !tally.anyWhollyOutside;
    findings.push_back(tally.finding);
  }
  return findings;
}

std::vector<SheetFinding> checkSheets(const Drawing& drawing, const std::vector<Sheet>& sheets) {
  if (sheets.empty()) return {};
  // The marks are found in the whole drawing before it is divided, because the two strokes of a
  // cross can start in different bands.
  const std::vector<bool> marks = cornerMarks(drawing);
  std::vector<std::vector<const Shape*>> shapes(sheets.size());
  std::vector<std::vector<bool>> sheetMarks(sheets.size());
  // The largest index stands for no frame: it matches no shape in checkSheet, so none is skipped
  // there.
  std::vector<std::size_t> frames(sheets.size(), static_cast<std::size_t>(-1));
  ShapeStarts starts;
  for (std::size_t i = 0; i < drawing.shapes.size(); ++i) {
    // Every shape goes through starts.next, marks and frames included, so that continued lines get
    // the right start.
    const std::size_t k = sheetAt(sheets, starts.next(drawing.shapes[i]).y);
    // The size before the push is the place the frame is about to take in its sheet's list.
    if (i == sheets[k].frameShape) frames[k] = shapes[k].size();
    shapes[k].push_back(&drawing.shapes[i]);
    sheetMarks[k].push_back(marks[i]);
  }
  std::vector<SheetFinding> findings;
  for (std::size_t k = 0; k < sheets.size(); ++k) {
    const std::vector<SheetFinding> own = checkSheet(shapes[k], sheetMarks[k], frames[k], sheets[k]);
    findings.insert(findings.end(), own.begin(), own.end());
  }
  return findings;
}

std::string findingText(const SheetFinding& finding) {
  std::vector<std::string> parts;
  if (finding.lines > 0) parts.push_back(counted(finding.lines, "line", "lines"));
  if (finding.polylines > 0) parts.push_back(counted(finding.polylines, "polyline", "polylines"));
  if (finding.circles > 0) parts.push_back(counted(finding.circles, "circle", "circles"));
  if (finding.texts > 0) parts.push_back(counted(finding.texts, "text", "texts"));
  std::string what;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // The last part is joined with "and", the others with commas: "2 lines, 1 circle and 2 texts".
    if (i > 0) what += i + 1 == parts.size() ? " and " : ", ";
    what += parts[i];
  }
  // The verb follows the total over all kinds: 1 line "crosses", but 1 line and 1 circle "cross".
  const bool one = finding.lines + finding.polylines + finding.circles + finding.texts == 1;
  static const char* const sideNames[] = {"right", "left", "top", "bottom"};
  static const char* const beyondNames[] = {"right of", "left of", "above", "below"};
  // The value of Side indexes the four tables here, so their entries must keep the enum's order:
  // Right, Left, Above, Below.
  const int side = static_cast<int>(finding.side);
  std::string where;
  if (finding.crossingOnly) {
    where =
        std::string(one ? "crosses" : "cross") + " the " + sideNames[side] + " edge of the frame";
  } else {
    where = std::string(one ? "lies " : "lie ") + beyondNames[side] + " the frame";
  }
  static const char* const beyondHints[] = {
      "no station exactly on the sheet break?", "a chainage before the sheet's start?",
      "a level too high for the profile?", "a level far below the datum?"};
  static const char* const crossingHints[] = {
      "drawn too close to the sheet's end?", "drawn too close to the sheet's start?",
      "drawn too close to the frame's top?", "drawn too close to the frame's bottom?"};
  const char* hint = finding.crossingOnly ? crossingHints[side] : beyondHints[side];
  return "sheet " + std::to_string(finding.sheet) + ": " + what + " " + where + ": " + hint;
}

std::vector<Box> sheetPages(const Drawing& drawing, const std::vector<Sheet>& sheets) {
  const std::vector<bool> marks = cornerMarks(drawing);
  std::vector<Point> middles;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    if (!marks[i]) continue;
    // std::get would throw for another kind of shape, but cornerMarks sets marks for lines alone.
    const auto& line = std::get<LineShape>(drawing.shapes[i].geometry);
    middles.push_back({(line.from.x + line.to.x) / 2, (line.from.y + line.to.y) / 2});
  }
  return sheetPages(middles, sheets);
}

std::vector<Box> sheetPages(const std::vector<Point>& middles, const std::vector<Sheet>& sheets) {
  // The marks' middles, their x and their y each sorted, to find the nearest beyond each
  // edge of a frame.
  std::vector<double> xs, ys;
  for (const Point& middle : middles) {
    xs.push_back(middle.x);
    ys.push_back(middle.y);
  }
  std::sort(xs.begin(), xs.end());
  std::sort(ys.begin(), ys.end());
  // The largest value at or below `at`, and the smallest at or above it.
  const auto atOrBelow = [](const std::vector<double>& values, double at, double& value) {
    // When no value qualifies, `value` keeps what the caller put in it, which is how the sheet's
    // view remains as the fallback.
    const auto above = std::upper_bound(values.begin(), values.end(), at);
    if (above != values.begin()) value = *std::prev(above);
  };
  const auto atOrAbove = [](const std::vector<double>& values, double at, double& value) {
    const auto found = std::lower_bound(values.begin(), values.end(), at);
    if (found != values.end()) value = *found;
  };
  std::vector<Box> pages;
  for (std::size_t k = 0; k < sheets.size(); ++k) {
    const Box& frame = sheets[k].frame;
    Box page = sheetView(sheets, k);
    // The tolerance is added towards the inside of the frame, so that a mark lying on the edge
    // still counts despite rounding. For a frame from x 10 to 190 with marks at x 0 and 200, the
    // page runs from 0 to 200.
    atOrBelow(xs, frame.minX + kTolerance, page.minX);
    atOrAbove(xs, frame.maxX - kTolerance, page.maxX);
    atOrBelow(ys, frame.minY + kTolerance, page.minY);
    atOrAbove(ys, frame.maxY - kTolerance, page.maxY);
    pages.push_back(page);
  }
  return pages;
}

Box sheetView(const std::vector<Sheet>& sheets, std::size_t index) {
  double margin = 10;
  if (sheets.size() >= 2) {
    // The gap measured is the one above the sheet, or for the topmost sheet the one beneath it;
    // index - 1 is valid there because there are at least two sheets.
    const std::size_t below = index + 1 < sheets.size() ? index : index - 1;
    // Frames that overlap give a negative gap, which counts as 0 so that the view does not shrink
    // into the frame.
    margin = std::max(0.0, (sheets[below + 1].frame.minY - sheets[below].frame.maxY) / 2);
  }
  Box view = sheets[index].frame;
  view.minX -= margin, view.minY -= margin, view.maxX += margin, view.maxY += margin;
  return view;
}
