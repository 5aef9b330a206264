// Tests of the longitudinal slope columns: grade points, label codes, design levels and the grade
// line.
#include "columns/slope_line_column.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "model/run_context.h"
#include "model/stations.h"
#include "support/test_support.h"

namespace {

// Runs drawSlopeLineColumn on small made-up routes and compares the script lines, the two files it
// writes and the grade line it returns with worked figures. A test makes its temporary folder
// first, then calls setUpRoute to write the input files and fill the context, then drawGradeLine,
// and only then reads sslop.kil and lslope.kil. The input varies through the rows: gradeRow puts a
// level in column 4 and a mark or a blank in column 5. The table-driven tests repeat that whole
// sequence for each case.
const std::string kBlank = "       ";
// Seven characters like kBlank, the full width of a column's field; a shorter text would not fill
// the field that is cut from the row.
const std::string kMark = "      *";

// The grade line is column 4; the column after it, 5, marks the grade points.
std::string gradeRow(const std::string& level, const std::string& mark = kMark) {
  return stationRow({{4, level}, {5, mark}});
}

// A route drawn at 1:1000 along and 1:100 up on datum 98 (x = c + 100, y =
// (v - 98) * 10 + 100), a table of 1 cm rows from y = 40, sheets of
// `sheetChainage` metres 297 mm apart; data2.kil and grah.kil written, and
// data1.kil from the rows.
void setUpRoute(RunContext& ctx, const std::vector<float>& chainages,
                const std::vector<std::string>& rows, float sheetChainage = 500) {
  const int n = static_cast<int>(chainages.size());
  // The last chainage is used here, so a route needs at least one station: back() has no meaning
  // on an empty list.
  setUpColumnDrawing(ctx, chainages.back(), sheetChainage);
  ctx.stations.count = n;

  createStationTables(ctx, n);
  writeRouteOnDatum98(ctx, chainages);
  writeWorkingFile(ctx, kData1File, rows);
}

// Draws the lslope column 4 with the datums of grah.kil; the grade line it
// returns is left in `grades`.
std::vector<std::string> drawGradeLine(RunContext& ctx, GradeLine& grades) {
  // The script must be open while the column is drawn; closing it hands back the lines that were
  // written, so it comes last.
  openTestScript(ctx);
  grades = drawSlopeLineColumn(ctx, 4, datumsOfGrah());
  return closeTestScript(ctx);
}

// For tests that look only at the script or the files; the grade line is dropped.
std::vector<std::string> drawGradeLine(RunContext& ctx) {
  GradeLine grades;
  return drawGradeLine(ctx, grades);
}

TEST(SlopeLineColumn, NoGradePointWritesNothingToTheScript) {
  TempFolder temp;
  RunContext ctx;
  // The mark column is starred in every row, yet a row with a blank level makes no grade point.
  setUpRoute(ctx, {0, 10, 20, 30}, std::vector<std::string>(4, gradeRow(kBlank)));
  GradeLine grades;
  EXPECT_EQ(drawGradeLine(ctx, grades), std::vector<std::string>{});
  EXPECT_EQ(grades.count, 0);
  EXPECT_EQ(readFile("sslop.kil"), "");
  // With no grade point each station gets the form used after the grade line's end, which leaves
  // out the chainage as well as the level.
  EXPECT_EQ(fileLines("lslope.kil"), std::vector<std::string>(4, "N                   N"));
}

// Grade points at 0 m (100.00) and 100 m (101.00), both marked, a station at 30 m.
TEST(SlopeLineColumn, RiseOfOneInHundred) {
  TempFolder temp;
  RunContext ctx;
  setUpRoute(ctx, {0, 30, 100},
             {gradeRow(" 100.00"), gradeRow(kBlank, kBlank), gradeRow(" 101.00")});
  GradeLine grades;
  // The station at 30 m takes its level from the grade, 100 + 30 / 100 = 100.30, and is drawn at x
  // = 30 + 100 = 130 and y = (100.30 - 98) * 10 + 100 = 123.
  EXPECT_EQ(drawGradeLine(ctx, grades), (std::vector<std::string>{
                                    "line 100,120 130,123 200,130 ",
                                    "layer s ground ",
                                    "text j mr 100,79.33334 90   100.00",
                                    "layer s ground ",
                                    "text j mr 130,79.33334 90   100.30",
                                    "layer s ground ",
                                    "text j mr 200,79.33334 90   101.00",
                                }));
  // Two grade points make one segment: 100 m over a rise of 1 m gives 100, right-aligned in seven
  // positions.
  EXPECT_EQ(readFile("sslop.kil"), crlf({"    100"}));
  EXPECT_EQ(fileLines("lslope.kil"),
            (std::vector<std::string>{"N      0.00  100.00 N", "N     30.00  100.30 N",
                                      "N    100.00  101.00 N"}));
  // This counts grade points, not stations: two of the three stations have a level of their own.
  // They are numbered from 1, so entry 2 is the last.
  EXPECT_EQ(grades.count, 2);
  EXPECT_EQ(grades.chainage[2], 100);
  // Unlike the chainages, these texts go by station. Three stations take entries 1 to 3, with an
  // empty entry before and after them.
  EXPECT_EQ(grades.levelText,
            (std::vector<std::string>{"", "  100.00", "  100.30", "  101.00", ""}));
}

// One placing of grade points on the same five stations, with what both files and the script must
// then hold.
struct FormCase {
  const char* name;
  std::vector<std::string> rows;  // stations at 0, 10, 20, 30, 40 m
  std::vector<std::string> sslop;
  std::vector<std::string> lslope;
  std::vector<std::string> script;
};

// A line of lslope.kil has three forms: before the first grade point the chainage stands without a
// level, from the first point to the last both stand, and after the last neither does.
TEST(SlopeLineColumn, StationsOutsideTheGradeLineHaveNoLevel) {
  // Between 10 m and 30 m the level rises by 1 m, so the station halfway gets 100.50 and the code
  // is 20 / 1 = 20. A single grade point makes no segment, so sslop.kil stays empty, but the line
  // command is still written with its one point.
  const FormCase cases[] = {
      {"grade points at 10 m and 30 m",
       {gradeRow(kBlank), gradeRow(" 100.00"), gradeRow(kBlank), gradeRow(" 101.00"),
        gradeRow(kBlank)},
       {"     20"},
       {"N      0.00         N", "N     10.00  100.00 N", "N     20.00  100.50 N",
        "N     30.00  101.00 N", "N                   N"},
       {"line 110,120 120,125 130,130 ", "layer s ground ", "text j mr 110,79.33334 90   100.00",
        "layer s ground ", "text j mr 120,79.33334 90   100.50", "layer s ground ",
        "text j mr 130,79.33334 90   101.00"}},
      {"one grade point at 20 m",
       {gradeRow(kBlank), gradeRow(kBlank), gradeRow(" 100.00"), gradeRow(kBlank),
        gradeRow(kBlank)},
       {},
       {"N      0.00         N", "N     10.00         N", "N     20.00  100.00 N",
        "N                   N", "N                   N"},
       {"line 120,120 ", "layer s ground ", "text j mr 120,79.33334 90   100.00"}},
  };
  for (const FormCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so that no case can read files left by the one before.
    TempFolder temp;
    RunContext ctx;
    setUpRoute(ctx, {0, 10, 20, 30, 40}, c.rows);
    EXPECT_EQ(drawGradeLine(ctx), c.script);
    EXPECT_EQ(fileLines("sslop.kil"), c.sslop);
    EXPECT_EQ(fileLines("lslope.kil"), c.lslope);
  }
}

// A route of two grade points, the first at 0 m, with the code of the one segment between them.
struct CodeCase {
  const char* name;
  float length;  // chainage of the second grade point
  const char* level1;
  const char* level2;
  // The value held in the grade line, to hundredths; the file shows it as a whole number.
  float code;
  const char* line;
};

// A figure of 1.5 or more is written in seven positions; a steeper slope
// keeps two decimals, so that it is not shown as level or left unlabelled.
TEST(SlopeLineColumn, LabelCodeIsTheRatioRoundedToHundredthsInSevenPositions) {
  const CodeCase cases[] = {
      {"level grade", 100, " 100.00", " 100.00", 1, "      1"},
      {"rise 1 in 100", 100, " 100.00", " 101.00", 100, "    100"},
      {"fall 1 in 100 keeps no sign", 100, " 101.00", " 100.00", 100, "    100"},
      {"ratio 123.456", 100, " 100.00", " 100.81", 123.46f, "    123"},
      {"ratio 0.4, below a half", 100, " 100.00", " 350.00", 0.4f, "0.40"},
      {"ratio 1.25, once shown as level", 100, " 100.00", " 180.00", 1.25f, "1.25"},
      {"1 in 1", 2, " 100.00", "  98.00", 1, "1.00"},
      {"ratio 1.49", 149, " 100.00", " 200.00", 1.49f, "1.49"},
      {"ratio 1.5 keeps the whole figure", 150, " 100.00", " 200.00", 1.5f, "      2"},
      {"ratio 12.5", 125, " 100.00", " 110.00", 12.5f, "     13"},
      {"ratio 10000, five digits", 5000, " 100.00", " 100.50", 10000, "  10000"},
      // The figure comes from the level step rounded to millimetres, not from
      // the single levels' difference (-.04000092, 1 in 12499.71).
      {"fall of .04 in 500 m, 1 in 12500", 500, " 100.00", "  99.96", 12500, "  12500"},
      {"fall of .1 in 1000 m, 1 in 10000, not 9999", 1000, " 250.00", " 249.90", 10000, "  10000"},
      {"fall of .03 in 600 m, 1 in 20000, not 20001", 600, "  99.85", "  99.82", 20000, "  20000"},
      {"levels to the millimetre keep their grade", 10, "100.125", "100.000", 80, "     80"},
      {"a step under half a millimetre is level", 100, "10.0000", "10.0004", 1, "      1"},
  };
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder temp;
    RunContext ctx;
    setUpRoute(ctx, {0, c.length}, {gradeRow(c.level1), gradeRow(c.level2)});
    GradeLine grades;
    drawGradeLine(ctx, grades);
    EXPECT_EQ(grades.labelCode[1], c.code);
    EXPECT_EQ(readFile("sslop.kil"), crlf({c.line}));
  }
}

