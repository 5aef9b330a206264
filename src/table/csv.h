// CSV text as spreadsheets save it: the record reader and the cell quoting of the writer.
#pragma once

#include <string>
#include <vector>

// One record of a CSV text and the line it starts on (counted from 1).
struct CsvRecord {
  long line = 0;
  std::vector<std::string> cells;
};

// The records of a CSV text and the separator they were read with.
struct CsvTable {
  char separator = ',';
  std::vector<CsvRecord> records;
};

// Reads a CSV text: cells separated by commas or semicolons (whichever the
// first record holds more of outside quotes), records ended by CR LF, LF or
// CR, a UTF-8 byte-order mark at the start skipped. A cell that starts with a
// double quote runs to the closing quote, with "" for a quote and separators
// and line ends kept. Cells are kept as written, blanks included. An unclosed
// quote or text after a closing quote is a TableError naming `name` and the line,
// and so is a text in UTF-16 or in another encoding that is not UTF-8.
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
