// Regression: a whole run whose last station is taken for a sheet boundary still ends its ground line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/run.h"
#include "model/run_context.h"
#include "support/test_support.h"

namespace {

using Lines = std::vector<std::string>;

// Runs the program in-process on two stations. Sheets are 2 segments of 100 m, and the last
// chainage, 200.04, equals the break at 200 once rounded to one decimal, so the ground line
// restarts on a next sheet after its last point.
TEST(GroundLine, LastStationTakenForABoundaryStillEndsItsLineInAWholeRun) {
  TempFolder folder;
  writeFile("road.dat", crlf({
                            "TITLE     TEST",
                            "ROUTELEN      200.04",
                            "HSCALE          1000VSCALE           100",
                            "FRAMELEFT          1FRAMEBOT           1",
                            "TABLELEFT          1TABLEBOT           1",
                            "CAPTIONW           3PROFGAP            1",
                            "PROFLEFT           1PROFHEIGHT        20",
                            "TABLETAIL          1FRAMETOP           1",
                            "TABLERIGHT         1SCALETOP           1",
                            "FRAMERIGHT         1DATUMDEPTH         1",
                            "SEGMENT          100ROWHEIGHT        1.5",
                            "SEGS/SHEET         2ROWS/SPANS 41111",
                            "STYLEA H           2STYLEA W         100",
                            "STYLEB H         2.5STYLEB W         100",
                            "COLUMNS",
                            "CSTATION DIST    GROUND  CHAIN",
                            "C",
                            "C",
                            "KEYS",
                            "Kchain   dist    ground  sdist   -------",
                            "P",
                            "T",
                            "SK0      0       100.50          |",
                            "SK200    200.04  101.50          |",
                        }));
  RunContext ctx;
  ctx.dataFileName = "road.dat";
  // The base name carries no extension; the run adds .scr, hence out.scr below.
  ctx.scriptBaseName = "out";
  runFiles(ctx);
  const Lines lines = fileLines("out.scr");
  // At 1:1000 across and 1:100 up, 200 m span x 60 to 260, and levels 100.50 and 101.50 lie 10 mm
  // apart.
  auto first = std::find(lines.begin(), lines.end(), "line 60,105 260,115 ");
  ASSERT_NE(first, lines.end());
  // Guards first[1], which would read past the end if the script stopped here.
  ASSERT_NE(first + 1, lines.end());
  // y is 90 for the datum line + 1015 for level 101.50 above datum 0 + one sheet of 300. Comparing
  // the whole line proves that no later command was joined to it.
  EXPECT_EQ(first[1], "line 60,1405 ");
}

}  // namespace
