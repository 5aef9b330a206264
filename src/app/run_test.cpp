// Tests of the line printed after a complete run.
#include "app/run.h"

#include <gtest/gtest.h>

#include <string>

#include "model/run_context.h"
#include "support/test_support.h"

namespace {

// Checks the summary line case by case: the sheet and station counts go straight into a fresh
// RunContext, while the size needs a road.scr of the given length on disk, because runSummary
// reads it from the file.
TEST(RunSummary, NamesTheSheetsTheStationsAndTheSizeInWholeKilobytes) {
  const struct {
    float sheets;
    int stations;
    // The size rounds up: 1000 bytes give (1000 + 999) / 1000 = 1 kB, 1001 give 2.
    std::size_t bytes;
    const char* line;
  } cases[] = {
      {4, 105, 83834, "road.scr: 4 sheets, 105 stations, 84 kB"},
      {1, 1, 1, "road.scr: 1 sheet, 1 station, 1 kB"},  // never 0 kB for a script with a line
      {2, 7, 1000, "road.scr: 2 sheets, 7 stations, 1 kB"},
      {2, 7, 1001, "road.scr: 2 sheets, 7 stations, 2 kB"},
      {0, 1, 0, "road.scr: 0 sheets, 1 station, 0 kB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    TempFolder folder;
    writeFile("road.scr", std::string(c.bytes, 'x'));
    RunContext ctx;
    ctx.scriptBaseName = "road";
    ctx.layout.sheetCount = c.sheets;
    ctx.stations.count = c.stations;
    EXPECT_EQ(runSummary(ctx), c.line);
  }
}

}  // namespace
