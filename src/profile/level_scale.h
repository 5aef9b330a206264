// The level scale: a bar graduated in metres of level, and the datum it fixes.
#pragma once

struct RunContext;

// Draws the level scale for station i (0 for the scale before the first
// station) and returns the datum level it fixes, taken from referenceLevel:
// the scale stands at the sheet's left edge, or inline at the previous station
// when groundHeight (mm of the station's ground above the datum line in force)
// is too high for the sheet. At the route end nothing is drawn and datumLevel,
// the datum in force, is returned.
float drawLevelScale(RunContext& ctx, int i, float referenceLevel, float groundHeight,
                     float datumLevel);
