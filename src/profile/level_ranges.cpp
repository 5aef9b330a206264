// The levels drawn at each station, and the ranges of them that each sheet's
// level scales serve.
#include "profile/level_ranges.h"

#include <algorithm>
#include <string>

#include "base/num_text.h"
#include "base/numbers.h"
#include "base/tables.h"
#include "base/texts.h"
#include "base/value_of.h"
#include "io/working_files.h"
#include "layout/sheet_layout.h"
#include "model/column_table.h"
#include "model/grade_line.h"
#include "model/run_context.h"

namespace {

// The levels at each station alone: its ground, then every line and lslope
// column's level at it.
void readStationLevels(RunContext& ctx, std::vector<float>& lowest, std::vector<float>& highest) {
  const int n = ctx.stations.count;
  auto take = [&](int i, float v) {
    at(lowest, i) = std::min(at(lowest, i), v);
    at(highest, i) = std::max(at(highest, i), v);
  };
  RowReader<Data2Row> data2 = openRows(ctx.files.rows.data2);
  for (int i = 1; i <= n; ++i) {
    ctx.place.station = i;
    const float g = readData2Line(data2).level();
    at(lowest, i) = g;
    at(highest, i) = g;
  }

  const RunPlace pass = ctx.place;
  std::vector<float> lineColumns;
  const float last = single(ext(ctx.header.rowCount) + 1);
  for (float k = 1; k <= last; k = single(ext(k) + 1)) {
    const std::string& key = at(ctx.columnTable.columns, k).columnKey;
    if (keyIs(key, "line   ")) lineColumns.push_back(k);
    if (!keyIs(key, "lslope ")) continue;
    ctx.place = {"column " + numText(k), 0, nullptr};
    const float p = single(((ext(k) - 1) * 8) + 2);
    const GradeLine g = readGradeLine(ctx, p);
    forEachDesignLevel(ctx, p, g, [&](int i, float, OnGrade where, float level) {
      if (where == OnGrade::kOn) take(i, level);
    });
  }

  if (!lineColumns.empty()) {
    std::vector<std::string> places;
    for (float k : lineColumns) places.push_back("column " + numText(k));
    RowReader<TextRow> data1 = openRows(ctx.files.rows.data1);
    for (int i = 1; i <= n; ++i) {
      const std::string_view row = readData1Row(data1);
      for (std::size_t c = 0; c < lineColumns.size(); ++c) {
        const std::string_view field = rowField(row, lineColumns[c]);
        if (isBlankField(field, 7)) continue;
        ctx.place = {places[c], i, nullptr};
        take(i, valueOf(field));
      }
    }
  }
  ctx.place = pass;
}

LevelRange stationRange(const LevelRanges& r, int i) { return {at(r.lowest, i), at(r.highest, i)}; }

}  // namespace

LevelRanges levelRanges(RunContext& ctx) {
  const int n = ctx.stations.count;
  const std::size_t size = static_cast<std::size_t>(n) + 2;
  LevelRanges r{std::vector<char>(size, 0), std::vector<float>(size, 0),
                std::vector<float>(size, 0), {}};

  // The walk's own steps, from the chainages alone.
  SheetCursor cursor;
  reset(cursor, ctx.layout);
  for (int i = 1; i <= n; ++i) {
    const float c = at(ctx.tables.stationChainage, i);
    if (c != ctx.header.routeLength && endsSheet(cursor, c)) {
      at(r.sheetBreak, i) = 1;
      advance(cursor, ctx.layout);
    }
  }

  std::vector<float> lowest(size, 0);
  std::vector<float> highest(size, 0);
  readStationLevels(ctx, lowest, highest);
  // From the last station back: a station's range runs on through the next
  // station, and further unless the walk steps there.
  for (int i = n; i >= 1; --i) {
    at(r.lowest, i) = at(lowest, i);
    at(r.highest, i) = at(highest, i);
    if (i == n) continue;
    const bool nextBreaks = at(r.sheetBreak, i + 1) != 0;
    at(r.lowest, i) = std::min(at(r.lowest, i), nextBreaks ? at(lowest, i + 1) : at(r.lowest, i + 1));
    at(r.highest, i) =
        std::max(at(r.highest, i), nextBreaks ? at(highest, i + 1) : at(r.highest, i + 1));
  }
  if (n >= 1) r.firstStation = {at(lowest, 1), at(highest, 1)};
  return r;
}

LevelRange firstSheetRange(const LevelRanges& r) {
  // When the walk steps at station 1 already, its scale serves it alone.
  if (at(r.sheetBreak, 1) != 0) return r.firstStation;
  return stationRange(r, 1);
}

LevelRange newSheetRange(const LevelRanges& r, int i) { return stationRange(r, i); }

LevelRange fallRange(const LevelRanges& r, int i) {
  if (i <= 1) return firstSheetRange(r);
  return stationRange(r, i - 1);
}
