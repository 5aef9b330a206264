// The console dialogue that asks for the data file and the script's base name.
#pragma once

#include <string>
#include <string_view>

struct RunContext;

// Asks for the two names on screen row 10 (plain prompts when standard output
// is not a terminal) and stores them in ctx. An answer with a comma outside
// quotes is refused with "Redo from start" and asked again.
void askFileNames(RunContext& ctx);

// Writes text to standard output at once. A write that fails stops the run
// with the file error of "standard output" ("Disk full", or "Path/File access
// error" for a pipe that nobody reads any more).
void print(std::string_view text);

// An answer taken by the item rule: leading and trailing blanks dropped, a
// leading double quote running to the closing one. Returns false when the
// answer has a comma outside quotes.
bool consoleItem(const std::string& line, std::string& item);
