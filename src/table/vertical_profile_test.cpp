// Tests of the vertical design (parabolas and circular curves, by hand) and of the sampled ground
// line.
#include "table/vertical_profile.h"

#include <gtest/gtest.h>

#include <cmath>

#include "table/table_error.h"

namespace {

// std::to_string writes six decimals, so the expected refusals begin with names like "pvi at
// 90.000000", while the stations inside the messages have three.
VerticalPoint pvi(double station, double elevation) {
  VerticalPoint p;
  p.where = "pvi at " + std::to_string(station);
  p.station = station;
  p.elevation = elevation;
  return p;
}

// The length is the whole curve's, half on each side of the PVI: 100 at station 200 runs from 150
// to 250.
VerticalPoint parabola(double station, double elevation, double length) {
  VerticalPoint p = pvi(station, elevation);
  p.kind = VerticalKind::kParabola;
  p.length = length;
  return p;
}

// The two lengths are measured from the PVI, so 100 and 50 at station 300 run from 200 to 350.
VerticalPoint unsymParabola(double station, double elevation, double in, double out) {
  VerticalPoint p = pvi(station, elevation);
  p.kind = VerticalKind::kUnsymParabola;
  p.lengthIn = in;
  p.lengthOut = out;
  return p;
}

// The radius is passed on with its sign, which lets a case give a negative one. circularLength
// stays empty, so the arc check is skipped unless withLength fills it.
VerticalPoint circular(double station, double elevation, double radius) {
  VerticalPoint p = pvi(station, elevation);
  p.kind = VerticalKind::kCircular;
  p.radius = radius;
  return p;
}

// One design with the levels expected on it; `shows` says what the case is about and is what a
// failure prints.
struct LevelCase {
  const char* shows;
  std::vector<VerticalPoint> points;
  std::vector<std::pair<double, double>> levels;  // station, level
};

// GoogleTest prints a parameter through this operator, found because it stands in the same
// namespace as the type; without it a failing case would show as raw bytes.
std::ostream& operator<<(std::ostream& out, const LevelCase& c) { return out << c.shows; }

class DesignLevel : public ::testing::TestWithParam<LevelCase> {};

// The profile is built once per case and then asked for each station, so curves and tangents of
// the same design are tested together. The hand-worked circle levels have ten decimals, well
// within the tolerance of 1e-6.
TEST_P(DesignLevel, IsExactOnTheCurveAndTheTangents) {
  const LevelCase& c = GetParam();
  const VerticalProfile profile = verticalProfile(c.points);
  for (const auto& [station, level] : c.levels) {
    EXPECT_NEAR(designLevel(profile, station), level, 1e-6) << "at " << station;
  }
}

// Grades of +2 % and -2 % meet at the middle PVI. The parabola of length L
// from station b: level(b) + g1 x + (g2 - g1) / (2 L) x^2. The unsymmetric one
// of lengths L1 and L2 passes e = (g2 - g1) L1 L2 / (2 (L1 + L2)) from its
// PVI. The circle of radius R touches each tangent at R tan(turn / 2) from the
// PVI, here R * 0.02 = 100 along the slope, 100 / sqrt(1.0004) = 99.980004
// across; its centre lies R / cos(turn / 2) = 5000 sqrt(1.0004) from the PVI.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesignLevel,
    ::testing::Values(
        LevelCase{"tangents, and the end grades running on before and after",
                  {pvi(0, 100), pvi(100, 103), pvi(300, 99)},
                  {{-50, 98.5}, {0, 100}, {50, 101.5}, {100, 103}, {200, 101}, {400, 97}}},
        LevelCase{"a symmetric parabola of 100 m: start, middle, end and between",
                  {pvi(0, 100), parabola(200, 104, 100), pvi(400, 100)},
                  {{100, 102}, {150, 103}, {175, 103.375}, {200, 103.5}, {250, 103}, {300, 102}}},
        LevelCase{"an unsymmetric parabola of 100 m in and 50 m out, e = -2/3",
                  {pvi(0, 100), unsymParabola(300, 106, 100, 50), pvi(500, 102)},
                  {{200, 104},
                   {250, 104 + 1 - 2.0 / 3 / 4},
                   {300, 106 - 2.0 / 3},
                   {340, 105 + 0.2 - 2.0 / 3 / 25},
                   {350, 105},
                   {400, 104}}},
        LevelCase{"a circular crest of radius 5000: its ends are not the PVI +/- 100",
                  {pvi(0, 100), circular(500, 110, 5000), pvi(1000, 100)},
                  {{400, 108},
                   {400.0199940020, 108.0003998800},
                   {450, 108.7500937297},
                   {500, 109.0000999800},
                   {599.9800059980, 108.0003998800},
                   {600, 108}}},
        LevelCase{"a circular sag, its radius given negative",
                  {pvi(0, 100), circular(500, 90, -5000), pvi(1000, 100)},
                  {{450, 91.2499062703}, {500, 90.9999000200}, {550, 91.2499062703}}},
        LevelCase{"no change of grade: the circle rounds nothing",
                  {pvi(0, 100), circular(100, 101, 3000), pvi(200, 102)},
                  {{100, 101}, {150, 101.5}}}));

