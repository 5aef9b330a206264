// The 14 header lines of the data file: title, scales and paper layout.
#include "model/header.h"

#include <iterator>

#include "base/fault.h"
#include "base/texts.h"
#include "base/value_of.h"
#include "io/files.h"

const HeaderField kHeaderFields[25] = {
    {2, 11, 10, 1, &HeaderRecord::routeLength, "the route length"},
    {3, 11, 10, 1, &HeaderRecord::horizontalScale, "the horizontal scale"},
    {3, 31, 10, 21, &HeaderRecord::verticalScale, "the vertical scale"},
    {4, 11, 10, 1, &HeaderRecord::frameLeft, "the frame's left margin"},
    {4, 31, 10, 21, &HeaderRecord::frameBottom, "the frame's bottom margin"},
    {5, 11, 10, 1, &HeaderRecord::tableLeft, "the table's left offset"},
    {5, 31, 10, 21, &HeaderRecord::tableBottom, "the table's bottom offset"},
    {6, 11, 10, 1, &HeaderRecord::captionWidth, "the caption width"},
    {6, 31, 10, 21, &HeaderRecord::profileGap, "the profile gap"},
    {7, 11, 10, 1, &HeaderRecord::profileLeft, "the profile's left offset"},
    {7, 31, 10, 21, &HeaderRecord::profileHeight, "the profile height"},
    {8, 11, 10, 1, &HeaderRecord::tableTail, "the table tail"},
    {8, 31, 10, 21, &HeaderRecord::frameTop, "the frame's top margin"},
    {9, 11, 10, 1, &HeaderRecord::tableRight, "the table's right offset"},
    {9, 31, 10, 21, &HeaderRecord::scaleTop, "the scale top"},
    {10, 11, 10, 1, &HeaderRecord::frameRight, "the frame's right margin"},
    {10, 31, 10, 21, &HeaderRecord::datumDepth, "the datum depth"},
    {11, 11, 10, 1, &HeaderRecord::segmentLength, "the segment length"},
    {11, 31, 10, 21, &HeaderRecord::rowHeight, "the row height"},
    {12, 11, 10, 1, &HeaderRecord::segmentsPerSheet, "the segments per sheet"},
    {12, 31, 2, 21, &HeaderRecord::rowCount, "the row count"},
    {13, 11, 10, 1, &HeaderRecord::styleAHeight, "the height of style A"},
    {13, 31, 10, 21, &HeaderRecord::styleAWidth, "the width factor of style A"},
    {14, 11, 10, 1, &HeaderRecord::styleBHeight, "the height of style B"},
    {14, 31, 10, 21, &HeaderRecord::styleBWidth, "the width factor of style B"},
};

FaultPlace headerFieldPlace(const std::string& dataFile, const HeaderField& field) {
  std::string name = field.name;
  // The table's names are worded for use inside a sentence; a place needs the bare name, so "the
  // route length" becomes "route length".
  if (name.rfind("the ", 0) == 0) name.erase(0, 4);
  return inFile(dataFile, field.line, name);
}

std::string headerFieldText(const HeaderRecord& h, const HeaderField& field) {
  if (static_cast<std::size_t>(field.line) > h.lines.size()) return "";
  return trimTrailing(trimLeading(midText(h.lines[field.line - 1], field.start, field.length)));
}

HeaderRecord readHeader(TextReader& data) {
  HeaderRecord h;
  const HeaderField* field = kHeaderFields;
  for (int n = 1; n <= 14; ++n) {
    h.lines.push_back(readLine(data));
    const std::string& line = h.lines.back();
    if (n == 1) h.title = midText(line, 11, 70);
    for (; field != std::end(kHeaderFields) && field->line == n; ++field) {
      try {
        h.*field->value = valueOf(midText(line, field->start, field->length));
      } catch (Fault& fault) {
        // The fault is caught by reference, so the place and text set here travel on with the
        // rethrow.
        fault.place = headerFieldPlace(data.name, *field);
        fault.where = headerFieldText(h, *field);
        throw;
      }
    }
    if (n == 12) h.rowSpans = midText(line, 33, 20);
  }
  return h;
}
