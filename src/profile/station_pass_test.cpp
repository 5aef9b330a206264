// Tests of the station pass: cross ticks, station labels, verticals, sheet boundaries and grad.kil.
#include "profile/station_pass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "io/files.h"
#include "layout/sheet_layout.h"
#include "model/column_table.h"
#include "model/header.h"
#include "model/run_context.h"
#include "model/stations.h"
#include "profile/ground_line.h"
#include "support/test_support.h"

namespace {

using Lines = std::vector<std::string>;

std::string padRight(std::string s, std::size_t width) {
  s.resize(std::max(width, s.size()), ' ');
  return s;
}

std::string padLeft(const std::string& s, std::size_t width) {
  return std::string(width > s.size() ? width - s.size() : 0, ' ') + s;
}

// A header line: a label, field A at 11-20, a label, field B at 31-40.
std::string headerLine(const std::string& label, const std::string& a,
                       const std::string& label2 = "", const std::string& b = "") {
  std::string line = padRight(label, 10) + padLeft(a, 10);
  if (!label2.empty()) line += padRight(label2, 10) + padLeft(b, 10);
  return line;
}

// A station row of the four-row table: chain, dist, ground and sdist columns.
std::string row(const std::string& chain, const std::string& dist, const std::string& ground) {
  return std::string("S").append(padRight(chain, 7)) + " " + padRight(dist, 7) + " " + padRight(ground, 7) + " " +
         padRight("", 7) + " |";
}

// The drawing of all these tests: 1:1000 and 1:100, 200 m per sheet (sheets
// 300 mm high), chainage 0 at x 60, the datum line at y 90, level scale at
// x 50 with 19 m of level (an inline scale once the ground is more than 14 m
// above the datum), datum 1 m below the reference level. Table rows of 15 mm
// from y 20: chain (row 1), dist, ground, sdist (row 4); ticks of 1 mm.
std::string dataFile(const std::string& routeLength, const Lines& rows,
                     const std::string& rowsAndSpans = " 41111",
                     const std::string& keys = "Kchain   dist    ground  sdist   -------") {
  Lines lines = {
      "TITLE     TEST",
      headerLine("ROUTELEN", routeLength),
      headerLine("HSCALE", "1000", "VSCALE", "100"),
      headerLine("FRAMELEFT", "1", "FRAMEBOT", "1"),
      headerLine("TABLELEFT", "1", "TABLEBOT", "1"),
      headerLine("CAPTIONW", "3", "PROFGAP", "1"),
      headerLine("PROFLEFT", "1", "PROFHEIGHT", "20"),
      headerLine("TABLETAIL", "1", "FRAMETOP", "1"),
      headerLine("TABLERIGHT", "1", "SCALETOP", "1"),
      headerLine("FRAMERIGHT", "1", "DATUMDEPTH", "1"),
      headerLine("SEGMENT", "100", "ROWHEIGHT", "1.5"),
      headerLine("SEGS/SHEET", "2") + padRight("ROWS/SPANS", 10) + rowsAndSpans,
      headerLine("STYLEA H", "2", "STYLEA W", "100"),
      headerLine("STYLEB H", "2.5", "STYLEB W", "100"),
      "COLUMNS",
      "CSTATION DIST    GROUND  CHAIN",
      "C",
      "C",
      "KEYS",
      keys,
      "P",
      "T",
  };
  lines.insert(lines.end(), rows.begin(), rows.end());
  return crlf(lines);
}

// Reads the data file and draws the frames as a run does (into setup.scr),
// then runs the station pass into out.scr and returns its lines.
Lines runStationPass(RunContext& ctx, const std::string& data) {
  writeFile("road.dat", data);
  TextReader reader;
  openReader(reader, "road.dat");
  createWriter(ctx.script, "setup.scr");
  ctx.header = readHeader(reader);
  ctx.columnTable = readColumnTable(reader, ctx.header.rowCount);
  ctx.stations = readStations(ctx, reader);
  readRowSpans(ctx);
  ctx.layout = sheetLayout(ctx.header, LayoutGroup::kFrames);
  closeWriter(ctx.script);
  openTestScript(ctx);
  drawStationPass(ctx);
  return closeTestScript(ctx);
}

// Each level scale, from its "layer s stp " to the end of its style B block,
// shrunk to one line "[scale] " + its first scale line: where it stands.
Lines collapseScales(const Lines& lines) {
  Lines out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] != "layer s stp " || i + 1 >= lines.size()) {
      out.push_back(lines[i]);
      continue;
    }
    out.push_back("[scale] " + lines[i + 1]);
    while (i < lines.size() && lines[i] != "style B romans") ++i;
    i += 2;  // its width line and the empty line
  }
  return out;
}

