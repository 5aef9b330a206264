// CSV text as spreadsheets save it: the record reader and the cell quoting of the writer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The records of a CSV text and the separator they were read with, held as
// tables of offsets into one text, so that a sheet of many short cells takes
// a few bytes a cell: record r holds the cells from cellEnd[recordEnd[r - 1]]
// (0 for the first) to cellEnd[recordEnd[r] - 1], each ending at its cellEnd
// in `text`, and starts on line recordLine[r] (counted from 1).
struct CsvTable {
  char separator = ',';
  std::string text;                      // the cells' characters, one after another
  std::vector<std::uint32_t> cellEnd;    // where each cell ends in text
  std::vector<std::uint32_t> recordEnd;  // where each record's cells end in cellEnd
  std::vector<std::uint32_t> recordLine;
};

inline std::size_t recordCount(const CsvTable& t) { return t.recordEnd.size(); }
inline long recordLine(const CsvTable& t, std::size_t r) { return t.recordLine[r]; }
inline std::size_t cellCount(const CsvTable& t, std::size_t r) {
  return t.recordEnd[r] - (r == 0 ? 0 : t.recordEnd[r - 1]);
}
// Cell c of record r.
std::string_view cellOf(const CsvTable& t, std::size_t r, std::size_t c);
// True when every cell of record r is empty or blanks.
bool blankRecord(const CsvTable& t, std::size_t r);

// Reads a CSV text: cells separated by commas or semicolons (whichever the
// first record holds more of outside quotes), records ended by CR LF, LF or
// CR, a UTF-8 byte-order mark at the start skipped. A cell that starts with a
// double quote runs to the closing quote, with "" for a quote and separators
// and line ends kept. Cells are kept as written, blanks included. An unclosed
// quote or text after a closing quote is a TableError naming `name` and the line,
// and so is a text in UTF-16 or in another encoding that is not UTF-8, or one
// of 4 GB or more.
CsvTable readCsv(const std::string& text, const std::string& name);

// A cell as written to a CSV text: quoted, with its quotes doubled, when it
// holds a comma, a semicolon, a double quote or a line end, or starts with a
// blank (which a reader might otherwise drop).
std::string csvCell(const std::string& cell);

// A text as a sheet's cell holds it, so that a spreadsheet shows it as text
// and reads no formula or number from it: with an apostrophe before it when
// its first character other than a blank is one a spreadsheet starts a formula
// or a signed number with (= + - @, a tab, a CR) or is an apostrophe itself.
std::string textCell(const std::string& text);

// The text a cell holds: the cell without the apostrophe textCell puts
// before such a text (one that starts the cell and is followed, after any
// blanks, by one of those characters); any other cell as it is.
std::string cellText(const std::string& cell);

// The cells joined with commas and ended with CR LF.
std::string csvLine(const std::vector<std::string>& cells);
