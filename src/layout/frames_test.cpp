// Tests of the limits and of every sheet's corner ticks, frame and table grid.
#include "layout/frames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/sheet_layout.h"
#include "model/run_context.h"
#include "support/test_support.h"

namespace {

using Lines = std::vector<std::string>;

// The caption boxes from the bottom of the table up; rowSpan keeps the
// indices 0 to rowCount + 1.
void setBoxes(RunContext& ctx, const std::vector<float>& spans) {
  ctx.boxCount = static_cast<int>(spans.size());
  ctx.rowSpan.assign(static_cast<std::size_t>(ctx.header.rowCount) + 2, 0);
  for (std::size_t b = 0; b < spans.size(); ++b) ctx.rowSpan[b + 1] = spans[b];
}

// Three sheets 297.5 mm high (stacked 297 apart), 450 wide: margins of (2 + 1
// + 6 + 1 + 1 + 1 + 1) * 10 = 130 and 4 segments of 80 m at 1:1000; table
// from x 30, y 30, three rows of 10 mm, caption block 60 wide, 400 long on
// full sheets. The route of 800 m ends 160 mm into the third sheet (routeEndX
// 100 + 160).
RunContext threeSheets() {
  RunContext ctx;
  HeaderRecord& h = ctx.header;
  h.routeLength = 800;
  h.horizontalScale = 1000;
  h.segmentLength = 80;
  h.segmentsPerSheet = 4;
  h.frameLeft = 2;
  h.tableLeft = 1;
  h.captionWidth = 6;
  h.profileLeft = 1;
  h.tableTail = 1;
  h.tableRight = 1;
  h.frameRight = 1;
  h.frameBottom = 2;
  h.tableBottom = 1;
  h.profileGap = 2.75f;
  h.profileHeight = 20;
  h.frameTop = 1;
  h.rowHeight = 1;
  h.rowCount = 3;
  ctx.layout = sheetLayout(h, LayoutGroup::kFrames);
  setBoxes(ctx, {2, 1});
  return ctx;
}

TEST(DrawFrames, ThreeSheetsWithTopTicksOnlyAfterTheLast) {
  TempFolder folder;
  RunContext ctx = threeSheets();
  openTestScript(ctx);
  drawFrames(ctx);
  const Lines expected = {
      // Sheet 1 at y 0.
      "layer s box1 ",
      "line -2,0 @4<0 ",
      "line 0,-2 @4<90 ",
      "line 448,0 @4<0 ",
      "line 450,-2 @4<90 ",
      "layer s box ",
      "pline 0,0 w 2  ",
      "pline 20,20 @420<0 @267.5<90 @420<180 @267.5<270 ",
      "layer s box1 ",
      "line 30,30 @30<90 ",
      "line 90,30 @30<90 ",
      "line 430,30 @30<90 ",
      "line 30,30 @400<0 ",
      "line 60,30 @20<90 ",
      "line 60,40 @370<0 ",
      "line 30,50 @400<0 ",
      "line 30,60 @400<0 ",
      // Sheet 2 at y 297: a full sheet with a two-row and a one-row box.
      "layer s box1 ",
      "line -2,297 @4<0 ",
      "line 0,295 @4<90 ",
      "line 448,297 @4<0 ",
      "line 450,295 @4<90 ",
      "layer s box ",
      "pline 0,0 w 2  ",
      "pline 20,317 @420<0 @267.5<90 @420<180 @267.5<270 ",
      "layer s box1 ",
      "line 30,327 @30<90 ",
      "line 90,327 @30<90 ",
      "line 430,327 @30<90 ",
      "line 30,327 @400<0 ",
      "line 60,327 @20<90 ",
      "line 60,337 @370<0 ",
      "line 30,347 @400<0 ",
      "line 30,357 @400<0 ",
      // Sheet 3 at y 594, the last: the table ends 10 mm past the route end.
      "layer s box1 ",
      "line -2,594 @4<0 ",
      "line 0,592 @4<90 ",
      "line 448,594 @4<0 ",
      "line 450,592 @4<90 ",
      "layer s box ",
      "pline 0,0 w 2  ",
      "pline 20,614 @420<0 @267.5<90 @420<180 @267.5<270 ",
      "layer s box1 ",
      "line 30,624 @30<90 ",
      "line 90,624 @30<90 ",
      "line 270,624 @30<90 ",
      "line 30,624 @240<0 ",
      "line 60,624 @20<90 ",
      "line 60,634 @210<0 ",
      "line 30,644 @240<0 ",
      "line 30,654 @240<0 ",
      // The top corners of the drawing.
      "line -2,891 @4<0 ",
      "line 0,889 @4<90 ",
      "line 448,891 @4<0 ",
      "line 450,889 @4<90 ",
  };
  EXPECT_EQ(closeTestScript(ctx), expected);
}

// One sheet 420.7 mm wide and 200 high: the table from x 20, y 20, three rows
// of 10 mm, caption block 40 wide, the route ending at x 300.
RunContext oneSheet(const std::vector<float>& spans) {
  RunContext ctx;
  HeaderRecord& h = ctx.header;
  h.frameLeft = 1;
  h.tableLeft = 1;
  h.captionWidth = 4;
  h.tableTail = 0.5f;
  h.tableRight = 1;
  h.frameRight = 1;
  h.frameBottom = 1;
  h.tableBottom = 1;
  h.rowHeight = 1;
  h.rowCount = 3;
  SheetLayout& s = ctx.layout;
  s.sheetCount = 1;
  s.sheetWidth = 420.7f;
  s.sheetHeight = 200;
  s.frameWidth = 400.7f;
  s.frameHeight = 180;
  s.tableX0 = 20;
  s.tableY0 = 20;
  s.tableLength = 380.7f;
  s.routeEndX = 300;
  setBoxes(ctx, spans);
  return ctx;
}

TEST(DrawFrames, OneSheetIsTheLastAndGetsBothCornerTicks) {
  TempFolder folder;
  RunContext ctx = oneSheet({3});
  openTestScript(ctx);
  writeLimits(ctx);
  drawFrames(ctx);
  const Lines expected = {
      "layer s box ",
      "limits -50,-50",
      "470,250",  // floorOf(420.7 + 50)
      "zoom a",
      "layer s box1 ",
      "line -2,0 @4<0 ",
      "line 0,-2 @4<90 ",
      "line 418,0 @4<0 ",  // the right corners at floorOf(420.7)
      "line 420,-2 @4<90 ",
      "layer s box ",
      "pline 0,0 w 2  ",
      "pline 10,10 @400.7<0 @180<90 @400.7<180 @180<270 ",
      "layer s box1 ",
      "line 20,20 @30<90 ",
      "line 60,20 @30<90 ",
      "line 305,20 @30<90 ",
      // All rows in one box: one divider, two inner lines from its middle.
      "line 20,20 @285<0 ",
      "line 40,20 @30<90 ",
      "line 40,30 @265<0 ",
      "line 40,40 @265<0 ",
      "line 20,50 @285<0 ",
      "line -2,200 @4<0 ",
      "line 0,198 @4<90 ",
      "line 418,200 @4<0 ",
      "line 420,198 @4<90 ",
  };
  EXPECT_EQ(closeTestScript(ctx), expected);
}

struct BoxCase {
  const char* name;
  std::vector<float> spans;
  Lines rowLines;
};

TEST(DrawFrames, CaptionBoxesSplitTheRowLines) {
  static const BoxCase cases[] = {
      {"single rows",
       {1, 1, 1},
       {"line 20,20 @285<0 ", "line 20,30 @285<0 ", "line 20,40 @285<0 ", "line 20,50 @285<0 "}},
      {"a box of span 0 leaves no trace",
       {1, 0, 2},
       {"line 20,20 @285<0 ", "line 20,30 @285<0 ", "line 40,30 @20<90 ", "line 40,40 @265<0 ",
        "line 20,50 @285<0 "}},
      {"span 0 first",
       {0, 3},
       {"line 20,20 @285<0 ", "line 40,20 @30<90 ", "line 40,30 @265<0 ", "line 40,40 @265<0 ",
        "line 20,50 @285<0 "}},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    RunContext ctx = oneSheet(c.spans);
    openTestScript(ctx);
    drawFrames(ctx);
    const Lines lines = closeTestScript(ctx);
    // Twelve lines of ticks, frame and verticals before the row lines, the four
    // top corner ticks after them.
    ASSERT_GE(lines.size(), 16u);
    EXPECT_EQ(Lines(lines.begin() + 12, lines.end() - 4), c.rowLines);
  }
}

TEST(DrawFrames, NoSheetWritesNothing) {
  TempFolder folder;
  RunContext ctx = oneSheet({3});
  ctx.layout.sheetCount = 0;
  openTestScript(ctx);
  drawFrames(ctx);
  EXPECT_EQ(closeTestScript(ctx), Lines{});
}

}  // namespace
