// Tests of the plan: points on lines, arcs and clothoids against coordinates derived by hand.
#include "table/alignment_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "table/table_error.h"

namespace {

PlanElement line(PlanPoint start, PlanPoint end) {
  PlanElement e;
  e.kind = PlanKind::kLine;
  e.where = "line";
  e.start = start;
  e.end = end;
  return e;
}

// A quarter circle of radius 100 turning clockwise from heading north at
// (N 0, E 0) round the centre (N 0, E 100) to heading east at (N 100, E 100).
PlanElement quarterCircle() {
  PlanElement e;
  e.kind = PlanKind::kCurve;
  e.where = "curve";
  e.start = {0, 0};
  e.end = {100, 100};
  e.center = PlanPoint{0, 100};
  e.clockwise = true;
  e.length = 50 * std::numbers::pi;
  return e;
}

// A clothoid from a tangent to radius 100 over 50 m (A^2 = R L = 5000), from
// (N 1000, E 2000) heading east. Its local coordinates by the series
//   x = s - s^5 / (40 A^4) + s^9 / (3456 A^8) - s^13 / (599040 A^12)
//   y = s^3 / (6 A^2) - s^7 / (336 A^6) + s^11 / (42240 A^10)
// are (49.688403, 4.148102) at its end and (24.990236, 0.520688) at 25 m.
PlanElement entrySpiral(bool clockwise) {
  const double side = clockwise ? -1 : 1;
  PlanElement e;
  e.kind = PlanKind::kSpiral;
  e.where = "spiral";
  e.start = {1000, 2000};
  e.end = {1000 + side * 4.148102, 2049.688403};
  e.clockwise = clockwise;
  e.radiusStart = 0;
  e.radiusEnd = 100;
  e.length = 50;
  return e;
}

void expectPoint(PlanPoint got, PlanPoint want, double within) {
  EXPECT_NEAR(got.north, want.north, within);
  EXPECT_NEAR(got.east, want.east, within);
}

TEST(ClothoidPoint, MatchesTheSeries) {
  expectPoint(clothoidPoint(0, 0.01, 50, 50), {4.148102, 49.688403}, 1e-6);
  expectPoint(clothoidPoint(0, 0.01, 50, 25), {0.520688, 24.990236}, 1e-6);
  expectPoint(clothoidPoint(0, -0.01, 50, 25), {-0.520688, 24.990236}, 1e-6);
  expectPoint(clothoidPoint(0.002, 0.002, 100, 100),  // an arc of radius 500
              {500 * (1 - std::cos(0.2)), 500 * std::sin(0.2)}, 1e-9);
}

TEST(PlanPosition, FollowsLinesArcsAndSpiralsFromStaStart) {
  // The elements need not join for this test: each one's points are its own.
  const PlanGeometry plan = planGeometry(
      1000, {line({100, 200}, {130, 240}), quarterCircle(), entrySpiral(false), entrySpiral(true)});
  EXPECT_NEAR(plan.length, 50 + 50 * std::numbers::pi + 100, 1e-9);
  expectPoint(planPosition(plan, 1025), {115, 220}, 1e-9);
  expectPoint(planPosition(plan, 1049.999), {130 - 0.0006, 240 - 0.0008}, 1e-9);
  const double arc = 1050;
  // Half way round the quarter circle: 45 degrees from west of the centre.
  expectPoint(planPosition(plan, arc + 25 * std::numbers::pi),
              {100 * std::sqrt(0.5), 100 - 100 * std::sqrt(0.5)}, 1e-9);
  expectPoint(planPosition(plan, arc + 50 * std::numbers::pi), {100, 100}, 1e-9);
  const double spiral = arc + 50 * std::numbers::pi;
  expectPoint(planPosition(plan, spiral + 25), {1000.520688, 2024.990236}, 1e-5);
  expectPoint(planPosition(plan, spiral + 50), {1004.148102, 2049.688403}, 1e-9);
  expectPoint(planPosition(plan, spiral + 75), {999.479312, 2024.990236}, 1e-5);
}

TEST(PlanPosition, RunsOnAlongTheEndTangents) {
  const PlanGeometry plan = planGeometry(0, {line({0, 0}, {30, 40})});
  expectPoint(planPosition(plan, -5), {-3, -4}, 1e-9);
  expectPoint(planPosition(plan, 60), {36, 48}, 1e-9);
}

TEST(PlanGeometry, FindsACurvesCentreFromItsPiAndAnExitSpiralFromItsEnd) {
  PlanElement curve = quarterCircle();
  curve.center.reset();
  curve.pi = PlanPoint{100, 0};
  curve.radius = 100;
  // The entry spiral backwards: from radius 100 to a tangent, turning clockwise.
  PlanElement exit = entrySpiral(false);
  std::swap(exit.start, exit.end);
  std::swap(exit.radiusStart, exit.radiusEnd);
  exit.clockwise = true;
  const PlanGeometry plan = planGeometry(0, {curve, exit});
  expectPoint(planPosition(plan, 25 * std::numbers::pi),
              {100 * std::sqrt(0.5), 100 - 100 * std::sqrt(0.5)}, 1e-9);
  expectPoint(planPosition(plan, 50 * std::numbers::pi + 25), {1000.520688, 2024.990236}, 1e-5);
}

TEST(PlanGeometry, WarnsOfElementsThatMissTheirLength) {
  PlanElement longer = line({0, 0}, {30, 40});
  longer.length = 50.5;
  PlanElement spiral = entrySpiral(false);
  spiral.end.east += 0.1;
  const PlanGeometry plan = planGeometry(0, {longer, spiral});
  ASSERT_EQ(plan.warnings.size(), 3u);
  EXPECT_EQ(plan.warnings[0], "line: its length is 50.500 m, its coordinates give 50.000 m");
  EXPECT_EQ(plan.warnings[1],
            "spiral: its Start and End lie 49.961 m apart, its length and radii give 49.861 m; "
            "its points are fitted to its Start and End");
  EXPECT_EQ(plan.warnings[2], "spiral: it starts 2186.893 m from where the element before it ends");
}

TEST(PlanGeometry, RefusesACurveWithNeitherCentreNorPi) {
  PlanElement curve = quarterCircle();
  curve.center.reset();
  try {
    planGeometry(0, {curve});
    FAIL() << "not refused";
  } catch (const TableError& error) {
    EXPECT_EQ(error.message,
              "curve: the curve has no Center, nor a PI and a radius, nor a radius or a PI that "
              "its Start and End give a centre with");
  }
}

// The entry spiral's tangents meet at its PI, (N 1000, E 2033.4432): 49.688403
// less 4.148102 / tan(0.25), the end's offset over the end tangent's slope.
// Its PI shows a turn to the left; a rot of cw would draw it mirrored.
TEST(PlanGeometry, RefusesASpiralWhoseRotDisagreesWithItsPi) {
  PlanElement agreeing = entrySpiral(false);
  agreeing.pi = PlanPoint{1000, 2033.4432};
  EXPECT_NO_THROW(planGeometry(0, {agreeing}));
  PlanElement mirrored = agreeing;
  mirrored.clockwise = true;
  try {
    planGeometry(0, {mirrored});
    FAIL() << "not refused";
  } catch (const TableError& error) {
    EXPECT_EQ(error.message, "spiral: its rot is cw, but its Start, PI and End turn ccw");
  }
}

// Regression: a spiral to a radius of a micrometre took minutes to integrate.
// Its length times its sharpest curvature may be four full turns, 8 pi = 25.13
// rad, at most: 50 m to a radius of 2 m is 25 rad, to 1.98 m 25.25 rad.
TEST(PlanGeometry, RefusesASpiralThatWouldTurnMoreThanFourTimes) {
  PlanElement held = entrySpiral(true);
  held.radiusEnd = 2;  // 50 / 2 = 25 rad, under 8 pi = 25.13
  held.end = {1000 - 4.148102, 2049.688403};
  EXPECT_NO_THROW(planGeometry(0, {held}));
  PlanElement tight = entrySpiral(true);
  tight.radiusEnd = 1.98;  // 25.25 rad
  try {
    planGeometry(0, {tight});
    FAIL() << "not refused";
  } catch (const TableError& error) {
    EXPECT_EQ(error.message,
              "spiral: its length 50.000 m and its radius 1.980 m would turn it by more than four "
              "full turns, which no alignment holds");
  }
}

// The quarter circle given without its Center: by its Start, End and radius
// (with its rot), or by its Start, PI (N 100, E 0, where its tangents meet)
// and End; both find the centre (N 0, E 100), and the midpoint of the arc,
// 50 pi along it, at (N 70.711, E 29.289).
TEST(PlanGeometry, FindsACurvesCentreFromItsRadiusOrItsPiAlone) {
  PlanElement byRadius = quarterCircle();
  byRadius.center.reset();
  byRadius.radius = 100;
  PlanElement byPi = quarterCircle();
  byPi.center.reset();
  byPi.pi = PlanPoint{100, 0};
  for (const PlanElement& e : {byRadius, byPi}) {
    const PlanGeometry plan = planGeometry(0, {e});
    ASSERT_TRUE(plan.elements[0].center);
    EXPECT_NEAR(plan.elements[0].center->north, 0, 1e-9);
    EXPECT_NEAR(plan.elements[0].center->east, 100, 1e-9);
    expectPoint(planPosition(plan, 25 * std::numbers::pi), {100 * std::sqrt(0.5), 100 - 100 * std::sqrt(0.5)},
                1e-6);
  }
}

}  // namespace
