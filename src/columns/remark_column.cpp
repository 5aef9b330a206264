// Remark columns: a leader, the station reference and the remark text above the profile.
#include "columns/remark_column.h"

#include <string>
#include <vector>

#include "base/num_text.h"
#include "base/numbers.h"
#include "base/tables.h"
#include "base/texts.h"
#include "io/text_style.h"
#include "io/working_files.h"
#include "layout/sheet_layout.h"
#include "layout/station_walk.h"
#include "model/run_context.h"
#include "model/stations.h"

namespace {

// The station reference (the last named point and the offset from it, such as
// N12 and +20.00) and the height of the leaders.
struct Remarks {
  // Per station, indices 1 to stationCount: 21 characters from the column's
  // field, the field of table column 1 and its first character.
  std::vector<std::string> remarkText;
  std::vector<std::string> stationName;
  std::vector<std::string> stationMark;
  std::string referencePrefix;
  std::string referenceOffset;
  bool ownName = false;  // the station is referenced by its own name alone
  float baseY = 0;
  float circleX = 0;  // the sheet circle's centre, which the remarks keep clear of
};

// Applies the reference rules at station i (2 or more).
void followReference(Remarks& remarks, int i) {
  const std::string& mark = at(remarks.stationMark, i);
  if (mark == "+") {
    // Up to five offset stations refer to the named station before them.
    int r = 0;
    while (r <= 5 && i - r >= 1 && at(remarks.stationMark, i - r) == "+") ++r;
    if (r <= 5 && i - r >= 1 && at(remarks.stationMark, i - r) == "N") {
      remarks.referencePrefix = at(remarks.stationName, i - r);
    }
  } else if (mark == "N" && (at(remarks.stationMark, i - 1) == "+" || at(remarks.stationMark, i - 1) == "N")) {
    remarks.referencePrefix = at(remarks.stationName, i);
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
  ScriptWriter& script = ctx.script;
  const std::string& remark = at(remarks.remarkText, i);
  if (isBlankField(remark, 21)) return;
  const float yLead = single((quot(h.rowHeight, 5) * 10 + remarks.baseY) + ctx.cursor.sheetOffsetY);

  // Near the sheet's end the leader turns left, so that neither it nor the
  // text runs over the sheet circle.
  const bool mirrored = sheetX(ctx, c) + 33 > ext(remarks.circleX) - 15;

  writeLine(script, "layer n remark s remark c 4  ");
  writeLine(script, "line ", num(single(sheetX(ctx, c))), ",", num(yLead), " @30<90 ",
            mirrored ? "@35<160" : "@35<20");
  writeLine(script, "");
  writeLine(script, "layer s ground ");
  writeTextStyle(script, "B", "romans", numText(h.styleBHeight), "1");
  writeLine(script, "text j ml ", num(single((sheetDistance(ctx, c) - 3) + ctx.layout.profileX0)),
            ",",
            num(single((quot(h.rowHeight, 4.8f) * 10 + remarks.baseY) + ctx.cursor.sheetOffsetY)),
            " 90 ", remarks.ownName ? std::string() : trimTrailing(remarks.referencePrefix),
            trimLeading(remarks.referenceOffset));
  writeTextStyle(script, "ghs", "romans,ghs", numText(h.styleBHeight), "");
  if (mirrored) {
    // Level, ending at the leader's end: 30 + 35 sin 20 deg above its foot,
    // 35 cos 20 deg and 1.4 mm to its left.
    writeLine(script, "text j mr ", num(single(sheetX(ctx, c) - 34.3f)), ",",
              num(single(ext(yLead) + 41.97f)), " 0 ", trimTrailing(remark));
  } else {
    writeLine(script, "text j mc ", num(single(sheetX(ctx, c) + 16)), ",",
              num(single(ext(yLead) + 38.99f)), " 20 ", trimTrailing(remark));
  }
}

}  // namespace

void drawRemarkColumn(RunContext& ctx, float k) {
  const HeaderRecord& h = ctx.header;
  const int n = ctx.stations.count;
  RowReader<TextRow> data1 = openRows(ctx.files.rows.data1);
  readStationChainages(ctx);
  Remarks remarks;
  for (auto* texts : {&remarks.remarkText, &remarks.stationName, &remarks.stationMark}) {
    texts->assign(static_cast<std::size_t>(n) + 2, "");
  }
  for (int i = 1; i <= n; ++i) {
    const std::string_view row = readData1Row(data1);
    at(remarks.remarkText, i) = rowField(row, k, 21);
    at(remarks.stationName, i) = rowField(row, 1);
    at(remarks.stationMark, i) = rowField(row, 1, 1);
  }
  remarks.baseY = single(
      ((((ext(h.frameBottom) + h.tableBottom) + (ext(h.rowHeight) * h.rowCount)) + h.profileGap) +
       (ext(h.profileHeight) - 6)) *
      10);
  remarks.circleX = sheetCircleX(h);

  walkStations(
      ctx,
      [&](int i, float c) {
        remarks.referenceOffset = at(remarks.stationName, i);
        remarks.ownName = false;
        if (i >= 2) followReference(remarks, i);
        drawRemark(ctx, remarks, i, c);
      },
      [](int, float) {}, [&](int i, float c) { drawRemark(ctx, remarks, i, c); });
}
