// One run per folder: a second run in the same folder waits for the first, and
// runs in different folders never wait for each other.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

const std::string kWaiting = "lsection: waiting for another run in this folder\n";

// How lsection runs in `folder` on `name`.dat, writing `name`.scr; its
// standard output and error go to `name`.out and `name`.err there.
ProgramOptions runIn(const fs::path& folder, const std::string& name) {
  ProgramOptions options;
  options.folder = folder.string();
  options.answersFile = name + ".answers";
  options.outputFile = name + ".out";
  options.errorFile = name + ".err";
  return options;
}

pid_t startRun(const fs::path& folder, const std::string& name) {
  return startProgram(name + ".dat\n" + name + "\n", runIn(folder, name));
}

// The exit status of a started run; a run still going after the limit is
// killed and gives -1.
int finishRun(pid_t pid, std::chrono::seconds limit = std::chrono::seconds(60)) {
  return finishProgram(pid, {}, limit).status;
}

// Waits until a file holds `text`; false after the limit.
bool waitForText(const fs::path& file, const std::string& text) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (readFile(file.string()).find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// The lock a run takes, held by the test on `folder` (not handed to the runs it
// starts, which would otherwise hold it too).
struct HeldLock {
  int descriptor;
  explicit HeldLock(const fs::path& folder)
      : descriptor(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (descriptor < 0 || flock(descriptor, LOCK_EX) != 0) ADD_FAILURE() << "cannot lock " << folder;
  }
  void release() {
    if (descriptor >= 0) close(descriptor);
    descriptor = -1;
  }
  ~HeldLock() { release(); }
};

// A route of 20,000 stations 1 m apart on the header of the sheets3 fixture:
// long enough that a second run starts while the first is still going.
std::string longRoute() {
  const std::string header = readFixture(fs::path(LSECTION_FIXTURES) / "sheets3.dat");
  std::string data;
  std::size_t at = 0;
  for (int line = 0; line < 22; ++line) {
    const std::size_t end = header.find("\r\n", at);
    if (end == std::string::npos) throw std::runtime_error("sheets3.dat has no whole header");
    data += line == 1 ? std::string("ROUTELEN       19999") : header.substr(at, end - at);
    data += "\r\n";
    at = end + 2;
  }
  for (int i = 0; i < 20000; ++i) {
    char row[64];
    std::snprintf(row, sizeof row, "S%-7d%7d %7.2f         x      |\r\n", i, i == 0 ? 0 : 1,
                  100 + (i % 200) / 100.0);
    data += row;
  }
  return data;
}

// Writes the data files into `folder`.
void writeData(const fs::path& folder, const std::string& road, const std::string& route) {
  fs::create_directories(folder);
  writeFile((folder / "road.dat").string(), road);
  writeFile((folder / "route.dat").string(), route);
}

bool anyWorkingFileIn(const fs::path& folder) {
  for (const char* name : {"data1.kil", "data2.kil", "grad.kil", "grah.kil", "lslope.kil",
                           "sslop.kil"}) {
    if (fs::exists(folder / name)) return true;
  }
  return false;
}

TEST(FolderLock, TwoRunsStartedTogetherEachWriteTheScriptTheyWriteAlone) {
  TempFolder temp;
  const std::string road = readFixture(fs::path(LSECTION_EXAMPLES) / "road.dat");
  const std::string route = longRoute();
  writeData("alone", road, route);
  ASSERT_EQ(finishRun(startRun("alone", "route")), 0) << readFile("alone/route.err");
  ASSERT_EQ(finishRun(startRun("alone", "road")), 0) << readFile("alone/road.err");

  writeData("together", road, route);
  const pid_t first = startRun("together", "route");
  const pid_t second = startRun("together", "road");
  EXPECT_EQ(finishRun(first), 0) << readFile("together/route.err");
  EXPECT_EQ(finishRun(second), 0) << readFile("together/road.err");
  for (const char* name : {"route", "road"}) {
    SCOPED_TRACE(name);
    // The same warnings as alone (the route draws its ground above the frame),
    // after the word that it waited, if it did.
    const std::string errors = readFile("together/" + std::string(name) + ".err");
    const std::string alone = readFile("alone/" + std::string(name) + ".err");
    EXPECT_TRUE(errors == alone || errors == kWaiting + alone) << errors;
    const std::string script = readFile("together/" + std::string(name) + ".scr");
    EXPECT_FALSE(script.empty());
    EXPECT_TRUE(script == readFile("alone/" + std::string(name) + ".scr"))
        << "the script differs from the one written alone";
  }
  EXPECT_FALSE(anyWorkingFileIn("together"));
}

TEST(FolderLock, RunWaitsWhileTheFolderIsLockedAndSaysSoOnce) {
  TempFolder temp;
  const std::string road = readFixture(fs::path(LSECTION_EXAMPLES) / "road.dat");
  writeData("alone", road, "");
  ASSERT_EQ(finishRun(startRun("alone", "road")), 0) << readFile("alone/road.err");

  writeData("locked", road, "");
  HeldLock held("locked");
  const pid_t run = startRun("locked", "road");
  ASSERT_TRUE(waitForText("locked/road.err", kWaiting)) << "the run did not say it waits";
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  int raw = 0;
  EXPECT_EQ(waitpid(run, &raw, WNOHANG), 0) << "the run did not wait";
  EXPECT_FALSE(fs::exists("locked/road.scr")) << "the run wrote before it had the folder";
  EXPECT_FALSE(fs::exists("locked/road.scr.part")) << "the run wrote before it had the folder";
  EXPECT_FALSE(anyWorkingFileIn("locked"));
  held.release();
  EXPECT_EQ(finishRun(run), 0);
  EXPECT_EQ(readFile("locked/road.err"), kWaiting);
  EXPECT_TRUE(readFile("locked/road.scr") == readFile("alone/road.scr"));
  EXPECT_FALSE(anyWorkingFileIn("locked"));
}

TEST(FolderLock, RunsInOtherFoldersDoNotWait) {
  TempFolder temp;
  const std::string road = readFixture(fs::path(LSECTION_EXAMPLES) / "road.dat");
  writeData("locked", road, "");
  HeldLock held("locked");
  // A sibling folder and a folder inside the locked one are other folders.
  for (const char* folder : {"other", "locked/inner"}) {
    SCOPED_TRACE(folder);
    writeData(folder, road, "");
    EXPECT_EQ(finishRun(startRun(folder, "road"), std::chrono::seconds(20)), 0);
    EXPECT_EQ(readFile(std::string(folder) + "/road.err"), "");
    EXPECT_FALSE(readFile(std::string(folder) + "/road.scr").empty());
  }
}

}  // namespace
