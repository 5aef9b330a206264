// The 14 header lines of the data file: title, scales and paper layout.
#include "input/header.h"

#include "text/files.h"
#include "text/numbers.h"
#include "text/texts.h"

namespace {

float fieldA(const std::string& line) { return valueOf(midText(line, 11, 10)); }
float fieldB(const std::string& line) { return valueOf(midText(line, 31, 10)); }

}  // namespace

HeaderRecord readHeader(TextReader& data) {
  HeaderRecord h;
  std::string line = readLine(data);
  h.title = midText(line, 11, 70);

  line = readLine(data);
  h.routeLength = fieldA(line);
  line = readLine(data);
  h.horizontalScale = fieldA(line);
  h.verticalScale = fieldB(line);
  line = readLine(data);
  h.frameLeft = fieldA(line);
  h.frameBottom = fieldB(line);
  line = readLine(data);
  h.tableLeft = fieldA(line);
  h.tableBottom = fieldB(line);
  line = readLine(data);
  h.captionWidth = fieldA(line);
  h.profileGap = fieldB(line);
  line = readLine(data);
  h.profileLeft = fieldA(line);
  h.profileHeight = fieldB(line);
  line = readLine(data);
  h.tableTail = fieldA(line);
  h.frameTop = fieldB(line);
  line = readLine(data);
  h.tableRight = fieldA(line);
  h.scaleTop = fieldB(line);
  line = readLine(data);
  h.frameRight = fieldA(line);
  h.datumDepth = fieldB(line);
  line = readLine(data);
  h.segmentLength = fieldA(line);
  h.rowHeight = fieldB(line);
  line = readLine(data);
  h.segmentsPerSheet = fieldA(line);
  h.rowCount = valueOf(midText(line, 31, 2));
  h.rowSpans = midText(line, 33, 20);
  line = readLine(data);
  h.styleAHeight = fieldA(line);
  h.styleAWidth = fieldB(line);
  line = readLine(data);
  h.styleBHeight = fieldA(line);
  h.styleBWidth = fieldB(line);
  return h;
}
