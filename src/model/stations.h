// Station rows of the data file, the station working files and the caption boxes.
#pragma once

struct RunContext;
struct StationRows;
struct TextReader;

// Writes the layer-definition block, then copies the station rows to
// data1.kil and summarises them in data2.kil until the running chainage comes
// within 0.05 of routeLength, and creates the per-station tables. The
// non-blank lines after the row that ended the route are counted, not read as
// stations. The data file is closed when it returns the rows it read.
StationRows readStations(RunContext& ctx, TextReader& data);

// True when a running chainage ends the route: it lies less than 0.05 m from
// the route length.
bool endsTheRoute(float chainage, float routeLength);

// Creates the per-station chainages for the stations 0 to stationCount + 1, all 0.
void createStationTables(RunContext& ctx, int stationCount);

// Reads every station's chainage from data2.kil into the station tables.
void readStationChainages(RunContext& ctx);

// Splits rowSpans into boxCount caption boxes of rowSpan rows each.
void readRowSpans(RunContext& ctx);
