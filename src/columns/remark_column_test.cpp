// Tests of the remark columns: leader, station reference and remark text above the profile.
#include "columns/remark_column.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "model/run_context.h"
#include "model/stations.h"
#include "support/test_support.h"

namespace {

// A row named in column 1 with a remark of 21 characters from column 4.
std::string remarkRow(const std::string& name, std::string remark) {
  remark.resize(21, ' ');
  return stationRow({{1, name}, {4, remark}});
}

struct Station {
  float chainage;
  std::string row;
};

// Remarks from remarkBaseY = ((((1 + 2) + (1 * 6)) + 3) + (14 - 6)) * 10 = 200:
// leaders start at y = 202, references stand at 202.0833. Chainage c lies at x
// = c + 100 on the first sheet (1:1000); sheets of 500 m are 297 mm apart. The
// sheet circle stands at x ((((((2 + 1) + 5) + 2) + 1) + 1) * 10 - 25) + 500 =
// 595, so a remark is mirrored where x + 33 > 580: past 447 m on a sheet.
void setUpRemarks(RunContext& ctx, const std::vector<Station>& stations) {
  const int n = static_cast<int>(stations.size());
  HeaderRecord& h = ctx.header;
  h.routeLength = stations.back().chainage;
  h.horizontalScale = 1000;
  h.rowHeight = 1;
  h.rowCount = 6;
  h.frameBottom = 1;
  h.tableBottom = 2;
  h.profileGap = 3;
  h.profileHeight = 14;
  h.styleBHeight = 2.5f;
  h.frameLeft = 2;
  h.tableLeft = 1;
  h.captionWidth = 5;
  h.profileLeft = 2;
  h.tableTail = 1;
  h.tableRight = 1;
  h.segmentLength = 100;
  h.segmentsPerSheet = 5;
  SheetLayout& s = ctx.layout;
  s.profileX0 = 100;
  s.sheetHeight = 297;
  s.sheetChainage = 500;
  s.sheetShiftStep = 500;
  ctx.stations.count = n;

  createStationTables(ctx, n);
  std::vector<std::string> data1;
  std::vector<std::string> data2;
  float previous = 0;
  for (const Station& station : stations) {
    char line[64];
    std::snprintf(line, sizeof line, "N %5.1f  %7.1f  %6.2f", station.chainage - previous,
                  station.chainage, 100.0);
    data2.push_back(line);
    previous = station.chainage;
    data1.push_back(station.row);
  }
  writeWorkingFile(ctx, kData1File, data1);
  writeWorkingFile(ctx, kData2File, data2);
}

std::vector<std::string> drawRemarks(RunContext& ctx, float k = 4) {
  openTestScript(ctx);
  drawRemarkColumn(ctx, k);
  return closeTestScript(ctx);
}

std::vector<std::string> referenceLines(const std::vector<std::string>& script) {
  std::vector<std::string> lines;
  for (const std::string& line : script) {
    if (line.rfind("text j ml ", 0) == 0) lines.push_back(line);
  }
  return lines;
}

// The nine lines of a remark at 250 m on the first sheet referred to as N12+120.00.
std::vector<std::string> culvertAt250(const std::string& lastLine) {
  return {"layer n remark s remark c 4  ",
          "line 350,202 @30<90 @35<20",
          "",
          "layer s ground ",
          "style B romans 2.5 1   ",
          "",
          "text j ml 347,202.0833 90 N12+120.00",
          "style ghs romans,ghs 2.5    ",
          lastLine};
}

struct RemarkCase {
  const char* name;
  std::string row;  // the row of station +120.00 at 250 m
  std::vector<std::string> script;
};

TEST(RemarkColumn, RemarkIsALeaderWithReferenceAndText) {
  const RemarkCase cases[] = {
      {"a remark", remarkRow("+120.00", "CULVERT"),
       culvertAt250("text j mc 366,240.99 20 CULVERT")},
      {"a remark over three fields", remarkRow("+120.00", "CULVERT 2 X 1.5 M"),
       culvertAt250("text j mc 366,240.99 20 CULVERT 2 X 1.5 M")},
      {"21 blanks", remarkRow("+120.00", ""), {}},
      {"row ending inside the remark", stationRow({{1, "+120.00"}, {4, "AB"}}, false),
       culvertAt250("text j mc 366,240.99 20 AB")},
      {"row ending before the remark", stationRow({{1, "+120.00"}, {2, "  250.0"}}, false),
       culvertAt250("text j mc 366,240.99 20 ")},
  };
  for (const RemarkCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder temp;
    RunContext ctx;
    setUpRemarks(ctx,
                 {{130, remarkRow("N12    ", "")}, {250, c.row}, {400, remarkRow("+270.00", "")}});
    EXPECT_EQ(drawRemarks(ctx), c.script);
  }
}

TEST(RemarkColumn, ReferenceIsTheLastNamedPointAndTheOffset) {
  const char* const names[] = {"N12    ", "+20.00 ", "+40.00 ", "N13    ", "N14    ",
                               "K1     ", "N15    ", "+10.00 ", "+20.00 ", "+30.00 ",
                               "+40.00 ", "+50.00 ", "+60.00 ", "n16    ", "+10.00 "};
  std::vector<Station> stations;
  for (int i = 0; i < 15; ++i) stations.push_back({20.0f * i, remarkRow(names[i], "R")});
  TempFolder temp;
  RunContext ctx;
  setUpRemarks(ctx, stations);
  EXPECT_EQ(referenceLines(drawRemarks(ctx)),
            (std::vector<std::string>{
                "text j ml 97,202.0833 90 N12    ",      // station 1: no rule
                "text j ml 117,202.0833 90 N12+20.00 ",  // offset blanks stay
                "text j ml 137,202.0833 90 N12+40.00 ",
                "text j ml 157,202.0833 90 N13+00.00",   // named after "+"
                "text j ml 177,202.0833 90 N14+00.00",   // named after "N"
                "text j ml 197,202.0833 90 K1     ",  // neither mark: its own name
                "text j ml 217,202.0833 90 N15    ",  // named after "K": its own name
                "text j ml 237,202.0833 90 N15+10.00 ",
                "text j ml 257,202.0833 90 N15+20.00 ",
                "text j ml 277,202.0833 90 N15+30.00 ",
                "text j ml 297,202.0833 90 N15+40.00 ",
                "text j ml 317,202.0833 90 N15+50.00 ",
                "text j ml 337,202.0833 90 N15+60.00 ",  // sixth "+": prefix kept
                "text j ml 357,202.0833 90 n16    ",  // "n" is no named point
                "text j ml 377,202.0833 90 N15+10.00 ",
            }));
}

struct ReferenceCase {
  const char* name;
  std::vector<std::string> names;       // table column 1 of consecutive stations
  std::vector<std::string> references;  // what each station's reference text says
};

// A station that is no offset and no named point after one stands for itself;
// the offsets after it still refer to the last named point.
TEST(RemarkColumn, StationOutsideTheNamedSequenceIsReferencedByItsOwnName) {
  const ReferenceCase cases[] = {
      {"a turning point and a named point after it",
       {"N11    ", "+20.00 ", "+40.00 ", "TP1    ", "N12    ", "+20.00 ", "       ", "N13    ",
        "+20.00 "},
       {"N11    ", "N11+20.00 ", "N11+40.00 ", "TP1    ", "N12    ", "N12+20.00 ", "",
        "N13    ", "N13+20.00 "}},
      {"an offset after another point keeps the prefix",
       {"N3     ", "+20.00 ", "BC1    ", "+90.00 "},
       {"N3     ", "N3+20.00 ", "BC1    ", "N3+90.00 "}},
  };
  for (const ReferenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Station> stations;
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < c.names.size(); ++i) {
      stations.push_back({20.0f * static_cast<float>(i), remarkRow(c.names[i], "R")});
      expected.push_back("text j ml " + std::to_string(97 + 20 * i) + ",202.0833 90 " +
                         c.references[i]);
    }
    TempFolder temp;
    RunContext ctx;
    setUpRemarks(ctx, stations);
    EXPECT_EQ(referenceLines(drawRemarks(ctx)), expected);
  }
}

