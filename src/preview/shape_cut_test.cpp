// Tests of the cuts: segments clipped to a box, and the arcs of a circle that cross it.
#include "preview/shape_cut.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

const Box kBox{0, 0, 100, 50, false};

TEST(ShapeCut, SegmentsKeepTheirPartInTheBox) {
  const struct {
    Point a, b;
    bool kept;
    double from, to;
  } cases[] = {
      {{10, 10}, {90, 40}, true, 0, 1},        // inside
      {{-100, 25}, {200, 25}, true, 1.0 / 3, 2.0 / 3},  // across
      {{50, 25}, {50, 1e300}, true, 0, 25 / (1e300 - 25)},  // out to far away
      {{-1e300, -1e300}, {1e300, 1e300}, true, 0.5, 0.5 + 50 / 2e300},
      {{-10, 60}, {200, 60}, false, 0, 0},      // above
      {{120, 0}, {120, 50}, false, 0, 0},       // right of it
      {{-5, 5}, {5, -5}, true, 0.5, 0.5},       // touching a corner
  };
  for (const auto& c : cases) {
    const auto part = clipSegment(c.a, c.b, kBox);
    ASSERT_EQ(part.has_value(), c.kept) << c.a.x << "," << c.a.y;
    if (!part) continue;
    EXPECT_NEAR(part->first, c.from, 1e-12) << c.a.x << "," << c.a.y;
    EXPECT_NEAR(part->second, c.to, 1e-12) << c.a.x << "," << c.a.y;
  }
}

TEST(ShapeCut, CircleArcsThatCrossTheBox) {
  // Centred on the bottom edge with radius 25: one half circle inside.
  std::vector<std::vector<Point>> arcs = circleArcsIn({{50, 0}, 25}, kBox, 0.01);
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_NEAR(arcs[0].front().x, 75, 1e-9);
  EXPECT_NEAR(arcs[0].back().x, 25, 1e-9);
  for (const Point& p : arcs[0]) {
    EXPECT_NEAR(std::hypot(p.x - 50, p.y), 25, 1e-9);
    EXPECT_GE(p.y, -1e-9);
  }
  // A chord of radius 25 that lies within 0.01 of its arc spans at most 0.0566 radians.
  EXPECT_GE(arcs[0].size(), static_cast<std::size_t>(std::ceil(std::numbers::pi / 0.0566)));

  // Round the box, or far from it: nothing. Radius 1e300 about a point inside it, and
  // 1e25, pass nowhere near it.
  EXPECT_TRUE(circleArcsIn({{50, 25}, 1000}, kBox, 0.01).empty());
  EXPECT_TRUE(circleArcsIn({{500, 25}, 10}, kBox, 0.01).empty());
  EXPECT_TRUE(circleArcsIn({{50, 25}, 1e300}, kBox, 0.01).empty());
  EXPECT_TRUE(circleArcsIn({{100, 100}, 1e25}, kBox, 0.01).empty());

  // A huge circle whose rim runs through the box: a few chords, however large it is.
  arcs = circleArcsIn({{50, 25 - 1e12}, 1e12}, kBox, 0.01);
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_LE(arcs[0].size(), 4097u);
  EXPECT_NEAR(arcs[0].front().y, 25, 1e-3);

  // Wholly inside: the whole circle, closed.
  arcs = circleArcsIn({{50, 25}, 10}, kBox, 0.01);
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_NEAR(arcs[0].front().x, arcs[0].back().x, 1e-9);
  EXPECT_NEAR(arcs[0].front().y, arcs[0].back().y, 1e-9);
}

TEST(ShapeCut, CutBoxIsThePageGrownByItsLargerSide) {
  const Box cut = cutBox(kBox);
  EXPECT_EQ(cut.minX, -100);
  EXPECT_EQ(cut.minY, -100);
  EXPECT_EQ(cut.maxX, 200);
  EXPECT_EQ(cut.maxY, 150);
  EXPECT_TRUE(holds(cut, kBox));
  EXPECT_FALSE(holds(kBox, cut));
}

}  // namespace
