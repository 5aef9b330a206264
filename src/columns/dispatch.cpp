// Column dispatch: each column whose key asks for drawing gets its layer and its pass.
#include "columns/dispatch.h"

#include "base/num_text.h"
#include "base/numbers.h"
#include "base/tables.h"
#include "base/texts.h"
#include "columns/line_column.h"
#include "columns/remark_column.h"
#include "columns/slope_column.h"
#include "columns/slope_labels.h"
#include "columns/slope_line_column.h"
#include "model/run_context.h"

namespace {

// A layer named by the column number, in the column's colour, and its line type.
void writeColumnLayer(RunContext& ctx, float k) {
  const ColumnDef& column = at(ctx.columnTable.columns, k);
  writeLine(ctx.script, "layer n ", numText(k), " s ", numText(k), " c ",
            numText(column.columnColor), "  ");
  writeLine(ctx.script, "linetype load acad  set ", trimLeading(column.columnLinetype), " ");
}

}  // namespace

void drawColumnLayers(RunContext& ctx, const BreakPointDatums& b) {
  // The grade line of the latest lslope column, which the slope columns after
  // it mark and label.
  GradeLine grades;
  const float last = single(ext(ctx.header.rowCount) + 1);
  for (float k = 1; k <= last; k = single(ext(k) + 1)) {
    const std::string key = at(ctx.columnTable.columns, k).columnKey;
    ctx.place = {"column " + numText(k), 0, nullptr};
    if (keyIs(key, "line   ")) {
      writeColumnLayer(ctx, k);
      drawLineColumn(ctx, k, b);
    }
    if (keyIs(key, "lslope ")) {
      writeColumnLayer(ctx, k);
      grades = drawSlopeLineColumn(ctx, k, b);
    }
    if (keyIs(key, "slope  ")) {
      writeColumnLayer(ctx, k);
      drawSlopeColumn(ctx, k, grades);
      drawSlopeLabels(ctx, k, grades);
    }
    if (keyIs(key, "remark ")) drawRemarkColumn(ctx, k);
  }
}
