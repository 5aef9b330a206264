// Warnings after a complete run: station rows that end early, sheet breaks with no station.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/run.h"
#include "model/run_context.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// The header and column table of a three-row table: dist, ground and a line
// column; the route length and the station rows are the test's.
std::vector<std::string> dataFile(const std::string& routeLength,
                                  const std::vector<std::string>& rows) {
  std::vector<std::string> lines = {
      "TITLE:    WARNINGS",
      "ROUTELEN:" + std::string(11 - routeLength.size(), ' ') + routeLength,
      "HSCALE:         1000VSCALE:          100",
      "FRAMELEFT          2FRAMEBOT           1",
      "TABLELEFT          1TABLEBOT           1",
      "CAPTIONW           4PROFGAP            2",
      "PROFLEFT           2PROFHEIGHT        20",
      "TABLETAIL          1FRAMETOP           1",
      "TABLERIGHT         1SCALETOP           1",
      "FRAMERIGHT         1DATUMDEPTH         2",
      "SEGMENT          100ROWHEIGHT          1",
      "SEGS/SHEET         5ROWS/SPANS 3111",
      "STYLEA H           2STYLEA W          80",
      "STYLEB H         2.5STYLEB W          80",
      "COLUMNS",
      "CDIST    GROUND  DESIGN",
      "C(m)     LEVEL   LEVEL",
      "C------- (m)     (m)",
      "KEYS",
      "Kdist    ground  line    -------",
      "P     7       7       1       0",
      "T     0       0       5       0",
  };
  lines.insert(lines.end(), rows.begin(), rows.end());
  return lines;
}

struct RunOutcome {
  int status = -1;
  std::string errors;
};

RunOutcome runProgram(const std::vector<std::string>& data) {
  writeFile("road.dat", crlf(data));
  const RunResult run = ::runProgram("road.dat\nroad\n");
  return {run.status, run.errors};
}

// The script of the same data run in-process, where no warning is looked for.
std::string scriptWithoutWarnings() {
  fs::create_directory("quiet");
  fs::copy_file("road.dat", "quiet/road.dat");
  fs::current_path("quiet");
  RunContext ctx;
  ctx.dataFileName = "road.dat";
  ctx.scriptBaseName = "road";
  runFiles(ctx);
  std::string script = readFile("road.scr");
  fs::current_path("..");
  return script;
}

const std::string kMarkerAdvice =
    ". End every station row with a marker character after the last column so that blank "
    "fields stay blank.\n";

TEST(Warnings, RowsEndingBeforeADrawnColumnAreNamedOnce) {
  TempFolder temp;
  RunOutcome run = runProgram(dataFile("1000", {
                                            "S      0  100.00  100.50|",
                                            "S    250  101.00",  // ends before the line field
                                            "S    250  102.00  101.5",  // ends inside it, with a value
                                            "S      0  102.50",
                                            "S    250  101.00         |",
                                            "S    250  100.00  100.00|",
                                        }));
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors, "road.dat: 2 station rows end before column 3 (line), first at line 24; "
                        "their empty fields are drawn as level 0" +
                            kMarkerAdvice + "1 warning\n");
  EXPECT_EQ(readFile("road.scr"), scriptWithoutWarnings());
}

TEST(Warnings, SheetBreakWithoutAStationNamesTheStationsAroundIt) {
  TempFolder temp;
  RunOutcome run = runProgram(dataFile("1000", {
                                            "S      0  100.00  100.50|",
                                            "S    250  101.00         |",
                                            "S  237.5  102.00         |",
                                            "S     25  102.50         |",
                                            "S  237.5  101.00         |",
                                            "S    250  100.00  100.00|",
                                        }));
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors,
            "road.dat: no station at the sheet break 500.0 (nearest: 487.5 at line 25, 512.5 at "
            "line 26); the stations after it are drawn past the right edge of sheet 1.\n"
            "1 warning\n");
  EXPECT_EQ(readFile("road.scr"), scriptWithoutWarnings());
}

