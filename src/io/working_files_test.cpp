// Tests of the working-file lines: each line as written and its fields as read back.
#include "io/working_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/fault.h"
#include "base/texts.h"
#include "io/files.h"
#include "model/run_context.h"
#include "support/fault_of.h"
#include "support/test_support.h"

namespace {

using namespace std::string_literals;

// Takes the lines as the whole of working file `name` and starts reading its rows.
template <class Row>
RowReader<Row> openLines(WorkingRows& rows, WorkingFile<Row>& file,
                         const std::vector<std::string>& lines) {
  keepWorkingFile(rows, file.name, crlf(lines));
  return openRows(file);
}

TEST(WorkingFiles, Data2FieldsAsWrittenAndRead) {
  TempFolder folder;
  // distance 3-7, chainage 10-16, level 19-25.
  const std::string line = data2Line("-20.0", "    0.0", "-999.99");
  EXPECT_EQ(line, "N -20.0      0.0  -999.99");
  WorkingRows rows;
  RowReader<Data2Row> data2 =
      openLines(rows, rows.data2, {line, data2Line(" 20.0", "99999.9", "9999.99")});
  const Data2Row& first = readData2Line(data2);
  EXPECT_EQ(first.distance(), -20);
  EXPECT_EQ(first.chainage(), 0);
  EXPECT_EQ(first.chainageText, "     0.0 ");
  EXPECT_EQ(first.lineChainage(), 0);
  EXPECT_EQ(first.level(), -999.99f);
  // The widest values still stand in their own fields.
  const Data2Row& widest = readData2Line(data2);
  EXPECT_EQ(widest.distance(), 20);
  EXPECT_EQ(widest.chainage(), 99999.9f);
  EXPECT_EQ(widest.chainageText, " 99999.9 ");
  EXPECT_EQ(widest.lineChainage(), 99999.9f);
  EXPECT_EQ(widest.level(), 9999.99f);
}

TEST(WorkingFiles, DatumLinesOfGradAndGrah) {
  TempFolder folder;
  EXPECT_EQ(gradLine(98), "N     98        N");
  EXPECT_EQ(gradLine(98, -45), "N     98     -45N");
  // A shorter new datum text is right-aligned in its seven characters.
  EXPECT_EQ(grahLine(98, "-45"), "N     98     -45N");
  EXPECT_EQ(grahLine(98, "       "), "N     98        N");

  WorkingRows rows;
  RowReader<GradRow> grad = openLines(rows, rows.grad, {gradLine(98), gradLine(98, -45)});
  const GradRow& same = readGradLine(grad);
  EXPECT_EQ(same.datum(), 98);
  EXPECT_EQ(same.newDatumText, "       ");
  EXPECT_EQ(readGradLine(grad).newDatumText, "    -45");

  RowReader<GrahRow> grah =
      openLines(rows, rows.grah, {grahLine(98, "-45"), grahLine(98, "       ")});
  const GrahRow& changed = readGrahLine(grah);
  EXPECT_EQ(changed.datum(), 98);
  EXPECT_EQ(changed.newDatum(), -45);
  EXPECT_EQ(readGrahLine(grah).newDatum(), 0);
}

TEST(WorkingFiles, DesignLevelsAndSlopeCodes) {
  TempFolder folder;
  const std::vector<std::string> lines = {lslopeLineWithoutLevel(20), lslopeLine(120, 101.25f),
                                          lslopeLineAfterGrade()};
  EXPECT_EQ(lines, (std::vector<std::string>{"N     20.00         N", "N    120.00  101.25 N",
                                             "N                   N"}));
  WorkingRows rows;
  RowReader<LslopeRow> lslope = openLines(rows, rows.lslope, lines);
  EXPECT_EQ(readLslopeLine(lslope).levelText, "        ");
  const LslopeRow& level = readLslopeLine(lslope);
  EXPECT_EQ(level.chainage(), 120);
  EXPECT_EQ(level.levelText, "  101.25");
  EXPECT_EQ(readLslopeLine(lslope).chainage(), 0);

  EXPECT_EQ(sslopLine(250), "    250");
  RowReader<TextRow> sslop = openLines(rows, rows.sslop, {sslopLine(1234567), sslopLine(1)});
  EXPECT_EQ(readSslopCode(sslop), "1234567");
  EXPECT_EQ(readSslopCode(sslop), "1");
}

TEST(WorkingFiles, RowFieldsAreEightCharactersApart) {
  const std::string row = stationRow({{1, "N12"}, {2, "  100.5"}, {3, "remark text here"}});
  EXPECT_EQ(rowField(row, 1), "N12    ");
  EXPECT_EQ(rowField(row, 2), "  100.5");
  EXPECT_EQ(rowField(row, 3, 16), "remark text here");
  EXPECT_EQ(rowField(row, 1, 1), "N");
  // Positions that are not whole are rounded as a cut rounds them.
  EXPECT_EQ(rowField(row, 1.5f), midText(row, 6, 7));
  EXPECT_EQ(rowField(row, 2, 6.5f), midText(row, 10, 6.5L));
  EXPECT_EQ(rowField(row, 30), "");
}

// What a pass writes through the run is taken as its rows when the file is
// closed, each line as the line reader takes it: a field that does not read
// stops the run each time a pass asks for it, a file written again has new
// rows, and the file on disk, which stays for inspection, is not read again.
TEST(WorkingFiles, ClosedFilesAreReadAsTheirRows) {
  TempFolder folder;
  RunContext ctx;
  ScriptWriter grah;
  createWorkingFile(ctx.files, grah, kGrahFile);
  writeLine(grah, grahLine(98, "    -45"));
  writeLine(grah, "   N   1E39        N");
  closeWorkingFile(ctx.files, grah);
  EXPECT_EQ(readFile(kGrahFile), "N     98     -45N\r\n   N   1E39        N\r\n");

  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    RowReader<GrahRow> reader = openRows(ctx.files.rows.grah);
    const GrahRow& first = readGrahLine(reader);
    EXPECT_EQ(first.datum(), 98);
    EXPECT_EQ(first.newDatum(), -45);
    const GrahRow& tooLarge = readGrahLine(reader);
    EXPECT_EQ(tooLarge.newDatum(), 0);
    EXPECT_EQ(faultOf([&] { tooLarge.datum(); }).message, "Overflow");
    const Fault end = faultOf([&] { readGrahLine(reader); });
    EXPECT_EQ(end.message, "Input past end of file");
    EXPECT_EQ(faultWhere(end), "grah.kil, after line 2");
  }

