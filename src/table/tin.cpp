// A terrain model of triangles (a TIN) and the level on it at a plan position, found through a grid.
#include "table/tin.h"

#include <algorithm>
#include <cmath>

namespace {

// How far outside a triangle, as a share of its own coordinates, a position
// still counts as on its edge.
constexpr double kEdge = 1e-9;
// A triangle that reaches into more cells than this is kept aside.
constexpr long kMostCells = 64;

struct Bounds {
  double north0, north1, east0, east1;
};

Bounds boundsOf(const Tin& tin, const std::array<int, 3>& f) {
  Bounds b{INFINITY, -INFINITY, INFINITY, -INFINITY};
  for (int v : f) {
    b.north0 = std::min(b.north0, tin.points[v].north);
    b.north1 = std::max(b.north1, tin.points[v].north);
    b.east0 = std::min(b.east0, tin.points[v].east);
    b.east1 = std::max(b.east1, tin.points[v].east);
  }
  return b;
}

long cellOf(double x, double origin, double size, long count) {
  const double c = std::floor((x - origin) / size);
  return static_cast<long>(std::clamp(c, 0.0, static_cast<double>(count - 1)));
}

// The level at the position on triangle f, or nothing when it lies outside.
std::optional<double> levelOn(const Tin& tin, const std::array<int, 3>& f, double north,
                              double east) {
  const TinPoint& a = tin.points[f[0]];
  const TinPoint& b = tin.points[f[1]];
  const TinPoint& p = tin.points[f[2]];
  // Barycentric coordinates from the first corner, which keeps the large
  // survey coordinates out of the products.
  const double bx = b.east - a.east, by = b.north - a.north;
  const double cx = p.east - a.east, cy = p.north - a.north;
  const double px = east - a.east, py = north - a.north;
  const double d = bx * cy - cx * by;
  const double u = (px * cy - cx * py) / d;
  const double v = (bx * py - px * by) / d;
  if (u >= -kEdge && v >= -kEdge && u + v <= 1 + kEdge) {
    return a.level + u * (b.level - a.level) + v * (p.level - a.level);
  }
  return std::nullopt;
}

}  // namespace

namespace {

// The most triangles left for the list tested at every position.
constexpr std::size_t kFewestForAGrid = 16;

// The cells a triangle's bounds reach into, on cells of `size` from the origin.
double cellsCovered(const Bounds& b, double north0, double east0, double size) {
  return (std::floor((b.north1 - north0) / size) - std::floor((b.north0 - north0) / size) + 1) *
         (std::floor((b.east1 - east0) / size) - std::floor((b.east0 - east0) / size) + 1);
}

// Builds a grid over the triangles `ids` but those that would reach into more
// than kMostCells of its first cells, and returns those.
std::vector<int> buildGrid(const std::vector<Bounds>& bounds, const std::vector<int>& ids,
                           TinGrid& grid) {
  // Cells as wide as the median triangle.
  std::vector<double> sizes;
  double north0 = INFINITY, east0 = INFINITY;
  for (int i : ids) {
    const Bounds& b = bounds[i];
    sizes.push_back(std::max(b.north1 - b.north0, b.east1 - b.east0));
    north0 = std::min(north0, b.north0);
    east0 = std::min(east0, b.east0);
  }
  std::nth_element(sizes.begin(), sizes.begin() + sizes.size() / 2, sizes.end());
  grid.cellSize = sizes[sizes.size() / 2];
  if (!(grid.cellSize > 0)) grid.cellSize = 1;

  // Which triangles are too large for these cells is decided here, once.
  std::vector<int> inGrid;
  std::vector<int> larger;
  for (int i : ids) {
    const bool large = cellsCovered(bounds[i], north0, east0, grid.cellSize) > kMostCells;
    (large ? larger : inGrid).push_back(i);
  }
  double north1 = -INFINITY, east1 = -INFINITY;
  grid.north0 = INFINITY;
  grid.east0 = INFINITY;
  for (int i : inGrid) {
    grid.north0 = std::min(grid.north0, bounds[i].north0);
    grid.east0 = std::min(grid.east0, bounds[i].east0);
    north1 = std::max(north1, bounds[i].north1);
    east1 = std::max(east1, bounds[i].east1);
  }
  // Not many more cells than triangles: spread-out terrains get wider cells,
  // into which the triangles of the grid reach no more than before.
  const double cells = std::ceil((north1 - grid.north0) / grid.cellSize + 1) *
                       std::ceil((east1 - grid.east0) / grid.cellSize + 1);
  const double most = 4.0 * static_cast<double>(inGrid.size()) + 16;
  if (cells > most) grid.cellSize *= std::sqrt(cells / most);
  grid.rows = static_cast<long>(std::ceil((north1 - grid.north0) / grid.cellSize)) + 1;
  grid.columns = static_cast<long>(std::ceil((east1 - grid.east0) / grid.cellSize)) + 1;

  // Two passes over the triangles: count each cell's, then place them.
  std::vector<std::array<long, 4>> spans(inGrid.size());
  grid.cellFirst.assign(static_cast<std::size_t>(grid.rows * grid.columns) + 1, 0);
  for (std::size_t k = 0; k < inGrid.size(); ++k) {
    const Bounds& b = bounds[inGrid[k]];
    std::array<long, 4>& s = spans[k];
    s = {cellOf(b.north0, grid.north0, grid.cellSize, grid.rows),
         cellOf(b.north1, grid.north0, grid.cellSize, grid.rows),
         cellOf(b.east0, grid.east0, grid.cellSize, grid.columns),
         cellOf(b.east1, grid.east0, grid.cellSize, grid.columns)};
    for (long r = s[0]; r <= s[1]; ++r) {
      for (long c = s[2]; c <= s[3]; ++c) ++grid.cellFirst[r * grid.columns + c + 1];
    }
  }
  for (std::size_t c = 1; c < grid.cellFirst.size(); ++c) {
    grid.cellFirst[c] += grid.cellFirst[c - 1];
  }
  grid.cellFaces.resize(grid.cellFirst.back());
  std::vector<int> next(grid.cellFirst.begin(), grid.cellFirst.end() - 1);
  for (std::size_t k = 0; k < inGrid.size(); ++k) {
    const std::array<long, 4>& s = spans[k];
    for (long r = s[0]; r <= s[1]; ++r) {
      for (long c = s[2]; c <= s[3]; ++c) {
        grid.cellFaces[next[r * grid.columns + c]++] = inGrid[k];
      }
    }
  }
  return larger;
}

}  // namespace

