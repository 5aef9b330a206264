// Reading a LandXML file: its alignments, their plan, design and ground profiles, and its terrains.
#include "table/landxml_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <unordered_map>

#include "plumbing/shown_text.h"
#include "table/data_file.h"
#include "table/table_error.h"

namespace {

// The farthest chainage, in metres either side of 0, that stations are placed at.
constexpr double kFarthestStation = 1e9;

}  // namespace

namespace {

// Three decimals, to the millimetre, for the stations named in a refusal.
std::string metres(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", x);
  return text;
}

// Exactly the four characters XML counts as white space, whatever the locale says.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// One number at the start of [p, end); advances p past it. A leading plus
// sign is allowed, as XML Schema's decimals have it.
std::optional<double> numberAt(const char*& p, const char* end) {
  const char* from = p;
  // from_chars takes a minus sign but no plus, so the plus is stepped over here.
  if (from < end && *from == '+') ++from;
  double value = 0;
  const auto [ptr, ec] = std::from_chars(from, end, value);
  // from_chars also reads "inf" and "nan" as numbers; the finite test keeps them out of all later
  // arithmetic.
  if (ec != std::errc() || !std::isfinite(value)) return std::nullopt;
  // A number must end at white space or at the end of the text. So "12,5" is refused instead of
  // being read as 12 with a rest. On any failure p stays where it was.
  if (ptr < end && !isSpace(*ptr)) return std::nullopt;
  p = ptr;
  return value;
}

// The numbers of a text separated by white space, or nothing when a word of
// it is not a number.
std::optional<std::vector<double>> numbersOf(const char* text) {
  std::vector<double> numbers;
  const char* p = text;
  const char* end = text + std::strlen(text);
  for (;;) {
    while (p < end && isSpace(*p)) ++p;
    // A text that is empty or only white space gives an empty list, not a failure, so callers have
    // to check the count themselves.
    if (p == end) return numbers;
    const std::optional<double> n = numberAt(p, end);
    if (!n) return std::nullopt;
    numbers.push_back(*n);
  }
}

std::string quotedText(const char* text) {
  std::string s = text;
  // When the text is all white space, find_first_not_of gives npos and everything is erased. The
  // next line then gets npos + 1, which is 0, and erases nothing more.
  s.erase(0, s.find_first_not_of(" \t\r\n"));
  s.erase(s.find_last_not_of(" \t\r\n") + 1);
  return quotedCut(s);
}

// A number attribute in metres (or as it stands with factor 1), or nothing
// when the element does not have it; one that is not a number is a TableError.
std::optional<double> numberAttribute(const LandXmlFile& file, pugi::xml_node node,
                                      const char* name, double factor) {
  const pugi::xml_attribute attribute = node.attribute(name);
  if (!attribute) return std::nullopt;
  const std::optional<std::vector<double>> numbers = numbersOf(attribute.value());
  // Exactly one number is wanted: an attribute that is there but empty, or holds two numbers, is
  // refused and not treated as absent.
  if (!numbers || numbers->size() != 1) {
    refuse(placeOf(file, node) + ": its " + name + " " + quotedText(attribute.value()) +
           " is not a number");
  }
  return (*numbers)[0] * factor;
}

// For attributes an element cannot do without: absence is a refusal here, where numberAttribute
// leaves it to the caller.
double requiredAttribute(const LandXmlFile& file, pugi::xml_node node, const char* name,
                         double factor) {
  const std::optional<double> value = numberAttribute(file, node, name, factor);
  if (!value) refuse(placeOf(file, node) + ": it has no " + name);
  return *value;
}

// The numbers of an element's text, exactly `count` of them (or, with
// `orMore`, at least that many).
std::vector<double> textNumbers(const LandXmlFile& file, pugi::xml_node node, std::size_t count,
                                const char* what, bool orMore = false) {
  // child_value gives the element's first piece of text, or an empty string when it has none; an
  // empty one then fails the count below.
  const std::optional<std::vector<double>> numbers = numbersOf(node.child_value());
  if (!numbers || numbers->size() < count || (!orMore && numbers->size() > count)) {
    refuse(placeOf(file, node) + ": its text " + quotedText(node.child_value()) + " is not " +
           what);
  }
  return *numbers;
}

// The CgPoints under `root` by name, the first of a name kept, in document
// order: a walk along the tree's own links, so that no depth of nesting can
// exhaust the stack. A CgPoint's own children are not searched.
void collectCgPoints(LandXmlFile& file, pugi::xml_node root) {
  // The walk goes down to a first child where there is one, else on to the next sibling, else up
  // until an ancestor has a sibling. Reaching root again ends it.
  pugi::xml_node node = root.first_child();
  while (node) {
    bool descend = false;
    if (node.type() == pugi::node_element) {
      if (localName(node) == "CgPoint") {
        if (!nameOf(node).empty()) file.cgPoints.emplace(nameOf(node), node);
      } else {
        descend = static_cast<bool>(node.first_child());
      }
    }
    if (descend) {
      node = node.first_child();
      continue;
    }
    while (node != root && !node.next_sibling()) node = node.parent();
    if (node == root) break;
    node = node.next_sibling();
  }
}

// A point of the plan: an element whose text is "northing easting" (an
// elevation after them is not used), or that names a CgPoint with pntRef.
PlanPoint planPointOf(LandXmlFile& file, pugi::xml_node node) {
  pugi::xml_node source = node;
  if (const pugi::xml_attribute ref = node.attribute("pntRef")) {
    // The index is built at the first pntRef and kept in the file for the later ones. Should it
    // stay empty, the lookup below refuses at once, so the tree is not walked again and again.
    if (file.cgPoints.empty()) collectCgPoints(file, file.root);
    const auto found = file.cgPoints.find(ref.value());
    if (found == file.cgPoints.end()) {
      refuse(placeOf(file, node) + ": it refers to the point " + quotedCut(ref.value()) +
             ", which no CgPoint of the file is named");
    }
    // With a pntRef the element's own text is ignored. A pntRef on the CgPoint itself is not
    // followed: its text must hold the coordinates.
    source = found->second;
  }
  const std::vector<double> n =
      textNumbers(file, source, 2, "a point: northing and easting, and perhaps an elevation", true);
  // textNumbers has only set the lower bound of two, so the upper bound is checked here: two or
  // three numbers pass, four do not. The place named is the CgPoint's when the point came from
  // one.
  if (n.size() > 3) {
    refuse(placeOf(file, source) + ": its text " + quotedText(source.child_value()) +
           " is not a point: northing and easting, and perhaps an elevation");
  }
  // The order stays northing first, then easting, as in the text. The elevation is dropped.
  return {n[0] * file.metresPerUnit, n[1] * file.metresPerUnit};
}

std::optional<PlanPoint> optionalPoint(LandXmlFile& file, pugi::xml_node element,
                                       const char* name) {
  const std::vector<pugi::xml_node> found = childrenNamed(element, name);
  if (found.empty()) return std::nullopt;
  // Of several children with this name only the first is read.
  return planPointOf(file, found[0]);
}

PlanPoint requiredPoint(LandXmlFile& file, pugi::xml_node element, const char* name) {
  const std::optional<PlanPoint> point = optionalPoint(file, element, name);
  if (!point) refuse(placeOf(file, element) + ": it has no " + name + " point");
  return *point;
}

// A curve's or spiral's turn: rot="cw" or "ccw".
bool clockwiseOf(const LandXmlFile& file, pugi::xml_node element) {
  // A missing rot reads as an empty string and falls through to the refusal, which tells missing
  // from misspelt. There is no default turn, because a wrong guess would mirror the curve.
  const std::string rot = element.attribute("rot").value();
  if (rot == "cw") return true;
  if (rot == "ccw") return false;
  refuse(placeOf(file, element) + ": its rot " +
         (element.attribute("rot") ? quotedCut(rot) + " is neither cw nor ccw"
                                   : std::string("(cw or ccw) is missing")));
}

// A spiral's radius in metres, 0 for an infinite one ("INF", or none given).
double spiralRadius(const LandXmlFile& file, pugi::xml_node element, const char* name) {
  // Zero stands for a straight end, so readPlan can ask "does this end curve?" with a plain
  // comparison. A radius written as 0 therefore also counts as infinite.
  const pugi::xml_attribute attribute = element.attribute(name);
  if (!attribute) return 0;
  std::string text = attribute.value();
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (text == "INF" || text == "INFINITY") return 0;
  // The sign of a radius is dropped: the side of the turn comes from rot alone.
  return std::fabs(requiredAttribute(file, element, name, file.metresPerUnit));
}

long lineAt(const LandXmlFile& file, std::ptrdiff_t offset) {
  if (offset < 0) return 0;
  const long line = static_cast<long>(std::upper_bound(file.lineEnds.begin(), file.lineEnds.end(),
                                                       static_cast<std::size_t>(offset)) -
                                      file.lineEnds.begin()) +
                    1;
  // A fault at the very end of a file is on its last line, not after it.
  const bool endsWithLine = !file.text.empty() && file.lineEnds.size() > 0 &&
                            file.lineEnds.back() + 1 == file.text.size();
  const long lines = static_cast<long>(file.lineEnds.size()) + (endsWithLine ? 0 : 1);
  return std::max(1L, std::min(line, lines));
}

}  // namespace