  createWorkingFile(ctx.files, grah, kGrahFile);
  EXPECT_EQ(faultOf([&] { openRows(ctx.files.rows.grah); }).message, "File not found");
  writeLine(grah, grahLine(7, "       "));
  closeWorkingFile(ctx.files, grah);
  writeFile(kGrahFile, crlf({grahLine(12345, "       ")}));
  RowReader<GrahRow> again = openRows(ctx.files.rows.grah);
  EXPECT_EQ(readGrahLine(again).datum(), 7);
}

struct LineCase {
  const char* name;
  std::string contents;
  std::vector<std::string> lines;
};

// A closed working file's rows are its lines as the line reader takes them
// from the file on disk, to the same end and the same line number at the end.
TEST(WorkingFiles, RowsAreTheLinesTheReaderTakesFromTheFile) {
  const LineCase cases[] = {
      {"CR LF lines with blanks", "N  20.0     45.0  \r\n  12\r\n\r\n", {"N  20.0     45.0", "12", ""}},
      {"line ends mixed", "a\r\nb\nc\rd\n\re\r\n", {"a", "b", "c", "d", "", "e"}},
      {"only line feeds", "one\ntwo\n\n", {"one", "two", ""}},
      {"a lone carriage return at the end", "one\r", {"one"}},
      {"blank line", "first\r\n   \r\nthird\r\n", {"first", "", "third"}},
      {"a tab inside a line", "a\tb \r\n", {"a\tb"}},
      {"a tab at the start", "one\r\n\tabc\r\n", {"one", "abc"}},
      {"blanks, then a tab", "one\r\n  \tabc\r\n", {"one", "abc"}},
      {"characters 0", "a\0b\r\nc\r\n"s, {"ab", "c"}},
      {"a character 0 late in a long line", "first line\r\nN 12345678 9\0 end\r\n"s,
       {"first line", "N 12345678 9 end"}},
      {"control characters and high ones", "\x01 a\x0b\x0c\xe9\x80 b\r\n", {"\x01 a\x0b\x0c\xe9\x80 b"}},
      {"last line without a line end", "one\r\nlast", {"one", "last"}},
      {"only blanks after the last line", "one\r\n   ", {"one"}},
      {"empty", "", {}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    RunContext ctx;
    ScriptWriter writer;
    createWorkingFile(ctx.files, writer, kData1File);
    writePart(writer, c.contents);
    closeWorkingFile(ctx.files, writer);
    EXPECT_EQ(readFile(kData1File), c.contents);
    TextReader fromDisk;
    openReader(fromDisk, kData1File);
    RowReader<TextRow> rows = openRows(ctx.files.rows.data1);
    for (const std::string& line : c.lines) {
      EXPECT_EQ(readData1Row(rows), line);
      EXPECT_EQ(readLine(fromDisk), line);
    }
    const Fault end = faultOf([&] { readData1Row(rows); });
    EXPECT_EQ(end.message, "Input past end of file");
    EXPECT_EQ(faultWhere(end), faultWhere(faultOf([&] { readLine(fromDisk); })));
  }
}

}  // namespace
