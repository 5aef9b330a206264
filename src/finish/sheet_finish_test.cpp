// Tests of the sheet circles, the row captions and the closing commands.
#include "finish/sheet_finish.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/run_context.h"
#include "support/test_support.h"

namespace {

using Lines = std::vector<std::string>;

// Circle centre 575,200 (25 mm inside the frame's top right corner); caption
// block 60 mm wide from x 30, rows of 10 mm from y 30.
RunContext finishContext(float rowCount, float sheetCount, float sheetHeight) {
  RunContext ctx;
  HeaderRecord& h = ctx.header;
  // The widths up to tableRight add up to 12 cm, or 120 mm.
  h.frameLeft = 2;
  h.tableLeft = 1;
  h.captionWidth = 6;
  h.profileLeft = 1;
  h.tableTail = 1;
  h.tableRight = 1;
  // Six segments of 80 m at 1:1000 are 480 mm on paper, so the circle's x is 120 - 25 + 480 = 575.
  h.segmentLength = 80;
  h.segmentsPerSheet = 6;
  h.horizontalScale = 1000;
  h.frameBottom = 2;
  h.tableBottom = 1;
  h.rowHeight = 1;
  h.rowCount = rowCount;
  h.profileGap = 1;
  // The profile shrinks by what the rows take up: 2 + 1 + rowCount + 1 + 18.5 - rowCount is 22.5
  // cm for any row count, which keeps the circle's centre at y 200.
  h.profileHeight = 18.5f - rowCount;
  h.styleBHeight = 2.5f;
  h.styleBWidth = 85;
  // Rows are numbered from 1, so entry 0 is not used and one entry is spare after the last row.
  ctx.columnTable.columns.resize(static_cast<std::size_t>(rowCount) + 2);
  ctx.layout.sheetCount = sheetCount;
  ctx.layout.sheetHeight = sheetHeight;
  ctx.layout.sheetChainage = 480;
  // Left by the passes before: finishing starts from a reset cursor.
  ctx.cursor = {960, 480, 999};
  return ctx;
}

// The row counts from 1 and must lie within the table made by finishContext, as the index is not
// checked.
void setCaptions(RunContext& ctx, std::size_t row, const char* line1, const char* line2,
                 const char* line3) {
  ColumnDef& column = ctx.columnTable.columns[row];
  column.captionLine1 = line1;
  column.captionLine2 = line2;
  column.captionLine3 = line3;
}

TEST(FinishSheets, OneSheetWithCircleTitleAndCaptions) {
  TempFolder folder;
  RunContext ctx = finishContext(3, 1, 250);
  ctx.header.title = "   MY ROAD";
  // The three rows cover the caption forms: seven blanks and seven dashes are left out, while an
  // empty text, leading blanks and trailing blanks each show how they reach the script.
  setCaptions(ctx, 1, "DIST", "(m)", "       ");
  setCaptions(ctx, 2, "-------", "", "GROUND ");
  setCaptions(ctx, 3, "  LEVEL", "x      ", "-------");
  openTestScript(ctx);
  finishSheets(ctx);
  // The caption block runs from x 30 to 90, which puts its three lines at 45, 60 and 75; the rows
  // follow at y 35, 45 and 55.
  const Lines expected = {
      "layer s circ ",
      "circle 575,200 15",
      "line 589.1422,195 560.8578,195",
      "",
      "line 589.1422,205 560.8578,205",
      "",
      "style B romans 5 1   ",
      "",
      "text j mc 575,210 0 1",  // sheet number
      "text j mc 575,190 0 1",  // sheet count
      "style ghs romans,ghs 5    ",
      "text j mc 575,200 0 MY ROAD",
      "layer s ground ",
      "style ghs romans,ghs 2.5 .85   ",
      "text j mc 45,35 90 DIST",
      "text j mc 60,35 90 (m)",
      "text j mc 60,45 90 ",  // an empty caption is still written
      "text j mc 75,45 90 GROUND",
      "text j mc 45,55 90   LEVEL",  // only trailing blanks go
      "text j mc 60,55 90 x",
      "ltscale 2",
      "zoom a",
  };
  EXPECT_EQ(closeTestScript(ctx), expected);
}

TEST(FinishSheets, SecondSheetMovesOnlyTheYValues) {
  TempFolder folder;
  RunContext ctx = finishContext(1, 2, 250.6f);  // sheets stacked 250 apart
  ctx.header.title = "";
  setCaptions(ctx, 1, "CHAIN", "AGE", "(m)");
  openTestScript(ctx);
  finishSheets(ctx);
  // Both circles come before the first caption. The second sheet adds 250 and not 250.6: the
  // circle goes from 200 to 450 and the captions from 35 to 285.
  const Lines expected = {
      "layer s circ ",
      "circle 575,200 15",
      "line 589.1422,195 560.8578,195",
      "",
      "line 589.1422,205 560.8578,205",
      "",
      "style B romans 5 1   ",
      "",
      "text j mc 575,210 0 1",
      "text j mc 575,190 0 2",
      "style ghs romans,ghs 5    ",
      "text j mc 575,200 0 ",  // the empty title
      "circle 575,450 15",
      "line 589.1422,445 560.8578,445",
      "",
      "line 589.1422,455 560.8578,455",
      "",
      "style B romans 5 1   ",
      "",
      "text j mc 575,460 0 2",
      "text j mc 575,440 0 2",
      "style ghs romans,ghs 5    ",
      "text j mc 575,450 0 ",
      "layer s ground ",
      "style ghs romans,ghs 2.5 .85   ",
      "text j mc 45,35 90 CHAIN",
      "text j mc 60,35 90 AGE",
      "text j mc 75,35 90 (m)",
      "text j mc 45,285 90 CHAIN",
      "text j mc 60,285 90 AGE",
      "text j mc 75,285 90 (m)",
      "ltscale .6666667",
      "zoom a",
  };
  EXPECT_EQ(closeTestScript(ctx), expected);
}

struct LtscaleCase {
  float rowCount;
  const char* line;
};

// The scale depends on the row count alone and is written even when there are no sheets.
TEST(FinishSheets, LinetypeScaleIsTwoThirdsOfTheRowCount) {
  static const LtscaleCase cases[] = {
      {9, "ltscale 6"},
      {10, "ltscale 6.666667"},
      {1, "ltscale .6666667"},
  };
  for (const LtscaleCase& c : cases) {
    SCOPED_TRACE(c.rowCount);
    TempFolder folder;
    // No sheets, so neither circles nor captions are written and the script stays short.
    RunContext ctx = finishContext(c.rowCount, 0, 250);
    openTestScript(ctx);
    finishSheets(ctx);
    const Lines lines = closeTestScript(ctx);
    // Stops the test here if there are fewer than two lines, since the next line steps back two
    // from the end.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(Lines(lines.end() - 2, lines.end()), (Lines{c.line, "zoom a"}));
  }
}

}  // namespace
