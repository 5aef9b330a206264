// Tests of the legibility check on a small script: overlaps, row lines, the frame.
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

TEST(Legibility, NoSheetsNoCheck) {
  const Drawing drawing = interpretScript("text 0,0 9 0 HH\r\ntext 0,0 9 0 H\r\n");
  EXPECT_TRUE(checkLegibility(drawing, findSheets(drawing), nullptr).empty());
}

}  // namespace
