// Station rows that are read without an error but not as they were meant.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct ColumnTable;
struct RunContext;
struct StationRows;

// True for the keys whose fields hold numbers: dist, ground, line, lslope
// and slope, in lower or upper case.
bool isNumericKey(std::string_view key);

// The columns of the table whose keys are numeric, in order: the keys stay as
// they are for the whole run, so the rows are checked against this list.
std::vector<std::size_t> numericColumns(const ColumnTable& table);

// The kind of the note of a row holding a tab, and what a tab means to the
// reading.
inline constexpr const char* kTabNote = "tab";
inline constexpr const char* kTabMeaning =
    "counts as one character, and the fields are counted by columns of 8 characters";

// Notes in ctx.dataNotes a tab in the row of station i, just read: it moves
// every field after it.
void checkTabs(RunContext& ctx, int i, std::string_view row);

// For an error while the station rows are read: the first row that holds a
// tab ("line 24 holds a tab, which counts as one character, ..."), which may
// have caused it, of the rows read so far; empty when none did.
std::string tabbedRow(const RunContext& ctx, const StationRows& rows);

// Notes in ctx.dataNotes what the row of station i, just read, holds that
// reads other than it looks: in the `numeric`
// columns (numericColumns of the run's table) a field that is not one plain
// number, a digit, point or sign in the position after the field, and a blank
// distance or ground field in a row that goes on; and a distance that takes
// the chainage back from `previous` to `chainage`.
void checkStationRow(RunContext& ctx, int i, std::span<const std::size_t> numeric,
                     std::string_view row, float distance, float previous, float chainage);
