// Tests of the 14 header lines: field positions, the title and the row spans.
#include "model/header.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/fault.h"
#include "io/files.h"
#include "support/fault_of.h"
#include "support/test_support.h"

namespace {

// s padded with blanks to `width` characters.
std::string field(const std::string& s, std::size_t width) {
  // A longer s comes back whole, not cut, and would push the fields after it to the right. The
  // comparison keeps the unsigned subtraction from wrapping round.
  return s + std::string(s.size() < width ? width - s.size() : 0, ' ');
}

// A header line: label 1-10, field A 11-20, label 21-30, field B from 31.
std::string headerLine(const std::string& label, const std::string& a,
                       const std::string& label2 = "", const std::string& b = "") {
  return field(label, 10) + field(a, 10) + field(label2, 10) + b;
}

// A whole header with a different value in every field, and line 15 after it.
std::vector<std::string> sampleHeader() {
  return {
      "TITLE       Main road 7 / km 0 to 2",
      headerLine("ROUTELEN", "    1250.5"),
      headerLine("HSCALE", "      1000", "2 VSCALE", "       100"),
      headerLine("FRAMELEFT", "1.5", "FRAMEBOT", "2.5"),
      headerLine("TABLELEFT", "       1.1", "TABLEBOT", "      0.75"),
      headerLine("CAPTIONW", "4", "PROFGAP", "1.25"),
      headerLine("PROFLEFT", "1.75", "PROFHEIGHT", "12"),
      headerLine("TABLETAIL", "0.5", "FRAMETOP", "1.6"),
      headerLine("TABLERIGHT", "1.2", "SCALETOP", "1.3"),
      headerLine("FRAMERIGHT", "0.6", "DATUMDEPTH", "0.4"),
      headerLine("SEGMENT", "        20", "ROWHEIGHT", "1.05"),
      headerLine("SEGS/SHEET", "5", "ROWS/SPANS", " 8413"),
      headerLine("STYLEA H", "1.8", "STYLEA W", "100"),
      headerLine("STYLEB H", "2.2", "STYLEB W", "        70"),
      "COLUMNS",
  };
}

// The caller owns the reader, so a test can go on reading where the header stopped. The file name
// is relative, and each caller has its TempFolder in place first.
HeaderRecord readHeaderOf(const std::vector<std::string>& lines, TextReader& reader) {
  writeFile("road.dat", crlf(lines));
  openReader(reader, "road.dat");
  return readHeader(reader);
}

TEST(ReadHeader, EveryFieldAtItsPositions) {
  TempFolder folder;
  TextReader reader;
  HeaderRecord h = readHeaderOf(sampleHeader(), reader);
  // "TITLE" and seven blanks fill positions 1-12; the cut starts at 11, so two of the blanks stay
  // in the title.
  EXPECT_EQ(h.title, "  Main road 7 / km 0 to 2");
  EXPECT_EQ(h.routeLength, 1250.5f);
  EXPECT_EQ(h.horizontalScale, 1000);
  EXPECT_EQ(h.verticalScale, 100);
  EXPECT_EQ(h.frameLeft, 1.5f);
  EXPECT_EQ(h.frameBottom, 2.5f);
  // The f matters: 1.1 as a double differs from the float that is stored, and the exact comparison
  // would fail.
  EXPECT_EQ(h.tableLeft, 1.1f);
  EXPECT_EQ(h.tableBottom, 0.75f);
  EXPECT_EQ(h.captionWidth, 4);
  EXPECT_EQ(h.profileGap, 1.25f);
  EXPECT_EQ(h.profileLeft, 1.75f);
  EXPECT_EQ(h.profileHeight, 12);
  EXPECT_EQ(h.tableTail, 0.5f);
  EXPECT_EQ(h.frameTop, 1.6f);
  EXPECT_EQ(h.tableRight, 1.2f);
  EXPECT_EQ(h.scaleTop, 1.3f);
  EXPECT_EQ(h.frameRight, 0.6f);
  EXPECT_EQ(h.datumDepth, 0.4f);
  EXPECT_EQ(h.segmentLength, 20);
  EXPECT_EQ(h.rowHeight, 1.05f);
  EXPECT_EQ(h.segmentsPerSheet, 5);
  EXPECT_EQ(h.rowCount, 8);
  EXPECT_EQ(h.rowSpans, "413");
  EXPECT_EQ(h.styleAHeight, 1.8f);
  EXPECT_EQ(h.styleAWidth, 100);
  EXPECT_EQ(h.styleBHeight, 2.2f);
  EXPECT_EQ(h.styleBWidth, 70);
  // Exactly 14 lines are taken: the column table comes next.
  EXPECT_EQ(readLine(reader), "COLUMNS");
}

TEST(ReadHeader, LineStartingWithBlanksHasItsFieldsShifted) {
  TempFolder folder;
  std::vector<std::string> lines = sampleHeader();
  // Written for 1234 at 11-14 and 5678 at 31-34; the two blanks are lost, so
  // A is "34      V " and B is "78".
  lines[2] = "  H       1234      V         5678";
  TextReader reader;
  HeaderRecord h = readHeaderOf(lines, reader);
  // The number ends at the letter V without a fault, so a shifted line gives wrong scales and no
  // error.
  EXPECT_EQ(h.horizontalScale, 34);
  EXPECT_EQ(h.verticalScale, 78);
}

// A whole first line and the title expected from it, blanks included.
struct TitleCase {
  std::string line;
  std::string title;
};

// The cases cover both ends of the cut: a line that stops before position 11 gives an empty title,
// and of 75 characters after the label the last five are dropped.
TEST(ReadHeader, TitleIsPositions11To80AsCut) {
  const TitleCase cases[] = {
      {"TITLE       Main road", "  Main road"},
      {"   TITLE     Road", "Road"},  // the line's own leading blanks do not count
      {"TITLE", ""},
      {"TITLE     " + std::string(70, 'x') + "yyyyy", std::string(70, 'x')},
  };
  for (const TitleCase& c : cases) {
    SCOPED_TRACE(c.line);
    TempFolder folder;
    std::vector<std::string> lines = sampleHeader();
    lines[0] = c.line;
    // Declared after the folder, the reader is destroyed before it in each round.
    TextReader reader;
    EXPECT_EQ(readHeaderOf(lines, reader).title, c.title);
  }
}

struct RowsCase {
  std::string tail;  // line 12 from position 31
  float rowCount;
  std::string rowSpans;
};

// A count of one digit needs a blank or a zero beside it to fill both positions: " 8413" gives 8
// and "413", while "8413" would give 84 and "13". With " 0" the line ends at position 32, so no
// spans are left.
TEST(ReadHeader, RowCountIsPositions31To32AndTheSpansFollowDirectly) {
  const RowsCase cases[] = {
      {"112111111111", 11, "2111111111"},
      {" 8413", 8, "413"},
      {"8 413", 8, "413"},
      {"08413", 8, "413"},
      {"1212345678901234567890123", 12, "12345678901234567890"},  // 20 characters at most
      {" 0", 0, ""},
  };
  for (const RowsCase& c : cases) {
    SCOPED_TRACE(c.tail);
    TempFolder folder;
    std::vector<std::string> lines = sampleHeader();
    lines[11] = headerLine("SEGS/SHEET", "5", "ROWS/SPANS", c.tail);
    TextReader reader;
    HeaderRecord h = readHeaderOf(lines, reader);
    EXPECT_EQ(h.rowCount, c.rowCount);
    EXPECT_EQ(h.rowSpans, c.rowSpans);
    // Field A of the same line must not change with what stands from position 31 on.
    EXPECT_EQ(h.segmentsPerSheet, 5);
  }
}

TEST(ReadHeader, FileEndingInsideTheHeader) {
  TempFolder folder;
  std::vector<std::string> lines = sampleHeader();
  lines.resize(13);
  TextReader reader;
  const Fault fault = faultOf([&] { readHeaderOf(lines, reader); });
  EXPECT_EQ(fault.message, "Input past end of file");
}

}  // namespace
