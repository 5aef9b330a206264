// Tests of the legibility check on small scripts: overlaps, sheet circles, row lines, lines
// through the table, the frame.
#include "preview/legibility.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "preview/interpreter.h"

namespace {

// tests/preview/data/illegible.scr draws, in a frame from 0,0 to 200,100, row lines at
// y 10, 30 and 50 from x 10 and texts 9 high in the test font, where H is 6 wide and
// letters stand 3 apart:
// - "HHH" upright from 100,25, middle left: 24 long, from y 25 to 49 across the line at 30;
// - "HH" standing on the row line at 30 and "H" across a short line that starts at x 70:
//   neither crosses a row line;
// - "HH" from 130,60 (to 145,69) and "H" from 140,62 overlap; "HH" written twice at
//   20,75 does not;
// - "HHH" from 185,85 ends at 209, 9 past the frame; "H" at 205,50 lies outside it and
//   is the sheet check's.
TEST(Legibility, EachFaultOnceWithItsExampleAndMeasure) {
  std::ifstream file(PREVIEW_DATA "/illegible.scr", std::ios::binary);
  std::ostringstream script;
  script << file.rdbuf();
  const Drawing drawing = interpretScript(script.str());
  const std::optional<StrokeFont> font = loadRomans({PREVIEW_DATA "/font"});
  ASSERT_TRUE(font);
  std::vector<std::string> lines;
  for (const LegibilityFinding& f : checkLegibility(drawing, findSheets(drawing), &*font)) {
    lines.push_back(legibilityText(f));
  }
  const std::vector<std::string> expected = {
      "sheet 1: 2 texts of height 9 at 0 degrees overlap other texts, first \"HH\" at 130,60 "
      "over \"H\": a smaller text height, or more room between the texts?",
      "sheet 1: 1 text of height 9 at 90 degrees crosses a table row line, \"HHH\" at 100,25: "
      "it spans 24 mm of rows 20 mm high: a smaller text height or higher rows?",
      "sheet 1: 1 text of height 9 at 0 degrees reaches past the right edge of the frame, "
      "\"HHH\" at 185,85: by 9 mm: a shorter text, a smaller height, or a point farther from "
      "the edge?",
  };
  EXPECT_EQ(lines, expected);
}

// A sheet from 0,0 to 200,150 whose table has row lines at y 10 and 70 from x 10 to 190
// and its three rows in one caption box, with inner lines at 30 and 50 from x 30 and a
// divider at 30; a cross tick on the line at 50; a slope link along the middle of row
// 1. Its texts,
// 9 high in the test font (H 6 wide, letters 3 apart), each crossed by one of the
// table's own lines: the figure "HH" upright from 100,51 to 100,66 (x 95.5 to 104.5),
// over the tick by 1 mm; the slope label "HH" from 52.5,15.5 to 67.5,24.5, on the link;
// a caption "H" on the divider. A sheet circle at 170,120 with its number, title and
// count: the title, 42 long, reaches 6 mm past the circle on either side. A slope
// marker at 150,20 with its text.
constexpr const char* kSheet =
    "layer n box s box c 6  \r\npline 0,0 w 2  \r\n"
    "pline 0,0 @200<0 @150<90 @200<180 @150<270 \r\n"
    "layer n box1 s box1 c 7  \r\n"
    "line 10,10 @60<90 \r\nline 190,10 @60<90 \r\n"
    "line 10,10 @180<0 \r\nline 30,10 @60<90 \r\nline 30,30 @160<0 \r\n"
    "line 30,50 @160<0 \r\nline 10,70 @180<0 \r\n"
    "line 100,48 @4<90 \r\nline 40,20 80,20 \r\n"
    "text j mr 100,66 9 90 HH\r\ntext j mc 60,20 9 0 HH\r\ntext j mc 30,40 9 90 H\r\n"
    "circle 170,120 15\r\ntext j mc 170,130 9 0 H\r\ntext j mc 170,120 9 0 HHHHH\r\n"
    "text j mc 170,110 9 0 H\r\n"
    "circle 150,20 10\r\ntext j mc 150,20 9 90 H\r\n";

struct SheetCase {
  const char* script;  // drawn after kSheet
  std::vector<std::string> findings;
};

TEST(Legibility, LinesThroughTheTableAndTextsOverTheSheetCircle) {
  const std::string line = ": a level far below the datum?";
  const std::string circle =
      ": remarks near a sheet's end often reach it: a shorter remark, or its station farther "
      "from the end?";
  const SheetCase cases[] = {
      {"", {}},
      // The ground dipping to 100,60 and back.
      {"line 80,100 100,60 120,100 \r\n",
       {"sheet 1: 2 lines run through 1 text of the table, first the line from 80,100 to "
        "100,60 through \"HH\" at 100,66" + line}},
      // A station vertical down to the ground below the datum.
      {"line 100,90 @-30<90 \r\n",
       {"sheet 1: 1 line runs through 1 text of the table, the line from 100,90 to 100,60 "
        "through \"HH\" at 100,66" + line}},
      {"pline 0,0 w 0  \r\npline 120,90 110,90 100,60 \r\n",
       {"sheet 1: 1 polyline runs through 1 text of the table, the polyline segment from 110,90 "
        "to 100,60 through \"HH\" at 100,66" + line}},
      // Level, but not on the middle of a row; upright, but with its middle off the line.
      {"line 40,21 80,21 \r\nline 100,48 @5<90 \r\n",
       {"sheet 1: 2 lines run through 2 texts of the table, first the line from 40,21 to 80,21 "
        "through \"HH\" at 60,20" + line}},
      // 0.04 inside the figure's edge is a touch, 0.1 is not.
      {"line 104.46,90 104.46,60 \r\n", {}},
      {"line 104.4,90 104.4,60 \r\n",
       {"sheet 1: 1 line runs through 1 text of the table, the line from 104.4,90 to 104.4,60 "
        "through \"HH\" at 100,66" + line}},
      // Texts of the profile are not the table's.
      {"text j mc 60,100 9 0 HH\r\nline 40,100 80,100 \r\n", {}},
      // A line of a second sheet hanging down into this one's table is that sheet's.
      {"pline 0,0 w 2  \r\npline 0,200 @200<0 @150<90 @200<180 @150<270 \r\n"
       "line 100,250 100,60 \r\n",
       {}},
      // Over the circle's outline, and over its title where it reaches past the circle.
      {"text j ml 182,131 9 0 H\r\ntext j ml 186,113 9 0 H\r\n",
       {"sheet 1: 2 texts of height 9 at 0 degrees overlap the sheet circle, first \"H\" at "
        "182,131" + circle}},
      {"text j ml 186,113 9 0 H\r\n",
       {"sheet 1: 1 text of height 9 at 0 degrees overlaps the sheet circle, \"H\" at 186,113 "
        "over \"HHHHH\"" + circle}},
      // A slope marker is no sheet circle.
      {"text j mc 159,20 9 90 H\r\n", {}},
  };
  const std::optional<StrokeFont> font = loadRomans({PREVIEW_DATA "/font"});
  ASSERT_TRUE(font);
  for (const SheetCase& c : cases) {
    const Drawing drawing = interpretScript(std::string(kSheet) + c.script);
    std::vector<std::string> lines;
    for (const LegibilityFinding& f : checkLegibility(drawing, findSheets(drawing), &*font)) {
      lines.push_back(legibilityText(f));
    }
    EXPECT_EQ(lines, c.findings) << c.script;
  }
}

// Texts and lines on kSheet that meet by 0.045 mm are clear, by 0.055 mm not, so that a
// clearance moved either way by 0.005 mm shows. The "H" 9 high takes 6 mm from its point
// with j ml and 3 mm either side with j mc, and 4.5 mm above and below its middle. The
// row line at y 70 runs from x 10 to 190; the sheet circle has its centre at 170,120 and
// a radius of 15; the frame's right edge is at x 200.
TEST(Legibility, ShapesMeetingByLessThanTheClearanceAreClear) {
  const std::string overlap =
      "sheet 1: 2 texts of height 9 at 0 degrees overlap other texts, first \"H\" at 20,100 "
      "over \"H\": a smaller text height, or more room between the texts?";
  const std::string rowLine = " crosses a table row line, \"H\" at ";
  const std::string rowHint = ": it spans 9 mm: a smaller text height or higher rows?";
  const SheetCase cases[] = {
      // Side by side in the profile, the second from 25.955 or 25.945 to the first's 26.
      {"text j ml 20,100 9 0 H\r\ntext j ml 25.955,100 9 0 H\r\n", {}},
      {"text j ml 20,100 9 0 H\r\ntext j ml 25.945,100 9 0 H\r\n", {overlap}},
      // Standing on the row line at 70 with its foot 0.045 or 0.055 under it; the rows
      // that reach its point are both below it, so no row height is told.
      {"text j ml 40,74.455 9 0 H\r\n", {}},
      {"text j ml 40,74.445 9 0 H\r\n",
       {"sheet 1: 1 text of height 9 at 0 degrees" + rowLine + "40,74.445" + rowHint}},
      // Hanging from it with its head 0.045 or 0.055 over it: the rows at 10 and 70 hold
      // its point.
      {"text j ml 40,65.545 9 0 H\r\n", {}},
      {"text j ml 40,65.555 9 0 H\r\n",
       {"sheet 1: 1 text of height 9 at 0 degrees" + rowLine + "40,65.555" +
        ": it spans 9 mm of rows 60 mm high: a smaller text height or higher rows?"}},
      // Across the row line's right end at 190, over 0.045 or 0.055 of it.
      {"text j ml 189.955,70 9 0 H\r\n", {}},
      {"text j ml 189.945,70 9 0 H\r\n",
       {"sheet 1: 1 text of height 9 at 0 degrees" + rowLine + "189.945,70" + rowHint}},
      // Under the sheet circle, its top 14.955 or 14.945 from the centre.
      {"text j mc 170,100.545 9 0 H\r\n", {}},
      {"text j mc 170,100.555 9 0 H\r\n",
       {"sheet 1: 1 text of height 9 at 0 degrees overlaps the sheet circle, \"H\" at "
        "170,100.555: remarks near a sheet's end often reach it: a shorter remark, or its "
        "station farther from the end?"}},
      // Past the frame's right edge by 0.045 or 0.055.
      {"text j ml 194.045,100 9 0 H\r\n", {}},
      {"text j ml 194.055,100 9 0 H\r\n",
       {"sheet 1: 1 text of height 9 at 0 degrees reaches past the right edge of the frame, "
        "\"H\" at 194.055,100: by 0.1 mm: a shorter text, a smaller height, or a point "
        "farther from the edge?"}},
      // Down the figure "HH" (x 95.5 to 104.5), 0.045 or 0.055 inside its right side.
      {"line 104.455,90 104.455,60 \r\n", {}},
      {"line 104.445,90 104.445,60 \r\n",
       {"sheet 1: 1 line runs through 1 text of the table, the line from 104.445,90 to "
        "104.445,60 through \"HH\" at 100,66: a level far below the datum?"}},
  };
  const std::optional<StrokeFont> font = loadRomans({PREVIEW_DATA "/font"});
  ASSERT_TRUE(font);
  for (const SheetCase& c : cases) {
    SCOPED_TRACE(c.script);
    const Drawing drawing = interpretScript(std::string(kSheet) + c.script);
    std::vector<std::string> lines;
    for (const LegibilityFinding& f : checkLegibility(drawing, findSheets(drawing), &*font)) {
      lines.push_back(legibilityText(f));
    }
    EXPECT_EQ(lines, c.findings);
  }
}

TEST(Legibility, NoSheetsNoCheck) {
  const Drawing drawing = interpretScript("text 0,0 9 0 HH\r\ntext 0,0 9 0 H\r\n");
  EXPECT_TRUE(checkLegibility(drawing, findSheets(drawing), nullptr).empty());
}

}  // namespace