// The elevations make the grades alternate between +2 % and -2 %, so the circle at 500 is a sag
// with the same turn as the crest worked out above, and its ends again lie 99.980004 from the PVI.
TEST(VerticalProfile, PutsTheCurvesEndsWhereTheyTouchTheTangents) {
  const VerticalProfile profile =
      verticalProfile({pvi(0, 100), parabola(200, 104, 100), circular(500, 98, 5000),
                       unsymParabola(800, 104, 40, 60), pvi(1000, 100)});
  const std::vector<VerticalPoint>& p = profile.points;
  EXPECT_DOUBLE_EQ(p[1].curveStart, 150);
  EXPECT_DOUBLE_EQ(p[1].curveEnd, 250);
  // The circle's ends come through atan, tan and cos, so they are compared with a tolerance; the
  // parabolas' ends are plain sums of round numbers.
  EXPECT_NEAR(p[2].curveStart, 500 - 100 / std::sqrt(1.0004), 1e-9);
  EXPECT_NEAR(p[2].curveEnd, 500 + 100 / std::sqrt(1.0004), 1e-9);
  EXPECT_DOUBLE_EQ(p[3].curveStart, 760);
  EXPECT_DOUBLE_EQ(p[3].curveEnd, 860);
  // A plain PVI has its curve start at its own station.
  EXPECT_EQ(p[0].curveStart, 0);
}

// A design that must be refused, with the whole message expected, so a change of wording or of
// number format in verticalProfile has to be made here as well.
struct Refusal {
  const char* shows;
  std::vector<VerticalPoint> points;
  std::string message;
};

std::ostream& operator<<(std::ostream& out, const Refusal& c) { return out << c.shows; }

class VerticalRefusal : public ::testing::TestWithParam<Refusal> {};

// FAIL is reached only when nothing was thrown; it records the failure and returns from the test.
// An exception of another type is not caught here, and GoogleTest reports it as a failure.
TEST_P(VerticalRefusal, NamesThePoint) {
  const Refusal& c = GetParam();
  try {
    verticalProfile(c.points);
    FAIL() << "not refused";
  } catch (const TableError& error) {
    EXPECT_EQ(error.message, c.message);
  }
}

// Takes the point by value, so the length is set on a copy that can be written inline in a case.
VerticalPoint withLength(VerticalPoint p, double length) {
  p.circularLength = length;
  return p;
}

