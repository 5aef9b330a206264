// Tests of the column table: captions, keys, colour and line-type digits.
#include "model/column_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/fault.h"
#include "io/files.h"
#include "support/fault_of.h"
#include "support/test_support.h"

namespace {

// A column-table line: the marker, then each field in its 7 characters and a
// separator blank.
std::string tableLine(const std::string& marker, const std::vector<std::string>& fields) {
  std::string line = marker;
  for (const std::string& f : fields) line += f + std::string(7 - f.size(), ' ') + " ";
  return line;
}

// A digit line: character k of `digits` in the sixth position of column k (8k - 1).
std::string digitLine(const std::string& marker, const std::string& digits) {
  std::string line = marker;
  for (char d : digits) line += std::string(5, ' ') + d + "  ";
  return line;
}

// The eight lines of a column table followed by one station row.
std::vector<std::string> tableLines(const std::string& caption1, const std::string& caption2,
                                    const std::string& caption3, const std::string& keys,
                                    const std::string& colours, const std::string& types) {
  return {"COLUMNS", caption1, caption2, caption3, "KEYS", keys, colours, types,
          "SK0           0   50.30"};
}

ColumnTable readTableOf(const std::vector<std::string>& lines, float rowCount,
                        TextReader& reader) {
  writeFile("road.dat", crlf(lines));
  openReader(reader, "road.dat");
  return readColumnTable(reader, rowCount);
}

TEST(ReadColumnTable, CaptionsKeysColoursAndLinetypes) {
  TempFolder folder;
  TextReader reader;
  ColumnTable t = readTableOf(
      tableLines(tableLine("C", {"STATION", "DIST.", "GROUND"}),
                 tableLine("C", {"NAME", "(m)", "LEVEL"}), tableLine("C", {"", "", "(m)"}),
                 tableLine("K", {"chain", "DIST", "ground", "line"}) + "|",
                 digitLine("P", "7321"), digitLine("T", "0593")),
      3, reader);
  ASSERT_EQ(t.columns.size(), 5u);
  const ColumnDef expected[] = {
      {"", "", "", "", 0, ""},
      {"STATION", "NAME   ", "       ", "chain  ", 7, "continuous"},
      {"DIST.  ", "(m)    ", "       ", "DIST   ", 3, "dashed"},
      // The last caption of each line is cut short where the line ends.
      {"GROUND", "LEVEL", "(m)", "ground ", 2, "dot"},
      // The column after the table rows has no captions.
      {"", "", "", "line   ", 1, "phantom"},
  };
  for (std::size_t k = 1; k < 5; ++k) {
    SCOPED_TRACE("column " + std::to_string(k));
    EXPECT_EQ(t.columns[k].captionLine1, expected[k].captionLine1);
    EXPECT_EQ(t.columns[k].captionLine2, expected[k].captionLine2);
    EXPECT_EQ(t.columns[k].captionLine3, expected[k].captionLine3);
    EXPECT_EQ(t.columns[k].columnKey, expected[k].columnKey);
    EXPECT_EQ(t.columns[k].columnColor, expected[k].columnColor);
    EXPECT_EQ(t.columns[k].columnLinetype, expected[k].columnLinetype);
  }
  EXPECT_EQ(t.chainColumn, 1);
  EXPECT_EQ(t.distColumn, 2);
  EXPECT_EQ(t.groundColumn, 3);
  EXPECT_EQ(t.sdistColumn, 0);
  // Exactly eight lines are taken: the first station row comes next.
  EXPECT_EQ(readLine(reader), "SK0           0   50.30");
}

struct KeyCase {
  const char* keys;  // line 20
  float rowCount;
  float distColumn;
  float groundColumn;
  float sdistColumn;
  float chainColumn;
};

TEST(ReadColumnTable, KeyIndices) {
  const KeyCase cases[] = {
      // Last on the line, the key loses its trailing blanks and matches nothing.
      {"Kground  dist", 1, 0, 1, 0, 0},
      // Recognised when the line goes on after the key's seventh position.
      {"Kground  dist   |", 1, 2, 1, 0, 0},
      {"KGROUND  DIST   X", 1, 2, 1, 0, 0},
      // The highest column wins; mixed case matches nothing.
      {"Kground  dist    GROUND  DIST    Ground  Dist   |", 5, 4, 3, 0, 0},
      {"Ksdist   chain   SDIST   CHAIN   sDist   Chain  |", 5, 0, 0, 3, 4},
      {"Kdist    dist   ", 1, 1, 0, 0, 0},
      {"K                dist    |", 2, 3, 0, 0, 0},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.keys);
    TempFolder folder;
    TextReader reader;
    ColumnTable t = readTableOf(tableLines("C", "C", "C", c.keys, "P", "T"), c.rowCount, reader);
    EXPECT_EQ(t.distColumn, c.distColumn);
    EXPECT_EQ(t.groundColumn, c.groundColumn);
    EXPECT_EQ(t.sdistColumn, c.sdistColumn);
    EXPECT_EQ(t.chainColumn, c.chainColumn);
  }
}

