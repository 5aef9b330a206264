// landxml: a data file from a template's header and column table and an alignment of a LandXML
// file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "table/vertical_profile.h"

#include "table/data_file.h"

// What the command line chose.
struct LandXmlOptions {
  std::optional<std::string> alignment;  // the Alignment's name
  std::optional<std::string> terrain;    // a LandXML file whose Surface is the ground
  std::optional<std::string> surface;    // the ProfSurf's or Surface's name
  std::optional<std::string> profile;    // the ProfAlign's name
  std::optional<std::string> title;      // the drawing's title, for the alignment's name
  std::optional<double> spacing;         // the least metres between rows; from the texts unless told
  std::optional<double> from;            // the part converted, in the alignment's stationing
  std::optional<double> to;
  double interval = 20;                  // metres between the regular stations
  bool extend = false;                   // the end grades run on before the first and after the last PVI
  bool noRemarks = false;                // no curve remarks in the remark column
};

// The data file written and what to tell the user about it.
struct LandXmlResult {
  std::string data;
  int stations = 0;
  std::string routeLength;  // as written in the header
  long marksLeftOut = 0;    // marks closer than the spacing to one kept, given no row
  std::vector<std::string> warnings;
};

// The data file: the template's 22 header and column-table lines with the
// route length set to the alignment's, then one station row per station: at
// the whole multiples of the interval and of 100 m in the alignment's own
// stationing, the alignment's start and end, every PVI, every
// vertical curve's start and end and every sheet break of the template's
// layout, points closer than 0.005 m taken as one. Each row holds its
// distance, its ground level, its design level in the first line column, its
// name in the chain column and, at a PVI, the PVI's elevation in the first
// lslope column and in the slope column after it. Whatever is wrong with the
// files, or does not fit the data file, is a TableError. `dataName`, the file
// to be written, names it in the warnings.
LandXmlResult landXmlTable(const DataFile& templ, const std::string& landXmlPath,
                           const LandXmlOptions& options, const std::string& dataName);

// Metres to whole millimetres, rounded half away from zero.
long long millimetres(long double metres);

// Millimetres as metres with three decimals ("20.000", "-0.500").
std::string millimetreText(long long mm);

// The remark of a PVI's vertical curve, at most 21 characters: "L=120.00
// K=45.0" for a parabola (K the length over the change of grade in %),
// "L=60.00/100.00 K=37.5" for an unsymmetric one, "L=84.31 R=5000" for a
// circular curve (its arc and radius); lengths in whole metres where two
// decimals would not fit; nothing for a PVI without a curve or between equal
// grades.
std::string curveRemark(const VerticalPoint& p);

// Metres to the centimetre, rounded half away from zero, with two decimals
// ("1234.57"): a level that three decimals would make too wide for its field.
std::string centimetreText(long double metres);

// The name of the station at `mm` millimetres: "N" and the hundreds at each
// whole 100 m ("N12"); "+" and the metres past the last whole 100 m between
// ("+20.00"); before `firstHundred`, the first whole 100 m of the route, the
// chainage itself ("-8.25") when it fits seven characters. Metres have two
// decimals, three when the millimetres are not a whole centimetre.
std::string stationName(long long mm, long long firstHundred);

// The shortest decimal text whose value, as lsection reads it, lies within
// 0.0005 m of the length; three decimals when none does.
std::string routeLengthText(long double metres);

// What puts a station where it is, the strongest first: when stations are
// merged the strongest one's chainage stays.
// The marks of stations, strongest first: within 0.005 m of each other a
// station stands on the strongest, and a sheet break keeps its exact chainage
// (lsection breaks a sheet only at a station exactly on it).
enum class StationRole { kEnd, kSheetBreak, kPvi, kHundred, kCurveEnd, kInterval };

struct StationMark {
  double chainage = 0;
  StationRole role = StationRole::kInterval;
  int pvi = -1;  // the PVI's index in the vertical design, or -1
};

// The marks a table can show: in the order of their roles (and of chainage),
// each mark is kept when it stands at least `spacing` from every mark kept
// before it, or within 0.005 m of one (it shares that row); ends, sheet breaks
// and PVIs are always kept, and the pairs of them closer than the spacing are
// returned. The others are left out and counted. A spacing of 0 keeps all.
struct SpacedMarks {
  std::vector<StationMark> marks;
  long leftOut = 0;
  std::vector<std::pair<double, double>> closePairs;  // kept closer than the spacing
};
SpacedMarks spaceMarks(std::vector<StationMark> marks, double start, double end, double spacing);

// The stations in order from `start` to `end`: marks closer than 0.005 m to
// the one that begins their group are one station, which keeps the strongest
// mark's chainage and any PVI among them; a station less than 0.05 m before
// the end (where lsection would end the route) is taken into the end, which
// keeps the last PVI among them.
std::vector<StationMark> mergeStations(std::vector<StationMark> marks, double start, double end);