Tin buildTin(std::vector<TinPoint> points, std::vector<std::array<int, 3>> faces) {
  Tin tin;
  tin.points = std::move(points);
  for (const std::array<int, 3>& f : faces) {
    const TinPoint& a = tin.points[f[0]];
    const TinPoint& b = tin.points[f[1]];
    const TinPoint& c = tin.points[f[2]];
    const double area =
        (b.east - a.east) * (c.north - a.north) - (c.east - a.east) * (b.north - a.north);
    if (area != 0) tin.faces.push_back(f);
  }
  std::vector<Bounds> bounds;
  std::vector<int> ids;
  for (const std::array<int, 3>& f : tin.faces) {
    ids.push_back(static_cast<int>(bounds.size()));
    bounds.push_back(boundsOf(tin, f));
  }
  // Each grid leaves at most half of its triangles (the median one and all
  // smaller fit its cells), so there are few grids.
  while (ids.size() > kFewestForAGrid) {
    tin.grids.emplace_back();
    ids = buildGrid(bounds, ids, tin.grids.back());
  }
  tin.largeFaces = std::move(ids);
  return tin;
}

std::optional<double> tinLevel(const Tin& tin, double north, double east) {
  for (const TinGrid& grid : tin.grids) {
    const double r = std::floor((north - grid.north0) / grid.cellSize);
    const double c = std::floor((east - grid.east0) / grid.cellSize);
    // A position just outside the grid may still lie on an edge of a triangle in it.
    if (r < -1 || c < -1 || r > static_cast<double>(grid.rows) ||
        c > static_cast<double>(grid.columns)) {
      continue;
    }
    const long cell = cellOf(north, grid.north0, grid.cellSize, grid.rows) * grid.columns +
                      cellOf(east, grid.east0, grid.cellSize, grid.columns);
    for (int k = grid.cellFirst[cell]; k < grid.cellFirst[cell + 1]; ++k) {
      if (const auto level = levelOn(tin, tin.faces[grid.cellFaces[k]], north, east)) return level;
    }
  }
  for (int i : tin.largeFaces) {
    if (const auto level = levelOn(tin, tin.faces[i], north, east)) return level;
  }
  return std::nullopt;
}