// A remark near the sheet's end rises and turns left, its text level and
// ending at the leader's end: 34.3 mm left of the station, 41.97 mm up.
TEST(RemarkColumn, RemarkPastTheMirrorLimitTurnsAwayFromTheSheetCircle) {
  struct MirrorCase {
    float chainage;
    const char* leader;
    const char* text;
  };
  const MirrorCase cases[] = {
      {447, "line 547,202 @30<90 @35<20", "text j mc 563,240.99 20 CULVERT"},
      {447.1f, "line 547.1,202 @30<90 @35<160", "text j mr 512.8,243.97 0 CULVERT"},
      {490, "line 590,202 @30<90 @35<160", "text j mr 555.7,243.97 0 CULVERT"},
  };
  for (const MirrorCase& c : cases) {
    SCOPED_TRACE(c.chainage);
    TempFolder temp;
    RunContext ctx;
    setUpRemarks(ctx, {{130, remarkRow("N12    ", "")},
                       {c.chainage, remarkRow("+1.00  ", "CULVERT")},
                       {500, remarkRow("+370.00", "")}});
    const std::vector<std::string> script = drawRemarks(ctx);
    ASSERT_EQ(script.size(), 9u);
    EXPECT_EQ(script[1], c.leader);
    EXPECT_EQ(script[8], c.text);
  }
}