// Names must match exactly, capitals included. An unknown unit gives 0, which no real unit has,
// and callers must test for it before multiplying.
double metresPer(const std::string& unit) {
  static const std::pair<const char*, double> kUnits[] = {
      {"meter", 1},        {"millimeter", 0.001}, {"centimeter", 0.01},
      {"kilometer", 1000}, {"foot", 0.3048},      {"USSurveyFoot", 1200.0 / 3937.0},
      {"inch", 0.0254},    {"mile", 1609.344}};
  for (const auto& [name, metres] : kUnits) {
    if (unit == name) return metres;
  }
  return 0;
}

// The prefix before a colon is cut off, so "lx:Alignment" is found as "Alignment". Namespaces
// themselves are not compared.
std::string localName(pugi::xml_node node) {
  const char* name = node.name();
  const char* colon = std::strrchr(name, ':');
  return colon ? colon + 1 : name;
}

// Empty both when the attribute is missing and when it is blank; the callers here treat the two
// alike.
std::string nameOf(pugi::xml_node node) { return node.attribute("name").value(); }

long lineOf(const LandXmlFile& file, pugi::xml_node node) {
  return lineAt(file, node.offset_debug());
}

// Starts the refusals with file, line and element, such as "plan.xml:12: Alignment" followed by
// the element's quoted name if it has one.
std::string placeOf(const LandXmlFile& file, pugi::xml_node node) {
  std::string place = file.name + ":" + std::to_string(lineOf(file, node)) + ": " + localName(node);
  if (!nameOf(node).empty()) {
    place += ' ';
    place += quotedCut(nameOf(node));
  }
  return place;
}

