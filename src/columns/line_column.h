// Line columns: a line through the column's levels and its value texts.
#pragma once

#include <string>

struct RunContext;

// Where drawColumnPolyline takes each station's chainage from.
enum class ChainageSource {
  kData2,   // characters 10-16 of data2.kil
  kLslope,  // characters 2-11 of lslope.kil
};

// Draws line column k: its line, then its texts.
void drawLineColumn(RunContext& ctx, float k);

// Draws the line of column k through columnValue on the current layer, with the ground
// line's datums; stations whose columnText is w blanks are gaps.
void drawColumnPolyline(RunContext& ctx, float k, int w, ChainageSource source);

// Writes every station's columnText in row k, a boundary station on both sheets.
void writeColumnTexts(RunContext& ctx, float k, int w);