// The numbers follow from the designs. Parabolas of 100 m at 100 and 180 cover 50 to 150 and 130
// to 230, so they overlap by 20. Radius 5000 between +2 % and -2 % turns by 2 atan(0.02), an arc
// of 199.973, far from the 300 given. The circle without a radius has differing grades, as with
// equal ones it would become a plain PVI before its radius is looked at.
INSTANTIATE_TEST_SUITE_P(
    Cases, VerticalRefusal,
    ::testing::Values(
        Refusal{"one point",
                {pvi(0, 100)},
                "pvi at 0.000000: the vertical design needs two PVIs at least, for a grade"},
        Refusal{"stations going back",
                {pvi(0, 100), pvi(100, 101), pvi(90, 100)},
                "pvi at 90.000000: its station 90.000 does not come after the station 100.000 of "
                "the point before it"},
        Refusal{"a curve at the first point",
                {parabola(0, 100, 50), pvi(100, 101)},
                "pvi at 0.000000: a curve at the first point of the vertical design has no grade "
                "on its near side"},
        Refusal{"curves that overlap",
                {pvi(0, 100), parabola(100, 102, 100), parabola(180, 100, 100), pvi(300, 101)},
                "pvi at 180.000000: its curve starts at 130.000, before the curve or point "
                "before it ends at 150.000"},
        Refusal{"a circular curve whose length is not its arc's",
                {pvi(0, 100), withLength(circular(500, 110, 5000), 300), pvi(1000, 100)},
                "pvi at 500.000000: the circular curve's length 300.000 is not its arc's 199.973 "
                "(radius 5000.000 between grades of 2.000 % and -2.000 %)"},
        Refusal{"a circular curve without a radius",
                {pvi(0, 100), circular(500, 110, 0), pvi(1000, 100)},
                "pvi at 500.000000: the circular curve has no radius"}));

// The crest of radius 5000 between grades of +2 % and -2 % turns through
// 2 atan(0.02): its arc is 10000 atan(0.02) = 199.973 m, and a length within
// 1 % of it plus 1 mm, 2.001 m, stands; 0.4 mm beyond that, either way, does
// not, so a tolerance moved by 1 mm or to 2 % shows. PVIs must stand 0.005 m
// apart at least: exactly that is enough.
TEST(VerticalProfile, RefusesOnlyPastItsTolerances) {
  const double arc = 10000 * std::atan(0.02);
  const double reach = 0.01 * arc + 0.001;
  const auto crest = [](double length) {
    return std::vector<VerticalPoint>{pvi(0, 100), withLength(circular(500, 110, 5000), length),
                                      pvi(1000, 100)};
  };
  const struct {
    const char* shows;
    std::vector<VerticalPoint> points;
    bool refused;
  } cases[] = {
      {"a length 0.4 mm short of the reach over the arc", crest(arc + reach - 0.0004), false},
      {"a length 0.4 mm past the reach over the arc", crest(arc + reach + 0.0004), true},
      {"a length 0.4 mm short of the reach under the arc", crest(arc - reach + 0.0004), false},
      {"a length 0.4 mm past the reach under the arc", crest(arc - reach - 0.0004), true},
      {"PVIs 0.0049 m apart", {pvi(0, 100), pvi(0.0049, 100)}, true},
      {"PVIs exactly 0.005 m apart", {pvi(0, 100), pvi(0.005, 100)}, false},
      {"PVIs 0.0051 m apart", {pvi(0, 100), pvi(0.0051, 100)}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shows);
    bool refused = false;
    try {
      verticalProfile(c.points);
    } catch (const TableError&) {
      refused = true;
    }
    EXPECT_EQ(refused, c.refused);
  }
}

TEST(GroundLevel, RunsStraightBetweenPointsAndEndsWhereTheyEnd) {
  // Points at 0, 20, 60 (twice: a step) and 100, in one list.
  const GroundLine ground{"g", {{0, 100}, {20, 102}, {60, 98}, {60, 97}, {100, 101}}, {}};
  struct Case {
    double station;
    std::optional<double> level;
  };
  for (const Case& c : {Case{0, 100}, Case{10, 101}, Case{40, 100}, Case{60, 97}, Case{80, 99},
                        Case{100, 101}, Case{100.001, 101}, Case{-0.0005, 100},
                        Case{100.01, std::nullopt}, Case{-1, std::nullopt},
                        // The reach is 0.001 m past either end, not a tenth of a
                        // millimetre more.
                        Case{100.0011, std::nullopt}, Case{-0.001, 100},
                        Case{-0.0011, std::nullopt}}) {
    SCOPED_TRACE(c.station);
    const std::optional<double> level = groundLevel(ground, c.station);
    ASSERT_EQ(level.has_value(), c.level.has_value());
    if (level) {
      EXPECT_NEAR(*level, *c.level, 1e-9);
    }
  }
}

}  // namespace