// Looks only at direct children and keeps document order. A node without such children gives an
// empty list, so loops over the result need no check.
std::vector<pugi::xml_node> childrenNamed(pugi::xml_node node, const char* name) {
  std::vector<pugi::xml_node> found;
  for (pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_element && localName(child) == name) found.push_back(child);
  }
  return found;
}

// Reads and parses the file, checks its root and settles its units. The factors must be set before
// any length is read, since the readers below multiply by them as they go.
std::unique_ptr<LandXmlFile> readLandXml(const std::string& path) {
  auto file = std::make_unique<LandXmlFile>();
  file->name = path;
  file->text = readWholeFile(path);
  // The line ends are gathered before parsing, because the parser works inside this same buffer
  // and may overwrite characters of it.
  for (std::size_t i = file->text.find('\n'); i != std::string::npos;
       i = file->text.find('\n', i + 1)) {
    file->lineEnds.push_back(i);
  }
  // Parsing in place leaves names and values pointing into file->text. The text must therefore
  // stay unmoved and unchanged as long as any node of the document is in use.
  const pugi::xml_parse_result parsed =
      file->document.load_buffer_inplace(file->text.data(), file->text.size());
  // No node exists to name when parsing fails, so the place is made from the parser's own offset.
  if (!parsed) {
    refuse(path + ":" + std::to_string(lineAt(*file, parsed.offset)) +
           ": the file is not well-formed XML: " + parsed.description());
  }
  file->root = file->document.document_element();
  if (localName(file->root) != "LandXML") {
    refuse(placeOf(*file, file->root) + ": the file is not LandXML: its root element is " +
           localName(file->root) + ", not LandXML");
  }
  // The one system of units the file names; a second that says otherwise would
  // leave the lengths to whichever came last.
  pugi::xml_node named;
  // All Units elements and all systems in them are looked at. When none names a linear unit, the
  // factors LandXmlFile starts with stay in force.
  for (pugi::xml_node units : childrenNamed(file->root, "Units")) {
    for (pugi::xml_node system : units.children()) {
      if (system.type() != pugi::node_element) continue;
      const pugi::xml_attribute linear = system.attribute("linearUnit");
      // A system without a linearUnit is passed over whole, its elevationUnit included.
      if (!linear) continue;
      const double metres = metresPer(linear.value());
      if (metres == 0) {
        refuse(placeOf(*file, system) + ": its linear unit " + quotedCut(linear.value()) +
               " is none of meter, millimeter, centimeter, kilometer, foot, USSurveyFoot, "
               "inch and mile");
      }
      // Elevations follow the linear unit unless the file says otherwise: "foot" alone gives
      // 0.3048 for both, while "foot" with the elevation unit "meter" gives 0.3048 and 1.
      double elevationMetres = metres;
      if (const pugi::xml_attribute elevation = system.attribute("elevationUnit")) {
        // The schema's elevation units are meter, kilometer, feet and miles;
        // the linear units' names are taken as well.
        const std::string unit = elevation.value();
        elevationMetres = unit == "feet" ? 0.3048 : unit == "miles" ? 1609.344 : metresPer(unit);
        if (elevationMetres == 0) {
          refuse(placeOf(*file, system) + ": its elevation unit " + quotedCut(unit) +
                 " is none of meter, kilometer, feet, miles, millimeter, centimeter, foot, "
                 "USSurveyFoot, inch and mile");
        }
      }
      // The first system has nothing to be compared with, as named is still empty. Comparing
      // doubles exactly is sound here: equal units give the very same constant. "foot" and
      // "USSurveyFoot" differ and are refused together.
      if (named && (metres != file->metresPerUnit || elevationMetres != file->metresPerElevationUnit)) {
        refuse(placeOf(*file, system) + ": its units differ from those of " + placeOf(*file, named) +
               "; the file must name one system of units");
      }
      named = system;
      file->metresPerUnit = metres;
      file->metresPerElevationUnit = elevationMetres;
    }
  }
  return file;
}

