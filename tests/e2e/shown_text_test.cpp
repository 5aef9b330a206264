// Names and texts that reach the terminal are shown with their control characters escaped, so
// that an answer or a data file cannot clear the screen, retitle it or hide a message.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// True when a text holds a control character other than the line feed that
// ends each line.
bool holdsControlCharacter(const std::string& text) {
  for (const char c : text) {
    if (c != '\n' && (static_cast<unsigned char>(c) < 32 || c == 127)) return true;
  }
  return false;
}

// Regression: ESC and CR in a name or a text were written raw to the terminal.
TEST(ShownText, NamesAndTextsOfTheUserAreEscaped) {
  TempFolder temp;
  std::vector<std::string> lines = splitCrlf(readFixture(fs::path(LSECTION_EXAMPLES) / "road.dat"));
  ASSERT_EQ(lines[23].substr(33, 7), "       ");  // the line column of station +20.00
  lines[23].replace(33, 7, "\x1b[31mX");
  writeFile("road.dat", crlf(lines));

  // A data file name that is not there: the error names it.
  RunResult run = runProgram("no\x1b[2Jsuch\rfile.dat\nroad\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "File not found (no\\x1B[2Jsuch\\rfile.dat: No such file or directory)\n");

  // A script name in the line of a complete run, and a field in a warning.
  const std::string name = std::string("ro\x1b]0;title\x07") + "ad";
  run = runProgram("road.dat\n" + name + "\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_TRUE(fs::exists(name + ".scr"));
  EXPECT_NE(run.output.find("\nro\\x1B]0;title\\x07ad.scr: 4 sheets, 105 stations, "),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.errors.find("road.dat: line 24, column 5 (line): \"\\x1B[31mX\" is not one plain "
                            "number"),
            std::string::npos)
      << run.errors;
  EXPECT_FALSE(holdsControlCharacter(run.output)) << run.output;
  EXPECT_FALSE(holdsControlCharacter(run.errors)) << run.errors;

  // An argument refused on the command line.
  ProgramOptions options;
  options.arguments = {"--\x1b[8m"};
  run = runProgram("", options);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.errors.find("unknown argument '--\\x1B[8m'"), std::string::npos) << run.errors;
  EXPECT_FALSE(holdsControlCharacter(run.errors)) << run.errors;
}

}  // namespace