TEST(Warnings, BothTrapsAreCountedInOneClosingLine) {
  TempFolder temp;
  RunOutcome run = runProgram(dataFile("1000", {
                                            "S      0  100.00  100.50|",
                                            "S    400  101.00",
                                            "S    600  100.00  100.00|",
                                        }));
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors,
            "road.dat: 1 station row ends before column 3 (line), first at line 24; their empty "
            "fields are drawn as level 0" +
                kMarkerAdvice +
                "road.dat: no station at the sheet break 500.0 (nearest: 400.0 at line 24, "
                "1000.0 at line 25); the stations after it are drawn past the right edge of "
                "sheet 1.\n"
                "2 warnings\n");
}

// Typing slips in header numbers: a letter O for a zero, a decimal comma, a
// blank field, a blank inside a number, and a row count with a letter.
TEST(Warnings, HeaderFieldsThatAreNotOnePlainNumberNameTheValueUsed) {
  TempFolder temp;
  std::vector<std::string> data = dataFile("1000", {
                                                       "S      0  100.00  100.50|",
                                                       "S    500  101.00         |",
                                                       "S    500  100.00  100.00|",
                                                   });
  data[2] = "HSCALE:        10O0 VSCALE:          100";
  data[6] = "PROFLEFT         2,5PROFHEIGHT        20";
  data[9] = "FRAMERIGHT         1";
  data[10] = "SEGMENT         1 00ROWHEIGHT          1";
  data[11] = "SEGS/SHEET         5ROWS/SPANS3x111";
  RunOutcome run = runProgram(data);
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors,
            "road.dat: line 3, field A (HSCALE:): \"10O0\" is not one plain number; the "
            "horizontal scale is read as 10.\n"
            "road.dat: line 7, field A (PROFLEFT): \"2,5\" is not one plain number; the profile's "
            "left offset is read as 2.\n"
            "road.dat: line 10, field B: the field is blank; the datum depth is read as 0.\n"
            "road.dat: line 11, field A (SEGMENT): \"1 00\" is not one plain number; the segment "
            "length is read as 100.\n"
            "road.dat: line 12, positions 31-32 (ROWS/SPANS): \"3x\" is not one plain number; the "
            "row count is read as 3.\n"
            "5 warnings\n");
}

struct TrapCase {
  const char* name;
  std::vector<std::string> rows;  // 1000 m, the second sheet from 500 m
  std::vector<std::string> warnings;
};