// Gathers from every Alignments group, in document order, so the caller sees one flat list.
std::vector<pugi::xml_node> alignmentsOf(const LandXmlFile& file) {
  std::vector<pugi::xml_node> found;
  for (pugi::xml_node group : childrenNamed(file.root, "Alignments")) {
    for (pugi::xml_node a : childrenNamed(group, "Alignment")) found.push_back(a);
  }
  return found;
}

std::vector<pugi::xml_node> surfacesOf(const LandXmlFile& file) {
  std::vector<pugi::xml_node> found;
  for (pugi::xml_node group : childrenNamed(file.root, "Surfaces")) {
    for (pugi::xml_node s : childrenNamed(group, "Surface")) found.push_back(s);
  }
  return found;
}

// Gives the chainage at which the alignment starts and its length, both in metres. Station
// equations are ruled out first, because the rest takes chainage as start plus distance along the
// line.
AlignmentSpan alignmentSpan(LandXmlFile& file, pugi::xml_node alignment) {
  if (!childrenNamed(alignment, "StaEquation").empty()) {
    refuse(placeOf(file, childrenNamed(alignment, "StaEquation")[0]) +
           ": station equations are not read; the alignment's stations would not be distances "
           "along it");
  }
  AlignmentSpan span;
  span.staStart = numberAttribute(file, alignment, "staStart", file.metresPerUnit).value_or(0);
  const std::optional<double> length =
      numberAttribute(file, alignment, "length", file.metresPerUnit);
  // A length attribute goes before the plan. The plan is read only when the attribute is absent,
  // so an alignment that states its length needs no CoordGeom here.
  span.length = length ? *length : readPlan(file, alignment).length;
  if (span.length <= 0) refuse(placeOf(file, alignment) + ": its length is not positive");
  // Stations are placed and named to the millimetre: beyond a billion metres
  // a double no longer holds them so, and no name field holds them at all.
  for (const auto& [name, value] : {std::pair{"staStart", span.staStart},
                                    std::pair{"length", span.length}}) {
    // The start may be negative, so its size is compared without its sign.
    if (std::fabs(value) > kFarthestStation) {
      // A length measured from the plan has no attribute to quote, and the message then says where
      // it came from.
      const pugi::xml_attribute attribute = alignment.attribute(name);
      refuse(placeOf(file, alignment) + ": its " + name + " " +
             (attribute ? quotedCut(attribute.value()) : std::string("from its plan")) +
             " lies beyond a billion metres, farther than stations are placed");
    }
  }
  return span;
}

