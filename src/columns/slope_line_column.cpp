// Longitudinal slope columns: grade points, slopes, design levels and the grade line.
#include "columns/slope_line_column.h"

#include <cmath>

#include "context/run_context.h"
#include "columns/line_column.h"
#include "input/working_files.h"
#include "text/numbers.h"
#include "text/tables.h"
#include "text/texts.h"

namespace {

// Step 1: the stations whose field is not blank, with the mark of the column after it.
void collectGradePoints(RunContext& ctx, float p) {
  StationTables& t = ctx.tables;
  TextReader data1;
  TextReader data2;
  openReader(data1, kData1File);
  openReader(data2, kData2File);
  ctx.gradeCount = 0;
  for (int i = 1; i <= ctx.stationCount; ++i) {
    const std::string row = readData1Row(data1);
    const float c = readData2Line(data2).chainage();
    const std::string f = midText(row, p, 7);
    const std::string m = midText(row, ext(p) + 8, 7);
    if (isBlankField(f, 7)) continue;
    ++ctx.gradeCount;
    at(t.gradeLevel, ctx.gradeCount) = valueOf(f);
    at(t.gradeMark, ctx.gradeCount) = m;
    at(t.gradeChainage, ctx.gradeCount) = c;
  }
  closeReader(data1);
  closeReader(data2);
}

// Step 2: the slope of every grade segment and its label code in sslop.kil.
void writeSlopeCodes(RunContext& ctx) {
  StationTables& t = ctx.tables;
  const int last = ctx.gradeCount - 1;
  ScriptWriter sslop;
  createWriter(sslop, kSslopFile);
  auto marked = [&](int j) { return !isBlankField(at(t.gradeMark, j), 7); };
  for (int j = 1; j <= last; ++j) {
    float& slope = at(t.gradeSlope, j);
    float& code = at(t.gradeLabelCode, j);
    if (at(t.gradeChainage, j) == at(t.gradeChainage, j + 1)) {
      slope = 0;
      code = 0;
    } else {
      slope = single(quot(ext(at(t.gradeLevel, j + 1)) - at(t.gradeLevel, j),
                          ext(at(t.gradeChainage, j + 1)) - at(t.gradeChainage, j)));
      // The last segment needs only its first point marked.
      const bool labelled = marked(j) && (marked(j + 1) || j == last);
      if (!labelled) {
        code = 0;
      } else if (slope == 0) {
        code = 1;
      } else {
        float ratio = single(std::fabs(quot(1, slope)));
        ratio = single(quot(floorOf((ext(ratio) * 100) + 0.5f), 100));
        code = ratio;
      }
    }
    writeLine(sslop, sslopLine(code));
  }
  closeWriter(sslop);
}

// Step 3: the design level of every station in lslope.kil, on the straight
// line between the grade points around it.
void writeDesignLevels(RunContext& ctx, float p) {
  StationTables& t = ctx.tables;
  TextReader data1;
  TextReader data2;
  ScriptWriter lslope;
  createWriter(lslope, kLslopeFile);
  openReader(data1, kData1File);
  openReader(data2, kData2File);
  int j = 0;
  for (int i = 1; i <= ctx.stationCount; ++i) {
    const std::string row = readData1Row(data1);
    const float c = readData2Line(data2).chainage();
    const std::string f = midText(row, p, 7);
    if (j == ctx.gradeCount) {
      writeLine(lslope, lslopeLineAfterGrade());
      continue;
    }
    if (!isBlankField(f, 7)) ++j;
    if (j == 0) {
      writeLine(lslope, lslopeLineWithoutLevel(c));
      continue;
    }
    const long double rise =
        j == ctx.gradeCount ? 0 : (ext(c) - at(t.gradeChainage, j)) * at(t.gradeSlope, j);
    float level = single(rise + at(t.gradeLevel, j));
    level = single(quot(floorOf((ext(level) * 100) + 0.5f), 100));
    writeLine(lslope, lslopeLine(c, level));
  }
  closeReader(data1);
  closeReader(data2);
  closeWriter(lslope);
}

}  // namespace

void drawSlopeLineColumn(RunContext& ctx) {
  StationTables& t = ctx.tables;
  const float p = single(((ext(ctx.currentColumn) - 1) * 8) + 2);
  collectGradePoints(ctx, p);
  writeSlopeCodes(ctx);
  writeDesignLevels(ctx, p);

  TextReader lslope;
  openReader(lslope, kLslopeFile);
  for (int i = 1; i <= ctx.stationCount; ++i) {
    std::string& text = at(t.columnText, i);
    text = readLslopeLine(lslope).levelText();
    at(t.columnValue, i) = valueOf(text);
  }
  closeReader(lslope);
  drawColumnPolyline(ctx, 8, ChainageSource::kLslope);

  // The slope markers show these level texts at sheet boundaries.
  for (int i = 1; i <= ctx.stationCount; ++i) at(t.gradeLevelText, i) = at(t.columnText, i);
  writeColumnTexts(ctx, 8);
  ctx.gradePassRan = true;
}
