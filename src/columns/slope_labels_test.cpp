// Tests of the slope labels: " 1 " over the figure of the grade, or "L E V E L", per grade
// interval.
#include "columns/slope_labels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "base/fault.h"
#include "model/run_context.h"
#include "support/fault_of.h"
#include "support/test_support.h"

namespace {

// Labels in row 6 of a table of 1 cm rows from y = 40: the upper text at y =
// 96.66666, the lower at 93.5, on the first sheet; chainage c lies at x = c +
// 100 (1:1000). Sheets of `sheetChainage` metres are 297 mm apart. The grade
// points and sslop.kil are those of a grade line drawn before; the drawing has
// as many sheets as its last grade point reaches.
GradeLine setUpGrades(RunContext& ctx, const std::vector<float>& gradeChainages,
                      const std::vector<std::string>& sslop, float sheetChainage = 500) {
  setUpColumnDrawing(ctx, 0, sheetChainage);
  HeaderRecord& h = ctx.header;
  h.styleBHeight = 2.5f;
  SheetLayout& s = ctx.layout;
  s.sheetCount = gradeChainages.empty() ? 1 : std::ceil(gradeChainages.back() / sheetChainage);
  GradeLine grades;
  grades.drawn = true;
  grades.count = static_cast<int>(gradeChainages.size());
  grades.chainage.assign(gradeChainages.size() + 2, 0);
  for (std::size_t g = 0; g < gradeChainages.size(); ++g) {
    grades.chainage[g + 1] = gradeChainages[g];
  }
  writeWorkingFile(ctx, kSslopFile, sslop);
  return grades;
}

std::vector<std::string> drawLabels(RunContext& ctx, const GradeLine& grades) {
  openTestScript(ctx);
  drawSlopeLabels(ctx, 6, grades);
  return closeTestScript(ctx);
}

// The three lines every label pass starts with.
std::vector<std::string> withHead(const std::vector<std::string>& labels) {
  std::vector<std::string> lines = {"layer s ground ", "style B romans 2.5 1   ", ""};
  lines.insert(lines.end(), labels.begin(), labels.end());
  return lines;
}

struct TextCase {
  const char* sslop;
  std::vector<std::string> labels;
};

// One interval from 100 m to 400 m, labelled at 250 m.
TEST(SlopeLabels, CodeGivesTheLabelText) {
  const TextCase cases[] = {
      {"    1", {"text j mc 350,93.5 0 L E V E L"}},
      {"    0", {}},
      {"  250", {"text j mc 350,96.66666 0  1 ", "text j mc 350,93.5 0 250"}},
      {"  12500", {"text j mc 350,96.66666 0  1 ", "text j mc 350,93.5 0 12500"}},
      {"1234567", {"text j mc 350,96.66666 0  1 ", "text j mc 350,93.5 0 1234567"}},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.sslop);
    TempFolder temp;
    RunContext ctx;
    const GradeLine grades = setUpGrades(ctx, {100, 400}, {c.sslop});
    EXPECT_EQ(drawLabels(ctx, grades), withHead(c.labels));
  }
}

TEST(SlopeLabels, FewerThanTwoGradePointsGiveNoLabel) {
  for (const std::vector<float>& points : {std::vector<float>{}, std::vector<float>{100}}) {
    SCOPED_TRACE(points.size());
    TempFolder temp;
    RunContext ctx;
    const GradeLine grades = setUpGrades(ctx, points, {});
    EXPECT_EQ(drawLabels(ctx, grades), withHead({}));
  }
}

struct SheetCase {
  const char* name;
  std::vector<float> grades;
  std::vector<std::string> sslop;
  std::vector<std::string> labels;
};

// Sheets of 1000 m: the second sheet shows chainage c at x = c - 900 with its
// labels at y = 393.6667 and 390.5, the third at x = c - 1900, y = 690.6667
// and 687.5.
TEST(SlopeLabels, LabelsFollowTheSheets) {
  const SheetCase cases[] = {
      {"interval 900 to 1300 across the boundary",
       {900, 1300},
       {"  250"},
       {"text j mc 1050,96.66666 0  1 ", "text j mc 1050,93.5 0 250",
        "text j mc 250,393.6667 0  1 ", "text j mc 250,390.5 0 250"}},
      {"interval 800 to 1000 ending on the boundary",
       {800, 1000, 1200},
       {"  250", "  100"},
       {"text j mc 1000,96.66666 0  1 ", "text j mc 1000,93.5 0 250",
        "text j mc 200,393.6667 0  1 ", "text j mc 200,390.5 0 100"}},
      {"level grade across the boundary",
       {900, 1300, 1500},
       {"    1", "  250"},
       {"text j mc 1050,93.5 0 L E V E L", "text j mc 250,390.5 0 L E V E L",
        "text j mc 500,393.6667 0  1 ", "text j mc 500,390.5 0 250"}},
      {"interval across two boundaries",
       {900, 2300, 2500},
       {"  250", "  100"},
       {"text j mc 1050,96.66666 0  1 ", "text j mc 1050,93.5 0 250",
        "text j mc 600,393.6667 0  1 ", "text j mc 600,390.5 0 250", "text j mc 250,690.6667 0  1 ",
        "text j mc 250,687.5 0 250", "text j mc 500,690.6667 0  1 ", "text j mc 500,687.5 0 100"}},
      {"no grade point on the first sheet",
       {1200, 1400},
       {"  250"},
       {"text j mc 400,393.6667 0  1 ", "text j mc 400,390.5 0 250"}},
      {"long interval ending on the second boundary",
       {500, 2000, 2200},
       {"  250", "  100"},
       {"text j mc 850,96.66666 0  1 ", "text j mc 850,93.5 0 250", "text j mc 600,393.6667 0  1 ",
        "text j mc 600,390.5 0 250", "text j mc 200,690.6667 0  1 ", "text j mc 200,687.5 0 100"}},
  };
  for (const SheetCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder temp;
    RunContext ctx;
    const GradeLine grades = setUpGrades(ctx, c.grades, c.sslop, 1000);
    EXPECT_EQ(drawLabels(ctx, grades), withHead(c.labels));
  }
}

TEST(SlopeLabels, MissingOrShortCodeFileStopsTheRun) {
  struct ErrorCase {
    const char* name;
    bool withFile;
    const char* message;
  };
  const ErrorCase cases[] = {
      {"no sslop.kil", false, "File not found"},
      {"one code for two intervals", true, "Input past end of file"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder temp;
    RunContext ctx;
    const GradeLine grades = setUpGrades(ctx, {100, 200, 300}, {"  100"});
    if (!c.withFile) ctx.files.rows.sslop = {kSslopFile};  // this run wrote none
    openTestScript(ctx);
    const Fault fault = faultOf([&] { drawSlopeLabels(ctx, 6, grades); });
    EXPECT_EQ(fault.message, c.message);
    closeTestScript(ctx);
  }
}

}  // namespace
