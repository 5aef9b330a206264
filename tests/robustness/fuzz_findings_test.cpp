// Regressions from the fuzzer and from absurd header values: each data file under
// tests/robustness/fixtures must end within 10 s, with its named error or complete.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "robustness/robustness_support.h"
#include "support/test_support.h"

namespace fs = std::filesystem;
using robustness::describe;

namespace {

const fs::path kFixtures = fs::path(LSECTION_FIXTURES).parent_path() / "robustness" / "fixtures";

struct FindingCase {
  const char* file;     // data file under fixtures/
  const char* message;  // the error the run must stop with
  const char* where;    // a word the message must carry, saying what was too big
};

std::ostream& operator<<(std::ostream& out, const FindingCase& c) { return out << c.file; }

// Runs the fixture with a time limit: a run that draws without end is killed
// and fails the test instead of hanging the suite.
void expectPromptStop(const FindingCase& c) {
  TempFolder temp;
  fs::copy_file(kFixtures / c.file, "in.dat");
  const std::string data = readFile("in.dat");
  RunResult run = runProgram("in.dat\nout\n", {}, std::chrono::seconds(10));
  ASSERT_FALSE(run.timedOut) << "still drawing after 10 s";
  EXPECT_EQ(run.status, 1) << describe(run);
  EXPECT_EQ(robustness::stopMessage(run.errors), c.message) << describe(run);
  EXPECT_NE(run.errors.find(c.where), std::string::npos) << run.errors;
  EXPECT_EQ(readFile("in.dat"), data);
}

class SheetCountLimit : public ::testing::TestWithParam<FindingCase> {};

// More than 100,000 sheets is no drawing: the run stops before the frames.
TEST_P(SheetCountLimit, StopsWithOverflow) { expectPromptStop(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Fixtures, SheetCountLimit,
                         ::testing::Values(
                             // 5E27 sheets of 200 m for one station at 1E30 m; the
                             // station's distance stops the run first.
                             FindingCase{"route_length_1e30.dat", "Overflow", "the distance 1E+30"},
                             // 50000.5 m on sheets of 0.5 m: 100,001 sheets, one over the limit.
                             FindingCase{"sheets_100001.dat", "Overflow", "100001"}),
                         [](const ::testing::TestParamInfo<FindingCase>& info) {
                           std::string name = info.param.file;
                           return name.substr(0, name.find('.'));
                         });

class LevelScaleLimit : public ::testing::TestWithParam<FindingCase> {};

// Regression: the level scale drew one mark per metre, 1E9 to 6E28 of them,
// and never ended (a single-precision counter stops at 16777216).
TEST_P(LevelScaleLimit, StopsWithOverflow) { expectPromptStop(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Fixtures, LevelScaleLimit,
    ::testing::Values(
        // Vertical scale 1:1E30: a metre is 1E-27 mm high.
        FindingCase{"vertical_scale_1e30.dat", "Overflow", "level scale"},
        // Scale top -1E30 cm: the scale gets the whole of 1E30 cm.
        FindingCase{"scale_top_minus_1e30.dat", "Overflow", "level scale"},
        // Fuzzer, field B of line 3 (vertical scale): 1E38 and 6666666666.
        FindingCase{"fuzz_vertical_scale_1e38.dat", "Overflow", "level scale"},
        // These two also hold a station value beyond its data2.kil field.
        FindingCase{"fuzz_vertical_scale_1e38_b.dat", "Overflow", "the ground level 1E+38"},
        FindingCase{"fuzz_vertical_scale_7e9.dat", "Overflow", "level scale"},
        FindingCase{"fuzz_vertical_scale_7e9_b.dat", "Overflow", "the distance -1000"},
        // Fuzzer, field B of line 7 (profile height): from 611121 to 9999999999 cm.
        FindingCase{"fuzz_profile_height_6e5.dat", "Overflow", "level scale"},
        FindingCase{"fuzz_profile_height_3e6.dat", "Overflow", "level scale"},
        FindingCase{"fuzz_profile_height_7e7.dat", "Overflow", "level scale"},
        FindingCase{"fuzz_profile_height_2e9.dat", "Overflow", "level scale"},
        FindingCase{"fuzz_profile_height_3e9.dat", "Overflow", "level scale"},
        FindingCase{"fuzz_profile_height_3e9_b.dat", "Overflow", "level scale"},
        FindingCase{"fuzz_profile_height_6e9.dat", "Overflow", "level scale"},
        FindingCase{"fuzz_profile_height_9e9.dat", "Overflow", "level scale"},
        FindingCase{"fuzz_profile_height_1e10.dat", "Overflow", "level scale"}),
    [](const ::testing::TestParamInfo<FindingCase>& info) {
      std::string name = info.param.file;
      return name.substr(0, name.find('.'));
    });

// Regression: 99,999 metres was under the limit of one scale, but 1,000 such scales wrote over 7 GB.
TEST(LevelScaleTotal, ScaleRedrawnOnEverySheetStopsWithOverflow) {
  // 999 sheets of 1 m with a station on every break; each redraws the scale.
  expectPromptStop({"level_scale_99999_on_999_sheets.dat", "Overflow", "level scale"});
  // Scales of 9,000 metres, each within the limit of one scale, on 1,200
  // sheets: 10.8 million marks in all, stopped before anything is drawn.
  expectPromptStop({"level_scales_on_1200_sheets.dat", "Overflow",
                    "the level scales of 1200 sheets would have 1.08012E+07 metre marks"});
}

class SlopeLabelSheets : public ::testing::TestWithParam<const char*> {};

// Regression: the slope labels stepped the cursor sheet by sheet towards a
// grade point, and sheets of 1E-20 m never got there.
TEST_P(SlopeLabelSheets, CompletesPromptly) {
  TempFolder temp;
  fs::copy_file(kFixtures / GetParam(), "in.dat");
  RunResult run = runProgram("in.dat\nout\n", {}, std::chrono::seconds(10));
  ASSERT_FALSE(run.timedOut) << "still drawing after 10 s";
  ASSERT_EQ(run.status, 0) << describe(run);
  std::vector<std::string> script = fileLines("out.scr");
  ASSERT_FALSE(script.empty());
  EXPECT_EQ(script.back(), "zoom a");
}

// One sheet of 1E-20 m. The cursor advances at most twice per grade interval,
// so both files draw a few labels and end.
INSTANTIATE_TEST_SUITE_P(Fixtures, SlopeLabelSheets,
                         ::testing::Values(
                             // Grade points at chainages 1 and 0: the first lies 1E20 sheets ahead.
                             "slope_labels_tiny_sheets.dat",
                             // Grade points at chainages 0 and 1: the interval spans 1E20 sheets.
                             "slope_label_split_tiny_sheets.dat"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
