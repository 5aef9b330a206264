// Drawing limits, and the corner ticks, frame and table grid of every sheet.
#include "layout/frames.h"

#include "context/run_context.h"
#include "text/numbers.h"
#include "text/tables.h"

void writeLimits(RunContext& ctx) {
  const SheetLayout& s = ctx.layout;
  writeLine(ctx.script, "layer s box ");
  writeLine(ctx.script, "limits -50,-50");
  writeLine(ctx.script, numText(single(floorOf(ext(s.sheetWidth) + 50))) + "," +
                            numText(single((floorOf(s.sheetHeight) * s.sheetCount) + 50)));
  writeLine(ctx.script, "zoom a");
}

namespace {

// The four ticks across the sheet corners at height y.
void drawCornerTicks(ScriptWriter& script, float y, float w) {
  writeLine(script, "line " + numText(-2) + "," + numText(y) + " @4<0 ");
  writeLine(script, "line " + numText(0) + "," + numText(single(-2 + ext(y))) + " @4<90 ");
  writeLine(script, "line " + numText(single(-2 + ext(w))) + "," + numText(y) + " @4<0 ");
  writeLine(script, "line " + numText(w) + "," + numText(single(-2 + ext(y))) + " @4<90 ");
}

std::string rowLine(float x, float y, float length) {
  return "line " + numText(x) + "," + numText(y) + " @" + numText(length) + "<0 ";
}

std::string verticalLine(float x, float y, float length) {
  return "line " + numText(x) + "," + numText(y) + " @" + numText(length) + "<90 ";
}

}  // namespace

void drawFrames(RunContext& ctx) {
  const HeaderRecord& h = ctx.header;
  const SheetLayout& s = ctx.layout;
  ScriptWriter& script = ctx.script;

  const float w = single(floorOf(s.sheetWidth));
  const float r = single(ext(h.rowHeight) * 10);
  const float xh = single((quot(h.captionWidth, 2) * 10) + s.tableX0);
  const float tableHeight = single((ext(h.rowHeight) * h.rowCount) * 10);
  const long double lastSheet = ext(s.sheetCount) - 1;

  for (float k = 0; k <= lastSheet; k = single(ext(k) + 1)) {
    const bool last = k == lastSheet;
    const float y = single(floorOf(s.sheetHeight) * k);
    const float l =
        last ? single(((ext(h.tableTail) * 10) - ((ext(h.frameLeft) + h.tableLeft) * 10)) +
                      s.routeEndX)
             : s.tableLength;
    const float lh =
        last ? single((((ext(h.tableTail) * 10) - ((ext(h.frameLeft) + h.tableLeft) * 10)) -
                       (quot(h.captionWidth, 2) * 10)) +
                      s.routeEndX)
             : single(ext(s.tableLength) - (quot(h.captionWidth, 2) * 10));

    writeLine(script, "layer s box1 ");
    drawCornerTicks(script, y, w);
    writeLine(script, "layer s box ");
    writeLine(script, "pline 0,0 w 2  ");
    writeLine(script, "pline " + numText(single(ext(h.frameLeft) * 10)) + "," +
                          numText(single((ext(h.frameBottom) * 10) + y)) + " @" +
                          numText(s.frameWidth) + "<0 @" + numText(s.frameHeight) + "<90 @" +
                          numText(s.frameWidth) + "<180 @" + numText(s.frameHeight) + "<270 ");

    writeLine(script, "layer s box1 ");
    const float tableBottomY = single(ext(s.tableY0) + y);
    writeLine(script, verticalLine(s.tableX0, tableBottomY, tableHeight));
    writeLine(script, verticalLine(single((ext(h.captionWidth) * 10) + s.tableX0), tableBottomY,
                                   tableHeight));
    const float tableEndX =
        last ? single((ext(h.tableTail) * 10) + s.routeEndX)
             : single(ext(s.sheetWidth) - ((ext(h.tableRight) + h.frameRight) * 10));
    writeLine(script, verticalLine(tableEndX, tableBottomY, tableHeight));

    float rowTop = 0;
    for (float b = 0; b <= ctx.boxCount; b = single(ext(b) + 1)) {
      if (b == 0) {
        writeLine(script, rowLine(s.tableX0, tableBottomY, l));
        rowTop = single(ext(r) + rowTop);
        continue;
      }
      const float span = at(ctx.rowSpan, b);
      if (span == 1) {
        writeLine(script, rowLine(s.tableX0, single((ext(s.tableY0) + rowTop) + y), l));
        rowTop = single(ext(r) + rowTop);
      } else if (span > 1) {
        writeLine(script, verticalLine(xh, single((ext(s.tableY0) + rowTop) + (ext(y) - r)),
                                       single((ext(span) * h.rowHeight) * 10)));
        for (float j = 1; j <= span; j = single(ext(j) + 1)) {
          const float lineY = single((ext(s.tableY0) + rowTop) + y);
          if (j == span) {
            writeLine(script, rowLine(s.tableX0, lineY, l));
          } else {
            writeLine(script, rowLine(xh, lineY, lh));
          }
          rowTop = single(ext(r) + rowTop);
        }
      }
    }

    if (last) drawCornerTicks(script, single(floorOf(s.sheetHeight) * (ext(k) + 1)), w);
  }
}
