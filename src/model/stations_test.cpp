// Tests of the station rows, the station working files and the caption boxes.
#include "model/stations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/fault.h"
#include "io/files.h"
#include "model/run_context.h"
#include "support/fault_of.h"
#include "support/test_support.h"

namespace {

const std::vector<std::string> kLayerBlock = {
    "layer n ground s ground c 7  ", "layer n cross s cross c 4  ", "layer n box s box c 6  ",
    "layer n box1 s box1 c 7  ",     "layer n stp s stp c 4  ",     "layer n stpt s stpt c 7  ",
    "layer n circ s circ c 5  ",
};

// A run with the distance in column 1 and the ground level in column 2.
void setUpStations(RunContext& ctx, float routeLength) {
  ctx.header.routeLength = routeLength;
  ctx.columnTable.columns.resize(4);
  ctx.columnTable.distColumn = 1;
  ctx.columnTable.groundColumn = 2;
}

// Reads the station rows of road.dat into ctx and returns the script written meanwhile.
std::vector<std::string> readTestStations(RunContext& ctx) {
  TextReader data;
  openReader(data, "road.dat");
  openTestScript(ctx);
  ctx.stations = readStations(ctx, data);
  return closeTestScript(ctx);
}

// Rows as the reader returns them: marker, distance 2-8, level 10-16, name from 18.
const std::vector<std::string> kRows = {
    "S      0   100.0 P0",
    "S     20   101.5 P20",
    "S     20   99.25 P40",
    "S     10      98 P50",
};

// Their data2.kil lines: distance, chainage and level in fixed fields.
const std::vector<std::string> kData2 = {
    "N   0.0      0.0   100.00",
    "N  20.0     20.0   101.50",
    "N  20.0     40.0    99.25",
    "N  10.0     50.0    98.00",
};

// Writes the rows to road.dat, with blanks around some of them that the reader drops.
void writeRows(const std::vector<std::string>& rows) {
  std::string text;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    text += (i % 2 == 0 ? "  " : "") + rows[i] + (i % 2 == 0 ? "   " : "") + "\r\n";
  }
  writeFile("road.dat", text);
}

TEST(ReadStations, StopsAtTheRowThatReachesTheRouteLength) {
  TempFolder folder;
  std::vector<std::string> rows = kRows;
  rows.push_back("S     10    97.5 P60");  // never read
  writeRows(rows);
  RunContext ctx;
  setUpStations(ctx, 50);
  TextReader data;
  openReader(data, "road.dat");
  openTestScript(ctx);
  ctx.stations = readStations(ctx, data);
  EXPECT_EQ(closeTestScript(ctx), kLayerBlock);
  EXPECT_EQ(ctx.stations.count, 4);
  EXPECT_EQ(ctx.stations.firstGroundLevel, 100);
  EXPECT_EQ(data.file, nullptr);
  EXPECT_EQ(fileLines("data1.kil"), kRows);
  EXPECT_EQ(fileLines("data2.kil"), kData2);
  // Chainages for the stations 0 to stationCount + 1.
  EXPECT_EQ(ctx.tables.stationChainage, std::vector<float>(6, 0));
}

