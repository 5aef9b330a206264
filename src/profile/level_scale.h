// The level scale: a bar graduated in metres of level, and the datum it fixes.
#pragma once

#include <optional>

struct HeaderRecord;
struct RunContext;
struct SheetLayout;

// The lowest and highest levels drawn at the stations a level scale serves.
struct LevelRange {
  float lowest = 0;
  float highest = 0;
};

// The ground, groundHeight mm above the datum line, stands too high for the
// scale: less than five metres of level below the top of the scale's height,
// or above it. The station pass then draws a new scale inline.
bool groundTooHigh(const SheetLayout& s, float groundHeight);

// The ground, groundHeight mm above the datum line, has fallen below the top
// of the table. The station pass then draws a new scale for it.
bool groundTooLow(const HeaderRecord& h, float groundHeight);

// Draws the level scale for station i (0 for the scale before the first
// station) and returns the datum level it fixes, taken from referenceLevel:
// the scale stands at the sheet's left edge, or inline at the previous station
// when groundHeight (mm of the station's ground above the datum line in force)
// is too high for the sheet. A scale given the range of the levels it serves
// lowers its datum under them when they fit the scale so. At the route end
// nothing is drawn and datumLevel, the datum in force, is returned.
float drawLevelScale(RunContext& ctx, int i, float referenceLevel, float groundHeight,
                     float datumLevel, std::optional<LevelRange> range = std::nullopt);

// Draws the inline scale at the previous station of station i for a ground
// that fell into the table, and returns the datum it fixes from referenceLevel
// as an edge scale would, fitted to range as above. It is drawn at the route
// end too.
float drawFallScale(RunContext& ctx, int i, float referenceLevel,
                    std::optional<LevelRange> range = std::nullopt);
