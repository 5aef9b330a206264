// Levels drawn outside the profile of their sheet, noted for the warnings after the run.
#include "layout/drawn_levels.h"

#include "base/num_text.h"
#include "base/numbers.h"
#include "base/pictures.h"
#include "base/texts.h"
#include "model/run_context.h"

void checkDrawnLevel(RunContext& ctx, int i, float k, float c, float level, float datum,
                     float y) {
  const HeaderRecord& h = ctx.header;
  const SheetLayout& s = ctx.layout;
  const long double onSheet = ext(y) - ctx.cursor.sheetOffsetY;
  // The ground gets a new scale before it falls into the table, so a point
  // in the table is a line drawn across its figures. A point that only
  // touches the table's top line (within the rounding of the sheet's offset)
  // is not one.
  const long double tableTop = ext(s.tableY0) + (ext(h.rowHeight) * h.rowCount) * 10;
  const long double frameTop = ext(h.frameBottom) * 10 + s.frameHeight;
  const bool below = onSheet < tableTop - kTableTopTolerance;
  if (!below && onSheet <= frameTop) return;

  // A note never stops the run, so a column the table lacks is only unnamed.
  const std::vector<ColumnDef>& columns = ctx.columnTable.columns;
  const long index = nearestInt(k);
  const std::string key = index >= 0 && index < static_cast<long>(columns.size())
                              ? columns[static_cast<std::size_t>(index)].columnKey
                              : std::string();
  noteData(ctx.dataNotes, (below ? "below " : "above ") + numText(k), i, [&] {
    return "column " + numText(k) + " (" + trimTrailing(key) + "): the level " + numText(level) +
           " at chainage " + chainageText(c) + " is drawn " +
           (below ? "below the top of the table" : "above the top of the frame") +
           ", on the level scale with the datum " + numText(datum);
  });
}