// Falls of .1, .1 and .06 m over 1000, 1000 and 600 m: 1 in 10000 each,
// though the singles' differences are -.10000610, -.09999084 and -.05999756.
TEST(SlopeLineColumn, FlatGradesTypedToTheCentimetreKeepTheirFigure) {
  TempFolder temp;
  RunContext ctx;
  // Sheets of 3000 m keep the whole 2600 m route on one sheet, so no sheet boundary falls between
  // the grade points.
  setUpRoute(ctx, {0, 1000, 2000, 2600},
             {gradeRow(" 250.00"), gradeRow(" 249.90"), gradeRow(" 249.80"), gradeRow(" 249.74")},
             3000);
  drawGradeLine(ctx);
  EXPECT_EQ(fileLines("sslop.kil"),
            (std::vector<std::string>{"  10000", "  10000", "  10000"}));
}

struct MarkCase {
  const char* name;
  std::vector<bool> marked;  // grade points at 0, 100, 200, ... m rising 1 m each
  std::vector<std::string> sslop;
};

// A segment gets its code when its first point is marked and its second is either marked or the
// last grade point; otherwise 0 is written. So an unmarked last point still leaves 100 on the last
// segment, but an unmarked point at that segment's start makes it 0.
TEST(SlopeLineColumn, SegmentIsLabelledWhenBothEndsAreMarkedOrItIsTheLast) {
  const MarkCase cases[] = {
      {"three points, the middle one unmarked", {true, false, true}, {"      0", "      0"}},
      {"three points, the last one unmarked", {true, true, false}, {"    100", "    100"}},
      {"four points, the third unmarked", {true, true, false, true}, {"    100", "      0", "      0"}},
      {"four points, the first unmarked", {false, true, true, true}, {"      0", "    100", "    100"}},
  };
  for (const MarkCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder temp;
    RunContext ctx;
    std::vector<float> chainages;
    std::vector<std::string> rows;
    for (std::size_t j = 0; j < c.marked.size(); ++j) {
      chainages.push_back(100.0f * j);
      // Room for seven characters and the terminator: the format turns 100 into " 100.00", which
      // fills the field exactly. A longer level would be cut off by snprintf.
      char level[8];
      std::snprintf(level, sizeof level, " %6.2f", 100.0 + j);
      rows.push_back(gradeRow(level, c.marked[j] ? kMark : kBlank));
    }
    setUpRoute(ctx, chainages, rows);
    drawGradeLine(ctx);
    EXPECT_EQ(fileLines("sslop.kil"), c.sslop);
  }
}

