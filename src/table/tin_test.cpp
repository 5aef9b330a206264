// Tests of the terrain model: levels on a known plane, edges, gaps, and the grid against every
// triangle.
#include "table/tin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// The level of the plane the tests' terrains lie on.
double plane(double north, double east) { return 100 + 0.01 * east + 0.02 * north; }

TinPoint on(double north, double east) { return {north, east, plane(north, east)}; }

TEST(TinLevel, IsThePlanesInsideAndOnTheEdgesAndNothingOutside) {
  // Two triangles over the square N 0..100, E -10..110, far from the origin as
  // survey coordinates are.
  const double n0 = 5400000;
  const double e0 = 600000;
  const Tin tin =
      buildTin({on(n0, e0 - 10), on(n0, e0 + 110), on(n0 + 100, e0 + 110), on(n0 + 100, e0 - 10)},
               {{0, 1, 2}, {0, 2, 3}});
  struct Case {
    double north, east;
    bool inside;
  };
  for (const Case& c : {Case{50, 0, true}, Case{50, 50, true},  // on the diagonal
                        Case{0, 20, true},                      // on the outer edge
                        Case{100, 110, true},                   // on a corner
                        Case{10, 90, true}, Case{90, 10, true}, Case{-0.01, 20, false},
                        Case{50, 110.01, false}, Case{500, 500, false}}) {
    SCOPED_TRACE(std::to_string(c.north) + " " + std::to_string(c.east));
    const std::optional<double> level = tinLevel(tin, n0 + c.north, e0 + c.east);
    ASSERT_EQ(level.has_value(), c.inside);
    if (level) {
      EXPECT_NEAR(*level, plane(n0 + c.north, e0 + c.east), 1e-6);
    }
  }
}

TEST(TinLevel, HasNothingInAGapAndLeavesOutTrianglesWithoutArea) {
  // A 3 x 3 grid of squares with the middle one left out, and a flat triangle.
  std::vector<TinPoint> points;
  for (int r = 0; r <= 3; ++r) {
    for (int c = 0; c <= 3; ++c) points.push_back(on(10 * r, 10 * c));
  }
  std::vector<std::array<int, 3>> faces;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      if (r == 1 && c == 1) continue;
      const int a = r * 4 + c;
      faces.push_back({a, a + 1, a + 5});
      faces.push_back({a, a + 5, a + 4});
    }
  }
  faces.push_back({0, 1, 2});
  const Tin tin = buildTin(points, faces);
  EXPECT_EQ(tin.faces.size(), 16u);
  EXPECT_FALSE(tinLevel(tin, 15, 15));
  EXPECT_TRUE(tinLevel(tin, 10, 15));  // the gap's edge is the next squares' edge
  EXPECT_NEAR(*tinLevel(tin, 25, 5), plane(25, 5), 1e-9);
}

