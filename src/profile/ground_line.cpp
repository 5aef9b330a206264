// grah.kil, the datums per station, and the ground line drawn through all stations.
#include "profile/ground_line.h"

#include "context/run_context.h"
#include "input/working_files.h"
#include "text/numbers.h"
#include "text/tables.h"
#include "text/texts.h"

namespace {

// The datum-change field of a station without a change.
const std::string kSevenBlanks(7, ' ');

}  // namespace

void writeBreakPointFile(RunContext& ctx) {
  StationTables& t = ctx.tables;
  const int n = ctx.stationCount;

  TextReader grad;
  openReader(grad, kGradFile);
  ScriptWriter grah;
  createWriter(grah, kGrahFile);
  for (int i = 1; i <= n; ++i) {
    const std::string line = readLine(grad);
    at(t.stationDatum, i) = valueOf(midText(line, 2, 7));
    std::string& change = at(t.datumChangeText, i);
    change = midText(line, 10, 7);
    if (change != kSevenBlanks) {
      // The inline scale stands at the previous station: the line breaks there.
      at(t.datumChangeText, i - 1) = change;
      at(t.stationDatum, i) = valueOf(change);
      change = kSevenBlanks;
    }
  }
  for (int i = 1; i <= n; ++i) {
    const std::string& change = at(t.datumChangeText, i);
    writePart(grah, usingText("N ###### ", at(t.stationDatum, i)));
    if (textLength(change) != 7) writePart(grah, std::string(7 - change.size(), ' '));
    writeLine(grah, change + "N");
  }
  closeReader(grad);
  closeWriter(grah);
}

namespace {

// Starts a LINE command at chainage c and height h above the datum line.
void startGroundLine(RunContext& ctx, float c, float h) {
  writePart(ctx.script, "line ");
  writePart(ctx.script, numText(single(sheetX(ctx, c))) + "," +
                            numText(single((ext(ctx.layout.datumY) + h) + ctx.cursor.sheetOffsetY)) +
                            " ");
}

}  // namespace

void drawGroundLine(RunContext& ctx) {
  const HeaderRecord& h = ctx.header;
  StationTables& t = ctx.tables;
  ScriptWriter& script = ctx.script;
  const int n = ctx.stationCount;

  TextReader data2;
  TextReader grah;
  openReader(data2, kData2File);
  openReader(grah, kGrahFile);
  reset(ctx.cursor, ctx.layout);

  auto heightFor = [&](float g, float datum) {
    return single(quot(ext(g) - datum, h.verticalScale) * 1000);
  };

  for (int i = 1; i <= n; ++i) {
    const std::string line = readLine(data2);
    const float c = valueOf(midText(line, 9, 9));
    const float g = valueOf(midText(line, 18, 8));
    const std::string datums = readLine(grah);
    const float d = valueOf(midText(datums, 2, 7));
    const float dNew = valueOf(midText(datums, 10, 7));
    const float height = heightFor(g, d);

    if (i == 1) {
      startGroundLine(ctx, c, height);
      if (i == n) writeLine(script, "");
      continue;
    }
    writePart(script, numText(single(sheetX(ctx, c))) + "," +
                          numText(single((ext(ctx.layout.datumY) + height) +
                                         ctx.cursor.sheetOffsetY)) +
                          " ");
    if (c != h.routeLength && c == ctx.cursor.nextBreak) {
      advance(ctx.cursor, ctx.layout);
      const float restart = heightFor(g, at(t.stationDatum, i + 1));
      writeLine(script, "");
      startGroundLine(ctx, c, restart);
      // The last station can be taken for a boundary when the route length is
      // no multiple of 0.1 m: its restarted command must still be ended.
      if (i == n) writeLine(script, "");
      continue;
    }
    if (at(t.datumChangeText, i) != kSevenBlanks) {
      writeLine(script, "");
      startGroundLine(ctx, c, heightFor(g, dNew));
    }
    if (i == n) writeLine(script, "");
  }
  closeReader(data2);
  closeReader(grah);
}
