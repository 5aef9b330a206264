// The level scale: a bar graduated in metres of level, and the datum it fixes.
#include "profile/level_scale.h"

#include "context/run_context.h"
#include "text/fault.h"
#include "text/numbers.h"
#include "text/tables.h"

void drawLevelScale(RunContext& ctx, int i) {
  const HeaderRecord& h = ctx.header;
  const SheetLayout& s = ctx.layout;
  ScriptWriter& script = ctx.script;
  StationTables& t = ctx.tables;

  // Before the first station both the current and the previous chainage count as 0.
  const float current = i == 0 ? 0 : at(t.stationChainage, i);
  const float cp = i == 0 ? 0 : at(t.stationChainage, i - 1);
  if (current == h.routeLength) return;

  // Scales redrawn on every sheet or at every station could fill any disk.
  ctx.scaleMarks = single(ext(ctx.scaleMarks) + s.scaleMetres + 1);
  if (ctx.scaleMarks > kMaxScaleMarks) {
    fail("Overflow", "the level scales of this drawing would have more than " +
                         numText(kMaxScaleMarks) + " metre marks");
  }

  writeLine(script, "layer s stp ");
  const bool inlineScale = ext(s.scaleHeight) - ext(s.metreHeight) * 5 < ctx.groundHeight;
  const long double y0 = ext(s.datumY) + ctx.cursor.sheetOffsetY;
  // x of the previous station less d, grouped as the inline scale places it.
  auto beforeStation = [&](float d) {
    return single((sheetDistance(ctx, cp) - d) + s.profileX0);
  };
  auto scaleLine = [&](long double x) {
    writeLine(script, "line " + numText(single(x)) + "," + numText(single(y0)) + " @" +
                          numText(s.scaleLength) + "<90 ");
  };

  if (inlineScale) {
    scaleLine(sheetX(ctx, cp));
  } else {
    scaleLine(ext(s.scaleX) - 2);
    scaleLine(s.scaleX);
  }

  for (float k = 0; k <= s.scaleMetres; k = single(ext(k) + 1)) {
    const float yk = single(y0 + (ext(k) * s.metreHeight));
    if (inlineScale) {
      writeLine(script, "line " + numText(beforeStation(2)) + "," + numText(yk) + " @2<0 ");
      continue;
    }
    writeLine(script, "line " + numText(single(ext(s.scaleX) - 2)) + "," + numText(yk) + " @2<0 ");
    const float half = single(ext(k) / 2 - floorOf(ext(k) / 2));
    if (half > 0) {
      // The metre below an odd mark is filled with three strokes.
      for (float d : {1.5f, 1.0f, 0.5f}) {
        writeLine(script, "line " + numText(single(ext(s.scaleX) - d)) + "," +
                              numText(single(y0 + ((ext(k) * s.metreHeight) - 0.2f))) + " @" +
                              numText(single(ext(s.metreHeight) - 0.4f)) + "<270 ");
      }
    }
  }

  const float base = single(inlineScale ? floorOf(ext(ctx.referenceLevel) - 10)
                                        : floorOf(ctx.referenceLevel));
  const float depth = single(ext(h.datumDepth) * 10);
  const float depthMetres = single(floorOf(quot(depth, s.metreHeight)));
  ctx.datumLevel = single(ext(base) - depthMetres);

  writeLine(script, "style A romans");
  writeLine(script, numText(h.styleAHeight) + " " + numText(single(quot(h.styleAWidth, 100))) +
                        "   ");
  writeLine(script, "");

  for (float k = 0; k <= s.scaleMetres; k = single(ext(k) + 1)) {
    const float level = single(ext(ctx.datumLevel) + k);
    const float fifth = single(quot(level, 5) - floorOf(quot(level, 5)));
    if (fifth != 0) continue;
    const long double yk = y0 + (ext(k) * s.metreHeight);
    const float markX = inlineScale ? beforeStation(10) : single(ext(s.scaleX) - 12);
    const float textX = inlineScale ? beforeStation(2) : single(ext(s.scaleX) - 4);
    writeLine(script, "layer s stp ");
    writeLine(script, "line " + numText(markX) + "," + numText(single(yk)) + " @10<0 ");
    writeLine(script, "layer s stpt ");
    writeLine(script, "text j r " + numText(textX) + "," + numText(single(yk + 1)) + " 0");
    writeLine(script, numText(level));
  }

  writeLine(script, "style B romans");
  writeLine(script, numText(h.styleBHeight) + " " + numText(single(quot(h.styleBWidth, 100))) +
                        "   ");
  writeLine(script, "");
}
