// Tests of the derived sheet geometry and of the cursor that steps through the sheets.
#include "layout/sheet_layout.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/fault.h"
#include "base/num_text.h"
#include "base/numbers.h"
#include "model/run_context.h"

namespace {

// The message of the Fault that `step` stops with, or "" when it runs through.
std::string faultOf(const std::function<void()>& step) {
  // Only a Fault is caught; another exception would leave the helper and fail the test. A Fault
  // with an empty message would look the same as a run without one.
  try {
    step();
  } catch (const Fault& fault) {
    return fault.message;
  }
  return "";
}

// A sheet of 1:1000 with 500 m per sheet (100 m segments, 5 per sheet).
RunContext routeOf(float routeLength) {
  // Fields not set here, such as the margins and the row height, keep the defaults of
  // HeaderRecord; tests that depend on them set them afterwards.
  RunContext ctx;
  HeaderRecord& h = ctx.header;
  h.routeLength = routeLength;
  h.horizontalScale = 1000;
  h.verticalScale = 100;
  h.segmentLength = 100;
  h.segmentsPerSheet = 5;
  return ctx;
}

struct CountCase {
  float routeLength;
  float sheetCount;
};

// The cases sit on both sides of a whole number of sheets, where the fraction left after the floor
// decides whether one more is added.
TEST(SheetCount, IsTheCeilingOfRouteOverSheetChainage) {
  static const CountCase cases[] = {
      {1000, 2},    // exactly two sheets
      {1000.5f, 3},  // half a metre more needs a third sheet
      {1001, 3},
      {500, 1},
      {499.9f, 1},
      {0, 0},  // an empty route has no sheet at all
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.routeLength);
    RunContext ctx = routeOf(c.routeLength);
    // Stopping at the sheet size keeps the frame and profile geometry out of a test that is only
    // about the count.
    EXPECT_EQ(sheetLayout(ctx.header, LayoutGroup::kSheetSize).sheetCount, c.sheetCount);
  }
}

struct ZeroCase {
  const char* name;
  float horizontalScale;
  float segmentLength;
  float segmentsPerSheet;
};

// The two sheet chainage cases stop at the quotient for the sheet count, while the horizontal
// scale stops later, in the sheet width. All three belong to the first group, so kSheetSize is
// enough to reach them.
TEST(SheetCount, ZeroScaleOrZeroSheetChainageIsDivisionByZero) {
  static const ZeroCase cases[] = {
      {"horizontal scale 0", 0, 100, 5},
      {"segment length 0", 1000, 0, 5},
      {"segments per sheet 0", 1000, 100, 0},
  };
  for (const ZeroCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunContext ctx = routeOf(1000);
    ctx.header.horizontalScale = c.horizontalScale;
    ctx.header.segmentLength = c.segmentLength;
    ctx.header.segmentsPerSheet = c.segmentsPerSheet;
    EXPECT_EQ(faultOf([&] { sheetLayout(ctx.header, LayoutGroup::kSheetSize); }),
              "Division by zero");
  }
}

// The margins are all different enough in their sums to show a wrong term: the height, for one, is
// 1.5 + 1 + 1.5 + 8 + 1 cm plus 4 rows of 1.25 cm, which makes 18 cm or 180.
TEST(SheetGeometry, AllThreeGroupsFromOneHeader) {
  RunContext ctx;
  HeaderRecord& h = ctx.header;
  h.routeLength = 600;
  h.horizontalScale = 1000;
  h.verticalScale = 100;
  h.frameLeft = 2;
  h.tableLeft = 1;
  h.captionWidth = 3;
  h.profileLeft = 1.5f;
  h.tableTail = 1;
  h.tableRight = 0.5f;
  h.frameRight = 1;
  h.frameBottom = 1.5f;
  h.tableBottom = 1;
  h.profileGap = 1.5f;
  h.profileHeight = 8;
  h.frameTop = 1;
  h.scaleTop = 2;
  h.segmentLength = 50;
  h.segmentsPerSheet = 4;
  h.rowHeight = 1.25f;
  h.rowCount = 4;
  // With upTo left at its default, all three groups are filled in.
  const SheetLayout s = sheetLayout(h);
  struct Quantity {
    const char* name;
    float value;
    const char* text;
  };
  const Quantity quantities[] = {
      {"sheetCount", s.sheetCount, "3"},
      {"sheetWidth", s.sheetWidth, "300"},  // 10 cm of margins and 200 m at 1:1000
      {"sheetHeight", s.sheetHeight, "180"},
      {"frameWidth", s.frameWidth, "270"},
      {"frameHeight", s.frameHeight, "155"},
      {"tableX0", s.tableX0, "30"},
      {"tableY0", s.tableY0, "25"},
      {"tableLength", s.tableLength, "255"},
      {"routeEndX", s.routeEndX, "275"},  // 200 m into the third sheet
      {"tickLength", s.tickLength, ".8333333"},
      {"profileX0", s.profileX0, "75"},
      {"datumY", s.datumY, "90"},
      {"scaleX", s.scaleX, "60"},
      {"scaleHeight", s.scaleHeight, "60"},
      {"metreHeight", s.metreHeight, "10"},
      {"scaleMetres", s.scaleMetres, "6"},
      {"scaleLength", s.scaleLength, "60"},
      {"sheetChainage", s.sheetChainage, "200"},
      {"sheetShiftStep", s.sheetShiftStep, "200"},
  };
  // Comparing the printed text checks a rounded value such as 12.5 / 15 as ".8333333", without
  // having to write the exact float.
  for (const Quantity& q : quantities) EXPECT_EQ(numText(q.value), q.text) << q.name;
}

