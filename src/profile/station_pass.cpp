// The station pass: cross ticks, station labels, station verticals and grad.kil.
#include "profile/station_pass.h"

#include <optional>

#include "base/numbers.h"
#include "base/tables.h"
#include "base/texts.h"
#include "io/working_files.h"
#include "layout/station_walk.h"
#include "model/run_context.h"
#include "model/stations.h"
#include "profile/level_ranges.h"
#include "profile/level_scale.h"

namespace {

// The files of the pass and the level scale in force.
struct StationPass {
  RowReader<Data2Row> data2;
  RowReader<TextRow> data1;
  ScriptWriter grad;
  float datumLevel = 0;  // level at the datum line of the current level scale
  // What the station being drawn shows again at the start of the next sheet.
  std::string row;           // its row from data1.kil
  std::string chainageText;  // characters 9-17 of its data2.kil line
  float groundHeight = 0;    // mm of its ground above the datum line
};

// The height of level g above the datum line of the current scale, in mm.
float heightAboveDatum(const RunContext& ctx, const StationPass& pass, float g) {
  return single(quot(ext(g) - pass.datumLevel, ctx.header.verticalScale) * 1000);
}

void drawVertical(RunContext& ctx, float c, float groundHeight) {
  const long double y0 = ext(ctx.layout.datumY) + ctx.cursor.sheetOffsetY;
  writeLine(ctx.script, "layer s ground ");
  writeLine(ctx.script, "line ", num(single(sheetX(ctx, c))), ",", num(single(y0)), " @",
            num(groundHeight), "<90 ");
}

// The datum line of the current sheet, from chainage 0 of the sheet to c.
void drawDatumLine(RunContext& ctx, float c) {
  const long double y0 = ext(ctx.layout.datumY) + ctx.cursor.sheetOffsetY;
  writeLine(ctx.script, "line ", num(ctx.layout.profileX0), ",", num(single(y0)), " @",
            num(single(sheetDistance(ctx, c))), "<0 ");
}

// The ticks of `length` mm across the row lines between the table rows at
// chainage c, centred on each line.
void drawCrossTicks(RunContext& ctx, float c, float length) {
  const HeaderRecord& h = ctx.header;
  const SheetLayout& s = ctx.layout;
  // The x and the length are the same on every row line: their texts are
  // made at the first.
  NumTextCopy x;
  const NumTextCopy lengthText = numTextCopy(length);
  for (float k = 1; k <= ext(h.rowCount) - 1; k = single(ext(k) + 1)) {
    writeLine(ctx.script, "layer s cross ");
    if (x.length == 0) x = numTextCopy(single(sheetX(ctx, c)));
    writeLine(ctx.script, "line ", x, ",",
              num(single(((((ext(h.rowHeight) * 10) * k) - ext(length) / 2) + s.tableY0) +
                         ctx.cursor.sheetOffsetY)),
              " @", lengthText, "<90 ");
  }
}

// The texts of station i in the dist, ground, sdist and chain rows of the
// current sheet, from its row of data1.kil and its data2.kil chainage text.
void drawStationLabels(RunContext& ctx, int i, std::string_view row,
                       const std::string& chainageText) {
  const HeaderRecord& h = ctx.header;
  const SheetLayout& s = ctx.layout;
  const ColumnTable& columns = ctx.columnTable;
  StationTables& t = ctx.tables;

  const float c = at(t.stationChainage, i);
  const float cPrev = at(t.stationChainage, i - 1);
  const float cNext = at(t.stationChainage, i + 1);
  const bool newChainage = i == 1 || c != cPrev;

  writeLine(ctx.script, "layer s ground ");
  auto label = [&](float col, long double xt, std::string_view text) {
    writeLine(ctx.script, "text j mr ", num(single(xt)), ",",
              num(single(((((ext(h.rowHeight) * 10) * col) - s.tickLength) + s.tableY0) +
                         ctx.cursor.sheetOffsetY)),
              " 90 ", trimTrailingView(text));
  };

  if (columns.distColumn > 0 && newChainage) {
    label(columns.distColumn, sheetX(ctx, c), rowField(row, columns.distColumn));
  }
  if (columns.groundColumn > 0) {
    // Two ground levels at one chainage stand 2 mm left and right of the station.
    long double xt = sheetX(ctx, c);
    if (i > 1 && c == cNext) {
      xt = (sheetDistance(ctx, c) - 2) + s.profileX0;
    } else if (i > 1 && c == cPrev) {
      xt = sheetX(ctx, c) + 2;
    }
    label(columns.groundColumn, xt, rowField(row, columns.groundColumn));
  }
  if (columns.sdistColumn > 0 && newChainage) {
    label(columns.sdistColumn, sheetX(ctx, c), chainageText);
  }
  if (columns.chainColumn > 0 && newChainage) {
    label(columns.chainColumn, sheetX(ctx, c), rowField(row, columns.chainColumn));
  }
}

}  // namespace

