// Levels drawn outside the profile of their sheet, noted for the warnings after the run.
#pragma once

struct RunContext;

// How far, in mm, a point may lie under the top of the table and still only
// touch it.
inline constexpr float kTableTopTolerance = 0.05f;

// Notes station i's level of table column k when its point, at paper height y
// on the current sheet, lies below the top of the table (inside it or under
// it) or above the top of the frame; c is the station's chainage and datum the datum it is drawn with.
void checkDrawnLevel(RunContext& ctx, int i, float k, float c, float level, float datum,
                     float y);
