// End-to-end runs of lsection-table: round trips through CSV, refusals and warnings.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "plumbing/shown_text.h"
#include "support/program_runner.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

RunResult table(const std::string& arguments) { return runCommand("'" TABLE_EXE "' " + arguments); }

// The script lsection writes for a data file in the current folder.
std::string scriptOf(const std::string& data) {
  const RunResult result = runProgram(data + "\nx\n");
  EXPECT_EQ(result.status, 0) << data << ": " << result.errors;
  std::string script = readFile("x.scr");
  EXPECT_FALSE(script.empty()) << data;
  fs::remove("x.scr");
  return script;
}

void copyIn(const fs::path& from) { fs::copy_file(from, from.filename()); }

const fs::path kData = TABLE_DATA;
const fs::path kExamples = LSECTION_EXAMPLES;

// A sheet of the small template: its header row and the given rows, CR LF ends.
std::string sheet(const std::vector<std::string>& rows) {
  std::vector<std::string> lines = {
      "chainage,STATION [chain],DIST. (m) [dist],GROUND (m) [ground],DITCH (m) [line],"
      "REMARK [remark]"};
  lines.insert(lines.end(), rows.begin(), rows.end());
  return crlf(lines);
}

// The five stations of small.dat, 100 m on two sheets of 50 m, as export
// writes them: the names that start with a plus behind an apostrophe.
std::vector<std::string> smallRows() {
  return {"0,N0,0.0,100.40,,", "20,'+20.00,20.0,100.56,99.50,PIPE", "50,N1,30.0,101.00,99.60,",
          "75.5,'+25.50,25.5,101.20,,", "100,N2,24.5,101.50,,END OF ROAD"};
}

TEST(TableRoundTrip, RoadExampleGivesTheSameScriptAndTheCommittedSheet) {
  TempFolder folder;
  copyIn(kExamples / "road.dat");
  ASSERT_EQ(table("export road.dat road.csv").status, 0);
  EXPECT_EQ(readFile("road.csv"), readFile((kExamples / "road.csv").string()))
      << "examples/road.csv is not the export of examples/road.dat: regenerate it";
  const RunResult imported = table("import road.dat road.csv new.dat");
  ASSERT_EQ(imported.status, 0) << imported.errors;
  EXPECT_EQ(imported.errors, "");
  EXPECT_EQ(scriptOf("new.dat"), scriptOf("road.dat"));
}

TEST(TableRoundTrip, SpreadsheetSheetGivesTheDataFileWrittenByHandAndComesBackTheSame) {
  // BOM, semicolons, CR LF, quoted cells (a semicolon, doubled quotes, a line
  // end in a heading), decimal commas, distances left to the chainages, the
  // empty columns and row a spreadsheet adds; a comma and a leading quote in
  // remarks, which the data file holds as ordinary characters.
  TempFolder folder;
  copyIn(kData / "small.dat");
  copyIn(kData / "spreadsheet.csv");
  const RunResult imported = table("import small.dat spreadsheet.csv new.dat");
  ASSERT_EQ(imported.status, 0) << imported.errors;
  EXPECT_EQ(imported.output, "new.dat: 5 stations, route length 100\n");
  EXPECT_EQ(readFile("new.dat"), readFile((kData / "spreadsheet.dat").string()));

  ASSERT_EQ(table("export new.dat again.csv").status, 0);
  ASSERT_EQ(table("import new.dat again.csv again.dat").status, 0);
  EXPECT_EQ(readFile("again.dat"), readFile("new.dat"));
  scriptOf("new.dat");  // and lsection draws it
}

TEST(TableRoundTrip, TextsASpreadsheetWouldChangeComeBackAsTheyWereAndDrawTheSameScript) {
  // Remarks a spreadsheet would run as formulas, names it would read as
  // signed numbers, a remark and a name with leading blanks, a remark that
  // starts with an apostrophe of its own.
  TempFolder folder;
  copyIn(kData / "texts.dat");
  ASSERT_EQ(table("export texts.dat texts.csv").status, 0);
  EXPECT_EQ(readFile("texts.csv"),
            crlf({"chainage,STATION [chain],DIST. (m) [dist],GROUND (m) [ground],DITCH (m) [line],"
                  "REMARK [remark]",
                  "0,N0,0.0,100.40,,\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\"",
                  "20,'+20.00,20.0,100.56,99.50,\"   PIPE\"",
                  "50,\" N1\",30.0,101.00,99.60,'@SUM(1)",
                  "75.5,'-25.50,25.5,101.20,,'-2+3",
                  "100,N2,24.5,101.50,,''OLD FORD"}));
  const RunResult imported = table("import texts.dat texts.csv new.dat");
  ASSERT_EQ(imported.status, 0) << imported.errors;
  EXPECT_EQ(readFile("new.dat"), readFile("texts.dat"));
  EXPECT_EQ(scriptOf("new.dat"), scriptOf("texts.dat"));
}

