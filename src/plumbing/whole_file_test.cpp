// Tests of reading a whole regular file within a size limit, and of the kinds
// of directory entries.
#include "plumbing/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "plumbing/entries.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

TEST(ReadRegularFile, ReadsAFileUpToItsLimitAndRefusesWhatIsNoFile) {
  TempFolder folder;
  writeFile("ten.txt", "0123456789");
  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  fs::create_directory("folder");

  const WholeFile whole = readRegularFile("ten.txt", 10);
  EXPECT_TRUE(whole.read());
  EXPECT_EQ(whole.bytes, "0123456789");
  const WholeFile over = readRegularFile("ten.txt", 9);
  EXPECT_TRUE(over.tooLarge);
  EXPECT_EQ(over.bytes, "");
  // A named pipe no one writes is refused at once, not waited on.
  EXPECT_STREQ(entryKind(readRegularFile("pipe", kNoSizeLimit).notAFile), "a named pipe");
  EXPECT_STREQ(entryKind(readRegularFile("folder", kNoSizeLimit).notAFile), "a folder");
  EXPECT_STREQ(entryKind(readRegularFile("/dev/null", kNoSizeLimit).notAFile), "a device");
  EXPECT_EQ(readRegularFile("missing.txt", kNoSizeLimit).error, ENOENT);
}

TEST(SameFile, IsTheSameDeviceAndInodeByAnyName) {
  TempFolder folder;
  writeFile("a.txt", "a");
  writeFile("b.txt", "a");
  fs::create_symlink("a.txt", "link.txt");
  fs::create_hard_link("a.txt", "hard.txt");
  EXPECT_TRUE(sameFile("a.txt", "link.txt"));
  EXPECT_TRUE(sameFile("hard.txt", "link.txt"));
  EXPECT_FALSE(sameFile("a.txt", "b.txt"));
  EXPECT_FALSE(sameFile("a.txt", "missing.txt"));
}

}  // namespace