Lines startingWith(const Lines& lines, const std::string& prefix) {
  Lines out;
  for (const std::string& line : lines) {
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  }
  return out;
}

// The line after each occurrence of `layer`.
Lines drawnOn(const Lines& lines, const std::string& layer, const std::string& prefix) {
  Lines out;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i] == layer && lines[i + 1].rfind(prefix, 0) == 0) out.push_back(lines[i + 1]);
  }
  return out;
}

// Two sheets; stations 1 and 2 and stations 5 and 6 share a chainage, station
// 3 lies below the datum, station 7 ends the first sheet and station 8 the
// route, exactly on the end of the second sheet. The first sheet's levels,
// 98.25 to 112.50, do not fit its scale under a datum 5 mm below the lowest
// (floorOf(97.75) = 97 would put 112.50 155 mm above it, over the trigger at
// 140 mm), so it keeps the datum of its first ground, 99.
const Lines kTwoSheets = {
    row("K0", "0", "100.50"),   row("K0B", "0", "101.00"),  row("K50", "50", "98.25"),
    row("K120", "70", "101.00"), row("K150", "30", "102.00"), row("K150B", "0", "112.50"),
    row("K200", "50", "101.50"), row("K400", "200", "100.25"),
};

TEST(StationPass, LabelsAtEqualChainagesAreWrittenOnceAndGroundTextsMoveAside) {
  TempFolder folder;
  RunContext ctx;
  const Lines labels = startingWith(runStationPass(ctx, dataFile("400", kTwoSheets)), "text j mr ");
  const Lines expected = {
      // Station 1 keeps its ground text on the line although station 2 follows at 0.
      "text j mr 60,49 90 0",
      "text j mr 60,64 90 100.50",
      "text j mr 60,79 90      0.0",
      "text j mr 60,34 90 K0",
      // Station 2: only its ground text, 2 mm right.
      "text j mr 62,64 90 101.00",
      "text j mr 110,49 90 50",
      "text j mr 110,64 90 98.25",
      "text j mr 110,79 90     50.0",
      "text j mr 110,34 90 K50",
      "text j mr 180,49 90 70",
      "text j mr 180,64 90 101.00",
      "text j mr 180,79 90    120.0",
      "text j mr 180,34 90 K120",
      // Station 5: all texts, the ground 2 mm left; station 6: its ground 2 mm right.
      "text j mr 210,49 90 30",
      "text j mr 208,64 90 102.00",
      "text j mr 210,79 90    150.0",
      "text j mr 210,34 90 K150",
      "text j mr 212,64 90 112.50",
  };
  ASSERT_GE(labels.size(), expected.size());
  EXPECT_EQ(Lines(labels.begin(), labels.begin() + expected.size()), expected);
}

TEST(StationPass, VerticalsRiseFromTheDatumAndPointDownBelowIt) {
  TempFolder folder;
  RunContext ctx;
  const Lines verticals =
      drawnOn(runStationPass(ctx, dataFile("400", kTwoSheets)), "layer s ground ", "line ");
  const Lines expected = {
      "line 60,90 @15<90 ",    "line 60,90 @20<90 ",  "line 110,90 @-7.5<90 ",
      "line 180,90 @20<90 ",   "line 210,90 @30<90 ", "line 210,90 @135<90 ",
  };
  ASSERT_GE(verticals.size(), expected.size());
  EXPECT_EQ(Lines(verticals.begin(), verticals.begin() + expected.size()), expected);
}

