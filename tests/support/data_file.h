// Test helpers that build data files: station rows by column, and header
// fields set by name.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "model/header.h"

// A station row with the given texts at the starts of their columns (column k
// at character 8k - 6). With keepBlanks the row ends with a marker far to the
// right, so that blank fields keep their blanks when the row is read back.
inline std::string stationRow(const std::vector<std::pair<int, std::string>>& fields,
                              bool keepBlanks = true) {
  std::string row = "|";
  for (const auto& [k, text] : fields) {
    const std::size_t start = 8 * k - 7;
    if (row.size() < start + text.size()) row.resize(start + text.size(), ' ');
    row.replace(start, text.size(), text);
  }
  if (keepBlanks) {
    row.resize(72, ' ');
    row += "|";
  }
  return row;
}

// Sets the header field named `name` (as kHeaderFields names it, "horizontal
// scale", "row height", ...) in the lines of a data file to `value`, right-
// aligned in the field's positions, which must hold it.
inline void setHeaderField(std::vector<std::string>& lines, const std::string& name,
                           const std::string& value) {
  for (const HeaderField& field : kHeaderFields) {
    if (std::string(field.name) != "the " + name) continue;
    if (value.size() > static_cast<std::size_t>(field.length) ||
        lines.size() < static_cast<std::size_t>(field.line)) {
      throw std::invalid_argument("the header field " + name + " cannot hold " + value);
    }
    std::string& line = lines[field.line - 1];
    const std::size_t start = field.start - 1;
    if (line.size() < start + field.length) line.resize(start + field.length, ' ');
    line.replace(start, field.length,
                 std::string(field.length - value.size(), ' ') + value);
    return;
  }
  throw std::invalid_argument("no header field " + name);
}
