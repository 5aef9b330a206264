// Station rows that are read without an error but not as they were meant.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

struct ColumnTable;
struct RunContext;

// True for the keys whose fields hold numbers: dist, ground, line, lslope
// and slope, in lower or upper case.
bool isNumericKey(std::string_view key);

// The columns of the table whose keys are numeric, in order: the keys stay as
// they are for the whole run, so the rows are checked against this list.
std::vector<std::size_t> numericColumns(const ColumnTable& table);

// Notes in ctx.dataNotes what the row of the station just read (station
// stationCount) holds that reads other than it looks: in the `numeric`
// columns (numericColumns of the run's table) a field that is not one plain
// number, a digit, point or sign in the position after the field, and a blank
// distance or ground field in a row that goes on; and a distance that takes
// the chainage back from `previous` to `chainage`.
void checkStationRow(RunContext& ctx, std::span<const std::size_t> numeric, std::string_view row,
                     float distance, float previous, float chainage);
