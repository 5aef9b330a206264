// Warnings about data that draw without an error but not as the engineer meant.
#pragma once

#include <string>
#include <vector>

struct RunContext;

// The warnings of a complete run, one text each: numeric header fields that are
// not one plain number, station rows that end before the field of a drawn
// column, sheet breaks with no station on them, the doubtful station values
// the passes noted (ctx.dataNotes), and lines after the station that ended
// the route.
std::vector<std::string> dataWarnings(const RunContext& ctx);
