// Levels drawn outside the profile of their sheet, noted for the warnings after the run.
#pragma once

struct RunContext;

// Notes station i's level of table column k when its point, at paper height y
// on the current sheet, lies below the bottom of the table or above the top
// of the frame; c is the station's chainage and datum the datum it is drawn with.
void checkDrawnLevel(RunContext& ctx, int i, float k, float c, float level, float datum,
                     float y);
