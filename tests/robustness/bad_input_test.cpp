// Bad input and failing files: the run stops with status 1 and a named error, never
// crashes or hangs, and never changes the data file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "base/texts.h"
#include "plumbing/shown_text.h"
#include "robustness/robustness_support.h"
#include "support/test_support.h"

namespace fs = std::filesystem;
using robustness::describe;
using robustness::stopMessage;

namespace {

// The bundled example: a sound data file with every column kind.
std::string exampleData() { return readFixture(fs::path(LSECTION_EXAMPLES) / "road.dat"); }

const std::string kPreviousScript = "the script of the run before\r\n";

// Runs the program on a data file in.dat holding `data`, expects it to stop
// with `message`, and checks that in.dat is still `data` and that the script
// of a run before, out.scr, is as it was.
void expectStop(const std::string& data, const std::string& message,
                const std::string& dataFile = "in.dat") {
  writeFile(dataFile, data);
  writeFile("out.scr", kPreviousScript);
  RunResult run = runProgram(dataFile + "\nout\n");
  EXPECT_EQ(run.status, 1) << describe(run);
  EXPECT_EQ(stopMessage(run.errors), message) << describe(run);
  EXPECT_EQ(readFile(dataFile), data) << "the data file was changed";
  EXPECT_EQ(readFile("out.scr"), kPreviousScript) << "the previous script was changed";
}

TEST(BadInput, DataFileThatIsAFolderIsAnAccessError) {
  TempFolder temp;
  fs::create_directory("in.dat");
  writeFile("in.dat/inside.txt", "kept");
  RunResult run = runProgram("in.dat\nout\n");
  EXPECT_EQ(run.status, 1) << describe(run);
  EXPECT_EQ(stopMessage(run.errors), "Path/File access error") << describe(run);
  EXPECT_NE(run.errors.find("in.dat"), std::string::npos) << run.errors;
  EXPECT_TRUE(fs::is_directory("in.dat"));
  EXPECT_EQ(readFile("in.dat/inside.txt"), "kept");
  // The data file is opened before the script is created.
  EXPECT_FALSE(fs::exists("out.scr"));
}

struct SpecialFileCase {
  const char* name;
  const char* dataAnswer;
  bool fifo;  // make a named pipe in.dat first
};

std::ostream& operator<<(std::ostream& out, const SpecialFileCase& c) { return out << c.name; }

class SpecialDataFile : public ::testing::TestWithParam<SpecialFileCase> {};

// Regression: /dev/zero was read without end until std::bad_alloc aborted the
// run, and a pipe with no writer blocked the open for ever.
TEST_P(SpecialDataFile, IsAnAccessErrorLikeAFolder) {
  const SpecialFileCase& c = GetParam();
  TempFolder temp;
  if (c.fifo) {
    ASSERT_EQ(mkfifo("in.dat", 0644), 0);
  }
  if (!c.fifo && !fs::exists(c.dataAnswer)) GTEST_SKIP() << "this system has no " << c.dataAnswer;
  RunResult run =
      runProgram(std::string(c.dataAnswer) + "\nout\n", memoryLimited(rlim_t{1} << 30),
                 std::chrono::seconds(10));
  EXPECT_EQ(run.status, 1) << describe(run);
  EXPECT_EQ(stopMessage(run.errors), "Path/File access error") << describe(run);
  EXPECT_FALSE(fs::exists("out.scr"));
}

INSTANTIATE_TEST_SUITE_P(Files, SpecialDataFile,
                         ::testing::Values(SpecialFileCase{"endless_device", "/dev/zero", false},
                                           SpecialFileCase{"named_pipe_without_a_writer", "in.dat",
                                                           true}),
                         [](const ::testing::TestParamInfo<SpecialFileCase>& info) {
                           return std::string(info.param.name);
                         });

// Regression: std::bad_alloc escaped main and aborted the run (status 134).
TEST(BadInput, LineLargerThanTheMemoryIsOutOfMemory) {
  TempFolder temp;
  // One line of 80 MB (no line end anywhere) under a limit of 64 MB of memory.
  const std::string data(80u << 20, 'A');
  writeFile("in.dat", data);
  RunResult run = runProgram("in.dat\nout\n", memoryLimited(rlim_t{64} << 20), std::chrono::seconds(30));
  EXPECT_EQ(run.status, 1) << describe(run);
  EXPECT_EQ(stopMessage(run.errors), "Out of memory") << describe(run);
  EXPECT_EQ(readFile("in.dat"), data);
}

TEST(BadInput, UnreadableDataFileIsAnAccessError) {
  TempFolder temp;
  const std::string data = exampleData();
  writeFile("in.dat", data);
  fs::permissions("in.dat", fs::perms::none);
  if (std::FILE* probe = std::fopen("in.dat", "rb")) {
    std::fclose(probe);
    fs::permissions("in.dat", fs::perms::owner_read | fs::perms::owner_write);
    GTEST_SKIP() << "the tests run with the right to read any file (as root), so a file of mode "
                    "000 is still readable";
  }
  RunResult run = runProgram("in.dat\nout\n");
  fs::permissions("in.dat", fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(run.status, 1) << describe(run);
  EXPECT_EQ(stopMessage(run.errors), "Path/File access error") << describe(run);
  EXPECT_EQ(readFile("in.dat"), data);
  EXPECT_FALSE(fs::exists("out.scr"));
}

TEST(BadInput, EmptyDataFileEndsPastEndOfFileWithAnEmptyScript) {
  TempFolder temp;
  expectStop("", "Input past end of file");
  // The script is begun before the header is read; nothing is written to it.
  EXPECT_TRUE(fs::exists("out.scr.part"));
  EXPECT_EQ(readFile("out.scr.part"), "");
  EXPECT_FALSE(anyWorkingFileLeft());
}

struct RandomCase {
  const char* name;
  unsigned seed;
  bool validHeader;  // random station rows after the example's header and column table
};

std::ostream& operator<<(std::ostream& out, const RandomCase& c) { return out << c.name; }

class RandomBytes : public ::testing::TestWithParam<RandomCase> {};

// Random bytes may by chance make a complete run; otherwise the run must stop
// with a named error.
TEST_P(RandomBytes, EndCompleteOrWithANamedError) {
  const RandomCase& c = GetParam();
  TempFolder temp;
  std::mt19937 random(c.seed);
  std::string data;
  if (c.validHeader) {
    std::vector<std::string> lines = splitCrlf(exampleData());
    ASSERT_GE(lines.size(), 22u) << "the example has no header and column table";
    for (std::size_t i = 0; i < 22; ++i) data += lines[i] + "\r\n";
  }
  for (int i = 0; i < 8192; ++i) data.push_back(static_cast<char>(random() & 0xFF));
  writeFile("in.dat", data);
  RunResult run = runProgram("in.dat\nout\n");
  ASSERT_FALSE(run.timedOut) << describe(run);
  ASSERT_EQ(run.signal, 0) << describe(run);
  if (run.status == 0) {
    std::vector<std::string> script = fileLines("out.scr");
    ASSERT_FALSE(script.empty());
    EXPECT_EQ(script.back(), "zoom a");
  } else {
    EXPECT_EQ(run.status, 1) << describe(run);
    EXPECT_NE(stopMessage(run.errors), "") << describe(run);
  }
  EXPECT_EQ(readFile("in.dat"), data) << "the data file was changed";
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomBytes,
                         ::testing::Values(RandomCase{"whole_file_seed_1", 1, false},
                                           RandomCase{"whole_file_seed_2", 2, false},
                                           RandomCase{"whole_file_seed_3", 3, false},
                                           RandomCase{"station_rows_seed_4", 4, true},
                                           RandomCase{"station_rows_seed_5", 5, true},
                                           RandomCase{"station_rows_seed_6", 6, true}),
                         [](const ::testing::TestParamInfo<RandomCase>& info) {
                           return std::string(info.param.name);
                         });

struct DataErrorCase {
  const char* name;
  std::size_t line;      // 1-based line of the example data file to replace
  const char* replaced;  // the new line
  const char* message;
  const char* where;  // the place the error text names
};

std::ostream& operator<<(std::ostream& out, const DataErrorCase& c) { return out << c.name; }

class DataError : public ::testing::TestWithParam<DataErrorCase> {};

TEST_P(DataError, StopsWithItsNamedMessage) {
  const DataErrorCase& c = GetParam();
  TempFolder temp;
  std::vector<std::string> lines = splitCrlf(exampleData());
  ASSERT_LT(c.line - 1, lines.size());
  lines[c.line - 1] = c.replaced;
  // The place is known where the error is raised, not found in its text: a
  // data file named "e" gets the same message as one named "in.dat".
  for (const std::string dataFile : {"in.dat", "e"}) {
    SCOPED_TRACE(dataFile);
    expectStop(crlf(lines), c.message, dataFile);
    std::string where = c.where;
    if (where.rfind("in.dat", 0) == 0) where.replace(0, 6, dataFile);
    EXPECT_EQ(readFile("stderr.txt"), c.message + std::string(" (") + where +
                                          "; the script written so far is out.scr.part)\n");
  }
}

INSTANTIATE_TEST_SUITE_P(
    ExampleVariants, DataError,
    ::testing::Values(
        DataErrorCase{"no_distance_column", 20,
                      "Kchain   dost    ground  sdist   line    lslope  slope   remark  -------",
                      "Illegal function call", "in.dat, line 23: character position -6"},
        DataErrorCase{"no_ground_column", 20,
                      "Kchain   dist    grund   sdist   line    lslope  slope   remark  -------",
                      "Illegal function call", "in.dat, line 23: character position -6"},
        DataErrorCase{"slope_before_every_lslope_column", 20,
                      "Kchain   dist    ground  sdist   line    slope   lslope  remark  -------",
                      "File not found",
                      "lslope.kil: slope column 6 has no longitudinal slope column before it"},
        DataErrorCase{"row_spans_never_add_up", 12, "SEGS/SHEET         5ROWS/SPANS 821111",
                      "Subscript out of range",
                      "in.dat, line 12, row spans: \"21111\" never add up to the row count 8"},
        DataErrorCase{"horizontal_scale_zero", 3, "HSCALE:            0VSCALE:          100",
                      "Division by zero", "in.dat, line 3, horizontal scale: 0"},
        DataErrorCase{"vertical_scale_zero", 3, "HSCALE:         1000VSCALE:            0",
                      "Division by zero", "in.dat, line 3, vertical scale: 0"},
        DataErrorCase{"segment_length_zero", 11, "SEGMENT            0ROWHEIGHT          1",
                      "Division by zero", "in.dat, line 11, segment length: 0"},
        DataErrorCase{"route_length_beyond_single_range", 2, "ROUTELEN:       1E39", "Overflow",
                      "in.dat, line 2, route length: 1E39"},
        DataErrorCase{"distance_beyond_single_range", 25, "S+40.00    1E400  100.73", "Overflow",
                      "in.dat, line 25, column 2 (distance): 1E400"},
        DataErrorCase{"ground_level_beyond_single_range", 25, "S+40.00     20.0    1E39",
                      "Overflow", "in.dat, line 25, column 3 (ground level): 1E39"},
        // A level of the line column (column 5) drawn beyond the single range.
        DataErrorCase{"line_level_beyond_single_range", 24,
                      "S+20.00     20.0  100.56            1E38                                 "
                      "     |",
                      "Overflow", "column 5, station 2: value beyond the single range"}),
    [](const ::testing::TestParamInfo<DataErrorCase>& info) {
      return std::string(info.param.name);
    });

// A line or lslope level beyond the single range, or a grade too steep for
// one, is met when the first sheet's datum is fitted: the run stops there, at
// the column and station, before the first level scale, so the script so far
// ends with the frames.
TEST(BadInput, LevelBeyondTheSingleRangeStopsBeforeTheFirstLevelScale) {
  struct Edit {
    std::size_t line;   // counted from 0
    std::size_t start;  // the field's first character, counted from 0
    const char* text;
  };
  struct LevelCase {
    const char* name;
    std::vector<Edit> edits;
    const char* where;
  };
  const LevelCase cases[] = {
      {"line column 5", {{23, 33, "   1E39"}}, "column 5, station 2: value beyond the single range"},
      {"lslope column 6", {{23, 41, "   1E39"}}, "column 6, station 2: value beyond the single range"},
      // Grade points 3E38 at 20 m and -3E38 at 20.1 m: a grade of -6E39.
      {"a grade of lslope column 6",
       {{23, 41, "   3E38"}, {24, 9, "    0.1"}, {24, 41, "  -3E38"}, {25, 9, "   39.9"}},
       "column 6, station 3: value beyond the single range"},
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder temp;
    std::vector<std::string> lines = splitCrlf(exampleData());
    for (const Edit& edit : c.edits) {
      ASSERT_GT(lines[edit.line].size(), edit.start + 7);
      lines[edit.line].replace(edit.start, 7, edit.text);
    }
    expectStop(crlf(lines), "Overflow");
    EXPECT_EQ(readFile("stderr.txt"), std::string("Overflow (") + c.where +
                                          "; the script written so far is out.scr.part)\n");
    const std::string partial = readFile("out.scr.part");
    EXPECT_EQ(partial.find("layer s stp \r\n"), std::string::npos);
    EXPECT_NE(partial.find("layer s box1 \r\n"), std::string::npos);
  }
}

struct PathCase {
  const char* name;
  const char* dataAnswer;
  const char* scriptAnswer;
  const char* message;
};

std::ostream& operator<<(std::ostream& out, const PathCase& c) { return out << c.name; }

const std::string kLongName(300, 'a');

class BadPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(BadPath, StopsWithTheFileError) {
  const PathCase& c = GetParam();
  TempFolder temp;
  const std::string data = exampleData();
  writeFile("in.dat", data);
  RunResult run = runProgram(std::string(c.dataAnswer) + "\n" + c.scriptAnswer + "\n");
  EXPECT_EQ(run.status, 1) << describe(run);
  EXPECT_EQ(stopMessage(run.errors), c.message) << describe(run);
  EXPECT_EQ(readFile("in.dat"), data);
  EXPECT_FALSE(anyWorkingFileLeft());
  EXPECT_FALSE(fs::exists(".scr") || fs::exists(".scr.part")) << "a hidden script was written";
}

INSTANTIATE_TEST_SUITE_P(
    Names, BadPath,
    ::testing::Values(
        PathCase{"script_in_a_missing_folder", "in.dat", "missing/out", "Path not found"},
        PathCase{"script_below_a_file", "in.dat", "in.dat/out", "Path not found"},
        PathCase{"data_file_in_a_missing_folder", "missing/in.dat", "out", "Path not found"},
        PathCase{"empty_data_file_name", "", "out", "Bad file name"},
        // Regression: these wrote a hidden script .scr.
        PathCase{"empty_script_name", "in.dat", "", "Bad file name"},
        PathCase{"script_name_of_a_folder_alone", "in.dat", "./", "Bad file name"},
        PathCase{"quoted_empty_script_name", "in.dat", "\"\"", "Bad file name"},
        PathCase{"script_name_too_long", "in.dat", kLongName.c_str(), "Bad file name"}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

struct LongAnswerCase {
  const char* name;
  const char* input;  // the shell's redirection of standard input
};

std::ostream& operator<<(std::ostream& out, const LongAnswerCase& c) { return out << c.name; }

class LongAnswer : public ::testing::TestWithParam<LongAnswerCase> {};

// Regression: a 20 MB answer was read one byte at a time and echoed whole in
// its error. An answer longer than any file name is refused without reading
// it to its end, and its error shows its first 80 characters.
TEST_P(LongAnswer, IsRefusedShowingItsStart) {
  TempFolder temp;
  writeFile("long.txt", std::string(20u << 20, 'a') + "\nroad\n");
  ProgramOptions options = memoryLimited(rlim_t{1} << 30);
  const RunResult run =
      runCommand(std::string("'") + LSECTION_EXE + "' " + GetParam().input + " 2> errors.txt",
                 options, std::chrono::seconds(20));
  ASSERT_FALSE(run.timedOut) << describe(run);
  EXPECT_EQ(run.status, 1) << describe(run);
  const char filler = GetParam().input == std::string("< /dev/zero") ? '\0' : 'a';
  EXPECT_EQ(readFile("errors.txt"), "Bad file name (an answer of more than 4096 characters: \"" +
                                        shownText(std::string(80, filler)) + "...\")\n");
  EXPECT_FALSE(fs::exists("road.scr.part"));
}

INSTANTIATE_TEST_SUITE_P(Answers, LongAnswer,
                         ::testing::Values(LongAnswerCase{"line_of_20_mb", "< long.txt"},
                                           LongAnswerCase{"endless", "< /dev/zero"}),
                         [](const ::testing::TestParamInfo<LongAnswerCase>& info) {
                           return std::string(info.param.name);
                         });

struct LinkCase {
  const char* name;
  const char* link;  // a name the run writes, made another name of in.dat
  bool hard;
};

std::ostream& operator<<(std::ostream& out, const LinkCase& c) { return out << c.name; }

class LinkToTheDataFile : public ::testing::TestWithParam<LinkCase> {};

// A file the run would create or empty that is the data file under another
// name is refused before anything is written.
TEST_P(LinkToTheDataFile, IsRefusedAndTheDataFileKept) {
  const LinkCase& c = GetParam();
  TempFolder temp;
  const std::string data = exampleData();
  writeFile("in.dat", data);
  if (c.hard) {
    fs::create_hard_link("in.dat", c.link);
  } else {
    fs::create_symlink("in.dat", c.link);
  }
  RunResult run = runProgram("in.dat\nout\n");
  EXPECT_EQ(run.status, 1) << describe(run);
  EXPECT_EQ(stopMessage(run.errors), "Path/File access error") << describe(run);
  EXPECT_EQ(readFile("in.dat"), data);
  EXPECT_TRUE(fs::exists(fs::symlink_status(c.link))) << "the other name was removed";
}

INSTANTIATE_TEST_SUITE_P(
    Names, LinkToTheDataFile,
    ::testing::Values(LinkCase{"script_symlink", "out.scr", false},
                      LinkCase{"script_hard_link", "out.scr", true},
                      LinkCase{"partial_script_symlink", "out.scr.part", false},
                      LinkCase{"partial_script_hard_link", "out.scr.part", true},
                      LinkCase{"working_file_symlink", "data2.kil", false},
                      LinkCase{"working_file_hard_link", "sslop.kil", true}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

struct FullDiskCase {
  const char* name;
  bool longRoute;       // the long route below, else the bundled example
  rlim_t limit;         // the bytes a file may hold
  const char* failing;  // the file the error names
};

std::ostream& operator<<(std::ostream& out, const FullDiskCase& c) { return out << c.name; }

class FullDisk : public ::testing::TestWithParam<FullDiskCase> {};

std::string longRoute();

// Every write past the file size limit fails, as on a full disk: the script
// of the example reaches it first, and data1.kil of a long route.
TEST_P(FullDisk, StopsWithDiskFullNamingTheFile) {
  const FullDiskCase& c = GetParam();
  TempFolder temp;
  const std::string data = c.longRoute ? longRoute() : exampleData();
  writeFile("in.dat", data);
  writeFile("out.scr", kPreviousScript);
  ProgramOptions options;
  options.fileSizeLimit = c.limit;
  RunResult run = runProgram("in.dat\nout\n", options);
  EXPECT_EQ(run.status, 1) << describe(run);
  EXPECT_EQ(stopMessage(run.errors), "Disk full") << describe(run);
  EXPECT_NE(run.errors.find(std::string("(") + c.failing + ": "), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("; the script written so far is out.scr.part)"), std::string::npos)
      << run.errors;
  EXPECT_EQ(readFile("out.scr"), kPreviousScript);
  EXPECT_EQ(readFile("in.dat"), data);
}

INSTANTIATE_TEST_SUITE_P(Files, FullDisk,
                         ::testing::Values(FullDiskCase{"script", false, 16 << 10, "out.scr.part"},
                                           FullDiskCase{"data1", true, 256 << 10, "data1.kil"}),
                         [](const ::testing::TestParamInfo<FullDiskCase>& info) {
                           return std::string(info.param.name);
                         });

// A route of 50,000 stations 1 m apart on the header of the sheets3 fixture.
std::string longRoute() {
  std::vector<std::string> lines =
      splitCrlf(readFixture(fs::path(LSECTION_FIXTURES) / "sheets3.dat"));
  lines.resize(22);
  const int stations = 50000;
  setHeaderField(lines, "route length", std::to_string(stations - 1));
  for (int i = 0; i < stations; ++i) {
    char row[64];
    std::snprintf(row, sizeof row, "S%-7d%7d %7.2f         x      |", i, i == 0 ? 0 : 1,
                  100 + (i % 200) / 100.0);
    lines.push_back(row);
  }
  return crlf(lines);
}

struct StopSignalCase {
  const char* name;
  int signal;
};

std::ostream& operator<<(std::ostream& out, const StopSignalCase& c) { return out << c.name; }

class StopSignal : public ::testing::TestWithParam<StopSignalCase> {};

// Ctrl+C, SIGTERM and SIGHUP stop the run at once as a break, with status
// 128 + the signal's number: the script written so far stays as
// long.scr.part, a prefix of the complete script, and the script of the run
// before, long.scr, is left as it was. Regression: SIGTERM and SIGHUP killed
// the run without a word.
TEST_P(StopSignal, StopsTheRunAndKeepsThePartialAndThePreviousScript) {
  const StopSignalCase& c = GetParam();
  TempFolder temp;
  const std::string data = longRoute();
  writeFile("long.dat", data);
  RunResult full = runProgram("long.dat\nfull\n");
  ASSERT_EQ(full.status, 0) << describe(full);
  const std::string fullScript = readFile("full.scr");
  writeFile("long.scr", kPreviousScript);

  pid_t pid = startProgram("long.dat\nlong\n");
  // Break once a good part of the script is on disk, well before its end.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  std::error_code error;
  while (std::chrono::steady_clock::now() < deadline &&
         (fs::file_size("long.scr.part", error) < (1u << 20) || error)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  kill(pid, c.signal);
  RunResult run = finishProgram(pid);

  EXPECT_EQ(run.status, 128 + c.signal) << describe(run);
  EXPECT_EQ(run.errors, "*Break* (the script written so far is long.scr.part)\n");
  const std::string script = readFile("long.scr.part");
  EXPECT_GE(script.size(), 1u << 20);
  EXPECT_LT(script.size(), fullScript.size()) << "the run ended before the break";
  EXPECT_TRUE(fullScript.compare(0, script.size(), script) == 0)
      << "the script is not a prefix of the complete script";
  EXPECT_EQ(readFile("long.scr"), kPreviousScript);
  EXPECT_EQ(readFile("long.dat"), data);
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignal,
                         ::testing::Values(StopSignalCase{"ctrl_c", SIGINT},
                                           StopSignalCase{"terminate", SIGTERM},
                                           StopSignalCase{"hang_up", SIGHUP}),
                         [](const ::testing::TestParamInfo<StopSignalCase>& info) {
                           return std::string(info.param.name);
                         });

// Regression: in a folder where the run may not create files, the script of
// the run before was emptied before the run stopped.
TEST(BadInput, ReadOnlyFolderLeavesThePreviousScript) {
  TempFolder temp;
  ProgramOptions options = inFolder("locked");
  options.answersFile = "../answers.txt";
  options.outputFile = "../stdout.txt";
  options.errorFile = "../stderr.txt";
  options.unprivileged = true;
  fs::create_directory("locked");
  ProgramOptions probe = options;
  probe.arguments = {"--version"};
  if (runProgram("", probe).status != 0) {
    GTEST_SKIP() << "the program cannot be run here as an unprivileged user";
  }
  const std::string data = exampleData();
  writeFile("locked/in.dat", data);
  writeFile("locked/out.scr", kPreviousScript);
  fs::permissions("locked/out.scr", fs::perms::all, fs::perm_options::add);
  fs::permissions("locked",
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  RunResult run = runProgram("in.dat\nout\n", options);
  fs::permissions("locked", fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(run.status, 1) << describe(run);
  EXPECT_EQ(stopMessage(run.errors), "Path/File access error") << describe(run);
  EXPECT_NE(run.errors.find("out.scr.part"), std::string::npos) << run.errors;
  EXPECT_EQ(readFile("locked/out.scr"), kPreviousScript);
  EXPECT_FALSE(fs::exists("locked/out.scr.part"));
  EXPECT_EQ(readFile("locked/in.dat"), data);
}

}  // namespace
