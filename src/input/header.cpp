// The 14 header lines of the data file: title, scales and paper layout.
#include "input/header.h"

#include "text/files.h"
#include "text/numbers.h"
#include "text/texts.h"

namespace {

// Cuts numbers and texts from fixed character positions of consecutive lines into a HeaderRecord.
// Most lines hold one or two numbers of ten characters, from position 11 and from position 31.
// Nothing is checked against a name in the line, so the order of the nextLine calls alone decides
// which value goes where, and a line too many or too few shifts all that follow.
float fieldA(const std::string& line) { return valueOf(midText(line, 11, 10)); }
float fieldB(const std::string& line) { return valueOf(midText(line, 31, 10)); }

// The next header line, also kept in the record for the warnings after the run.
std::string nextLine(TextReader& data, HeaderRecord& h) {
  h.lines.push_back(readLine(data));
  // Returned as a copy, so it stays valid when a later push_back moves the list.
  return h.lines.back();
}

}  // namespace

HeaderRecord readHeader(TextReader& data) {
  HeaderRecord h;
  std::string line = nextLine(data, h);
  h.title = midText(line, 11, 70);

  line = nextLine(data, h);
  h.routeLength = fieldA(line);
  line = nextLine(data, h);
  h.horizontalScale = fieldA(line);
  h.verticalScale = fieldB(line);
  line = nextLine(data, h);
  h.frameLeft = fieldA(line);
  h.frameBottom = fieldB(line);
  line = nextLine(data, h);
  h.tableLeft = fieldA(line);
  h.tableBottom = fieldB(line);
  line = nextLine(data, h);
  h.captionWidth = fieldA(line);
  h.profileGap = fieldB(line);
  line = nextLine(data, h);
  h.profileLeft = fieldA(line);
  h.profileHeight = fieldB(line);
  line = nextLine(data, h);
  h.tableTail = fieldA(line);
  h.frameTop = fieldB(line);
  line = nextLine(data, h);
  h.tableRight = fieldA(line);
  h.scaleTop = fieldB(line);
  line = nextLine(data, h);
  h.frameRight = fieldA(line);
  h.datumDepth = fieldB(line);
  line = nextLine(data, h);
  h.segmentLength = fieldA(line);
  h.rowHeight = fieldB(line);
  line = nextLine(data, h);
  h.segmentsPerSheet = fieldA(line);
  // Only two characters here: fieldB would take ten and run the row spans from position 33 into
  // the count.
  h.rowCount = valueOf(midText(line, 31, 2));
  h.rowSpans = midText(line, 33, 20);
  line = nextLine(data, h);
  h.styleAHeight = fieldA(line);
  h.styleAWidth = fieldB(line);
  line = nextLine(data, h);
  h.styleBHeight = fieldA(line);
  h.styleBWidth = fieldB(line);
  return h;
}
