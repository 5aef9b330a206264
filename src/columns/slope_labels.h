// Slope labels: " 1 " over the figure n of a grade of 1 in n, or "L E V E L", per grade interval.
#pragma once

#include <string>

struct GradeLine;
struct RunContext;

// Labels every grade interval of the grade line of the latest longitudinal
// slope column in row k, splitting an interval at the sheet boundaries inside it.
void drawSlopeLabels(RunContext& ctx, float k, const GradeLine& grades);
