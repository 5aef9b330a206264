// The run: every pass once, in order, from the open data file to the clean-up.
#include "app/run.h"

#include <filesystem>
#include <new>

#include "app/folder_lock.h"
#include "columns/dispatch.h"
#include "context/run_context.h"
#include "finish/sheet_finish.h"
#include "input/stations.h"
#include "input/working_files.h"
#include "layout/frames.h"
#include "profile/ground_line.h"
#include "profile/station_pass.h"
#include "text/fault.h"
#include "text/numbers.h"

namespace fs = std::filesystem;

namespace {

bool sameFile(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return fs::exists(a, error) && fs::exists(b, error) && fs::equivalent(a, b, error);
}

// Creating the script or a working file must never empty the data file.
void refuseToOverwriteData(const std::string& dataFileName, const std::string& scriptName) {
  if (sameFile(dataFileName, scriptName)) {
    fail("Path/File access error", "the script " + scriptName + " would overwrite the data file " +
                                       dataFileName + "; choose another script name");
  }
  for (const char* name : kWorkingFiles) {
    if (sameFile(dataFileName, name)) {
      fail("Path/File access error", "the data file " + dataFileName +
                                         " is a working file of the run and would be overwritten;"
                                         " rename it");
    }
  }
}

}  // namespace

namespace {

void runPasses(RunContext& ctx) {
  // The working files are shared by every run in this folder: one run at a
  // time, from before the first file is created until after the clean-up.
  const FolderLock lock;
  const std::string scriptName = ctx.scriptBaseName + ".scr";
  refuseToOverwriteData(ctx.dataFileName, scriptName);
  TextReader data;
  openReader(data, ctx.dataFileName);
  createWriter(ctx.script, scriptName);

  ctx.header = readHeader(data);
  ctx.columnTable = readColumnTable(data, ctx.header.rowCount);
  readStations(ctx, data);
  readRowSpans(ctx);
  computeSheetSize(ctx);
  writeLimits(ctx);
  computeFrameGeometry(ctx);
  drawFrames(ctx);
  drawStationPass(ctx);
  writeBreakPointFile(ctx);
  drawGroundLine(ctx);
  drawColumnLayers(ctx);
  finishSheets(ctx);

  closeWriter(ctx.script);
  removeWorkingFiles();
}

}  // namespace

void runFiles(RunContext& ctx) {
  try {
    runPasses(ctx);
  } catch (const std::bad_alloc&) {
    fail("Out of memory", "reading " + ctx.dataFileName);
  }
}

std::string runSummary(const RunContext& ctx) {
  const std::string name = ctx.scriptBaseName + ".scr";
  std::error_code error;
  std::uintmax_t bytes = fs::file_size(name, error);
  if (error) bytes = 0;
  const float sheets = ctx.layout.sheetCount;
  const int stations = ctx.stationCount;
  return name + ": " + numText(sheets) + " sheet" + (sheets == 1 ? "" : "s") +
         ", " + std::to_string(stations) + " station" + (stations == 1 ? "" : "s") + ", " +
         std::to_string((bytes + 999) / 1000) + " kB";
}

void removeWorkingFiles() {
  for (const char* name : kWorkingFiles) {
    std::error_code error;
    if (fs::is_regular_file(fs::symlink_status(name, error))) fs::remove(name, error);
  }
}