// Turns the first CoordGeom into plan elements in document order, all lengths and points in
// metres, and leaves the joining of them to planGeometry.
PlanGeometry readPlan(LandXmlFile& file, pugi::xml_node alignment) {
  const std::vector<pugi::xml_node> geometry = childrenNamed(alignment, "CoordGeom");
  if (geometry.empty()) refuse(placeOf(file, alignment) + ": it has no CoordGeom for its plan");
  const double m = file.metresPerUnit;
  std::vector<PlanElement> elements;
  for (pugi::xml_node node : geometry[0].children()) {
    if (node.type() != pugi::node_element) continue;
    const std::string kind = localName(node);
    // A Feature carries notes, not geometry. Any other unknown kind is refused further down, since
    // leaving out a piece of the plan would open a hole in it.
    if (kind == "Feature") continue;
    PlanElement e;
    // The place is kept as text, so the element can still be named once its node is out of reach.
    e.where = placeOf(file, node);
    e.length = numberAttribute(file, node, "length", m);
    if (kind == "Line") {
      e.kind = PlanKind::kLine;
    } else if (kind == "Curve") {
      e.kind = PlanKind::kCurve;
      e.clockwise = clockwiseOf(file, node);
      // Center, PI and radius may each be absent and are then left empty, not refused; only the
      // turn is demanded of every Curve.
      e.center = optionalPoint(file, node, "Center");
      e.pi = optionalPoint(file, node, "PI");
      e.radius = numberAttribute(file, node, "radius", m);
    } else if (kind == "Spiral") {
      e.kind = PlanKind::kSpiral;
      const std::string type = node.attribute("spiType").value();
      // A spiral that does not state its type is taken as a clothoid.
      if (!type.empty() && type != "clothoid") {
        refuse(e.where + ": its spiType " + quotedCut(type) + " is not clothoid, the only spiral read");
      }
      e.pi = optionalPoint(file, node, "PI");
      e.radiusStart = spiralRadius(file, node, "radiusStart");
      e.radiusEnd = spiralRadius(file, node, "radiusEnd");
      // The turn is demanded only when an end has a finite radius; a spiral infinite at both ends
      // may leave rot out.
      if (e.radiusStart != 0 || e.radiusEnd != 0) e.clockwise = clockwiseOf(file, node);
      // The length is required of a spiral, while for a Line or Curve it may stay empty.
      if (!e.length) refuse(e.where + ": it has no length");
    } else {
      refuse(e.where +
             ": a plan element of this kind is not read; a CoordGeom may hold Line, "
             "Curve and Spiral");
    }
    e.start = requiredPoint(file, node, "Start");
    e.end = requiredPoint(file, node, "End");
    elements.push_back(std::move(e));
  }
  if (elements.empty()) refuse(placeOf(file, geometry[0]) + ": it holds no Line, Curve or Spiral");
  // The same default of 0 as in alignmentSpan, so that both count chainages from the same start.
  const double staStart = numberAttribute(file, alignment, "staStart", m).value_or(0);
  return planGeometry(staStart, std::move(elements));
}

