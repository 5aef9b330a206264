// Warnings about data that draw without an error but not as the engineer meant.
#include "app/warnings.h"

#include <algorithm>

#include "base/num_text.h"
#include "base/numbers.h"
#include "base/pictures.h"
#include "base/tables.h"
#include "base/texts.h"
#include "base/value_of.h"
#include "layout/sheet_breaks.h"
#include "model/column_table.h"
#include "model/run_context.h"

namespace {

// A typing slip in a header number (a letter O for a zero, a decimal comma)
// gives the number up to the slip, with nothing else to show for it.
void warnHeaderFields(const RunContext& ctx, std::vector<std::string>& warnings) {
  const HeaderRecord& h = ctx.header;
  for (const HeaderField& f : kHeaderFields) {
    if (static_cast<std::size_t>(f.line) > h.lines.size()) continue;
    const std::string& line = h.lines[f.line - 1];
    const std::string text = midText(line, f.start, f.length);
    if (isPlainNumber(text)) continue;
    std::string field = f.start == 11 ? "field A" : f.length == 10 ? "field B" : "positions 31-32";
    const std::string label = trimTrailing(trimLeading(midText(line, f.labelStart, 10)));
    if (!label.empty()) field += " (" + label + ")";
    const std::string trimmed = trimTrailing(trimLeading(text));
    warnings.push_back("line " + std::to_string(f.line) + ", " + field + ": " +
                       (trimmed.empty() ? std::string("the field is blank")
                                        : "\"" + trimmed + "\" is not one plain number") +
                       "; " + f.name + " is read as " + numText(h.*f.value) + ".");
  }
}

// What an empty field of a drawn column turns into, or nullptr for a column
// that draws nothing of its own.
const char* emptyFieldDrawing(const std::string& key) {
  if (keyIs(key, "line   ")) return "their empty fields are drawn as level 0";
  if (keyIs(key, "lslope ")) return "their empty fields are drawn as grade points at level 0";
  if (keyIs(key, "slope  ")) return "their empty fields are drawn as slope markers without text";
  if (keyIs(key, "remark ")) return "their empty fields are drawn as empty remarks with leaders";
  return nullptr;
}

void warnShortRows(const RunContext& ctx, std::vector<std::string>& warnings) {
  const std::vector<ColumnDef>& columns = ctx.columnTable.columns;
  for (std::size_t k = 1; k < columns.size(); ++k) {
    const std::string& key = columns[k].columnKey;
    const char* drawing = emptyFieldDrawing(key);
    if (drawing == nullptr) continue;
    // A row that ends before the field's first character leaves it empty; a
    // row that ends inside the field ends with a value, since trailing blanks
    // are gone.
    const std::size_t fieldStart = (k - 1) * 8 + 2;
    int count = 0;
    long first = 0;
    for (int i = 1; i <= ctx.stations.count; ++i) {
      if (ctx.stations.rowLength[i] >= fieldStart) continue;
      if (count++ == 0) first = ctx.stations.line[i];
    }
    if (count == 0) continue;
    warnings.push_back(std::to_string(count) + " station row" + (count == 1 ? "" : "s") +
                       " end" + (count == 1 ? "s" : "") + " before column " + std::to_string(k) +
                       " (" + trimTrailing(key) + "), first at line " + std::to_string(first) +
                       "; " + drawing +
                       ". End every station row with a marker character after the last column "
                       "so that blank fields stay blank.");
  }
}


void warnBreaksWithoutStation(const RunContext& ctx, std::vector<std::string>& warnings) {
  std::vector<PlacedStation> stations;
  for (int i = 1; i <= ctx.stations.count; ++i) {
    stations.push_back({ctx.tables.stationChainage[i], ctx.stations.line[i]});
  }
  for (std::string& text : breaksWithoutStation(ctx.header, ctx.layout.sheetCount, stations)) {
    warnings.push_back(text + ".");
  }
}

// The doubtful values the passes noted, each at its first station, with a
// count of the further stations that showed the same.
void warnNotedValues(const RunContext& ctx, std::vector<std::string>& warnings) {
  for (const DataNote& note : ctx.dataNotes) {
    std::string warning =
        "line " + std::to_string(ctx.stations.line[note.firstStation]) + ", " + note.text;
    if (note.moreStations > 0) {
      warning += " (and " + std::to_string(note.moreStations) + " more station row" +
                 (note.moreStations == 1 ? "" : "s") + ", the last at line " +
                 std::to_string(ctx.stations.line[note.lastStation]) + ")";
    }
    warnings.push_back(warning + ".");
  }
}

// A distance typed too long ends the route early, and the rows after it are
// silently left out.
void warnLinesAfterRouteEnd(const RunContext& ctx, std::vector<std::string>& warnings) {
  const long n = ctx.stations.linesAfterEnd;
  if (n == 0) return;
  warnings.push_back(std::to_string(n) + " non-blank line" + (n == 1 ? "" : "s") + " from line " +
                     std::to_string(ctx.stations.firstLineAfterEnd) + " on " + (n == 1 ? "is" : "are") +
                     " not read: the station at line " +
                     std::to_string(ctx.stations.line[ctx.stations.count]) +
                     " ended the route at chainage " + chainageText(ctx.stations.routeEndChainage) +
                     ". A distance that is too long ends the route early, or the route length "
                     "in line 2 may be too short.");
}

}  // namespace

std::vector<std::string> dataWarnings(const RunContext& ctx) {
  std::vector<std::string> warnings;
  warnHeaderFields(ctx, warnings);
  warnShortRows(ctx, warnings);
  warnBreaksWithoutStation(ctx, warnings);
  warnNotedValues(ctx, warnings);
  warnLinesAfterRouteEnd(ctx, warnings);
  return warnings;
}
