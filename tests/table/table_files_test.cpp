// End-to-end runs of lsection-table against what stands in its files' places
// (links, FIFOs, folders and devices, a full disk, its own inputs by other
// names) and against a terminal that its messages must not drive.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/closed_output.h"
#include "support/program_runner.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

const fs::path kData = TABLE_DATA;

// Long enough for any run of these small files; a run that waits on a FIFO
// or reads a device without end is stopped at it.
constexpr std::chrono::seconds kLimit{20};

RunResult table(const std::string& arguments) {
  return runCommand("'" TABLE_EXE "' " + arguments, {}, kLimit);
}

// The sheet of small.dat as export writes it to a fresh name.
std::string smallSheet() {
  const RunResult result = table("export small.dat fresh.csv");
  EXPECT_EQ(result.status, 0) << result.errors;
  std::string sheet = readFile("fresh.csv");
  fs::remove("fresh.csv");
  return sheet;
}

bool isPlainFile(const std::string& name) {
  std::error_code error;
  return fs::is_regular_file(fs::symlink_status(name, error));
}

// The parts of this command's outputs left in the folder ("out.csv.part-...").
std::vector<std::string> ownParts() {
  std::vector<std::string> parts;
  for (const fs::directory_entry& entry : fs::directory_iterator(".")) {
    const std::string name = entry.path().filename().string();
    if (name.find(".part-") != std::string::npos) parts.push_back(name);
  }
  return parts;
}

struct Placed {
  const char* shows;
  std::function<void()> place;  // what stands at out.csv (or out.csv.part) before the run
  std::function<void()> check;  // that it was not written through
};

std::ostream& operator<<(std::ostream& out, const Placed& c) { return out << c.shows; }

void keepsPrecious() { EXPECT_EQ(readFile("precious.txt"), "precious\n"); }

class TableOutputReplaces : public ::testing::TestWithParam<Placed> {};

TEST_P(TableOutputReplaces, TheEntryAndNeverWritesThroughIt) {
  const Placed& c = GetParam();
  TempFolder folder;
  fs::copy_file(kData / "small.dat", "small.dat");
  writeFile("precious.txt", "precious\n");
  const std::string sheet = smallSheet();
  c.place();
  const std::vector<std::string> partsBefore = ownParts();
  const RunResult result = table("export small.dat out.csv");
  ASSERT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(result.errors, "");
  EXPECT_TRUE(isPlainFile("out.csv")) << "out.csv is still a link";
  EXPECT_EQ(readFile("out.csv"), sheet);
  EXPECT_EQ(ownParts(), partsBefore) << "its part is left";
  c.check();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TableOutputReplaces,
    ::testing::Values(
        Placed{"a link to a user's file", [] { fs::create_symlink("precious.txt", "out.csv"); },
               keepsPrecious},
        Placed{"a hard link of a user's file", [] { fs::create_hard_link("precious.txt", "out.csv"); },
               keepsPrecious},
        Placed{"a dangling link into another folder",
               [] {
                 fs::create_directory("elsewhere");
                 fs::create_symlink("elsewhere/made.csv", "out.csv");
               },
               [] { EXPECT_FALSE(fs::exists("elsewhere/made.csv")); }},
        // Parts of other runs, or left by older ones, are not this run's: they stay.
        Placed{"a link to a user's file under the old part name",
               [] { fs::create_symlink("precious.txt", "out.csv.part"); },
               [] {
                 keepsPrecious();
                 EXPECT_TRUE(fs::is_symlink(fs::symlink_status("out.csv.part")));
               }},
        Placed{"the part of another run", [] { writeFile("out.csv.part-1-1", "0,N0,0.0,1"); },
               [] { EXPECT_EQ(readFile("out.csv.part-1-1"), "0,N0,0.0,1"); }},
        Placed{"a named pipe under the old part name",
               [] { ASSERT_EQ(mkfifo("out.csv.part", 0600), 0); },
               [] { EXPECT_TRUE(fs::is_fifo(fs::symlink_status("out.csv.part"))); }},
        Placed{"a folder under the old part name", [] { fs::create_directory("out.csv.part"); },
               [] { EXPECT_TRUE(fs::is_directory(fs::symlink_status("out.csv.part"))); }},
        Placed{"an older sheet, whose permissions stay",
               [] {
                 writeFile("out.csv", "older\n");
                 fs::permissions("out.csv", fs::perms::owner_read | fs::perms::owner_write);
               },
               [] {
                 EXPECT_EQ(fs::status("out.csv").permissions() & fs::perms::all,
                           fs::perms::owner_read | fs::perms::owner_write);
               }}));

