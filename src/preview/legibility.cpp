// The legibility check of the texts, with the extents of their glyphs.
#include "preview/legibility.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>
#include <unordered_map>

#include "preview/legibility_geometry.h"
#include "preview/number_text.h"
#include "preview/text_layout.h"

namespace {

using namespace legibility_geometry;

// No index: a text on no circle, a text no other overlaps.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

struct RowLine {
  double y;
  double from;
  double to;
};

// A sheet's table, when it has two row lines or more: its box, and the heights of its
// row lines and of the inner lines of its caption boxes, from the bottom.
struct Table {
  bool known = false;
  Box box;
  std::vector<double> grid;
  Box texts;  // the outlines of the texts in it, together
};

bool onGrid(const Table& table, double y) {
  const auto above = std::lower_bound(table.grid.begin(), table.grid.end(), y);
  return (above != table.grid.end() && same(*above, y)) ||
         (above != table.grid.begin() && same(*(above - 1), y));
}

bool halfwayOnGrid(const Table& table, double y) {
  const auto above = std::upper_bound(table.grid.begin(), table.grid.end(), y);
  return above != table.grid.begin() && above != table.grid.end() &&
         same((*(above - 1) + *above) / 2, y);
}

// Whether the segment is one of the table's own lines: inside it and level on a grid
// line or halfway between two, or upright from one grid line to another or with its
// middle on one.
bool tableOwn(const Table& table, Point p, Point q) {
  const Box& b = table.box;
  const auto inside = [](double v, double from, double to) {
    return (v >= from || same(v, from)) && (v <= to || same(v, to));
  };
  if (!inside(p.x, b.minX, b.maxX) || !inside(q.x, b.minX, b.maxX) ||
      !inside(p.y, b.minY, b.maxY) || !inside(q.y, b.minY, b.maxY)) {
    return false;
  }
  if (p.y == q.y) return onGrid(table, p.y) || halfwayOnGrid(table, p.y);
  if (p.x == q.x) {
    return (onGrid(table, p.y) && onGrid(table, q.y)) || onGrid(table, (p.y + q.y) / 2);
  }
  return false;
}

struct PlacedText {
  const TextShape* text;
  Outline outline;
  Box box;
  int sheet;  // index into the sheets
};

// A circle inside a sheet's frame and outside its table: the sheet's number and title.
struct SheetCircle {
  Point centre;
  double radius;
  int sheet;
};

// The same text written twice at the same place prints as one.
bool sameText(const TextShape& a, const TextShape& b) {
  return a.text == b.text && a.at.x == b.at.x && a.at.y == b.at.y && a.height == b.height &&
         a.rotation == b.rotation && a.justification == b.justification &&
         a.widthFactor == b.widthFactor && a.obliqueAngle == b.obliqueAngle &&
         a.backwards == b.backwards && a.upsideDown == b.upsideDown;
}

std::string mm(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  std::string shown = text;
  if (shown.ends_with(".0")) shown.resize(shown.size() - 2);
  return shown;
}

std::string counted(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string counted(int count) { return counted(count, "text", "texts"); }

std::string pointText(Point p) { return numberText(p.x) + "," + numberText(p.y); }

// A hash of the fields sameText compares.
struct TextHash {
  std::size_t operator()(const TextShape* t) const {
    std::size_t hash = std::hash<std::string>()(t->text);
    for (const double value : {t->at.x, t->at.y, t->height, t->rotation}) {
      hash = hash * 1000003 ^ std::hash<double>()(value);
    }
    return hash;
  }
};
struct TextEqual {
  bool operator()(const TextShape* a, const TextShape* b) const { return sameText(*a, *b); }
};

// The legibility check of the shapes (each on the sheet whose band holds its start, in
// their order), `marks` telling their corner marks.
std::vector<LegibilityFinding> legibilityOf(const std::vector<const Shape*>& shapes,
                                            const std::vector<bool>& marks,
                                            const std::vector<Sheet>& sheets,
                                            const StrokeFont* font) {
  std::vector<PlacedText> texts;
  std::vector<std::vector<RowLine>> levelLines(sheets.size());  // inside the frame
  std::vector<SheetCircle> circles;
  ShapeStarts starts;
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    const Shape& shape = *shapes[i];
    const int k = static_cast<int>(sheetAt(sheets, starts.next(shape).y));
    const Box& frame = sheets[k].frame;
    if (const auto* text = std::get_if<TextShape>(&shape.geometry)) {
      const TextLayout layout = layoutText(*text, font, LayoutDetail::Outline);
      if (layout.blank) continue;
      texts.push_back({text, layout.outline, boxOf(layout.outline), k});
    } else if (const auto* line = std::get_if<LineShape>(&shape.geometry)) {
      if (marks[i] || std::fabs(line->from.y - line->to.y) > 1e-6 || line->from.x == line->to.x) {
        continue;
      }
      if (line->from.y <= frame.minY || line->from.y >= frame.maxY) continue;
      levelLines[k].push_back({line->from.y, std::min(line->from.x, line->to.x),
                               std::max(line->from.x, line->to.x)});
    } else if (const auto* circle = std::get_if<CircleShape>(&shape.geometry)) {
      const Point c = circle->centre;
      if (c.x > frame.minX && c.x < frame.maxX && c.y > frame.minY && c.y < frame.maxY) {
        circles.push_back({c, circle->radius, k});
      }
    }
  }
  // The row lines start where the table does: at the least x a level line starts.
  std::vector<std::vector<RowLine>> rows(sheets.size());
  std::vector<Table> tables(sheets.size());
  for (std::size_t k = 0; k < sheets.size(); ++k) {
    double left = 1e300;
    for (const RowLine& level : levelLines[k]) left = std::min(left, level.from);
    for (const RowLine& level : levelLines[k]) {
      if (level.from <= left + 1e-3) rows[k].push_back(level);
    }
    std::sort(rows[k].begin(), rows[k].end(),
              [](const RowLine& a, const RowLine& b) { return a.y < b.y; });
    if (rows[k].size() < 2) continue;
    Table& table = tables[k];
    table.known = true;
    addPoint(table.box, {left, rows[k].front().y});
    for (const RowLine& row : rows[k]) addPoint(table.box, {row.to, row.y});
    for (const RowLine& level : levelLines[k]) {
      if (same(level.to, table.box.maxX) && level.y >= table.box.minY &&
          level.y <= table.box.maxY) {
        table.grid.push_back(level.y);
      }
    }
    std::sort(table.grid.begin(), table.grid.end());
  }
  // The circles in a table are its slope markers.
  std::erase_if(circles, [&](const SheetCircle& c) {
    const Box& b = tables[c.sheet].box;
    return tables[c.sheet].known && c.centre.x >= b.minX && c.centre.x <= b.maxX &&
           c.centre.y >= b.minY && c.centre.y <= b.maxY;
  });
  std::vector<bool> inTable(texts.size(), false);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    Table& table = tables[texts[i].sheet];
    const Point at = texts[i].text->at;
    if (!table.known || at.x < table.box.minX || at.x > table.box.maxX ||
        at.y <= table.box.minY || at.y >= table.box.maxY) {
      continue;
    }
    inTable[i] = true;
    addPoint(table.texts, {texts[i].box.minX, texts[i].box.minY});
    addPoint(table.texts, {texts[i].box.maxX, texts[i].box.maxY});
  }

