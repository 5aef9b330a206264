// The geometry of the legibility check: text outlines, how deep they overlap and
// whether a line runs inside one, and the grids of many levels that find shapes
// near each other.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "preview/drawing.h"

namespace legibility_geometry {

// Overlaps and crossings smaller than this are touches, not faults.
constexpr double kClear = 0.05;

using Outline = std::array<Point, 4>;

// Coordinates that lsection computed alike: it writes seven digits, so far from 0 two
// of them may differ in the last.
inline bool same(double a, double b) {
  return std::fabs(a - b) <= 1e-3 + 5e-7 * std::max(std::fabs(a), std::fabs(b));
}

// How far two convex outlines overlap along the axis where they overlap least: the
// separating-axis test; not above 0 when they are apart.
// True when every edge of the outline runs along x or y and none has no length.
inline bool isUprightBox(const Outline& outline) {
  for (int i = 0; i < 4; ++i) {
    const Point p = outline[i], q = outline[(i + 1) % 4];
    if ((p.x != q.x) == (p.y != q.y)) return false;  // slanted, or no length
  }
  return true;
}

inline double overlapDepth(const Outline& a, const Outline& b) {
  if (isUprightBox(a) && isUprightBox(b)) {
    // The axes are x and y, along which the corners project to their coordinates: the
    // test below gives the overlap of the boxes, without a square root.
    const auto boxOfCorners = [](const Outline& outline) {
      Box box;
      for (const Point& corner : outline) addPoint(box, corner);
      return box;
    };
    const Box boxA = boxOfCorners(a), boxB = boxOfCorners(b);
    return std::min(std::min(boxA.maxX, boxB.maxX) - std::max(boxA.minX, boxB.minX),
                    std::min(boxA.maxY, boxB.maxY) - std::max(boxA.minY, boxB.minY));
  }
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

// Whether the segment from p to q runs more than kClear inside the convex outline: it
// meets the outline drawn kClear inside every edge (the segment clipped to each edge's
// side in turn).
inline bool runsInside(const Outline& outline, Point p, Point q) {
  double area = 0;
  for (int i = 0; i < 4; ++i) {
    const Point a = outline[i], b = outline[(i + 1) % 4];
    area += a.x * b.y - b.x * a.y;
  }
  if (area == 0) return false;
  const double turn = area > 0 ? 1 : -1;  // inward is left of the edges for a left turn
  double from = 0, to = 1;
  for (int i = 0; i < 4; ++i) {
    const Point a = outline[i], b = outline[(i + 1) % 4];
    double nx = -(b.y - a.y) * turn, ny = (b.x - a.x) * turn;
    const double length = std::hypot(nx, ny);
    if (length == 0) continue;
    nx /= length, ny /= length;
    // Inside this edge where (p - a + t (q - p)) . n >= kClear.
    const double start = (p.x - a.x) * nx + (p.y - a.y) * ny - kClear;
    const double along = (q.x - p.x) * nx + (q.y - p.y) * ny;
    if (along == 0) {
      if (start < 0) return false;
    } else if (along > 0) {
      from = std::max(from, -start / along);
    } else {
      to = std::min(to, -start / along);
    }
    if (from > to) return false;
  }
  return true;
}

// How far the point lies from the convex outline: 0 inside it.
inline double distanceTo(const Outline& outline, Point point) {
  double nearest = 1e300;
  bool left = false, right = false;
  for (int i = 0; i < 4; ++i) {
    const Point p = outline[i], q = outline[(i + 1) % 4];
    const double dx = q.x - p.x, dy = q.y - p.y;
    const double cross = dx * (point.y - p.y) - dy * (point.x - p.x);
    left = left || cross > 0, right = right || cross < 0;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((point.x - p.x) * dx + (point.y - p.y) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    nearest = std::min(nearest, std::hypot(point.x - (p.x + t * dx), point.y - (p.y + t * dy)));
  }
  return left && right ? nearest : 0;
}

inline Box boxOf(const Outline& outline) {
  Box box;
  for (const Point& p : outline) addPoint(box, p);
  return box;
}

inline bool meets(const Box& a, const Box& b) {
  return !a.empty && !b.empty && a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY &&
         b.minY <= a.maxY;
}

// The part of the line y = at that runs through the outline, as [from, to]; empty
// (from > to) when the line misses it or only grazes it.
inline std::pair<double, double> sliceAt(const Outline& outline, double at) {
  double from = 1e300, to = -1e300;
  for (int i = 0; i < 4; ++i) {
    const Point p = outline[i], q = outline[(i + 1) % 4];
    if ((p.y - at) * (q.y - at) > 0 || p.y == q.y) continue;
    const double x = p.x + (at - p.y) / (q.y - p.y) * (q.x - p.x);
    from = std::min(from, x), to = std::max(to, x);
  }
  return {from, to};
}

// A cell of the grids that find texts and circles near each other: the grid of cells
// 2^level wide, and the cell's column and row in it.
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
inline int levelOf(const Box& box) {
  const double side = std::max({box.maxX - box.minX, box.maxY - box.minY, 1e-6});
  const double far = std::max({std::fabs(box.minX), std::fabs(box.maxX), std::fabs(box.minY),
                               std::fabs(box.maxY), 1.0});
  return std::max(std::ilogb(side) + 1, std::ilogb(far) - 50);
}

// Calls visit with every cell of that level the box touches.
template <typename Visit>
inline void forEachCell(const Box& box, int level, Visit&& visit) {
  const double cell = std::ldexp(1.0, level);
  const auto index = [&](double at) { return static_cast<long long>(std::floor(at / cell)); };
  for (long long column = index(box.minX); column <= index(box.maxX); ++column) {
    for (long long row = index(box.minY); row <= index(box.maxY); ++row) {
      visit(Cell{level, column, row});
    }
  }
}

// Boxes filed by the cells they touch in grids of many levels, each in the grid of its
// own level (levelOf).
class LevelGrid {
 public:
  // Files the item by its box, and gives the level of its grid.
  int add(std::size_t item, const Box& box) {
    const int level = levelOf(box);
    levels_.push_back(level);
    forEachCell(box, level, [&](const Cell& cell) { cells_[cell].push_back(item); });
    return level;
  }

  // Sorts the levels in use, once every item is filed.
  void finish() {
    std::sort(levels_.begin(), levels_.end());
    levels_.erase(std::unique(levels_.begin(), levels_.end()), levels_.end());
  }

  const std::vector<int>& levels() const { return levels_; }

  // The items filed in the cell, or null.
  const std::vector<std::size_t>* in(const Cell& cell) const {
    const auto found = cells_.find(cell);
    return found == cells_.end() ? nullptr : &found->second;
  }

  // Calls visit with the items filed in the cells the box touches in the grids of level
  // `from` and coarser (no finer than the box's own level, so that it touches at most
  // four cells of each); an item in two of those cells comes twice.
  template <typename Visit>
  void near(const Box& box, int from, Visit&& visit) const {
    for (auto level = std::lower_bound(levels_.begin(), levels_.end(), from);
         level != levels_.end(); ++level) {
      forEachCell(box, *level, [&](const Cell& cell) {
        if (const std::vector<std::size_t>* items = in(cell)) {
          for (const std::size_t item : *items) visit(item);
        }
      });
    }
  }

 private:
  std::unordered_map<Cell, std::vector<std::size_t>, CellHash> cells_;
  std::vector<int> levels_;
};

// Cuts the segment from p to q to the part that lies in the box; false when none does.
inline bool cutToBox(const Box& box, Point& p, Point& q) {
  const double dx = q.x - p.x, dy = q.y - p.y;
  double from = 0, to = 1;
  // Each edge as the step towards it along the segment and the room before it.
  const std::pair<double, double> edges[] = {
      {-dx, p.x - box.minX}, {dx, box.maxX - p.x}, {-dy, p.y - box.minY}, {dy, box.maxY - p.y}};
  for (const auto& [step, room] : edges) {
    if (step == 0) {
      if (room < 0) return false;
      continue;
    }
    const double t = room / step;
    if (step < 0) {
      from = std::max(from, t);
    } else {
      to = std::min(to, t);
    }
    if (from > to) return false;
  }
  const Point start = p;
  if (from > 0) p = {start.x + from * dx, start.y + from * dy};
  if (to < 1) q = {start.x + to * dx, start.y + to * dy};
  return true;
}

// About how many cells of that level forEachCellAlong visits for the segment.
inline double cellsAlong(Point p, Point q, int level) {
  const double cell = std::ldexp(1.0, level);
  const double columns = std::floor((std::max(p.x, q.x) + kClear) / cell) -
                         std::floor((std::min(p.x, q.x) - kClear) / cell) + 1;
  return columns * (2 + 2 * kClear / cell) + 2 * std::fabs(q.y - p.y) / cell;
}

// Calls visit with every cell of that level that the segment passes within kClear of,
// column by column, so that a long slanting line visits few cells.
template <typename Visit>
inline void forEachCellAlong(Point p, Point q, int level, Visit&& visit) {
  const double cell = std::ldexp(1.0, level);
  const auto index = [&](double at) { return static_cast<long long>(std::floor(at / cell)); };
  if (q.x < p.x) std::swap(p, q);
  const auto yAt = [&](double x) {
    return q.x == p.x ? p.y : p.y + (x - p.x) / (q.x - p.x) * (q.y - p.y);
  };
  for (long long column = index(p.x - kClear); column <= index(q.x + kClear); ++column) {
    const double from = std::clamp(static_cast<double>(column) * cell - kClear, p.x, q.x);
    const double to = std::clamp(static_cast<double>(column + 1) * cell + kClear, p.x, q.x);
    double low = yAt(from), high = yAt(to);
    if (q.x == p.x) low = p.y, high = q.y;
    if (high < low) std::swap(low, high);
    for (long long row = index(low - kClear); row <= index(high + kClear); ++row) {
      visit(Cell{level, column, row});
    }
  }
}

}  // namespace legibility_geometry
