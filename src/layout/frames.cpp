// Drawing limits, and the corner ticks, frame and table grid of every sheet.
#include "layout/frames.h"

#include "base/num_text.h"
#include "base/numbers.h"
#include "base/tables.h"
#include "model/run_context.h"

void writeLimits(RunContext& ctx) {
  const SheetLayout& s = ctx.layout;
  writeLine(ctx.script, "layer s box ");
  writeLine(ctx.script, "limits -50,-50");
  writeLine(ctx.script, numText(single(floorOf(ext(s.sheetWidth) + 50))), ",",
            numText(single((floorOf(s.sheetHeight) * s.sheetCount) + 50)));
  writeLine(ctx.script, "zoom a");
}

namespace {

// The four ticks across the sheet corners at height y.
void drawCornerTicks(ScriptWriter& script, float y, float w) {
  writeLine(script, "line ", numText(-2), ",", numText(y), " @4<0 ");
  writeLine(script, "line ", numText(0), ",", numText(single(-2 + ext(y))), " @4<90 ");
  writeLine(script, "line ", numText(single(-2 + ext(w))), ",", numText(y), " @4<0 ");
  writeLine(script, "line ", numText(w), ",", numText(single(-2 + ext(y))), " @4<90 ");
}

std::string rowLine(float x, float y, float length) {
  return "line " + numText(x) + "," + numText(y) + " @" + numText(length) + "<0 ";
}

std::string verticalLine(float x, float y, float length) {
  return "line " + numText(x) + "," + numText(y) + " @" + numText(length) + "<90 ";
}

}  // namespace

namespace {

// The row lines of one sheet's table, where the caption boxes span rows.
struct TableRows {
  float sheetY;          // y of the sheet's bottom edge
  float bottomY;         // y of the table's bottom line on the sheet
  float rowLength;       // a full row line, from the table's left edge
  float captionMiddleX;  // x of the middle of the caption column
  float boxRowLength;    // a row line inside a caption box, from captionMiddleX
};

// The row lines of the table: one a row, those inside a caption box of several
// rows from the middle of the caption column, with the box's divider.
void drawTableRows(RunContext& ctx, const TableRows& rows) {
  const HeaderRecord& h = ctx.header;
  const SheetLayout& s = ctx.layout;
  ScriptWriter& script = ctx.script;
  const float r = single(ext(h.rowHeight) * 10);
  const float y = rows.sheetY;
  float rowTop = 0;
  for (float b = 0; b <= ctx.boxCount; b = single(ext(b) + 1)) {
    if (b == 0) {
      writeLine(script, rowLine(s.tableX0, rows.bottomY, rows.rowLength));
      rowTop = single(ext(r) + rowTop);
      continue;
    }
    const float span = at(ctx.rowSpan, b);
    if (span == 1) {
      writeLine(script, rowLine(s.tableX0, single((ext(s.tableY0) + rowTop) + y), rows.rowLength));
      rowTop = single(ext(r) + rowTop);
    } else if (span > 1) {
      writeLine(script,
                verticalLine(rows.captionMiddleX, single((ext(s.tableY0) + rowTop) + (ext(y) - r)),
                             single((ext(span) * h.rowHeight) * 10)));
      for (float j = 1; j <= span; j = single(ext(j) + 1)) {
        const float lineY = single((ext(s.tableY0) + rowTop) + y);
        if (j == span) {
          writeLine(script, rowLine(s.tableX0, lineY, rows.rowLength));
        } else {
          writeLine(script, rowLine(rows.captionMiddleX, lineY, rows.boxRowLength));
        }
        rowTop = single(ext(r) + rowTop);
      }
    }
  }
}

}  // namespace

void drawFrames(RunContext& ctx) {
  const HeaderRecord& h = ctx.header;
  const SheetLayout& s = ctx.layout;
  ScriptWriter& script = ctx.script;

  const float w = single(floorOf(s.sheetWidth));
  const float captionMiddleX = single((quot(h.captionWidth, 2) * 10) + s.tableX0);
  const float tableHeight = single((ext(h.rowHeight) * h.rowCount) * 10);
  const long double lastSheet = ext(s.sheetCount) - 1;

  for (float k = 0; k <= lastSheet; k = single(ext(k) + 1)) {
    const bool last = k == lastSheet;
    const float y = single(floorOf(s.sheetHeight) * k);
    // The last sheet's table ends a tail behind the route's end.
    const float rowLength =
        last ? single(((ext(h.tableTail) * 10) - ((ext(h.frameLeft) + h.tableLeft) * 10)) +
                      s.routeEndX)
             : s.tableLength;
    const float boxRowLength =
        last ? single((((ext(h.tableTail) * 10) - ((ext(h.frameLeft) + h.tableLeft) * 10)) -
                       (quot(h.captionWidth, 2) * 10)) +
                      s.routeEndX)
             : single(ext(s.tableLength) - (quot(h.captionWidth, 2) * 10));

    writeLine(script, "layer s box1 ");
    drawCornerTicks(script, y, w);
    writeLine(script, "layer s box ");
    writeLine(script, "pline 0,0 w 2  ");
    writeLine(script, "pline ", numText(single(ext(h.frameLeft) * 10)), ",",
              numText(single((ext(h.frameBottom) * 10) + y)), " @", numText(s.frameWidth), "<0 @",
              numText(s.frameHeight), "<90 @", numText(s.frameWidth), "<180 @",
              numText(s.frameHeight), "<270 ");

    writeLine(script, "layer s box1 ");
    const float tableBottomY = single(ext(s.tableY0) + y);
    writeLine(script, verticalLine(s.tableX0, tableBottomY, tableHeight));
    writeLine(script, verticalLine(single((ext(h.captionWidth) * 10) + s.tableX0), tableBottomY,
                                   tableHeight));
    const float tableEndX =
        last ? single((ext(h.tableTail) * 10) + s.routeEndX)
             : single(ext(s.sheetWidth) - ((ext(h.tableRight) + h.frameRight) * 10));
    writeLine(script, verticalLine(tableEndX, tableBottomY, tableHeight));
    drawTableRows(ctx, {y, tableBottomY, rowLength, captionMiddleX, boxRowLength});

    if (last) drawCornerTicks(script, single(floorOf(s.sheetHeight) * (ext(k) + 1)), w);
  }
}
