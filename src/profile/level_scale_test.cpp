// Tests of the level scale: edge and inline variants, graduation, numbers and the datum.
#include "profile/level_scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/run_context.h"
#include "support/test_support.h"

namespace {

using Lines = std::vector<std::string>;

// A scale at x 60 (the caption block's right edge, (2 + 1 + 3) * 10), datum
// line at y (2 + 2 + 6) * 10 = 100, chainage 0 at x 75, 1:1000 horizontally,
// five stations, sheets of 500 m; the scale scaleHeight mm high at
// metreHeight mm a metre. The geometry is the layout's own, from the header.
RunContext scaleContext(float metreHeight, float scaleHeight, float datumDepth) {
  RunContext ctx;
  HeaderRecord& h = ctx.header;
  h.routeLength = 500;
  h.horizontalScale = 1000;
  h.verticalScale = 1000 / metreHeight;
  h.datumDepth = datumDepth;
  h.styleAHeight = 2;
  h.styleAWidth = 90;
  h.styleBHeight = 2.5f;
  h.styleBWidth = 85;
  h.frameLeft = 2;
  h.tableLeft = 1;
  h.captionWidth = 3;
  h.profileLeft = 1.5f;
  h.frameBottom = 2;
  h.tableBottom = 2;
  h.profileGap = 6;
  h.scaleTop = 1;
  h.profileHeight = scaleHeight / 10 + h.scaleTop;
  h.segmentLength = 100;
  h.segmentsPerSheet = 5;
  ctx.layout = sheetLayout(h);
  ctx.stations.count = 5;
  ctx.tables.stationChainage.assign(7, 0);
  return ctx;
}

// What a level scale is drawn for, and the datum in force before and after it.
struct Scale {
  float referenceLevel = 0;
  float groundHeight = 0;
  float datumLevel = 0;
};

Lines drawScale(RunContext& ctx, int i, Scale& scale) {
  openTestScript(ctx);
  scale.datumLevel =
      drawLevelScale(ctx, i, scale.referenceLevel, scale.groundHeight, scale.datumLevel);
  return closeTestScript(ctx);
}

TEST(DrawLevelScale, EdgeScaleWithFilledOddMetresAndNegativeDatum) {
  TempFolder folder;
  // 5 m of scale: the ground at the datum is exactly 5 m below its top,
  // which is not yet too high.
  RunContext ctx = scaleContext(10, 50, 2);
  Scale scale;
  scale.referenceLevel = -3.2f;
  const Lines expected = {
      "layer s stp ",
      "line 58,100 @50<90 ",
      "line 60,100 @50<90 ",
      "line 58,100 @2<0 ",
      "line 58,110 @2<0 ",
      "line 58.5,109.8 @9.6<270 ",
      "line 59,109.8 @9.6<270 ",
      "line 59.5,109.8 @9.6<270 ",
      "line 58,120 @2<0 ",
      "line 58,130 @2<0 ",
      "line 58.5,129.8 @9.6<270 ",
      "line 59,129.8 @9.6<270 ",
      "line 59.5,129.8 @9.6<270 ",
      "line 58,140 @2<0 ",
      "line 58,150 @2<0 ",
      "line 58.5,149.8 @9.6<270 ",
      "line 59,149.8 @9.6<270 ",
      "line 59.5,149.8 @9.6<270 ",
      "style A romans",
      "2 .9   ",
      "",
      // Levels -6 to -1: only -5 is a multiple of 5.
      "layer s stp ",
      "line 48,110 @10<0 ",
      "layer s stpt ",
      "text j r 56,111 0",
      "-5",
      "style B romans",
      "2.5 .85   ",
      "",
  };
  EXPECT_EQ(drawScale(ctx, 0, scale), expected);
  EXPECT_EQ(scale.datumLevel, -6);  // floorOf(-3.2) less 2 whole metres
}

TEST(DrawLevelScale, InlineScaleStandsAtThePreviousStation) {
  TempFolder folder;
  RunContext ctx = scaleContext(10, 50, 2);
  Scale scale;
  ctx.tables.stationChainage[2] = 120;
  ctx.tables.stationChainage[3] = 150;
  ctx.cursor = {1000, 100, 200};  // on the second sheet
  scale.groundHeight = 10;          // less than 5 m below the top
  scale.referenceLevel = 57.3f;
  const Lines expected = {
      "layer s stp ",
      "line 95,300 @50<90 ",
      "line 93,300 @2<0 ",
      "line 93,310 @2<0 ",
      "line 93,320 @2<0 ",
      "line 93,330 @2<0 ",
      "line 93,340 @2<0 ",
      "line 93,350 @2<0 ",
      "style A romans",
      "2 .9   ",
      "",
      "layer s stp ",
      "line 85,300 @10<0 ",
      "layer s stpt ",
      "text j r 93,301 0",
      "55",
      "layer s stp ",
      "line 85,350 @10<0 ",
      "layer s stpt ",
      "text j r 93,351 0",
      "60",
      "style B romans",
      "2.5 .85   ",
      "",
  };
  EXPECT_EQ(drawScale(ctx, 3, scale), expected);
  // floorOf(57.3 - 10) less 2 whole metres, 45, would leave the ground 123 mm
  // above the datum line, above this 5 m scale's trigger at 0 mm: the base is
  // floorOf(57.3) instead.
  EXPECT_EQ(scale.datumLevel, 55);
}

struct InlineDatumCase {
  float scaleHeight;
  float datumLevel;
};

// 10 mm per metre, a datum depth of 2 whole metres, the ground at 57.3: 10 m
// under it the datum 45 puts it 123 mm above the datum line. The scale keeps
// that datum while it leaves the ground 5 m of level under the trigger
// (scaleHeight - 100 is not under 123); with less, the base rises metre by
// metre until it does (floorOf(57.3 - k) - 2 with the height 173 - 10k); when
// the ground stands above the trigger itself (scaleHeight - 50 under 123), the
// base is floorOf(57.3).
TEST(DrawLevelScale, InlineDatumIsTenMetresLowerOnlyWhileTheScaleHoldsTheGround) {
  static const InlineDatumCase cases[] = {
      {300, 45},      // 200 under the ground's 123: 10 m below
      {240, 45},      // 140
      {222.99f, 46},  // 122.99: k = 9 gives 113 mm, not over 122.99
      {200, 48},      // 100: k = 9, 8 leave 113 and 103 mm; k = 7 93 mm
      {173, 50},      // 73: k = 5 leaves 73 mm, not over it
      {172.99f, 55},  // trigger 122.99: the ground at 123 mm is above it
      {170, 55},
  };
  for (const InlineDatumCase& c : cases) {
    SCOPED_TRACE(c.scaleHeight);
    TempFolder folder;
    RunContext ctx = scaleContext(10, c.scaleHeight, 2);
    Scale scale;
    ctx.tables.stationChainage[2] = 120;
    ctx.tables.stationChainage[3] = 150;
    scale.groundHeight = 1000;
    scale.referenceLevel = 57.3f;
    drawScale(ctx, 3, scale);
    EXPECT_EQ(scale.datumLevel, c.datumLevel);
  }
}

// A scale for a falling ground stands inline, takes its datum as an edge
// scale does, and is drawn at the route end too.
TEST(DrawLevelScale, FallScaleStandsInlineWithTheEdgeDatumEvenAtTheRouteEnd) {
  TempFolder folder;
  RunContext ctx = scaleContext(10, 50, 2);
  ctx.tables.stationChainage[4] = 400;
  ctx.tables.stationChainage[5] = 500;  // the route end
  openTestScript(ctx);
  const float datum = drawFallScale(ctx, 5, 47.3f);
  EXPECT_EQ(closeTestScript(ctx),
            (Lines{"layer s stp ", "line 475,100 @50<90 ", "line 473,100 @2<0 ",
                   "line 473,110 @2<0 ", "line 473,120 @2<0 ", "line 473,130 @2<0 ",
                   "line 473,140 @2<0 ", "line 473,150 @2<0 ", "style A romans", "2 .9   ", "",
                   "layer s stp ", "line 465,100 @10<0 ", "layer s stpt ", "text j r 473,101 0",
                   "45", "layer s stp ", "line 465,150 @10<0 ", "layer s stpt ",
                   "text j r 473,151 0", "50", "style B romans", "2.5 .85   ", ""}));
  EXPECT_EQ(datum, 45);  // floorOf(47.3) less 2 whole metres
}

TEST(DrawLevelScale, ScaleShorterThanFiveMetresIsInlineFromTheStart) {
  TempFolder folder;
  // 8 mm of scale at 10 mm per metre: no whole metre, one mark.
  RunContext ctx = scaleContext(10, 8, 2);
  Scale scale;
  scale.referenceLevel = 57.3f;
  const Lines expected = {
      "layer s stp ",
      "line 75,100 @0<90 ",  // at chainage 0 of the first sheet
      "line 73,100 @2<0 ",
      "style A romans",
      "2 .9   ",
      "",
      "layer s stp ",
      "line 65,100 @10<0 ",
      "layer s stpt ",
      "text j r 73,101 0",
      "55",
      "style B romans",
      "2.5 .85   ",
      "",
  };
  EXPECT_EQ(drawScale(ctx, 0, scale), expected);
  // No datum can keep the ground under this scale's trigger: the base is
  // floorOf(57.3).
  EXPECT_EQ(scale.datumLevel, 55);
}

struct RouteEndCase {
  const char* name;
  int station;
  float chainage;
  float routeLength;
  float datumBefore;
};

TEST(DrawLevelScale, AtTheRouteEndNothingIsDrawnAndTheDatumStays) {
  static const RouteEndCase cases[] = {
      {"last station", 5, 500, 500, 77},
      {"route of length 0", 0, 0, 0, 0},
  };
  for (const RouteEndCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    RunContext ctx = scaleContext(10, 90, 1);
    Scale scale;
    ctx.header.routeLength = c.routeLength;
    ctx.tables.stationChainage[4] = 400;
    ctx.tables.stationChainage[5] = c.chainage;
    scale.groundHeight = 200;  // would otherwise ask for an inline scale
    scale.referenceLevel = 120.5f;
    scale.datumLevel = c.datumBefore;
    EXPECT_EQ(drawScale(ctx, c.station, scale), Lines{});
    EXPECT_EQ(scale.datumLevel, c.datumBefore);
  }
}

struct NumberCase {
  float referenceLevel;
  float datumLevel;
  Lines numbers;
};

TEST(DrawLevelScale, NumbersAreTheMultiplesOfFiveOnTheScale) {
  // 5 mm per metre, 12 m of scale, a datum depth of 2 whole metres.
  static const NumberCase cases[] = {
      {100.4f, 98,
       {"layer s stp ", "line 48,110 @10<0 ", "layer s stpt ", "text j r 56,111 0", "100",
        "layer s stp ", "line 48,135 @10<0 ", "layer s stpt ", "text j r 56,136 0", "105",
        "layer s stp ", "line 48,160 @10<0 ", "layer s stpt ", "text j r 56,161 0", "110"}},
      {0.5f, -2,
       {"layer s stp ", "line 48,110 @10<0 ", "layer s stpt ", "text j r 56,111 0", "0",
        "layer s stp ", "line 48,135 @10<0 ", "layer s stpt ", "text j r 56,136 0", "5",
        "layer s stp ", "line 48,160 @10<0 ", "layer s stpt ", "text j r 56,161 0", "10"}},
      {-3.2f, -6,
       {"layer s stp ", "line 48,105 @10<0 ", "layer s stpt ", "text j r 56,106 0", "-5",
        "layer s stp ", "line 48,130 @10<0 ", "layer s stpt ", "text j r 56,131 0", "0",
        "layer s stp ", "line 48,155 @10<0 ", "layer s stpt ", "text j r 56,156 0", "5"}},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.referenceLevel);
    TempFolder folder;
    RunContext ctx = scaleContext(5, 60, 1);
    Scale scale;
    scale.referenceLevel = c.referenceLevel;
    const Lines lines = drawScale(ctx, 0, scale);
    EXPECT_EQ(scale.datumLevel, c.datumLevel);
    // The numbers stand between the two style blocks.
    auto styleA = std::find(lines.begin(), lines.end(), "style A romans");
    auto styleB = std::find(lines.begin(), lines.end(), "style B romans");
    ASSERT_LT(styleA + 3, styleB);
    EXPECT_EQ(Lines(styleA + 3, styleB), c.numbers);
  }
}

}  // namespace

