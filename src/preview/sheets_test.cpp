// Tests of the sheet check: frames, elements outside them by sheet and side, and hints.
#include "preview/sheets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "preview/interpreter.h"

namespace {

std::string readFixture(const std::string& name) {
  std::ifstream file(std::string(PREVIEW_DATA) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<std::string> findingsOf(const Drawing& drawing) {
  std::vector<std::string> texts;
  for (const SheetFinding& finding : checkSheets(drawing, findSheets(drawing))) {
    texts.push_back(findingText(finding));
  }
  return texts;
}

TEST(SheetCheck, StationMissingOnTheBreakPutsTheRestRightOfTheFrame) {
  // Two stacked sheets; the stations after the break at x 180 are drawn on sheet 1.
  const Drawing drawing = interpretScript(readFixture("missing_break.scr"));
  const std::vector<Sheet> sheets = findSheets(drawing);
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[0].frame.minY, 10);
  EXPECT_EQ(sheets[1].frame.minY, 110);
  EXPECT_EQ(findingsOf(drawing),
            std::vector<std::string>{"sheet 1: 2 lines, 1 circle and 2 texts lie right of the "
                                     "frame: no station exactly on the sheet break?"});
  // Half the 20 mm between the frames on every side.
  const Box view = sheetView(sheets, 0);
  EXPECT_EQ(view.minX, 0);
  EXPECT_EQ(view.minY, 0);
  EXPECT_EQ(view.maxX, 200);
  EXPECT_EQ(view.maxY, 100);
}

struct ElementCase {
  const char* script;  // drawn after a frame from 10,10 to 190,90
  std::vector<std::string> findings;
};

TEST(SheetCheck, SidesCrossingAndCornerMarks) {
  const ElementCase cases[] = {
      {"line 50,50 60,60 \r\n", {}},
      {"line 10,10 190,10 \r\n", {}},  // on the frame's edge
      {"line 180,50 200,50 \r\n",
       {"sheet 1: 1 line crosses the right edge of the frame: drawn too close to the sheet's "
        "end?"}},
      {"line 0,50 5,50 \r\n",
       {"sheet 1: 1 line lies left of the frame: a chainage before the sheet's start?"}},
      {"circle 100,95 10\r\n",
       {"sheet 1: 1 circle crosses the top edge of the frame: drawn too close to the frame's "
        "top?"}},
      {"line 100,120 100,130 \r\n",
       {"sheet 1: 1 line lies above the frame: a level too high for the profile?"}},
      {"style B romans 2.5 1   \r\n\r\ntext j mc 100,5 0 X\r\ntext j mc 120,5 0 Y\r\n",
       {"sheet 1: 2 texts lie below the frame: a level far below the datum?"}},
      {"pline 150,50 250,50 \r\n",
       {"sheet 1: 1 polyline crosses the right edge of the frame: drawn too close to the sheet's "
        "end?"}},
      // A sheet corner's mark is two equal strokes crossing at their middles.
      {"line -2,0 @4<0 \r\nline 0,-2 @4<90 \r\n", {}},
      {"line -2,0 @4<0 \r\n",
       {"sheet 1: 1 line lies left of the frame: a chainage before the sheet's start?"}},
      // Coordinates within 0.001 of the frame's edge are on it.
      {"line 180,50 190.0009,50 \r\n", {}},
      {"line 180,50 190.0011,50 \r\n",
       {"sheet 1: 1 line crosses the right edge of the frame: drawn too close to the sheet's "
        "end?"}},
  };
  for (const ElementCase& c : cases) {
    const Drawing drawing =
        interpretScript(std::string("layer n box s box c 6  \r\npline 0,0 w 2  \r\n"
                                    "pline 10,10 @180<0 @80<90 @180<180 @80<270 \r\n") +
                        c.script);
    EXPECT_EQ(findingsOf(drawing), c.findings) << c.script;
  }
}

// A cross of two strokes 4 long at the middle 0,0, and `others` level lines of 6, 8, ...
// through the same middle, none equal to another: up to 16 lines at a middle it is a
// mark, with 17 there is none. Strokes within 0.001 of each other's length make a
// cross (2 * 2.00045 is 4.0009), and so do strokes whose dot product over the first's
// length is within 0.001 of 0 (4 * 2 * 0.00045 / 4 is 0.0009).
TEST(CornerMarks, ALoneCrossOfEqualSquareStrokes) {
  const struct {
    const char* shows;
    Point across;  // the second stroke's end; it starts opposite, through 0,0
    int others;
    bool marked;
  } cases[] = {
      {"16 lines at the middle", {0, 2}, 14, true},
      {"17 lines at the middle", {0, 2}, 15, false},
      {"lengths 0.0009 apart", {0, 2.00045}, 0, true},
      {"lengths 0.0011 apart", {0, 2.00055}, 0, false},
      {"0.0009 off square", {0.00045, 2}, 0, true},
      {"0.0011 off square", {0.00055, 2}, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shows);
    std::vector<LineShape> lines = {{{-2, 0}, {2, 0}}, {{-c.across.x, -c.across.y}, c.across}};
    for (int k = 0; k < c.others; ++k) lines.push_back({{-3.0 - k, 0}, {3.0 + k, 0}});
    const std::vector<bool> marks = cornerMarks(lines);
    EXPECT_EQ(marks[0], c.marked);
    EXPECT_EQ(marks[1], c.marked);
    EXPECT_EQ(std::count(marks.begin(), marks.end(), true), c.marked ? 2 : 0);
  }
}

TEST(SheetCheck, ALineBelongsToTheSheetItsLineCommandStartsOn) {
  // Frames from 10 to 90 and from 110 to 190: a line of sheet 2 falls below its frame,
  // through the band of sheet 1 and into its frame, and climbs back; a second command
  // goes on from its end. A polyline and a circle count by their first point and centre.
  const Drawing drawing = interpretScript(
      "pline 0,0 w 2  \r\npline 10,10 @180<0 @80<90 @180<180 @80<270 \r\n"
      "pline 0,0 w 2  \r\npline 10,110 @180<0 @80<90 @180<180 @80<270 \r\n"
      "line 100,150 100,105 120,95 140,60 160,120 \r\n"
      "line 160,120 170,100 \r\n"
      "pline 0,0 w 0  \r\npline 50,150 50,100 \r\n"
      "circle 70,112 5\r\n");
  EXPECT_EQ(findingsOf(drawing),
            std::vector<std::string>{"sheet 2: 5 lines, 1 polyline and 1 circle lie below the "
                                     "frame: a level far below the datum?"});
}

TEST(SheetCheck, OnlyWidePolylineRectanglesAreFrames) {
  const Drawing drawing = interpretScript(
      "pline 10,10 @180<0 @80<90 @180<180 @80<270 \r\n"              // no width
      "pline 0,0 w 2  \r\npline 10,110 @180<0 @80<90 @180<180 \r\n"  // not closed round
      "pline 10,210 @180<0 @80<90 @180<180 @80<270 \r\n");           // a frame
  const std::vector<Sheet> sheets = findSheets(drawing);
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(sheets[0].frame.minY, 210);
  EXPECT_EQ(sheets[0].frameShape, 2u);
}

}  // namespace