struct Refused {
  const char* shows;
  std::function<void()> place;
  std::string message;
};

std::ostream& operator<<(std::ostream& out, const Refused& c) { return out << c.shows; }

class TableOutputRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(TableOutputRefuses, WhatIsNoFileAndLeavesItAlone) {
  const Refused& c = GetParam();
  TempFolder folder;
  fs::copy_file(kData / "small.dat", "small.dat");
  c.place();
  const RunResult result = table("export small.dat out.csv");
  EXPECT_FALSE(result.timedOut);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.errors, "lsection-table: " + c.message + "; nothing written\n");
  EXPECT_FALSE(isPlainFile("out.csv"));
  EXPECT_EQ(ownParts(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TableOutputRefuses,
    ::testing::Values(
        Refused{"a folder", [] { fs::create_directory("out.csv"); },
                "out.csv: is a folder, not a file; name a file to write"},
        Refused{"a FIFO", [] { ASSERT_EQ(mkfifo("out.csv", 0600), 0); },
                "out.csv: is a named pipe, not a file; name a file to write"},
        Refused{"a link to a device", [] { fs::create_symlink("/dev/null", "out.csv"); },
                "out.csv: is a link to a device, not to a file; name a file to write"}));

TEST(TableOutput, ARefusedOrFailedRunLeavesThePreviousFileAsItWas) {
  TempFolder folder;
  fs::copy_file(kData / "small.dat", "small.dat");
  const std::string sheet = smallSheet();
  writeFile("s.csv", sheet);
  writeFile("new.dat", "the previous data file\n");

  writeFile("bad.csv", sheet + "120,N3,20.0,1O1,,\r\n");
  EXPECT_EQ(table("import small.dat bad.csv new.dat").status, 1);
  EXPECT_EQ(readFile("new.dat"), "the previous data file\n");

  // A disk that takes no more than 512 bytes: the data file's write fails.
  const RunResult full =
      runCommand("trap '' XFSZ; ulimit -f 1; '" TABLE_EXE "' import small.dat s.csv new.dat", {},
                 kLimit);
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.errors, "lsection-table: new.dat: " + std::string(std::strerror(EFBIG)) +
                             "; nothing written\n");
  EXPECT_EQ(readFile("new.dat"), "the previous data file\n");
  EXPECT_EQ(ownParts(), std::vector<std::string>{});
}

TEST(TableCommandLine, RefusesToWriteOverAnInputByAnotherName) {
  struct Case {
    const char* shows;
    std::function<void()> place;
    std::string arguments;
    std::string message;
  };
  for (const Case& c : {
           Case{"a link to the data file", [] { fs::create_symlink("small.dat", "alias.dat"); },
                "export small.dat alias.dat",
                "alias.dat: is also read by this command; name another file to write"},
           Case{"a hard link of the data file",
                [] { fs::create_hard_link("small.dat", "alias.dat"); },
                "export small.dat alias.dat",
                "alias.dat: is also read by this command; name another file to write"},
           Case{"a hard link of the sheet", [] { fs::create_hard_link("s.csv", "copy.csv"); },
                "import small.dat s.csv copy.csv",
                "copy.csv: is also read by this command; name another file to write"},
       }) {
    SCOPED_TRACE(c.shows);
    TempFolder folder;
    fs::copy_file(kData / "small.dat", "small.dat");
    writeFile("s.csv", smallSheet());
    c.place();
    const std::string before = readFile("small.dat");
    const RunResult result = table(c.arguments);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.errors, "lsection-table: " + c.message + "; nothing written\n");
    EXPECT_EQ(readFile("small.dat"), before);
    EXPECT_EQ(readFile("s.csv"), smallSheet());
  }
}

