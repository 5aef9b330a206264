// Test helpers of the drawing passes: a drawing set up by the layout's own
// functions, the working files of a route, and the test script.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "layout/sheet_layout.h"
#include "model/run_context.h"
#include "support/temp_folder.h"

// The drawing the column tests share: 1:1000 along and 1:100 up, so that
// chainage c lies at x = c + 100 on the first sheet and the datum line at
// y = 100; a table of six rows of 1 cm from y = 40; sheets of `sheetChainage`
// metres stacked 297 mm apart. The geometry is the layout's own, from these
// header fields: x0 = (1 + 1 + 6 + 2) * 10, table y0 = (2 + 2) * 10, datum
// y = (2 + 2 + 0 + 1 * 6) * 10, sheet height = (2 + 2 + 0 + 18 + 1.7 + 6) * 10.
inline void setUpColumnDrawing(RunContext& ctx, float routeLength, float sheetChainage = 500) {
  HeaderRecord& h = ctx.header;
  h.routeLength = routeLength;
  h.horizontalScale = 1000;
  h.verticalScale = 100;
  h.rowHeight = 1;
  h.rowCount = 6;
  h.frameLeft = 1;
  h.tableLeft = 1;
  h.captionWidth = 6;
  h.profileLeft = 2;
  h.frameBottom = 2;
  h.tableBottom = 2;
  h.profileGap = 0;
  h.profileHeight = 18;
  h.frameTop = 1.7f;
  h.segmentLength = sheetChainage;
  h.segmentsPerSheet = 1;
  ctx.layout = sheetLayout(ctx.header);
  reset(ctx.cursor, ctx.layout);
}

// Writes the working file `name` with the lines and takes it as the run's, as
// closing its writer does.
inline void writeWorkingFile(RunContext& ctx, const char* name,
                             const std::vector<std::string>& lines) {
  const std::string text = crlf(lines);
  writeFile(name, text);
  keepWorkingFile(ctx.files.rows, name, text);
}

// Writes data2.kil for stations at the given chainages, all with ground level
// 100, and grah.kil with every station on datum 98 and no datum change.
inline void writeRouteOnDatum98(RunContext& ctx, const std::vector<float>& chainages) {
  std::vector<std::string> data2;
  std::vector<std::string> grah;
  float previous = 0;
  for (std::size_t i = 1; i <= chainages.size(); ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "N %5.1f  %7.1f  %6.2f", chainages[i - 1] - previous,
                  chainages[i - 1], 100.0);
    data2.push_back(line);
    previous = chainages[i - 1];
    grah.push_back("N     98        N");
  }
  writeWorkingFile(ctx, kData2File, data2);
  writeWorkingFile(ctx, kGrahFile, grah);
}

// The break-point datums that grah.kil in the current folder holds for its
// stations, as writeBreakPointFile returns them with that file.
inline BreakPointDatums datumsOfGrah() {
  const std::vector<std::string> grah = fileLines("grah.kil");
  BreakPointDatums b;
  b.stationDatum.assign(grah.size() + 2, 0);
  b.datumChangeText.assign(grah.size() + 2, "");
  for (std::size_t i = 1; i <= grah.size(); ++i) {
    b.stationDatum[i] = std::stof(grah[i - 1].substr(1, 7));
    b.datumChangeText[i] = grah[i - 1].substr(9, 7);
  }
  return b;
}

// Opens the script of a test run as out.scr in the current folder.
inline void openTestScript(RunContext& ctx) { createWriter(ctx.script, "out.scr"); }

// Closes the test script and returns its lines.
inline std::vector<std::string> closeTestScript(RunContext& ctx) {
  closeWriter(ctx.script);
  return fileLines("out.scr");
}
