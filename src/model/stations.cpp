// Station rows of the data file, the station working files and the caption boxes.
#include "model/stations.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "base/fault.h"
#include "base/num_text.h"
#include "base/numbers.h"
#include "base/tables.h"
#include "base/texts.h"
#include "base/value_of.h"
#include "io/working_files.h"
#include "model/row_checks.h"
#include "model/run_context.h"

namespace {

// The stop "Overflow" for a value that needs more positions than its data2.kil
// field has, naming the row.
[[noreturn]] void failTooWide(const Data2Field& field, float value, const RunContext& ctx,
                              long line, float column) {
  failAt(FaultKind::kOverflow, inFile(ctx.dataFileName, line),
         "the " + std::string(field.name) + " " + numText(value) +
             (column > 0 ? " (column " + numText(column) + ")" : std::string()) +
             " is outside the range " + field.range + " of its field in data2.kil" +
             field.advice);
}

// The value of a station row's field, or the stop of valueOf naming the row,
// the column and the field's text.
float rowValue(std::string_view row, float column, const char* name, const RunContext& ctx,
               long line) {
  const std::string_view text = rowField(row, column);
  try {
    return valueOf(text);
  } catch (Fault& fault) {
    fault.place = inFile(ctx.dataFileName, line, "column " + numText(column) + " (" + name + ")");
    fault.where = trimTrailing(trimLeading(text));
    throw;
  }
}

void writeLayerBlock(ScriptWriter& script) {
  writeLine(script, "layer n ground s ground c 7  ");
  writeLine(script, "layer n cross s cross c 4  ");
  writeLine(script, "layer n box s box c 6  ");
  writeLine(script, "layer n box1 s box1 c 7  ");
  writeLine(script, "layer n stp s stp c 4  ");
  writeLine(script, "layer n stpt s stpt c 7  ");
  writeLine(script, "layer n circ s circ c 5  ");
}

}  // namespace

// A sum of distances with decimals, in single precision, seldom equals the
// route length exactly; half of data2.kil's resolution is close enough.
bool endsTheRoute(float chainage, float routeLength) {
  return std::fabs(ext(chainage) - routeLength) < 0.05f;
}

void createStationTables(RunContext& ctx, int stationCount) {
  ctx.tables.stationChainage.assign(static_cast<std::size_t>(stationCount) + 2, 0);
}

StationRows readStations(RunContext& ctx, TextReader& data) {
  const HeaderRecord& h = ctx.header;
  const ColumnTable& t = ctx.columnTable;
  ScriptWriter data1;
  ScriptWriter data2;
  createWorkingFile(ctx.files, data1, kData1File);
  createWorkingFile(ctx.files, data2, kData2File);
  writeLayerBlock(ctx.script);

  const std::vector<std::size_t> numeric = numericColumns(t);

  StationRows rows;
  rows.line.assign(1, 0);
  rows.rowLength.assign(1, 0);
  float chainage = 0;
  std::string passed;  // where the chainage first stepped over the route length
  try {
    do {
      std::string_view row;  // valid until the next row is read
      const long line = data.lineNumber + 1;
      try {
        row = readLineView(data);
      } catch (Fault& fault) {
        if (fault.kind == FaultKind::kInputPastEnd) {
          fault.where = "the chainage reached " + numText(chainage) +
                        " but never came within 0.05 of the route length " +
                        numText(h.routeLength) + passed;
        }
        throw;
      }
      writeLine(data1, row);
      ++rows.count;
      rows.line.push_back(line);
      rows.rowLength.push_back(row.size());
      checkTabs(ctx, rows.count, row);
      float distance = rowValue(row, t.distColumn, kData2Distance.name, ctx, line);
      float groundLevel = rowValue(row, t.groundColumn, kData2Ground.name, ctx, line);
      const float previous = chainage;
      chainage = single(ext(chainage) + distance);
      const Data2Field* tooWide = writeData2Line(data2, distance, chainage, groundLevel);
      if (tooWide == &kData2Distance) {
        failTooWide(kData2Distance, distance, ctx, line, t.distColumn);
      }
      if (tooWide == &kData2Chainage) failTooWide(kData2Chainage, chainage, ctx, line, 0);
      if (tooWide == &kData2Ground) {
        failTooWide(kData2Ground, groundLevel, ctx, line, t.groundColumn);
      }
      checkStationRow(ctx, rows.count, numeric, row, distance, previous, chainage);
      if (rows.count == 1) rows.firstGroundLevel = groundLevel;
      if (passed.empty() && (ext(previous) - h.routeLength) * (ext(chainage) - h.routeLength) < 0) {
        passed = "; it stepped over the route length at line " + std::to_string(line) +
                 ", chainage " + numText(chainage);
      }
    } while (!endsTheRoute(chainage, h.routeLength));
  } catch (Fault& fault) {
    // A tab moves the fields after it: any stop in the rows may come from one.
    const std::string tab = fault.kind == FaultKind::kBreak ? "" : tabbedRow(ctx, rows);
    if (!tab.empty() && faultWhere(fault).empty()) {
      fault.where = tab;
    } else if (!tab.empty()) {
      addNote(fault, tab);
    }
    throw;
  }

  // The lines after are never drawn; they are counted for the warnings.
  rows.routeEndChainage = chainage;
  rows.linesAfterEnd = 0;
  while (!onlyBlanksLeft(data)) {
    const long line = data.lineNumber + 1;
    if (readLineView(data).empty()) continue;
    if (rows.linesAfterEnd++ == 0) rows.firstLineAfterEnd = line;
  }

  closeWorkingFile(ctx.files, data2);
  closeWorkingFile(ctx.files, data1);
  closeReader(data);
  createStationTables(ctx, rows.count);
  return rows;
}

void readStationChainages(RunContext& ctx) {
  StationTables& t = ctx.tables;
  const int n = ctx.stations.count;
  RowReader<Data2Row> data2 = openRows(ctx.files.rows.data2);
  for (int i = 1; i <= n; ++i) at(t.stationChainage, i) = readData2Line(data2).chainage();
}

void readRowSpans(RunContext& ctx) {
  const HeaderRecord& h = ctx.header;
  ctx.rowSpan.assign(tableSize(ext(h.rowCount) + 1), 0);
  ctx.boxCount = 0;
  float sum = 0;
  float i = 1;
  do {
    ++ctx.boxCount;
    if (nearestInt(i) >= static_cast<long>(ctx.rowSpan.size())) {
      failAt(FaultKind::kSubscriptOutOfRange, inFile(ctx.dataFileName, 12, "row spans"),
             "\"" + h.rowSpans + "\" never add up to the row count " + numText(h.rowCount));
    }
    float& span = at(ctx.rowSpan, i);
    span = valueOf(midText(h.rowSpans, i, 1));
    sum = single(ext(sum) + span);
    i = single(ext(i) + 1);
  } while (sum != h.rowCount);
}
