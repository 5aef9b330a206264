// Station rows that are read without an error but not as they were meant.
#pragma once

#include <string>
#include <string_view>

struct RunContext;

// True for the keys whose fields hold numbers: dist, ground, line, lslope
// and slope, in lower or upper case.
bool isNumericKey(std::string_view key);

// Notes in ctx.dataNotes what the row of the station just read (station
// stationCount) holds that reads other than it looks: a numeric field that is
// not one plain number, a digit, point or sign in the position after a numeric
// field, a blank distance or ground field in a row that goes on, and a
// distance that takes the chainage back from `previous` to `chainage`.
void checkStationRow(RunContext& ctx, const std::string& row, float distance, float previous,
                     float chainage);
