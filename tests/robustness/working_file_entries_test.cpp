// What stands under a working file's name before a run: a link or another name of a user's
// file is replaced and never written through, a folder, pipe or device stops the run, and the
// clean-up removes only the files the run created.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "robustness/robustness_support.h"
#include "support/test_support.h"

namespace fs = std::filesystem;
using robustness::describe;
using robustness::stopMessage;

namespace {

const std::string kPrecious = "the user's own file\r\n";

// The script of the bundled example written in a clean folder, to compare with.
std::string cleanScript() {
  TempFolder temp;
  writeFile("road.dat", readFixture(fs::path(LSECTION_EXAMPLES) / "road.dat"));
  const RunResult run = runProgram("road.dat\nroad\n");
  EXPECT_EQ(run.status, 0) << describe(run);
  return readFile("road.scr");
}

struct StaleEntryCase {
  const char* name;
  void (*make)(const char* workingFile);
};

std::ostream& operator<<(std::ostream& out, const StaleEntryCase& c) { return out << c.name; }

class StaleEntry : public ::testing::TestWithParam<StaleEntryCase> {};

// Regression: with a link precious.txt named data1.kil the run wrote its
// station rows into precious.txt, a hard link named grad.kil overwrote the
// user's file, and a link to no file created its target. The same for the
// script: the complete script takes the place of a link of its name.
TEST_P(StaleEntry, OfEachFileOfTheRunIsReplacedAndNeverWrittenThrough) {
  static const std::string expected = cleanScript();
  std::vector<std::string> names(std::begin(kWorkingFiles), std::end(kWorkingFiles));
  names.insert(names.end(), {"road.scr", "road.scr.part"});
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    TempFolder temp;
    writeFile("road.dat", readFixture(fs::path(LSECTION_EXAMPLES) / "road.dat"));
    writeFile("precious.txt", kPrecious);
    GetParam().make(name.c_str());
    const RunResult run = runProgram("road.dat\nroad\n");
    ASSERT_EQ(run.status, 0) << describe(run);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("road.scr")));
    EXPECT_EQ(readFile("road.scr"), expected);
    EXPECT_EQ(readFile("precious.txt"), kPrecious);
    EXPECT_FALSE(fs::exists("made.txt")) << "a link was followed to create its target";
    // The stale entry was removed, and the file made in its place cleaned up.
    EXPECT_FALSE(anyWorkingFileLeft());
    EXPECT_FALSE(fs::exists(fs::symlink_status("road.scr.part")));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, StaleEntry,
    ::testing::Values(
        StaleEntryCase{"link_to_a_users_file",
                       [](const char* name) { fs::create_symlink("precious.txt", name); }},
        StaleEntryCase{"hard_link_of_a_users_file",
                       [](const char* name) { fs::create_hard_link("precious.txt", name); }},
        StaleEntryCase{"link_to_no_file",
                       [](const char* name) { fs::create_symlink("made.txt", name); }},
        StaleEntryCase{"file_of_a_killed_run",
                       [](const char* name) { writeFile(name, "N  stale line  N\r\n"); }}),
    [](const ::testing::TestParamInfo<StaleEntryCase>& info) {
      return std::string(info.param.name);
    });

struct BlockingEntryCase {
  const char* name;
  const char* entry;  // the name it stands under
  const char* kind;   // the kind the message names
  bool (*make)(const char* entry);
};

std::ostream& operator<<(std::ostream& out, const BlockingEntryCase& c) { return out << c.name; }

class EntryThatIsNotAFile : public ::testing::TestWithParam<BlockingEntryCase> {};

// Regression: a named pipe data1.kil hung the run for ever while it held the
// folder's lock. An entry the run cannot replace by its own file stops it
// before the script is begun, saying what the entry is; the previous script
// and the entry stay as they were.
TEST_P(EntryThatIsNotAFile, StopsTheRunBeforeTheScriptIsBegun) {
  const BlockingEntryCase& c = GetParam();
  TempFolder temp;
  const std::string data = readFixture(fs::path(LSECTION_EXAMPLES) / "road.dat");
  writeFile("road.dat", data);
  if (c.entry != std::string("road.scr")) writeFile("road.scr", "the previous script\r\n");
  if (!c.make(c.entry)) GTEST_SKIP() << "this system does not let the test make " << c.kind;
  const fs::file_type type = fs::symlink_status(c.entry).type();
  const RunResult run = runProgram("road.dat\nroad\n", {}, std::chrono::seconds(10));
  ASSERT_FALSE(run.timedOut) << describe(run);
  EXPECT_EQ(run.status, 1) << describe(run);
  EXPECT_EQ(stopMessage(run.errors), "Path/File access error") << describe(run);
  EXPECT_NE(run.errors.find(std::string(c.entry) + ": is " + c.kind), std::string::npos)
      << run.errors;
  EXPECT_EQ(fs::symlink_status(c.entry).type(), type);
  if (c.entry != std::string("road.scr")) {
    EXPECT_EQ(readFile("road.scr"), "the previous script\r\n");
  }
  if (c.entry != std::string("road.scr.part")) {
    EXPECT_FALSE(fs::exists("road.scr.part"));
  }
  for (const char* name : kWorkingFiles) {
    if (name == std::string(c.entry)) continue;
    EXPECT_FALSE(fs::exists(fs::symlink_status(name))) << name;
  }
  EXPECT_EQ(readFile("road.dat"), data);
}

bool makePipe(const char* entry) { return mkfifo(entry, 0644) == 0; }
bool makeFolder(const char* entry) { return fs::create_directory(entry); }
bool makeDevice(const char* entry) {
  return mknod(entry, S_IFCHR | 0644, makedev(1, 3)) == 0;  // a second /dev/null
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EntryThatIsNotAFile,
    ::testing::Values(
        BlockingEntryCase{"named_pipe_data1", "data1.kil", "a named pipe", makePipe},
        BlockingEntryCase{"named_pipe_lslope", "lslope.kil", "a named pipe", makePipe},
        BlockingEntryCase{"folder_grad", "grad.kil", "a folder", makeFolder},
        BlockingEntryCase{"device_sslop", "sslop.kil", "a device", makeDevice},
        BlockingEntryCase{"named_pipe_partial_script", "road.scr.part", "a named pipe", makePipe},
        BlockingEntryCase{"folder_script", "road.scr", "a folder", makeFolder},
        BlockingEntryCase{"device_script", "road.scr", "a device", makeDevice}),
    [](const ::testing::TestParamInfo<BlockingEntryCase>& info) {
      return std::string(info.param.name);
    });

// Regression: a run without an lslope column deleted a user's lslope.kil and
// sslop.kil, which it never made. The clean-up removes only what it created.
TEST(CleanUp, LeavesTheFilesTheRunDidNotCreate) {
  TempFolder temp;
  writeFile("sheets3.dat", readFixture(fs::path(LSECTION_FIXTURES) / "sheets3.dat"));
  writeFile("lslope.kil", kPrecious);
  fs::create_symlink("precious.txt", "sslop.kil");
  writeFile("precious.txt", kPrecious);
  const RunResult run = runProgram("sheets3.dat\nout\n");
  ASSERT_EQ(run.status, 0) << describe(run);
  EXPECT_EQ(readFile("lslope.kil"), kPrecious);
  EXPECT_TRUE(fs::is_symlink("sslop.kil"));
  EXPECT_EQ(readFile("precious.txt"), kPrecious);
  for (const char* name : {"data1.kil", "data2.kil", "grad.kil", "grah.kil"}) {
    EXPECT_FALSE(fs::exists(fs::symlink_status(name))) << name;
  }
}

}  // namespace
