// The column table of the data file: captions, keys, colours and line types.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct TextReader;

// One data column; column k is also table row k, counted from the bottom.
struct ColumnDef {
  std::string captionLine1;
  std::string captionLine2;
  std::string captionLine3;
  std::string columnKey;  // role of the column: "dist   ", "line   ", ...
  float columnColor = 0;
  std::string columnLinetype;
};

// Entries 0 to rowCount + 1 and the indices of the station-data columns
// (0 when the key occurs nowhere).
struct ColumnTable {
  std::vector<ColumnDef> columns;
  float distColumn = 0;
  float groundColumn = 0;
  float sdistColumn = 0;
  float chainColumn = 0;
};

// The line-type name of a digit of line 22 ("continuous" for anything else).
std::string linetypeName(float code);

// True when a seven-character key is `lower` or its upper-case form exactly.
bool keyIs(std::string_view key, std::string_view lower);

// Reads the eight column-table lines for columns 1 to rowCount + 1.
ColumnTable readColumnTable(TextReader& data, float rowCount);
