// Tests of the part-file writer and of the file-system seam under it.
#include "plumbing/part_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "plumbing/file_system.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

TEST(PartFile, TakesItsNameOnlyWhenCommittedAndNeverWritesThroughALink) {
  TempFolder folder;
  writeFile("target.txt", "kept");
  fs::create_symlink("target.txt", "out.txt.part");
  writeFile("out.txt", "before");
  PartFile file;
  ASSERT_TRUE(PartFile::clear("out.txt.part"));
  ASSERT_TRUE(file.create("out.txt.part"));
  ASSERT_TRUE(file.write("after"));
  EXPECT_EQ(readFile("out.txt"), "before");
  ASSERT_TRUE(file.commit("out.txt"));
  EXPECT_EQ(readFile("out.txt"), "after");
  EXPECT_EQ(readFile("target.txt"), "kept");
  EXPECT_FALSE(fs::exists("out.txt.part"));
}

// Each call the writer makes can fail through the seam: the call says so with
// the system's error, the file of the name stays as it was, and abandon
// removes the part it made, and only that.
TEST(PartFile, EveryFailedCallIsReportedAndLeavesTheFileItWouldReplace) {
  const struct {
    const char* name;
    FileCall call;
    int error;
  } cases[] = {
      {"open", FileCall::kOpen, EACCES},  {"write", FileCall::kWrite, ENOSPC},
      {"flush", FileCall::kFlush, EIO},   {"close", FileCall::kClose, EIO},
      {"rename", FileCall::kRename, EXDEV},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    writeFile("out.txt", "before");
    FailingFileSystem failing(c.call, c.error, "out.txt.part");
    FileSystemInPlace inPlace(failing);
    PartFile file;
    errno = 0;
    const bool done = file.create("out.txt.part") && file.write("after") && file.commit("out.txt");
    EXPECT_FALSE(done);
    EXPECT_EQ(errno, c.error);
    EXPECT_EQ(failing.failures, 1);
    file.abandon();
    EXPECT_EQ(readFile("out.txt"), "before");
    EXPECT_FALSE(fs::exists("out.txt.part"));
  }
}

TEST(PartFile, AbandonLeavesAPartThatIsNoLongerItsOwn) {
  TempFolder folder;
  PartFile file;
  ASSERT_TRUE(file.create("out.txt.part"));
  ASSERT_TRUE(file.close());
  // Another run took the name in the meantime.
  ASSERT_EQ(unlink("out.txt.part"), 0);
  writeFile("out.txt.part", "theirs");
  file.abandon();
  EXPECT_EQ(readFile("out.txt.part"), "theirs");
}

}  // namespace