TEST(StationPass, BoundaryStationIsDrawnOnBothSheetsAndTheRouteEndOnlyClosesTheDatum) {
  TempFolder folder;
  RunContext ctx;
  const Lines lines = collapseScales(runStationPass(ctx, dataFile("400", kTwoSheets)));
  auto station7 = std::find(lines.begin(), lines.end(), "line 260,34.5 @1<90 ");
  ASSERT_NE(station7, lines.end());
  const Lines expected = {
      "layer s cross ",
      "line 260,34.5 @1<90 ",
      "layer s cross ",
      "line 260,49.5 @1<90 ",
      "layer s cross ",
      "line 260,64.5 @1<90 ",
      "layer s ground ",
      "text j mr 260,49 90 50",
      "text j mr 260,64 90 101.50",
      "text j mr 260,79 90    200.0",
      "text j mr 260,34 90 K200",
      "layer s ground ",
      "line 260,90 @25<90 ",
      // The first sheet's datum line, then the station again on the second sheet.
      "layer s ground ",
      "line 60,90 @200<0 ",
      "layer s cross ",
      "line 60,334 @2<90 ",
      "layer s cross ",
      "line 60,349 @2<90 ",
      "layer s cross ",
      "line 60,364 @2<90 ",
      "[scale] line 48,390 @190<90 ",
      "layer s ground ",
      "line 60,390 @15<90 ",  // datum 100 on the second sheet
      "layer s ground ",
      "text j mr 60,349 90 50",
      "text j mr 60,364 90 101.50",
      "text j mr 60,379 90    200.0",
      "text j mr 60,334 90 K200",
      // Station 8 at the route end.
      "layer s cross ",
      "line 260,334.5 @1<90 ",
      "layer s cross ",
      "line 260,349.5 @1<90 ",
      "layer s cross ",
      "line 260,364.5 @1<90 ",
      "layer s ground ",
      "text j mr 260,349 90 200",
      "text j mr 260,364 90 100.25",
      "text j mr 260,379 90    400.0",
      "text j mr 260,334 90 K400",
      "layer s ground ",
      "line 260,390 @2.5<90 ",
      "line 60,390 @200<0 ",
  };
  EXPECT_EQ(Lines(station7 - 1, lines.end()), expected);
}

TEST(StationPass, GradFileRecordsTheDatumOfEveryStation) {
  TempFolder folder;
  RunContext ctx;
  const Lines lines = collapseScales(runStationPass(ctx, dataFile("400", kTwoSheets)));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "[scale] line 48,90 @190<90 ");  // the first sheet's edge scale
  const Lines expected = {
      "N     99        N", "N     99        N", "N     99        N", "N     99        N",
      "N     99        N", "N     99        N", "N     99        N",
      "N    100        N",  // the second sheet's datum, first met by station 8
  };
  EXPECT_EQ(fileLines("grad.kil"), expected);
}

TEST(StationPass, OneTableRowHasNoTicks) {
  TempFolder folder;
  RunContext ctx;
  const Lines rows = {"S0       100.50 |", "S200     101.00 |", "S100     100.75 |"};
  const Lines lines = runStationPass(ctx, dataFile("300", rows, " 11", "Kdist    ground |"));
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "layer s cross "), 0);
  // The boundary at 200 m is still met: the first sheet's datum line (at y 45
  // with one row) ends there.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "line 60,45 @200<0 "), lines.end());
}

struct TriggerCase {
  const char* name;
  std::string routeLength;
  Lines rows;
  Lines grad;
  Lines scales;  // where each level scale stands
};

