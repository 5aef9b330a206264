// The levels drawn at each station, and the ranges of them that each sheet's
// level scales serve.
#pragma once

#include <vector>

#include "profile/level_scale.h"

struct RunContext;

// Per station (indices 1 to stationCount), whether the walk steps to the next
// sheet there, and the lowest and highest levels drawn from it to the first
// station after it at which the walk steps (or the last station): its ground,
// the levels of its line columns' fields that are not blank and its design
// levels on the grade lines of the lslope columns.
struct LevelRanges {
  std::vector<char> sheetBreak;
  std::vector<float> lowest;
  std::vector<float> highest;
  LevelRange firstStation;  // the levels of station 1 alone
};

// The ranges of the run's stations, read from data1.kil and data2.kil at the
// station tables' chainages. A line or lslope field, a grade or a design level
// that does not read stops the run at its column and station.
LevelRanges levelRanges(RunContext& ctx);

// The range that the first sheet's scale serves: stations 1 to the first at
// which the walk steps, or the last.
LevelRange firstSheetRange(const LevelRanges& r);

// The range that the scale of the new sheet at boundary station i serves.
LevelRange newSheetRange(const LevelRanges& r, int i);

// The range that the scale for a ground falling at station i serves: from the
// station before it to the end of that station's sheet.
LevelRange fallRange(const LevelRanges& r, int i);