namespace {

// What exports round apart. PVIs 3 mm apart at levels 2 mm apart are one, at
// the first's station and level, with the curve of either; curves whose ends
// overlap by 2 mm each give the level to the middle of the overlap. PVIs 3 mm
// apart at levels 0.05 m apart, or with a curve each, stay refused, and so do
// curves that overlap by 5 mm.
TEST(VerticalProfile, TakesRoundingApartAsOneAndRefusesTheRest) {
  const VerticalProfile merged =
      verticalProfile({pvi(0, 100), pvi(100, 102), parabola(100.003, 102.002, 40), pvi(200, 100)});
  ASSERT_EQ(merged.points.size(), 3u);
  EXPECT_EQ(merged.points[1].station, 100);
  EXPECT_EQ(merged.points[1].elevation, 102);
  EXPECT_EQ(merged.points[1].kind, VerticalKind::kParabola);
  ASSERT_EQ(merged.warnings.size(), 1u);
  EXPECT_EQ(merged.warnings[0],
            "pvi at 100.003000: it stands 0.003 m from the PVI before it (pvi at 100.000000); "
            "the two are taken as one at 100.000, level 102.000 (the other's 102.002)");
  // 2 % up, then 2 % down: the crest parabola of 40 m has its middle 0.2 m
  // under the PVI.
  EXPECT_NEAR(designLevel(merged, 100), 101.8, 1e-9);

  // Curves from 80 to 120.002 and from 120 to 160 (a sag after the crest).
  const VerticalProfile touching = verticalProfile(
      {pvi(0, 100), parabola(100, 102, 40.004), parabola(140, 101.2, 40), pvi(240, 103.2)});
  EXPECT_NEAR(touching.points[1].reachEnd, 120.001, 1e-9);
  EXPECT_NEAR(touching.points[2].reachStart, 120.001, 1e-9);
  EXPECT_TRUE(touching.warnings.empty());

  const struct {
    const char* shows;
    std::vector<VerticalPoint> points;
  } refused[] = {
      {"levels 0.05 m apart", {pvi(0, 100), pvi(100, 102), pvi(100.003, 102.05), pvi(200, 100)}},
      {"a curve each",
       {pvi(0, 100), parabola(100, 102, 40), parabola(100.003, 102, 40), pvi(200, 100)}},
      {"curves that overlap by 5 mm",
       {pvi(0, 100), parabola(100, 102, 40.01), parabola(140, 101.2, 40), pvi(240, 103.2)}},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.shows);
    EXPECT_THROW(verticalProfile(c.points), TableError);
  }
}

// Two lists, 0 to 20 and 60 to 100: the schema gives no ground between them,
// but their ends reach 0.001 m into the gap as the profile's own ends do.
TEST(GroundLevel, HasNoneInTheGapBetweenTwoLists) {
  const GroundLine ground{"g", {{0, 100}, {20, 102}, {60, 98}, {100, 101}}, {{20, 60}}};
  struct Case {
    double station;
    std::optional<double> level;
  };
  for (const Case& c : {Case{20, 102}, Case{20.001, 101.9999}, Case{20.0011, std::nullopt},
                        Case{40, std::nullopt}, Case{59.9989, std::nullopt},
                        Case{59.999, 98.0001}, Case{60, 98}, Case{80, 99.5}}) {
    SCOPED_TRACE(c.station);
    const std::optional<double> level = groundLevel(ground, c.station);
    ASSERT_EQ(level.has_value(), c.level.has_value());
    if (level) {
      EXPECT_NEAR(*level, *c.level, 1e-9);
    }
  }
}

}  // namespace