void drawStationPass(RunContext& ctx) {
  const SheetLayout& s = ctx.layout;
  StationTables& t = ctx.tables;
  const int n = ctx.stations.count;

  StationPass pass;
  pass.data2 = openRows(ctx.files.rows.data2);
  pass.data1 = openRows(ctx.files.rows.data1);
  createWorkingFile(ctx.files, pass.grad, kGradFile);
  ctx.layout = sheetLayout(ctx.header, LayoutGroup::kProfile);
  reset(ctx.cursor, s);
  readStationChainages(ctx);
  // Each sheet's datum is fitted to the levels drawn on it, known before its
  // first scale.
  const LevelRanges ranges = levelRanges(ctx);
  const std::optional<LevelRange> firstRange =
      n >= 1 ? std::optional(firstSheetRange(ranges)) : std::nullopt;
  pass.datumLevel =
      drawLevelScale(ctx, 0, ctx.stations.firstGroundLevel, 0, pass.datumLevel, firstRange);

  float g = 0;  // the ground level of the station being drawn
  auto onSheet = [&](int i, float c) {
    const float datum = pass.datumLevel;
    const Data2Row& station = readData2Line(pass.data2);
    g = station.level();
    const std::string_view row = readData1Row(pass.data1);

    drawCrossTicks(ctx, c, s.tickLength);
    drawStationLabels(ctx, i, row, station.chainageText);
    float groundHeight = heightAboveDatum(ctx, pass, g);
    const bool climbed = groundTooHigh(s, groundHeight);
    if (climbed || groundTooLow(ctx.header, groundHeight)) {
      pass.datumLevel = climbed ? drawLevelScale(ctx, i, g, groundHeight, pass.datumLevel)
                                : drawFallScale(ctx, i, g, fallRange(ranges, i));
      groundHeight = heightAboveDatum(ctx, pass, g);
      writeGradLine(pass.grad, datum, pass.datumLevel);
    } else {
      writeGradLine(pass.grad, datum);
    }
    drawVertical(ctx, c, groundHeight);
    // The next sheet shows the same station again: keep what it needs.
    pass.row = row;
    pass.chainageText = station.chainageText;
    pass.groundHeight = groundHeight;
  };
  auto leaveSheet = [&](int, float c) {
    writeLine(ctx.script, "layer s ground ");
    drawDatumLine(ctx, c);
  };
  auto onNewSheet = [&](int i, float c) {
    drawCrossTicks(ctx, c, 2);
    pass.datumLevel =
        drawLevelScale(ctx, i, g, pass.groundHeight, pass.datumLevel, newSheetRange(ranges, i));
    drawVertical(ctx, c, heightAboveDatum(ctx, pass, g));
    drawStationLabels(ctx, i, pass.row, pass.chainageText);
  };
  walkStations(ctx, onSheet, leaveSheet, onNewSheet);
  if (n >= 1) drawDatumLine(ctx, at(t.stationChainage, n));

  closeWorkingFile(ctx.files, pass.grad);
}
