// Line columns: a line through the column's levels and its value texts.
#pragma once

#include <string>
#include <vector>

struct BreakPointDatums;
struct RunContext;

// A column's text and value at every station, indices 0 to stationCount + 1.
struct ColumnValues {
  std::vector<std::string> text;
  std::vector<float> value;
};

// The empty texts and zero values of stationCount stations.
ColumnValues columnValues(int stationCount);

// Where drawColumnPolyline takes each station's chainage from.
enum class ChainageSource {
  kData2,   // characters 10-16 of data2.kil
  kLslope,  // characters 2-11 of lslope.kil
};

// Draws line column k: its line, with the ground line's datums b, then its texts.
void drawLineColumn(RunContext& ctx, float k, const BreakPointDatums& b);

// Draws the line of column k through the values on the current layer, with
// the ground line's datums b; stations whose text is w blanks are gaps.
void drawColumnPolyline(RunContext& ctx, float k, int w, ChainageSource source,
                        const ColumnValues& values, const BreakPointDatums& b);

// Writes every station's text in row k, a boundary station on both sheets.
void writeColumnTexts(RunContext& ctx, float k, int w, const ColumnValues& values);
