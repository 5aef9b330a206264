// Longitudinal slope columns: grade points, slopes, design levels and the grade line.
#include "columns/slope_line_column.h"

#include <cmath>

#include "base/numbers.h"
#include "base/tables.h"
#include "base/texts.h"
#include "base/value_of.h"
#include "columns/line_column.h"
#include "io/working_files.h"
#include "model/run_context.h"

namespace {

// Step 1: the stations whose field is not blank, with the mark of the column after it.
void collectGradePoints(RunContext& ctx, float p, GradeLine& g) {
  RowReader<TextRow> data1 = openRows(ctx.files.rows.data1);
  RowReader<Data2Row> data2 = openRows(ctx.files.rows.data2);
  g.count = 0;
  for (int i = 1; i <= ctx.stations.count; ++i) {
    ctx.place.station = i;
    const std::string_view row = readData1Row(data1);
    const float c = readData2Line(data2).chainage();
    const std::string_view f = midView(row, p, 7);
    const std::string_view m = midView(row, ext(p) + 8, 7);
    if (isBlankField(f, 7)) continue;
    ++g.count;
    at(g.level, g.count) = valueOf(f);
    at(g.mark, g.count) = m;
    at(g.chainage, g.count) = c;
  }
}

// The label code of a grade segment of length run whose level changes by
// step: the n of a slope of 1 in n, rounded to hundredths.
float labelCode(long double run, float step) {
  float ratio = single(std::fabs(quot(run, step)));
  ratio = single(quot(floorOf((ext(ratio) * 100) + 0.5f), 100));
  return ratio;
}

// Step 2: the slope of every grade segment and its label code in sslop.kil.
void writeSlopeCodes(RunContext& ctx, GradeLine& g) {
  const int last = g.count - 1;
  ScriptWriter sslop;
  createWorkingFile(ctx.files, sslop, kSslopFile);
  auto marked = [&](int j) { return !isBlankField(at(g.mark, j), 7); };
  for (int j = 1; j <= last; ++j) {
    float& slope = at(g.slope, j);
    float& code = at(g.labelCode, j);
    if (at(g.chainage, j) == at(g.chainage, j + 1)) {
      slope = 0;
      code = 0;
    } else {
      slope = single(quot(ext(at(g.level, j + 1)) - at(g.level, j),
                          ext(at(g.chainage, j + 1)) - at(g.chainage, j)));
      // The last segment needs only its first point marked.
      const bool labelled = marked(j) && (marked(j + 1) || j == last);
      if (!labelled) {
        code = 0;
      } else {
        // The figure comes from the level step rounded to millimetres: the
        // single levels' own difference would put 9999 on a fall of 0.1 m in
        // 1000 m.
        const float step = single(
            quot(floorOf((ext(at(g.level, j + 1)) - at(g.level, j)) * 1000 + 0.5f), 1000));
        code = step == 0 ? 1 : labelCode(ext(at(g.chainage, j + 1)) - at(g.chainage, j), step);
      }
    }
    writeLine(sslop, sslopLine(code));
  }
  closeWorkingFile(ctx.files, sslop);
}

// Step 3: the design level of every station in lslope.kil, on the straight
// line between the grade points around it.
void writeDesignLevels(RunContext& ctx, float p, const GradeLine& g) {
  ScriptWriter lslope;
  createWorkingFile(ctx.files, lslope, kLslopeFile);
  RowReader<TextRow> data1 = openRows(ctx.files.rows.data1);
  RowReader<Data2Row> data2 = openRows(ctx.files.rows.data2);
  int j = 0;
  for (int i = 1; i <= ctx.stations.count; ++i) {
    ctx.place.station = i;
    const std::string_view row = readData1Row(data1);
    const float c = readData2Line(data2).chainage();
    const std::string_view f = midView(row, p, 7);
    if (j == g.count) {
      writeLine(lslope, lslopeLineAfterGrade());
      continue;
    }
    if (!isBlankField(f, 7)) ++j;
    if (j == 0) {
      writeLslopeLineWithoutLevel(lslope, c);
      continue;
    }
    const long double rise = j == g.count ? 0 : (ext(c) - at(g.chainage, j)) * at(g.slope, j);
    float level = single(rise + at(g.level, j));
    level = single(quot(floorOf((ext(level) * 100) + 0.5f), 100));
    writeLslopeLine(lslope, c, level);
  }
  closeWorkingFile(ctx.files, lslope);
}

}  // namespace

GradeLine drawSlopeLineColumn(RunContext& ctx, float k, const BreakPointDatums& b) {
  const std::size_t n = static_cast<std::size_t>(ctx.stations.count) + 2;
  GradeLine g;
  for (auto* numbers : {&g.level, &g.chainage, &g.slope, &g.labelCode}) numbers->assign(n, 0);
  for (auto* texts : {&g.mark, &g.levelText}) texts->assign(n, "");
  const float p = single(((ext(k) - 1) * 8) + 2);
  collectGradePoints(ctx, p, g);
  writeSlopeCodes(ctx, g);
  writeDesignLevels(ctx, p, g);

  ColumnValues values = columnValues(ctx.stations.count);
  RowReader<LslopeRow> lslope = openRows(ctx.files.rows.lslope);
  for (int i = 1; i <= ctx.stations.count; ++i) {
    ctx.place.station = i;
    std::string& text = at(values.text, i);
    text = readLslopeLine(lslope).levelText;
    at(values.value, i) = valueOf(text);
  }
  drawColumnPolyline(ctx, k, 8, ChainageSource::kLslope, values, b);

  // The slope markers show these level texts at sheet boundaries.
  for (int i = 1; i <= ctx.stations.count; ++i) at(g.levelText, i) = at(values.text, i);
  writeColumnTexts(ctx, k, 8, values);
  g.drawn = true;
  return g;
}