  using Key = std::tuple<int, int, double, double, double, int>;
  std::map<Key, LegibilityFinding> groups;
  auto note = [&](const PlacedText& t, Illegible kind, double rowHeight, Side side, double reach,
                  const std::string& other) {
    const Key key{t.sheet, static_cast<int>(kind), t.text->height, t.text->rotation, rowHeight,
                  static_cast<int>(side)};
    LegibilityFinding& f = groups[key];
    if (f.texts == 0) {
      f.sheet = sheets[t.sheet].number;
      f.kind = kind;
      f.height = t.text->height;
      f.rotation = t.text->rotation;
      f.rowHeight = rowHeight;
      f.side = side;
      f.example = t.text->text;
      f.exampleAt = t.text->at;
      f.other = other;
    }
    ++f.texts;
    f.reach = std::max(f.reach, reach);
  };

  // The grid of the texts. The same text written twice at one place is one text: the
  // first of its copies stands for the others, and only it is filed, in the grid of its
  // level.
  std::unordered_map<const TextShape*, std::size_t, TextHash, TextEqual> firstCopy;
  std::vector<std::size_t> copyOf(texts.size());
  std::vector<std::size_t> copies(texts.size(), 0);  // of a first copy, itself included
  std::vector<int> levels(texts.size());
  LevelGrid grid;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    copyOf[i] = firstCopy.emplace(texts[i].text, i).first->second;
    ++copies[copyOf[i]];
    if (copyOf[i] == i) levels[i] = grid.add(i, texts[i].box);
  }
  grid.finish();

  // Calls visit(t, c) once for each text t (a first copy) and circle c of one sheet whose
  // boxes meet, the circles' boxes being `around`: a circle looks for the texts in the
  // grids of its own level and coarser, a text for the circles in coarser grids.
  const auto nearCircles = [&](const std::vector<Box>& around, auto&& visit) {
    LevelGrid circleGrid;
    std::vector<int> circleLevels(around.size());
    for (std::size_t c = 0; c < around.size(); ++c) circleLevels[c] = circleGrid.add(c, around[c]);
    circleGrid.finish();
    std::vector<std::size_t> textSeen(texts.size(), kNone), circleSeen(around.size(), kNone);
    const auto pair = [&](std::size_t t, std::size_t c) {
      if (texts[t].sheet != circles[c].sheet || !meets(texts[t].box, around[c])) return;
      visit(t, c);
    };
    for (std::size_t c = 0; c < around.size(); ++c) {
      grid.near(around[c], circleLevels[c], [&](std::size_t t) {
        if (textSeen[t] == c) return;
        textSeen[t] = c;
        pair(t, c);
      });
    }
    for (std::size_t t = 0; t < texts.size(); ++t) {
      if (copyOf[t] != t) continue;
      circleGrid.near(texts[t].box, levels[t] + 1, [&](std::size_t c) {
        if (circleSeen[c] == t) return;
        circleSeen[c] = t;
        pair(t, c);
      });
    }
  };
  std::vector<Box> around(circles.size());
  for (std::size_t c = 0; c < circles.size(); ++c) {
    const SheetCircle& circle = circles[c];
    addPoint(around[c], {circle.centre.x - circle.radius, circle.centre.y - circle.radius});
    addPoint(around[c], {circle.centre.x + circle.radius, circle.centre.y + circle.radius});
  }

  // The texts written on each sheet circle: inside it, straight above or below its
  // centre (on the last such circle, should circles share them).
  std::vector<std::size_t> circleOf(texts.size(), kNone);
  nearCircles(around, [&](std::size_t t, std::size_t c) {
    const SheetCircle& circle = circles[c];
    const Point at = texts[t].text->at;
    if (same(at.x, circle.centre.x) &&
        std::hypot(at.x - circle.centre.x, at.y - circle.centre.y) < circle.radius &&
        (circleOf[t] == kNone || c > circleOf[t])) {
      circleOf[t] = c;
    }
  });

  // Overlaps. Each first copy looks for an overlap in the cells its box touches in its
  // own grid, where the first it finds will do (the other text looks for itself), and in
  // the coarser grids, where it tells every text it overlaps that has found none yet, as
  // those do not look in finer grids. A text over one written on a circle is over the
  // circle, which is looked at below.
  std::vector<std::size_t> seenBy(texts.size(), kNone);
  std::vector<std::size_t> partner(texts.size(), kNone);
  const auto overlap = [&](std::size_t i, std::size_t j) {
    if (j == i || seenBy[j] == i || texts[j].sheet != texts[i].sheet) return false;
    seenBy[j] = i;
    if ((circleOf[i] == kNone) != (circleOf[j] == kNone)) return false;
    if (!meets(texts[i].box, texts[j].box)) return false;
    return overlapDepth(texts[i].outline, texts[j].outline) > kClear;
  };
  const std::vector<int>& usedLevels = grid.levels();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (copyOf[i] != i) continue;
    for (auto level = std::lower_bound(usedLevels.begin(), usedLevels.end(), levels[i]);
         level != usedLevels.end(); ++level) {
      const bool own = *level == levels[i];
      forEachCell(texts[i].box, *level, [&](const Cell& cell) {
        const std::vector<std::size_t>* found = grid.in(cell);
        if (found == nullptr) return;
        for (const std::size_t j : *found) {
          if (own && partner[i] != kNone) return;
          if (!own && partner[i] != kNone && partner[j] != kNone) continue;
          if (!overlap(i, j)) continue;
          if (partner[i] == kNone) partner[i] = j;
          if (partner[j] == kNone) partner[j] = i;
        }
      });
    }
  }

  // Texts over a circle's outline or inside it, or over one of its texts (of a text on
  // no circle: two circles' texts over each other are an overlap). A circle's texts
  // reach past it when its title is longer than it.
  std::vector<std::vector<std::size_t>> circleTexts(circles.size());
  for (std::size_t t = 0; t < texts.size(); ++t) {
    if (copyOf[t] != t || circleOf[t] == kNone) continue;
    circleTexts[circleOf[t]].push_back(t);
    addPoint(around[circleOf[t]], {texts[t].box.minX, texts[t].box.minY});
    addPoint(around[circleOf[t]], {texts[t].box.maxX, texts[t].box.maxY});
  }
  std::vector<bool> onCircle(texts.size(), false);
  std::vector<std::size_t> overCircle(texts.size(), kNone);  // the circle's text, or kNone
  nearCircles(around, [&](std::size_t t, std::size_t c) {
    if (circleOf[t] == c) return;
    const SheetCircle& circle = circles[c];
    if (distanceTo(texts[t].outline, circle.centre) < circle.radius - kClear) onCircle[t] = true;
    if (circleOf[t] != kNone) return;
    for (const std::size_t own : circleTexts[c]) {
      if (own >= overCircle[t]) break;
      if (meets(texts[t].box, texts[own].box) &&
          overlapDepth(texts[t].outline, texts[own].outline) > kClear) {
        onCircle[t] = true;
        overCircle[t] = own;
        break;
      }
    }
  });

  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::size_t first = copyOf[i];
    if (partner[first] != kNone) {
      note(texts[i], Illegible::Overlap, 0, Side::Right, 0, texts[partner[first]].text->text);
    }
    if (onCircle[first]) {
      note(texts[i], Illegible::Circle, 0, Side::Right, 0,
           overCircle[first] == kNone ? "" : texts[overCircle[first]].text->text);
    }
  }

  for (const PlacedText& t : texts) {
    // Row lines through the text.
    const std::vector<RowLine>& sheetRows = rows[t.sheet];
    const auto byHeight = [](const RowLine& row, double y) { return row.y < y; };
    for (auto line = std::lower_bound(sheetRows.begin(), sheetRows.end(), t.box.minY, byHeight);
         line != sheetRows.end() && line->y < t.box.maxY - kClear; ++line) {
      const RowLine& row = *line;
      if (row.y <= t.box.minY + kClear) continue;
      const auto [from, to] = sliceAt(t.outline, row.y);
      if (std::min(to, row.to) - std::max(from, row.from) <= kClear) continue;
      // The nearest row lines below and above the text's point that reach it.
      double below = -1e300, above = 1e300;
      const auto split = std::upper_bound(
          sheetRows.begin(), sheetRows.end(), t.text->at.y,
          [](double y, const RowLine& r) { return y < r.y; });
      const auto reaches = [&](const RowLine& r) {
        return r.from <= t.text->at.x && r.to >= t.text->at.x;
      };
      for (auto r = split; r != sheetRows.begin();) {
        if (reaches(*--r)) {
          below = r->y;
          break;
        }
      }
      for (auto r = split; r != sheetRows.end(); ++r) {
        if (reaches(*r)) {
          above = r->y;
          break;
        }
      }
      const double rowHeight = below > -1e300 && above < 1e300 ? above - below : 0;
      note(t, Illegible::RowLine, rowHeight, Side::Right, t.box.maxY - t.box.minY, "");
      break;
    }
    // Glyphs past the frame of a text whose point lies inside it.
    const Box& frame = sheets[t.sheet].frame;
    const Point at = t.text->at;
    if (at.x < frame.minX || at.x > frame.maxX || at.y < frame.minY || at.y > frame.maxY) continue;
    const std::pair<Side, double> beyond[] = {{Side::Right, t.box.maxX - frame.maxX},
                                              {Side::Left, frame.minX - t.box.minX},
                                              {Side::Above, t.box.maxY - frame.maxY},
                                              {Side::Below, frame.minY - t.box.minY}};
    const auto farthest =
        std::max_element(std::begin(beyond), std::end(beyond),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    if (farthest->second > kClear) {
      note(t, Illegible::Frame, 0, farthest->first, farthest->second, "");
    }
  }

  // Lines and polylines through the texts of their sheet's table, but for the table's
  // own lines and the frames. The example is the first such shape and the first text
  // of the drawing it crosses. A segment looks for the texts of each level of its
  // table's grid along the cells it passes, or through those texts one by one where
  // they are fewer than the cells. A text less than 2 kClear across cannot be run
  // through.
  struct TableLevel {
    Box box;  // round the texts, grown by kClear
    std::vector<std::size_t> texts;
  };
  std::vector<std::map<int, TableLevel>> tableLevels(sheets.size());
  for (std::size_t j = 0; j < texts.size(); ++j) {
    if (!inTable[j] || copyOf[j] != j) continue;
    const Box& b = texts[j].box;
    if (std::min(b.maxX - b.minX, b.maxY - b.minY) < 2 * kClear) continue;
    TableLevel& at = tableLevels[texts[j].sheet][levels[j]];
    addPoint(at.box, {texts[j].box.minX - kClear, texts[j].box.minY - kClear});
    addPoint(at.box, {texts[j].box.maxX + kClear, texts[j].box.maxY + kClear});
    at.texts.push_back(j);
  }
  std::vector<bool> crossed(texts.size(), false);
  std::vector<std::size_t> lineSeen(texts.size(), kNone);
  std::size_t lookUps = 0;
  std::vector<LegibilityFinding> throughTable(sheets.size());
  std::vector<std::size_t> exampleShape(sheets.size(), kNone), exampleText(sheets.size(), kNone);
  ShapeStarts lineStarts;
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    const Shape& shape = *shapes[i];
    const std::size_t k = sheetAt(sheets, lineStarts.next(shape).y);
    const Table& table = tables[k];
    if (!table.known || table.texts.empty || marks[i] || isFrame(shape)) continue;
    const auto* line = std::get_if<LineShape>(&shape.geometry);
    const auto* polyline = std::get_if<PolylineShape>(&shape.geometry);
    if (line == nullptr && (polyline == nullptr || polyline->vertices.size() < 2)) continue;
    if (line != nullptr && tableOwn(table, line->from, line->to)) continue;
    LegibilityFinding& f = throughTable[k];
    bool crosses = false;
    const std::size_t segments = line != nullptr ? 1 : polyline->vertices.size() - 1;
    for (std::size_t s = 0; s < segments; ++s) {
      const Point p = line != nullptr ? line->from : polyline->vertices[s].at;
      const Point q = line != nullptr ? line->to : polyline->vertices[s + 1].at;
      Box reach;
      addPoint(reach, {std::min(p.x, q.x) - kClear, std::min(p.y, q.y) - kClear});
      addPoint(reach, {std::max(p.x, q.x) + kClear, std::max(p.y, q.y) + kClear});
      if (!meets(reach, table.texts)) continue;
      const auto through = [&](std::size_t j) {
        if (!meets(reach, texts[j].box) || !runsInside(texts[j].outline, p, q)) return;
        crosses = true;
        if (!crossed[j]) f.texts += static_cast<int>(copies[j]);
        crossed[j] = true;
        if (exampleShape[k] == kNone) exampleShape[k] = i;
        if (exampleShape[k] == i && (exampleText[k] == kNone || j < exampleText[k])) {
          exampleText[k] = j;
          f.lineFrom = p;
          f.lineTo = q;
        }
      };
      for (const auto& [level, at] : tableLevels[k]) {
        Point from = p, to = q;
        if (!cutToBox(at.box, from, to)) continue;
        if (cellsAlong(from, to, level) > static_cast<double>(at.texts.size())) {
          for (const std::size_t j : at.texts) through(j);
          continue;
        }
        const std::size_t lookUp = lookUps++;
        forEachCellAlong(from, to, level, [&](const Cell& cell) {
          const std::vector<std::size_t>* found = grid.in(cell);
          if (found == nullptr) return;
          for (const std::size_t j : *found) {
            if (lineSeen[j] == lookUp) continue;
            lineSeen[j] = lookUp;
            if (inTable[j] && static_cast<std::size_t>(texts[j].sheet) == k) through(j);
          }
        });
      }
    }
    if (!crosses) continue;
    ++(line != nullptr ? f.lines : f.polylines);
    if (exampleShape[k] != i) continue;
    f.sheet = sheets[k].number;
    f.kind = Illegible::Line;
    f.example = texts[exampleText[k]].text->text;
    f.exampleAt = texts[exampleText[k]].text->at;
    f.examplePolyline = polyline != nullptr;
  }
  for (std::size_t k = 0; k < sheets.size(); ++k) {
    if (exampleShape[k] != kNone) {
      groups[{static_cast<int>(k), static_cast<int>(Illegible::Line), 0, 0, 0, 0}] =
          throughTable[k];
    }
  }

  std::vector<LegibilityFinding> findings;
  for (const auto& [key, finding] : groups) findings.push_back(finding);
  return findings;
}

}  // namespace

