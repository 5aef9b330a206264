// End-to-end runs of a long route's whole script in each format, in bounded memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "bench/route.h"
#include "preview/preview_runs.h"
#include "support/temp_folder.h"

namespace {

using namespace previewRuns;

// A 20,000-station route of 40 sheets (a 13 MB script): held whole, its drawing took
// more than twice this address space in every format; sheet by sheet it takes about
// half of it.
constexpr rlim_t kAddressSpace = 150 << 20;

TEST(PreviewRoute, EveryFormatOfAManySheetScriptInBoundedMemory) {
  TempFolder work;
  writeFile((work.path / "route.dat").string(), route::dataFile(20000, 1));
  ASSERT_EQ(runProgram("route.dat\nroute\n", inFolder(work.path)).status, 0);
  const struct {
    const char* option;
    const char* output;
  } formats[] = {{"--svg", "route.svg"},
                 {"--dxf", "route.dxf"},
                 {"--pdf", "route.pdf"},
                 {"--png", "route-40.png"}};
  for (const auto& format : formats) {
    SCOPED_TRACE(format.option);
    ProgramOptions options = inFolder(work.path);
    options.program = PREVIEW_EXE;
    options.arguments = {"route.scr", format.option};
    options.memoryLimit = kAddressSpace;
    const RunResult result = runProgram("", options, std::chrono::minutes(5));
    ASSERT_EQ(result.status, 0) << result.errors;
    const std::string summary = result.output.substr(0, result.output.find('\n'));
    EXPECT_NE(summary.find(": 40 sheets, "), std::string::npos) << result.output;
    EXPECT_TRUE(fs::exists(work.path / format.output));
  }
  EXPECT_NE(readText(work.path / "route.svg").find("<g id=\"sheet-40\""), std::string::npos);
  if (haveProgram("pdfinfo")) {
    EXPECT_NE(run(work.path, "pdfinfo route.pdf").output.find("Pages:           40\n"),
              std::string::npos);
  }
}

TEST(PreviewRoute, ATemporaryFolderThatCannotHoldTheSheetsIsANamedError) {
  TempFolder work;
  writeFile((work.path / "road.scr").string(), "line 0,0 10,10 \r\nzoom a\r\n");
  const RunResult result = run(work.path, "TMPDIR=/nonexistent-folder '" PREVIEW_EXE "' road.scr");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.errors.rfind("lsection-preview: road.scr: cannot create the temporary file of "
                                "the sheets: ",
                                0),
            0u)
      << result.errors;
  EXPECT_FALSE(fs::exists(work.path / "road.svg"));
}

}  // namespace
