// Tests of lsection-table's files: an output written whole under its part name.
#include "table/data_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "plumbing/file_system.h"
#include "support/temp_folder.h"
#include "table/table_error.h"

namespace fs = std::filesystem;

namespace {

// A call of the file system that fails while an output is written, put on
// the disk, closed or renamed is a named error: the file of the run before
// stays as it was, and no part is left behind.
TEST(WriteWholeFile, FailedCallIsANamedErrorThatLeavesThePreviousFile) {
  const struct {
    const char* name;
    FileCall call;
    int error;
    const char* message;
  } cases[] = {
      {"write", FileCall::kWrite, ENOSPC, "out.csv: No space left on device"},
      {"flush", FileCall::kFlush, EIO, "out.csv: Input/output error"},
      {"close", FileCall::kClose, EIO, "out.csv: Input/output error"},
      {"rename", FileCall::kRename, EXDEV, "out.csv: Invalid cross-device link"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    writeFile("out.csv", "old");
    FailingFileSystem failing(c.call, c.error, "out.csv.part");
    FileSystemInPlace inPlace(failing);
    std::string message;
    try {
      writeWholeFile("out.csv", "new");
    } catch (const TableError& error) {
      message = error.message;
    }
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(failing.failures, 1);
    EXPECT_EQ(readFile("out.csv"), "old");
    for (const fs::directory_entry& entry : fs::directory_iterator(".")) {
      EXPECT_EQ(entry.path().filename().string().find(".part"), std::string::npos) << entry.path();
    }
  }
}

// Two runs writing one file: the second runs whole between any two calls of
// the first (its part made, written, put on the disk, closed, renamed). Each
// renames only its own complete part, so the file holds one run's bytes whole,
// the last to finish, and no part is left.
TEST(WriteWholeFile, TwoRunsOnOneFileNeverTangleIt) {
  const std::string first(200000, 'a');
  const std::string second(100000, 'b');
  for (int at = 1; at <= 5; ++at) {
    SCOPED_TRACE(at);
    TempFolder folder;
    writeFile("out.csv", "old");
    std::string seenBetween;
    InterleavingFileSystem files(at, [&] {
      writeWholeFile("out.csv", second);
      seenBetween = readFile("out.csv");
    });
    FileSystemInPlace inPlace(files);
    writeWholeFile("out.csv", first);
    EXPECT_EQ(files.calls, 5);
    EXPECT_EQ(seenBetween, second);  // the second run's file, whole
    EXPECT_EQ(readFile("out.csv"), first);
    for (const fs::directory_entry& entry : fs::directory_iterator(".")) {
      EXPECT_EQ(entry.path().filename().string().find(".part"), std::string::npos) << entry.path();
    }
  }
}

}  // namespace