TEST(SlopeLineColumn, TwoGradePointsAtOneChainageMakeAStep) {
  TempFolder temp;
  RunContext ctx;
  setUpRoute(ctx, {0, 100, 100}, {gradeRow(" 100.00"), gradeRow(" 101.00"), gradeRow(" 102.00")});
  // The step is drawn as a vertical piece at x 200. The two level texts would fall on each other
  // there, so they are moved 2 mm to either side, to 198 and 202.
  EXPECT_EQ(drawGradeLine(ctx), (std::vector<std::string>{
                                    "line 100,120 200,130 200,140 ",
                                    "layer s ground ",
                                    "text j mr 100,79.33334 90   100.00",
                                    "layer s ground ",
                                    "text j mr 198,79.33334 90   101.00",
                                    "layer s ground ",
                                    "text j mr 202,79.33334 90   102.00",
                                }));
  // The step has length 0 and a rise of 1 m, so its code is 0 / 1 = 0.
  EXPECT_EQ(fileLines("sslop.kil"), (std::vector<std::string>{"    100", "      0"}));
  EXPECT_EQ(fileLines("lslope.kil"),
            (std::vector<std::string>{"N      0.00  100.00 N", "N    100.00  101.00 N",
                                      "N    100.00  102.00 N"}));
}

