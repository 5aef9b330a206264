// Slope columns: a circle marker at every grade point of the row, and the links between them.
#pragma once

#include <string>

struct RunContext;

// Draws the markers of column currentColumn, then the links between them.
void drawSlopeColumn(RunContext& ctx);

// Draws the marker of station i at chainage c with the given text on the
// current sheet, unless the text is blank.
void drawSlopeMarker(RunContext& ctx, int i, float c, const std::string& text);

// Draws the link from marker m - 1 to marker m on the current sheet.
void drawMarkerLink(RunContext& ctx, int m);

// Stops the run with "File not found" when no longitudinal slope column was
// drawn before in this run: the working file `name` would be another run's.
void requireGradePass(const RunContext& ctx, const char* name);
