// A terrain model of triangles (a TIN) and the level on it at a plan position, found through a
// grid.
#include "table/tin.h"

#include <algorithm>
#include <cmath>

namespace {

// How far outside a triangle, as a share of its own coordinates, a position
// still counts as on its edge.
constexpr double kEdge = 1e-9;

long cellOf(double x, double origin, double size, long count) {
  const long c = static_cast<long>(std::floor((x - origin) / size));
  return std::clamp(c, 0L, count - 1);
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

  double north1 = -INFINITY;
  double east1 = -INFINITY;
  tin.north0 = INFINITY;
  tin.east0 = INFINITY;
  for (const std::array<int, 3>& f : tin.faces) {
    for (int v : f) {
      tin.north0 = std::min(tin.north0, tin.points[v].north);
      tin.east0 = std::min(tin.east0, tin.points[v].east);
      north1 = std::max(north1, tin.points[v].north);
      east1 = std::max(east1, tin.points[v].east);
    }
  }
  const double height = std::max(north1 - tin.north0, 1e-6);
  const double width = std::max(east1 - tin.east0, 1e-6);
  tin.cellSize = std::sqrt(height * width / static_cast<double>(tin.faces.size()));
  // A long thin terrain (a corridor) still gets at least one cell across.
  tin.cellSize = std::min({tin.cellSize, height, width});
  tin.cellSize = std::max(tin.cellSize, std::max(height, width) / 4096);
  tin.rows = static_cast<long>(std::ceil(height / tin.cellSize)) + 1;
  tin.columns = static_cast<long>(std::ceil(width / tin.cellSize)) + 1;

  // Two passes over the triangles: count each cell's, then place them.
  auto bounds = [&](const std::array<int, 3>& f) {
    double n0 = INFINITY, n1 = -INFINITY, e0 = INFINITY, e1 = -INFINITY;
    for (int v : f) {
      n0 = std::min(n0, tin.points[v].north);
      n1 = std::max(n1, tin.points[v].north);
      e0 = std::min(e0, tin.points[v].east);
      e1 = std::max(e1, tin.points[v].east);
    }
    return std::array<long, 4>{cellOf(n0, tin.north0, tin.cellSize, tin.rows),
                               cellOf(n1, tin.north0, tin.cellSize, tin.rows),
                               cellOf(e0, tin.east0, tin.cellSize, tin.columns),
                               cellOf(e1, tin.east0, tin.cellSize, tin.columns)};
  };
  tin.cellFirst.assign(static_cast<std::size_t>(tin.rows * tin.columns) + 1, 0);
  for (const std::array<int, 3>& f : tin.faces) {
    const std::array<long, 4> b = bounds(f);
    for (long r = b[0]; r <= b[1]; ++r) {
      for (long c = b[2]; c <= b[3]; ++c) ++tin.cellFirst[r * tin.columns + c + 1];
    }
  }
  for (std::size_t c = 1; c < tin.cellFirst.size(); ++c) tin.cellFirst[c] += tin.cellFirst[c - 1];
  tin.cellFaces.resize(tin.cellFirst.back());
  std::vector<int> next(tin.cellFirst.begin(), tin.cellFirst.end() - 1);
  for (std::size_t i = 0; i < tin.faces.size(); ++i) {
    const std::array<long, 4> b = bounds(tin.faces[i]);
    for (long r = b[0]; r <= b[1]; ++r) {
      for (long c = b[2]; c <= b[3]; ++c)
        tin.cellFaces[next[r * tin.columns + c]++] = static_cast<int>(i);
    }
  }
  return tin;
}

std::optional<double> tinLevel(const Tin& tin, double north, double east) {
  if (tin.faces.empty()) return std::nullopt;
  const double r = std::floor((north - tin.north0) / tin.cellSize);
  const double c = std::floor((east - tin.east0) / tin.cellSize);
  // A position just outside the grid may still lie on an edge of the terrain.
  if (r < -1 || c < -1 || r > static_cast<double>(tin.rows) ||
      c > static_cast<double>(tin.columns)) {
    return std::nullopt;
  }
  const long cell = cellOf(north, tin.north0, tin.cellSize, tin.rows) * tin.columns +
                    cellOf(east, tin.east0, tin.cellSize, tin.columns);
  for (int k = tin.cellFirst[cell]; k < tin.cellFirst[cell + 1]; ++k) {
    const std::array<int, 3>& f = tin.faces[tin.cellFaces[k]];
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
  }
  return std::nullopt;
}