// The remark at 500 m closes the first sheet, mirrored there, and opens the
// second unmirrored, which shows chainage c at x = c - 400, 297 mm higher.
TEST(RemarkColumn, RemarkAtASheetBoundaryIsDrawnOnBothSheets) {
  TempFolder temp;
  RunContext ctx;
  setUpRemarks(ctx, {{0, remarkRow("N1     ", "")},
                     {250, remarkRow("+250.00", "")},
                     {500, remarkRow("+500.00", "CULVERT")},
                     {750, remarkRow("+750.00", "PIPE")}});
  EXPECT_EQ(drawRemarks(ctx), (std::vector<std::string>{
                                  "layer n remark s remark c 4  ",
                                  "line 600,202 @30<90 @35<160",
                                  "",
                                  "layer s ground ",
                                  "style B romans 2.5 1   ",
                                  "",
                                  "text j ml 597,202.0833 90 N1+500.00",
                                  "style ghs romans,ghs 2.5    ",
                                  "text j mr 565.7,243.97 0 CULVERT",
                                  "layer n remark s remark c 4  ",
                                  "line 100,499 @30<90 @35<20",
                                  "",
                                  "layer s ground ",
                                  "style B romans 2.5 1   ",
                                  "",
                                  "text j ml 97,499.0833 90 N1+500.00",
                                  "style ghs romans,ghs 2.5    ",
                                  "text j mc 116,537.99 20 CULVERT",
                                  "layer n remark s remark c 4  ",
                                  "line 350,499 @30<90 @35<20",
                                  "",
                                  "layer s ground ",
                                  "style B romans 2.5 1   ",
                                  "",
                                  "text j ml 347,499.0833 90 N1+750.00",
                                  "style ghs romans,ghs 2.5    ",
                                  "text j mc 366,537.99 20 PIPE",
                              }));
}

// The first column leaves N12 as the last named point; the second column's
// remark at station 1 must not carry it over.
TEST(RemarkColumn, EveryRemarkColumnStartsWithoutANamedPoint) {
  auto row = [](const std::string& name, std::string first, std::string second) {
    first.resize(21, ' ');
    second.resize(21, ' ');
    return stationRow({{1, name}, {4, first}, {7, second}});
  };
  TempFolder temp;
  RunContext ctx;
  setUpRemarks(ctx, {{0, row("A      ", "", "SECOND")},
                     {20, row("N12    ", "", "")},
                     {40, row("+20.00 ", "FIRST", "")}});
  EXPECT_EQ(referenceLines(drawRemarks(ctx)),
            std::vector<std::string>{"text j ml 137,202.0833 90 N12+20.00 "});
  EXPECT_EQ(referenceLines(drawRemarks(ctx, 7)),
            std::vector<std::string>{"text j ml 97,202.0833 90 A      "});
}

}  // namespace
