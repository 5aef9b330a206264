// The command line of lsection-table: export and import of station rows as CSV, and landxml.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// The text that --help prints.
extern const char* const kTableUsage;

// Runs one command (the arguments without the program name). Returns the exit
// status: 0 done, 1 refused or a file error (nothing written), 2 a wrong command line.
int runTable(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
