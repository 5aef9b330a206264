// Slope columns: a circle marker at every grade point of the row, and the links between them.
#include "columns/slope_column.h"

#include "base/fault.h"
#include "base/num_text.h"
#include "base/numbers.h"
#include "base/tables.h"
#include "base/texts.h"
#include "io/working_files.h"
#include "layout/station_walk.h"
#include "model/run_context.h"
#include "model/stations.h"

void requireGradePass(const GradeLine& grades, float k, const char* name) {
  if (!grades.drawn) {
    failAt(FaultKind::kFileNotFound, inFile(name),
           "slope column " + numText(k) + " has no longitudinal slope column before it");
  }
}

namespace {

// The column's text at every station, which a station at a sheet's end
// replaces, and the chainage of every marker drawn (index 0 unused).
struct Markers {
  std::vector<std::string> text;
  std::vector<float> chainage;
};

bool isBlankMarkerText(const std::string& text) {
  return isBlankField(text, 7) || isBlankField(text, 8);
}

// The middle of row k on the current sheet.
long double rowMiddle(const RunContext& ctx, float k) {
  const HeaderRecord& h = ctx.header;
  return ((((ext(h.rowHeight) * 10) * k) - (quot(h.rowHeight, 2) * 10)) + ctx.layout.tableY0) +
         ctx.cursor.sheetOffsetY;
}

// Draws the marker of station i at chainage c with the given text in row k of
// the current sheet, unless the text is blank.
void drawSlopeMarker(RunContext& ctx, Markers& markers, float k, int i, float c,
                     const std::string& text) {
  const HeaderRecord& h = ctx.header;
  const SheetLayout& s = ctx.layout;
  StationTables& t = ctx.tables;
  const std::vector<std::string>& texts = markers.text;
  if (isBlankMarkerText(text)) return;

  writeLine(ctx.script, "layer s ground ");
  writeLine(ctx.script, "circle ", num(single(sheetX(ctx, c))), ",", num(single(rowMiddle(ctx, k))),
            " ", num(single(quot(h.rowHeight, 2) * 10)));

  // Different texts at one chainage are shifted 2 mm apart; station 1 stays centred.
  long double xt = sheetX(ctx, c);
  if (i != 1 && at(t.stationChainage, i) == at(t.stationChainage, i + 1)) {
    if (at(texts, i) != at(texts, i + 1)) {
      xt = (sheetDistance(ctx, c) - 2) + s.profileX0;
    }
  } else if (i != 1 && at(t.stationChainage, i) == at(t.stationChainage, i - 1)) {
    if (at(texts, i) != at(texts, i - 1)) xt = sheetX(ctx, c) + 2;
  }
  const long double yText =
      ((((ext(h.rowHeight) * 10) * k) - (quot(h.rowHeight, 2.35f) * 10)) + s.tableY0) +
      ctx.cursor.sheetOffsetY;
  writeLine(ctx.script, "layer s ground ");
  writeLine(ctx.script, "text j mc ", num(single(xt)), ",", num(single(yText)), " 90 ",
            trimLeading(text));
  markers.chainage.push_back(c);
}

// Draws the link from marker m - 1 to marker m in row k of the current sheet.
void drawMarkerLink(RunContext& ctx, const Markers& markers, float k, int m) {
  const HeaderRecord& h = ctx.header;
  if (m == 1) return;
  writeLine(ctx.script, "layer s ground ");
  const float from = at(markers.chainage, m - 1);
  const float to = at(markers.chainage, m);
  if (to == from) return;
  // From the right edge of the previous circle to the left edge of this one.
  const float yMid = single(rowMiddle(ctx, k));
  const long double radius = quot(10 * ext(h.rowHeight), 2);
  writeLine(ctx.script, "line ", num(single(sheetX(ctx, from) + radius)), ",", num(yMid),
            numTextSigned(single((sheetDistance(ctx, to) - radius) + ctx.layout.profileX0)), ",",
            num(yMid));
  writeLine(ctx.script, "");
}

}  // namespace

int drawSlopeColumn(RunContext& ctx, float k, const GradeLine& grades) {
  requireGradePass(grades, k, kLslopeFile);
  const int n = ctx.stations.count;
  RowReader<TextRow> data1 = openRows(ctx.files.rows.data1);
  readStationChainages(ctx);
  RowReader<LslopeRow> lslope = openRows(ctx.files.rows.lslope);

  Markers markers;
  markers.text.assign(static_cast<std::size_t>(n) + 2, "");
  for (int i = 1; i <= n; ++i) at(markers.text, i) = rowField(readData1Row(data1), k);
  markers.chainage.assign(1, 0);

  walkStations(
      ctx,
      [&](int i, float c) {
        std::string text = at(markers.text, i);
        // A station at the end of a sheet (the route's end too) shows the
        // design level; lslope.kil is read one line per replacement, so the
        // line taken is in general not station i's.
        if (endsSheet(ctx.cursor, c) && isBlankMarkerText(text)) {
          at(markers.text, i) = readLslopeLine(lslope).levelText;
          text = at(grades.levelText, i);
        }
        drawSlopeMarker(ctx, markers, k, i, c, text);
      },
      [](int, float) {},
      [&](int i, float c) {
        at(markers.text, i) = readLslopeLine(lslope).levelText;
        drawSlopeMarker(ctx, markers, k, i, c, at(grades.levelText, i));
      });

  reset(ctx.cursor, ctx.layout);
  const int markerCount = static_cast<int>(markers.chainage.size()) - 1;
  for (int m = 1; m <= markerCount; ++m) {
    drawMarkerLink(ctx, markers, k, m);
    if (at(markers.chainage, m) >= ctx.cursor.nextBreak) advance(ctx.cursor, ctx.layout);
  }
  return markerCount;
}
