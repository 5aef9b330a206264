// The level scale: a bar graduated in metres of level, and the datum it fixes.
#include "profile/level_scale.h"

#include <cmath>

#include "base/fault.h"
#include "base/num_text.h"
#include "base/numbers.h"
#include "base/tables.h"
#include "io/text_style.h"
#include "layout/sheet_layout.h"
#include "model/run_context.h"

namespace {

// Where a scale stands: at the sheet's left edge, or inline at the previous
// station's chainage cp.
struct ScalePlace {
  bool inlineScale;
  bool fall;  // drawn because the ground fell into the table
  float cp;
  long double y0;  // the datum line on the current sheet
};

// x of the previous station less d, grouped as the inline scale places it.
float beforeStation(const RunContext& ctx, const ScalePlace& at, float d) {
  return single((sheetDistance(ctx, at.cp) - d) + ctx.layout.profileX0);
}

// The bar: one line inline, two lines 2 mm apart at the edge.
void drawBar(RunContext& ctx, const ScalePlace& at) {
  const SheetLayout& s = ctx.layout;
  auto barLine = [&](long double x) {
    writeLine(ctx.script, "line ", numText(single(x)), ",", numText(single(at.y0)), " @",
              numText(s.scaleLength), "<90 ");
  };
  if (at.inlineScale) {
    barLine(sheetX(ctx, at.cp));
  } else {
    barLine(ext(s.scaleX) - 2);
    barLine(s.scaleX);
  }
}

// A tick at every metre; at the edge the metre below an odd mark is filled
// with three strokes.
void drawTicks(RunContext& ctx, const ScalePlace& at) {
  const SheetLayout& s = ctx.layout;
  ScriptWriter& script = ctx.script;
  for (float k = 0; k <= s.scaleMetres; k = single(ext(k) + 1)) {
    const float yk = single(at.y0 + (ext(k) * s.metreHeight));
    if (at.inlineScale) {
      writeLine(script, "line ", numText(beforeStation(ctx, at, 2)), ",", numText(yk), " @2<0 ");
      continue;
    }
    writeLine(script, "line ", numText(single(ext(s.scaleX) - 2)), ",", numText(yk), " @2<0 ");
    const float half = single(ext(k) / 2 - floorOf(ext(k) / 2));
    if (half > 0) {
      for (float d : {1.5f, 1.0f, 0.5f}) {
        writeLine(script, "line ", numText(single(ext(s.scaleX) - d)), ",",
                  numText(single(at.y0 + ((ext(k) * s.metreHeight) - 0.2f))), " @",
                  numText(single(ext(s.metreHeight) - 0.4f)), "<270 ");
      }
    }
  }
}

// The ground, height mm above a datum line, stands less than `metres` of
// level below the top of the scale's height, or above it.
bool lessRoomThan(const SheetLayout& s, float metres, float height) {
  return ext(s.scaleHeight) - ext(s.metreHeight) * metres < height;
}

// The level at the datum line: whole metres below the reference level, less
// the datum depth in whole metres. An inline scale for a climbing ground
// stands 10 m lower, unless the ground would then still be too high for it,
// and less when 10 m would leave the ground less than 5 m of scale; a scale
// for a falling ground, like an edge scale, takes the reference level. A
// scale given the levels it serves lowers its datum to 5 mm of paper under
// the lowest of them when they then still stand under the climb trigger.
float datumFor(const RunContext& ctx, const ScalePlace& at, float referenceLevel,
               const std::optional<LevelRange>& range) {
  const SheetLayout& s = ctx.layout;
  const bool tenBelow = at.inlineScale && !at.fall;
  float base =
      single(tenBelow ? floorOf(ext(referenceLevel) - 10) : floorOf(referenceLevel));
  const float depth = single(ext(ctx.header.datumDepth) * 10);
  const float depthMetres = single(floorOf(quot(depth, s.metreHeight)));
  auto heightOver = [&](float lower) {
    return single(quot(ext(referenceLevel) - lower, ctx.header.verticalScale) * 1000);
  };
  if (tenBelow) {
    const float lower = single(ext(base) - depthMetres);
    const float height = heightOver(lower);
    if (groundTooHigh(s, height)) {
      base = single(floorOf(referenceLevel));
    } else if (lessRoomThan(s, 10, height)) {
      base = single(floorOf(referenceLevel));
      for (float k = 9; k >= 1; k = single(ext(k) - 1)) {
        const float tried = single(floorOf(ext(referenceLevel) - k));
        const float triedLower = single(ext(tried) - depthMetres);
        if (!lessRoomThan(s, 10, heightOver(triedLower))) {
          base = tried;
          break;
        }
      }
    }
  }
  const float datum = single(ext(base) - depthMetres);
  if (!range || !(range->lowest < datum)) return datum;
  const float lowered = single(floorOf(ext(range->lowest) - quot(5.0f, s.metreHeight)));
  const long double height = quot(ext(range->highest) - lowered, ctx.header.verticalScale) * 1000;
  // Levels spanning more paper than a single holds fit no scale: the sheet
  // keeps its datum, and the pass that draws them says what overflows.
  const float stored = static_cast<float>(height);
  if (std::isinf(stored)) return datum;
  return groundTooHigh(s, stored) ? datum : lowered;
}

// A mark and the level at every metre whose level is a multiple of five, in
// style A; style B is current again after them.
void drawNumbers(RunContext& ctx, const ScalePlace& at, float datumLevel) {
  const HeaderRecord& h = ctx.header;
  const SheetLayout& s = ctx.layout;
  ScriptWriter& script = ctx.script;
  writeTextStyle(script, "A", "romans", numText(h.styleAHeight),
                 numText(single(quot(h.styleAWidth, 100))), StyleLines::kFontOnItsOwn);
  for (float k = 0; k <= s.scaleMetres; k = single(ext(k) + 1)) {
    const float level = single(ext(datumLevel) + k);
    const float fifth = single(quot(level, 5) - floorOf(quot(level, 5)));
    if (fifth != 0) continue;
    const long double yk = at.y0 + (ext(k) * s.metreHeight);
    const float markX = at.inlineScale ? beforeStation(ctx, at, 10) : single(ext(s.scaleX) - 12);
    const float textX = at.inlineScale ? beforeStation(ctx, at, 2) : single(ext(s.scaleX) - 4);
    writeLine(script, "layer s stp ");
    writeLine(script, "line ", numText(markX), ",", numText(single(yk)), " @10<0 ");
    writeLine(script, "layer s stpt ");
    writeLine(script, "text j r ", numText(textX), ",", numText(single(yk + 1)), " 0");
    writeLine(script, numText(level));
  }
  writeTextStyle(script, "B", "romans", numText(h.styleBHeight),
                 numText(single(quot(h.styleBWidth, 100))), StyleLines::kFontOnItsOwn);
}

}  // namespace

