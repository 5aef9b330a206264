// Line columns: a line through the column's levels and its value texts.
#include "columns/line_column.h"

#include "base/numbers.h"
#include "base/tables.h"
#include "base/texts.h"
#include "base/value_of.h"
#include "io/working_files.h"
#include "layout/drawn_levels.h"
#include "layout/station_walk.h"
#include "model/run_context.h"
#include "model/stations.h"

// Turns one column of station texts into script commands: a polyline through the levels, then the
// texts themselves. The column's rows are read into ColumnValues first, and both drawing passes
// work from that. The polyline pass resets the shared sheet cursor and advances it at sheet
// breaks, so each level's y depends on the stations before it having been processed in order. The
// arrays hold two more elements than there are stations, which lets code at station i look at i -
// 1 and i + 1 without a bounds case.
ColumnValues columnValues(int stationCount) {
  const std::size_t n = static_cast<std::size_t>(stationCount) + 2;
  return {std::vector<std::string>(n), std::vector<float>(n, 0)};
}

void drawLineColumn(RunContext& ctx, float k, const BreakPointDatums& b) {
  ColumnValues values = columnValues(ctx.stations.count);
  RowReader<TextRow> data1 = openRows(ctx.files.rows.data1);
  for (int i = 1; i <= ctx.stations.count; ++i) {
    ctx.place.station = i;
    std::string& text = at(values.text, i);
    text = rowField(readData1Row(data1), k);
    at(values.value, i) = valueOf(text);
  }
  drawColumnPolyline(ctx, k, 7, ChainageSource::kData2, values, b);
  writeColumnTexts(ctx, k, 7, values);
}

namespace {

// The paper y of level v drawn with datum d on the current sheet.
float levelY(const RunContext& ctx, float v, float d) {
  // With scale 100, datumY 100 and no sheet offset, level 101.25 on datum 98 gives 3.25 / 100 *
  // 1000 + 100 = 132.5.
  return single((((quot(ext(v) - d, ctx.header.verticalScale) * 1000) + ctx.layout.datumY) +
                 ctx.cursor.sheetOffsetY));
}

void point(RunContext& ctx, float c, float y) {
  writePart(ctx.script, num(single(sheetX(ctx, c))), ",");
  // The trailing blank, with no line end, keeps the points of one line command on a single script
  // line until an empty writeLine closes it.
  writePart(ctx.script, num(y), " ");
}

void start(RunContext& ctx, float c, float y) {
  writePart(ctx.script, "line ");
  point(ctx, c, y);
}

}  // namespace

