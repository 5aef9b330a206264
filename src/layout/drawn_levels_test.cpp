// Tests of the notes of levels drawn below the top of the table or above the frame.
#include "layout/drawn_levels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/run_context.h"

namespace {

struct DrawnLevelCase {
  const char* shows;
  float sheetOffsetY;
  float y;
  std::vector<std::string> kinds;  // of the notes taken
};

// The table's top stands at 20 + 3 rows of 1 cm = 50 mm over the sheet's bottom and
// the frame's top at 10 + 200 = 210 mm. A point may lie up to 0.05 mm under the table's
// top: 3/64 = 0.046875 mm under it only touches it, 7/128 = 0.0546875 mm is in the
// table. On a sheet offset by the float 0.05, a point at 50 stands exactly the
// tolerance under the top, which is still a touch. A point on the frame's top is
// inside the frame, 1/64 mm over it is not.
TEST(CheckDrawnLevel, NotesOnlyPointsPastTheTableTopToleranceOrTheFrameTop) {
  static const DrawnLevelCase cases[] = {
      {"on the table's top", 1000, 1050, {}},
      {"0.046875 mm under the table's top", 1000, 1049.953125f, {}},
      {"0.0546875 mm under the table's top", 1000, 1049.9453125f, {"below 2"}},
      {"exactly 0.05 mm under the table's top", 0.05f, 50, {}},
      {"on the frame's top", 1000, 1210, {}},
      {"1/64 mm over the frame's top", 1000, 1210.015625f, {"above 2"}},
  };
  for (const DrawnLevelCase& c : cases) {
    SCOPED_TRACE(c.shows);
    RunContext ctx;
    ctx.header.rowHeight = 1;
    ctx.header.rowCount = 3;
    ctx.header.frameBottom = 1;
    ctx.layout.tableY0 = 20;
    ctx.layout.frameHeight = 200;
    ctx.cursor.sheetOffsetY = c.sheetOffsetY;
    checkDrawnLevel(ctx, 4, 2, 120, 95.5f, 98, c.y);
    std::vector<std::string> kinds;
    for (const DataNote& note : ctx.dataNotes) kinds.push_back(note.kind);
    EXPECT_EQ(kinds, c.kinds);
  }
}

}  // namespace
