// Values wider than the working files once held: levels above 1000 m and grades
// flatter than 1 in 10,000.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

struct RunOutcome {
  int status = -1;
  std::string errors;
};

// Runs the program on NAME.dat in the current folder, writing NAME.scr.
RunOutcome runProgram(const std::string& name) {
  const RunResult run = ::runProgram(name + ".dat\n" + name + "\n");
  return {run.status, run.errors};
}

// Expects the lines in this order in the script, each block as consecutive lines.
void expectBlocksInOrder(const std::vector<std::string>& script,
                         const std::vector<std::vector<std::string>>& blocks) {
  auto from = script.begin();
  for (const auto& block : blocks) {
    auto found = std::search(from, script.end(), block.begin(), block.end());
    ASSERT_NE(found, script.end()) << "not found after script line "
                                   << (from - script.begin()) << ": " << block.front();
    from = found + static_cast<long>(block.size());
  }
}

TEST(Highland, LevelsAbove1000MetresAreDrawnAtTheirHeight) {
  TempFolder temp;
  fs::copy_file(fs::path(LSECTION_FIXTURES) / "highland.dat", "highland.dat");
  RunOutcome run = runProgram("highland");
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  expectBlocksInOrder(
      fileLines("highland.scr"),
      {
          // Level scale of sheet 1, datum 2400.
          {"text j r 46,91 0", "2400"},
          {"text j r 46,141 0", "2405"},
          // Station pass: P4's ground text on both sides of the sheet break.
          {"text j mr 160,49.33333 90 2401.32"},
          {"text j r 46,311 0", "2405"},
          {"text j mr 60,229.3333 90 2401.32"},
          // Ground line, restarted at P4 with sheet 2's datum 2401.
          {"line 60,94.29932 90,99.09912 120,102.7002 160,103.2007 ",
           "line 60,273.2007 90,278.501 120,284.5996 160,281.2988 "},
          {"layer n 4 s 4 c 1  ", "linetype load acad  set dashed ",
           "line 60,95 90,98.00049 120,103.0005 160,103.999 ",
           "line 60,273.999 90,280 120,281.9995 160,281.9995 "},
          {"layer n 5 s 5 c 3  ", "linetype load acad  set center ",
           "line 60,95 90,97.6001 120,100.2002 160,103.7988 ",
           "line 60,273.7988 90,276.3989 120,278.999 160,278.999 "},
          // Slope markers of P4, on the break, with its design level.
          {"circle 160,75 5", "layer s ground ", "text j mc 160,75.74468 90 2401.38"},
          {"circle 60,255 5", "layer s ground ", "text j mc 60,255.7447 90 2401.38"},
          // Slope labels: the grade 0-160 m split at the break, then the level grade.
          {"text j mc 110,76.66666 0  1 ", "text j mc 110,73.5 0 114",
           "text j mc 90,256.6667 0  1 ", "text j mc 90,253.5 0 114",
           "text j mc 140,253.5 0 L E V E L"},
      });
}

TEST(Highland, LevelBeyondTheFieldStopsWithOverflowAtItsRow) {
  TempFolder temp;
  std::vector<std::string> data = fileLines((fs::path(LSECTION_FIXTURES) / "highland.dat").string());
  // P3, line 25: a ground level typed with one digit too many.
  ASSERT_EQ(data[24].substr(17, 7), "2401.27");
  data[24].replace(17, 7, "24011.2");
  writeFile("highland.dat", crlf(data));
  RunOutcome run = runProgram("highland");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors,
            "Overflow (highland.dat, line 25: the ground level 24011.2 (column 3) is outside the "
            "range -999.99 to 9999.99 of its field in data2.kil; the script written so far is "
            "highland.scr.part)\n");
  EXPECT_EQ(fileLines("highland.scr.part").size(), 7u);  // the layer-definition block
  EXPECT_EQ(fileLines("data1.kil").size(), 3u);
  EXPECT_EQ(fileLines("data2.kil").size(), 2u);
}

// Grades of 1 in 12,500 and 1 in 25,000 keep all five digits of their
// figure, taken from the level steps to the millimetre; the grade of 1 in
// 1000 is labelled as it always was.
TEST(FlatChannel, SlopeLabelsShowTheWholeFigure) {
  TempFolder temp;
  fs::copy_file(fs::path(LSECTION_FIXTURES) / "channel.dat", "channel.dat");
  RunOutcome run = runProgram("channel");
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  expectBlocksInOrder(fileLines("channel.scr"), {{
                                                    "layer s ground ",
                                                    "style B romans 2.5 1   ",
                                                    "",
                                                    "text j mc 85,66.66666 0  1 ",
                                                    "text j mc 85,63.5 0 12500",
                                                    "text j mc 135,66.66666 0  1 ",
                                                    "text j mc 135,63.5 0 25000",
                                                    "text j mc 170,66.66666 0  1 ",
                                                    "text j mc 170,63.5 0 1000",
                                                    "layer s circ ",
                                                }});
}

}  // namespace
