// CSV text as spreadsheets save it: the record reader and the cell quoting of the writer.
#include "table/csv.h"

#include <cstdio>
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

// The length of the well-formed UTF-8 character at s[p], 0 when there is none.
std::size_t utf8Length(const std::string& s, std::size_t p) {
  const auto lead = static_cast<unsigned char>(s[p]);
  std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2
                       : lead >= 0xE0 && lead <= 0xEF             ? 3
                       : lead >= 0xF0 && lead <= 0xF4             ? 4
                                                                  : 0;
  if (length == 0 || p + length > s.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(s[p + i]) & 0xC0) != 0x80) return 0;
  }
  return length;
}

// A sheet saved in another encoding than UTF-8 is named as such, rather than
// read as cells of stray bytes.
void refuseOtherEncodings(const std::string& s, const std::string& name) {
  const bool utf16 = s.compare(0, 2, "\xFF\xFE") == 0 || s.compare(0, 2, "\xFE\xFF") == 0 ||
                     s.find('\0') != std::string::npos;
  if (utf16) {
    refuse(name + ": is UTF-16 text (it holds zero bytes), not UTF-8; save the sheet as CSV "
                  "UTF-8");
  }
  long line = 1;
  for (std::size_t p = 0; p < s.size();) {
    if (s[p] == '\n' || (s[p] == '\r' && (p + 1 >= s.size() || s[p + 1] != '\n'))) ++line;
    const std::size_t length = utf8Length(s, p);
    if (length == 0) {
      char code[8];
      std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned char>(s[p]));
      refuse(name + ":" + std::to_string(line) + ": is not UTF-8 text (the byte " + code +
             " is no UTF-8 character; a Latin-1 sheet?); save the sheet as CSV UTF-8");
    }
    p += length;
  }
}

}  // namespace

CsvTable readCsv(const std::string& text, const std::string& name) {
  CsvTable table;
  const std::string& s = text;
  if (s.size() >= UINT32_MAX) refuse(name + ": is 4 GB or more, larger than a sheet is read");
  refuseOtherEncodings(s, name);
  std::size_t p = s.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  table.separator = detectSeparator(s, p);
  const char sep = table.separator;
  std::string& cells = table.text;
  long line = 1;

  while (p < s.size()) {
    table.recordLine.push_back(static_cast<std::uint32_t>(line));
    for (;;) {
      if (p < s.size() && s[p] == '"') {
        const long opened = line;
        ++p;
        for (;;) {
          if (p >= s.size()) {
            refuse(name + ":" + std::to_string(opened) + ": a quoted cell is never closed");
          }
          if (s[p] == '"') {
            if (p + 1 < s.size() && s[p + 1] == '"') {
              cells += '"';
              p += 2;
              continue;
            }
            ++p;
            break;
          }
          if (isLineEnd(s[p])) {
            // A line end inside quotes belongs to the cell, written as LF.
            skipLineEnd(s, p);
            cells += '\n';
            ++line;
            continue;
          }
          cells += s[p++];
        }
        while (p < s.size() && s[p] == ' ') ++p;
        if (p < s.size() && s[p] != sep && !isLineEnd(s[p])) {
          refuse(name + ":" + std::to_string(line) + ": text after the closing quote of a cell");
        }
      } else {
        const std::size_t from = p;
        while (p < s.size() && s[p] != sep && !isLineEnd(s[p])) ++p;
        cells.append(s, from, p - from);
      }
      table.cellEnd.push_back(static_cast<std::uint32_t>(cells.size()));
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
    table.recordEnd.push_back(static_cast<std::uint32_t>(table.cellEnd.size()));
  }
  return table;
}

std::string_view cellOf(const CsvTable& t, std::size_t r, std::size_t c) {
  const std::size_t index = (r == 0 ? 0 : t.recordEnd[r - 1]) + c;
  const std::size_t from = index == 0 ? 0 : t.cellEnd[index - 1];
  return std::string_view(t.text).substr(from, t.cellEnd[index] - from);
}

bool blankRecord(const CsvTable& t, std::size_t r) {
  for (std::size_t c = 0; c < cellCount(t, r); ++c) {
    if (cellOf(t, r, c).find_first_not_of(' ') != std::string_view::npos) return false;
  }
  return true;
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
