// End-to-end runs of the built program on data files, compared with whole expected scripts.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {


// Compares two scripts line by line and names the first line that differs.
void expectSameScript(const std::vector<std::string>& actual,
                      const std::vector<std::string>& expected) {
  std::size_t n = std::min(actual.size(), expected.size());
  for (std::size_t i = 0; i < n; ++i) {
    ASSERT_EQ(actual[i], expected[i]) << "first difference at script line " << i + 1;
  }
  ASSERT_EQ(actual.size(), expected.size()) << "scripts differ in length";
}

struct ScriptCase {
  const char* folder;
  const char* name;
  const char* shows;
  const char* warnings = "";  // standard error of the run
};

// sheets3 ends with a row after the route's end, which is named and not read.
const char* const kSheets3Warnings =
    "sheets3.dat: 1 non-blank line from line 29 on is not read: the station at line 28 ended the "
    "route at chainage 600.0. A distance that is too long ends the route early, or the route "
    "length in line 2 may be too short.\n1 warning\n";

std::ostream& operator<<(std::ostream& out, const ScriptCase& c) { return out << c.name; }

// Runs the program on folder/name.dat and compares its script with folder/name.scr.
// Warnings, which do not change the script, are looked at in warnings_test.cpp
// unless `warnings` gives the run's standard error.
void expectTheWholeScript(const fs::path& folder, const std::string& name,
                          const char* warnings) {
  TempFolder temp;
  writeFile(name + ".dat", readFixture(folder / (name + ".dat")));
  const std::string expected = readFixture(folder / (name + ".scr"));
  RunResult run = runProgram(name + ".dat\n" + name + "\n");
  EXPECT_EQ(run.status, 0) << run.errors;
  if (warnings != nullptr) {
    EXPECT_EQ(run.errors, warnings);
  }
  writeFile("expected.scr", expected);
  expectSameScript(fileLines(name + ".scr"), fileLines("expected.scr"));
  EXPECT_EQ(readFile(name + ".scr"), expected);
  EXPECT_FALSE(anyWorkingFileLeft());
  EXPECT_FALSE(fs::exists(name + ".scr.part"));
}

class WholeScript : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(WholeScript, MatchesTheExpectedScriptByteForByte) {
  expectTheWholeScript(GetParam().folder, GetParam().name, GetParam().warnings);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, WholeScript,
    ::testing::Values(
        ScriptCase{LSECTION_FIXTURES, "sheets3", "three sheets of frames, grids and captions",
                   kSheets3Warnings},
        ScriptCase{LSECTION_FIXTURES, "profile2", "an inline level scale and a ground step"},
        ScriptCase{LSECTION_FIXTURES, "lines2", "two line columns and a grade line"},
        ScriptCase{LSECTION_FIXTURES, "slopes2", "slope markers, labels and remarks"}),
    [](const ::testing::TestParamInfo<ScriptCase>& info) { return std::string(info.param.name); });

// A second reading of the rules, kept outside the project: compared when it is there.
class ReferenceScript : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ReferenceScript, MatchesTheReferenceScriptByteForByte) {
  SKIP_WITHOUT_REFERENCE();
  expectTheWholeScript(GetParam().folder, GetParam().name, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ReferenceScript,
    ::testing::Values(
        ScriptCase{LSECTION_REFERENCE, "sample", "a 1 km road on two sheets, every column kind"},
        ScriptCase{LSECTION_REFERENCE, "route2k", "2 km on four sheets, ending on a boundary"}),
    [](const ::testing::TestParamInfo<ScriptCase>& info) { return std::string(info.param.name); });

// The fixture's data file with every CR LF replaced as `form` says.
std::string withLineEnds(const std::string& data, const std::string& form) {
  std::string out;
  int line = 0;
  for (std::size_t start = 0, end; start < data.size(); start = end + 2, ++line) {
    end = data.find("\r\n", start);
    if (end == std::string::npos) end = data.size();
    out += data.substr(start, end - start);
    const char* mixed[] = {"\r\n", "\n", "\r"};
    out += form == "lf" ? "\n" : form == "cr" ? "\r" : mixed[line % 3];
  }
  return out;
}

// A data file saved with lone LF or lone CR line ends, or with a mix of all
// three, gives the script and the warnings of its CR LF form.
TEST(WholeRun, EveryFormOfLineEndGivesTheSameScript) {
  for (const char* name : {"sheets3", "profile2", "lines2", "slopes2"}) {
    const fs::path fixture = fs::path(LSECTION_FIXTURES) / name;
    const std::string data = readFile(fixture.string() + ".dat");
    const std::string script = readFile(fixture.string() + ".scr");
    for (const char* form : {"lf", "cr", "mixed"}) {
      SCOPED_TRACE(std::string(name) + " with " + form + " line ends");
      TempFolder temp;
      writeFile(std::string(name) + ".dat", withLineEnds(data, form));
      RunResult run = runProgram(std::string(name) + ".dat\nout\n");
      EXPECT_EQ(run.status, 0) << run.errors;
      EXPECT_EQ(run.errors, name == std::string("sheets3") ? kSheets3Warnings : "");
      expectSameScript(fileLines("out.scr"), fileLines(fixture.string() + ".scr"));
      EXPECT_EQ(readFile("out.scr"), script);
    }
  }
}

// Replaces every occurrence of `from` in text; returns how many there were.
int replaceAll(std::string& text, const std::string& from, const std::string& to) {
  int count = 0;
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
    text.replace(at, from.size(), to);
    ++count;
  }
  return count;
}