TEST(TinLevel, FindsWhatASearchOfEveryTriangleFinds) {
  // An irregular terrain: a grid whose points are moved about, whose levels
  // are not on one plane and which has holes, sampled all over and around it.
  const int n = 30;
  std::vector<TinPoint> points;
  for (int r = 0; r <= n; ++r) {
    for (int c = 0; c <= n; ++c) {
      const double north = 7 * r + 2.5 * std::sin(r * 1.7 + c);
      const double east = 11 * c + 3 * std::cos(c * 2.3 + r);
      points.push_back({north, east, std::sin(r * 0.3) * 20 + c});
    }
  }
  std::vector<std::array<int, 3>> faces;
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) {
      const int a = r * (n + 1) + c;
      if ((r * 7 + c * 3) % 11 == 0) continue;  // holes
      faces.push_back({a, a + 1, a + n + 2});
      faces.push_back({a, a + n + 2, a + n + 1});
    }
  }
  // A stray point far off, joined to a corner: its triangle is kept aside
  // and the cells stay as small as the grid's triangles.
  points.push_back({-3000, -4000, 0});
  faces.push_back({0, 1, static_cast<int>(points.size()) - 1});
  const Tin tin = buildTin(points, faces);
  EXPECT_EQ(tin.largeFaces, std::vector<int>{static_cast<int>(tin.faces.size()) - 1});
  int fullest = 0;
  ASSERT_EQ(tin.grids.size(), 1u);
  const TinGrid& grid = tin.grids[0];
  for (std::size_t cell = 0; cell + 1 < grid.cellFirst.size(); ++cell) {
    fullest = std::max(fullest, grid.cellFirst[cell + 1] - grid.cellFirst[cell]);
  }
  EXPECT_LE(fullest, 32);
  auto everyTriangle = [&](double north, double east) -> std::optional<double> {
    for (const std::array<int, 3>& f : faces) {
      const TinPoint& a = points[f[0]];
      const TinPoint& b = points[f[1]];
      const TinPoint& c = points[f[2]];
      const double d =
          (b.east - a.east) * (c.north - a.north) - (c.east - a.east) * (b.north - a.north);
      const double u =
          ((east - a.east) * (c.north - a.north) - (c.east - a.east) * (north - a.north)) / d;
      const double v =
          ((b.east - a.east) * (north - a.north) - (east - a.east) * (b.north - a.north)) / d;
      if (u >= 0 && v >= 0 && u + v <= 1)
        return a.level + u * (b.level - a.level) + v * (c.level - a.level);
    }
    return std::nullopt;
  };
  int inside = 0;
  for (int i = 0; i < 5000; ++i) {
    const double north = -60 + std::fmod(i * 0.6180339887 * 290, 290);
    const double east = -60 + std::fmod(i * 0.4142135623 * 410, 410);
    const std::optional<double> want = everyTriangle(north, east);
    const std::optional<double> got = tinLevel(tin, north, east);
    ASSERT_EQ(got.has_value(), want.has_value()) << north << " " << east;
    if (got) {
      EXPECT_NEAR(*got, *want, 1e-9) << north << " " << east;
      ++inside;
    }
  }
  EXPECT_GT(inside, 2000);
}

}  // namespace

namespace {

// Whether any triangle holds the position, by a search of every one.
bool anyTriangleHolds(const std::vector<TinPoint>& points,
                      const std::vector<std::array<int, 3>>& faces, double north, double east) {
  for (const std::array<int, 3>& f : faces) {
    const TinPoint& a = points[f[0]];
    const TinPoint& b = points[f[1]];
    const TinPoint& c = points[f[2]];
    const double d = (b.east - a.east) * (c.north - a.north) - (c.east - a.east) * (b.north - a.north);
    if (d == 0) continue;
    const double u = ((east - a.east) * (c.north - a.north) - (c.east - a.east) * (north - a.north)) / d;
    const double v = ((b.east - a.east) * (north - a.north) - (east - a.east) * (b.north - a.north)) / d;
    if (u >= 1e-6 && v >= 1e-6 && u + v <= 1 - 1e-6) return true;
  }
  return false;
}

// A sliver under the alignment that runs into a cluster of 200 small triangles
// spread 500 m away: every position well inside a triangle has ground, as a
// search of every triangle finds. Regression: the sliver, too large for the
// grid's first cells but not for the wider ones the spread-out cluster gave,
// was put into the grid, cut to its part over the cluster.
TEST(TinLevel, FarClustersAndSliversAgreeWithASearchOfEveryTriangle) {
  for (int layout = 0; layout < 6; ++layout) {
    SCOPED_TRACE(layout);
    std::vector<TinPoint> points;
    std::vector<std::array<int, 3>> faces;
    auto triangle = [&](TinPoint a, TinPoint b, TinPoint c) {
      const int first = static_cast<int>(points.size());
      points.insert(points.end(), {a, b, c});
      faces.push_back({first, first + 1, first + 2});
    };
    const double length = 600;
    const double spacing = 5.0 * (1 << layout);  // 5 m to 160 m
    for (int k = 0; k < 200; ++k) {
      const double n = 500 + (k / 20) * spacing;
      const double e = 500 + (k % 20) * spacing;
      triangle(on(n, e), on(n, e + 1.5), on(n + 1.5, e));
    }
    // From the west into the cluster, between its rows.
    const double north = 500 + 2 * spacing + 2.5;
    triangle(on(north - 1, 0), on(north + 1, 0), on(north, length));
    const Tin tin = buildTin(points, faces);
    for (double t = 0.02; t < 1; t += 0.02) {
      const double east = t * length;
      if (!anyTriangleHolds(points, faces, north, east)) continue;
      EXPECT_TRUE(tinLevel(tin, north, east).has_value()) << north << " " << east;
    }
  }
}

}  // namespace
