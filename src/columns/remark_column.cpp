// Remark columns: a leader, the station reference and the remark text above the profile.
#include "columns/remark_column.h"

#include "context/run_context.h"
#include "input/stations.h"
#include "input/working_files.h"
#include "layout/station_walk.h"
#include "text/num_text.h"
#include "text/numbers.h"
#include "text/tables.h"
#include "text/text_style.h"
#include "text/texts.h"

namespace {

// The station reference (the last named point and the offset from it, such as
// N12 and +20.00) and the height of the leaders.
struct Remarks {
  std::string referencePrefix;
  std::string referenceOffset;
  bool ownName = false;  // the station is referenced by its own name alone
  float baseY = 0;
};

// Applies the reference rules at station i (2 or more).
void followReference(RunContext& ctx, Remarks& remarks, int i) {
  StationTables& t = ctx.tables;
  const std::string& mark = at(t.stationMark, i);
  if (mark == "+") {
    // Up to five offset stations refer to the named station before them.
    int r = 0;
    while (r <= 5 && i - r >= 1 && at(t.stationMark, i - r) == "+") ++r;
    if (r <= 5 && i - r >= 1 && at(t.stationMark, i - r) == "N") {
      remarks.referencePrefix = at(t.stationName, i - r);
    }
  } else if (mark == "N" && (at(t.stationMark, i - 1) == "+" || at(t.stationMark, i - 1) == "N")) {
    remarks.referencePrefix = at(t.stationName, i);
    remarks.referenceOffset = "+00.00";
  } else {
    // Any other station is no offset from the last named point: TP1 after
    // N11 and its offsets is TP1, not N11TP1.
    remarks.ownName = true;
  }
}

// Draws station i's remark at chainage c on the current sheet, unless it is blank.
void drawRemark(RunContext& ctx, const Remarks& remarks, int i, float c) {
  const HeaderRecord& h = ctx.header;
  StationTables& t = ctx.tables;
  ScriptWriter& script = ctx.script;
  const std::string& remark = at(t.remarkText, i);
  if (isBlankField(remark, 21)) return;
  const float yLead = single((quot(h.rowHeight, 5) * 10 + remarks.baseY) + ctx.cursor.sheetOffsetY);

  writeLine(script, "layer n remark s remark c 4  ");
  writeLine(script, "line ", num(single(sheetX(ctx, c))), ",", num(yLead), " @30<90 ", "@35<20");
  writeLine(script, "");
  writeLine(script, "layer s ground ");
  writeTextStyle(script, "B", "romans", numText(h.styleBHeight), "1");
  writeLine(script, "text j ml ", num(single((sheetDistance(ctx, c) - 3) + ctx.layout.profileX0)),
            ",",
            num(single((quot(h.rowHeight, 4.8f) * 10 + remarks.baseY) + ctx.cursor.sheetOffsetY)),
            " 90 ", remarks.ownName ? std::string() : trimTrailing(remarks.referencePrefix),
            trimLeading(remarks.referenceOffset));
  writeTextStyle(script, "ghs", "romans,ghs", numText(h.styleBHeight), "");
  writeLine(script, "text j mc ", num(single(sheetX(ctx, c) + 16)), ",",
            num(single(ext(yLead) + 38.99f)), " 20 ", trimTrailing(remark));
}

}  // namespace

void drawRemarkColumn(RunContext& ctx, float k) {
  const HeaderRecord& h = ctx.header;
  StationTables& t = ctx.tables;
  const int n = ctx.stationCount;
  TextReader data1;
  openWorkingFile(ctx, data1, kData1File);
  readStationChainages(ctx);
  for (int i = 1; i <= n; ++i) {
    const std::string_view row = readData1Row(data1);
    at(t.remarkText, i) = rowField(row, k, 21);
    at(t.stationName, i) = rowField(row, 1);
    at(t.stationMark, i) = rowField(row, 1, 1);
  }
  Remarks remarks;
  remarks.baseY = single(
      ((((ext(h.frameBottom) + h.tableBottom) + (ext(h.rowHeight) * h.rowCount)) + h.profileGap) +
       (ext(h.profileHeight) - 6)) *
      10);

  walkStations(
      ctx,
      [&](int i, float c) {
        remarks.referenceOffset = at(t.stationName, i);
        remarks.ownName = false;
        if (i >= 2) followReference(ctx, remarks, i);
        drawRemark(ctx, remarks, i, c);
      },
      [](int, float) {}, [&](int i, float c) { drawRemark(ctx, remarks, i, c); });
  closeReader(data1);
}
