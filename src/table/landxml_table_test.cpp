// Tests of the landxml rows' pieces: millimetres, station names, the route length and the stations.
#include "table/landxml_table.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(Millimetres, RoundHalfAwayFromZero) {
  EXPECT_EQ(millimetres(20), 20000);
  EXPECT_EQ(millimetres(1.2345L), 1235);
  EXPECT_EQ(millimetres(-1.2345L), -1235);
  EXPECT_EQ(millimetres(1.23449L), 1234);
  EXPECT_EQ(millimetres(-0.0004L), 0);
  EXPECT_EQ(millimetreText(20000), "20.000");
  EXPECT_EQ(millimetreText(-500), "-0.500");
  EXPECT_EQ(millimetreText(0), "0.000");
  EXPECT_EQ(millimetreText(123456789), "123456.789");
}

TEST(StationName, ShowsTheHundredsAndTheMetresPastThem) {
  struct Case {
    long long mm;
    long long firstHundred;
    const char* name;
  };
  for (const Case& c :
       {Case{0, 0, "N0"}, Case{1200000, 0, "N12"}, Case{1220000, 0, "+20.00"},
        Case{1234567, 0, "+34.567"}, Case{1299999, 0, "+99.999"},
        Case{307600000, 307600000, "N3076"}, Case{307620000, 307600000, "+20.00"},
        // before the first whole 100 m: the chainage itself
        Case{-8250, 0, "-8.25"}, Case{42500, 100000, "42.50"}, Case{-150000, -100000, "-150.00"},
        Case{-100000, -100000, "N-1"}, Case{-80000, -100000, "+20.00"},
        // ... unless it is wider than the field
        Case{307592500, 307600000, "+92.50"}, Case{-1234500, -1200000, "+65.50"}}) {
    EXPECT_EQ(stationName(c.mm, c.firstHundred), c.name) << c.mm;
  }
}

TEST(RouteLengthText, IsTheShortestThatReadsBackWithinHalfAMillimetre) {
  EXPECT_EQ(routeLengthText(1000), "1000");
  EXPECT_EQ(routeLengthText(1000.0004L), "1000");
  EXPECT_EQ(routeLengthText(999.9996L), "1000");
  EXPECT_EQ(routeLengthText(1234.56789L), "1234.568");
  EXPECT_EQ(routeLengthText(30.48L), "30.48");
  EXPECT_EQ(routeLengthText(1650.1871L), "1650.187");
  // 0.45 mm off the whole metres still reads back close enough, 0.55 mm does not
  // (1000.001 reads back as 1000.0009766); 0.0005 exactly off 0 is close enough.
  EXPECT_EQ(routeLengthText(1000.00045L), "1000");
  EXPECT_EQ(routeLengthText(1000.00055L), "1000.001");
  EXPECT_EQ(routeLengthText(0.0005L), "0");
}

std::vector<double> chainagesOf(const std::vector<StationMark>& stations) {
  std::vector<double> chainages;
  for (const StationMark& s : stations) chainages.push_back(s.chainage);
  return chainages;
}

TEST(MergeStations, KeepsTheStrongestMarkOfCloseOnesAndEndsAtTheEnd) {
  const std::vector<StationMark> stations =
      mergeStations({{20, StationRole::kInterval},
                     {20.003, StationRole::kCurveEnd},  // closer than 0.005: one station
                     {40, StationRole::kInterval},
                     {40.004, StationRole::kPvi, 1},  // the PVI's chainage stays
                     {50, StationRole::kSheetBreak},
                     {50.006, StationRole::kCurveEnd},  // 0.006 apart: two stations
                     {0.002, StationRole::kPvi, 0},     // merged into the start
                     {99.96, StationRole::kPvi, 2},     // less than 0.05 before the end
                     {99.99, StationRole::kPvi, 3},     // ... and nearer to it
                     {120, StationRole::kPvi, 4},       // beyond the end: no station
                     {-1, StationRole::kInterval}},
                    0, 100);
  EXPECT_EQ(chainagesOf(stations), (std::vector<double>{0, 20.003, 40.004, 50, 50.006, 100}));
  std::vector<int> pvis;
  for (const StationMark& s : stations) pvis.push_back(s.pvi);
  EXPECT_EQ(pvis, (std::vector<int>{0, -1, 1, -1, -1, 3}));
}