// Design profiles from every Profile of the alignment, in document order; profSurfsOf does the
// same for ground profiles.
std::vector<pugi::xml_node> profAlignsOf(pugi::xml_node alignment) {
  std::vector<pugi::xml_node> found;
  for (pugi::xml_node profile : childrenNamed(alignment, "Profile")) {
    for (pugi::xml_node p : childrenNamed(profile, "ProfAlign")) found.push_back(p);
  }
  return found;
}

std::vector<pugi::xml_node> profSurfsOf(pugi::xml_node alignment) {
  std::vector<pugi::xml_node> found;
  for (pugi::xml_node profile : childrenNamed(alignment, "Profile")) {
    for (pugi::xml_node p : childrenNamed(profile, "ProfSurf")) found.push_back(p);
  }
  return found;
}

// Gives the design profile's points in document order, neither sorted nor checked for rising
// stations. A profile without any gives an empty list, not a refusal.
std::vector<VerticalPoint> readDesign(const LandXmlFile& file, pugi::xml_node profAlign) {
  const double m = file.metresPerUnit;
  std::vector<VerticalPoint> points;
  for (pugi::xml_node node : profAlign.children()) {
    if (node.type() != pugi::node_element) continue;
    const std::string kind = localName(node);
    VerticalPoint p;
    if (kind == "PVI") {
      p.kind = VerticalKind::kPvi;
    } else if (kind == "ParaCurve") {
      p.kind = VerticalKind::kParabola;
      p.length = requiredAttribute(file, node, "length", m);
    } else if (kind == "UnsymParaCurve") {
      p.kind = VerticalKind::kUnsymParabola;
      // The lengths before and after the point are kept apart, and both are required: one cannot
      // be worked out from the other.
      p.lengthIn = requiredAttribute(file, node, "lengthIn", m);
      p.lengthOut = requiredAttribute(file, node, "lengthOut", m);
    } else if (kind == "CircCurve") {
      p.kind = VerticalKind::kCircular;
      p.radius = requiredAttribute(file, node, "radius", m);
      // The radius fixes a circular curve, so its length is optional and stays empty when it is
      // not given.
      p.circularLength = numberAttribute(file, node, "length", m);
    } else {
      continue;  // a Feature or other notes on the profile
    }
    p.where = placeOf(file, node);
    const std::vector<double> n = textNumbers(file, node, 2, "a station and an elevation");
    // Station and elevation have their own factors. With feet along the line and metres in height,
    // "100 50" becomes station 30.48 and elevation 50.
    p.station = n[0] * m;
    p.elevation = n[1] * file.metresPerElevationUnit;
    points.push_back(std::move(p));
  }
  return points;
}

