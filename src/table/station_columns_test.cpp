// Tests of the station columns of a column table: headings, widths and the remark's places.
#include "table/station_columns.h"

#include <gtest/gtest.h>

namespace {

ColumnTable tableOf(const std::vector<std::string>& keys) {
  ColumnTable table;
  table.columns.resize(keys.size() + 1);
  for (std::size_t k = 1; k <= keys.size(); ++k) table.columns[k].columnKey = keys[k - 1];
  return table;
}

TEST(StationColumns, RemarkTakesThePlacesOfTheColumnsStartingInsideIt) {
  // Column 2 is a remark at 10-30: columns 3 (18) and 4 (26) start inside it,
  // column 5 (34) after it.
  ColumnTable table = tableOf({"dist   ", "remark ", "line   ", "-------", "GROUND "});
  table.columns[1].captionLine1 = "DIST.  ";
  table.columns[1].captionLine2 = "(m)";
  table.columns[1].captionLine3 = "-------";
  const std::vector<StationColumn> columns = stationColumns(table);
  ASSERT_EQ(columns.size(), 3u);
  EXPECT_EQ(columns[0].heading, "DIST. (m) [dist]");
  EXPECT_TRUE(columns[0].numeric);
  EXPECT_EQ(columns[1].index, 2);
  EXPECT_EQ(columns[1].start, 10u);
  EXPECT_EQ(columns[1].width, 21u);
  EXPECT_FALSE(columns[1].numeric);
  EXPECT_EQ(columns[1].heading, "[remark]");
  EXPECT_EQ(columns[2].index, 5);
  EXPECT_EQ(columns[2].start, 34u);
  EXPECT_TRUE(columns[2].numeric) << "upper-case keys count as well";
  EXPECT_EQ(endMarkPosition(columns), 41u);
}

TEST(StationColumns, EndMarkFollowsARemarkThatEndsTheRow) {
  const std::vector<StationColumn> columns =
      stationColumns(tableOf({"chain  ", "dist   ", "remark ", "       "}));
  ASSERT_EQ(columns.size(), 3u);
  EXPECT_EQ(columns[2].heading, "[remark]");
  EXPECT_EQ(endMarkPosition(columns), 39u);  // after the remark's 18-38
}

}  // namespace