// Fields: dist 2-8, ground 10-16, line 18-24; the datum is 98 on sheet 1 and
// 99 on sheet 2. A level above 118 is drawn above the frame's top (y 270), one
// below 96 below the table's top (y 50).
TEST(Warnings, StationValuesThatReadOtherThanTheyLook) {
  const std::string plain = " (the number at its start, blanks inside it skipped, the rest ignored)";
  const std::string shifted =
      ". A number typed one place too far right or left loses a character there or is cut in two";
  const TrapCase cases[] = {
      {"blank inside a number",
       {"S      0  100.00  100.50|", "S    500 100.7 3  101.00|", "S    500  100.00  100.00|"},
       {"line 24, column 2 (ground): \"100.7 3\" is not one plain number; it is read as 100.73" +
        plain + "."}},
      {"a letter O for a zero, and its level 1 far below the table",
       {"S      0  100.00  100.50|", "S    250  101.00  1O0.73|", "S    250  101.00  101.00|",
        "S    500  100.00  100.00|"},
       {"line 24, column 3 (line): \"1O0.73\" is not one plain number; it is read as 1" + plain +
            ".",
        "line 24, column 3 (line): the level 1 at chainage 250.0 is drawn below the top of the "
        "table, on the level scale with the datum 98."}},
      {"a level typed one place too far right, twice",
       {"S      0  100.00  100.50|", "S    250   101.25 101.00|", "S    250   101.25 101.00|",
        "S    500  100.00  100.00|"},
       {"line 24, column 2 (ground): \"5\" at position 17, right after the field \"  101.2\", "
        "belongs to no field and is not read; the field reads 101.2" +
        shifted + " (and 1 more station row, the last at line 25)."}},
      {"a line level typed one place too far left, losing its sign",
       {"S      0  100.00  100.50|", "S    500  101.00-100.25 |", "S    500  100.00  100.00|"},
       {"line 24, column 2 (ground): \"-\" at position 17, right after the field \" 101.00\", "
        "belongs to no field and is not read; the field reads 101" +
        shifted + "."}},
      {"blank distance",
       {"S      0  100.00  100.50|", "S    500  101.00  101.00|", "S         101.50  101.00|",
        "S    500  100.00  100.00|"},
       {"line 25, column 1 (dist): the field is blank in a row that goes on after it; it is read "
        "as 0, so the station takes the chainage of the row before it, 500.0."}},
      {"blank ground, drawn at level 0",
       {"S      0  100.00  100.50|", "S    250          101.00|", "S    250  101.00  101.00|",
        "S    500  100.00  100.00|"},
       {"line 24, column 2 (ground): the field is blank in a row that goes on after it; it is "
        "read as 0, so the ground line drops to level 0 there.",
        // The ground falls to 0 and gets a scale with the datum 0 - 2 = -2 at 0 m
        // (the sheet's levels, 0 to 101, fit no datum), on which the line level
        // 101 stands 1030 mm above the datum line; the ground climbing back to
        // 101 gets a scale at 250 m. floorOf(101 - 10) - 2 = 89 would leave it
        // 120 mm up, less than 5 m under the trigger (190 - 100 = 90 mm), and so
        // would the bases 10 - k for k = 9 and 8; k = 7 gives floorOf(94) - 2 =
        // 92, where the ground line restarts at level 0.
        "line 24, column 2 (ground): the level 0 at chainage 250.0 is drawn below the top of "
        "the table, on the level scale with the datum 92.",
        "line 24, column 3 (line): the level 101 at chainage 250.0 is drawn above the top of the "
        "frame, on the level scale with the datum -2."}},
      {"a line level above the frame, on the sheet break",
       {"S      0  100.00  100.50|", "S    500  101.00  150.00|", "S    500  100.00  100.00|"},
       {"line 24, column 3 (line): the level 150 at chainage 500.0 is drawn above the top of the "
        "frame, on the level scale with the datum 98."}},
      {"a tab in the place of a blank",
       {"S      0  100.00  100.50|", "S    500\t 101.00  101.00|", "S    500  100.00  100.00|"},
       {"line 24, a tab at position 9 counts as one character, and the fields are counted by "
        "columns of 8 characters, so the fields after it are read from other positions than they "
        "show; type blanks instead of tabs."}},
      {"a negative distance",
       {"S      0  100.00  100.50|", "S    550  101.00  101.00|", "S    -50  101.00  101.00|",
        "S    500  100.00  100.00|"},
       {"line 25, column 1 (dist): the distance -50 takes the chainage back from 550.0 to "
        "500.0; the stations are drawn in the order of their rows, so the profile runs "
        "backwards there."}},
  };
  for (const TrapCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder temp;
    RunOutcome run = runProgram(dataFile("1000", c.rows));
    ASSERT_EQ(run.status, 0) << run.errors;
    std::string expected;
    for (const std::string& warning : c.warnings) expected += "road.dat: " + warning + "\n";
    expected += std::to_string(c.warnings.size()) + " warning" +
                (c.warnings.size() == 1 ? "" : "s") + "\n";
    EXPECT_EQ(run.errors, expected);
  }
}

// A distance typed as 750 instead of 75 reaches the route length two rows
// early: the rows after it are named, with the chainage the route ended at.
TEST(Warnings, RowsAfterTheStationThatEndedTheRouteAreNamed) {
  TempFolder temp;
  RunOutcome run = runProgram(dataFile("1000", {
                                           "S      0  100.00  100.50|",
                                           "S    250  101.00         |",
                                           "S    750  100.00  100.00|",
                                           "",
                                           "S    250  101.00         |",
                                           "S    250  100.00  100.00|",
                                       }));
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors,
            "road.dat: no station at the sheet break 500.0 (nearest: 250.0 at line 24, 1000.0 at "
            "line 25); the stations after it are drawn past the right edge of sheet 1.\n"
            "road.dat: 2 non-blank lines from line 27 on are not read: the station at line 25 "
            "ended the route at chainage 1000.0. A distance that is too long ends the route "
            "early, or the route length in line 2 may be too short.\n"
            "2 warnings\n");
  EXPECT_EQ(readFile("road.scr"), scriptWithoutWarnings());
}

// Runs the program on a copy of `file` and expects it to end with no warning.
void expectNoWarning(const fs::path& file) {
  TempFolder temp;
  writeFile("data.dat", readFixture(file));
  const RunResult run = ::runProgram("data.dat\ndata\n");
  EXPECT_EQ(run.status, 0) << file;
  EXPECT_EQ(run.errors, "") << file;
}