// Joins the PntList2D lists of a ground profile into one line of points and notes the stretches
// between lists as gaps, so that no ground is assumed there.
GroundLine readGroundLine(const LandXmlFile& file, pugi::xml_node profSurf) {
  GroundLine ground;
  ground.where = placeOf(file, profSurf);
  for (pugi::xml_node list : childrenNamed(profSurf, "PntList2D")) {
    const std::optional<std::vector<double>> n = numbersOf(list.child_value());
    // An odd count would pair a station with the next station. An empty list passes and adds
    // nothing.
    if (!n || n->size() % 2 != 0) {
      refuse(placeOf(file, list) + ": its text is not pairs of station and elevation");
    }
    // Between two lists the profile has no ground.
    if (!ground.points.empty() && !n->empty() &&
        (*n)[0] * file.metresPerUnit > ground.points.back().station) {
      // A list ending at 100 and the next starting at 120 give the gap 100 to 120. A list that
      // starts where the last one ended gives none.
      ground.gaps.emplace_back(ground.points.back().station, (*n)[0] * file.metresPerUnit);
    }
    for (std::size_t i = 0; i < n->size(); i += 2) {
      const StationLevel point{(*n)[i] * file.metresPerUnit,
                               (*n)[i + 1] * file.metresPerElevationUnit};
      // Equal stations are allowed, which makes a vertical step in the ground. The comparison also
      // runs across lists, because the last point may belong to the one before.
      if (!ground.points.empty() && point.station < ground.points.back().station) {
        refuse(placeOf(file, list) + ": its stations go back, from " +
               metres(ground.points.back().station) + " to " + metres(point.station));
      }
      ground.points.push_back(point);
    }
  }
  if (ground.points.empty()) refuse(ground.where + ": it holds no PntList2D points");
  return ground;
}

