// The 14 header lines of the data file: title, scales and paper layout.
#pragma once

#include "base/fault.h"

#include <string>
#include <vector>

struct TextReader;

// The header of the data file. Lengths on paper are centimetres, chainages and
// levels metres, text heights millimetres.
struct HeaderRecord {
  std::string title;           // line 1, positions 11-80 as cut
  float routeLength = 0;       // line 2 A: chainage of the last station
  float horizontalScale = 0;   // line 3 A: H of the scale 1:H
  float verticalScale = 0;     // line 3 B: V of the scale 1:V
  float frameLeft = 0;         // line 4 A
  float frameBottom = 0;       // line 4 B
  float tableLeft = 0;         // line 5 A
  float tableBottom = 0;       // line 5 B
  float captionWidth = 0;      // line 6 A
  float profileGap = 0;        // line 6 B
  float profileLeft = 0;       // line 7 A
  float profileHeight = 0;     // line 7 B
  float tableTail = 0;         // line 8 A
  float frameTop = 0;          // line 8 B
  float tableRight = 0;        // line 9 A
  float scaleTop = 0;          // line 9 B
  float frameRight = 0;        // line 10 A
  float datumDepth = 0;        // line 10 B
  float segmentLength = 0;     // line 11 A
  float rowHeight = 0;         // line 11 B
  float segmentsPerSheet = 0;  // line 12 A
  float rowCount = 0;          // line 12, positions 31-32
  std::string rowSpans;        // line 12, positions 33-52: caption box spans
  float styleAHeight = 0;      // line 13 A
  float styleAWidth = 0;       // line 13 B, width factor times 100
  float styleBHeight = 0;      // line 14 A
  float styleBWidth = 0;       // line 14 B, width factor times 100
  std::vector<std::string> lines;  // the 14 lines as read, for the warnings after the run
};

// A numeric field of the header: its line, its first position and length, the
// position of the label before it, and where its value is kept.
struct HeaderField {
  int line;
  int start;
  int length;
  int labelStart;
  float HeaderRecord::*value;
  const char* name;
};

// The numeric fields, in the order of the header lines.
extern const HeaderField kHeaderFields[25];

// Where a header field stands, for an error: "road.dat, line 3, horizontal
// scale: 0", with the given text of its value.
FaultPlace headerFieldPlace(const std::string& dataFile, const HeaderField& field);

// The text of a header field as it stands in its line, blanks trimmed.
std::string headerFieldText(const HeaderRecord& h, const HeaderField& field);

// Reads the 14 header lines. Field A is positions 11-20, field B 31-40,
// counted from the first non-blank character of the line.
HeaderRecord readHeader(TextReader& data);
