// The console dialogue as a terminal shows it: the built program run under a pseudo-terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// The program running in a pseudo-terminal; everything it shows is collected.
struct TerminalRun {
  pid_t pid = -1;
  int master = -1;
  std::string screen;
};

TerminalRun startInTerminal() {
  TerminalRun run;
  run.pid = forkpty(&run.master, nullptr, nullptr, nullptr);
  if (run.pid == 0) {
    execl(LSECTION_EXE, LSECTION_EXE, static_cast<char*>(nullptr));
    _exit(127);
  }
  return run;
}

// Reads what the program shows until `expected` has appeared (or 10 s pass).
bool waitFor(TerminalRun& run, const std::string& expected) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (run.screen.find(expected) == std::string::npos) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    pollfd p{run.master, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buffer[4096];
    ssize_t n = read(run.master, buffer, sizeof buffer);
    if (n <= 0) return run.screen.find(expected) != std::string::npos;
    run.screen.append(buffer, n);
  }
  return true;
}

void type(TerminalRun& run, const std::string& keys) {
  ASSERT_EQ(write(run.master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
}

int finish(TerminalRun& run) {
  waitFor(run, "\x1b[0m");  // the colours are reset as the program ends
  int status = 0;
  waitpid(run.pid, &status, 0);
  close(run.master);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const std::string kScreen =
    "\x1b[2J\x1b[H"        // clear in the colours at start
    "\x1b[30;47m"          // black on light grey from here on
    "\x1b[10;5Hdata file name <*.*>\r\n"
    "\x1b[10;45Hscript file name <*.scr>\r\n"
    "\x1b[10;26H            \r\n"  // the two grey input fields
    "\x1b[10;70H    \r\n"
    "\x1b[10;26H";

TEST(Dialogue, PromptsFieldsAndEchoStandAtTheirPlaces) {
  TempFolder temp;
  writeFile("sample.dat", readFixture(fs::path(LSECTION_EXAMPLES) / "road.dat"));
  TerminalRun run = startInTerminal();
  ASSERT_TRUE(waitFor(run, kScreen)) << run.screen;
  EXPECT_EQ(run.screen, kScreen);
  type(run, "sample.dat\r");
  ASSERT_TRUE(waitFor(run, "sample.dat\r\n\x1b[10;70H")) << run.screen;
  type(run, "road\r");
  EXPECT_EQ(finish(run), 0);
  ASSERT_TRUE(fs::exists("road.scr"));
  // The line on a complete run stands under the answers, before the colours are reset.
  EXPECT_EQ(run.screen,
            kScreen + "sample.dat\r\n\x1b[10;70Hroad\r\n" + exampleSummary() + "\r\n\x1b[0m");
}

TEST(Dialogue, CommaInAnAnswerIsRedoneOnTheNextLine) {
  TempFolder temp;
  writeFile("sample.dat", readFixture(fs::path(LSECTION_EXAMPLES) / "road.dat"));
  TerminalRun run = startInTerminal();
  ASSERT_TRUE(waitFor(run, kScreen)) << run.screen;
  type(run, "a,b\r");
  ASSERT_TRUE(waitFor(run, "Redo from start\r\n")) << run.screen;
  type(run, "sample.dat\r");
  ASSERT_TRUE(waitFor(run, "sample.dat\r\n\x1b[10;70H")) << run.screen;
  type(run, "road\r");
  EXPECT_EQ(finish(run), 0);
  EXPECT_EQ(run.screen, kScreen + "a,b\r\nRedo from start\r\nsample.dat\r\n\x1b[10;70Hroad\r\n" +
                            exampleSummary() + "\r\n\x1b[0m");
}

TEST(Dialogue, BreakFromTheKeyboardEndsTheRun) {
  TempFolder temp;
  TerminalRun run = startInTerminal();
  ASSERT_TRUE(waitFor(run, kScreen)) << run.screen;
  type(run, "\x03");  // Ctrl+C
  ASSERT_TRUE(waitFor(run, "*Break*")) << run.screen;
  EXPECT_EQ(finish(run), 130);
}

}  // namespace
