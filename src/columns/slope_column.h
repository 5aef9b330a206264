// Slope columns: a circle marker at every grade point of the row, and the links between them.
#pragma once

#include <string>

struct GradeLine;
struct RunContext;

// Draws the markers of slope column k, then the links between them; the grade
// line is the latest lslope column's. Returns the number of markers drawn.
int drawSlopeColumn(RunContext& ctx, float k, const GradeLine& grades);

// Stops the run with "File not found" when no longitudinal slope column was
// drawn before slope column k in this run: the working file `name` would be
// another run's.
void requireGradePass(const GradeLine& grades, float k, const char* name);
