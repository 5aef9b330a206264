// Tests of grah.kil and of the ground line through all stations.
#include "profile/ground_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "layout/sheet_layout.h"
#include "model/run_context.h"
#include "support/test_support.h"

namespace {

using Lines = std::vector<std::string>;

struct GroundCase {
  const char* name;
  float routeLength;
  Lines data2;   // distance, chainage and ground level of each station
  Lines grad;    // the datums the station pass met
  Lines grah;    // expected
  Lines script;  // expected ground line
};

// 1:1000 and 1:100, chainage 0 at x (1 + 1 + 3 + 1) * 10 = 60, the datum
// line at y (1 + 1 + 1 + 1 * 6) * 10 = 90, 200 m per sheet, sheets stacked
// (1 + 1 + 1 + 20 + 1 + 6) * 10 = 300 mm apart.
void setUpGround(RunContext& ctx, const GroundCase& c) {
  HeaderRecord& h = ctx.header;
  h.routeLength = c.routeLength;
  h.horizontalScale = 1000;
  h.verticalScale = 100;
  h.frameLeft = 1;
  h.tableLeft = 1;
  h.captionWidth = 3;
  h.profileLeft = 1;
  h.frameBottom = 1;
  h.tableBottom = 1;
  h.profileGap = 1;
  h.profileHeight = 20;
  h.frameTop = 1;
  h.rowHeight = 1;
  h.rowCount = 6;
  h.segmentLength = 100;
  h.segmentsPerSheet = 2;
  ctx.layout = sheetLayout(h);
  ctx.stations.count = static_cast<int>(c.data2.size());
  writeWorkingFile(ctx, kData2File, c.data2);
  writeWorkingFile(ctx, kGradFile, c.grad);
}

const GroundCase kCases[] = {
    {"no datum change and no boundary, a vertical step at 20 m",
     40,
     {"N   0.0      0.0  100.50", "N  20.0     20.0  102.00", "N   0.0     20.0  103.00",
      "N  20.0     40.0  105.00"},
     {"N     99        N", "N     99        N", "N     99        N", "N     99        N"},
     {"N     99        N", "N     99        N", "N     99        N", "N     99        N"},
     {"line 60,105 80,120 80,130 100,150 "}},
    {"a single station", 0, {"N   0.0      0.0  100.50"}, {"N     99        N"},
     {"N     99        N"}, {"line 60,105 "}},
    // The inline scale of station 5 stands at station 4: the line breaks there.
    {"station 5 triggered",
     100,
     {"N   0.0      0.0  100.50", "N  20.0     20.0  102.00", "N  20.0     40.0  105.00",
      "N  20.0     60.0  110.00", "N  20.0     80.0  114.50", "N  20.0    100.0  115.00"},
     {"N     99        N", "N     99        N", "N     99        N", "N     99        N",
      "N     99     103N", "N    103        N"},
     {"N     99        N", "N     99        N", "N     99        N", "N     99     103N",
      "N    103        N", "N    103        N"},
     {"line 60,105 80,120 100,150 120,200 ", "line 120,160 140,205 160,210 "}},
    // Station 1 carries the change but never restarts the line.
    {"station 2 triggered",
     40,
     {"N   0.0      0.0  100.50", "N  20.0     20.0  114.50", "N  20.0     40.0  115.00"},
     {"N     99        N", "N     99     103N", "N    103        N"},
     {"N     99     103N", "N    103        N", "N    103        N"},
     {"line 60,105 80,205 100,210 "}},
    // A change to the same datum: ended and restarted at the same point.
    {"the last station triggered",
     40,
     {"N   0.0      0.0  100.50", "N  20.0     20.0  102.00", "N  20.0     40.0  114.50"},
     {"N     99        N", "N     99        N", "N     99      99N"},
     {"N     99        N", "N     99      99N", "N     99        N"},
     {"line 60,105 80,120 ", "line 80,120 100,245 "}},
    // Station 3 ends the first sheet with datum 99 and starts the second with
    // station 4's datum 100.
    {"a sheet boundary",
     300,
     {"N   0.0      0.0  100.50", "N 100.0    100.0  101.00", "N 100.0    200.0  101.50",
      "N 100.0    300.0  100.25"},
     {"N     99        N", "N     99        N", "N     99        N", "N    100        N"},
     {"N     99        N", "N     99        N", "N     99        N", "N    100        N"},
     {"line 60,105 160,110 260,115 ", "line 60,405 160,392.5 "}},
    // 200.04 m is kept as 200.0: the last station is taken for the sheet end
    // and restarts the line with the datum 0 of the missing next station.
    {"the last station taken for a boundary",
     200.04f,
     {"N   0.0      0.0  100.50", "N 200.0    200.0  101.50"},
     {"N     99        N", "N     99        N"},
     {"N     99        N", "N     99        N"},
     {"line 60,105 260,115 ", "line 60,1405 "}},
};

TEST(GroundLine, BreakPointFileAndLineCommands) {
  for (const GroundCase& c : kCases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    RunContext ctx;
    setUpGround(ctx, c);
    openTestScript(ctx);
    drawGroundLine(ctx, writeBreakPointFile(ctx));
    EXPECT_EQ(fileLines("grah.kil"), c.grah);
    EXPECT_EQ(closeTestScript(ctx), c.script);
  }
}

TEST(GroundLine, StationFiveTriggeredMovesTheChangeToStationFour) {
  TempFolder folder;
  RunContext ctx;
  setUpGround(ctx, kCases[2]);
  openTestScript(ctx);
  const BreakPointDatums datums = writeBreakPointFile(ctx);
  closeTestScript(ctx);
  EXPECT_EQ(datums.stationDatum[4], 99);
  EXPECT_EQ(datums.datumChangeText[4], "    103");
  EXPECT_EQ(datums.stationDatum[5], 103);
  EXPECT_EQ(datums.datumChangeText[5], "       ");
}

}  // namespace
