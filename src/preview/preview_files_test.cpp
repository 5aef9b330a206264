// Tests of the preview's files: the script read whole, outputs renamed when complete.
#include "preview/preview_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "plumbing/file_system.h"
#include "preview/preview_error.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// The parts of `output` in the folder: "road.svg.part-..." for road.svg.
std::vector<std::string> partsOf(const std::string& output) {
  std::vector<std::string> parts;
  for (const fs::directory_entry& entry : fs::directory_iterator(".")) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(output + ".part-", 0) == 0) parts.push_back(name);
  }
  return parts;
}

// The identity of a file, as the script's is read.
FileIdentity identityOf(const std::string& path) {
  // stat follows links, so a link gives the identity of the file it leads to, and every name of
  // one file gives the same pair.
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return {status.st_dev, status.st_ino};
}

TEST(OutputFile, TakesItsNameOnlyWhenComplete) {
  TempFolder work;
  writeFile("road.scr", "zoom a\r\n");
  const FileIdentity script = identityOf("road.scr");
  writeFile("road.svg", "old");
  {
    OutputFile file("road.svg", script);
    file.write("new");
    file.close();
    EXPECT_EQ(readFile("road.svg"), "old");
    ASSERT_EQ(partsOf("road.svg").size(), 1u);
    EXPECT_EQ(readFile(partsOf("road.svg")[0]), "new");
  }
  // Not committed: the part is gone, the old file stays.
  EXPECT_EQ(readFile("road.svg"), "old");
  EXPECT_EQ(partsOf("road.svg"), std::vector<std::string>{});
  {
    OutputFile file("road.svg", script);
    file.write(std::string(3 << 20, 'x'));  // more than it holds before writing out
    file.commit();
  }
  EXPECT_EQ(readFile("road.svg"), std::string(3 << 20, 'x'));
  EXPECT_EQ(partsOf("road.svg"), std::vector<std::string>{});
}

// A call of the file system that fails while an output is written, put on
// the disk, closed or renamed is a named error: the output of the run before
// stays as it was, and no part is left behind.
TEST(OutputFile, FailedCallIsANamedErrorThatLeavesThePreviousOutput) {
  const struct {
    const char* name;
    FileCall call;
    int error;
    const char* message;
  } cases[] = {
      {"write", FileCall::kWrite, ENOSPC, "cannot write the file: No space left on device"},
      {"flush", FileCall::kFlush, EIO, "cannot write the file: Input/output error"},
      {"close", FileCall::kClose, EIO, "cannot write the file: Input/output error"},
      {"rename", FileCall::kRename, EXDEV, "to it: Invalid cross-device link"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder work;
    writeFile("road.svg", "old");
    FailingFileSystem failing(c.call, c.error, "road.svg.part");
    FileSystemInPlace inPlace(failing);
    std::string message;
    try {
      OutputFile file("road.svg", FileIdentity{});
      file.write("new");
      file.commit();
    } catch (const PreviewError& error) {
      message = error.message;
    }
    EXPECT_TRUE(message.ends_with(c.message)) << message;
    EXPECT_EQ(failing.failures, 1);
    EXPECT_EQ(readFile("road.svg"), "old");
    EXPECT_EQ(partsOf("road.svg"), std::vector<std::string>{});
  }
}

// One thing that may already stand at the output's name or at its part's name when the output is
// opened.
struct LinkCase {
  const char* what;
  std::function<void()> setUp;  // in a folder holding precious.txt and road.scr
};

// Two previews writing one output: the second runs whole between any two calls of
// the first (its part made, written, put on the disk, closed, renamed). Each renames
// only its own complete part: the output holds one run's bytes whole, the last to
// finish, and no part is left.
TEST(OutputFile, TwoRunsOnOneOutputNeverTangleIt) {
  auto writeOutput = [](const std::string& bytes) {
    OutputFile file("road.svg", FileIdentity{});
    file.write(bytes);
    file.commit();
  };
  const std::string first(3 << 20, 'a');
  const std::string second(100000, 'b');
  int calls = 0;
  for (int at = 1; at == 1 || at <= calls; ++at) {
    SCOPED_TRACE(at);
    TempFolder work;
    writeFile("road.svg", "old");
    std::string seenBetween;
    InterleavingFileSystem files(at, [&] {
      writeOutput(second);
      seenBetween = readFile("road.svg");
    });
    FileSystemInPlace inPlace(files);
    writeOutput(first);
    calls = files.calls;
    EXPECT_EQ(seenBetween, second);
    EXPECT_EQ(readFile("road.svg"), first);
    EXPECT_EQ(partsOf("road.svg"), std::vector<std::string>{});
  }
  EXPECT_EQ(calls, 5);
}

// A part of another run, or one it left, is not this run's: it stays as it is.
TEST(OutputFile, ReplacesLinksWithoutWritingThroughThemAndLeavesOtherRunsParts) {
  const LinkCase cases[] = {
      {"a link to a user's file", [] { fs::create_symlink("precious.txt", "out.svg"); }},
      {"a hard link of a user's file", [] { fs::create_hard_link("precious.txt", "out.svg"); }},
      {"a dangling link", [] { fs::create_symlink("elsewhere/made.txt", "out.svg"); }},
      {"a part of another run that links to a user's file",
       [] { fs::create_symlink("precious.txt", "out.svg.part-1-1"); }},
      {"an old-style part that is a hard link",
       [] { fs::create_hard_link("precious.txt", "out.svg.part"); }},
      {"a part of another run", [] { writeFile("out.svg.part-1-1", "another run's"); }},
  };
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder work;
    writeFile("precious.txt", "precious");
    writeFile("road.scr", "zoom a\r\n");
    fs::create_directory("elsewhere");
    c.setUp();
    OutputFile file("out.svg", identityOf("road.scr"));
    file.write("<svg/>");
    file.commit();
    EXPECT_EQ(readFile("precious.txt"), "precious");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("out.svg")));
    EXPECT_EQ(readFile("out.svg"), "<svg/>");
    EXPECT_FALSE(fs::exists("elsewhere/made.txt"));
    if (fs::exists(fs::symlink_status("out.svg.part-1-1")) &&
        !fs::is_symlink(fs::symlink_status("out.svg.part-1-1"))) {
      EXPECT_EQ(readFile("out.svg.part-1-1"), "another run's");
    }
  }
}