std::vector<LegibilityFinding> checkLegibility(const Drawing& drawing,
                                               const std::vector<Sheet>& sheets,
                                               const StrokeFont* font) {
  if (sheets.empty()) return {};
  std::vector<const Shape*> shapes;
  shapes.reserve(drawing.shapes.size());
  for (const Shape& shape : drawing.shapes) shapes.push_back(&shape);
  return legibilityOf(shapes, cornerMarks(drawing), sheets, font);
}

std::vector<LegibilityFinding> checkSheetLegibility(const std::vector<const Shape*>& shapes,
                                                    const std::vector<bool>& marks,
                                                    const std::vector<Sheet>& sheets,
                                                    std::size_t sheet, const StrokeFont* font) {
  // The sheet alone: every shape given is on it.
  return legibilityOf(shapes, marks, {sheets[sheet]}, font);
}

std::string legibilityText(const LegibilityFinding& f) {
  const bool one = f.texts == 1;
  const std::string sheet = "sheet " + std::to_string(f.sheet) + ": ";
  if (f.kind == Illegible::Line) {
    std::string shapes;
    if (f.lines > 0) shapes = counted(f.lines, "line", "lines");
    if (f.lines > 0 && f.polylines > 0) shapes += " and ";
    if (f.polylines > 0) shapes += counted(f.polylines, "polyline", "polylines");
    const bool single = f.lines + f.polylines == 1;
    return sheet + shapes + (single ? " runs" : " run") + " through " + counted(f.texts) +
           " of the table, " + (single ? "the " : "first the ") +
           (f.examplePolyline ? "polyline segment" : "line") + " from " + pointText(f.lineFrom) +
           " to " + pointText(f.lineTo) + " through \"" + f.example + "\" at " +
           pointText(f.exampleAt) + ": a level far below the datum?";
  }
  std::string line = sheet + counted(f.texts) + " of height " + numberText(f.height) + " at " +
                     numberText(f.rotation) + " degrees ";
  const std::string first =
      (one ? "\"" : "first \"") + f.example + "\" at " + pointText(f.exampleAt);
  switch (f.kind) {
    case Illegible::Overlap:
      return line + (one ? "overlaps" : "overlap") + " other texts, " + first + " over \"" +
             f.other + "\": a smaller text height, or more room between the texts?";
    case Illegible::Circle:
      return line + (one ? "overlaps" : "overlap") + " the sheet circle, " + first +
             (f.other.empty() ? "" : " over \"" + f.other + "\"") +
             ": remarks near a sheet's end often reach it: a shorter remark, or its station "
             "farther from the end?";
    case Illegible::RowLine:
      line += std::string(one ? "crosses" : "cross") + " a table row line, " + first + ": " +
              (one ? "it spans " : "they span up to ") + mm(f.reach) + " mm";
      if (f.rowHeight > 0) line += " of rows " + mm(f.rowHeight) + " mm high";
      return line + ": a smaller text height or higher rows?";
    case Illegible::Line:
      break;
    case Illegible::Frame: {
      static const char* const edges[] = {"right", "left", "top", "bottom"};
      return line + (one ? "reaches" : "reach") + " past the " +
             edges[static_cast<int>(f.side)] + " edge of the frame, " + first + ": " +
             (one ? "by " : "by up to ") + mm(f.reach) +
             " mm: a shorter text, a smaller height, or a point farther from the edge?";
    }
  }
  return line;
}
