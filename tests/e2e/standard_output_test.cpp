// Standard output that cannot be written: the program says so and ends with status 1, and a
// complete script stays when only the line that names it is lost.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Regression: `lsection > /dev/full` and `lsection --help > /dev/full` ended
// with status 0 and no word.
TEST(StandardOutput, FullDeviceGivesStatus1AndSaysSo) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "this system has no /dev/full";
  for (const char* arguments : {"", " --help", " --version"}) {
    SCOPED_TRACE(std::string("lsection") + arguments);
    TempFolder temp;
    writeFile("road.dat", readFixture(fs::path(LSECTION_EXAMPLES) / "road.dat"));
    writeFile("answers.txt", "road.dat\nroad\n");
    const RunResult run = runCommand(std::string("'") + LSECTION_EXE + "'" + arguments +
                                     " < answers.txt > /dev/full 2> errors.txt");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(readFile("errors.txt"), "Disk full (standard output: No space left on device)\n");
    // The dialogue's first prompt is not shown, so the run never starts.
    EXPECT_FALSE(fs::exists("road.scr"));
    EXPECT_FALSE(fs::exists("road.scr.part"));
    EXPECT_FALSE(anyWorkingFileLeft());
  }
}

// Reads from the descriptor until `text` has come (or 10 s pass).
bool readUntil(int descriptor, const std::string& text, std::string& seen) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (seen.find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    pollfd p{descriptor, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buffer[256];
    const ssize_t n = read(descriptor, buffer, sizeof buffer);
    if (n <= 0) return false;
    seen.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

// The prompts are read, then the pipe is closed before the second answer is
// given: the run completes, but its line cannot be written.
TEST(StandardOutput, LineThatCannotBeWrittenKeepsTheCompleteScript) {
  TempFolder temp;
  writeFile("road.dat", readFixture(fs::path(LSECTION_EXAMPLES) / "road.dat"));
  // An answer written after the program has ended must not end the test.
  signal(SIGPIPE, SIG_IGN);
  int answers[2];
  int output[2];
  ASSERT_EQ(pipe(answers), 0);
  ASSERT_EQ(pipe(output), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    const int errors = open("errors.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(answers[0], STDIN_FILENO);
    dup2(output[1], STDOUT_FILENO);
    dup2(errors, STDERR_FILENO);
    for (int descriptor : {answers[0], answers[1], output[0], output[1], errors}) close(descriptor);
    execl(LSECTION_EXE, LSECTION_EXE, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(answers[0]);
  close(output[1]);
  ASSERT_EQ(write(answers[1], "road.dat\n", 9), 9);
  std::string seen;
  const bool prompted = readUntil(output[0], "script file name <*.scr>\n", seen);
  close(output[0]);
  EXPECT_EQ(write(answers[1], "road\n", 5), 5);
  close(answers[1]);
  int raw = 0;
  waitpid(pid, &raw, 0);
  ASSERT_TRUE(prompted) << seen;
  ASSERT_TRUE(WIFEXITED(raw)) << "ended by signal " << WTERMSIG(raw);
  EXPECT_EQ(WEXITSTATUS(raw), 1);
  EXPECT_EQ(readFile("errors.txt"),
            "Path/File access error (standard output: Broken pipe; the script road.scr is "
            "complete)\n");
  const std::vector<std::string> script = fileLines("road.scr");
  ASSERT_FALSE(script.empty());
  EXPECT_EQ(script.back(), "zoom a");
  EXPECT_FALSE(fs::exists("road.scr.part"));
  EXPECT_FALSE(anyWorkingFileLeft());
}

}  // namespace
