// The built program's command line: --help and --version answer without the dialogue,
// any other argument is refused with status 2.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

using Outcome = RunResult;

// The words of a command line written as the shell reads these: separated by
// blanks, '' for an empty word.
std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> result;
  std::istringstream in(line);
  for (std::string word; in >> word;) result.push_back(word == "''" ? "" : word);
  return result;
}

// Runs lsection with the arguments (shell words) in a folder holding the
// bundled example, with the dialogue's answers piped in.
Outcome runWith(const std::string& arguments) {
  writeFile("road.dat", readFixture(fs::path(LSECTION_EXAMPLES) / "road.dat"));
  ProgramOptions options;
  options.arguments = words(arguments);
  return runProgram("road.dat\nroad\n", options);
}

TEST(CommandLine, HelpTellsTheQuestionsTheFilesAndTheManual) {
  TempFolder temp;
  Outcome run = runWith("--help");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.output.rfind("Usage: lsection [--help | --version]\n", 0), 0u) << run.output;
  for (const char* part : {"data file name <*.*>", "script file name <*.scr>", "BASE.scr",
                           "data1.kil", "sslop.kil", "man lsection"}) {
    EXPECT_NE(run.output.find(part), std::string::npos) << part;
  }
  EXPECT_FALSE(fs::exists("road.scr")) << "the dialogue ran";
}

TEST(CommandLine, VersionIsOneLine) {
  TempFolder temp;
  Outcome run = runWith("--version");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.output.rfind("lsection 1.", 0), 0u) << run.output;
  EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << run.output;
  EXPECT_FALSE(fs::exists("road.scr")) << "the dialogue ran";
}

TEST(CommandLine, OtherArgumentsAreRefusedWithAUsageLine) {
  const struct {
    const char* arguments;
    const char* problem;
  } cases[] = {
      {"road.dat", "unknown argument 'road.dat'"},
      {"-h", "unknown argument '-h'"},
      {"''", "unknown argument ''"},
      {"--help --version", "too many arguments"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    TempFolder temp;
    Outcome run = runWith(c.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors, std::string("lsection: ") + c.problem +
                              "; usage: lsection [--help | --version], or no argument for the "
                              "dialogue\n");
    EXPECT_FALSE(fs::exists("road.scr")) << "the dialogue ran";
  }
}

TEST(CommandLine, NoArgumentsRunsTheDialogue) {
  TempFolder temp;
  Outcome run = runWith("");
  EXPECT_EQ(run.status, 0) << run.errors;
  ASSERT_TRUE(fs::exists("road.scr"));
  EXPECT_EQ(run.output,
            "data file name <*.*>\nscript file name <*.scr>\n" + exampleSummary() + "\n");
}

}  // namespace
