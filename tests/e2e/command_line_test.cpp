// The built program's command line: --help and --version answer without the dialogue,
// any other argument is refused with status 2.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>

#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
  int status = -1;
  std::string output;
  std::string errors;
};

// Runs lsection with the arguments (shell words) in a folder holding the
// bundled example, with the dialogue's answers piped in.
Outcome runWith(const std::string& arguments) {
  writeFile("road.dat", readFixture(fs::path(LSECTION_EXAMPLES) / "road.dat"));
  writeFile("answers.txt", "road.dat\nroad\n");
  const std::string command = std::string("'") + LSECTION_EXE + "' " + arguments +
                              " <answers.txt >stdout.txt 2>stderr.txt";
  const int raw = std::system(command.c_str());
  Outcome outcome;
  outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  outcome.output = readFile("stdout.txt");
  outcome.errors = readFile("stderr.txt");
  return outcome;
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
