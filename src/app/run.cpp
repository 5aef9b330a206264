// The run: every pass once, in order, from the open data file to the clean-up.
#include "app/run.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <new>
#include <optional>

#include "app/folder_lock.h"
#include "base/fault.h"
#include "base/num_text.h"
#include "columns/dispatch.h"
#include "finish/sheet_finish.h"
#include "io/working_files.h"
#include "layout/frames.h"
#include "layout/sheet_layout.h"
#include "model/run_context.h"
#include "model/stations.h"
#include "plumbing/entries.h"
#include "profile/ground_line.h"
#include "profile/station_pass.h"

namespace fs = std::filesystem;

namespace {

// The name the script is written under until the run is complete: a stopped
// run leaves the script of the run before as it was.
std::string partialName(const std::string& scriptName) { return scriptName + ".part"; }

// Creating the script or a working file must never remove or empty the data
// file, nor any name of it.
void refuseToOverwriteData(const std::string& dataFileName, const std::string& scriptName) {
  for (const std::string& name : {scriptName, partialName(scriptName)}) {
    if (sameFile(dataFileName, name)) {
      fail(FaultKind::kFileAccess, "the script " + name + " would overwrite the data file " +
                                       dataFileName + "; choose another script name");
    }
  }
  for (const char* name : kWorkingFiles) {
    if (sameFile(dataFileName, name)) {
      fail(FaultKind::kFileAccess, "the data file " + dataFileName +
                                       " is a working file of the run and would be overwritten;"
                                       " rename it");
    }
  }
}

// A script name must name a file: an empty one, or a folder with nothing
// after it, would give a hidden file ".scr".
void refuseEmptyScriptName(const std::string& baseName) {
  if (baseName.empty()) fail(FaultKind::kBadFileName, "an empty script name");
  if (baseName.back() == '/') {
    fail(FaultKind::kBadFileName,
         "the script name " + baseName + " names a folder and no file in it");
  }
}

}  // namespace

namespace {

// A division by zero comes from a header field that is 0 and divides: the
// segment length and count (the sheet's chainage), then the scales.
std::optional<FaultPlace> zeroDivisorPlace(const RunContext& ctx) {
  const HeaderRecord& h = ctx.header;
  for (float HeaderRecord::*divisor :
       {&HeaderRecord::segmentLength, &HeaderRecord::segmentsPerSheet,
        &HeaderRecord::horizontalScale, &HeaderRecord::verticalScale}) {
    if (h.*divisor != 0) continue;
    for (const HeaderField& field : kHeaderFields) {
      if (field.value == divisor) return headerFieldPlace(ctx.dataFileName, field);
    }
  }
  return std::nullopt;
}

// The place of a fault that names no file of its own: the header field that
// divides by 0, the data file's line while a pass reads it, or the pass and
// the station.
void sayWhere(const RunContext& ctx, Fault& fault) {
  if (fault.kind == FaultKind::kBreak || !fault.place.file.empty()) return;
  if (fault.kind == FaultKind::kDivisionByZero) {
    if (const std::optional<FaultPlace> field = zeroDivisorPlace(ctx)) {
      fault.place = *field;
      fault.where = numText(0);
      fault.note.clear();
      return;
    }
  }
  if (ctx.place.reading != nullptr) {
    fault.place.file = ctx.place.reading->name;
    fault.place.line = ctx.place.reading->lineNumber;
  } else {
    fault.place.pass = ctx.place.pass;
  }
  fault.place.station = ctx.place.station;
}

// Runs one pass with the run's place set to it, and to the data file's line
// for a pass that reads it.
template <class Pass>
void during(RunContext& ctx, const char* pass, Pass run, const TextReader* reading = nullptr) {
  ctx.place = {pass, 0, reading};
  try {
    run();
  } catch (Fault& fault) {
    sayWhere(ctx, fault);
    throw;
  }
}

void runPasses(RunContext& ctx) {
  // The working files are shared by every run in this folder: one run at a
  // time, from before the first file is created until after the clean-up.
  const FolderLock lock;
  const std::string scriptName = ctx.scriptBaseName + ".scr";
  refuseToOverwriteData(ctx.dataFileName, scriptName);
  TextReader data;
  openReader(data, ctx.dataFileName);
  // A name the run could not take for its own file stops it before the
  // script is begun, not at the pass that needs the name.
  for (const char* name : kWorkingFiles) refuseUnreplaceable(name);
  refuseUnreplaceable(scriptName);
  createWriter(ctx.script, partialName(scriptName));

  during(
      ctx, "the header", [&] { ctx.header = readHeader(data); }, &data);
  during(
      ctx, "the column table",
      [&] { ctx.columnTable = readColumnTable(data, ctx.header.rowCount); }, &data);
  during(
      ctx, "the station rows", [&] { ctx.stations = readStations(ctx, data); }, &data);
  during(ctx, "the caption boxes", [&] { readRowSpans(ctx); });
  during(ctx, "the sheet layout", [&] {
    ctx.layout = sheetLayout(ctx.header, LayoutGroup::kSheetSize);
    writeLimits(ctx);
    ctx.layout = sheetLayout(ctx.header, LayoutGroup::kFrames);
  });
  during(ctx, "the frames", [&] { drawFrames(ctx); });
  during(ctx, "the station pass", [&] { drawStationPass(ctx); });
  BreakPointDatums datums;
  during(ctx, "the break points", [&] { datums = writeBreakPointFile(ctx); });
  during(ctx, "the ground line", [&] { drawGroundLine(ctx, datums); });
  during(ctx, "the columns", [&] { drawColumnLayers(ctx, datums); });
  during(ctx, "the sheet finish", [&] { finishSheets(ctx); });

  // The complete script takes the place of the entry of its name, which is
  // replaced and never written through (a link stays pointing where it did).
  commitWriter(ctx.script, scriptName);
  removeWorkingFiles(ctx);
}

}  // namespace

void runFiles(RunContext& ctx) {
  refuseEmptyScriptName(ctx.scriptBaseName);
  try {
    try {
      runPasses(ctx);
    } catch (const std::bad_alloc&) {
      fail(FaultKind::kOutOfMemory, "reading " + ctx.dataFileName);
    }
  } catch (Fault& fault) {
    // Once the script is begun, a stop leaves it under its partial name.
    if (ctx.script.inode != 0) addNote(fault, "the script written so far is " + ctx.script.name);
    throw;
  }
}

std::string runSummary(const RunContext& ctx) {
  const std::string name = ctx.scriptBaseName + ".scr";
  std::error_code error;
  std::uintmax_t bytes = fs::file_size(name, error);
  if (error) bytes = 0;
  const float sheets = ctx.layout.sheetCount;
  const int stations = ctx.stations.count;
  return name + ": " + numText(sheets) + " sheet" + (sheets == 1 ? "" : "s") +
         ", " + std::to_string(stations) + " station" + (stations == 1 ? "" : "s") + ", " +
         std::to_string((bytes + 999) / 1000) + " kB";
}

void removeWorkingFiles(const RunContext& ctx) {
  for (const CreatedFile& file : ctx.files.created) removeCreatedFile(file);
}
