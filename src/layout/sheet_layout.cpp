// Sheet geometry derived from the header, and the cursor that steps through the sheets.
#include "layout/sheet_layout.h"

#include "base/fault.h"
#include "base/num_text.h"
#include "base/numbers.h"
#include "model/run_context.h"

// Depends on the cursor as well as on c: at 1:1000 with sheets of 320 m, chainage 320 lies at 320
// on the first sheet and at 0 once advance has run.
long double sheetDistance(const RunContext& ctx, float c) {
  return (quot(c, ctx.header.horizontalScale) * 1000) - ctx.cursor.sheetShiftX;
}

long double sheetX(const RunContext& ctx, float c) {
  return sheetDistance(ctx, c) + ctx.layout.profileX0;
}

// The comparison is exact, so a chainage that merely passes nextBreak does not count. A route of
// 640 m on sheets of 320 m breaks at 320 but not at 640, which agrees with the two sheets
// computeSheetSize counts.
bool isSheetBreak(const RunContext& ctx, float c) {
  return c != ctx.header.routeLength && endsSheet(ctx.cursor, c);
}

// Leaving frameRight out of the sum gives the frame's right edge: margins of 120 and 320 of route
// put it at 440, and the circle at 415.
float sheetCircleX(const HeaderRecord& h) {
  return single(
      ((((((ext(h.frameLeft) + h.tableLeft) + h.captionWidth) + h.profileLeft) + h.tableTail) +
        h.tableRight) *
           10 -
       25) +
      quot(ext(h.segmentLength) * h.segmentsPerSheet, h.horizontalScale) * 1000);
}

