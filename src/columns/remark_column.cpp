// Remark columns: a leader, the station reference and the remark text above the profile.
#include "columns/remark_column.h"

#include "context/run_context.h"
#include "input/stations.h"
#include "input/working_files.h"
#include "layout/station_walk.h"
#include "text/numbers.h"
#include "text/tables.h"
#include "text/text_style.h"
#include "text/texts.h"

namespace {

// Applies the reference rules at station i (2 or more).
void followReference(RunContext& ctx, int i) {
  StationTables& t = ctx.tables;
  const std::string& mark = at(t.stationMark, i);
  if (mark == "+") {
    // Up to five offset stations refer to the named station before them.
    int r = 0;
    while (r <= 5 && i - r >= 1 && at(t.stationMark, i - r) == "+") ++r;
    if (r <= 5 && i - r >= 1 && at(t.stationMark, i - r) == "N") {
      ctx.referencePrefix = at(t.stationName, i - r);
    }
  } else if (mark == "N" && (at(t.stationMark, i - 1) == "+" || at(t.stationMark, i - 1) == "N")) {
    ctx.referencePrefix = at(t.stationName, i);
    ctx.referenceOffset = "+00.00";
  }
}

}  // namespace

void drawRemarkColumn(RunContext& ctx) {
  const HeaderRecord& h = ctx.header;
  StationTables& t = ctx.tables;
  const int n = ctx.stationCount;
  TextReader data1;
  openReader(data1, kData1File);
  readStationChainages(ctx);
  for (int i = 1; i <= n; ++i) {
    const std::string row = readData1Row(data1);
    at(t.remarkText, i) = rowField(row, ctx.currentColumn, 21);
    at(t.stationName, i) = rowField(row, 1);
    at(t.stationMark, i) = rowField(row, 1, 1);
  }
  ctx.referencePrefix.clear();
  ctx.remarkBaseY =
      single(((((ext(h.frameBottom) + h.tableBottom) + (ext(h.rowHeight) * h.rowCount)) +
               h.profileGap) +
              (ext(h.profileHeight) - 6)) *
             10);

  walkStations(
      ctx,
      [&](int i, float c) {
        ctx.referenceOffset = at(t.stationName, i);
        if (i >= 2) followReference(ctx, i);
        drawRemark(ctx, i, c);
      },
      [](int, float) {}, [&](int i, float c) { drawRemark(ctx, i, c); });
  closeReader(data1);
}

void drawRemark(RunContext& ctx, int i, float c) {
  const HeaderRecord& h = ctx.header;
  StationTables& t = ctx.tables;
  ScriptWriter& script = ctx.script;
  const std::string& remark = at(t.remarkText, i);
  if (isBlankField(remark, 21)) return;
  const float yLead =
      single((quot(h.rowHeight, 5) * 10 + ctx.remarkBaseY) + ctx.cursor.sheetOffsetY);

  writeLine(script, "layer n remark s remark c 4  ");
  writeLine(script, "line " + numText(single(sheetX(ctx, c))) + "," + numText(yLead) +
                        " @30<90 " + "@35<20");
  writeLine(script, "");
  writeLine(script, "layer s ground ");
  writeTextStyle(script, "B", "romans", numText(h.styleBHeight), "1");
  writeLine(script,
            "text j ml " + numText(single((sheetDistance(ctx, c) - 3) + ctx.layout.profileX0)) +
                "," +
                numText(single((quot(h.rowHeight, 4.8f) * 10 + ctx.remarkBaseY) +
                               ctx.cursor.sheetOffsetY)) +
                " 90 " + trimTrailing(ctx.referencePrefix) +
                trimLeading(ctx.referenceOffset));
  writeTextStyle(script, "ghs", "romans,ghs", numText(h.styleBHeight), "");
  writeLine(script, "text j mc " + numText(single(sheetX(ctx, c) + 16)) + "," +
                        numText(single(ext(yLead) + 38.99f)) + " 20 " + trimTrailing(remark));
}