namespace {

// Levels from -3E38 to 3E38 would stand more paper above a lowered datum
// than a single holds: they fit no scale, and the edge datum floorOf(100.4)
// - 2 = 98 stays, where storing the height would stop the run.
TEST(DrawLevelScale, RangeTooTallForASingleKeepsTheDatum) {
  TempFolder folder;
  RunContext ctx = scaleContext(10, 190, 2);
  openTestScript(ctx);
  const float datum = drawLevelScale(ctx, 0, 100.4f, 0, 0, LevelRange{-3e38f, 3e38f});
  closeTestScript(ctx);
  EXPECT_EQ(datum, 98);
}

}  // namespace

namespace {

struct TriggerCase {
  float groundHeight;
  bool tooHigh;
  bool tooLow;
};

// A 140 mm scale at 10 mm a metre climbs over its trigger where the ground
// stands more than 140 - 5 * 10 = 90 mm above the datum line; a profile gap
// of 6 cm lets it fall to 60 mm under the line. Standing on either trigger
// is still inside; half a millimetre past it is not.
TEST(LevelScaleTriggers, TheGroundMustPassATriggerToRedrawTheScale) {
  static const TriggerCase cases[] = {
      {89.5f, false, false},  {90, false, false},  {90.5f, true, false},
      {-59.5f, false, false}, {-60, false, false}, {-60.5f, false, true},
  };
  const RunContext ctx = scaleContext(10, 140, 2);
  for (const TriggerCase& c : cases) {
    SCOPED_TRACE(c.groundHeight);
    EXPECT_EQ(groundTooHigh(ctx.layout, c.groundHeight), c.tooHigh);
    EXPECT_EQ(groundTooLow(ctx.header, c.groundHeight), c.tooLow);
  }
}

}  // namespace
