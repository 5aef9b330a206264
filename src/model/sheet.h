// The sheet geometry and the cursor that steps through the sheets, as records.
#pragma once

// The derived geometry, in drawing millimetres (chainages in metres), computed
// in three groups at their moments of the run.
struct SheetLayout {
  // Group 1, after the station rows are read.
  float sheetCount = 0;
  float sheetWidth = 0;
  float sheetHeight = 0;
  // Group 2, before the frames are drawn.
  float frameWidth = 0;
  float frameHeight = 0;
  float tableX0 = 0;
  float tableY0 = 0;
  float tableLength = 0;
  float routeEndX = 0;
  // Group 3, before the station pass.
  float tickLength = 0;
  float profileX0 = 0;
  float datumY = 0;
  float scaleX = 0;
  float scaleHeight = 0;
  float metreHeight = 0;
  float scaleMetres = 0;
  float scaleLength = 0;
  float sheetChainage = 0;
  float sheetShiftStep = 0;
};

// Where a pass stands among the stacked sheets.
struct SheetCursor {
  float nextBreak = 0;     // chainage at which the current sheet ends
  float sheetShiftX = 0;   // x shift subtracted on the current sheet
  float sheetOffsetY = 0;  // y offset of the current sheet
};
