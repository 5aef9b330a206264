// Station rows of the data file, the station working files and the caption boxes.
#include "input/stations.h"

#include "context/run_context.h"
#include "input/working_files.h"
#include "text/fault.h"
#include "text/numbers.h"
#include "text/tables.h"
#include "text/texts.h"

namespace {

// Adds up the distances of the station rows until the chainage equals the route length, keeping
// each row in data1.kil and its figures in data2.kil. The header and the column table must be in
// ctx beforehand; the station tables are made last, when the count is known. readRowSpans adds up
// caption boxes against the row count in the same way. Both loops end on equality only, so a sum
// that steps over its target goes on until the input or the table runs out.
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

void createStationTables(StationTables& t, int stationCount) {
  // Stations count from 1, so 3 stations get entries 0 to 4, with one to spare after the last.
  const std::size_t n = static_cast<std::size_t>(stationCount) + 2;
  for (auto* numbers : {&t.stationChainage, &t.datumChanged, &t.stationDatum, &t.columnValue,
                        &t.gradeLevel, &t.gradeChainage, &t.gradeSlope, &t.gradeLabelCode,
                        &t.markerChainage}) {
    numbers->assign(n, 0);
  }
  for (auto* texts : {&t.datumChangeText, &t.columnText, &t.gradeMark, &t.gradeLevelText,
                      &t.remarkText, &t.stationName, &t.stationMark}) {
    texts->assign(n, "");
  }
}

void readStations(RunContext& ctx, TextReader& data) {
  const HeaderRecord& h = ctx.header;
  const ColumnTable& t = ctx.columnTable;
  ScriptWriter data1;
  ScriptWriter data2;
  createWriter(data1, kData1File);
  createWriter(data2, kData2File);
  writeLayerBlock(ctx.script);

  float chainage = 0;
  ctx.stationCount = 0;
  // Entry 0 is a filler, so that the entries pushed later are found under their station number.
  ctx.stationLine.assign(1, 0);
  ctx.stationRowLength.assign(1, 0);
  std::string passed;  // where the chainage first stepped over the route length
  do {
    std::string row;
    const long line = data.lineNumber + 1;
    try {
      row = readLine(data);
    } catch (Fault& fault) {
      // Only this fault is given the explanation. It is caught by reference, so the rethrown fault
      // carries the added text.
      if (fault.message == "Input past end of file") {
        fault.where += ": the chainage reached " + numText(chainage) +
                       " but never equalled the route length " + numText(h.routeLength) + passed;
      }
      throw;
    }
    writeLine(data1, row);
    ++ctx.stationCount;
    ctx.stationLine.push_back(line);
    ctx.stationRowLength.push_back(row.size());
    // Columns are 8 characters apart and the first field starts at position 2: column 3 is cut
    // from positions 18 to 24.
    float distance = valueOf(midText(row, ((ext(t.distColumn) - 1) * 8) + 2, 7));
    float groundLevel = valueOf(midText(row, ((ext(t.groundColumn) - 1) * 8) + 2, 7));
    const float previous = chainage;
    // Rounded to single at each step, so the loop's end compares two singles.
    chainage = single(ext(chainage) + distance);
    writeLine(data2, usingText("N ###.#  #####.#  ###.##", {distance, chainage, groundLevel}));
    if (ctx.stationCount == 1) ctx.referenceLevel = groundLevel;
    // The product is negative only when the two chainages lie on opposite sides of the route
    // length: from 90 to 110 with a length of 100 it is -10 * 10. Only the first such step is
    // kept.
    if (passed.empty() && (ext(previous) - h.routeLength) * (ext(chainage) - h.routeLength) < 0) {
      passed = "; it stepped over the route length at line " + std::to_string(line) +
               ", chainage " + numText(chainage);
    }
  } while (chainage != h.routeLength);

  closeWriter(data2);
  closeWriter(data1);
  closeReader(data);
  createStationTables(ctx.tables, ctx.stationCount);
}

void readRowSpans(RunContext& ctx) {
  const HeaderRecord& h = ctx.header;
  ctx.rowSpan.assign(tableSize(ext(h.rowCount) + 1), 0);
  ctx.boxCount = 0;
  float sum = 0;
  float i = 1;
  do {
    ++ctx.boxCount;
    // Must come before the span is stored: a sum that misses the row count would otherwise carry i
    // past the end of the table.
    if (nearestInt(i) >= static_cast<long>(ctx.rowSpan.size())) {
      fail("Subscript out of range", "the row spans \"" + h.rowSpans +
                                         "\" never add up to the row count " +
                                         numText(h.rowCount));
    }
    float& span = at(ctx.rowSpan, i);
    // One character for each box: "333" with 9 rows gives three boxes of three rows, and the sum
    // of 9 ends the loop.
    span = valueOf(midText(h.rowSpans, i, 1));
    sum = single(ext(sum) + span);
    i = single(ext(i) + 1);
  } while (sum != h.rowCount);
}
