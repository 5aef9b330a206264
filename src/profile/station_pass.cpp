// The station pass: cross ticks, station labels, station verticals and grad.kil.
#include "profile/station_pass.h"

#include "context/run_context.h"
#include "input/stations.h"
#include "input/working_files.h"
#include "layout/station_walk.h"
#include "profile/level_scale.h"
#include "text/numbers.h"
#include "text/tables.h"
#include "text/texts.h"

void beginStationPass(RunContext& ctx) {
  StationPassState& pass = ctx.stationPass;
  openReader(pass.data2, kData2File);
  openReader(pass.data1, kData1File);
  createWriter(pass.grad, kGradFile);
  computeProfileGeometry(ctx);
  ctx.groundHeight = 0;
  drawLevelScale(ctx, 0);
}

namespace {

// The height of level g above the datum line of the current scale, in mm.
float heightAboveDatum(const RunContext& ctx, float g) {
  return single(quot(ext(g) - ctx.datumLevel, ctx.header.verticalScale) * 1000);
}

void drawVertical(RunContext& ctx, float c) {
  const long double y0 = ext(ctx.layout.datumY) + ctx.cursor.sheetOffsetY;
  writeLine(ctx.script, "layer s ground ");
  writeLine(ctx.script, "line " + numText(single(sheetX(ctx, c))) + "," + numText(single(y0)) +
                            " @" + numText(ctx.groundHeight) + "<90 ");
}

// The datum line of the current sheet, from chainage 0 of the sheet to c.
void drawDatumLine(RunContext& ctx, float c) {
  const long double y0 = ext(ctx.layout.datumY) + ctx.cursor.sheetOffsetY;
  writeLine(ctx.script, "line " + numText(ctx.layout.profileX0) + "," + numText(single(y0)) +
                            " @" + numText(single(sheetDistance(ctx, c))) + "<0 ");
}

}  // namespace

void drawStationPass(RunContext& ctx) {
  const HeaderRecord& h = ctx.header;
  const SheetLayout& s = ctx.layout;
  StationPassState& pass = ctx.stationPass;
  StationTables& t = ctx.tables;
  ScriptWriter& script = ctx.script;
  const int n = ctx.stationCount;

  readStationChainages(ctx);
  float g = 0;  // the ground level of the station being drawn
  auto onSheet = [&](int i, float c) {
    const float datum = ctx.datumLevel;
    const Data2Record station = readData2Line(pass.data2);
    pass.chainageText = station.chainageText();
    g = station.level();
    pass.row = readData1Row(pass.data1);

    for (float k = 1; k <= ext(h.rowCount) - 1; k = single(ext(k) + 1)) {
      writeLine(script, "layer s cross ");
      writeLine(script, "line " + numText(single(sheetX(ctx, c))) + "," +
                            numText(single(((((ext(h.rowHeight) * 10) * k) - ext(s.tickLength) / 2) +
                                            s.tableY0) +
                                           ctx.cursor.sheetOffsetY)) +
                            " @" + numText(s.tickLength) + "<90 ");
    }
    drawStationLabels(ctx, i);
    ctx.groundHeight = heightAboveDatum(ctx, g);

    if (ext(s.scaleHeight) - ext(s.metreHeight) * 5 < ctx.groundHeight) {
      ctx.referenceLevel = g;
      drawLevelScale(ctx, i);
      ctx.groundHeight = heightAboveDatum(ctx, g);
      writeLine(pass.grad, gradLine(datum, ctx.datumLevel));
      at(t.datumChanged, i) = 1;
    } else {
      writeLine(pass.grad, gradLine(datum));
    }
    drawVertical(ctx, c);
  };
  auto leaveSheet = [&](int, float c) {
    writeLine(script, "layer s ground ");
    drawDatumLine(ctx, c);
  };
  auto onNewSheet = [&](int i, float c) {
    for (float k = 1; k <= ext(h.rowCount) - 1; k = single(ext(k) + 1)) {
      writeLine(script, "layer s cross ");
      writeLine(script, "line " + numText(single(sheetX(ctx, c))) + "," +
                            numText(single(((((ext(h.rowHeight) * 10) * k) - 1) + s.tableY0) +
                                           ctx.cursor.sheetOffsetY)) +
                            " @2<90 ");
    }
    ctx.referenceLevel = g;
    drawLevelScale(ctx, i);
    ctx.groundHeight = heightAboveDatum(ctx, g);
    drawVertical(ctx, c);
    drawStationLabels(ctx, i);
  };
  walkStations(ctx, onSheet, leaveSheet, onNewSheet);
  if (n >= 1) drawDatumLine(ctx, at(t.stationChainage, n));

  closeReader(pass.data1);
  closeWriter(pass.grad);
  closeReader(pass.data2);
}

void drawStationLabels(RunContext& ctx, int i) {
  const HeaderRecord& h = ctx.header;
  const SheetLayout& s = ctx.layout;
  const ColumnTable& columns = ctx.columnTable;
  StationTables& t = ctx.tables;
  const StationPassState& pass = ctx.stationPass;

  const float c = at(t.stationChainage, i);
  const float cPrev = at(t.stationChainage, i - 1);
  const float cNext = at(t.stationChainage, i + 1);
  const bool newChainage = i == 1 || c != cPrev;

  writeLine(ctx.script, "layer s ground ");
  auto label = [&](float col, long double xt, const std::string& text) {
    writeLine(ctx.script,
              "text j mr " + numText(single(xt)) + "," +
                  numText(single(((((ext(h.rowHeight) * 10) * col) - s.tickLength) + s.tableY0) +
                                 ctx.cursor.sheetOffsetY)) +
                  " 90 " + trimTrailing(text));
  };

  if (columns.distColumn > 0 && newChainage) {
    label(columns.distColumn, sheetX(ctx, c), rowField(pass.row, columns.distColumn));
  }
  if (columns.groundColumn > 0) {
    // Two ground levels at one chainage stand 2 mm left and right of the station.
    long double xt = sheetX(ctx, c);
    if (i > 1 && c == cNext) {
      xt = (sheetDistance(ctx, c) - 2) + s.profileX0;
    } else if (i > 1 && c == cPrev) {
      xt = sheetX(ctx, c) + 2;
    }
    label(columns.groundColumn, xt, rowField(pass.row, columns.groundColumn));
  }
  if (columns.sdistColumn > 0 && newChainage) {
    label(columns.sdistColumn, sheetX(ctx, c), pass.chainageText);
  }
  if (columns.chainColumn > 0 && newChainage) {
    label(columns.chainColumn, sheetX(ctx, c), rowField(pass.row, columns.chainColumn));
  }
}
