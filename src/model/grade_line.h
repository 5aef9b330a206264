// The grade line of an lslope column: its grade points, the slopes between
// them and the design level it gives each station.
#pragma once

#include "base/tables.h"
#include "base/texts.h"
#include "io/working_files.h"
#include "model/run_context.h"

// The grade points of the lslope column whose field starts at character p of
// a station row (the stations whose field is not blank, with the mark of the
// column after it) and the slope of every grade segment, 0 between two points
// at one chainage.
GradeLine readGradeLine(RunContext& ctx, float p);

// The design level of a station at chainage c on grade segment j, rounded to
// hundredths; on the last grade point (j = count) its own level.
float designLevel(const GradeLine& g, int j, float c);

// Where a station stands on the grade line.
enum class OnGrade { kBefore, kOn, kAfter };

// Calls station(i, c, where, level) for every station in order, with its
// chainage, where it stands on the grade line of the column whose field
// starts at character p, and its design level when it stands on it.
template <class Station>
void forEachDesignLevel(RunContext& ctx, float p, const GradeLine& g, Station&& station) {
  RowReader<TextRow> data1 = openRows(ctx.files.rows.data1);
  RowReader<Data2Row> data2 = openRows(ctx.files.rows.data2);
  int j = 0;
  for (int i = 1; i <= ctx.stations.count; ++i) {
    ctx.place.station = i;
    const std::string_view row = readData1Row(data1);
    const float c = readData2Line(data2).chainage();
    if (j == g.count) {
      station(i, c, OnGrade::kAfter, 0.0f);
      continue;
    }
    if (!isBlankField(midView(row, p, 7), 7)) ++j;
    if (j == 0) {
      station(i, c, OnGrade::kBefore, 0.0f);
      continue;
    }
    station(i, c, OnGrade::kOn, designLevel(g, j, c));
  }
}