TEST(OutputFile, RefusesTheScriptByAnyNameAndWhatIsNoFile) {
  TempFolder work;
  writeFile("road.scr", "zoom a\r\n");
  fs::create_symlink("road.scr", "link.svg");
  fs::create_hard_link("road.scr", "hard.svg");
  fs::create_hard_link("road.scr", "part.svg.part");
  fs::create_directory("folder.svg");
  ASSERT_EQ(::mkfifo("fifo.svg", 0600), 0);
  fs::create_symlink("fifo.svg", "to-fifo.svg");
  const FileIdentity script = identityOf("road.scr");
  const struct {
    const char* output;
    const char* message;
  } cases[] = {
      {"road.scr", "is the script itself (the same file by another name or a link)"},
      {"./road.scr", "is the script itself"},
      {"link.svg", "is the script itself"},
      {"hard.svg", "is the script itself"},
      {"folder.svg", "is a folder, not a file; name a file to write"},
      {"fifo.svg", "is a named pipe, not a file"},
      {"to-fifo.svg", "is a link to a named pipe, not to a file"},
      {"/dev/null", "is a device, not a file"},
  };
  for (const auto& c : cases) {
    try {
      OutputFile file(c.output, script);
      ADD_FAILURE() << "accepted " << c.output;
    } catch (const PreviewError& error) {
      EXPECT_EQ(error.message.rfind(c.message, 0), 0u) << c.output << ": " << error.message;
    }
  }
  EXPECT_EQ(readFile("road.scr"), "zoom a\r\n");
  // A name that the script has under an old-style part is no part of this run's.
  {
    OutputFile file("part.svg", script);
    file.write("<svg/>");
    file.commit();
  }
  EXPECT_EQ(readFile("part.svg"), "<svg/>");
  EXPECT_EQ(readFile("part.svg.part"), "zoom a\r\n");
}

TEST(ReadScript, ReadsAFileOrAPipeAndRefusesAFolderOrADevice) {
  TempFolder work;
  const std::string text = "line 1,1 2,2 \r\n" + std::string(3 << 20, ' ') + "zoom a\r\n";
  writeFile("road.scr", text);
  const ScriptFile script = readScript("road.scr");
  EXPECT_EQ(script.text, text);
  EXPECT_EQ(script.identity.inode, identityOf("road.scr").inode);

  ASSERT_EQ(::mkfifo("pipe.scr", 0600), 0);
  std::thread writer([&] { writeFile("pipe.scr", text); });
  EXPECT_EQ(readScript("pipe.scr").text, text);
  writer.join();

  fs::create_directory("folder.scr");
  const struct {
    const char* path;
    const char* message;
  } refused[] = {
      {"folder.scr", "is a folder, not a script"},
      {"/dev/zero", "is a device, not a script"},
      {"missing.scr", "cannot open the script: No such file or directory"},
  };
  for (const auto& c : refused) {
    try {
      readScript(c.path);
      ADD_FAILURE() << "read " << c.path;
    } catch (const PreviewError& error) {
      EXPECT_EQ(error.message, c.message);
    }
  }
}

}  // namespace
