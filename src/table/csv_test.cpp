// Tests of the CSV reader and writer: quoting, separators, line ends, byte-order mark.
#include "table/csv.h"

#include <gtest/gtest.h>

#include "table/table_error.h"

namespace {

using Cells = std::vector<std::vector<std::string>>;

// Copies the table into nested vectors through the accessors, so a test can compare it with one
// `==` and a wrong offset shows up as a wrong cell. The strings are owned copies, so the result
// does not depend on `table` staying alive.
Cells cellsOf(const CsvTable& table) {
  Cells cells;
  for (std::size_t r = 0; r < recordCount(table); ++r) {
    cells.emplace_back();
    for (std::size_t c = 0; c < cellCount(table, r); ++c) {
      // `emplace_back` because a `std::string` is built from a `string_view` only explicitly;
      // `push_back` would not compile.
      cells.back().emplace_back(cellOf(table, r, c));
    }
  }
  return cells;
}

// One text and what reading it must give. `lines` holds one entry a record, the line the record
// starts on, so it has as many entries as `cells`.
struct ReadCase {
  const char* shows;
  std::string text;
  char separator;
  Cells cells;
  std::vector<long> lines;
};

// GoogleTest prints a failing parameter through this operator; without it the message would show
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const ReadCase& c) { return out << c.shows; }

class CsvRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(CsvRead, GivesTheCellsAndTheLineOfEachRecord) {
  const ReadCase& c = GetParam();
  const CsvTable table = readCsv(c.text, "t.csv");
  EXPECT_EQ(table.separator, c.separator);
  EXPECT_EQ(cellsOf(table), c.cells);
  std::vector<long> lines;
  for (std::size_t r = 0; r < recordCount(table); ++r) lines.push_back(recordLine(table, r));
  EXPECT_EQ(lines, c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvRead,
    ::testing::Values(
        ReadCase{"plain comma lines, LF and no end at the last", "a,b\n1,2", ',',
                 {{"a", "b"}, {"1", "2"}}, {1, 2}},
        ReadCase{"CR LF, CR and LF ends alike", "a;b\r\n1;2\r3;4\n", ';',
                 {{"a", "b"}, {"1", "2"}, {"3", "4"}}, {1, 2, 3}},
        ReadCase{"byte-order mark skipped, semicolons win over commas",
                 "\xEF\xBB\xBF" "a;b,c;d\r\n", ';', {{"a", "b,c", "d"}}, {1}},
        ReadCase{"quoted cells: separators, doubled quotes, blanks after the quote",
                 "\"x,y\",\"say \"\"hi\"\"\"  ,\"\"\n", ',', {{"x,y", "say \"hi\"", ""}}, {1}},
        ReadCase{"a line end inside quotes stays in the cell and counts as a line",
                 "\"two\r\nlines\",b\r\nnext,c\r\n", ',', {{"two\nlines", "b"}, {"next", "c"}},
                 {1, 3}},
        ReadCase{"as many semicolons as commas: commas", "a;b,c\n", ',', {{"a;b", "c"}}, {1}},
        ReadCase{"separators inside quotes do not count for the choice",
                 "\"a;b;c\",d\n", ',', {{"a;b;c", "d"}}, {1}},
        ReadCase{"empty cells and an empty line", "a,,\n\n,b\n", ',',
                 {{"a", "", ""}, {""}, {"", "b"}}, {1, 2, 3}},
        ReadCase{"blanks around unquoted cells are kept", " a , b \n", ',', {{" a ", " b "}},
                 {1}}));

TEST(CsvRead, RefusesAnUnclosedQuoteTextAfterAClosingQuoteAndOtherEncodings) {
  struct Bad {
    std::string text;
    std::string message;
  };
  // This message names no line, unlike those of the other cases: it refuses the text as a whole.
  const std::string utf16 = "t.csv: is UTF-16 text (it holds zero bytes), not UTF-8; save the sheet "
                            "as CSV UTF-8";
  for (const Bad& bad : {Bad{"a,b\n\"open,\nc\n", "t.csv:2: a quoted cell is never closed"},
                         Bad{"a\n\"x\"y,b\n", "t.csv:2: text after the closing quote of a cell"},
                         Bad{std::string("\xFF\xFE" "a\0,\0b\0", 8), utf16},
                         Bad{std::string("a\0,\0b\0\r\0\n\0", 10), utf16},
                         Bad{"a,b\r\nc,caf\xE9\r\n",
                             "t.csv:2: is not UTF-8 text (the byte 0xE9 is no UTF-8 character; a "
                             "Latin-1 sheet?); save the sheet as CSV UTF-8"}}) {
    SCOPED_TRACE(bad.text);
    try {
      readCsv(bad.text, "t.csv");
      ADD_FAILURE() << "read without an error";
    } catch (const TableError& error) {
      EXPECT_EQ(error.message, bad.message);
    }
  }
}

TEST(CsvWrite, QuotesOnlyCellsThatNeedItAndReadsBackTheSame) {
  // The line end here is a bare LF because a CR LF inside quotes is read back as LF and would not
  // survive the round trip.
  const std::vector<std::string> cells = {"N0",       "",           "a,b",  "x;y",
                                          "say \"hi\"", "two\nlines", "  PIPE"};
  const std::string line = csvLine(cells);
  EXPECT_EQ(line, "N0,,\"a,b\",\"x;y\",\"say \"\"hi\"\"\",\"two\nlines\",\"  PIPE\"\r\n");
  // The braces make one record of the cells, the single line that was written.
  EXPECT_EQ(cellsOf(readCsv(line, "t.csv")), Cells{cells});
}

// Each case is checked both ways, so whatever `textCell` adds, `cellText` must remove exactly,
// including for texts that start with apostrophes of their own.
TEST(TextCell, GuardsWhatASpreadsheetWouldReadAsAFormulaAndCellTextTakesItOffAgain) {
  struct Case {
    std::string text;
    std::string cell;
  };
  for (const Case& c : {
           Case{"=HYPERLINK(\"x\")", "'=HYPERLINK(\"x\")"},
           Case{"+20.00", "'+20.00"},
           Case{"-2+3", "'-2+3"},
           Case{"@SUM(1)", "'@SUM(1)"},
           Case{"\tTAB", "'\tTAB"},
           Case{"\rCR", "'\rCR"},
           Case{"  =1+1", "'  =1+1"},  // blanks before the formula do not hide it
           Case{"'OLD", "''OLD"},      // an apostrophe of the text's own is kept
           Case{"''", "'''"},
           Case{"N0", "N0"},
           Case{"  PIPE", "  PIPE"},
           Case{"20.00", "20.00"},
           Case{"A=B", "A=B"},
           Case{"", ""},
           Case{"   ", "   "},
       }) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(textCell(c.text), c.cell);
    EXPECT_EQ(cellText(c.cell), c.text);
  }
  // Cells typed by hand: an apostrophe before any other text is the text's own.
  EXPECT_EQ(cellText("'OLD"), "'OLD");
  // The blank is skipped and the O after it starts no formula, so the apostrophe stays. In "'-5"
  // the minus sign does, so there it goes.
  EXPECT_EQ(cellText("' OLD"), "' OLD");
  EXPECT_EQ(cellText("'"), "'");
  EXPECT_EQ(cellText("'-5"), "-5");
}

}  // namespace