// The part a file is written under is new to this run, so no input can be it:
// a template named as an older run's part is read and left as it was.
TEST(TableCommandLine, ReadsATemplateNamedAsAnOldPart) {
  TempFolder folder;
  fs::copy_file(kData / "small.dat", "small.dat");
  fs::copy_file(kData / "small.dat", "new.dat.part");
  writeFile("s.csv", smallSheet());
  const RunResult result = table("import new.dat.part s.csv new.dat");
  EXPECT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(readFile("new.dat.part"), readFile((kData / "small.dat").string()));
  EXPECT_TRUE(isPlainFile("new.dat"));
}

TEST(TableImport, RefusesASheetThatIsNoFile) {
  struct Case {
    const char* shows;
    std::function<void()> place;
    std::string sheet;
    std::string message;
  };
  for (const Case& c : {
           Case{"a device without end", [] {}, "/dev/zero",
                "/dev/zero: is a device, not a file"},
           Case{"a FIFO no one writes", [] { ASSERT_EQ(mkfifo("s.csv", 0600), 0); }, "s.csv",
                "s.csv: is a named pipe, not a file"},
           Case{"a folder", [] { fs::create_directory("s.csv"); }, "s.csv",
                "s.csv: is a folder, not a file"},
       }) {
    SCOPED_TRACE(c.shows);
    TempFolder folder;
    fs::copy_file(kData / "small.dat", "small.dat");
    c.place();
    const RunResult result = table("import small.dat " + c.sheet + " new.dat");
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.errors, "lsection-table: " + c.message + "; nothing written\n");
    EXPECT_FALSE(fs::exists("new.dat"));
  }
}

// A closed pipe on standard output is an error of its own, status 1, not the end
// of the program by SIGPIPE.
TEST(TableReport, AClosedPipeOnStandardOutputIsStatusOne) {
  TempFolder folder;
  fs::copy_file(kData / "small.dat", "small.dat");
  const ClosedOutputResult exported = runWithClosedOutput(TABLE_EXE, {"export", "small.dat", "out.csv"});
  EXPECT_EQ(exported.signal, 0);
  EXPECT_EQ(exported.status, 1);
  EXPECT_EQ(exported.errors, "lsection-table: out.csv is written, but standard output cannot be "
                             "written: " + std::string(std::strerror(EPIPE)) + "\n");
  EXPECT_EQ(readFile("out.csv"), smallSheet());
  const ClosedOutputResult help = runWithClosedOutput(TABLE_EXE, {"--help"});
  EXPECT_EQ(help.signal, 0);
  EXPECT_EQ(help.status, 1);
}

TEST(TableReport, AStandardOutputThatCannotBeWrittenIsStatusOne) {
  TempFolder folder;
  fs::copy_file(kData / "small.dat", "small.dat");
  const RunResult exported = table("export small.dat out.csv > /dev/full");
  EXPECT_EQ(exported.status, 1);
  EXPECT_EQ(exported.errors, "lsection-table: out.csv is written, but standard output cannot be "
                             "written: " + std::string(std::strerror(ENOSPC)) + "\n");
  EXPECT_EQ(readFile("out.csv"), smallSheet());
  EXPECT_EQ(table("--help > /dev/full").status, 1);
}

TEST(TableReport, ShowsControlCharactersOfNamesAndTextsEscaped) {
  TempFolder folder;
  fs::copy_file(kData / "small.dat", "small.dat");
  std::string sheet = smallSheet();
  sheet.replace(sheet.find("PIPE"), 4, "PI\x1B[2JPE");
  writeFile("s.csv", sheet);
  const RunResult text = table("import small.dat s.csv new.dat");
  EXPECT_EQ(text.status, 1);
  EXPECT_EQ(text.errors, "lsection-table: s.csv:3: column 6 (remark): the text \"PI\\x1B[2JPE\" "
                         "holds the byte 0x1B, outside printable ASCII, which a data file cannot "
                         "hold; nothing written\n");

  const RunResult name = table("export \"$(printf 'a\\033]0;b\\ac.dat')\" out.csv");
  EXPECT_EQ(name.status, 1);
  EXPECT_NE(name.errors.find("a\\x1B]0;b\\x07c.dat"), std::string::npos) << name.errors;
  EXPECT_EQ(name.errors.find('\x1B'), std::string::npos) << name.errors;
}

}  // namespace
