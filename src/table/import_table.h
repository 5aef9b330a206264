// import: a data file from a template's header and column table and the rows of a CSV sheet.
#pragma once

#include <string>
#include <vector>

#include "table/csv.h"
#include "table/data_file.h"

// The data file written and what to tell the user about it.
struct ImportResult {
  std::string data;
  int stations = 0;
  float routeLength = 0;
  std::vector<std::string> warnings;
};

// The data file: the template's 22 header and column-table lines, then one
// station row per CSV row, numbers right-aligned and texts left-aligned in
// their fields, each row closed with "|" after its last field. With
// `setRouteLength` the header's route length becomes the last running
// chainage. A cell that does not fit, a cell of a numeric column that is not
// a number, a text outside printable ASCII, a distance, running chainage or
// ground level outside what lsection's working file data2.kil holds, and a
// running chainage that does not end the route at the last row (and there
// only) are TableErrors naming the CSV line and column.
ImportResult importTable(const DataFile& templ, const CsvTable& csv, const std::string& csvName,
                         bool setRouteLength);