// The lines after the row that ended the route are not stations; the
// non-blank ones are counted for the warning after the run.
TEST(ReadStations, NonBlankLinesAfterTheRouteEndAreCounted) {
  const struct {
    const char* name;
    std::string after;
    long count;
    long first;
  } cases[] = {
      {"nothing after", "", 0, 0},
      {"blank lines and blanks after", "\r\n   \r\n\t\r\n   ", 0, 0},
      {"rows after a blank line", "\r\nS     10    97.5 P60\r\n\r\n  x\r\nlast", 3, 6},
      {"a row with a lone LF", "S     10    97.5 P60\n", 1, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    writeFile("road.dat", crlf(kRows) + c.after);
    RunContext ctx;
    setUpStations(ctx, 50);
    readTestStations(ctx);
    EXPECT_EQ(ctx.stations.count, 4);
    EXPECT_EQ(fileLines("data1.kil"), kRows);
    EXPECT_EQ(ctx.stations.linesAfterEnd, c.count);
    if (c.count > 0) {
      EXPECT_EQ(ctx.stations.firstLineAfterEnd, c.first);
    }
    EXPECT_EQ(ctx.stations.routeEndChainage, 50);
  }
}

TEST(ReadStations, ChainageSteppingOverTheRouteLength) {
  TempFolder folder;
  writeRows(kRows);
  RunContext ctx;
  setUpStations(ctx, 45);
  TextReader data;
  openReader(data, "road.dat");
  openTestScript(ctx);
  const Fault fault = faultOf([&] { readStations(ctx, data); });
  EXPECT_EQ(fault.message, "Input past end of file");
  EXPECT_NE(faultWhere(fault).find("50"), std::string::npos) << faultWhere(fault);
  EXPECT_NE(faultWhere(fault).find("45"), std::string::npos) << faultWhere(fault);
  EXPECT_EQ(closeTestScript(ctx), kLayerBlock);
  EXPECT_EQ(fileLines("data1.kil"), kRows);
  EXPECT_EQ(fileLines("data2.kil"), kData2);
}

// A sum of distances with decimals seldom equals the route length exactly:
// the route ends at the first row less than 0.05 m from it, on either side.
TEST(ReadStations, RouteEndsAtTheFirstChainageWithinFiveCentimetres) {
  const struct {
    const char* name;
    std::vector<std::string> distances;
    float routeLength;
    int stations;
  } cases[] = {
      {"decimal distances summing to 106.29999542 against 106.30000305",
       {"10.9", "9.9", "23.3", "17.0", "18.8", "26.4", "5"}, 106.3f, 6},
      {"exactly on the route length", {"50", "50", "5"}, 100, 2},
      {"0.04 m before the route length", {"60", "39.96", "5"}, 100, 2},
      {"0.04 m past the route length", {"60", "40.04", "5"}, 100, 2},
      {"0.1 m before the route length goes on", {"60", "39.9", "0.1", "5"}, 100, 3},
      // 99.9505 and 100.0495 in single precision lie 0.04950 m from 100, 99.9495
      // 0.05050 m: half a millimetre either side of the limit.
      {"0.0495 m before the route length", {"60", "39.9505", "5"}, 100, 2},
      {"0.0495 m past the route length", {"60", "40.0495", "5"}, 100, 2},
      {"0.0505 m before the route length goes on", {"60", "39.9495", "0.0505", "5"}, 100, 3},
      // The chainage 0 lies exactly the float 0.05 from a route of that length:
      // not less than 0.05, so the route goes on.
      {"exactly 0.05 m before the route length goes on", {"0", "0.05", "5"}, 0.05f, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    std::vector<std::string> rows;
    for (const std::string& d : c.distances) {
      rows.push_back(std::string("S").append(7 - d.size(), ' ') + d + "   100.0");
    }
    writeRows(rows);
    RunContext ctx;
    setUpStations(ctx, c.routeLength);
    readTestStations(ctx);
    EXPECT_EQ(ctx.stations.count, c.stations);
  }
}

// The past side of the route end, where a chainage that does not end the
// route steps over it for good: 100.0505 in single precision is 0.05050 m
// past 100, and 0.05 exactly the float 0.05 past 0.
TEST(EndsTheRoute, LessThanFiveCentimetresPastTheRouteLength) {
  const struct {
    float chainage;
    float routeLength;
    bool ends;
  } cases[] = {
      {100.0495f, 100, true},
      {100.0505f, 100, false},
      {0.05f, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chainage);
    EXPECT_EQ(endsTheRoute(c.chainage, c.routeLength), c.ends);
  }
}

struct Data2Case {
  const char* name;
  std::vector<std::string> rows;
  float routeLength;
  float distColumn;
  float groundColumn;
  float firstGroundLevel;
  std::vector<std::string> data2;
};

TEST(ReadStations, FieldsOfData2AndTheReferenceLevel) {
  const Data2Case cases[] = {
      // The first row's level even though its distance is not 0.
      {"distance and level in columns 1 and 2",
       {"S    100    -5.5 A", "S     20  45.678 B"},
       120,
       1,
       2,
       -5.5f,
       {"N 100.0    100.0    -5.50", "N  20.0    120.0    45.68"}},
      {"level in column 1, distance in column 3, two stations at one chainage",
       {"S  12.34 x          5", "S   12.5 y          0", "S 13.125 z         15"},
       20,
       3,
       1,
       12.34f,
       {"N   5.0      5.0    12.34", "N   0.0      5.0    12.50", "N  15.0     20.0    13.13"}},
      {"levels of four integer places keep the fields in place",
       {"S      0 2400.56", "S    .04 9999.99", "S  999.9 -999.99"},
       0.04f + 999.9f,
       1,
       2,
       2400.56f,
       {"N   0.0      0.0  2400.56", "N   0.0      0.0  9999.99", "N 999.9    999.9  -999.99"}},
  };
  for (const Data2Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    writeRows(c.rows);
    RunContext ctx;
    setUpStations(ctx, c.routeLength);
    ctx.columnTable.distColumn = c.distColumn;
    ctx.columnTable.groundColumn = c.groundColumn;
    readTestStations(ctx);
    EXPECT_EQ(ctx.stations.count, static_cast<int>(c.rows.size()));
    EXPECT_EQ(ctx.stations.firstGroundLevel, c.firstGroundLevel);
    EXPECT_EQ(fileLines("data1.kil"), c.rows);
    EXPECT_EQ(fileLines("data2.kil"), c.data2);
  }
}

struct OverflowCase {
  const char* row;    // distance in column 1, level in column 2
  int rowsBefore;     // rows of 990 m before it
  const char* where;  // what the fault names
};

TEST(ReadStations, AValueBeyondItsData2FieldStopsAtItsRow) {
  const char* split = " of its field in data2.kil; split the interval with an intermediate station";
  const OverflowCase cases[] = {
      {"S 999.95     100", 1,
       "road.dat, line 2: the distance 999.95 (column 1) is outside the range -99.9 to 999.9"},
      {"S   -100     100", 1,
       "road.dat, line 2: the distance -100 (column 1) is outside the range -99.9 to 999.9"},
      // Of two values too wide, the first field is named.
      {"S 999.95   10000", 1,
       "road.dat, line 2: the distance 999.95 (column 1) is outside the range -99.9 to 999.9"},
      {"S     10   10000", 1,
       "road.dat, line 2: the ground level 10000 (column 2) is outside the range -999.99 to "
       "9999.99 of its field in data2.kil"},
      {"S     10   -1000", 1,
       "road.dat, line 2: the ground level -1000 (column 2) is outside the range -999.99 to "
       "9999.99 of its field in data2.kil"},
      // 101 rows reach 99990, the next one 100980.
      {"S    990     100", 101,
       "road.dat, line 102: the chainage 100980 is outside the range -9999.9 to 99999.9 of its "
       "field in data2.kil"},
  };
  for (const OverflowCase& c : cases) {
    SCOPED_TRACE(c.row);
    TempFolder folder;
    std::vector<std::string> rows(c.rowsBefore, "S    990     100");
    rows.push_back(c.row);
    rows.push_back("S      0     100");
    writeRows(rows);
    RunContext ctx;
    ctx.dataFileName = "road.dat";
    setUpStations(ctx, 1E6f);
    TextReader data;
    openReader(data, "road.dat");
    openTestScript(ctx);
    const Fault fault = faultOf([&] { readStations(ctx, data); });
    std::string where = c.where;
    if (where.find("distance") != std::string::npos) where += split;
    EXPECT_EQ(fault.message, "Overflow");
    EXPECT_EQ(faultWhere(fault), where);
    // The script holds the layer block, data1.kil the row, data2.kil the rows before it.
    EXPECT_EQ(closeTestScript(ctx), kLayerBlock);
    rows.pop_back();
    EXPECT_EQ(fileLines("data1.kil"), rows);
    EXPECT_EQ(fileLines("data2.kil").size(), rows.size() - 1);
  }
}

TEST(ReadStations, MissingDistOrGroundColumnIsIllegalFunctionCall) {
  for (int missing = 1; missing <= 2; ++missing) {
    SCOPED_TRACE(missing == 1 ? "no dist column" : "no ground column");
    TempFolder folder;
    writeRows(kRows);
    RunContext ctx;
  setUpStations(ctx, 50);
    (missing == 1 ? ctx.columnTable.distColumn : ctx.columnTable.groundColumn) = 0;
    TextReader data;
    openReader(data, "road.dat");
    openTestScript(ctx);
    const Fault fault = faultOf([&] { readStations(ctx, data); });
    EXPECT_EQ(fault.message, "Illegal function call");
    closeTestScript(ctx);
  }
}

// Each call reads the chainages of the data2.kil the run wrote last, also
// when a pass changed the table since.
TEST(ReadStationChainages, FollowTheFileAsItIsAtEachCall) {
  TempFolder temp;
  RunContext ctx;
  ctx.stations.count = 4;
  createStationTables(ctx, 4);
  keepWorkingFile(ctx.files.rows, kData2File, crlf(kData2));
  readStationChainages(ctx);
  EXPECT_EQ(ctx.tables.stationChainage, (std::vector<float>{0, 0, 20, 40, 50, 0}));

  ctx.tables.stationChainage[2] = 99;
  readStationChainages(ctx);
  EXPECT_EQ(ctx.tables.stationChainage, (std::vector<float>{0, 0, 20, 40, 50, 0}));

  std::vector<std::string> moved = kData2;
  moved[2] = "N  20.0     45.0    99.25";
  keepWorkingFile(ctx.files.rows, kData2File, crlf(moved));
  readStationChainages(ctx);
  EXPECT_EQ(ctx.tables.stationChainage, (std::vector<float>{0, 0, 20, 45, 50, 0}));

  keepWorkingFile(ctx.files.rows, kData2File, crlf({kData2[0], kData2[1]}));
  EXPECT_THROW(readStationChainages(ctx), Fault);
}

struct SpanCase {
  const char* rowSpans;
  float rowCount;
  int boxCount;
  std::vector<float> rowSpan;  // indices 0 to rowCount + 1
};

TEST(ReadRowSpans, BoxesUntilTheSpansAddUpToTheRowCount) {
  const SpanCase cases[] = {
      {"21111", 6, 5, {0, 2, 1, 1, 1, 1, 0, 0}},
      {"21111", 3, 2, {0, 2, 1, 0, 0}},  // the other digits are ignored
      {"0111", 3, 4, {0, 0, 1, 1, 1}},   // a box spanning no row
      {"1 1", 2, 3, {0, 1, 0, 1}},       // a blank is a box of 0 rows
      {"8", 8, 1, {0, 8, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"", 0, 1, {0, 0}},
  };
  for (const SpanCase& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.rowSpans + "\" for " + std::to_string(c.rowCount));
    RunContext ctx;
    ctx.header.rowSpans = c.rowSpans;
    ctx.header.rowCount = c.rowCount;
    readRowSpans(ctx);
    EXPECT_EQ(ctx.boxCount, c.boxCount);
    EXPECT_EQ(ctx.rowSpan, c.rowSpan);
  }
}

TEST(ReadRowSpans, SpansThatNeverAddUpAreSubscriptOutOfRange) {
  const struct {
    const char* rowSpans;
    float rowCount;
  } cases[] = {{"22", 3}, {"", 2}, {"1x x1", 2}, {"9", 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.rowSpans + "\" for " + std::to_string(c.rowCount));
    RunContext ctx;
    ctx.header.rowSpans = c.rowSpans;
    ctx.header.rowCount = c.rowCount;
    const Fault fault = faultOf([&] { readRowSpans(ctx); });
    EXPECT_EQ(fault.message, "Subscript out of range");
  }
}

}  // namespace
