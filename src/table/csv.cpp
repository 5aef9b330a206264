// CSV text as spreadsheets save it: the record reader and the cell quoting of the writer.
#include "table/csv.h"

#include <string_view>

#include "table/table_error.h"

namespace {

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// Steps over one line end (CR LF, LF or CR) at p.
void skipLineEnd(const std::string& s, std::size_t& p) {
  if (s[p] == '\r' && p + 1 < s.size() && s[p + 1] == '\n') ++p;
  ++p;
}

// The separator of the first record: the one of comma and semicolon that it
// holds more of outside quotes; a comma when it holds neither.
char detectSeparator(const std::string& s, std::size_t p) {
  long commas = 0;
  long semicolons = 0;
  bool quoted = false;
  for (; p < s.size(); ++p) {
    const char c = s[p];
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted) {
      if (isLineEnd(c)) break;
      commas += c == ',';
      semicolons += c == ';';
    }
  }
  return semicolons > commas ? ';' : ',';
}

}  // namespace

CsvTable readCsv(const std::string& text, const std::string& name) {
  CsvTable table;
  const std::string& s = text;
  std::size_t p = s.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  table.separator = detectSeparator(s, p);
  const char sep = table.separator;
  long line = 1;

  while (p < s.size()) {
    CsvRecord record;
    record.line = line;
    for (;;) {
      std::string cell;
      if (p < s.size() && s[p] == '"') {
        const long opened = line;
        ++p;
        for (;;) {
          if (p >= s.size()) {
            refuse(name + ":" + std::to_string(opened) + ": a quoted cell is never closed");
          }
          if (s[p] == '"') {
            if (p + 1 < s.size() && s[p + 1] == '"') {
              cell += '"';
              p += 2;
              continue;
            }
            ++p;
            break;
          }
          if (isLineEnd(s[p])) {
            // A line end inside quotes belongs to the cell, written as LF.
            skipLineEnd(s, p);
            cell += '\n';
            ++line;
            continue;
          }
          cell += s[p++];
        }
        while (p < s.size() && s[p] == ' ') ++p;
        if (p < s.size() && s[p] != sep && !isLineEnd(s[p])) {
          refuse(name + ":" + std::to_string(line) + ": text after the closing quote of a cell");
        }
      } else {
        while (p < s.size() && s[p] != sep && !isLineEnd(s[p])) cell += s[p++];
      }
      record.cells.push_back(std::move(cell));
      if (p < s.size() && s[p] == sep) {
        ++p;
        continue;
      }
      break;
    }
    if (p < s.size()) {
      skipLineEnd(s, p);
      ++line;
    }
    table.records.push_back(std::move(record));
  }
  return table;
}

namespace {

// True when the first character of text from `from` on that is not a blank
// is one that a spreadsheet reads a formula or a signed number from, or the
// apostrophe that guards such a text.
bool startsFormula(const std::string& text, std::size_t from) {
  const std::size_t p = text.find_first_not_of(' ', from);
  return p != std::string::npos && std::string_view("=+-@\t\r'").find(text[p]) != std::string::npos;
}

}  // namespace

std::string textCell(const std::string& text) {
  return startsFormula(text, 0) ? "'" + text : text;
}

std::string cellText(const std::string& cell) {
  if (!cell.empty() && cell[0] == '\'' && startsFormula(cell, 1)) return cell.substr(1);
  return cell;
}

std::string csvCell(const std::string& cell) {
  if (cell.find_first_of(",;\"\r\n") == std::string::npos && (cell.empty() || cell[0] != ' ')) {
    return cell;
  }
  std::string quoted = "\"";
  for (char c : cell) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::string csvLine(const std::vector<std::string>& cells) {
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) line += ',';
    line += csvCell(cells[i]);
  }
  return line + "\r\n";
}