// Marks merge while they stand less than 0.005 m from the one that begins
// their group, and into the end less than 0.05 m before it; marks more than
// 0.005 m off the route are dropped. A tenth of a millimetre either side of
// each limit, half a millimetre at the end, shows it; standing exactly on one
// is outside it (0.005 - 0 and 100 - 0.05 are the doubles 0.005 and
// 99.95). A PVI merged with an interval mark keeps its chainage; merged into
// the start or the end, it takes theirs.
TEST(MergeStations, MarksMergeOnlyInsideTheirDistances) {
  const struct {
    const char* shows;
    StationMark mark;
    std::vector<double> chainages;
    std::vector<int> pvis;
  } cases[] = {
      {"0.0049 m after a station", {20.0049, StationRole::kPvi, 1}, {0, 20.0049, 100}, {-1, 1, -1}},
      {"0.0051 m after a station",
       {20.0051, StationRole::kPvi, 1},
       {0, 20, 20.0051, 100},
       {-1, -1, 1, -1}},
      {"exactly 0.005 m after the start",
       {0.005, StationRole::kPvi, 1},
       {0, 0.005, 20, 100},
       {-1, 1, -1, -1}},
      {"0.0495 m before the end", {99.9505, StationRole::kPvi, 1}, {0, 20, 100}, {-1, -1, 1}},
      {"0.0505 m before the end",
       {99.9495, StationRole::kPvi, 1},
       {0, 20, 99.9495, 100},
       {-1, -1, 1, -1}},
      {"exactly 0.05 m before the end",
       {99.95, StationRole::kPvi, 1},
       {0, 20, 99.95, 100},
       {-1, -1, 1, -1}},
      {"0.0049 m past the end", {100.0049, StationRole::kPvi, 1}, {0, 20, 100}, {-1, -1, 1}},
      {"0.0051 m past the end", {100.0051, StationRole::kPvi, 1}, {0, 20, 100}, {-1, -1, -1}},
      {"0.0049 m before the start", {-0.0049, StationRole::kPvi, 1}, {0, 20, 100}, {1, -1, -1}},
      {"0.0051 m before the start", {-0.0051, StationRole::kPvi, 1}, {0, 20, 100}, {-1, -1, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shows);
    const std::vector<StationMark> stations =
        mergeStations({{20, StationRole::kInterval}, c.mark}, 0, 100);
    EXPECT_EQ(chainagesOf(stations), c.chainages);
    std::vector<int> pvis;
    for (const StationMark& s : stations) pvis.push_back(s.pvi);
    EXPECT_EQ(pvis, c.pvis);
  }
}

// The remarks of vertical curves, at most 21 characters.
TEST(CurveRemark, GivesTheLengthAndKOrRadiusOfEachCurve) {
  auto point = [](VerticalKind kind, double in, double out) {
    VerticalPoint p;
    p.kind = kind;
    p.gradeIn = in;
    p.gradeOut = out;
    return p;
  };
  VerticalPoint parabola = point(VerticalKind::kParabola, 0.02, -0.01);
  parabola.length = 120;  // grades 3 % apart: K = 120 / 3 = 40.0
  VerticalPoint unsym = point(VerticalKind::kUnsymParabola, -0.01, 0.03);
  unsym.lengthIn = 60;
  unsym.lengthOut = 100;  // K = 160 / 4 = 40.0
  VerticalPoint circle = point(VerticalKind::kCircular, -0.05, 0.05);
  circle.radius = -3000;  // its arc 3000 * 2 atan(0.05) = 299.75
  VerticalPoint wide = point(VerticalKind::kUnsymParabola, 0.01, 0.02);
  wide.lengthIn = 1234.6;
  wide.lengthOut = 2345.6;  // K = 3580.2 / 1
  VerticalPoint wider = wide;
  wider.gradeOut = 0.0101;  // K = 3580.2 / 0.01: 358020.0, too wide even so
  VerticalPoint level = point(VerticalKind::kParabola, 0.02, 0.02);
  level.length = 50;
  const struct {
    const char* shows;
    VerticalPoint p;
    const char* remark;
  } cases[] = {
      {"a parabola", parabola, "L=120.00 K=40.0"},
      {"an unsymmetric parabola", unsym, "L=60.00/100.00 K=40.0"},
      {"a circle", circle, "L=299.75 R=3000"},
      {"whole metres where two decimals would not fit", wide, "L=1235/2346 K=3580.2"},
      {"none where whole metres would not fit either", wider, ""},
      {"equal grades", level, ""},
      {"no curve", point(VerticalKind::kPvi, 0.01, 0.02), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shows);
    EXPECT_EQ(curveRemark(c.p), c.remark);
  }
}

// Marks kept 2.4 m apart at least, strongest first: the ends 0 and 100, the
// sheet break 50, the PVIs 20.096 and 51 (1 m from the break: kept, named as a
// pair), the curve end 15 (5.096 from the PVI), the intervals 40 and 60; the
// interval 20 (0.096 from the PVI) and 48 (2 from the break) are left out; the
// interval 50.003 shares the break's row.
TEST(SpaceMarks, KeepsTheStrongestMarksASpacingApart) {
  const SpacedMarks spaced = spaceMarks({{20, StationRole::kInterval},
                                         {40, StationRole::kInterval},
                                         {48, StationRole::kInterval},
                                         {50.003, StationRole::kInterval},
                                         {60, StationRole::kInterval},
                                         {15, StationRole::kCurveEnd},
                                         {20.096, StationRole::kPvi, 0},
                                         {51, StationRole::kPvi, 1},
                                         {50, StationRole::kSheetBreak}},
                                        0, 100, 2.4);
  std::vector<double> kept;
  for (const StationMark& m : spaced.marks) kept.push_back(m.chainage);
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<double>{15, 20.096, 40, 50, 50.003, 51, 60}));
  EXPECT_EQ(spaced.leftOut, 2);
  EXPECT_EQ(spaced.closePairs, (std::vector<std::pair<double, double>>{{50, 51}}));
  // A spacing of 0 keeps every mark.
  EXPECT_EQ(spaceMarks({{20, StationRole::kInterval}, {20.096, StationRole::kPvi, 0}}, 0, 100, 0)
                .marks.size(),
            2u);
}

}  // namespace