TEST(ReadColumnTable, KeyCutShortAtTheLineEnd) {
  TempFolder folder;
  TextReader reader;
  ColumnTable t = readTableOf(tableLines("C", "C", "C", "Kground  dist", "P", "T"), 1, reader);
  EXPECT_EQ(t.columns[1].columnKey, "ground ");
  EXPECT_EQ(t.columns[2].columnKey, "dist");
}

TEST(ReadColumnTable, ColourAndLinetypeDigits) {
  // Columns 1-10 the digits 0-9, column 11 a blank, column 12 a letter,
  // column 13 past the end of the line.
  TempFolder folder;
  TextReader reader;
  ColumnTable t = readTableOf(tableLines("C", "C", "C", "K", digitLine("P", "0123456789 x"),
                                         digitLine("T", "0123456789 x")),
                              12, reader);
  ASSERT_EQ(t.columns.size(), 14u);
  const char* const linetypes[] = {"continuous", "dashdotx2",  "dot",        "phantom",
                                   "phantomx2",  "dashed",     "dashedx2",   "center",
                                   "centerx2",   "dot",        "continuous", "continuous",
                                   "continuous"};
  const float colours[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0};
  for (std::size_t k = 1; k <= 13; ++k) {
    SCOPED_TRACE("column " + std::to_string(k));
    EXPECT_EQ(t.columns[k].columnColor, colours[k - 1]);
    EXPECT_EQ(t.columns[k].columnLinetype, linetypes[k - 1]);
  }
}

TEST(ReadColumnTable, RowCountZeroReadsOnlyColumnOne) {
  TempFolder folder;
  TextReader reader;
  ColumnTable t = readTableOf(tableLines("CSTATION", "CNAME", "C(m)", "Kdist   |",
                                         digitLine("P", "3"), digitLine("T", "5")),
                              0, reader);
  ASSERT_EQ(t.columns.size(), 2u);
  EXPECT_EQ(t.columns[1].captionLine1, "");
  EXPECT_EQ(t.columns[1].captionLine2, "");
  EXPECT_EQ(t.columns[1].captionLine3, "");
  EXPECT_EQ(t.columns[1].columnKey, "dist   ");
  EXPECT_EQ(t.distColumn, 1);
  EXPECT_EQ(t.columns[1].columnColor, 3);
  EXPECT_EQ(t.columns[1].columnLinetype, "dashed");
  EXPECT_EQ(readLine(reader), "SK0           0   50.30");
}

TEST(ReadColumnTable, BlankCaptionFieldAtTheLineEndIsEmpty) {
  TempFolder folder;
  TextReader reader;
  ColumnTable t = readTableOf(tableLines(tableLine("C", {"LEVEL", ""}),
                                         tableLine("C", {"", "(m)"}), "C", "K", "P", "T"),
                              2, reader);
  EXPECT_EQ(t.columns[1].captionLine1, "LEVEL");
  EXPECT_EQ(t.columns[2].captionLine1, "");
  EXPECT_EQ(t.columns[1].captionLine2, "       ");  // inside the line: seven blanks
  EXPECT_EQ(t.columns[2].captionLine2, "(m)");
}

TEST(ReadColumnTable, FileEndingBeforeLine22) {
  TempFolder folder;
  std::vector<std::string> lines = tableLines("C", "C", "C", "Kdist   |", "P", "T");
  lines.resize(7);
  TextReader reader;
  const Fault fault = faultOf([&] { readTableOf(lines, 1, reader); });
  EXPECT_EQ(fault.message, "Input past end of file");
}

}  // namespace