// Rows that end right after the grade field have an empty field after it,
// which is not blank: every grade point counts as marked.
TEST(SlopeLineColumn, RowsEndingAfterTheColumnMarkEveryGradePoint) {
  TempFolder temp;
  RunContext ctx;
  setUpRoute(ctx, {0, 100, 200},
             {stationRow({{4, " 100.00"}}, false), stationRow({{4, " 101.00"}}, false),
              stationRow({{4, " 103.00"}}, false)});
  drawGradeLine(ctx);
  // 100 m over 1 m and 100 m over 2 m. Had the points counted as unmarked, both codes would be 0.
  EXPECT_EQ(fileLines("sslop.kil"), (std::vector<std::string>{"    100", "     50"}));
}

// Sheets of 50 m: the design level of station 6 at 50 m ends the first
// sheet's grade line and starts the second's, on datum 99 from station 7 on.
TEST(SlopeLineColumn, GradeLineRestartsAtASheetBoundary) {
  TempFolder temp;
  RunContext ctx;
  std::vector<std::string> rows(10, gradeRow(kBlank));
  // Index 4 is station 5 at 40 m and index 6 is station 7 at 60 m, so the boundary at 50 m falls
  // halfway up the grade, at 100.50.
  rows[4] = gradeRow(" 100.00");
  rows[6] = gradeRow(" 101.00");
  setUpRoute(ctx, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90}, rows, 50);
  // This must come after setUpRoute, which writes grah.kil itself, and before drawGradeLine, which
  // takes the datums from it.
  std::vector<std::string> grah = fileLines("grah.kil");
  for (int i = 7; i <= 10; ++i) grah[i - 1] = "N     99        N";
  writeWorkingFile(ctx, kGrahFile, grah);
  // Station 6 appears on both sheets. On the first it is at y = (100.50 - 98) * 10 + 100 = 125; on
  // the second x starts again at 100 and y = (100.50 - 99) * 10 + 100 + 297 = 412. Its level text
  // is written twice as well, 297 mm apart.
  EXPECT_EQ(drawGradeLine(ctx), (std::vector<std::string>{
                                    "line 140,120 150,125 ",
                                    "line 100,412 110,417 ",
                                    "layer s ground ",
                                    "text j mr 140,79.33334 90   100.00",
                                    "layer s ground ",
                                    "text j mr 150,79.33334 90   100.50",
                                    "layer s ground ",
                                    "text j mr 100,376.3333 90   100.50",
                                    "layer s ground ",
                                    "text j mr 110,376.3333 90   101.00",
                                }));
}

}  // namespace
