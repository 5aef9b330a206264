// Sheet finishing: numbered circles with the title, row captions, and the closing commands.
#include "finish/sheet_finish.h"

#include <cmath>

#include "base/num_text.h"
#include "base/numbers.h"
#include "base/tables.h"
#include "base/texts.h"
#include "io/text_style.h"
#include "layout/sheet_layout.h"
#include "model/run_context.h"

// Writes the closing part of the script: on each sheet a circle cut by two chords, with the sheet
// number above, the title in the middle and the sheet count below, then the row captions and the
// final commands. Both functions move from sheet to sheet by raising the shared
// ctx.cursor.sheetOffsetY, so each sets it back before its own loop. A text style is written ahead
// of the texts that use it.
void finishSheets(RunContext& ctx) {
  const HeaderRecord& h = ctx.header;
  const SheetLayout& s = ctx.layout;
  ScriptWriter& script = ctx.script;
  reset(ctx.cursor, s);

  // 25 mm left of the frame's right edge and 25 mm below its top.
  const float circleX = sheetCircleX(h);
  // Header lengths are summed in centimetres and turned into millimetres by the factor 10, before
  // the 25 is taken off.
  const float circleY = single(
      ((((ext(h.frameBottom) + h.tableBottom) + ext(h.rowHeight) * h.rowCount) + h.profileGap) +
       h.profileHeight) *
          10 -
      25);
  // The chords 5 mm above and below the centre end on the circle of radius 15.
  const float chordHalfWidth = single(std::sqrt(2.0L) * 10);

  writeLine(script, "layer s circ ");
  for (float k = 1; k <= s.sheetCount; k = single(ext(k) + 1)) {
    const float offsetY = ctx.cursor.sheetOffsetY;
    auto y = [&](float dy) { return numText(single((ext(circleY) + dy) + offsetY)); };
    // Half the chord is sqrt(15 * 15 - 5 * 5) = 14.14 mm, so dy must be 5 or -5 for the ends to
    // meet the circle.
    auto chord = [&](float dy) {
      writeLine(script, "line ", numText(single(ext(circleX) + chordHalfWidth)), ",", y(dy),
                numTextSigned(single(ext(circleX) - chordHalfWidth)), ",", y(dy));
      // The empty line ends the line command; without it the next command would be read as another
      // point.
      writeLine(script, "");
    };
    writeLine(script, "circle ", numText(circleX), ",", y(0), " ", "15");
    chord(-5);
    chord(5);
    writeTextStyle(script, "B", "romans", "5", "1");
    writeLine(script, "text j mc ", numText(circleX), ",", y(10), " 0 ", numText(k));
    writeLine(script, "text j mc ", numText(circleX), ",", y(-10), " 0 ", numText(s.sheetCount));
    writeTextStyle(script, "ghs", "romans,ghs", "5", "");
    writeLine(script, "text j mc ", numText(circleX), ",", y(0), " 0 ", trimLeading(h.title));
    // Sheets are stacked by whole millimetres: a height of 297.4 moves the offset by 297.
    ctx.cursor.sheetOffsetY = single(floorOf(s.sheetHeight) + offsetY);
  }

  drawRowCaptions(ctx);
  // Two thirds of the row count, so 6 rows give 4.
  writeLine(script, "ltscale ", numText(single(quot(h.rowCount, 3) * 2)));
  writeLine(script, "zoom a");
}

void drawRowCaptions(RunContext& ctx) {
  const HeaderRecord& h = ctx.header;
  const SheetLayout& s = ctx.layout;
  ScriptWriter& script = ctx.script;
  // The loop in finishSheets leaves the offset one sheet past the last.
  ctx.cursor.sheetOffsetY = 0;

  writeLine(script, "layer s ground ");
  writeTextStyle(script, "ghs", "romans,ghs", numText(h.styleBHeight),
                 numText(single(quot(h.styleBWidth, 100))));

  // The three caption lines at a quarter, a half and three quarters of the caption block.
  const long double tableLeftEdge = ext(h.frameLeft) + h.tableLeft;
  // With the table's left edge at 3 and a caption width of 4, the lines stand at x = 40, 50 and
  // 60.
  const float captionX[] = {
      single((tableLeftEdge + quot(h.captionWidth, 4)) * 10),
      single((tableLeftEdge + quot(h.captionWidth, 2)) * 10),
      single((tableLeftEdge + (ext(h.captionWidth) - quot(h.captionWidth, 4))) * 10),
  };
  for (float k = 1; k <= s.sheetCount; k = single(ext(k) + 1)) {
    float rowOffset = 0;
    for (float r = 1; r <= h.rowCount; r = single(ext(r) + 1)) {
      const ColumnDef& column = at(ctx.columnTable.columns, r);
      const std::string* captions[] = {&column.captionLine1, &column.captionLine2,
                                       &column.captionLine3};
      for (int line = 0; line < 3; ++line) {
        const std::string& caption = *captions[line];
        // Only exactly seven blanks or seven dashes count as no caption.
        if (caption == "       " || caption == "-------") continue;
        // Rows stack upwards from the table's bottom: with 1 cm rows, row 1 is centred 5 mm above
        // it and row 3 25 mm.
        const long double y = (((ext(h.frameBottom) + h.tableBottom) + quot(h.rowHeight, 2)) * 10 +
                               ctx.cursor.sheetOffsetY) +
                              rowOffset;
        writeLine(script, "text j mc ", numText(captionX[line]), ",", numText(single(y)), " 90 ",
                  trimTrailing(caption));
      }
      rowOffset = single(ext(h.rowHeight) * 10 + rowOffset);
    }
    ctx.cursor.sheetOffsetY = single(floorOf(s.sheetHeight) + ctx.cursor.sheetOffsetY);
  }
}
