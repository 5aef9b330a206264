// Regression: a last station taken for a sheet boundary left the ground line's LINE command open.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <regex>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

// A route of 1000.04 m on sheets of 500 m: the last station's chainage is
// written 1000.0 in data2.kil, which equals the second sheet break.
const char* const kData[] = {
    "TITLE:    LAST STATION ON A ROUNDED BREAK",
    "ROUTELEN:    1000.04",
    "HSCALE:         1000VSCALE:          100",
    "FRAMELEFT          2FRAMEBOT           1",
    "TABLELEFT          1TABLEBOT           1",
    "CAPTIONW           4PROFGAP            2",
    "PROFLEFT           2PROFHEIGHT        20",
    "TABLETAIL          1FRAMETOP           1",
    "TABLERIGHT         1SCALETOP           1",
    "FRAMERIGHT         1DATUMDEPTH         2",
    "SEGMENT          100ROWHEIGHT          1",
    "SEGS/SHEET         5ROWS/SPANS 211",
    "STYLEA H           2STYLEA W          80",
    "STYLEB H         2.5STYLEB W          80",
    "COLUMNS",
    "CDIST    GROUND",
    "C(m)     LEVEL",
    "C------- (m)",
    "KEYS",
    "Kdist    ground  -------",
    "P     7       7       0",
    "T     0       0       0",
    "S      0  100.00|",
    "S    100  101.00|",
    "S    100  102.00|",
    "S    100  103.00|",
    "S    100  104.00|",
    "S    100  103.00|",
    "S    100  102.00|",
    "S    100  101.00|",
    "S    100  100.00|",
    "S    100  101.00|",
    "S 100.04  102.00|",
};

TEST(GroundLineLastBoundary, EveryLineCommandIsEndedOnItsOwnLine) {
  TempFolder temp;
  writeFile("break.dat", crlf(std::vector<std::string>(std::begin(kData), std::end(kData))));
  ASSERT_EQ(runProgram("break.dat\nbreak\n").status, 0);

  std::vector<std::string> lines = fileLines("break.scr");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "zoom a");
  // A LINE command holds nothing but points: absolute x,y pairs (the second
  // may follow the first y directly after its sign position) or @length<angle.
  const std::regex command(R"(line( ?-?[0-9.E+-]+,-?[0-9.E+-]+| @[0-9.E+-]+<[0-9]+)+ ?)");
  for (const std::string& line : lines) {
    if (line.rfind("line ", 0) == 0) {
      EXPECT_TRUE(std::regex_match(line, command)) << line;
    }
  }
  // The ground line is the last LINE command before the sheet circles. Its
  // last command starts again at the last station on a third sheet: x is
  // profileX0 = 90, and y = datumY 60 + 1020 (level 102 above the datum 0 of
  // the entry after the last station) + 2 sheets of 270. The circles' layer
  // line follows on a line of its own.
  auto circles = std::find(lines.begin(), lines.end(), "layer s circ ");
  ASSERT_NE(circles, lines.end());
  ASSERT_NE(circles, lines.begin());
  EXPECT_EQ(*(circles - 1), "line 90,1620 ");
}

}  // namespace