TEST(StationPass, GroundTooHighRedrawsTheScaleAtThePreviousStation) {
  static const TriggerCase cases[] = {
      {"station 5",
       "100",
       {row("K0", "0", "100.50"), row("K20", "20", "102.00"), row("K40", "20", "105.00"),
        row("K60", "20", "110.00"), row("K80", "20", "114.50"), row("K100", "20", "115.00")},
       {"N     99        N", "N     99        N", "N     99        N", "N     99        N",
        "N     99     106N", "N    106        N"},
       {"[scale] line 48,90 @190<90 ", "[scale] line 120,90 @190<90 "}},
      {"station 2",
       "40",
       {row("K0", "0", "100.50"), row("K20", "20", "114.50"), row("K40", "20", "115.00")},
       {"N     99        N", "N     99     106N", "N    106        N"},
       {"[scale] line 48,90 @190<90 ", "[scale] line 60,90 @190<90 "}},
      // 114.50 is 155 mm above the datum 99: 10 m lower, the datum 103 would
      // leave it 115 mm up, less than 5 m under the trigger (190 - 100 = 90
      // mm is under 115); floorOf(114.5 - 7) - 1 = 106 is the first that does
      // not (85 mm). So the climb needs no scale at 160 m (116.50 at 105 mm)
      // nor at 180 m (118.50, 125 mm), where the datum 103 would give 155.
      {"a steady climb of 1 in 10 keeps 5 m of scale",
       "200",
       {row("K0", "0", "100.50"), row("K20", "20", "102.50"), row("K40", "20", "104.50"),
        row("K60", "20", "106.50"), row("K80", "20", "108.50"), row("K100", "20", "110.50"),
        row("K120", "20", "112.50"), row("K140", "20", "114.50"), row("K160", "20", "116.50"),
        row("K180", "20", "118.50"), row("K200", "20", "120.50")},
       {"N     99        N", "N     99        N", "N     99        N", "N     99        N",
        "N     99        N", "N     99        N", "N     99        N", "N     99     106N",
        "N    106        N", "N    106        N", "N    106     106N"},
       {"[scale] line 48,90 @190<90 ", "[scale] line 180,90 @190<90 "}},
      // At the route end no scale is drawn and the datum stays; grad.kil
      // still records it as a change.
      {"last station",
       "40",
       {row("K0", "0", "100.50"), row("K20", "20", "102.00"), row("K40", "20", "114.50")},
       {"N     99        N", "N     99        N", "N     99      99N"},
       {"[scale] line 48,90 @190<90 "}},
  };
  for (const TriggerCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    RunContext ctx;
    const Lines lines = collapseScales(runStationPass(ctx, dataFile(c.routeLength, c.rows)));
    EXPECT_EQ(fileLines("grad.kil"), c.grad);
    EXPECT_EQ(startingWith(lines, "[scale] "), c.scales);
  }
}

TEST(StationPass, TriggeringStationGetsItsVerticalAfterTheInlineScale) {
  TempFolder folder;
  RunContext ctx;
  const Lines rows = {row("K0", "0", "100.50"),   row("K20", "20", "102.00"),
                      row("K40", "20", "105.00"), row("K60", "20", "110.00"),
                      row("K80", "20", "114.50"), row("K100", "20", "115.00")};
  const Lines lines = collapseScales(runStationPass(ctx, dataFile("100", rows)));
  auto station5 = std::find(lines.begin(), lines.end(), "line 140,34.5 @1<90 ");
  ASSERT_NE(station5, lines.end());
  ASSERT_GE(lines.end() - station5, 14);
  const Lines expected = {
      "layer s cross ",
      "line 140,34.5 @1<90 ",
      "layer s cross ",
      "line 140,49.5 @1<90 ",
      "layer s cross ",
      "line 140,64.5 @1<90 ",
      "layer s ground ",
      "text j mr 140,49 90 20",
      "text j mr 140,64 90 114.50",
      "text j mr 140,79 90     80.0",
      "text j mr 140,34 90 K80",
      "[scale] line 120,90 @190<90 ",  // at station 4
      "layer s ground ",
      "line 140,90 @85<90 ",  // 8.5 m above the new datum 106
      "layer s cross ",
  };
  EXPECT_EQ(Lines(station5 - 1, station5 + 14), expected);
}

}  // namespace

