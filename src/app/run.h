// The run: every pass once, in order, from the open data file to the clean-up.
#pragma once

#include <string>

struct RunContext;

// Runs every pass after the dialogue for ctx.dataFileName and
// ctx.scriptBaseName (steps 2 to 10 of the run order in ARCHITECTURE.md):
// reads the data file, writes the script as NAME.scr.part, renames it to
// NAME.scr when it is complete and removes the working files. Any error stops
// it with a Fault that says where (the data file's line, or the pass and the
// station) and, once the script is begun, names NAME.scr.part, which stays
// with the working files; NAME.scr is then left as it was.
void runFiles(RunContext& ctx);

// The line printed after a complete run: the script's name, its sheets, its
// stations and its size on disk ("road.scr: 4 sheets, 105 stations, 84 kB").
// The size is in kilobytes of 1000 bytes, rounded up, so that a script that is
// not empty never shows 0 kB.
std::string runSummary(const RunContext& ctx);

// Removes the working files this run created (ctx.files.created) while their
// names still stand for them; no other file is touched.
void removeWorkingFiles(const RunContext& ctx);
