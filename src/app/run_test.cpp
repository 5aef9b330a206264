// Tests of the line printed after a complete run.
#include "app/run.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "base/fault.h"
#include "model/run_context.h"
#include "plumbing/file_system.h"
#include "support/fault_of.h"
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

// A call of the file system that fails while the script is written, put on
// the disk, closed or renamed stops the run with its named error: the script
// of the run before stays as it was, and the error names the partial script
// left behind.
TEST(RunFiles, FailedCallOfTheScriptIsANamedErrorThatLeavesThePreviousScript) {
  const struct {
    const char* name;
    FileCall call;
    int error;
    const char* text;
  } cases[] = {
      {"write", FileCall::kWrite, ENOSPC,
       "Disk full (out.scr.part: No space left on device; the script written so far is "
       "out.scr.part)"},
      {"flush", FileCall::kFlush, EIO,
       "Path/File access error (out.scr.part: Input/output error; the script written so far "
       "is out.scr.part)"},
      {"close", FileCall::kClose, EIO,
       "Path/File access error (out.scr.part: Input/output error; the script written so far "
       "is out.scr.part)"},
      {"rename", FileCall::kRename, EXDEV,
       "Path/File access error (out.scr: Invalid cross-device link; the script written so far "
       "is out.scr.part)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    writeFile("road.dat", readFixture(std::filesystem::path(LSECTION_EXAMPLES) / "road.dat"));
    writeFile("out.scr", "the script of the run before\r\n");
    FailingFileSystem failing(c.call, c.error, "out.scr.part");
    FileSystemInPlace inPlace(failing);
    RunContext ctx;
    ctx.dataFileName = "road.dat";
    ctx.scriptBaseName = "out";
    const Fault fault = faultOf([&] { runFiles(ctx); });
    EXPECT_EQ(faultText(fault), c.text);
    EXPECT_EQ(failing.failures, 1);
    EXPECT_EQ(readFile("out.scr"), "the script of the run before\r\n");
    EXPECT_TRUE(std::filesystem::exists("out.scr.part"));
  }
}

}  // namespace