// Commas and double quotes in the title, a remark and an ignored line are
// plain text: each row stays one station and the texts are drawn as typed.
TEST(WholeRun, CommasAndQuotesInTheDataAreOrdinaryText) {
  const fs::path fixture = fs::path(LSECTION_FIXTURES) / "slopes2";
  std::string data = readFile(fixture.string() + ".dat");
  std::string script = readFile(fixture.string() + ".scr");
  ASSERT_EQ(replaceAll(data, "TITLE:    SLOPES TWO TEST", "TITLE:    SLOPES, \"TWO\" TEST"), 1);
  ASSERT_EQ(replaceAll(data, "BRIDGE OVER CANAL", "BRIDGE, 3 SPANS  "), 1);
  ASSERT_EQ(replaceAll(data, " CULVERT   ", " \"A\",CULVERT"), 1);
  ASSERT_EQ(replaceAll(data, "\r\nCOLUMNS:", "\r\n\"COLUMNS,"), 1);
  // One title in each of the two sheet circles.
  ASSERT_EQ(replaceAll(script, " 0 SLOPES TWO TEST\r\n", " 0 SLOPES, \"TWO\" TEST\r\n"), 2);
  // Both remarks stand near the sheet's end, mirrored: level texts.
  ASSERT_EQ(replaceAll(script, " 0 BRIDGE OVER CANAL\r\n", " 0 BRIDGE, 3 SPANS\r\n"), 1);
  ASSERT_EQ(replaceAll(script, " 0 CULVERT\r\n", " 0 \"A\",CULVERT\r\n"), 1);
  TempFolder temp;
  writeFile("in.dat", data);
  RunResult run = runProgram("in.dat\nout\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(readFile("out.scr"), script);
}

TEST(WholeRun, BundledExampleRunsToTheFinalZoom) {
  TempFolder temp;
  writeFile("road.dat", readFixture(fs::path(LSECTION_EXAMPLES) / "road.dat"));
  writeFile("notes.kil", "the user's own file\r\n");
  RunResult run = runProgram("road.dat\nroad\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  std::vector<std::string> lines = fileLines("road.scr");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "zoom a");
  EXPECT_FALSE(anyWorkingFileLeft());
  EXPECT_EQ(readFile("notes.kil"), "the user's own file\r\n");
}

TEST(WholeRun, MissingDataFileIsFileNotFound) {
  TempFolder temp;
  RunResult run = runProgram("nothing.dat\nroad\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find("File not found"), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("nothing.dat"), std::string::npos) << run.errors;
  EXPECT_FALSE(fs::exists("road.scr"));
}

TEST(WholeRun, ScriptNameOfTheDataFileIsRefusedBeforeAnythingIsWritten) {
  TempFolder temp;
  writeFile("road.scr", readFixture(fs::path(LSECTION_EXAMPLES) / "road.dat"));
  const std::string data = readFile("road.scr");
  RunResult run = runProgram("road.scr\nroad\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find("Path/File access error"), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("would overwrite the data file"), std::string::npos) << run.errors;
  EXPECT_EQ(readFile("road.scr"), data);
  EXPECT_FALSE(anyWorkingFileLeft());
}

TEST(WholeRun, DataFileThatIsAWorkingFileIsRefused) {
  TempFolder temp;
  writeFile("data2.kil", readFixture(fs::path(LSECTION_EXAMPLES) / "road.dat"));
  const std::string data = readFile("data2.kil");
  RunResult run = runProgram("data2.kil\nroad\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find("Path/File access error"), std::string::npos) << run.errors;
  EXPECT_EQ(readFile("data2.kil"), data);
  EXPECT_FALSE(fs::exists("road.scr"));
}

TEST(WholeRun, BaseNameGetsTheExtensionEvenWhenItHasOne) {
  TempFolder temp;
  writeFile("sample.dat", readFixture(fs::path(LSECTION_EXAMPLES) / "road.dat"));
  RunResult run = runProgram("  sample.dat  \n road.scr \n");
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_TRUE(fs::exists("road.scr.scr"));
}

TEST(WholeRun, AnswerWithACommaIsAskedAgain) {
  TempFolder temp;
  writeFile("sample.dat", readFixture(fs::path(LSECTION_EXAMPLES) / "road.dat"));
  RunResult run = runProgram("sample.dat,x\nsample.dat\nroad\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_TRUE(fs::exists("road.scr"));
  EXPECT_EQ(run.output, "data file name <*.*>\nRedo from start\nscript file name <*.scr>\n" +
                            exampleSummary() + "\n");
}

TEST(WholeRun, ChainageNeverEqualToTheRouteLengthStopsAtTheEndOfTheFile) {
  TempFolder temp;
  std::vector<std::string> lines =
      splitCrlf(readFixture(fs::path(LSECTION_EXAMPLES) / "road.dat"));
  // A route length of 2001 m is stepped over by the last station at 2000 m.
  setHeaderField(lines, "route length", "2001");
  writeFile("short.dat", crlf(lines));
  RunResult run = runProgram("short.dat\nshort\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find("Input past end of file (short.dat, after line 127: the chainage "
                            "reached 2000 but never came within 0.05 of the route length 2001; "
                            "the script written so far is short.scr.part)"),
            std::string::npos)
      << run.errors;
  EXPECT_FALSE(fs::exists("short.scr"));
  std::vector<std::string> script = fileLines("short.scr.part");
  ASSERT_EQ(script.size(), 7u);
  EXPECT_EQ(script.front(), "layer n ground s ground c 7  ");
  EXPECT_EQ(script.back(), "layer n circ s circ c 5  ");
  EXPECT_TRUE(fs::exists("data1.kil"));
  EXPECT_TRUE(fs::exists("data2.kil"));
}

}  // namespace
