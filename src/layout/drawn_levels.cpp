// Levels drawn outside the profile of their sheet, noted for the warnings after the run.
#include "layout/drawn_levels.h"

#include "context/run_context.h"
#include "text/numbers.h"
#include "text/texts.h"

void checkDrawnLevel(RunContext& ctx, int i, float k, float c, float level, float datum,
                     float y) {
  const HeaderRecord& h = ctx.header;
  const SheetLayout& s = ctx.layout;
  const long double onSheet = ext(y) - ctx.cursor.sheetOffsetY;
  // A level scale's datum is chosen at the start of its sheet, so a falling
  // ground may well run into the table; a point below the whole table is a
  // level that no scale of the drawing can show.
  const long double tableBottom = s.tableY0;
  const long double frameTop = ext(h.frameBottom) * 10 + s.frameHeight;
  const bool below = onSheet < tableBottom;
  if (!below && onSheet <= frameTop) return;

  // A note never stops the run, so a column the table lacks is only unnamed.
  const std::vector<ColumnDef>& columns = ctx.columnTable.columns;
  const long index = nearestInt(k);
  const std::string key = index >= 0 && index < static_cast<long>(columns.size())
                              ? columns[static_cast<std::size_t>(index)].columnKey
                              : std::string();
  noteData(ctx.dataNotes, (below ? "below " : "above ") + numText(k), i, [&] {
    return "column " + numText(k) + " (" + trimTrailing(key) + "): the level " + numText(level) +
           " at chainage " + trimLeading(usingText("#####.#", c)) + " is drawn " +
           (below ? "below the bottom of the table" : "above the top of the frame") +
           ", on the level scale with the datum " + numText(datum);
  });
}