namespace {

// A station row with a fourth field, as given (shorter, or nothing at all,
// when the row ends early).
std::string rowWith(const std::string& chain, const std::string& dist, const std::string& ground,
                    const std::string& fourth) {
  return std::string("S").append(padRight(chain, 7)) + " " + padRight(dist, 7) + " " +
         padRight(ground, 7) + " " + fourth + (fourth.size() == 7 ? " |" : "");
}

const std::string kLineKeys = "Kchain   dist    ground  line    -------";
const std::string kLslopeKeys = "Kchain   dist    ground  lslope  -------";

struct FitCase {
  const char* name;
  std::string atStation3;  // the fourth field at 40 m
  std::string atStation4;  // and at 60 m
  const char* datum;       // the first sheet's datum in grad.kil
};

// One sheet of grounds 100.50 to 104.00: the edge datum is floorOf(100.5) - 1
// = 99. A line level L under it lowers the datum to floorOf(L - 0.5), 5 mm of
// paper under L, while the highest level stays within the trigger, 140 mm
// above the new datum.
TEST(StationPass, SheetDatumFitsTheLevelsDrawnOnIt) {
  const std::string blank(7, ' ');
  static const FitCase cases[] = {
      {"a line on the datum keeps it", "  99.00", blank, "N     99        N"},
      {"a line under the datum", "  98.99", blank, "N     98        N"},
      {"a line 5 mm above a whole metre", "  98.50", blank, "N     98        N"},
      {"a line less than 5 mm above it", "  98.49", blank, "N     97        N"},
      {"a blank field is not drawn", blank, blank, "N     99        N"},
      // The empty field is drawn at 0: 104 would stand 1050 mm above -1.
      {"an empty field is drawn at 0, which does not fit", "", blank, "N     99        N"},
      {"levels up to the trigger fit", "  98.25", " 111.00", "N     97        N"},
      {"levels past the trigger do not", "  98.25", " 111.01", "N     99        N"},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    RunContext ctx;
    const Lines rows = {
        rowWith("K0", "0", "100.50", blank),        rowWith("K20", "20", "102.00", blank),
        rowWith("K40", "20", "103.00", c.atStation3), rowWith("K60", "20", "104.00", c.atStation4),
        rowWith("K80", "20", "103.50", blank),      rowWith("K100", "20", "103.00", blank)};
    const Lines lines = collapseScales(runStationPass(ctx, dataFile("100", rows, " 41111", kLineKeys)));
    const Lines grad = fileLines("grad.kil");
    EXPECT_EQ(grad, Lines(6, c.datum));
    EXPECT_EQ(startingWith(lines, "[scale] ").size(), 1u);
  }
}

// Grade points at 20 m (101.00) and 80 m (98.50): the design levels 101.00,
// 100.17, 99.33 and 98.50 lie on the grade line; the stations before and
// after it have none, though the grade run on to 100 m would give 97.67. So
// the lowest level is 98.50 and the datum floorOf(98.0) = 98.
TEST(StationPass, SheetDatumFitsTheDesignLevelsOfTheGradeLine) {
  TempFolder folder;
  RunContext ctx;
  const std::string blank(7, ' ');
  const Lines rows = {
      rowWith("K0", "0", "100.50", blank),    rowWith("K20", "20", "102.00", " 101.00"),
      rowWith("K40", "20", "103.00", blank),  rowWith("K60", "20", "104.00", blank),
      rowWith("K80", "20", "103.50", "  98.50"), rowWith("K100", "20", "103.00", blank)};
  runStationPass(ctx, dataFile("100", rows, " 41111", kLslopeKeys));
  EXPECT_EQ(fileLines("grad.kil"), Lines(6, "N     98        N"));
}

// Station 4 ends the first sheet and starts the second; its line level 97.40
// is the lowest of both: each sheet's datum is floorOf(96.9) = 96, where the
// first sheet's ground alone would give 99 and the second's (100.20) 99.
TEST(StationPass, BoundaryStationCountsForBothSheets) {
  TempFolder folder;
  RunContext ctx;
  const std::string blank(7, ' ');
  const Lines rows = {
      rowWith("K0", "0", "100.50", blank),      rowWith("K50", "50", "101.00", blank),
      rowWith("K120", "70", "101.50", blank),   rowWith("K200", "80", "100.20", "  97.40"),
      rowWith("K300", "100", "101.00", blank),  rowWith("K400", "100", "101.50", blank)};
  const Lines lines = collapseScales(runStationPass(ctx, dataFile("400", rows, " 41111", kLineKeys)));
  EXPECT_EQ(fileLines("grad.kil"), Lines(6, "N     96        N"));
  EXPECT_EQ(startingWith(lines, "[scale] "),
            (Lines{"[scale] line 48,90 @190<90 ", "[scale] line 48,390 @190<90 "}));
}

// The sheet's levels, 95.50 to 112.00, do not fit (floorOf(95.0) = 95 would
// put 112.00 170 mm up), so it starts on the datum 99. At 60 m 97.50 falls 15
// mm under the datum line, more than the 10 mm profile gap: the fall scale at
// 40 m serves the stations from 40 m to the sheet's end, 95.50 to 104.00, and
// takes floorOf(95.0) = 95 instead of floorOf(97.5) - 1 = 96, under which
// 95.50 would hang.
TEST(StationPass, FallScaleFitsTheRestOfItsSheet) {
  TempFolder folder;
  RunContext ctx;
  const Lines rows = {row("K0", "0", "100.50"),  row("K20", "20", "112.00"),
                      row("K40", "20", "104.00"), row("K60", "20", "97.50"),
                      row("K80", "20", "97.00"),  row("K100", "20", "95.50")};
  const Lines lines = collapseScales(runStationPass(ctx, dataFile("100", rows)));
  EXPECT_EQ(fileLines("grad.kil"),
            (Lines{"N     99        N", "N     99        N", "N     99        N",
                   "N     99      95N", "N     95        N", "N     95        N"}));
  EXPECT_EQ(startingWith(lines, "[scale] "),
            (Lines{"[scale] line 48,90 @190<90 ", "[scale] line 100,90 @190<90 "}));
  EXPECT_EQ(drawnOn(lines, "layer s ground ", "line 160,90 ").back(), "line 160,90 @5<90 ");
}

// The second sheet falls from 101.00 to 90.50: its edge scale takes the datum
// floorOf(90.0) = 90, not floorOf(101) - 1 = 100, and needs no fall scale; the
// first sheet keeps 99. grah.kil carries the datums as grad.kil records them:
// the boundary station 3 keeps the first sheet's.
TEST(StationPass, FallingSecondSheetFitsWithOneScale) {
  TempFolder folder;
  RunContext ctx;
  const Lines rows = {row("K0", "0", "100.50"),   row("K100", "100", "100.80"),
                      row("K200", "100", "101.00"), row("K250", "50", "96.00"),
                      row("K300", "50", "93.00"),  row("K400", "100", "90.50")};
  const Lines lines = collapseScales(runStationPass(ctx, dataFile("400", rows)));
  EXPECT_EQ(startingWith(lines, "[scale] "),
            (Lines{"[scale] line 48,90 @190<90 ", "[scale] line 48,390 @190<90 "}));
  const Lines verticals = drawnOn(lines, "layer s ground ", "line ");
  const Lines secondSheet = {"line 60,390 @110<90 ", "line 110,390 @60<90 ",
                             "line 160,390 @30<90 ", "line 260,390 @5<90 "};
  ASSERT_GE(verticals.size(), secondSheet.size());
  EXPECT_EQ(Lines(verticals.end() - 4, verticals.end()), secondSheet);
  writeBreakPointFile(ctx);
  EXPECT_EQ(fileLines("grah.kil"),
            (Lines{"N     99        N", "N     99        N", "N     99        N",
                   "N     90        N", "N     90        N", "N     90        N"}));
}

}  // namespace
