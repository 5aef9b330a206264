// The legibility check of the texts, with the extents of their glyphs.
#include "preview/legibility.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>
#include <unordered_map>

#include "preview/number_text.h"
#include "preview/text_layout.h"

namespace {

// Overlaps and crossings smaller than this are touches, not faults.
constexpr double kClear = 0.05;

using Outline = std::array<Point, 4>;

// How far two convex outlines overlap along the axis where they overlap least: the
// separating-axis test; not above 0 when they are apart.
double overlapDepth(const Outline& a, const Outline& b) {
  double least = 1e300;
  for (const Outline* shape : {&a, &b}) {
    for (int i = 0; i < 4; ++i) {
      const Point p = (*shape)[i], q = (*shape)[(i + 1) % 4];
      double nx = -(q.y - p.y), ny = q.x - p.x;
      const double length = std::hypot(nx, ny);
      if (length == 0) continue;
      nx /= length, ny /= length;
      double minA = 1e300, maxA = -1e300, minB = 1e300, maxB = -1e300;
      for (const Point& v : a) {
        const double d = v.x * nx + v.y * ny;
        minA = std::min(minA, d), maxA = std::max(maxA, d);
      }
      for (const Point& v : b) {
        const double d = v.x * nx + v.y * ny;
        minB = std::min(minB, d), maxB = std::max(maxB, d);
      }
      least = std::min(least, std::min(maxA, maxB) - std::max(minA, minB));
    }
  }
  return least;
}

Box boxOf(const Outline& outline) {
  Box box;
  for (const Point& p : outline) addPoint(box, p);
  return box;
}

// The part of the line y = at that runs through the outline, as [from, to]; empty
// (from > to) when the line misses it or only grazes it.
std::pair<double, double> sliceAt(const Outline& outline, double at) {
  double from = 1e300, to = -1e300;
  for (int i = 0; i < 4; ++i) {
    const Point p = outline[i], q = outline[(i + 1) % 4];
    if ((p.y - at) * (q.y - at) > 0 || p.y == q.y) continue;
    const double x = p.x + (at - p.y) / (q.y - p.y) * (q.x - p.x);
    from = std::min(from, x), to = std::max(to, x);
  }
  return {from, to};
}

struct RowLine {
  double y;
  double from;
  double to;
};

struct PlacedText {
  const TextShape* text;
  Outline outline;
  Box box;
  int sheet;  // index into the sheets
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

std::string counted(int count) { return std::to_string(count) + (count == 1 ? " text" : " texts"); }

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

// A cell of the grids that find texts near each other: the grid of cells 2^level wide,
// and the cell's column and row in it.
struct Cell {
  int level;
  long long column;
  long long row;
  bool operator==(const Cell&) const = default;
};
struct CellHash {
  std::size_t operator()(const Cell& c) const {
    return (static_cast<std::size_t>(c.column) * 1000003 ^ static_cast<std::size_t>(c.row)) *
               31 +
           static_cast<std::size_t>(c.level);
  }
};

// The level of the grid a box goes in: its cells at least as wide as the box's larger
// side, so that it touches at most four of them, and fine enough no more than that a
// cell's column and row stay well inside a long long.
int levelOf(const Box& box) {
  const double side = std::max({box.maxX - box.minX, box.maxY - box.minY, 1e-6});
  const double far = std::max({std::fabs(box.minX), std::fabs(box.maxX), std::fabs(box.minY),
                               std::fabs(box.maxY), 1.0});
  return std::max(std::ilogb(side) + 1, std::ilogb(far) - 50);
}

// Calls visit with every cell of that level the box touches.
template <typename Visit>
void forEachCell(const Box& box, int level, Visit&& visit) {
  const double cell = std::ldexp(1.0, level);
  const auto index = [&](double at) { return static_cast<long long>(std::floor(at / cell)); };
  for (long long column = index(box.minX); column <= index(box.maxX); ++column) {
    for (long long row = index(box.minY); row <= index(box.maxY); ++row) {
      visit(Cell{level, column, row});
    }
  }
}

}  // namespace

std::vector<LegibilityFinding> checkLegibility(const Drawing& drawing,
                                               const std::vector<Sheet>& sheets,
                                               const StrokeFont* font) {
  if (sheets.empty()) return {};
  auto sheetOf = [&](double y) { return static_cast<int>(sheetAt(sheets, y)); };
  std::vector<PlacedText> texts;
  std::vector<std::vector<RowLine>> rows(sheets.size());
  const std::vector<bool> marks = cornerMarks(drawing);
  for (std::size_t i = 0; i < drawing.shapes.size(); ++i) {
    const Shape& shape = drawing.shapes[i];
    if (const auto* text = std::get_if<TextShape>(&shape.geometry)) {
      const TextLayout layout = layoutText(*text, font);
      if (layout.blank) continue;
      texts.push_back({text, layout.outline, boxOf(layout.outline), sheetOf(text->at.y)});
    } else if (const auto* line = std::get_if<LineShape>(&shape.geometry)) {
      if (marks[i] || std::fabs(line->from.y - line->to.y) > 1e-6 || line->from.x == line->to.x) {
        continue;
      }
      const int k = sheetOf(line->from.y);
      const Box& frame = sheets[k].frame;
      if (line->from.y <= frame.minY || line->from.y >= frame.maxY) continue;
      rows[k].push_back({line->from.y, std::min(line->from.x, line->to.x),
                                             std::max(line->from.x, line->to.x)});
    }
  }
  // The row lines start where the table does: at the least x a horizontal line starts.
  for (std::vector<RowLine>& sheetRows : rows) {
    double left = 1e300;
    for (const RowLine& row : sheetRows) left = std::min(left, row.from);
    std::erase_if(sheetRows, [&](const RowLine& row) { return row.from > left + 1e-3; });
    std::sort(sheetRows.begin(), sheetRows.end(),
              [](const RowLine& a, const RowLine& b) { return a.y < b.y; });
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

  // Overlaps. The same text written twice at one place is one text: the first of its
  // copies stands for the others. Each other text lies in the grid of its level; it looks
  // for an overlap in the cells its box touches there, where the first it finds will do
  // (the other text looks for itself), and in the coarser grids, where it tells every
  // text it overlaps that has found none yet, as those do not look in finer grids.
  std::unordered_map<const TextShape*, std::size_t, TextHash, TextEqual> firstCopy;
  std::vector<std::size_t> copyOf(texts.size());
  std::vector<int> levels(texts.size());
  std::unordered_map<Cell, std::vector<std::size_t>, CellHash> grid;
  std::vector<int> usedLevels;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    copyOf[i] = firstCopy.emplace(texts[i].text, i).first->second;
    if (copyOf[i] != i) continue;
    levels[i] = levelOf(texts[i].box);
    usedLevels.push_back(levels[i]);
    forEachCell(texts[i].box, levels[i], [&](const Cell& cell) { grid[cell].push_back(i); });
  }
  std::sort(usedLevels.begin(), usedLevels.end());
  usedLevels.erase(std::unique(usedLevels.begin(), usedLevels.end()), usedLevels.end());
  std::vector<std::size_t> seenBy(texts.size(), texts.size());
  std::vector<std::size_t> partner(texts.size(), texts.size());
  const auto overlap = [&](std::size_t i, std::size_t j) {
    if (j == i || seenBy[j] == i || texts[j].sheet != texts[i].sheet) return false;
    seenBy[j] = i;
    const Box& b = texts[i].box;
    const Box& c = texts[j].box;
    if (c.minX > b.maxX || c.maxX < b.minX || c.minY > b.maxY || c.maxY < b.minY) return false;
    return overlapDepth(texts[i].outline, texts[j].outline) > kClear;
  };
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (copyOf[i] != i) continue;
    for (auto level = std::lower_bound(usedLevels.begin(), usedLevels.end(), levels[i]);
         level != usedLevels.end(); ++level) {
      const bool own = *level == levels[i];
      forEachCell(texts[i].box, *level, [&](const Cell& cell) {
        const auto found = grid.find(cell);
        if (found == grid.end()) return;
        for (const std::size_t j : found->second) {
          if (own && partner[i] != texts.size()) return;
          if (!own && partner[i] != texts.size() && partner[j] != texts.size()) continue;
          if (!overlap(i, j)) continue;
          if (partner[i] == texts.size()) partner[i] = j;
          if (partner[j] == texts.size()) partner[j] = i;
        }
      });
    }
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::size_t found = partner[copyOf[i]];
    if (found != texts.size()) {
      note(texts[i], Illegible::Overlap, 0, Side::Right, 0, texts[found].text->text);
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

  std::vector<LegibilityFinding> findings;
  for (const auto& [key, finding] : groups) findings.push_back(finding);
  return findings;
}

std::string legibilityText(const LegibilityFinding& f) {
  const bool one = f.texts == 1;
  std::string line = "sheet " + std::to_string(f.sheet) + ": " + counted(f.texts) +
                     " of height " + numberText(f.height) + " at " + numberText(f.rotation) +
                     " degrees ";
  const std::string first = (one ? "\"" : "first \"") + f.example + "\" at " +
                            numberText(f.exampleAt.x) + "," + numberText(f.exampleAt.y);
  switch (f.kind) {
    case Illegible::Overlap:
      return line + (one ? "overlaps" : "overlap") + " other texts, " + first + " over \"" +
             f.other + "\": a smaller text height, or more room between the texts?";
    case Illegible::RowLine:
      line += std::string(one ? "crosses" : "cross") + " a table row line, " + first + ": " +
              (one ? "it spans " : "they span up to ") + mm(f.reach) + " mm";
      if (f.rowHeight > 0) line += " of rows " + mm(f.rowHeight) + " mm high";
      return line + ": a smaller text height or higher rows?";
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