// Reads the points first, then the faces that refer to them by id, and hands both to buildTin. Ids
// are turned into positions in the point list on the way, so the finished terrain does not depend
// on them.
Tin readTin(const LandXmlFile& file, pugi::xml_node surface) {
  const std::vector<pugi::xml_node> definitions = childrenNamed(surface, "Definition");
  if (definitions.empty()) refuse(placeOf(file, surface) + ": it has no Definition");
  const pugi::xml_node definition = definitions[0];
  std::string type = definition.attribute("surfType").value();
  for (char& c : type) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The comparison ignores capitals, and a definition without a surfType is taken as a TIN.
  if (!type.empty() && type != "TIN") {
    refuse(placeOf(file, definition) + ": its surfType " +
           quotedCut(definition.attribute("surfType").value()) + " is not TIN, the only terrain read");
  }

  std::vector<TinPoint> points;
  std::vector<std::pair<long, int>> ids;  // point id, index
  for (pugi::xml_node pnts : childrenNamed(definition, "Pnts")) {
    for (pugi::xml_node p : pnts.children()) {
      if (p.type() != pugi::node_element) continue;
      const char* idText = p.attribute("id").value();
      long id = 0;
      const char* idEnd = idText + std::strlen(idText);
      const auto [ptr, ec] = std::from_chars(idText, idEnd, id);
      // The whole text must be the number: "12a" leaves a rest, and a missing id is an empty text;
      // both are refused.
      if (ec != std::errc() || ptr != idEnd || *idText == 0) {
        refuse(placeOf(file, p) + ": its id " + quotedCut(idText) + " is not a whole number");
      }
      const std::vector<double> n =
          textNumbers(file, p, 3, "a point: northing, easting and elevation");
      // Survey coordinates stay within a billion metres; beyond, a terrain's
      // grid would span more cells than numbers count.
      if (std::fabs(n[0] * file.metresPerUnit) > kFarthestStation ||
          std::fabs(n[1] * file.metresPerUnit) > kFarthestStation) {
        refuse(placeOf(file, p) + ": its text " + quotedText(p.child_value()) +
               " lies beyond a billion metres, farther than a terrain is read");
      }
      // The size before the push is the position the point is about to get, so this line must stay
      // ahead of the push.
      ids.emplace_back(id, static_cast<int>(points.size()));
      points.push_back({n[0] * file.metresPerUnit, n[1] * file.metresPerUnit,
                        n[2] * file.metresPerElevationUnit});
    }
  }
  // Sorting puts equal ids side by side for the check below and makes the binary search in indexOf
  // possible.
  std::sort(ids.begin(), ids.end());
  for (std::size_t i = 1; i < ids.size(); ++i) {
    if (ids[i].first == ids[i - 1].first) {
      refuse(placeOf(file, surface) + ": two of its points have the id " +
             std::to_string(ids[i].first));
    }
  }
  // Ids are usually 1 to the number of points: then a table looks them up.
  const bool dense = !ids.empty() && ids.front().first >= 0 &&
                     ids.back().first < 4 * static_cast<long>(ids.size()) + 16;
  std::vector<int> byId;
  if (dense) {
    // One slot for each id up to the highest, -1 where no point has it. For 1000 points the
    // highest id may be up to 4015; above that the table would be mostly holes, and the sorted
    // list is searched instead.
    byId.assign(static_cast<std::size_t>(ids.back().first) + 1, -1);
    for (const auto& [id, index] : ids) byId[id] = index;
  }
  // Gives a point's position, or -1 for an unknown id, the same way for both lookups.
  auto indexOf = [&](long id) {
    if (dense) return id >= 0 && id < static_cast<long>(byId.size()) ? byId[id] : -1;
    // Positions start at 0, so the pair with -1 sorts just before the entry of this id, and the
    // search lands on that entry if there is one.
    const auto found = std::lower_bound(ids.begin(), ids.end(), std::make_pair(id, -1));
    return found != ids.end() && found->first == id ? found->second : -1;
  };

  std::vector<std::array<int, 3>> faces;
  for (pugi::xml_node group : childrenNamed(definition, "Faces")) {
    for (pugi::xml_node f : group.children()) {
      if (f.type() != pugi::node_element) continue;
      // Skipped before its text is read, so a hidden face may even name points that do not exist.
      if (std::strcmp(f.attribute("i").value(), "1") == 0) continue;  // not part of the surface
      const char* p = f.child_value();
      const char* end = p + std::strlen(p);
      std::array<int, 3> face{};
      int count = 0;
      for (;;) {
        while (p < end && isSpace(*p)) ++p;
        if (p == end) break;
        long id = 0;
        const auto [ptr, ec] = std::from_chars(p, end, id);
        // The test for a count of 3 comes before the id is stored: a fourth id is refused here and
        // never written past the end of face.
        if (ec != std::errc() || (ptr < end && !isSpace(*ptr)) || count == 3) {
          refuse(placeOf(file, f) + ": its text " + quotedText(f.child_value()) +
                 " is not the ids of three points");
        }
        face[count] = indexOf(id);
        // Checked at once, as a -1 left in a face would later be used as a position in the points.
        if (face[count] < 0) {
          refuse(placeOf(file, f) + ": it refers to the point " + std::to_string(id) +
                 ", which the surface's Pnts do not hold");
        }
        ++count;
        p = ptr;
      }
      // Catches too few ids, an empty face among them; too many have been refused inside the loop.
      if (count != 3) {
        refuse(placeOf(file, f) + ": its text " + quotedText(f.child_value()) +
               " is not the ids of three points");
      }
      faces.push_back(face);
    }
  }
  if (faces.empty()) refuse(placeOf(file, surface) + ": it has no visible faces");
  // Both lists are moved into the terrain and must not be used after this line.
  Tin tin = buildTin(std::move(points), std::move(faces));
  // Faces whose corners lie on one line hold no ground: a terrain of only such
  // faces would leave every station "outside the surface".
  if (tin.faces.empty()) {
    // A separate message from the one for no visible faces: here faces were given, but none was
    // left in the built terrain.
    refuse(placeOf(file, surface) + ": none of its faces has an area: their corners lie on a line");
  }
  return tin;
}
