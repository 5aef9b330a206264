// The level scale: a bar graduated in metres of level, and the datum it fixes.
#pragma once

struct RunContext;

// Draws the level scale for station i (0 for the scale before the first
// station) and sets datumLevel: at the sheet's left edge, or inline at the
// previous station when the ground has climbed too high. Nothing is drawn at
// the route end.
void drawLevelScale(RunContext& ctx, int i);
