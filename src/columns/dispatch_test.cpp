// Tests of the column dispatch: which columns are drawn, their layers and their order.
#include "columns/dispatch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "io/files.h"
#include "model/column_table.h"
#include "model/run_context.h"
#include "model/stations.h"
#include "support/test_support.h"

namespace {

// A route of stations on datum 98, drawn at 1:1000 along and 1:100 up (x = c +
// 100, y = (v - 98) * 10 + 100), a table of 1 cm rows from y = 40, sheets of
// 500 m, remarks 200 mm up; data2.kil and grah.kil written, tables created.
void setUpRoute(RunContext& ctx, const std::vector<float>& chainages) {
  const int n = static_cast<int>(chainages.size());
  setUpColumnDrawing(ctx, chainages.back());
  HeaderRecord& h = ctx.header;
  h.styleBHeight = 2.5f;
  h.frameBottom = 1;
  h.tableBottom = 2;
  h.profileGap = 3;
  h.profileHeight = 14;  // remarks from ((1 + 2 + 6 + 3) + (14 - 6)) * 10 = 200
  ctx.stations.count = n;

  createStationTables(ctx, n);
  writeRouteOnDatum98(ctx, chainages);
}

// A colour or line-type line: digit 0 for every column but the given ones, in
// the sixth character of each column's field (character 8k - 1).
std::string digitLine(const std::vector<std::pair<int, char>>& digits) {
  std::string line = "|" + std::string(63, '0');
  for (const auto& [k, digit] : digits) line[8 * k - 2] = digit;
  return line;
}

// Columns 1 to rowCount + 1 with the given keys (entry 0 unused).
void setKeys(RunContext& ctx, const std::vector<std::string>& keys) {
  ctx.columnTable.columns.assign(keys.size() + 1, ColumnDef{});
  for (std::size_t k = 1; k <= keys.size(); ++k) {
    ctx.columnTable.columns[k].columnKey = keys[k - 1];
    ctx.columnTable.columns[k].columnColor = 2;
    ctx.columnTable.columns[k].columnLinetype = "dashed";
  }
}

std::vector<std::string> dispatch(RunContext& ctx) {
  openTestScript(ctx);
  drawColumnLayers(ctx, datumsOfGrah());
  return closeTestScript(ctx);
}

TEST(ColumnDispatch, KeysThatNameNoPassWriteNothing) {
  TempFolder temp;  // no working files: a pass that ran would stop the test
  RunContext ctx;
  ctx.header.rowCount = 6;
  setKeys(ctx, {"dist   ", "ground ", "Line   ", "line", "LSLOPE", "Remark ", "       "});
  EXPECT_EQ(dispatch(ctx), std::vector<std::string>{});
}

// Column 3 has no colour digit, column 5 colour 3 and line type 5, and the
// extra column rowCount + 1 a letter for its colour and line type 9.
TEST(ColumnDispatch, EachLineColumnGetsItsLayerAndLinetypeThenItsLine) {
  TempFolder temp;
  RunContext ctx;
  setUpRoute(ctx, {0, 100});
  ctx.header.rowCount = 6;
  writeFile("table.dat",
            crlf({"COLUMNS", "|DIST    GROUND  LEVELS", "|", "|", "KEYS",
                  stationRow({{1, "dist   "},
                              {2, "ground "},
                              {3, "line   "},
                              {4, "Line   "},
                              {5, "line   "},
                              {6, "       "},
                              {7, "LINE   "}}),
                  digitLine({{3, ' '}, {5, '3'}, {7, 'x'}}), digitLine({{5, '5'}, {7, '9'}})}));
  TextReader table;
  openReader(table, "table.dat");
  ctx.columnTable = readColumnTable(table, 6);
  closeReader(table);
  writeWorkingFile(ctx, kData1File, {stationRow({{3, " 101.00"}, {5, " 100.50"}, {7, "       "}}),
                               stationRow({{3, " 102.00"}, {5, "       "}, {7, " 103.00"}})});

  EXPECT_EQ(dispatch(ctx), (std::vector<std::string>{
                               "layer n 3 s 3 c 0  ",
                               "linetype load acad  set continuous ",
                               "line 100,130 200,140 ",
                               "layer s ground ",
                               "text j mr 100,69.33334 90  101.00",
                               "layer s ground ",
                               "text j mr 200,69.33334 90  102.00",
                               "layer n 5 s 5 c 3  ",
                               "linetype load acad  set dashed ",
                               "line 100,125 ",
                               "layer s ground ",
                               "text j mr 100,89.33334 90  100.50",
                               "layer n 7 s 7 c 0  ",
                               "linetype load acad  set dot ",
                               "line 200,150 ",
                               "layer s ground ",
                               "text j mr 200,109.3333 90  103.00",
                           }));
}

TEST(ColumnDispatch, BlankLineColumnGivesOnlyItsLayerLinesAndRemarksWriteTheirOwn) {
  TempFolder temp;
  RunContext ctx;
  setUpRoute(ctx, {0, 100});
  setKeys(ctx, {"dist   ", "ground ", "line   ", "REMARK ", "       ", "       ", "       "});
  writeWorkingFile(ctx, kData1File, {stationRow({{3, "       "}}), stationRow({{3, "       "}, {4, "BRIDGE"}})});
  EXPECT_EQ(dispatch(ctx), (std::vector<std::string>{
                               "layer n 3 s 3 c 2  ",
                               "linetype load acad  set dashed ",
                               "layer n remark s remark c 4  ",
                               "line 200,202 @30<90 @35<20",
                               "",
                               "layer s ground ",
                               "style B romans 2.5 1   ",
                               "",
                               "text j ml 197,202.0833 90 ",
                               "style ghs romans,ghs 2.5    ",
                               "text j mc 216,240.99 20 BRIDGE",
                           }));
}

// Lslope columns 2 and 4 rise 1 m and 0.5 m over 100 m; the slope columns
// after them (which also mark their grade points) label 1 in 100 and 1 in 200
// at 50 m, x = 150, in their own rows.
TEST(ColumnDispatch, EachSlopeColumnShowsTheLslopeColumnBeforeIt) {
  TempFolder temp;
  RunContext ctx;
  setUpRoute(ctx, {0, 100});
  setKeys(ctx, {"dist   ", "lslope ", "slope  ", "LSLOPE ", "SLOPE  ", "       ", "       "});
  writeWorkingFile(ctx, kData1File, {stationRow({{2, " 100.00"}, {3, " 100.00"}, {4, " 100.00"}, {5, " 100.00"}}),
                  stationRow({{2, " 101.00"}, {3, " 101.00"}, {4, " 100.50"}, {5, " 100.50"}})});
  std::vector<std::string> labels;
  for (const std::string& line : dispatch(ctx)) {
    if (line.rfind("text j mc 150,", 0) == 0) labels.push_back(line);
  }
  EXPECT_EQ(labels, (std::vector<std::string>{
                        "text j mc 150,66.66666 0  1 ",
                        "text j mc 150,63.5 0 100",
                        "text j mc 150,86.66666 0  1 ",
                        "text j mc 150,83.5 0 200",
                    }));
}

}  // namespace
