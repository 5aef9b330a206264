// Tests of the line reader and the script writer.
#include "io/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/fault.h"
#include "support/fault_of.h"
#include "support/test_support.h"

namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;

struct LineCase {
  const char* name;
  std::string contents;
  std::vector<std::string> lines;
};

TEST(ReadLine, LinesOfAFileThenTheEnd) {
  const LineCase cases[] = {
      {"blanks at both ends dropped", "   ABC  \r\n", {"ABC"}},
      {"commas are ordinary", "BRIDGE, 3 SPANS\r\nA,B\r\n", {"BRIDGE, 3 SPANS", "A,B"}},
      {"double quotes are ordinary", "\"a, b\" c\r\n\"open\r\nnext\r\n",
       {"\"a, b\" c", "\"open", "next"}},
      {"lone line feeds end lines", "one\ntwo\n\nfour\n", {"one", "two", "", "four"}},
      {"lone carriage returns end lines", "one\rtwo\r\rfour\r", {"one", "two", "", "four"}},
      {"line ends mixed", "a\r\nb\nc\rd\n\re\r\n", {"a", "b", "c", "d", "", "e"}},
      {"characters 0 dropped", "a\0b\0\r\n"s, {"ab"}},
      {"blanks before a character 0 kept after it", " \0 x \0 \r\n"s, {" x"}},
      {"only the tabs at the start removed", "\t  abc\r\n", {"  abc"}},
      {"run of tabs at the start removed, characters 0 in it dropped", "\t\0\tabc\n"s, {"abc"}},
      {"tab inside the line stays", "a\tb\r\n", {"a\tb"}},
      {"empty line", "first\r\n\r\nthird\r\n", {"first", "", "third"}},
      {"blank line", "first\r\n   \r\nthird\r\n", {"first", "", "third"}},
      {"last line without a line end", "one\r\nlast line", {"one", "last line"}},
      {"only blanks after the last line", "one\r\n   ", {"one"}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    writeFile("lines.dat", c.contents);
    TextReader reader;
    openReader(reader, "lines.dat");
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < c.lines.size(); ++i) lines.push_back(readLine(reader));
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(faultOf([&] { readLine(reader); }).message, "Input past end of file");
  }
}

TEST(ReadLine, PastTheEndNamesTheFileAndTheLine) {
  TempFolder folder;
  writeFile("road.dat", "one\ntwo\r");
  TextReader reader;
  openReader(reader, "road.dat");
  readLine(reader);
  readLine(reader);
  Fault fault = faultOf([&] { readLine(reader); });
  EXPECT_EQ(fault.message, "Input past end of file");
  EXPECT_EQ(faultWhere(fault), "road.dat, after line 2");
}

TEST(OpenReader, MissingFileAndMissingFolder) {
  TempFolder folder;
  TextReader reader;
  EXPECT_EQ(faultOf([&] { openReader(reader, "missing.dat"); }).message, "File not found");
  EXPECT_EQ(faultOf([&] { openReader(reader, "nofolder/road.dat"); }).message,
            "Path not found");
}

TEST(ScriptWriter, LinesEndWithCrLf) {
  TempFolder folder;
  ScriptWriter writer;
  createWriter(writer, "out.scr");
  writeLine(writer, "zoom a");
  writePart(writer, "line ");
  writePart(writer, "10,20 ");
  writeLine(writer, "30,40 ");
  writeLine(writer, "");
  writeLine(writer, "layer s 3 ");
  closeWriter(writer);
  EXPECT_EQ(readFile("out.scr"), "zoom a\r\nline 10,20 30,40 \r\n\r\nlayer s 3 \r\n");
}

TEST(ScriptWriter, LongLineFromPiecesIsNeverBroken) {
  TempFolder folder;
  ScriptWriter writer;
  createWriter(writer, "out.scr");
  std::string expected = "line ";
  writePart(writer, "line ");
  for (int i = 0; i < 20000; ++i) {
    std::string point = std::to_string(i) + ",1.5 ";
    writePart(writer, point);
    expected += point;
  }
  writeLine(writer, "");
  writeLine(writer, "next");
  closeWriter(writer);
  EXPECT_EQ(readFile("out.scr"), expected + "\r\nnext\r\n");
}