TEST(Warnings, CleanDataGivesNone) {
  expectNoWarning(fs::path(LSECTION_EXAMPLES) / "road.dat");
  // sheets3 ends with a row after the route's end; whole_run_test.cpp checks its warning.
  for (const char* name : {"lines2.dat", "profile2.dat", "slopes2.dat", "highland.dat",
                           "channel.dat"}) {
    expectNoWarning(fs::path(LSECTION_FIXTURES) / name);
  }
}

// route2k's grade line lies up to some 14 m under the ground of its steep
// hill. Sheet 3 starts at 1000 m with the datum floorOf(112.89) - 3 = 109 (its
// levels span more than its scale holds), on which the design level 106.18
// stands 28.2 mm under the datum line, inside the table (whose top is 20 mm
// under it), and so do 20 more of its points up to 1460 m. The ditch line at
// 1460 m (117.66) lies 3.34 m, 33.4 mm, under the datum 121 of the climb's
// scale there. The ground falling at 1480 m gets a scale at 1460 m fitted to
// the rest of the sheet, and the last sheet fits its datum too, so the 13
// design levels from 1480 m to 1720 m no longer lie in the table.
TEST(Warnings, ReferenceRoutesWarnOnlyOfLinesUnderTheGroundInTheTable) {
  SKIP_WITHOUT_REFERENCE();
  expectNoWarning(kReferenceFolder / "sample.dat");
  TempFolder temp;
  writeFile("data.dat", readFixture(kReferenceFolder / "route2k.dat"));
  const RunResult run = ::runProgram("data.dat\ndata\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errors,
            "data.dat: line 96, column 6 (line): the level 117.66 at chainage 1460.0 is drawn "
            "below the top of the table, on the level scale with the datum 121.\n"
            "data.dat: line 73, column 7 (lslope): the level 106.18 at chainage 1000.0 is drawn "
            "below the top of the table, on the level scale with the datum 109 (and 20 more "
            "station rows, the last at line 96).\n2 warnings\n");
}

// Distances to 0.1 m whose single-precision sum, 106.29999542, misses the
// route length 106.3 (106.30000305) by a hair: the route ends at the last row.
TEST(Warnings, DecimalDistancesEndTheRouteAtTheirLastRow) {
  TempFolder temp;
  std::vector<std::string> rows = {"S      0  100.00  100.50|"};
  for (const char* d : {"10.9", "9.9", "23.3", "17.0", "18.8", "26.4"}) {
    rows.push_back("S" + std::string(7 - std::strlen(d), ' ') + d + "  100.00         |");
  }
  RunOutcome run = runProgram(dataFile("106.3", rows));
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(fileLines("road.scr").back(), "zoom a");
  EXPECT_EQ(readFile("road.scr"), scriptWithoutWarnings());
}

// Regression: rows typed with tabs between their fields stopped with "Input
// past end of file" and no word of the tabs. Each tab takes one position, so
// the distance field "\t2.5\t10" reads 2.51, and ten of them step over 25.
TEST(Warnings, StopInRowsWithTabsNamesTheFirstTab) {
  TempFolder temp;
  std::vector<std::string> rows = {"S      0  100.00  100.50|"};
  rows.insert(rows.end(), 10, "S\t2.5\t100.00\t100.00|");
  RunOutcome run = runProgram(dataFile("25", rows));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors,
            "Input past end of file (road.dat, after line 33: the chainage reached 25.1 but never "
            "came within 0.05 of the route length 25; it stepped over the route length at line "
            "33, chainage 25.1; line 24 holds a tab, which counts as one character, and the "
            "fields are counted by columns of 8 characters; the script written so far is "
            "road.scr.part)\n");
}

TEST(Warnings, RouteLengthSteppedOverNamesTheStationThatPassedIt) {
  TempFolder temp;
  RunOutcome run = runProgram(dataFile("995", {
                                           "S      0  100.00  100.50|",
                                           "S    500  101.00         |",
                                           "S    500  100.00  100.00|",
                                       }));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors,
            "Input past end of file (road.dat, after line 25: the chainage reached 1000 but never "
            "came within 0.05 of the route length 995; it stepped over the route length at line "
            "25, chainage 1000; the script written so far is road.scr.part)\n");
}

}  // namespace
