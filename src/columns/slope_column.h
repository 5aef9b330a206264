// Slope columns: a circle marker at every grade point of the row, and the links between them.
#pragma once

#include <string>

struct RunContext;

// Draws the markers of slope column k, then the links between them.
void drawSlopeColumn(RunContext& ctx, float k);

// Stops the run with "File not found" when no longitudinal slope column was
// drawn before slope column k in this run: the working file `name` would be
// another run's.
void requireGradePass(const RunContext& ctx, float k, const char* name);
