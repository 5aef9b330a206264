// The walk of the passes that draw station by station across the sheets.
#pragma once

#include "base/tables.h"
#include "layout/sheet_layout.h"
#include "model/run_context.h"

// Walks the stations 1 to stationCount from the first sheet, at the chainages
// of the station tables: each is drawn on its sheet with draw(i, c); a station
// that breaks the drawing is closed off with leaveSheet(i, c), then the cursor
// steps to the next sheet and the station is drawn again there with
// drawAgain(i, c), so that what runs across the break starts anew.
template <class Draw, class LeaveSheet, class DrawAgain>
void walkStations(RunContext& ctx, Draw&& draw, LeaveSheet&& leaveSheet, DrawAgain&& drawAgain) {
  reset(ctx.cursor, ctx.layout);
  for (int i = 1; i <= ctx.stations.count; ++i) {
    ctx.place.station = i;
    const float c = at(ctx.tables.stationChainage, i);
    draw(i, c);
    if (isSheetBreak(ctx, c)) {
      leaveSheet(i, c);
      advance(ctx.cursor, ctx.layout);
      drawAgain(i, c);
    }
  }
}

// walkStations with the same drawing on both sheets and nothing to close off.
template <class Draw>
void walkStations(RunContext& ctx, Draw&& draw) {
  walkStations(
      ctx, draw, [](int, float) {}, draw);
}
