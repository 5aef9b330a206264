// A data file as lsection reads it: header, column table and station rows.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "model/column_table.h"
#include "model/header.h"

// One station row as read, where it stood and the running chainage after it.
struct StationLine {
  std::string text;
  long line = 0;
  float chainage = 0;
};

// What lsection takes from a data file. `headLines` are the 22 lines of the
// header and the column table as read (blanks at their ends dropped).
struct DataFile {
  std::string name;
  std::vector<std::string> headLines;
  HeaderRecord header;
  ColumnTable columnTable;
  std::vector<StationLine> stations;
  bool reachesRouteLength = false;  // false when the rows end first
};

// Reads a data file the way lsection does: the header, the column table and
// the station rows up to the one whose running chainage ends the route, or to
// the end of the file when none does. A data file without a dist or ground
// column, or whose header and column table are incomplete, is a TableError.
DataFile readDataFile(const std::string& path);

// The whole of a file; a file that cannot be read, and anything but a file
// (a folder, a named pipe, a device), is a TableError.
std::string readWholeFile(const std::string& path);

// Writes a file whole under a part name of this run's own beside it
// ("road.csv.part-PID-N"), then renames that over `path`: until the rename,
// `path` stays as it was, and two runs on one file each rename only their own
// complete part, the last to finish winning. A link of that name is replaced,
// never written through; a folder, named pipe or device of that name is
// refused. On a failure the part is removed and it is a TableError.
void writeWholeFile(const std::string& path, const std::string& bytes);
