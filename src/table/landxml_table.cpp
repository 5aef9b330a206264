// landxml: a data file from a template's header and column table and an alignment of a LandXML
// file.
#include "table/landxml_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>

#include "base/fault.h"
#include "base/numbers.h"
#include "base/pictures.h"
#include "base/value_of.h"
#include "io/working_files.h"
#include "layout/sheet_breaks.h"
#include "layout/sheet_layout.h"
#include "model/column_table.h"
#include "model/stations.h"
#include "plumbing/shown_text.h"
#include "table/alignment_geometry.h"
#include "table/cell_numbers.h"
#include "table/landxml_reader.h"
#include "table/station_columns.h"
#include "table/table_error.h"
#include "table/tin.h"
#include "table/vertical_profile.h"

namespace {

// The farthest level from 0, in metres, that a row is written with.
constexpr double kFarthestLevel = 1e6;
// The characters of a level's field, and of a remark's.
constexpr std::size_t kLevelWidth = 7;
constexpr std::size_t kRemarkWidth = 21;
// The characters of the title's field, from position 11 of line 1.
constexpr std::size_t kTitleWidth = 70;

}  // namespace

namespace {

// Stations closer than this are one row.
constexpr double kMergeDistance = 0.005;
// lsection ends the route at the first station this close to its length.
constexpr double kRouteEndReach = 0.05;
// How far an alignment's plan may fall short of, or run past, its length.
constexpr double kPlanReach = 0.01;

// A chainage for messages: the metres to the millimetre, without the zeros
// after the last digit ("1234.5", "20").
std::string chainageText(long long mm) {
  std::string text = millimetreText(mm);
  // The text from millimetreText has a point and three decimals, so the trimming stops at the
  // point at the latest and cannot eat zeros of the whole metres: "20.000" becomes "20." and then
  // "20".
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string chainageText(double metres) { return chainageText(millimetres(metres)); }

// The distance in millimetres to write for a row whose step from the row
// before is `step` mm and whose chainage from the first row is `target` mm:
// of the step and the millimetre either side of it, the one that brings
// lsection's running chainage, the single sum of the distances as written
// (`chainage` so far), nearest the true chainage, so that it never drifts
// away from it however many rows there are.
long long reachingDistance(float chainage, long long step, long long target) {
  const long double wanted = static_cast<long double>(target) / 1000;
  const long long guess = std::llround((wanted - chainage) * 1000);
  long long best = step;
  long double bestMiss = std::fabs(single(ext(chainage) + valueOf(millimetreText(step))) - wanted);
  for (const long long d : {guess - 1, guess, guess + 1}) {
    const long double miss =
        std::fabs(single(ext(chainage) + valueOf(millimetreText(d))) - wanted);
    if (miss < bestMiss) {
      best = d;
      bestMiss = miss;
    }
  }
  return best;
}

// The names of the nodes for a message, each cut and followed by what `after`
// gives for it: the first ten, then how many more.
std::string namesOf(const std::vector<pugi::xml_node>& nodes,
                    const std::function<std::string(pugi::xml_node)>& after = {}) {
  constexpr std::size_t kNamesShown = 10;
  std::string names;
  for (std::size_t i = 0; i < nodes.size() && i < kNamesShown; ++i) {
    if (!names.empty()) names += ", ";
    const std::string name = nameOf(nodes[i]);
    names += name.empty() ? "(no name)" : quotedCut(name);
    if (after) names += after(nodes[i]);
  }
  if (nodes.size() > kNamesShown) {
    names += " and " + std::to_string(nodes.size() - kNamesShown) + " more";
  }
  return names;
}

pugi::xml_node alignmentOf(const LandXmlFile& file, const LandXmlOptions& options) {
  const std::vector<pugi::xml_node> alignments = alignmentsOf(file);
  if (alignments.empty()) refuse(file.name + ": the file holds no Alignment");
  if (options.alignment) {
    for (pugi::xml_node a : alignments) {
      if (nameOf(a) == *options.alignment) return a;
    }
    refuse(file.name + ": no Alignment is named " + quotedCut(*options.alignment) +
           "; the file's alignments: " + namesOf(alignments));
  }
  if (alignments.size() > 1) {
    refuse(file.name + ": the file holds " + std::to_string(alignments.size()) +
           " alignments; name one with --alignment: " + namesOf(alignments));
  }
  return alignments[0];
}

// The ProfAlign the design comes from: the one named --profile, or the first,
// with a warning that lists them all and the stations each covers.
pugi::xml_node profAlignOf(const LandXmlFile& file, pugi::xml_node alignment,
                           const std::vector<pugi::xml_node>& profAligns,
                           const LandXmlOptions& options, LandXmlResult& result) {
  if (options.profile) {
    for (pugi::xml_node p : profAligns) {
      if (nameOf(p) == *options.profile) return p;
    }
    refuse(placeOf(file, alignment) + ": no ProfAlign is named " + quotedCut(*options.profile) +
           "; its ProfAligns: " + namesOf(profAligns));
  }
  if (profAligns.size() > 1) {
    // Each with the stations its PVIs cover.
    const std::string covered = namesOf(profAligns, [&](pugi::xml_node p) -> std::string {
      try {
        const std::vector<VerticalPoint> points = readDesign(file, p);
        return points.empty() ? " (no PVI)"
                              : " (" + chainageText(points.front().station) + " to " +
                                    chainageText(points.back().station) + ")";
      } catch (const TableError&) {
        return " (not read)";
      }
    });
    result.warnings.push_back(placeOf(file, alignment) + ": it has " +
                              std::to_string(profAligns.size()) + " ProfAlign: " + covered +
                              "; the first, " + placeOf(file, profAligns[0]) +
                              ", is used (--profile picks one by name)");
  }
  return profAligns[0];
}

// Where the ground comes from: a ProfSurf of the alignment or a Surface (of
// the LandXML file or of the terrain file).
struct GroundSource {
  // Exactly one of the two nodes is set when groundSourceOf returns; callers test profSurf, as an
  // empty node counts as false.
  pugi::xml_node profSurf;
  pugi::xml_node surface;
  // The file that holds the chosen node. It has to be the one passed to the readers and to
  // placeOf, because units and line numbers belong to a file.
  const LandXmlFile* file = nullptr;
};

GroundSource groundSourceOf(const LandXmlFile& file, const LandXmlFile* terrain,
                            pugi::xml_node alignment, const LandXmlOptions& options) {
  GroundSource source;
  const std::vector<pugi::xml_node> profSurfs = profSurfsOf(alignment);
  const LandXmlFile& surfaceFile = terrain ? *terrain : file;
  const std::vector<pugi::xml_node> surfaces = surfacesOf(surfaceFile);
  source.file = &surfaceFile;
  if (options.surface) {
    if (!terrain) {
      for (pugi::xml_node p : profSurfs) {
        if (nameOf(p) == *options.surface) {
          source.profSurf = p;
          source.file = &file;
          return source;
        }
      }
    }
    for (pugi::xml_node s : surfaces) {
      if (nameOf(s) == *options.surface) {
        source.surface = s;
        return source;
      }
    }
    std::string known;
    if (!terrain && !profSurfs.empty())
      known += "; the alignment's ProfSurf: " + namesOf(profSurfs);
    if (!surfaces.empty()) known += "; the file's Surface: " + namesOf(surfaces);
    refuse(surfaceFile.name + ": no " + (terrain ? "Surface" : "ProfSurf or Surface") +
           " is named " + quotedCut(*options.surface) + known);
  }
  if (!terrain && !profSurfs.empty()) {
    source.profSurf = profSurfs[0];
    source.file = &file;
    return source;
  }
  if (surfaces.empty()) {
    if (terrain) refuse(terrain->name + ": the file holds no Surface for the ground");
    refuse(placeOf(file, alignment) +
           ": it has no ProfSurf and the file no Surface for the ground; name a terrain model "
           "with --terrain");
  }
  source.surface = surfaces[0];
  return source;
}

// The template's fields that the rows fill.
struct TemplateFields {
  std::vector<StationColumn> columns;
  std::size_t dist = 0;
  std::size_t ground = 0;
  std::size_t line = 0;
  std::optional<std::size_t> chain;
  std::optional<std::size_t> lslope;
  std::optional<std::size_t> slope;
  std::optional<std::size_t> remark;
};

TemplateFields templateFields(const DataFile& templ) {
  TemplateFields t;
  t.columns = stationColumns(templ.columnTable);
  const ColumnTable& table = templ.columnTable;
  std::optional<std::size_t> dist, ground, line;
  for (std::size_t j = 0; j < t.columns.size(); ++j) {
    const StationColumn& c = t.columns[j];
    if (c.index == nearestInt(table.distColumn)) dist = j;
    if (c.index == nearestInt(table.groundColumn)) ground = j;
    if (c.index == nearestInt(table.chainColumn)) t.chain = j;
    if (!line && keyIs(c.key, "line   ")) line = j;
    if (!t.remark && keyIs(c.key, "remark ")) t.remark = j;
    if (!t.lslope && keyIs(c.key, "lslope ")) {
      t.lslope = j;
      if (j + 1 < t.columns.size() && t.columns[j + 1].index == c.index + 1 &&
          keyIs(t.columns[j + 1].key, "slope  ")) {
        t.slope = j + 1;
      }
    }
  }
  if (!dist) refuse(templ.name + ": the dist column lies inside a remark's text");
  if (!ground) refuse(templ.name + ": the ground column lies inside a remark's text");
  if (!line) {
    refuse(templ.name + ": the column table has no line column on line 20 for the design levels");
  }
  t.dist = *dist;
  t.ground = *ground;
  t.line = *line;
  return t;
}

// The sheet count of the header, 0 when lsection would stop on it.
float sheetCountOf(const HeaderRecord& header) {
  try {
    return sheetLayout(header, LayoutGroup::kSheetSize).sheetCount;
  } catch (const Fault&) {
    // A count of 0 gives sheetBreaks no breaks, so the table is still made, just without stations
    // at sheet ends.
    return 0;  // lsection itself stops on this header and says why
  }
}

// The chainages of the sheet breaks, from 0 at the route's start, each the
// one before plus a sheet in single precision as lsection steps to them.
std::vector<double> sheetBreaks(const HeaderRecord& header) {
  std::vector<double> breaks;
  // The product is formed in the wider type and rounded once to single precision; each later step
  // rounds again. Computing a break as a multiple of the sheet length could round differently from
  // the running sum.
  const float sheetChainage = single(ext(header.segmentLength) * header.segmentsPerSheet);
  const float sheetCount = sheetCountOf(header);
  float at = sheetChainage;
  // Counting starts at 1 because the end of the last sheet is no break: 3 sheets of 500 give
  // breaks at 500 and 1000.
  for (float sheet = 1; sheet < sheetCount; sheet = single(ext(sheet) + 1)) {
    breaks.push_back(at);
    at = single(ext(at) + sheetChainage);
  }
  return breaks;
}

// Lays one row out in fixed columns, with the marker first and '|' as the last character. Needs
// one field per column, none wider than its column: the start of a numeric field is an unsigned
// subtraction, and landXmlTable checks the widths before calling. An empty field leaves its column
// blank.
std::string stationRowText(const std::vector<StationColumn>& columns,
                           const std::vector<std::string>& fields, char marker) {
  const std::size_t endMark = endMarkPosition(columns);
  std::string text(endMark, ' ');
  text[0] = marker;
  text[endMark - 1] = '|';
  for (std::size_t j = 0; j < columns.size(); ++j) {
    const StationColumn& column = columns[j];
    const std::string& field = fields[j];
    // Numbers end at the right edge of their column, other text begins at the left one. A numeric
    // column with start 11 and width 10 puts "12.500" at offset 10 + 10 - 6 = 14, filling offsets
    // 14 to 19.
    const std::size_t at =
        column.numeric ? column.start - 1 + column.width - field.size() : column.start - 1;
    text.replace(at, field.size(), field);
  }
  return text;
}

}  // namespace

long long millimetres(long double metres) {
  const long double mm = metres * 1000;
  // Beyond what a count of millimetres holds (no field holds it either): the
  // nearest that it holds, never a cast out of range.
  if (!(std::fabs(mm) < 9e18L)) return std::isnan(mm) ? 0 : mm < 0 ? -9000000000000000000LL : 9000000000000000000LL;
  return static_cast<long long>(mm < 0 ? -std::floor(-mm + 0.5L) : std::floor(mm + 0.5L));
}

std::string centimetreText(long double metres) {
  const long double cm = metres * 100;
  const long long whole =
      static_cast<long long>(cm < 0 ? -std::floor(-cm + 0.5L) : std::floor(cm + 0.5L));
  const unsigned long long size = whole < 0 ? -static_cast<unsigned long long>(whole) : whole;
  const std::string decimals = std::to_string(size % 100);
  std::string text = whole < 0 ? "-" : "";
  text.append(std::to_string(size / 100)).append(".");
  return text.append(2 - decimals.size(), '0').append(decimals);
}

namespace {

// A number with `decimals` decimals ("120.00", "45.0").
std::string fixed(long double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*Lf", decimals, value);
  return text;
}

// A radius in whole metres, or with the decimals it needs up to two.
std::string radiusText(long double radius) {
  std::string text = fixed(radius, 2);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

std::string curveRemark(const VerticalPoint& p) {
  const long double change = std::fabs(static_cast<long double>(p.gradeOut) - p.gradeIn) * 100;
  if (p.kind == VerticalKind::kPvi || change == 0) return "";
  // Lengths with two decimals, or in whole metres when those would not fit.
  auto remark = [&](int decimals) -> std::string {
    switch (p.kind) {
      case VerticalKind::kParabola:
        return "L=" + fixed(p.length, decimals) + " K=" + fixed(p.length / change, 1);
      case VerticalKind::kUnsymParabola:
        return "L=" + fixed(p.lengthIn, decimals) + "/" + fixed(p.lengthOut, decimals) +
               " K=" + fixed((static_cast<long double>(p.lengthIn) + p.lengthOut) / change, 1);
      case VerticalKind::kCircular: {
        const long double turn = std::fabs(std::atan(static_cast<long double>(p.gradeOut)) -
                                           std::atan(static_cast<long double>(p.gradeIn)));
        return "L=" + fixed(std::fabs(p.radius) * turn, decimals) + " R=" +
               radiusText(std::fabs(p.radius));
      }
      case VerticalKind::kPvi:
        break;
    }
    return "";
  };
  const std::string text = remark(2);
  if (text.size() <= kRemarkWidth) return text;
  // No remark at all rather than one cut or a refusal.
  const std::string whole = remark(0);
  return whole.size() <= kRemarkWidth ? whole : "";
}

std::string millimetreText(long long mm) {
  // The sign is taken off in unsigned arithmetic, where even the smallest long long has its
  // magnitude; negating it as a signed number would overflow.
  const unsigned long long whole = mm < 0 ? -static_cast<unsigned long long>(mm) : mm;
  const std::string decimals = std::to_string(whole % 1000);
  std::string text = mm < 0 ? "-" : "";
  text.append(std::to_string(whole / 1000)).append(".");
  // The remainder is padded to three digits: 5 mm gives "0.005", not "0.5".
  return text.append(3 - decimals.size(), '0').append(decimals);
}

// Names a station by the hundred metres it stands on or after: 1200000 mm is "N12" and 1234500 mm
// is "+34.50". Three decimals are kept when the last is not zero.
std::string stationName(long long mm, long long firstHundred) {
  constexpr long long kHundred = 100000;
  auto metresText = [](long long m) {
    std::string text = millimetreText(m);
    if (text.back() == '0') text.pop_back();
    return text;
  };
  // Rounds down to a hundred also below zero, where integer division would round up: -150000 gives
  // -200000, so the remainder after "+" stays positive.
  const long long below = (mm >= 0 ? mm / kHundred : -((-mm + kHundred - 1) / kHundred)) * kHundred;
  if (mm == below) return std::string("N").append(std::to_string(mm / kHundred));
  // Before the route's first full hundred there is no N row to count from, so the chainage itself
  // is written if it fits seven characters: a route from 1234.5 starts with "1234.50", while
  // 12345.5 would need eight and becomes "+45.50".
  if (mm < firstHundred) {
    const std::string itself = metresText(mm);
    if (itself.size() <= 7) return itself;
  }
  return std::string("+").append(metresText(mm - below));
}

std::string routeLengthText(long double metres) {
  char text[64];
  for (int decimals = 0; decimals <= 3; ++decimals) {
    std::snprintf(text, sizeof text, "%.*Lf", decimals, metres);
    if (std::fabs(valueOf(text) - metres) <= 0.0005L) return text;
  }
  return millimetreText(millimetres(metres));
}

SpacedMarks spaceMarks(std::vector<StationMark> marks, double start, double end, double spacing) {
  SpacedMarks spaced;
  if (!(spacing > 0)) {
    spaced.marks = std::move(marks);
    return spaced;
  }
  std::stable_sort(marks.begin(), marks.end(), [](const StationMark& a, const StationMark& b) {
    return a.role != b.role ? a.role < b.role : a.chainage < b.chainage;
  });
  std::set<double> kept = {start, end};
  // The distance from c to the nearest chainage kept, and that chainage.
  auto nearest = [&](double c) {
    const auto after = kept.lower_bound(c);
    double best = INFINITY;
    double at = c;
    if (after != kept.end() && *after - c < best) best = *after - c, at = *after;
    if (after != kept.begin() && c - *std::prev(after) < best) {
      best = c - *std::prev(after);
      at = *std::prev(after);
    }
    return std::pair{best, at};
  };
  for (const StationMark& m : marks) {
    if (m.chainage < start - kMergeDistance || m.chainage > end + kMergeDistance) {
      spaced.marks.push_back(m);  // the merge leaves it out as before
      continue;
    }
    const auto [distance, at] = nearest(m.chainage);
    const bool always = m.role == StationRole::kEnd || m.role == StationRole::kSheetBreak ||
                        m.role == StationRole::kPvi;
    if (distance < kMergeDistance) {
      spaced.marks.push_back(m);  // one row with the mark kept there
      continue;
    }
    if (always || distance >= spacing) {
      if (distance < spacing) spaced.closePairs.emplace_back(std::min(at, m.chainage), std::max(at, m.chainage));
      kept.insert(m.chainage);
      spaced.marks.push_back(m);
      continue;
    }
    ++spaced.leftOut;
  }
  return spaced;
}

// Sorts the marks and joins close ones into one station each, adding both ends of the route
// itself. With end not below start those two pass the range filter, so the result is not empty.
std::vector<StationMark> mergeStations(std::vector<StationMark> marks, double start, double end) {
  marks.push_back({start, StationRole::kEnd});
  marks.push_back({end, StationRole::kEnd});
  std::stable_sort(marks.begin(), marks.end(), [](const StationMark& a, const StationMark& b) {
    return a.chainage < b.chainage;
  });
  std::vector<StationMark> stations;
  double groupStart = 0;
  for (const StationMark& m : marks) {
    if (m.chainage < start - kMergeDistance || m.chainage > end + kMergeDistance) continue;
    // Within the last 0.05 m there may be one station only, or lsection would end the route before
    // the last row. For an end at 650, marks at 649.96, 649.98 and 650 become one station, set to
    // 650 below.
    const bool intoEnd = m.chainage > end - kRouteEndReach && !stations.empty() &&
                         stations.back().chainage > end - kRouteEndReach;
    // The distance is measured from the first mark of the group, not from the previous one, so a
    // chain of close marks cannot grow without limit: of 0, 0.004 and 0.008 the last opens a new
    // station.
    if (!stations.empty() && (m.chainage - groupStart < kMergeDistance || intoEnd)) {
      StationMark& s = stations.back();
      // The role with the smaller value wins and brings its exact chainage along, so the order of
      // StationRole's values decides which position survives; of equal roles the earlier mark
      // stays.
      if (m.role < s.role) {
        s.chainage = m.chainage;
        s.role = m.role;
      }
      // Two PVIs meet only in the end's station: the later one is nearer to it.
      if (m.pvi >= 0) s.pvi = m.pvi;
      continue;
    }
    stations.push_back(m);
    groupStart = m.chainage;
  }
  // The route ends at the end: a station merged into it keeps the end's chainage.
  stations.back().chainage = end;
  // A mark up to 5 mm before the start may have given the first station its chainage; it is moved
  // back onto the route.
  stations.front().chainage = std::max(stations.front().chainage, start);
  return stations;
}

LandXmlResult landXmlTable(const DataFile& templ, const std::string& landXmlPath,
                           const LandXmlOptions& options, const std::string& dataName) {
  LandXmlResult result;
  const TemplateFields fields = templateFields(templ);
  const std::unique_ptr<LandXmlFile> file = readLandXml(landXmlPath);
  const pugi::xml_node alignment = alignmentOf(*file, options);
  const AlignmentSpan span = alignmentSpan(*file, alignment);
  // The part converted: the whole alignment, or --from and --to in its own
  // stationing.
  const double start = options.from ? *options.from : span.staStart;
  const double end = options.to ? *options.to : span.staStart + span.length;
  const double partLength = end - start;
  if (options.from || options.to) {
    if (!(start >= span.staStart - kMergeDistance && end <= span.staStart + span.length +
                                                                 kMergeDistance &&
          partLength > 0)) {
      refuse(placeOf(*file, alignment) + ": --from " + chainageText(start) + " and --to " +
             chainageText(end) + " are not a part of its stations, " + chainageText(span.staStart) +
             " to " + chainageText(span.staStart + span.length));
    }
  }
  // Checked first: the stations of a longer one are not even counted.
  if (!data2FieldText(kData2Chainage, single(partLength))) {
    refuse(placeOf(*file, alignment) + ": its length " + chainageText(partLength) +
           " m is outside the range " + kData2Chainage.range +
           " of the chainages that lsection can write to its working file data2.kil");
  }
  HeaderRecord header = templ.header;
  result.routeLength = routeLengthText(partLength);
  if (result.routeLength.size() > 10) {
    refuse(placeOf(*file, alignment) + ": the route length " + result.routeLength +
           " is wider than the 10 characters of its header field");
  }
  header.routeLength = valueOf(result.routeLength);

  const std::vector<pugi::xml_node> profAligns = profAlignsOf(alignment);
  if (profAligns.empty()) {
    refuse(placeOf(*file, alignment) + ": it has no Profile with a ProfAlign, the vertical design");
  }
  const pugi::xml_node profAlign = profAlignOf(*file, alignment, profAligns, options, result);
  const VerticalProfile design = verticalProfile(readDesign(*file, profAlign));
  result.warnings.insert(result.warnings.end(), design.warnings.begin(), design.warnings.end());

  std::unique_ptr<LandXmlFile> terrainFile;
  if (options.terrain) terrainFile = readLandXml(*options.terrain);
  const GroundSource source = groundSourceOf(*file, terrainFile.get(), alignment, options);
  GroundLine groundLine;
  Tin tin;
  PlanGeometry plan;
  if (source.profSurf) {
    groundLine = readGroundLine(*file, source.profSurf);
  } else {
    plan = readPlan(*file, alignment);
    result.warnings.insert(result.warnings.end(), plan.warnings.begin(), plan.warnings.end());
    if (std::fabs(plan.length - span.length) > kPlanReach) {
      refuse(placeOf(*file, alignment) + ": its plan elements add up to " +
             chainageText(plan.length) + " m, its length is " + chainageText(span.length) + " m");
    }
    tin = readTin(*source.file, source.surface);
  }
  const std::string groundPlace = source.profSurf ? placeOf(*source.file, source.profSurf)
                                                  : placeOf(*source.file, source.surface);

  // Where the stations stand.
  std::vector<StationMark> marks;
  int outside = 0;
  for (std::size_t i = 0; i < design.points.size(); ++i) {
    const VerticalPoint& p = design.points[i];
    if (p.station < start - kMergeDistance || p.station > end + kMergeDistance) {
      ++outside;
      continue;
    }
    marks.push_back({p.station, StationRole::kPvi, static_cast<int>(i)});
    if (p.kind != VerticalKind::kPvi) {
      marks.push_back({p.curveStart, StationRole::kCurveEnd});
      marks.push_back({p.curveEnd, StationRole::kCurveEnd});
    }
  }
  if (outside > 0) {
    result.warnings.push_back(placeOf(*file, profAlign) + ": " + std::to_string(outside) +
                              " of its points lie outside the alignment (" + chainageText(start) +
                              " to " + chainageText(end) + ") and have no row");
  }
  const std::vector<double> breaks = sheetBreaks(header);
  for (double b : breaks) marks.push_back({start + b, StationRole::kSheetBreak});
  // The regular stations stand on the whole multiples of the interval in the
  // alignment's own stationing, and on every whole 100 m, as design systems
  // place them: a start at 641.215 with 20 m gives 641.215, 660, 680, ...
  for (long double k = std::floor(start / static_cast<long double>(options.interval)) + 1;; ++k) {
    const double at = static_cast<double>(k * options.interval);
    if (at >= end) break;
    if (at > start) marks.push_back({at, StationRole::kInterval});
  }
  for (long double h = std::floor(start / 100.0L) + 1;; ++h) {
    const double at = static_cast<double>(h * 100);
    if (at >= end) break;
    marks.push_back({at, StationRole::kHundred});
  }
  // No two rows closer than a station text and a fifth of it, at the
  // horizontal scale, unless told: 2.4 m at 1:1000 with texts 2 mm high.
  const double spacing =
      options.spacing ? *options.spacing
                      : static_cast<double>(ext(templ.header.styleBHeight) * 1.2L / 1000 *
                                            templ.header.horizontalScale);
  SpacedMarks spaced = spaceMarks(std::move(marks), start, end, spacing);
  result.marksLeftOut = spaced.leftOut;
  if (!spaced.closePairs.empty()) {
    std::sort(spaced.closePairs.begin(), spaced.closePairs.end());
    std::string pairs;
    for (std::size_t i = 0; i < spaced.closePairs.size() && i < 3; ++i) {
      if (!pairs.empty()) pairs += ", ";
      pairs += chainageText(spaced.closePairs[i].first) + " and " +
               chainageText(spaced.closePairs[i].second);
    }
    if (spaced.closePairs.size() > 3) {
      pairs += " (and " + std::to_string(spaced.closePairs.size() - 3) + " more)";
    }
    result.warnings.push_back(placeOf(*file, alignment) + ": rows closer than " +
                              chainageText(spacing) +
                              " m, where their texts would overlap, are kept as ends, sheet "
                              "breaks or PVIs: " + pairs);
  }
  const std::vector<StationMark> stations = mergeStations(std::move(spaced.marks), start, end);

  // The ground at every station; the stations without one are refused together.
  std::vector<double> grounds(stations.size());
  std::vector<std::size_t> missing;
  for (std::size_t i = 0; i < stations.size(); ++i) {
    std::optional<double> level;
    if (source.profSurf) {
      level = groundLevel(groundLine, stations[i].chainage);
    } else {
      const PlanPoint at = planPosition(plan, stations[i].chainage);
      level = tinLevel(tin, at.north, at.east);
    }
    if (level) {
      grounds[i] = *level;
    } else {
      missing.push_back(i);
    }
  }
  if (!missing.empty()) {
    // Where the profile has points on both sides of the first station without
    // ground, that station lies between two of its lists.
    const double first = stations[missing.front()].chainage;
    const bool inListGap = source.profSurf && !groundLine.points.empty() &&
                           first > groundLine.points.front().station &&
                           first < groundLine.points.back().station;
    const std::string from = chainageText(stations[missing.front()].chainage);
    const std::string to = chainageText(stations[missing.back()].chainage);
    refuse(groundPlace + ": " +
           (missing.size() == 1 ? "the station at " + from + " has"
                                : std::to_string(missing.size()) + " stations from " + from +
                                      " to " + to + " have") +
           " no ground: " +
           (!source.profSurf ? std::string("they lie outside the surface or in a gap of it")
            : inListGap ? std::string(missing.size() == 1 ? "it lies" : "they lie") +
                              " between two of the profile's lists of points"
                        : std::string("the profile does not reach there")) +
           " (--from and --to convert the part of the alignment that has ground)");
  }

  // The rows, every field checked before anything is written.
  std::vector<std::string> lines = templ.headLines;
  // The drawing's title: --title, or the alignment's name.
  std::string title = options.title ? *options.title : nameOf(alignment);
  const bool printable = std::all_of(title.begin(), title.end(),
                                     [](char c) { return c >= 32 && c <= 126; });
  if (!printable) {
    result.warnings.push_back(placeOf(*file, alignment) +
                              ": its name holds characters outside printable ASCII, which a data "
                              "file cannot hold; the template's title stays (--title sets one)");
  } else if (!title.empty()) {
    if (title.size() > kTitleWidth) {
      result.warnings.push_back("the title " + quotedCut(title) + " is cut to its first " +
                                std::to_string(kTitleWidth) + " characters, all its field holds");
      title.resize(kTitleWidth);
    }
    std::string& line1 = lines[0];
    line1.resize(10, ' ');
    line1 += title;
  }
  std::string& line2 = lines[1];
  if (line2.size() < 20) line2.resize(20, ' ');
  line2.replace(10, 10, std::string(10 - result.routeLength.size(), ' ') + result.routeLength);
  const float routeLength = header.routeLength;

  char marker = 'S';
  if (!templ.stations.empty() && !templ.stations[0].text.empty()) {
    const char c = templ.stations[0].text[0];
    if (c > 32 && c < 127) marker = c;
  }
  const long long firstMm = millimetres(stations.front().chainage);
  const long long firstHundred =
      (firstMm >= 0 ? (firstMm + 99999) / 100000 : -(-firstMm / 100000)) * 100000;
  for (const std::string& l : lines) result.data += l + "\r\n";
  const std::vector<StationColumn>& columns = fields.columns;
  long long previousMm = firstMm;
  float chainage = 0;
  std::vector<PlacedStation> placed;
  long centimetreLevels = 0;  // levels written to the centimetre
  const double firstPvi = design.points.front().station;
  const double lastPvi = design.points.back().station;
  bool blankBefore = false;  // rows with no design before the first PVI
  bool blankAfter = false;   // and after the last
  for (std::size_t i = 0; i < stations.size(); ++i) {
    const StationMark& s = stations[i];
    const long long mm = millimetres(s.chainage);
    std::vector<std::string> row(columns.size());
    row[fields.dist] = millimetreText(reachingDistance(chainage, mm - previousMm, mm - firstMm));
    const std::string place = landXmlPath + ": the station at " + chainageText(mm) + " (row " +
                              std::to_string(i + 1) + " of the data file)";
    // A level that no field holds is named as the file makes it, before it
    // is cut to millimetres. One of 1000 m or more (or -100 m or less) needs
    // eight characters with three decimals: it is written to the centimetre.
    auto levelText = [&](double level, const char* what, const std::string& from) {
      if (!(std::fabs(level) < kFarthestLevel)) {
        char text[40];
        std::snprintf(text, sizeof text, "%.6g", level);
        refuse(place + ": its " + what + " " + text +
               " m lies beyond a million metres, which no field of a data file holds");
      }
      const std::string text = millimetreText(millimetres(level));
      if (text.size() <= kLevelWidth) return text;
      const std::string centimetres = centimetreText(level);
      if (centimetres.size() > kLevelWidth) {
        refuse(from + ": the " + what + " " + centimetres + " at " + chainageText(mm) +
               " does not fit a field of " + std::to_string(kLevelWidth) +
               " characters even to the centimetre (10000 m or more, -1000 m or less)");
      }
      ++centimetreLevels;
      return centimetres;
    };
    row[fields.ground] = levelText(grounds[i], "ground level", groundPlace);
    // Before the first and after the last PVI the file has no design: the
    // field stays blank, unless the end grades are to run on.
    const bool designed = options.extend || (s.chainage >= firstPvi - kMergeDistance &&
                                             s.chainage <= lastPvi + kMergeDistance);
    if (designed) {
      row[fields.line] =
          levelText(designLevel(design, s.chainage), "design level", placeOf(*file, profAlign));
    } else {
      (s.chainage < firstPvi ? blankBefore : blankAfter) = true;
    }
    if (fields.chain) row[*fields.chain] = stationName(mm, firstHundred);
    if (fields.lslope && s.pvi >= 0) {
      row[*fields.lslope] = levelText(design.points[s.pvi].elevation, "PVI's elevation",
                                      placeOf(*file, profAlign));
      if (fields.slope) row[*fields.slope] = row[*fields.lslope];
    }
    if (fields.remark && s.pvi >= 0 && !options.noRemarks) {
      row[*fields.remark] = curveRemark(design.points[s.pvi]);
    }
    previousMm = mm;

    for (std::size_t j = 0; j < columns.size(); ++j) {
      if (row[j].size() > columns[j].width) {
        refuse(place + ": column " + std::to_string(columns[j].index) + " (" +
               keyName(columns[j].key) + "): " + quotedCut(row[j]) + " is " +
               std::to_string(row[j].size()) + " characters, wider than its field of " +
               std::to_string(columns[j].width));
      }
    }
    chainage = single(ext(chainage) + valueOf(row[fields.dist]));
    // lsection stops on a distance, chainage or ground level that its
    // working file data2.kil cannot hold.
    auto fitData2 = [&](const Data2Field& field, float value, const std::string& text) {
      if (!data2FieldText(field, value)) {
        refuse(place + ": the " + field.name + " " + text + " is outside the range " + field.range +
               " that lsection can write to its working file data2.kil" +
               (&field == &kData2Distance ? "; take a smaller --interval" : ""));
      }
    };
    fitData2(kData2Distance, valueOf(row[fields.dist]), row[fields.dist]);
    fitData2(kData2Chainage, chainage, chainageText(mm - firstMm));
    fitData2(kData2Ground, valueOf(row[fields.ground]), row[fields.ground]);
    const bool last = i + 1 == stations.size();
    if (endsTheRoute(chainage, routeLength) != last) {
      refuse(place + ": the running chainage " + exactText(chainage) +
             (last ? " does not come within 0.05 of" : " already comes within 0.05 of") +
             " the route length " + result.routeLength);
    }
    result.data += stationRowText(columns, row, marker) + "\r\n";
    placed.push_back(
        {valueOf(usingText(kData2ChainagePicture, chainage)), static_cast<long>(23 + i)});
  }
  if (blankBefore || blankAfter) {
    std::string parts;
    if (blankBefore) {
      parts += "before its first PVI, from " + chainageText(start) + " to " +
               chainageText(firstPvi) + " (" + chainageText(firstPvi - start) + " m)";
    }
    if (blankAfter) {
      if (!parts.empty()) parts += ", and ";
      parts += "after its last, from " + chainageText(lastPvi) + " to " + chainageText(end) +
               " (" + chainageText(end - lastPvi) + " m)";
    }
    result.warnings.push_back(placeOf(*file, profAlign) + ": the rows " + parts +
                              " have no design level: the file has none there (--extend runs the "
                              "end grades on)");
  }
  if (centimetreLevels > 0) {
    result.warnings.push_back(landXmlPath + ": " + std::to_string(centimetreLevels) + " level" +
                              (centimetreLevels == 1 ? " is" : "s are") +
                              " of 1000 m or more, or of -100 m or less, and written to the "
                              "centimetre: with three decimals they would not fit their fields "
                              "of " + std::to_string(kLevelWidth) + " characters");
  }
  // Every break has its station; this only shows where lsection's sums of
  // the distances would miss one.
  if (!breaks.empty()) {
    for (const std::string& text : breaksWithoutStation(header, sheetCountOf(header), placed)) {
      result.warnings.push_back(dataName + ": " + text);
    }
  }
  result.stations = static_cast<int>(stations.size());
  return result;
}