struct Refusal {
  const char* shows;
  std::string csv;
  std::string message;
};

std::ostream& operator<<(std::ostream& out, const Refusal& c) { return out << c.shows; }

// The sheet of small.dat with one station row changed.
std::string smallWith(std::size_t row, const std::string& text) {
  std::vector<std::string> rows = smallRows();
  rows[row] = text;
  return sheet(rows);
}

// A route of 125 stations 800 m apart after the first: its running chainage
// reaches 100000 at the last one, line 127.
std::string longRoute() {
  std::vector<std::string> rows = {"0,N0,0.0,100.40,,"};
  for (int i = 1; i <= 125; ++i) rows.push_back(",N" + std::to_string(i) + ",800,100,,");
  return sheet(rows);
}

class TableRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(TableRefusal, NamesLineAndColumnAndWritesNothing) {
  const Refusal& c = GetParam();
  TempFolder folder;
  copyIn(kData / "small.dat");
  writeFile("s.csv", c.csv);
  const RunResult result = table("import small.dat s.csv new.dat");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.errors, "lsection-table: " + c.message + "; nothing written\n");
  EXPECT_FALSE(fs::exists("new.dat"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TableRefusal,
    ::testing::Values(
        Refusal{
            "a text wider than its field", smallWith(1, "20,+20.00AB,20.0,100.56,99.50,PIPE"),
            "s.csv:3: column 2 (chain): \"+20.00AB\" is 8 characters, wider than its field of 7"},
        Refusal{
            "a number wider than its field", smallWith(1, "20,+20.00,20.0,100.5600,99.50,"),
            "s.csv:3: column 4 (ground): \"100.5600\" is 8 characters, wider than its field of 7"},
        Refusal{"a remark wider than its 21 characters",
                smallWith(4, "100,N2,24.5,101.50,,PIPE CULVERT DIA 12000"),
                "s.csv:6: column 6 (remark): \"PIPE CULVERT DIA 12000\" is 22 characters, wider "
                "than its field of 21"},
        Refusal{"a distance computed from the chainages that does not fit",
                smallWith(1, "20.123456,+20.00,,100.56,99.50,"),
                "s.csv:3: column 3 (dist): the distance 20.123456 from the chainages 0 and "
                "20.123456 is wider than its field of 7"},
        Refusal{"a ground level that fits its field but not lsection's working file",
                smallWith(1, "20,+20.00,20.0,10000.5,99.50,PIPE"),
                "s.csv:3: column 4 (ground): the ground level 10000.5 is outside the range "
                "-999.99 to 9999.99 that lsection can write to its working file data2.kil"},
        Refusal{"a ground level below the working file's range",
                smallWith(1, "20,+20.00,20.0,-1000,99.50,PIPE"),
                "s.csv:3: column 4 (ground): the ground level -1000 is outside the range "
                "-999.99 to 9999.99 that lsection can write to its working file data2.kil"},
        Refusal{"a distance beyond the working file's range",
                smallWith(1, "20,+20.00,1000.0,100.56,99.50,PIPE"),
                "s.csv:3: column 3 (dist): the distance 1000.0 is outside the range -99.9 to "
                "999.9 that lsection can write to its working file data2.kil; split the "
                "interval with an intermediate station"},
        Refusal{"a running chainage beyond the working file's range", longRoute(),
                "s.csv:127: column 3 (dist): the chainage 100000 is outside the range -9999.9 "
                "to 99999.9 that lsection can write to its working file data2.kil"},
        Refusal{"a letter O in a level", smallWith(2, "50,N1,30.0,1O1.00,99.60,"),
                "s.csv:4: column 4 (ground): \"1O1.00\" is not a number"},
        // Regression: the whole cell was quoted, 52 MB for one cell.
        Refusal{"a long cell that is not a number",
                smallWith(2, "50,N1,30.0," + std::string(100000, 'x') + ",99.60,"),
                "s.csv:4: column 4 (ground): \"" + std::string(37, 'x') + "...\" is not a number"},
        Refusal{"a decimal comma in a comma-separated sheet",
                smallWith(2, "50,N1,30.0,\"101,00\",99.60,"),
                "s.csv:4: column 4 (ground): \"101,00\" is not a number"},
        Refusal{"a character outside printable ASCII",
                smallWith(1, "20,+20.00,20.0,100.56,99.50,PIPE \xC3\x98"),
                "s.csv:3: column 6 (remark): the text \"PIPE \xC3\x98\" holds the byte 0xC3, "
                "outside printable ASCII, which a data file cannot hold"},
        Refusal{
            "a chainage that misses the route length",
            smallWith(4, "100,N2,24.4,101.50,,END OF ROAD"),
            "s.csv:6: column 3 (dist): the running chainage ends at 99.9 and never comes within "
            "0.05 of the route length 100 of small.dat; correct the distances, or take the last "
            "chainage "
            "as the route length with --route-length"},
        Refusal{"a chainage that reaches the route length before the last row",
                smallWith(3, "100,+25.50,50.0,101.20,,"),
                "s.csv:5: column 3 (dist): the running chainage reaches the route length 100 "
                "here, before the last row (line 6); lsection would stop reading at this row"},
        // Regression: these ended the program with an abort.
        Refusal{"a distance beyond the single range", smallWith(1, "20,+20.00,1e39,100.56,99.50,"),
                "Overflow (value beyond the single range)"},
        Refusal{"a ground level beyond the single range",
                smallWith(1, "20,+20.00,20.0,1e39,99.50,"), "Overflow (value beyond the single range)"},
        Refusal{"values past the header's columns", smallWith(0, "0,N0,0.0,100.40,,,EXTRA"),
                "s.csv:2: the row has values in 7 columns, the header row names 6"},
        Refusal{"a header row with columns too few",
                crlf({"chainage,STATION [chain],DIST. (m) [dist],GROUND (m) [ground]"}) +
                    crlf(smallRows()),
                "s.csv:1: the header row has 4 columns, but the station rows of small.dat have 5 "
                "fields: the sheet needs 5 columns, or 6 with the chainage first"}));

// Export refuses a field that import would refuse, naming the data file's line
// and the column, so that every sheet it writes comes back.
TEST(TableExport, RefusesAFieldTheSheetCouldNotBringBack) {
  const struct {
    const char* shows;
    const char* from;
    const char* to;
    std::string message;
  } cases[] = {
      {"a Latin-1 remark", "PIPE   ", "PIPE \xD8 ",
       "small.dat:24: column 5 (remark): the text \"PIPE \xD8\" holds the byte 0xD8, outside "
       "printable ASCII"},
      {"a tab in a name", "S+20.00", "S+20\t00",
       "small.dat:24: column 1 (chain): the text \"+20\t00\" holds a tab"},
      {"a letter O in a level", "100.56", "1O0.56",
       "small.dat:24: column 3 (ground): \"1O0.56\" is not a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shows);
    TempFolder folder;
    std::string data = readFile((kData / "small.dat").string());
    const std::size_t at = data.find(c.from);
    ASSERT_NE(at, std::string::npos);
    data.replace(at, std::string(c.from).size(), c.to);
    writeFile("small.dat", data);
    const RunResult result = table("export small.dat out.csv");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.errors, "lsection-table: " + shownText(c.message) +
                                 ", which the sheet could not bring back; correct it in the data "
                                 "file; nothing written\n");
    EXPECT_FALSE(fs::exists("out.csv"));
  }
}

// A sheet is read in a few bytes a cell: 20 MB of empty cells (a row of
// commas, and as many short lines) are read within ten times the file's size
// plus 100 MB of address space. Regression: 20 MB of commas took 1.7 GB.
TEST(TableImport, ReadsASheetOfManyCellsInBoundedMemory) {
  const std::size_t bytes = 20u << 20;
  const struct {
    const char* shows;
    std::string sheet;
    int status;
  } cases[] = {
      {"a row of commas", sheet({"0,N0,0.0,100.40,," + std::string(bytes, ','), "20,+20.00,20.0,100.56,99.50,PIPE",
                                 "50,N1,30.0,101.00,99.60,", "75.5,+25.50,25.5,101.20,,",
                                 "100,N2,24.5,101.50,,END OF ROAD"}),
       0},
      {"lines of one comma", sheet(smallRows()) + [&] {
         std::string lines;
         for (std::size_t i = 0; i < bytes / 3; ++i) lines += ",\r\n";
         return lines;
       }(),
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shows);
    TempFolder folder;
    copyIn(kData / "small.dat");
    writeFile("s.csv", c.sheet);
    const RunResult result = runCommand("ulimit -v " + std::to_string((10 * (bytes >> 10)) + (100 << 10)) +
                                        "; '" TABLE_EXE "' import small.dat s.csv new.dat");
    EXPECT_EQ(result.status, c.status) << result.errors;
  }
}

TEST(TableRefusal, ColumnsOutOfTheTemplatesOrder) {
  TempFolder folder;
  copyIn(kData / "small.dat");
  std::string csv = sheet(smallRows());
  csv.replace(csv.find("DIST. (m) [dist],GROUND (m) [ground]"), 36,
              "GROUND (m) [ground],DIST. (m) [dist]");
  writeFile("s.csv", csv);
  const RunResult result = table("import small.dat s.csv new.dat");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.errors,
            "lsection-table: s.csv:1: column 3 (GROUND (m) [ground]): the column is keyed ground, "
            "but field 2 of the station rows of small.dat is DIST. (m) [dist]; nothing written\n");
  EXPECT_FALSE(fs::exists("new.dat"));
}

