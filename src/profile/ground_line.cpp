// grah.kil, the datums per station, and the ground line drawn through all stations.
#include "profile/ground_line.h"

#include "base/numbers.h"
#include "base/tables.h"
#include "base/texts.h"
#include "base/value_of.h"
#include "io/working_files.h"
#include "layout/drawn_levels.h"
#include "layout/sheet_layout.h"
#include "model/run_context.h"

namespace {

// The datum-change field of a station without a change.
const std::string kSevenBlanks(7, ' ');

}  // namespace

BreakPointDatums writeBreakPointFile(RunContext& ctx) {
  const int n = ctx.stations.count;
  BreakPointDatums b;
  b.stationDatum.assign(static_cast<std::size_t>(n) + 2, 0);
  b.datumChangeText.assign(static_cast<std::size_t>(n) + 2, "");

  RowReader<GradRow> grad = openRows(ctx.files.rows.grad);
  ScriptWriter grah;
  createWorkingFile(ctx.files, grah, kGrahFile);
  for (int i = 1; i <= n; ++i) {
    ctx.place.station = i;
    const GradRow& line = readGradLine(grad);
    at(b.stationDatum, i) = line.datum();
    std::string& change = at(b.datumChangeText, i);
    change = line.newDatumText;
    if (change != kSevenBlanks) {
      // The inline scale stands at the previous station: the line breaks there.
      at(b.datumChangeText, i - 1) = change;
      at(b.stationDatum, i) = valueOf(change);
      change = kSevenBlanks;
    }
  }
  for (int i = 1; i <= n; ++i) {
    ctx.place.station = i;
    writeGrahLine(grah, at(b.stationDatum, i), at(b.datumChangeText, i));
  }
  closeWorkingFile(ctx.files, grah);
  return b;
}

namespace {

// The paper y of a point h mm above the datum line of the current sheet.
float groundY(const RunContext& ctx, float h) {
  return single((ext(ctx.layout.datumY) + h) + ctx.cursor.sheetOffsetY);
}

// Starts a LINE command at chainage c and height h above the datum line.
void startGroundLine(RunContext& ctx, float c, float h) {
  writePart(ctx.script, "line ");
  writePart(ctx.script, num(single(sheetX(ctx, c))), ",", num(groundY(ctx, h)), " ");
}

}  // namespace

void drawGroundLine(RunContext& ctx, const BreakPointDatums& b) {
  const HeaderRecord& h = ctx.header;
  ScriptWriter& script = ctx.script;
  const int n = ctx.stations.count;

  RowReader<Data2Row> data2 = openRows(ctx.files.rows.data2);
  RowReader<GrahRow> grah = openRows(ctx.files.rows.grah);
  reset(ctx.cursor, ctx.layout);

  auto heightFor = [&](float g, float datum) {
    return single(quot(ext(g) - datum, h.verticalScale) * 1000);
  };
  auto check = [&](int i, float c, float g, float datum) {
    checkDrawnLevel(ctx, i, ctx.columnTable.groundColumn, c, g, datum,
                    groundY(ctx, heightFor(g, datum)));
  };

  for (int i = 1; i <= n; ++i) {
    ctx.place.station = i;
    const Data2Row& station = readData2Line(data2);
    const float c = station.chainage();
    const float g = station.level();
    const GrahRow& datums = readGrahLine(grah);
    const float d = datums.datum();
    const float dNew = datums.newDatum();
    const float height = heightFor(g, d);
    check(i, c, g, d);

    if (i == 1) {
      startGroundLine(ctx, c, height);
      if (i == n) writeLine(script, "");
      continue;
    }
    writePart(script, num(single(sheetX(ctx, c))), ",", num(groundY(ctx, height)), " ");
    if (isSheetBreak(ctx, c)) {
      advance(ctx.cursor, ctx.layout);
      const float restart = heightFor(g, at(b.stationDatum, i + 1));
      check(i, c, g, at(b.stationDatum, i + 1));
      writeLine(script, "");
      startGroundLine(ctx, c, restart);
      // The last station can be taken for a boundary when the route length is
      // no multiple of 0.1 m: its restarted command must still be ended.
      if (i == n) writeLine(script, "");
      continue;
    }
    if (at(b.datumChangeText, i) != kSevenBlanks) {
      check(i, c, g, dNew);
      writeLine(script, "");
      startGroundLine(ctx, c, heightFor(g, dNew));
    }
    if (i == n) writeLine(script, "");
  }
}
