// The columns of a station row as a table: which fields a sheet holds, where they stand.
#include "table/station_columns.h"

#include <cstdio>

#include <algorithm>

#include "base/texts.h"

namespace {

bool isNumericKey(const std::string& key) {
  for (const char* numeric : {"dist   ", "ground ", "line   ", "lslope ", "slope  "}) {
    if (keyIs(key, numeric)) return true;
  }
  return false;
}

// A caption line that writes nothing: blank, or a run of dashes that only
// keeps the blanks of the line in place.
bool writesNothing(const std::string& caption) {
  const std::string text = trimLeading(trimTrailing(caption));
  return text.find_first_not_of('-') == std::string::npos;
}

}  // namespace

std::string keyName(const std::string& key) { return trimTrailing(key); }

std::vector<StationColumn> stationColumns(const ColumnTable& table) {
  std::vector<StationColumn> result;
  std::size_t coveredTo = 0;  // the last character of a remark's text so far
  for (std::size_t k = 1; k < table.columns.size(); ++k) {
    const ColumnDef& def = table.columns[k];
    StationColumn column;
    column.index = static_cast<int>(k);
    column.key = def.columnKey;
    column.start = (k - 1) * 8 + 2;
    column.width = keyIs(def.columnKey, "remark ") ? 21 : 7;
    column.numeric = isNumericKey(def.columnKey);
    if (column.start <= coveredTo) continue;
    if (column.width == 21) coveredTo = column.start + 20;

    for (const std::string* caption : {&def.captionLine1, &def.captionLine2, &def.captionLine3}) {
      if (writesNothing(*caption)) continue;
      if (!column.heading.empty()) column.heading += ' ';
      column.heading += trimLeading(trimTrailing(*caption));
    }
    if (!column.heading.empty()) column.heading += ' ';
    column.heading += '[';
    column.heading += keyName(def.columnKey);
    column.heading += ']';
    result.push_back(std::move(column));
  }
  return result;
}

std::size_t endMarkPosition(const std::vector<StationColumn>& columns) {
  std::size_t last = 1;
  for (const StationColumn& column : columns) {
    last = std::max(last, column.start + column.width - 1);
  }
  return last + 1;
}

std::optional<std::string> unfitText(const std::string& text) {
  for (unsigned char c : text) {
    if (c == '\t') return "holds a tab";
    if (c == '\n' || c == '\r') return "holds a line end";
    if (c < 32 || c > 126) {
      char code[8];
      std::snprintf(code, sizeof code, "0x%02X", c);
      return std::string("holds the byte ") + code + ", outside printable ASCII";
    }
  }
  return std::nullopt;
}
