// The grade line of an lslope column: its grade points, the slopes between
// them and the design level it gives each station.
#include "model/grade_line.h"

#include "base/numbers.h"
#include "base/value_of.h"

GradeLine readGradeLine(RunContext& ctx, float p) {
  const std::size_t n = static_cast<std::size_t>(ctx.stations.count) + 2;
  GradeLine g;
  for (auto* numbers : {&g.level, &g.chainage, &g.slope, &g.labelCode}) numbers->assign(n, 0);
  for (auto* texts : {&g.mark, &g.levelText}) texts->assign(n, "");

  std::vector<int> stationOf(n, 0);  // the station of each grade point
  RowReader<TextRow> data1 = openRows(ctx.files.rows.data1);
  RowReader<Data2Row> data2 = openRows(ctx.files.rows.data2);
  for (int i = 1; i <= ctx.stations.count; ++i) {
    ctx.place.station = i;
    const std::string_view row = readData1Row(data1);
    const float c = readData2Line(data2).chainage();
    const std::string_view f = midView(row, p, 7);
    const std::string_view m = midView(row, ext(p) + 8, 7);
    // forEachDesignLevel steps j with this same blank test; if the two differed, stations would
    // get the wrong segment.
    if (isBlankField(f, 7)) continue;
    ++g.count;
    at(stationOf, g.count) = i;
    at(g.level, g.count) = valueOf(f);
    at(g.mark, g.count) = m;
    at(g.chainage, g.count) = c;
  }

  for (int j = 1; j <= g.count - 1; ++j) {
    // The division below would be by zero; the slope keeps the 0 assigned above.
    if (at(g.chainage, j) == at(g.chainage, j + 1)) continue;
    // An error in the division is then placed at the station of the segment's later point.
    ctx.place.station = at(stationOf, j + 1);
    at(g.slope, j) = single(quot(ext(at(g.level, j + 1)) - at(g.level, j),
                                 ext(at(g.chainage, j + 1)) - at(g.chainage, j)));
  }
  return g;
}

float designLevel(const GradeLine& g, int j, float c) {
  // With points at chainage 100, level 10 and chainage 150, level 12, the slope is 0.04, so
  // chainage 120 gets 10 + 20 * 0.04 = 10.8.
  const long double rise = j == g.count ? 0 : (ext(c) - at(g.chainage, j)) * at(g.slope, j);
  float level = single(rise + at(g.level, j));
  // Halves go up, also below zero: 0.125 gives 0.13 and -0.125 gives -0.12.
  level = single(quot(floorOf((ext(level) * 100) + 0.5f), 100));
  return level;
}
