// Level scales redrawn where the ground falls into the table or climbs out of
// a short scale, checked against lines worked out from the drawing rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

// Runs the program on the fixture NAME.dat in the current folder.
RunResult runFixture(const std::string& name) {
  fs::copy_file(fs::path(LSECTION_FIXTURES) / (name + ".dat"), name + ".dat");
  return ::runProgram(name + ".dat\n" + name + "\n");
}

// Expects each block as consecutive lines of the script, the blocks in this order.
void expectBlocksInOrder(const Lines& script, const std::vector<Lines>& blocks) {
  auto from = script.begin();
  for (const Lines& block : blocks) {
    auto found = std::search(from, script.end(), block.begin(), block.end());
    ASSERT_NE(found, script.end()) << "not found after script line " << (from - script.begin())
                                   << ": " << block.front();
    from = found + static_cast<long>(block.size());
  }
}

// A metre mark every `step` mm from y 70 for `count` marks, at x.
Lines metreMarks(const std::string& x, int step, int count) {
  Lines marks;
  for (int k = 0; k < count; ++k) {
    marks.push_back("line " + x + "," + std::to_string(70 + step * k) + " @2<0 ");
  }
  return marks;
}

// The 5 m marks and numbers of an inline scale whose previous station is at x0.
Lines scaleNumbers(int x0, const std::vector<std::pair<int, std::string>>& numbers) {
  Lines lines = {"style A romans", "2 .8   ", ""};
  for (const auto& [y, level] : numbers) {
    const Lines number = {"layer s stp ",
                          "line " + std::to_string(x0 - 10) + "," + std::to_string(y) + " @10<0 ",
                          "layer s stpt ",
                          "text j r " + std::to_string(x0 - 2) + "," + std::to_string(y + 1) +
                              " 0",
                          level};
    lines.insert(lines.end(), number.begin(), number.end());
  }
  lines.insert(lines.end(), {"style B romans", "2.5 .8   ", ""});
  return lines;
}

Lines concat(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

long count(const Lines& script, const std::string& line) {
  return std::count(script.begin(), script.end(), line);
}

TEST(FallingGround, GetsANewScaleBeforeItRunsIntoTheTableEvenAtTheRouteEnd) {
  TempFolder temp;
  const RunResult run = runFixture("falling");
  ASSERT_EQ(run.status, 0) << run.errors;
  // The ditch's points at the stations before the two scales stand 5 mm
  // inside the table, drawn on the datums 98 and 93.
  EXPECT_EQ(run.errors,
            "falling.dat: line 27, column 3 (line): the level 95.5 at chainage 200.0 is drawn "
            "below the top of the table, on the level scale with the datum 98 (and 1 more "
            "station row, the last at line 32).\n1 warning\n");
  const Lines script = fileLines("falling.scr");
  expectBlocksInOrder(
      script,
      {
          // The scale at 200 m for the fall at 250 m: datum 93.
          concat(concat({"layer s stp ", "line 290,70 @190<90 "}, metreMarks("288", 10, 20)),
                 scaleNumbers(290, {{90, "95"}, {140, "100"}, {190, "105"}, {240, "110"}})),
          {"layer s ground ", "line 340,70 @20<90 "},
          // The scale at 450 m for the fall at the route's end: datum 88.
          concat(concat({"layer s stp ", "line 540,70 @190<90 "}, metreMarks("538", 10, 20)),
                 scaleNumbers(540, {{90, "90"}, {140, "95"}, {190, "100"}, {240, "105"}})),
          {"layer s ground ", "line 590,70 @20<90 "},
          {"line 90,90 140,80 190,70 240,60 290,50 ",
           "line 290,100 340,90 390,80 440,70 490,60 540,50 ", "line 540,100 590,90 "},
          {"line 90,85 140,75 190,65 240,55 290,45 ",
           "line 290,95 340,85 390,75 440,65 490,55 540,45 ", "line 540,95 590,85 "},
      });
  EXPECT_EQ(count(script, "style A romans"), 3);
}

TEST(ClimbingGround, OnAShortScaleGetsADatumThatHoldsItAndNoScaleAtEveryStation) {
  TempFolder temp;
  const RunResult run = runFixture("climbing");
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  const Lines script = fileLines("climbing.scr");
  expectBlocksInOrder(
      script, {
                  concat(concat({"layer s stp ", "line 240,70 @180<90 "}, metreMarks("238", 20, 10)),
                         scaleNumbers(240, {{110, "105"}, {210, "110"}})),
                  {"layer s ground ", "line 290,70 @20<90 "},
                  concat({"layer s stp ", "line 440,70 @180<90 "}, metreMarks("438", 20, 10)),
                  {"line 90,90 140,110 190,130 240,150 ",
                   "line 240,70 290,90 340,110 390,130 440,150 ",
                   "line 440,70 490,90 540,110 590,130 "},
              });
  EXPECT_EQ(count(script, "style A romans"), 3);
}

}  // namespace
