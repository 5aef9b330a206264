// Tests of the columns that the station-row checks look at.
#include "model/row_checks.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "model/column_table.h"

namespace {

TEST(NumericColumns, AreTheColumnsWithANumericKeyInEitherCase) {
  ColumnTable table;
  table.columns.resize(10);
  const char* keys[] = {"chain  ", "DIST   ", "ground ", "sdist  ", "LINE   ",
                        "lslope ", "Slope  ", "remark ", "slope  "};
  for (std::size_t k = 1; k < table.columns.size(); ++k) table.columns[k].columnKey = keys[k - 1];
  // A key in mixed case is no key, so column 7 is not read as a number.
  EXPECT_EQ(numericColumns(table), (std::vector<std::size_t>{2, 3, 5, 6, 9}));
}

}  // namespace
