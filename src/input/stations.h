// Station rows of the data file, the station working files and the caption boxes.
#pragma once

struct RunContext;
struct TextReader;

// Writes the layer-definition block, then copies the station rows to
// data1.kil and summarises them in data2.kil until the running chainage equals
// routeLength; sets stationCount and referenceLevel and creates the
// per-station tables. The data file is closed when it returns.
void readStations(RunContext& ctx, TextReader& data);

// Splits rowSpans into boxCount caption boxes of rowSpan rows each.
void readRowSpans(RunContext& ctx);
