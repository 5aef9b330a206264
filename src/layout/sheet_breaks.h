// Sheet breaks that no station stands on, which both programs warn of.
#pragma once

#include <string>
#include <vector>

struct HeaderRecord;

// A station as the check sees it: its chainage as the drawing places it (to
// 0.1 m) and the line of its row.
struct PlacedStation {
  float chainage = 0;
  long line = 0;
};

// One text for each of the sheetCount - 1 sheet breaks of the header's sheets
// that no station stands on, naming the stations nearest it: "no station at
// the sheet break 500.0 (nearest: 250.0 at line 24, 1000.0 at line 25); the
// stations after it are drawn past the right edge of sheet 1".
std::vector<std::string> breaksWithoutStation(const HeaderRecord& h, float sheetCount,
                                              std::vector<PlacedStation> stations);
