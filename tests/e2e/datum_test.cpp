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

// x and y of the stations of a sheet's ground or ditch line: x from 90 every
// 50 mm, y from y0 down by `fall` mm a station.
std::string polyline(int y0, int fall) {
  std::string line = "line ";
  for (int k = 0; k <= 10; ++k) {
    line += std::to_string(90 + 50 * k) + "," + std::to_string(y0 - fall * k) + " ";
  }
  return line;
}

TEST(FallingGround, OnTheSecondSheetGetsOneScaleWhoseDatumHoldsItAll) {
  TempFolder temp;
  const RunResult run = runFixture("falling");
  ASSERT_EQ(run.status, 0) << run.errors;
  // Nothing falls into the table: the ditch at 1000 m stands 5 mm above the
  // second sheet's datum line.
  EXPECT_EQ(run.errors, "");
  const Lines script = fileLines("falling.scr");
  Lines secondVerticals;
  for (int k = 0; k <= 10; ++k) {
    secondVerticals.push_back("layer s ground ");
    secondVerticals.push_back("line " + std::to_string(90 + 50 * k) + ",350 @" +
                              std::to_string(110 - 10 * k) + "<90 ");
  }
  expectBlocksInOrder(
      script,
      {
          // The first sheet, flat at 100.00: the datum floorOf(100) - 2 = 98.
          {"layer s stp ", "line 68,70 @190<90 ", "line 70,70 @190<90 ", "line 68,70 @2<0 "},
          scaleNumbers(68, {{90, "100"}, {140, "105"}, {190, "110"}, {240, "115"}}),
          // The second sheet falls from 100.00 to 90.00, its ditch to 89.50: its
          // edge scale takes floorOf(89.5 - 5 / 10) = 89, not 98, and 100.00
          // stands 110 mm above it, under the trigger at 140 mm.
          {"layer s stp ", "line 68,350 @190<90 ", "line 70,350 @190<90 ", "line 68,350 @2<0 "},
          scaleNumbers(68, {{360, "90"}, {410, "95"}, {460, "100"}, {510, "105"}}),
          {secondVerticals[0], secondVerticals[1]},
          {"line 90,350 @500<0 "},
          {polyline(90, 0), polyline(460, 10)},
          {polyline(85, 0), polyline(455, 10)},
      });
  for (std::size_t k = 2; k < secondVerticals.size(); k += 2) {
    EXPECT_EQ(count(script, secondVerticals[k + 1]), 1) << secondVerticals[k + 1];
  }
  EXPECT_EQ(count(script, "style A romans"), 2);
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
