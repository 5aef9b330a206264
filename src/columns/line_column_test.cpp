// Tests of the line columns: the line through the column's levels and its value texts.
#include "columns/line_column.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/fault.h"
#include "model/run_context.h"
#include "model/stations.h"
#include "support/fault_of.h"
#include "support/test_support.h"

namespace {

// The grah.kil line of a station: its datum and the datum taking effect after it.
std::string grahLine(int datum, const std::string& change) {
  char line[32];
  std::snprintf(line, sizeof line, "N %6d %sN", datum, change.c_str());
  return line;
}

const std::string kNoChange(7, ' ');

// A route drawn at 1:1000 along and 1:100 up: chainage c lies at x = c + 100
// on the first sheet, level v at y = (v - datum) * 10 + 100. Rows are 1 cm
// high on a table from y = 40, sheets of `sheetChainage` metres are stacked
// 297 mm apart. Every station is drawn on datum 98.
void setUpRoute(RunContext& ctx, const std::vector<float>& chainages, float sheetChainage = 500) {
  const int n = static_cast<int>(chainages.size());
  setUpColumnDrawing(ctx, chainages.back(), sheetChainage);
  ctx.stations.count = n;

  createStationTables(ctx, n);

  writeRouteOnDatum98(ctx, chainages);
}

// Gives station i (1-based) the datum `datum` and the change `change` after it.
void setDatum(std::vector<std::string>& grah, int i, int datum,
              const std::string& change = kNoChange) {
  grah[i - 1] = grahLine(datum, change);
}

// data1.kil with the texts of column 3 at the stations, blank where not given.
void writeColumn3(RunContext& ctx, int stationCount, const std::vector<std::pair<int, std::string>>& values) {
  std::vector<std::string> rows(stationCount, stationRow({{3, "       "}}));
  for (const auto& [i, text] : values) rows[i - 1] = stationRow({{3, text}});
  writeWorkingFile(ctx, kData1File, rows);
}

// The line commands, then each text on layer ground: "text j mr " + x,y + " 90 " + text.
std::vector<std::string> script(const std::vector<std::string>& lines,
                                const std::vector<std::string>& texts) {
  std::vector<std::string> all = lines;
  for (const std::string& text : texts) {
    all.push_back("layer s ground ");
    all.push_back("text j mr " + text);
  }
  return all;
}

const std::vector<float> kTenStations = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90};

// Draws line column 3 over kTenStations with the values given, on sheets of
// sheetChainage metres, after `datums` has changed grah.kil's lines; returns
// the script.
template <typename Datums>
std::vector<std::string> drawTenStations(const std::vector<std::pair<int, std::string>>& values,
                                         float sheetChainage, Datums datums) {
  TempFolder temp;
  RunContext ctx;
  setUpRoute(ctx, kTenStations, sheetChainage);
  std::vector<std::string> grah = fileLines("grah.kil");
  datums(grah);
  writeWorkingFile(ctx, kGrahFile, grah);
  writeColumn3(ctx, 10, values);
  openTestScript(ctx);
  drawLineColumn(ctx, 3, datumsOfGrah());
  return closeTestScript(ctx);
}

struct LineCase {
  const char* name;
  std::vector<std::pair<int, std::string>> values;  // station, field of column 3
  std::vector<std::string> lines;                   // the line commands
  std::vector<std::string> texts;                   // where and what each value text writes
};

