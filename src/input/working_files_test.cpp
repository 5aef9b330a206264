// Tests of the working-file lines: each line as written and its fields as read back.
#include "input/working_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "context/run_context.h"
#include "support/test_support.h"
#include "text/fault.h"
#include "text/files.h"
#include "text/texts.h"

namespace {

// Writes the lines to `name` and opens it for reading.
void openLines(TextReader& reader, const char* name, const std::vector<std::string>& lines) {
  writeFile(name, crlf(lines));
  openReader(reader, name);
}

TEST(WorkingFiles, Data2FieldsAsWrittenAndRead) {
  TempFolder folder;
  // distance 3-7, chainage 10-16, level 19-25.
  const std::string line = data2Line("-20.0", "    0.0", "-999.99");
  EXPECT_EQ(line, "N -20.0      0.0  -999.99");
  TextReader data2;
  openLines(data2, kData2File, {line, data2Line(" 20.0", "99999.9", "9999.99")});
  const Data2Record first = readData2Line(data2);
  EXPECT_EQ(first.distance(), -20);
  EXPECT_EQ(first.chainage(), 0);
  EXPECT_EQ(first.chainageText(), "     0.0 ");
  EXPECT_EQ(first.lineChainage(), 0);
  EXPECT_EQ(first.level(), -999.99f);
  // The widest values still stand in their own fields.
  const Data2Record widest = readData2Line(data2);
  EXPECT_EQ(widest.distance(), 20);
  EXPECT_EQ(widest.chainage(), 99999.9f);
  EXPECT_EQ(widest.chainageText(), " 99999.9 ");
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

  TextReader grad;
  openLines(grad, kGradFile, {gradLine(98), gradLine(98, -45)});
  const GradRecord same = readGradLine(grad);
  EXPECT_EQ(same.datum(), 98);
  EXPECT_EQ(same.newDatumText(), "       ");
  EXPECT_EQ(readGradLine(grad).newDatumText(), "    -45");

  TextReader grah;
  openLines(grah, kGrahFile, {grahLine(98, "-45"), grahLine(98, "       ")});
  const GrahRecord changed = readGrahLine(grah);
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
  TextReader lslope;
  openLines(lslope, kLslopeFile, lines);
  EXPECT_EQ(readLslopeLine(lslope).levelText(), "        ");
  const LslopeRecord level = readLslopeLine(lslope);
  EXPECT_EQ(level.chainage(), 120);
  EXPECT_EQ(level.levelText(), "  101.25");
  EXPECT_EQ(readLslopeLine(lslope).chainage(), 0);

  EXPECT_EQ(sslopLine(250), "    250");
  TextReader sslop;
  openLines(sslop, kSslopFile, {sslopLine(1234567), sslopLine(1)});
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

// What a pass writes through the run is read back from memory by the passes
// after it, field for field as from the file: a field that does not read
// stops the run each time it is asked for, a file written again is read
// anew, and a file changed on disk is read from disk.
TEST(WorkingFiles, KeptFilesReadAsTheFilesOnDisk) {
  TempFolder folder;
  RunContext ctx;
  ScriptWriter grah;
  createWorkingFile(ctx, grah, kGrahFile);
  writeLine(grah, grahLine(98, "    -45"));
  writeLine(grah, "N   1E39        N");
  closeWorkingFile(ctx, grah);
  EXPECT_EQ(readFile(kGrahFile), "N     98     -45N\r\nN   1E39        N\r\n");

  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    TextReader reader;
    openWorkingFile(ctx, reader, kGrahFile);
    EXPECT_NE(reader.kept, nullptr);
    const GrahRecord first = readGrahLine(reader);
    EXPECT_EQ(first.datum(), 98);
    EXPECT_EQ(first.newDatum(), -45);
    const GrahRecord tooLarge = readGrahLine(reader);
    EXPECT_EQ(tooLarge.newDatum(), 0);
    EXPECT_THROW(tooLarge.datum(), Fault);
    EXPECT_THROW(readGrahLine(reader), Fault);
  }

  TextReader before;
  openWorkingFile(ctx, before, kGrahFile);
  createWorkingFile(ctx, grah, kGrahFile);
  writeLine(grah, grahLine(7, "       "));
  closeWorkingFile(ctx, grah);
  EXPECT_EQ(readGrahLine(before).datum(), 98);  // a reader keeps the text it opened
  TextReader after;
  openWorkingFile(ctx, after, kGrahFile);
  EXPECT_EQ(readGrahLine(after).datum(), 7);

  writeFile(kGrahFile, crlf({grahLine(12345, "       "), grahLine(6, "       ")}));
  TextReader changed;
  openWorkingFile(ctx, changed, kGrahFile);
  EXPECT_EQ(changed.kept, nullptr);
  EXPECT_EQ(readGrahLine(changed).datum(), 12345);
}

}  // namespace
