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
  if (tin.faces.empty()) return tin;

  // Cells as wide as the median triangle, over the triangles not far larger.
  std::vector<Bounds> bounds;
  std::vector<double> sizes;
  for (const std::array<int, 3>& f : tin.faces) {
    bounds.push_back(boundsOf(tin, f));
    sizes.push_back(std::max(bounds.back().north1 - bounds.back().north0,
                             bounds.back().east1 - bounds.back().east0));
  }
  std::vector<double> sorted = sizes;
  std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
  tin.cellSize = sorted[sorted.size() / 2];
  double north1 = -INFINITY, east1 = -INFINITY;
  tin.north0 = INFINITY;
  tin.east0 = INFINITY;
  for (std::size_t i = 0; i < bounds.size(); ++i) {
    if (sizes[i] > kMostCells * tin.cellSize) continue;
    tin.north0 = std::min(tin.north0, bounds[i].north0);
    tin.east0 = std::min(tin.east0, bounds[i].east0);
    north1 = std::max(north1, bounds[i].north1);
    east1 = std::max(east1, bounds[i].east1);
  }
  // Not many more cells than triangles: spread-out terrains get wider cells.
  const double cells = std::ceil((north1 - tin.north0) / tin.cellSize + 1) *
                       std::ceil((east1 - tin.east0) / tin.cellSize + 1);
  const double most = 4.0 * static_cast<double>(tin.faces.size()) + 16;
  if (cells > most) tin.cellSize *= std::sqrt(cells / most);
  tin.rows = static_cast<long>(std::ceil((north1 - tin.north0) / tin.cellSize)) + 1;
  tin.columns = static_cast<long>(std::ceil((east1 - tin.east0) / tin.cellSize)) + 1;

  // Two passes over the triangles: count each cell's, then place them.
  std::vector<std::array<long, 4>> spans(tin.faces.size());
  tin.cellFirst.assign(static_cast<std::size_t>(tin.rows * tin.columns) + 1, 0);
  for (std::size_t i = 0; i < tin.faces.size(); ++i) {
    const Bounds& b = bounds[i];
    std::array<long, 4>& s = spans[i];
    s = {cellOf(b.north0, tin.north0, tin.cellSize, tin.rows),
         cellOf(b.north1, tin.north0, tin.cellSize, tin.rows),
         cellOf(b.east0, tin.east0, tin.cellSize, tin.columns),
         cellOf(b.east1, tin.east0, tin.cellSize, tin.columns)};
    const bool outside = b.north1 < tin.north0 || b.east1 < tin.east0 ||
                         b.north0 > tin.north0 + tin.rows * tin.cellSize ||
                         b.east0 > tin.east0 + tin.columns * tin.cellSize;
    if (outside || sizes[i] > kMostCells * tin.cellSize ||
        (s[1] - s[0] + 1) * (s[3] - s[2] + 1) > kMostCells) {
      tin.largeFaces.push_back(static_cast<int>(i));
      s = {1, 0, 1, 0};  // in no cell
      continue;
    }
    for (long r = s[0]; r <= s[1]; ++r) {
      for (long c = s[2]; c <= s[3]; ++c) ++tin.cellFirst[r * tin.columns + c + 1];
    }
  }
  for (std::size_t c = 1; c < tin.cellFirst.size(); ++c) tin.cellFirst[c] += tin.cellFirst[c - 1];
  tin.cellFaces.resize(tin.cellFirst.back());
  std::vector<int> next(tin.cellFirst.begin(), tin.cellFirst.end() - 1);
  for (std::size_t i = 0; i < tin.faces.size(); ++i) {
    const std::array<long, 4>& s = spans[i];
    for (long r = s[0]; r <= s[1]; ++r) {
      for (long c = s[2]; c <= s[3]; ++c) {
        tin.cellFaces[next[r * tin.columns + c]++] = static_cast<int>(i);
      }
    }
  }
  return tin;
}

std::optional<double> tinLevel(const Tin& tin, double north, double east) {
  if (tin.faces.empty()) return std::nullopt;
  const double r = std::floor((north - tin.north0) / tin.cellSize);
  const double c = std::floor((east - tin.east0) / tin.cellSize);
  // A position just outside the grid may still lie on an edge of a triangle in it.
  if (r >= -1 && c >= -1 && r <= static_cast<double>(tin.rows) &&
      c <= static_cast<double>(tin.columns)) {
    const long cell = cellOf(north, tin.north0, tin.cellSize, tin.rows) * tin.columns +
                      cellOf(east, tin.east0, tin.cellSize, tin.columns);
    for (int k = tin.cellFirst[cell]; k < tin.cellFirst[cell + 1]; ++k) {
      if (const auto level = levelOn(tin, tin.faces[tin.cellFaces[k]], north, east)) return level;
    }
  }
  for (int i : tin.largeFaces) {
    if (const auto level = levelOn(tin, tin.faces[i], north, east)) return level;
  }
  return std::nullopt;
}