TEST(LineColumn, LineRunsWhereTheColumnHasValues) {
  const LineCase cases[] = {
      {"blank at every station", {}, {}, {}},
      {"values at stations 3 to 6 of 10",
       {{3, " 101.25"}, {4, " 101.50"}, {5, " 102.00"}, {6, " 100.75"}},
       {"line 120,132.5 130,135 140,140 150,127.5 "},
       {"120,69.33334 90  101.25", "130,69.33334 90  101.50", "140,69.33334 90  102.00",
        "150,69.33334 90  100.75"}},
      {"values up to the last station",
       {{9, " 101.00"}, {10, " 102.00"}},
       {"line 180,130 190,140 "},
       {"180,69.33334 90  101.00", "190,69.33334 90  102.00"}},
      {"a single value between blanks",
       {{5, " 102.00"}},
       {"line 140,140 "},
       {"140,69.33334 90  102.00"}},
      {"two stretches",
       {{2, " 101.00"}, {3, " 101.50"}, {6, " 100.50"}, {7, " 102.00"}},
       {"line 110,130 120,135 ", "line 150,125 160,140 "},
       {"110,69.33334 90  101.00", "120,69.33334 90  101.50", "150,69.33334 90  100.50",
        "160,69.33334 90  102.00"}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(drawTenStations(c.values, 500, [](std::vector<std::string>&) {}),
              script(c.lines, c.texts));
  }
}

// Sheets of 50 m: station 6 at chainage 50 ends the first sheet, which the
// second shows from x = 100 up 297 mm; the stations after it are on datum 99.
TEST(LineColumn, SheetBoundaryEndsAndRestartsTheLine) {
  const LineCase cases[] = {
      {"a value at the boundary station",
       {{5, " 101.00"}, {6, " 102.00"}, {7, " 101.50"}},
       {"line 140,130 150,140 ", "line 100,427 110,422 "},
       {"140,69.33334 90  101.00", "150,69.33334 90  102.00", "100,366.3333 90  102.00",
        "110,366.3333 90  101.50"}},
      {"a blank boundary station after a value",
       {{4, " 101.00"}, {5, " 102.00"}, {7, " 101.50"}},
       {"line 130,130 140,140 ", "line 110,422 "},
       {"130,69.33334 90  101.00", "140,69.33334 90  102.00", "110,366.3333 90  101.50"}},
      {"a boundary inside a gap",
       {{4, " 101.00"}, {8, " 101.50"}},
       {"line 130,130 ", "line 120,422 "},
       {"130,69.33334 90  101.00", "120,366.3333 90  101.50"}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto datum99FromStation7 = [](std::vector<std::string>& grah) {
      for (int i = 7; i <= 10; ++i) setDatum(grah, i, 99);
    };
    EXPECT_EQ(drawTenStations(c.values, 50, datum99FromStation7), script(c.lines, c.texts));
  }
}

struct DatumCase {
  const char* name;
  int changeAt;  // station that carries the change to datum 99
  std::vector<std::pair<int, std::string>> values;
  std::vector<std::string> lines;  // the line commands
  std::vector<std::string> texts;  // where and what each value text writes
};

TEST(LineColumn, DatumChangeBreaksTheLineExceptAtTheFirstStation) {
  const DatumCase cases[] = {
      {"change after station 5, which has a value",
       5,
       {{4, " 101.00"}, {5, " 102.00"}, {6, " 101.50"}},
       {"line 130,130 140,140 ", "line 140,130 150,125 "},
       {"130,69.33334 90  101.00", "140,69.33334 90  102.00", "150,69.33334 90  101.50"}},
      {"change after a blank station",
       5,
       {{3, " 101.00"}, {4, " 102.00"}, {6, " 101.50"}},
       {"line 120,130 130,140 ", "line 150,125 "},
       {"120,69.33334 90  101.00", "130,69.33334 90  102.00", "150,69.33334 90  101.50"}},
      {"change after station 1: one segment across both datums",
       1,
       {{1, " 101.00"}, {2, " 102.00"}},
       {"line 100,130 110,130 "},
       {"100,69.33334 90  101.00", "110,69.33334 90  102.00"}},
  };
  for (const DatumCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto changeTo99 = [&c](std::vector<std::string>& grah) {
      setDatum(grah, c.changeAt, 98, "     99");
      for (int i = c.changeAt + 1; i <= 10; ++i) setDatum(grah, i, 99);
    };
    EXPECT_EQ(drawTenStations(c.values, 500, changeTo99), script(c.lines, c.texts));
  }
}

struct StepCase {
  const char* name;
  std::vector<float> chainages;
  std::vector<std::pair<int, std::string>> values;
  std::vector<std::string> lines;  // the line commands
  std::vector<std::string> texts;  // where and what each value text writes
};

TEST(LineColumn, DifferentTextsAtOneChainageStandTwoMillimetresApart) {
  const StepCase cases[] = {
      {"stations 5 and 6 at 40 m, different values",
       {0, 10, 20, 30, 40, 40, 50, 60, 70, 80},
       {{5, " 101.50"}, {6, " 102.00"}},
       {"line 140,135 140,140 "},
       {"138,69.33334 90  101.50", "142,69.33334 90  102.00"}},
      {"stations 5 and 6 at 40 m, equal values",
       {0, 10, 20, 30, 40, 40, 50, 60, 70, 80},
       {{5, " 101.50"}, {6, " 101.50"}},
       {"line 140,135 140,135 "},
       {"140,69.33334 90  101.50", "140,69.33334 90  101.50"}},
      {"stations 1 and 2 at 0 m: only station 2 moves",
       {0, 0, 10, 20, 30, 40, 50, 60, 70, 80},
       {{1, " 101.00"}, {2, " 102.00"}},
       {"line 100,130 100,140 "},
       {"100,69.33334 90  101.00", "102,69.33334 90  102.00"}},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder temp;
    RunContext ctx;
    setUpRoute(ctx, c.chainages);
    writeColumn3(ctx, 10, c.values);
    openTestScript(ctx);
    drawLineColumn(ctx, 3, datumsOfGrah());
    EXPECT_EQ(closeTestScript(ctx), script(c.lines, c.texts));
  }
}

struct FieldCase {
  const char* name;
  std::string row;  // station 5's row; the others are blank
  std::string point;
  std::string text;
};

TEST(LineColumn, ShortAndPaddedFieldsAreNotBlank) {
  const FieldCase cases[] = {
      {"row ending before the column: level 0", stationRow({{2, "  10.00"}}, false),
       "line 140,-880 ", "text j mr 140,69.33334 90 "},
      {"row ending inside the column", stationRow({{3, " 12"}}, false), "line 140,-760 ",
       "text j mr 140,69.33334 90  12"},
      {"leading blanks kept, trailing blank dropped", stationRow({{3, "  12.5 "}}),
       "line 140,-755 ", "text j mr 140,69.33334 90   12.5"},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder temp;
    RunContext ctx;
    setUpRoute(ctx, kTenStations);
    std::vector<std::string> rows(10, stationRow({{3, "       "}}));
    rows[4] = c.row;
    writeWorkingFile(ctx, kData1File, rows);
    openTestScript(ctx);
    drawLineColumn(ctx, 3, datumsOfGrah());
    EXPECT_EQ(closeTestScript(ctx), (std::vector<std::string>{c.point, "layer s ground ", c.text}));
  }
}

TEST(LineColumn, MissingWorkingFileStopsTheRun) {
  TempFolder temp;
  RunContext ctx;
  setUpRoute(ctx, kTenStations);
  writeColumn3(ctx, 10, {{5, " 102.00"}});
  const BreakPointDatums datums = datumsOfGrah();
  ctx.files.rows.grah = {kGrahFile};  // this run wrote none
  openTestScript(ctx);
  const Fault fault = faultOf([&] { drawLineColumn(ctx, 3, datums); });
  EXPECT_EQ(fault.message, "File not found");
  closeTestScript(ctx);
}

}  // namespace