struct ScaleCase {
  float verticalScale;
  float profileHeight;
  float scaleTop;
  const char* metreHeight;
  const char* scaleHeight;
  const char* scaleMetres;
  const char* scaleLength;
};

// At 1:300 a metre is 3.333333 high, so 95 holds 28 whole metres, and the scale is 28 of them
// long, 93.33333, not the full 95.
TEST(SheetGeometry, LevelScaleMeasures) {
  static const ScaleCase cases[] = {
      {100, 10, 0.5f, "10", "95", "9", "90"},  // 9.5 m of level: 9 whole metres
      {200, 10, 1, "5", "90", "18", "90"},
      {300, 10, 0.5f, "3.333333", "95", "28", "93.33333"},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(c.verticalScale);
    RunContext ctx = routeOf(1000);
    ctx.header.verticalScale = c.verticalScale;
    ctx.header.profileHeight = c.profileHeight;
    ctx.header.scaleTop = c.scaleTop;
    const SheetLayout s = sheetLayout(ctx.header);
    EXPECT_EQ(numText(s.metreHeight), c.metreHeight);
    EXPECT_EQ(numText(s.scaleHeight), c.scaleHeight);
    EXPECT_EQ(numText(s.scaleMetres), c.scaleMetres);
    EXPECT_EQ(numText(s.scaleLength), c.scaleLength);
  }
}

TEST(SheetGeometry, ZeroVerticalScaleIsDivisionByZero) {
  RunContext ctx = routeOf(1000);
  ctx.header.verticalScale = 0;
  // The vertical scale is a divisor only in the profile group, so the same header passes up to the
  // frames and stops in the full layout.
  EXPECT_EQ(faultOf([&] { sheetLayout(ctx.header, LayoutGroup::kFrames); }), "");
  EXPECT_EQ(faultOf([&] { sheetLayout(ctx.header); }), "Division by zero");
}

TEST(SheetCursor, ResetThenTwoAdvancesStacksWholeMillimetres) {
  RunContext ctx = routeOf(1000);
  ctx.header.frameLeft = 2;
  ctx.layout = sheetLayout(ctx.header);
  // This replaces the computed height after the layout is built, so that the stacking has a
  // fraction to drop.
  ctx.layout.sheetHeight = 297.5f;  // sheets stack 297 mm apart
  // Values other than those of a first sheet show that reset overwrites every field and does not
  // rely on a fresh cursor.
  ctx.cursor = {123, 45, 67};
  reset(ctx.cursor, ctx.layout);

  SheetCursor& cursor = ctx.cursor;
  EXPECT_EQ(cursor.nextBreak, 500);
  EXPECT_EQ(cursor.sheetShiftX, 0);
  EXPECT_EQ(cursor.sheetOffsetY, 0);

  advance(cursor, ctx.layout);
  EXPECT_EQ(cursor.nextBreak, 1000);
  EXPECT_EQ(cursor.sheetShiftX, 500);
  // Chainage 600 then lies at 600 - 500 = 100 from the sheet's start, and the 2 cm of frameLeft,
  // the only margin set here, add 20.
  EXPECT_EQ(cursor.sheetOffsetY, 297);
  // Chainage 600 lies 100 m into the second sheet, right of its chainage origin.
  EXPECT_EQ(numText(single(sheetX(ctx, 600))), "120");

  // The cursor knows nothing of the route's end: this step goes on to a break at 1500 on a route
  // of 1000. It is isSheetBreak that keeps a walk from stepping past the last sheet.
  advance(cursor, ctx.layout);
  EXPECT_EQ(cursor.nextBreak, 1500);
  EXPECT_EQ(cursor.sheetShiftX, 1000);
  // Two floored heights make 594; flooring only the sum of 297.5 and 297.5 would give 595.
  EXPECT_EQ(cursor.sheetOffsetY, 594);

  // A second reset brings a used cursor back to the first sheet, as walkStations needs when one
  // pass follows another over the same context.
  reset(cursor, ctx.layout);
  EXPECT_EQ(cursor.nextBreak, 500);
  EXPECT_EQ(cursor.sheetShiftX, 0);
  EXPECT_EQ(cursor.sheetOffsetY, 0);
}

}  // namespace