bool groundTooHigh(const SheetLayout& s, float groundHeight) {
  return ext(s.scaleHeight) - ext(s.metreHeight) * 5 < groundHeight;
}

bool groundTooLow(const HeaderRecord& h, float groundHeight) {
  return groundHeight < -(ext(h.profileGap) * 10);
}

namespace {

float drawScale(RunContext& ctx, int i, float referenceLevel, float groundHeight,
                float datumLevel, bool fall, const std::optional<LevelRange>& range) {
  const SheetLayout& s = ctx.layout;
  StationTables& t = ctx.tables;

  // Before the first station both the current and the previous chainage count as 0.
  const float current = i == 0 ? 0 : at(t.stationChainage, i);
  const float cp = i == 0 ? 0 : at(t.stationChainage, i - 1);
  // A falling ground gets its scale even at the route end: it would run into
  // the table otherwise.
  if (!fall && current == ctx.header.routeLength) return datumLevel;

  // Scales redrawn on every sheet or at every station could fill any disk.
  ctx.scaleMarks = single(ext(ctx.scaleMarks) + s.scaleMetres + 1);
  if (ctx.scaleMarks > kMaxScaleMarks) {
    fail(FaultKind::kOverflow, "the level scales of this drawing would have more than " +
                         numText(kMaxScaleMarks) + " metre marks");
  }

  writeLine(ctx.script, "layer s stp ");
  const ScalePlace place = {fall || groundTooHigh(s, groundHeight), fall, cp,
                            ext(s.datumY) + ctx.cursor.sheetOffsetY};
  drawBar(ctx, place);
  drawTicks(ctx, place);
  const float datum = datumFor(ctx, place, referenceLevel, range);
  drawNumbers(ctx, place, datum);
  return datum;
}

}  // namespace

float drawLevelScale(RunContext& ctx, int i, float referenceLevel, float groundHeight,
                     float datumLevel, std::optional<LevelRange> range) {
  return drawScale(ctx, i, referenceLevel, groundHeight, datumLevel, false, range);
}

float drawFallScale(RunContext& ctx, int i, float referenceLevel,
                    std::optional<LevelRange> range) {
  return drawScale(ctx, i, referenceLevel, 0, 0, true, range);
}