namespace {

void computeSheetSize(const HeaderRecord& h, SheetLayout& s) {
  // The count is the quotient rounded up: 800 m on sheets of 320 m gives 2.5, so w is 2, f is 0.5
  // and three sheets result. A whole quotient adds none, and a route of 0 gives no sheets.
  float q = single(quot(h.routeLength, ext(h.segmentLength) * h.segmentsPerSheet));
  float w = single(floorOf(q));
  float f = single(ext(q) - w);
  s.sheetCount = f > 0 ? single(ext(w) + 1) : w;
  // A value no survey holds (a route of 1E30 m, say) would draw without end.
  if (s.sheetCount > kMaxSheets) {
    fail(FaultKind::kOverflow, "the route needs " + numText(s.sheetCount) + " sheets; a drawing holds at most " +
                         numText(kMaxSheets));
  }

  s.sheetWidth = single(
      ((((((ext(h.frameLeft) + h.tableLeft) + h.captionWidth) + h.profileLeft) + h.tableTail) +
        h.tableRight) +
       h.frameRight) *
          10 +
      ((quot(h.segmentLength, h.horizontalScale)) * 1000) * h.segmentsPerSheet);
  s.sheetHeight = single(((((((ext(h.frameBottom) + h.tableBottom) + h.profileGap) +
                             h.profileHeight) +
                            h.frameTop) +
                           (ext(h.rowHeight) * h.rowCount))) *
                         10);
}

// Reads the sheet size and sheetCount, so computeSheetSize must have filled them first.
void computeFrameGeometry(const HeaderRecord& h, SheetLayout& s) {
  s.frameWidth = single(ext(s.sheetWidth) - ((ext(h.frameLeft) + h.frameRight) * 10));
  s.frameHeight = single(ext(s.sheetHeight) - ((ext(h.frameBottom) + h.frameTop) * 10));
  s.tableX0 = single((ext(h.frameLeft) + h.tableLeft) * 10);
  s.tableY0 = single((ext(h.frameBottom) + h.tableBottom) * 10);
  s.tableLength = single(ext(s.sheetWidth) -
                         ((((ext(h.frameLeft) + h.tableLeft) + h.tableRight) + h.frameRight) * 10));
  // Takes off the full sheets before the last: 800 - 2 * 320 leaves 160 m, which at 1:1000 and
  // with margins of 100 ends at x 260.
  s.routeEndX = single(
      (quot(ext(h.routeLength) - (((ext(s.sheetCount) - 1) * h.segmentLength) * h.segmentsPerSheet),
            h.horizontalScale) *
       1000) +
      ((((ext(h.frameLeft) + h.tableLeft) + h.captionWidth) + h.profileLeft) * 10));
}

void computeProfileGeometry(const HeaderRecord& h, SheetLayout& s) {
  s.tickLength = single(quot(ext(h.rowHeight) * 10, 15));
  s.profileX0 = single((((ext(h.frameLeft) + h.tableLeft) + h.captionWidth) + h.profileLeft) * 10);
  s.datumY = single((((ext(h.frameBottom) + h.tableBottom) + h.profileGap) +
                     (ext(h.rowHeight) * h.rowCount)) *
                    10);
  s.scaleX = single(ext(s.profileX0) - (ext(h.profileLeft) * 10));
  s.scaleHeight = single((ext(h.profileHeight) - h.scaleTop) * 10);
  s.metreHeight = single(quot(1, h.verticalScale) * 1000);
  // Only whole metres count, so scaleLength below can fall short of scaleHeight: 185 mm at 10 mm a
  // metre gives 18 metres and a length of 180.
  s.scaleMetres = single(floorOf(quot(s.scaleHeight, s.metreHeight)));
  // A scale of more marks than any sheet can show would be drawn without end.
  if (s.scaleMetres > kMaxScaleMetres) {
    fail(FaultKind::kOverflow, "the level scale would have " + numText(s.scaleMetres) +
                         " metres; a level scale holds at most " + numText(kMaxScaleMetres));
  }
  // Every sheet starts with a level scale: all of them must stay countable.
  if ((ext(s.scaleMetres) + 1) * s.sheetCount > kMaxScaleMarks) {
    // A scale of n metres has n + 1 marks, as zero is marked too. Sheets and metres can each keep
    // their own limit and still fail here: 100000 sheets of 100 metres need 10100000 marks.
    fail(FaultKind::kOverflow, "the level scales of " + numText(s.sheetCount) + " sheets would have " +
                         numText(single((ext(s.scaleMetres) + 1) * s.sheetCount)) +
                         " metre marks; a drawing holds at most " + numText(kMaxScaleMarks));
  }
  s.scaleLength = single(ext(s.scaleMetres) * s.metreHeight);
  s.sheetChainage = single(ext(h.segmentLength) * h.segmentsPerSheet);
  s.sheetShiftStep = single(quot(s.sheetChainage, h.horizontalScale) * 1000);
}

}  // namespace

// Each group builds on the ones before it. The cursor functions need sheetChainage and
// sheetShiftStep, which only the profile group sets.
SheetLayout sheetLayout(const HeaderRecord& h, LayoutGroup upTo) {
  SheetLayout s;
  computeSheetSize(h, s);
  if (upTo >= LayoutGroup::kFrames) computeFrameGeometry(h, s);
  if (upTo >= LayoutGroup::kProfile) computeProfileGeometry(h, s);
  return s;
}

// nextBreak is the end of the current sheet, not its start. Each pass has to begin here, because
// the cursor in the run context keeps the last pass's position.
void reset(SheetCursor& cursor, const SheetLayout& layout) {
  cursor.nextBreak = layout.sheetChainage;
  cursor.sheetShiftX = 0;
  cursor.sheetOffsetY = 0;
}

void advance(SheetCursor& cursor, const SheetLayout& layout) {
  // Added up and rounded sheet by sheet, just as breaksWithoutStation does, so both compare
  // stations with identical break values.
  cursor.nextBreak = single(ext(cursor.nextBreak) + layout.sheetChainage);
  // The height is floored before it is added, to match the y at which drawFrames puts each sheet:
  // 297.5 stacks at 297, 594 and so on.
  cursor.sheetOffsetY = single(floorOf(layout.sheetHeight) + cursor.sheetOffsetY);
  cursor.sheetShiftX = single(ext(cursor.sheetShiftX) + layout.sheetShiftStep);
}