TEST(TableImport, WarnsOfASheetBreakWithoutAStationAndWritesTheFile) {
  TempFolder folder;
  copyIn(kData / "small.dat");
  writeFile("s.csv", sheet({"0,N0,0.0,100.40,,", "20,+20.00,20.0,100.56,,", "45,+45.00,25.0,101,,",
                            "75.5,+25.50,30.5,101.20,,", "100,N2,24.5,101.50,,"}));
  const RunResult result = table("import small.dat s.csv new.dat");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.errors,
            "lsection-table: s.csv: no station at the sheet break 50.0 (nearest: 45.0 at line 4, "
            "75.5 at line 5); the stations after it are drawn past the right edge of sheet 1\n");
  EXPECT_TRUE(fs::exists("new.dat"));
}

TEST(TableImport, RouteLengthOptionTakesTheLastChainage) {
  // A template whose route length is wrong: export keeps every row and says
  // so; import with --route-length mends the header.
  TempFolder folder;
  std::string templ = readFile((kData / "small.dat").string());
  templ.replace(templ.find("ROUTELEN:        100"), 20, "ROUTELEN:         99");
  writeFile("wrong.dat", templ);
  const RunResult exported = table("export wrong.dat s.csv");
  EXPECT_EQ(exported.status, 0);
  EXPECT_EQ(exported.errors,
            "lsection-table: wrong.dat: the running chainage reaches 100 but never comes within "
            "0.05 of the route length 99; all 5 rows are in the sheet\n");
  EXPECT_EQ(readFile("s.csv"), sheet(smallRows()));

  EXPECT_EQ(table("import wrong.dat s.csv new.dat").status, 1);
  const RunResult imported = table("import --route-length wrong.dat s.csv new.dat");
  ASSERT_EQ(imported.status, 0) << imported.errors;
  EXPECT_EQ(imported.output, "new.dat: 5 stations, route length 100\n");
  EXPECT_EQ(readFile("new.dat"), readFile((kData / "small.dat").string()));
}

TEST(TableCommandLine, RefusesWrongCommandsAndFilesItWouldOverwrite) {
  TempFolder folder;
  copyIn(kData / "small.dat");
  EXPECT_EQ(table("").status, 2);
  EXPECT_EQ(table("export small.dat").status, 2);
  EXPECT_EQ(table("import small.dat a.csv").status, 2);
  EXPECT_EQ(table("export --bogus small.dat a.csv").status, 2);
  EXPECT_EQ(table("--help").status, 0);

  const std::string before = readFile("small.dat");
  const RunResult same = table("export small.dat ./small.dat");
  EXPECT_EQ(same.status, 1);
  EXPECT_EQ(same.errors,
            "lsection-table: ./small.dat: is also read by this command; name another file to "
            "write; nothing written\n");
  EXPECT_EQ(readFile("small.dat"), before);

  const RunResult missing = table("export none.dat a.csv");
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.errors.find("none.dat"), std::string::npos) << missing.errors;
  EXPECT_FALSE(fs::exists("a.csv"));
}

}  // namespace
