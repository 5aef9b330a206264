// The data file of a long route with every column kind, made in memory for timing the program.
//
// Stations stand every `spacing` metres (1 or 20 are the usual choices) on
// sheets of 500 m, so that a station stands on every sheet break. The ground
// rolls in long waves with steep climbs that make the level scale redraw
// inline; every 250 m is a grade point, most of them marked in the slope row,
// and every 730 m carries a remark.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

namespace route {

// A field of seven characters, right-aligned.
inline std::string field(const std::string& text) {
  std::string f = text.substr(0, 7);
  return std::string(7 - f.size(), ' ') + f;
}

inline std::string fixed(double value, int decimals) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

// True when the route can be made: 2 or more stations, ending by 99999 m.
inline bool possible(long stations, long spacing) {
  return stations >= 2 && spacing >= 1 && (stations - 1) * spacing <= 99999;
}

// The data file's text, CR LF line ends; only for a possible route.
inline std::string dataFile(long stations, long spacing) {
  const long routeLength = (stations - 1) * spacing;
  std::string out;
  auto line = [&](const std::string& text) { out += text + "\r\n"; };
  line("TITLE:    GENERATED ROUTE OF " + std::to_string(stations) + " STATIONS");
  line("ROUTELEN: " + std::string(10 - std::to_string(routeLength).size(), ' ') +
       std::to_string(routeLength));
  line("HSCALE:         1000VSCALE:          100");
  line("FRAMELEFT          2FRAMEBOT           1");
  line("TABLELEFT          1TABLEBOT           1");
  line("CAPTIONW           4PROFGAP            2");
  line("PROFLEFT           2PROFHEIGHT        20");
  line("TABLETAIL          1FRAMETOP           1");
  line("TABLERIGHT         1SCALETOP           1");
  line("FRAMERIGHT         1DATUMDEPTH         2");
  line("SEGMENT          100ROWHEIGHT          1");
  line("SEGS/SHEET         5ROWS/SPANS 82111111");
  line("STYLEA H           2STYLEA W          80");
  line("STYLEB H         2.5STYLEB W          80");
  line("COLUMNS: chain dist ground sdist line lslope slope remark");
  line("CSTATION DIST    GROUND  CHAIN-  DESIGN  GRADE   SLOPE   REMARKS");
  line("CNAME    (m)     LEVEL   AGE     LEVEL   LEVEL   1 IN N  -------");
  line("C------- ------- (m)     (m)     (m)     (m)     ------- -------");
  line("KEYS COLOURS AND LINE TYPES");
  line("Kchain   dist    ground  sdist   line    lslope  slope   remark  -------");
  line("P     7       7       7       7       1       3       2       4       0");
  line("T     0       0       0       0       5       7       0       0       0");

  for (long i = 0; i < stations; ++i) {
    const long c = i * spacing;
    // Long waves with a steep climb in the middle of every 3 km.
    const double phase = std::fmod(static_cast<double>(c), 3000.0);
    double ground = 200 + 8 * std::sin(c / 700.0);
    if (phase > 1000 && phase < 1600) ground += (phase - 1000) * 0.04;
    if (phase >= 1600 && phase < 2200) ground += (2200 - phase) * 0.04;
    const double grade = 200 + 6 * std::sin(c / 1300.0);

    // Appended piece by piece: g++ 12 -O3 warns falsely (-Wrestrict) at
    // a literal + a temporary string.
    std::string name = c % 100 == 0 ? "N" : "+";
    name += c % 100 == 0 ? std::to_string(c / 100) : fixed(static_cast<double>(c % 100), 2);
    std::string row = "S";
    row += field(name);
    row += " ";
    row += field(std::to_string(i == 0 ? 0 : spacing)) + " ";
    row += field(fixed(ground, 2)) + " ";
    row += field("") + " ";
    row += field(c % 40 == 0 ? fixed(ground - 0.5, 2) : "") + " ";
    const bool gradePoint = c % 250 == 0 || i == stations - 1;
    row += field(gradePoint ? fixed(grade, 2) : "") + " ";
    row += field(gradePoint && c % 1000 != 750 ? fixed(grade, 2) : "") + " ";
    std::string remark = c % 730 == 0 && c > 0 ? "CULVERT AT " + std::to_string(c) : "";
    row += remark + std::string(21 - remark.size(), ' ') + "|";
    line(row);
  }
  return out;
}

}  // namespace route
