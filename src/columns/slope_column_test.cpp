// Tests of the slope columns: circle markers with their values, and the links between them.
#include "columns/slope_column.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/fault.h"
#include "columns/dispatch.h"
#include "model/run_context.h"
#include "model/stations.h"
#include "support/fault_of.h"
#include "support/test_support.h"

namespace {

const std::string kBlank = "       ";
const std::string kNoLevel = "        ";

struct Station {
  float chainage;
  std::string row;    // its data1.kil row
  std::string level;  // its design level text from the grade line, 8 characters
};

// The slope row is column 6 of a table of 1 cm rows from y = 40: circles at y
// = 95 (radius 5), texts at 95.74468. Chainage c lies at x = c + 100 on the
// first sheet (1:1000); sheets of `sheetChainage` metres are 297 mm apart.
// The grade line is taken as drawn before: lslope.kil and the design level
// texts hold the stations' levels.
GradeLine setUpSlopeRow(RunContext& ctx, const std::vector<Station>& stations,
                        float sheetChainage = 500) {
  const int n = static_cast<int>(stations.size());
  setUpColumnDrawing(ctx, stations.back().chainage, sheetChainage);
  ctx.stations.count = n;
  GradeLine grades;
  grades.drawn = true;
  grades.levelText.assign(static_cast<std::size_t>(n) + 2, "");

  createStationTables(ctx, n);
  std::vector<std::string> data1;
  std::vector<std::string> data2;
  std::vector<std::string> lslope;
  float previous = 0;
  for (int i = 1; i <= n; ++i) {
    const Station& station = stations[i - 1];
    char line[64];
    std::snprintf(line, sizeof line, "N %5.1f  %7.1f  %6.2f", station.chainage - previous,
                  station.chainage, 100.0);
    data2.push_back(line);
    previous = station.chainage;
    std::snprintf(line, sizeof line, "N %9.2f%s N", station.chainage, station.level.c_str());
    lslope.push_back(line);
    data1.push_back(station.row);
    grades.levelText[i] = station.level;
  }
  writeWorkingFile(ctx, kData1File, data1);
  writeWorkingFile(ctx, kData2File, data2);
  writeWorkingFile(ctx, kLslopeFile, lslope);
  return grades;
}

Station stationAt(float chainage, const std::string& value, const std::string& level = kNoLevel) {
  return {chainage, stationRow({{6, value}}), level};
}

// Draws slope column 6 for the grade line; the number of markers drawn is
// left in `markers`.
std::vector<std::string> drawSlopes(RunContext& ctx, const GradeLine& grades, int& markers) {
  openTestScript(ctx);
  markers = drawSlopeColumn(ctx, 6, grades);
  return closeTestScript(ctx);
}

std::vector<std::string> drawSlopes(RunContext& ctx, const GradeLine& grades) {
  int markers = 0;
  return drawSlopes(ctx, grades, markers);
}

// The four lines of a marker: its circle centred at `centre`, its text at `textAt`.
std::vector<std::string> marker(const std::string& centre, const std::string& textAt,
                                const std::string& text) {
  return {"layer s ground ", "circle " + centre + " 5", "layer s ground ",
          "text j mc " + textAt + " 90 " + text};
}

// The lines of a link between two markers.
std::vector<std::string> link(const std::string& points) {
  return {"layer s ground ", "line " + points, ""};
}

// What a link between two markers at one chainage leaves.
const std::vector<std::string> kNoLink = {"layer s ground "};

std::vector<std::string> joined(const std::vector<std::vector<std::string>>& parts) {
  std::vector<std::string> lines;
  for (const auto& part : parts) lines.insert(lines.end(), part.begin(), part.end());
  return lines;
}

struct TextCase {
  const char* name;
  std::string row;  // the row of the station at 250 m
  std::vector<std::string> script;
};

TEST(SlopeColumn, MarkerIsACircleWithTheValueInside) {
  const TextCase cases[] = {
      {"a value", stationRow({{6, " 102.35"}}), marker("350,95", "350,95.74468", "102.35")},
      {"seven blanks", stationRow({{6, kBlank}}), {}},
      {"row ending inside the column", stationRow({{6, " 12"}}, false),
       marker("350,95", "350,95.74468", "12")},
      {"row ending before the column", stationRow({{5, "      1"}}, false),
       marker("350,95", "350,95.74468", "")},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder temp;
    RunContext ctx;
    const GradeLine grades = setUpSlopeRow(ctx, {stationAt(0, kBlank), {250, c.row, "  102.00"}, stationAt(400, kBlank)});
    int markers = 0;
    EXPECT_EQ(drawSlopes(ctx, grades, markers), c.script);
    EXPECT_EQ(markers, c.script.empty() ? 0 : 1);
  }
}

TEST(SlopeColumn, ConsecutiveMarkersAreLinkedBetweenTheirCircles) {
  TempFolder temp;
  RunContext ctx;
  const GradeLine grades = setUpSlopeRow(ctx, {stationAt(0, kBlank), stationAt(100, " 101.00"), stationAt(250, " 102.35"),
                      stationAt(400, " 103.00")});
  EXPECT_EQ(drawSlopes(ctx, grades), joined({marker("200,95", "200,95.74468", "101.00"),
                                     marker("350,95", "350,95.74468", "102.35"),
                                     marker("500,95", "500,95.74468", "103.00"),
                                     link("205,95 345,95"), link("355,95 495,95")}));
}

struct BoundaryCase {
  const char* name;
  std::vector<Station> stations;  // sheets of 500 m
  std::vector<std::string> script;
};

// The second sheet shows chainage c at x = c - 400, 297 mm higher.
TEST(SlopeColumn, BoundaryStationIsMarkedOnBothSheets) {
  const BoundaryCase cases[] = {
      {"own value, repeated with the design level",
       {stationAt(0, kBlank, "  100.00"), stationAt(250, " 102.35", "  102.35"),
        stationAt(500, " 103.00", "  102.80"), stationAt(750, " 101.00", "  101.00")},
       joined({marker("350,95", "350,95.74468", "102.35"),
               marker("600,95", "600,95.74468", "103.00"),
               marker("100,392", "100,392.7447", "102.80"),
               marker("350,392", "350,392.7447", "101.00"), link("355,95 595,95"), kNoLink,
               link("105,392 345,392")})},
      {"blank value, the design level on both sheets",
       {stationAt(0, kBlank, "  100.00"), stationAt(250, " 102.35", "  102.35"),
        stationAt(500, kBlank, "  102.80"), stationAt(750, " 101.00", "  101.00")},
       joined({marker("350,95", "350,95.74468", "102.35"),
               marker("600,95", "600,95.74468", "102.80"),
               marker("100,392", "100,392.7447", "102.80"),
               marker("350,392", "350,392.7447", "101.00"), link("355,95 595,95"), kNoLink,
               link("105,392 345,392")})},
      {"blank value outside the grade line: no marker",
       {stationAt(0, kBlank), stationAt(250, " 102.35", "  102.35"), stationAt(500, kBlank),
        stationAt(750, " 101.00")},
       joined({marker("350,95", "350,95.74468", "102.35"),
               marker("350,392", "350,392.7447", "101.00"), link("355,95 845,95")})},
      {"route ending on the boundary: one marker",
       {stationAt(0, kBlank, "  100.00"), stationAt(250, " 102.35", "  102.35"),
        stationAt(500, kBlank, "  102.80")},
       joined({marker("350,95", "350,95.74468", "102.35"),
               marker("600,95", "600,95.74468", "102.80"), link("355,95 595,95")})},
  };
  for (const BoundaryCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder temp;
    RunContext ctx;
    const GradeLine grades = setUpSlopeRow(ctx, c.stations);
    EXPECT_EQ(drawSlopes(ctx, grades), c.script);
  }
}

TEST(SlopeColumn, DifferentTextsAtOneChainageStandTwoMillimetresApart) {
  const BoundaryCase cases[] = {
      {"different values at 250 m",
       {stationAt(0, kBlank), stationAt(100, kBlank), stationAt(250, " 102.35"),
        stationAt(250, " 102.50"), stationAt(400, kBlank)},
       joined({marker("350,95", "348,95.74468", "102.35"),
               marker("350,95", "352,95.74468", "102.50"), kNoLink})},
      {"equal values at 250 m",
       {stationAt(0, kBlank), stationAt(100, kBlank), stationAt(250, " 102.35"),
        stationAt(250, " 102.35"), stationAt(400, kBlank)},
       joined({marker("350,95", "350,95.74468", "102.35"),
               marker("350,95", "350,95.74468", "102.35"), kNoLink})},
      {"a value beside a blank at 250 m",
       {stationAt(0, kBlank), stationAt(100, kBlank), stationAt(250, " 102.35"),
        stationAt(250, kBlank), stationAt(400, kBlank)},
       marker("350,95", "348,95.74468", "102.35")},
      {"stations 1 and 2 at 0 m: only station 2 moves",
       {stationAt(0, " 100.00"), stationAt(0, " 100.50"), stationAt(100, kBlank),
        stationAt(400, kBlank)},
       joined({marker("100,95", "100,95.74468", "100.00"),
               marker("100,95", "102,95.74468", "100.50"), kNoLink})},
  };
  for (const BoundaryCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder temp;
    RunContext ctx;
    const GradeLine grades = setUpSlopeRow(ctx, c.stations);
    EXPECT_EQ(drawSlopes(ctx, grades), c.script);
  }
}

// Sheets of 100 m and a value at every station: the three boundary stations
// are marked twice, eight markers for five stations. Sheet k (from 0) shows
// chainage c at x = c - 100k + 100, 297k mm higher.
TEST(SlopeColumn, MarkerListHoldsTheRepeatsOfEveryBoundary) {
  TempFolder temp;
  RunContext ctx;
  const GradeLine grades = setUpSlopeRow(ctx,
                {stationAt(0, " 100.00", "  100.50"), stationAt(100, " 101.00", "  101.50"),
                 stationAt(200, " 102.00", "  102.50"), stationAt(300, " 103.00", "  103.50"),
                 stationAt(400, " 104.00", "  104.50")},
                100);
  int markers = 0;
  EXPECT_EQ(
      drawSlopes(ctx, grades, markers),
      joined(
          {marker("100,95", "100,95.74468", "100.00"), marker("200,95", "200,95.74468", "101.00"),
           marker("100,392", "100,392.7447", "101.50"), marker("200,392", "200,392.7447", "102.00"),
           marker("100,689", "100,689.7447", "102.50"), marker("200,689", "200,689.7447", "103.00"),
           marker("100,986", "100,986.7447", "103.50"), marker("200,986", "200,986.7447", "104.00"),
           link("105,95 195,95"), kNoLink, link("105,392 195,392"), kNoLink,
           link("105,689 195,689"), kNoLink, link("105,986 195,986")}));
  EXPECT_EQ(markers, 8);
}

// A grade line file left behind by an earlier run that stopped must not be
// taken for this run's.
TEST(SlopeColumn, SlopeColumnWithoutAnLslopeColumnBeforeItIsFileNotFound) {
  TempFolder temp;
  RunContext ctx;
  setUpSlopeRow(ctx, {stationAt(0, " 100.00", "  100.00"), stationAt(100, " 101.00", "  101.00")});
  writeWorkingFile(ctx, kSslopFile, {"  100"});
  ctx.columnTable.columns.assign(8, ColumnDef{});
  ctx.columnTable.columns[6] = {"", "", "", "slope  ", 4, "dashed"};
  openTestScript(ctx);
  const Fault fault = faultOf([&] { drawColumnLayers(ctx, datumsOfGrah()); });
  EXPECT_EQ(fault.message, "File not found");
  EXPECT_NE(faultWhere(fault).find("lslope.kil"), std::string::npos) << faultWhere(fault);
  EXPECT_EQ(closeTestScript(ctx),
            (std::vector<std::string>{"layer n 6 s 6 c 4  ", "linetype load acad  set dashed "}));
}

}  // namespace
