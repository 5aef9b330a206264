// The columns of a station row as a table: which fields a sheet holds, where they stand.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/column_table.h"

// One field of the station rows that has a column of its own in the sheet.
struct StationColumn {
  int index = 0;        // column k of the column table
  std::string key;      // its key, as cut (7 characters)
  std::string heading;  // captions joined and the key: "GROUND LEVEL (m) [ground]"
  std::size_t start = 0;  // first character of the field in a row, from 1
  std::size_t width = 0;  // 7, or 21 for a remark
  bool numeric = false;   // dist, ground, line, lslope or slope: the field holds a number
};

// The fields of a station row in column order: columns 1 to rowCount + 1,
// less those whose field starts inside the 21 characters of a remark before
// them (their places belong to the remark's text).
std::vector<StationColumn> stationColumns(const ColumnTable& table);

// The position of the end mark that closes a station row: the character after
// the last field.
std::size_t endMarkPosition(const std::vector<StationColumn>& columns);

// The key as the sheet names it: without its trailing blanks ("ground").
std::string keyName(const std::string& key);

// Why a text cannot stand in a station row that the sheet brings back, or
// nothing when it can: a tab, a line end or a byte outside printable ASCII.
// Commas and double quotes are ordinary characters of a data line.
std::optional<std::string> unfitText(const std::string& text);