// Whatever stood under the name before, the writer makes a new file there
// and writes through no link; what a link pointed to, and the other name of a
// hard link, keep their data.
TEST(ScriptWriter, CreatingReplacesAStaleFileOrLinkWithANewFile) {
  const struct {
    const char* name;
    void (*make)();
  } cases[] = {
      {"a stale file", [] { writeFile("data1.kil", "old contents\r\n"); }},
      {"a link to a user's file", [] { fs::create_symlink("precious.txt", "data1.kil"); }},
      {"a hard link of a user's file", [] { fs::create_hard_link("precious.txt", "data1.kil"); }},
      {"a link to no file", [] { fs::create_symlink("made.txt", "data1.kil"); }},
      {"a link to a folder", [] { fs::create_directory_symlink("inside", "data1.kil"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    writeFile("precious.txt", "the user's own\r\n");
    fs::create_directory("inside");
    c.make();
    ScriptWriter writer;
    createWriter(writer, "data1.kil");
    writeLine(writer, "new");
    closeWriter(writer);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("data1.kil")));
    EXPECT_EQ(readFile("data1.kil"), "new\r\n");
    EXPECT_EQ(readFile("precious.txt"), "the user's own\r\n");
    EXPECT_FALSE(fs::exists("made.txt"));
    EXPECT_TRUE(fs::is_empty("inside"));
  }
}

// A folder, a named pipe or a device is not replaced nor opened: the run
// stops and says what stands under the name.
TEST(ScriptWriter, EntryThatIsNotAFileIsRefusedByWhatItIs) {
  const struct {
    const char* name;
    bool (*make)();
    const char* says;
  } cases[] = {
      {"folder", [] { return fs::create_directory("grad.kil"); }, "grad.kil: is a folder"},
      {"named pipe", [] { return mkfifo("grad.kil", 0644) == 0; }, "grad.kil: is a named pipe"},
      {"device", [] { return mknod("grad.kil", S_IFCHR | 0644, makedev(1, 3)) == 0; },
       "grad.kil: is a device"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    if (!c.make()) {
      std::printf("skipped: this system does not let the test make a %s\n", c.name);
      continue;
    }
    const fs::file_type type = fs::symlink_status("grad.kil").type();
    ScriptWriter writer;
    const Fault fault = faultOf([&] { createWriter(writer, "grad.kil"); });
    EXPECT_EQ(fault.message, "Path/File access error");
    EXPECT_EQ(faultWhere(fault).rfind(c.says, 0), 0u) << faultWhere(fault);
    EXPECT_EQ(fs::symlink_status("grad.kil").type(), type);
  }
}

// The clean-up removes a file only while its name stands for the file that
// was created: a file put in its place stays.
TEST(ScriptWriter, CreatedFileIsRemovedOnlyWhileItIsTheOneCreated) {
  TempFolder folder;
  ScriptWriter writer;
  createWriter(writer, "grah.kil");
  CreatedFile created = heldFile(writer);
  closeWriter(writer);
  removeCreatedFile(created);
  EXPECT_FALSE(fs::exists(fs::symlink_status("grah.kil")));

  // A new file under the name, which the system would give the free inode.
  createWriter(writer, "grah.kil");
  created = heldFile(writer);
  closeWriter(writer);
  fs::remove("grah.kil");
  writeFile("grah.kil", "put there by someone else\r\n");
  removeCreatedFile(created);
  EXPECT_EQ(readFile("grah.kil"), "put there by someone else\r\n");

  createWriter(writer, "grah.kil");
  created = heldFile(writer);
  closeWriter(writer);
  fs::rename("grah.kil", "moved.kil");
  fs::create_symlink("moved.kil", "grah.kil");
  removeCreatedFile(created);
  EXPECT_TRUE(fs::is_symlink("grah.kil"));
  EXPECT_TRUE(fs::exists("moved.kil"));
}

// A writer handed on leaves an empty one behind, which can write a file of
// its own; a writer that keeps its text writes the file as one that does not.
TEST(ScriptWriter, HandedOnAndKeepingWritersWriteTheirFiles) {
  TempFolder folder;
  ScriptWriter first;
  createWriter(first, "a.scr");
  writeLine(first, "line 1,2 ");
  ScriptWriter second = std::move(first);
  writeLine(second, "zoom a");
  closeWriter(second);
  createWriter(first, "b.scr");
  first.keep = true;
  std::string expected;
  for (int i = 0; i < 5000; ++i) {
    writeLine(first, "text j mr ", num(static_cast<float>(i) / 8), ",12.5 90 N", num(i));
    expected += "text j mr " + numText(static_cast<float>(i) / 8) + ",12.5 90 N" +
                numText(static_cast<float>(i)) + "\r\n";
  }
  closeWriter(first);
  EXPECT_EQ(readFile("a.scr"), "line 1,2 \r\nzoom a\r\n");
  EXPECT_EQ(readFile("b.scr"), expected);
  EXPECT_EQ(std::string_view(first.buffer), expected);
}

}  // namespace

namespace {

// The file is read piece by piece: lines that straddle the pieces, lines
// longer than a piece, and a CR LF split between two pieces come out whole.
TEST(ReadLine, LinesAcrossThePiecesOfALargeFile) {
  TempFolder temp;
  std::vector<std::string> lines;
  for (int i = 0; i < 20000; ++i) lines.push_back(std::string("N").append(i % 97, 'x') + std::to_string(i));
  const std::string longLine(150000, 'z');
  // The CR of this line is the last byte of the first piece of 65536 bytes.
  const std::string split = std::string(65535, 's');
  writeFile("big.kil", split + "\r\n" + crlf(lines) + "a\n" + longLine + "\rend");
  TextReader reader;
  openReader(reader, "big.kil");
  ASSERT_EQ(readLine(reader), split);
  ASSERT_EQ(readLine(reader), lines.front());
  for (std::size_t i = 1; i < lines.size(); ++i) ASSERT_EQ(readLine(reader), lines[i]);
  EXPECT_EQ(readLine(reader), "a");
  EXPECT_EQ(readLine(reader), longLine);
  EXPECT_EQ(readLine(reader), "end");
  EXPECT_EQ(reader.lineNumber, 20003);
  EXPECT_THROW(readLine(reader), Fault);
}

}  // namespace
