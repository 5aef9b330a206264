// Longitudinal slope columns: grade points, slopes, design levels and the grade line.
#include "columns/slope_line_column.h"

#include <cmath>

#include "base/numbers.h"
#include "base/tables.h"
#include "base/texts.h"
#include "base/value_of.h"
#include "columns/line_column.h"
#include "io/working_files.h"
#include "model/grade_line.h"
#include "model/run_context.h"

namespace {

// The label code of a grade segment of length run whose level changes by
// step: the n of a slope of 1 in n, rounded to hundredths.
float labelCode(long double run, float step) {
  float ratio = single(std::fabs(quot(run, step)));
  ratio = single(quot(floorOf((ext(ratio) * 100) + 0.5f), 100));
  return ratio;
}

// The label code of every grade segment in sslop.kil.
void writeSlopeCodes(RunContext& ctx, GradeLine& g) {
  const int last = g.count - 1;
  ScriptWriter sslop;
  createWorkingFile(ctx.files, sslop, kSslopFile);
  auto marked = [&](int j) { return !isBlankField(at(g.mark, j), 7); };
  for (int j = 1; j <= last; ++j) {
    float& code = at(g.labelCode, j);
    if (at(g.chainage, j) == at(g.chainage, j + 1)) {
      code = 0;
    } else {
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
        // A slope steeper than 1 in 1.5 would round to the code of a level
        // grade, or to no label: it keeps its figure with two decimals.
        if (step != 0 && code < 1.5f) {
          writeLine(sslop, sslopSteepLine(code));
          continue;
        }
      }
    }
    writeLine(sslop, sslopLine(code));
  }
  closeWorkingFile(ctx.files, sslop);
}

// The design level of every station in lslope.kil, on the straight line
// between the grade points around it.
void writeDesignLevels(RunContext& ctx, float p, const GradeLine& g) {
  ScriptWriter lslope;
  createWorkingFile(ctx.files, lslope, kLslopeFile);
  forEachDesignLevel(ctx, p, g, [&](int, float c, OnGrade where, float level) {
    switch (where) {
      case OnGrade::kBefore:
        writeLslopeLineWithoutLevel(lslope, c);
        break;
      case OnGrade::kOn:
        writeLslopeLine(lslope, c, level);
        break;
      case OnGrade::kAfter:
        writeLine(lslope, lslopeLineAfterGrade());
        break;
    }
  });
  closeWorkingFile(ctx.files, lslope);
}

}  // namespace

GradeLine drawSlopeLineColumn(RunContext& ctx, float k, const BreakPointDatums& b) {
  const float p = single(((ext(k) - 1) * 8) + 2);
  GradeLine g = readGradeLine(ctx, p);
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
