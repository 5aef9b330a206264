// Tests of the item reader and the script writer.
#include "text/files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"
#include "text/fault.h"

namespace {

using namespace std::string_literals;

// The fault that `action` throws, or one named "no fault".
template <typename Action>
Fault faultOf(Action action) {
  try {
    action();
  } catch (const Fault& fault) {
    return fault;
  }
  return Fault{"no fault", ""};
}

// `items` holds everything the file must yield, in order: a row that leaves one out fails, because
// the read after the last one has to find the end.
struct ItemCase {
  const char* name;
  std::string contents;
  std::vector<std::string> items;
};

TEST(ReadItem, ItemsOfAFileThenTheEnd) {
  // The rows reach the three ways through readItem: the quoted branch, the quick scan up to a
  // comma or CR, and the character loop for a tab, a lone line feed, a character 0 or the end of
  // the file. The row with characters 0 needs its s suffix: made from a plain literal, the string
  // would stop after `a`.
  const ItemCase cases[] = {
      {"blanks at both ends dropped", "   ABC  \r\n", {"ABC"}},
      {"comma splits the line", "A,B\r\n", {"A", "B"}},
      {"blanks around a comma", "x  ,  y\r\n", {"x", "y"}},
      {"quoted item keeps commas and blanks, comma after it consumed",
       "\"a, b ,c \"  ,next\r\n", {"a, b ,c ", "next"}},
      {"quoted item, blanks and CR LF after it consumed", "\"x, y\"  \r\nnext\r\n",
       {"x, y", "next"}},
      {"quote never closed runs to the end of the file", "\"open, on\r\nmore",
       {"open, on\r\nmore"}},
      {"characters 0 dropped", "a\0b\0\r\n"s, {"ab"}},
      {"only the tabs at the start removed", "\t  abc\r\n", {"  abc"}},
      {"tab inside the item stays", "a\tb\r\n", {"a\tb"}},
      {"run of tabs and line feeds at the start removed", "\t\n\tabc\r\n", {"abc"}},
      {"lone line feed dropped, item goes on", "ab\ncd\r\nef\r\n", {"abcd", "ef"}},
      {"carriage return right after a lone line feed dropped", "ab\n\rcd\r\nef\r\n",
       {"abcd", "ef"}},
      {"empty line is an empty item", "first\r\n\r\nthird\r\n", {"first", "", "third"}},
      {"blank line is an empty item", "first\r\n   \r\nthird\r\n", {"first", "", "third"}},
      {"last line without CR LF", "one\r\nlast line", {"one", "last line"}},
      {"only blanks after the last line", "one\r\n   ", {"one"}},
  };
  for (const ItemCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    writeFile("items.dat", c.contents);
    TextReader reader;
    openReader(reader, "items.dat");
    std::vector<std::string> items;
    for (std::size_t i = 0; i < c.items.size(); ++i) items.push_back(readItem(reader));
    EXPECT_EQ(items, c.items);
    // Blanks alone count as the end, since readItem skips them before it looks for text; a blank
    // line still has its CR and gives an empty item.
    EXPECT_EQ(faultOf([&] { readItem(reader); }).message, "Input past end of file");
  }
}

TEST(ReadItem, PastTheEndNamesTheFileAndTheLine) {
  TempFolder folder;
  writeFile("road.dat", crlf({"one", "two"}));
  TextReader reader;
  openReader(reader, "road.dat");
  readItem(reader);
  readItem(reader);
  Fault fault = faultOf([&] { readItem(reader); });
  EXPECT_EQ(fault.message, "Input past end of file");
  EXPECT_NE(fault.where.find("road.dat"), std::string::npos) << fault.where;
  EXPECT_NE(fault.where.find("line 2"), std::string::npos) << fault.where;
}

TEST(OpenReader, MissingFileAndMissingFolder) {
  TempFolder folder;
  TextReader reader;
  EXPECT_EQ(faultOf([&] { openReader(reader, "missing.dat"); }).message, "File not found");
  // Both opens fail with ENOENT; failFile tells them apart by the parent folder, which is empty
  // for missing.dat and not a directory for this path.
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
  // The text is still in the buffer, far below 64 KiB, so the writer must be closed before the
  // file is read back.
  closeWriter(writer);
  EXPECT_EQ(readFile("out.scr"), "zoom a\r\nline 10,20 30,40 \r\n\r\nlayer s 3 \r\n");
}

TEST(ScriptWriter, LongLineFromPiecesIsNeverBroken) {
  TempFolder folder;
  ScriptWriter writer;
  createWriter(writer, "out.scr");
  std::string expected = "line ";
  writePart(writer, "line ");
  // The points come to about 189,000 characters, so the 64 KiB buffer is written out twice in
  // mid-line, and neither time may add a line end.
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

TEST(ScriptWriter, CreatingEmptiesAnExistingFile) {
  TempFolder folder;
  writeFile("data1.kil", "old contents\r\n");
  ScriptWriter writer;
  createWriter(writer, "data1.kil");
  // This is shorter than the old contents, so a remainder of them would show.
  writeLine(writer, "new");
  closeWriter(writer);
  EXPECT_EQ(readFile("data1.kil"), "new\r\n");
}

}  // namespace

namespace {

// The file is read piece by piece: items that straddle the pieces, and items
// longer than a piece, come out whole.
TEST(ReadItem, ItemsAcrossThePiecesOfALargeFile) {
  TempFolder temp;
  std::vector<std::string> lines;
  // The varying lengths let pieces end at different places within items, and the index makes each
  // line unique, so a lost or repeated one shows.
  for (int i = 0; i < 20000; ++i) lines.push_back("N" + std::string(i % 97, 'x') + std::to_string(i));
  const std::string longQuoted(100000, 'q');
  const std::string longLine(150000, 'z');
  // Both long items exceed readMore's smallest piece of 65,536 characters. The comma inside the
  // quotes and the CR after the lone line feed must not pass for the item's end, or the item would
  // come out cut.
  writeFile("big.kil", crlf(lines) + "\"" + longQuoted + ",\"\r\n" + "a\n\r" + longLine + "\r\nend");
  TextReader reader;
  openReader(reader, "big.kil");
  // ASSERT stops at the first wrong item, since those after it would likely be out of step too.
  for (const std::string& line : lines) ASSERT_EQ(readItem(reader), line);
  EXPECT_EQ(readItem(reader), longQuoted + ",");
  EXPECT_EQ(readItem(reader), "a" + longLine);  // the lone line feed and the CR after it drop
  EXPECT_EQ(readItem(reader), "end");
  EXPECT_THROW(readItem(reader), Fault);
}

}  // namespace
