// export: the station rows of a data file as a CSV sheet.
#pragma once

#include <string>
#include <vector>

#include "table/data_file.h"

// The sheet and what to tell the user about it.
struct ExportResult {
  std::string csv;
  int stations = 0;
  std::vector<std::string> warnings;
};

// The CSV of the station rows: a header row ("chainage", then each station
// column's heading), then one row per station with its running chainage and
// each field's text: a number without its blanks, a text without its trailing
// blanks, and every cell that is not a number as textCell writes it. Comma
// separated, CR LF line ends.
ExportResult exportTable(const DataFile& data);