void drawColumnPolyline(RunContext& ctx, float k, int w, ChainageSource source,
                        const ColumnValues& values, const BreakPointDatums& b) {
  const int n = ctx.stations.count;
  const std::string sevenBlanks(7, ' ');
  const bool fromData2 = source == ChainageSource::kData2;

  RowReader<Data2Row> data2;
  RowReader<LslopeRow> lslope;
  if (fromData2) {
    data2 = openRows(ctx.files.rows.data2);
  } else {
    lslope = openRows(ctx.files.rows.lslope);
  }
  RowReader<GrahRow> grah = openRows(ctx.files.rows.grah);
  reset(ctx.cursor, ctx.layout);

  for (int i = 1; i <= n; ++i) {
    ctx.place.station = i;
    const std::string& text = at(values.text, i);
    // At station 1 this is the unused element 0, whose text is empty and so doesn't count as
    // blank.
    const std::string& previous = at(values.text, i - 1);
    const float v = at(values.value, i);
    const float c =
        fromData2 ? readData2Line(data2).lineChainage() : readLslopeLine(lslope).chainage();
    const GrahRow& datums = readGrahLine(grah);
    const float d = datums.datum();
    const float dNew = datums.newDatum();
    const bool blank = isBlankField(text, w);
    const bool previousBlank = isBlankField(previous, w);

    if (i > 1 && previousBlank && blank) {
      // A boundary inside a gap must still move the cursor, or the stations after the gap would be
      // placed on the old sheet.
      if (isSheetBreak(ctx, c)) advance(ctx.cursor, ctx.layout);
      continue;
    }
    const float y = levelY(ctx, v, d);
    // An empty field (the row ended before it) is warned about on its own.
    if (!blank && !text.empty()) checkDrawnLevel(ctx, i, k, c, v, d, y);
    // Station 1 only starts the line; a datum change after it is not applied, so the segment to
    // station 2 spans both datums.
    if (i == 1) {
      if (!blank) start(ctx, c, y);
    } else {
      if (!previousBlank && blank) {
        writeLine(ctx.script, "");
      } else if (previousBlank && !blank) {
        start(ctx, c, y);
      } else {
        point(ctx, c, y);
      }
      // A sheet break takes precedence over a datum change, since its restart already uses the
      // next station's datum.
      if (isSheetBreak(ctx, c)) {
        advance(ctx.cursor, ctx.layout);
        if (!blank) {
          // The boundary station starts the new sheet's line, with the datum
          // of the station after it.
          const float restart = levelY(ctx, v, at(b.stationDatum, i + 1));
          if (!text.empty()) {
            checkDrawnLevel(ctx, i, k, c, v, at(b.stationDatum, i + 1), restart);
          }
          writeLine(ctx.script, "");
          start(ctx, c, restart);
        }
      } else if (at(b.datumChangeText, i) != sevenBlanks && !blank) {
        // The line ends on the old datum and restarts at the same x on the new one: level 102 at
        // scale 100 goes from y 140 on datum 98 to 130 on datum 99.
        const float restart = levelY(ctx, v, dNew);
        if (!text.empty()) checkDrawnLevel(ctx, i, k, c, v, dNew, restart);
        writeLine(ctx.script, "");
        start(ctx, c, restart);
      }
    }
    // A blank last station needs no ending, because the gap before it already closed the line.
    if (i == n && !blank) writeLine(ctx.script, "");
  }
}

namespace {

// Writes text t of station i at chainage c in row k of the current sheet.
void writeStationValueText(RunContext& ctx, float k, int i, const std::vector<std::string>& texts,
                           float c, int w) {
  const HeaderRecord& h = ctx.header;
  const SheetLayout& s = ctx.layout;
  StationTables& t = ctx.tables;
  const std::string& text = at(texts, i);
  // An empty text is not blank, so it still writes a text command with nothing after the angle.
  if (isBlankField(text, w)) return;
  writeLine(ctx.script, "layer s ground ");

  // Different texts at one chainage stand 2 mm left and right of the station.
  long double xt = sheetX(ctx, c);
  if (i != 1) {
    // The next station is compared first, so a station differing from both neighbours at its
    // chainage moves left. Two stations at x 140 with different texts land at 138 and 142.
    if (at(t.stationChainage, i) == at(t.stationChainage, i + 1) &&
        text != at(texts, i + 1)) {
      xt = (sheetDistance(ctx, c) - 2) + s.profileX0;
    } else if (at(t.stationChainage, i) == at(t.stationChainage, i - 1) &&
               text != at(texts, i - 1)) {
      xt = sheetX(ctx, c) + 2;
    }
  }
  const float yt = single(((((ext(h.rowHeight) * 10) * k) - s.tickLength) + s.tableY0) +
                          ctx.cursor.sheetOffsetY);
  writePart(ctx.script, "text j mr ", num(single(xt)), ",");
  writePart(ctx.script, num(yt));
  writeLine(ctx.script, " 90 ", trimTrailingView(text));
}

}  // namespace

void writeColumnTexts(RunContext& ctx, float k, int w, const ColumnValues& values) {
  // Chainages are loaded before the walk because placing a text also looks at the station ahead.
  readStationChainages(ctx);
  walkStations(ctx, [&](int i, float c) { writeStationValueText(ctx, k, i, values.text, c, w); });
}
