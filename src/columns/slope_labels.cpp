// Slope labels: " 1 " over the figure n of a grade of 1 in n, or "L E V E L", per grade interval.
#include "columns/slope_labels.h"

#include "base/num_text.h"
#include "base/numbers.h"
#include "base/tables.h"
#include "base/texts.h"
#include "columns/slope_column.h"
#include "io/text_style.h"
#include "io/working_files.h"
#include "layout/sheet_layout.h"
#include "model/run_context.h"

namespace {

// The label of code text t centred at chainage l in row k of the current sheet.
void writeSlopeLabel(RunContext& ctx, float k, float l, const std::string& t) {
  const HeaderRecord& h = ctx.header;
  const SheetLayout& s = ctx.layout;
  if (t == "0") return;
  const std::string labelText = t == "1" ? "L E V E L" : t;
  const std::string x = numText(single(sheetX(ctx, l)));
  const long double rowTop = (ext(h.rowHeight) * 10) * k;
  if (t != "1") {
    const long double yUpper =
        ((rowTop - (quot(h.rowHeight, 3) * 10)) + s.tableY0) + ctx.cursor.sheetOffsetY;
    writeLine(ctx.script, "text j mc ", x, ",", num(single(yUpper)), " 0 ", " 1 ");
  }
  const long double yLower =
      ((rowTop - (ext(h.rowHeight) * 6.5f)) + s.tableY0) + ctx.cursor.sheetOffsetY;
  writeLine(ctx.script, "text j mc ", x, ",", num(single(yLower)), " 0 ", trimTrailing(labelText));
}

// The label of the part of an interval from chainage `from` to the current
// sheet's end, on the current sheet.
void drawSplitSlopeLabel(RunContext& ctx, float k, float from, const std::string& intervalText) {
  const float labelChainage = single(quot(ext(ctx.cursor.nextBreak) - from, 2) + from);
  writeSlopeLabel(ctx, k, labelChainage, intervalText);
}

}  // namespace

void drawSlopeLabels(RunContext& ctx, float k, const GradeLine& grades) {
  requireGradePass(grades, k, kSslopFile);
  const SheetLayout& s = ctx.layout;
  SheetCursor& cursor = ctx.cursor;

  writeLine(ctx.script, "layer s ground ");
  RowReader<TextRow> sslop = openRows(ctx.files.rows.sslop);
  reset(cursor, s);
  writeTextStyle(ctx.script, "B", "romans", numText(ctx.header.styleBHeight), "1");

  // The sheet the cursor stands on, 0 for the first. Beyond the two steps an
  // interval takes by the rule, the cursor only steps on to sheets that exist.
  float sheet = 0;
  auto step = [&] {
    advance(cursor, s);
    sheet = single(ext(sheet) + 1);
  };
  auto moreSheets = [&] { return ext(sheet) + 1 < s.sheetCount; };
  for (int g = 1; g <= grades.count - 1; ++g) {
    const std::string intervalText = readSslopCode(sslop);
    const float start = at(grades.chainage, g);
    const float end = at(grades.chainage, g + 1);
    // Every boundary at or before the interval's start lies behind it.
    if (start == cursor.nextBreak) step();
    while (moreSheets() && start >= cursor.nextBreak) step();

    // One label on each sheet's part of the interval.
    float from = start;
    bool split = false;
    while ((!split || moreSheets()) && from < cursor.nextBreak && end > cursor.nextBreak) {
      drawSplitSlopeLabel(ctx, k, from, intervalText);
      from = cursor.nextBreak;
      step();
      split = true;
    }
    const float labelChainage = single(quot(ext(end) - from, 2) + from);
    writeSlopeLabel(ctx, k, labelChainage, intervalText);
  }
}
