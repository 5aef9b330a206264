// Reading a LandXML file: its alignments, their plan, design and ground profiles, and its terrains.
#pragma once

#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "table/alignment_geometry.h"
#include "table/tin.h"
#include "table/vertical_profile.h"

// A LandXML file parsed whole. Elements are matched by their local name, so a
// file whose elements stand in another namespace (or under a prefix) reads
// the same. Lengths are converted to metres by the factors of its Units.
struct LandXmlFile {
  std::string name;
  std::string text;                   // the parsed document points into it
  std::vector<std::size_t> lineEnds;  // the offset of every line feed
  pugi::xml_document document;
  pugi::xml_node root;
  double metresPerUnit = 1;                        // linear unit
  double metresPerElevationUnit = 1;               // the elevations', when Units names one
  std::map<std::string, pugi::xml_node> cgPoints;  // named points, for pntRef
};

// Reads and parses a LandXML file. A file that cannot be read, that is not
// well-formed XML (named with the line of the fault), whose root is not
// LandXML, or whose Units name a unit of length other than these is a
// TableError: meter, millimeter, centimeter, kilometer, foot, USSurveyFoot,
// inch, mile. Without Units the file is taken to be in metres.
std::unique_ptr<LandXmlFile> readLandXml(const std::string& path);

// The metres in one unit of length as LandXML names it, or 0 for a name it
// does not have.
double metresPer(const std::string& unit);

// The element's name without a namespace prefix.
std::string localName(pugi::xml_node node);

// Where an element stands, for messages: "road.xml:12: ParaCurve", with its
// name attribute when it has one ("road.xml:3: Alignment \"Main\"").
std::string placeOf(const LandXmlFile& file, pugi::xml_node node);

// The line of the file an element starts on, from 1.
long lineOf(const LandXmlFile& file, pugi::xml_node node);

// The children of an element with this local name, in order.
std::vector<pugi::xml_node> childrenNamed(pugi::xml_node node, const char* name);

// The file's Alignment elements (in its Alignments) and Surface elements (in
// its Surfaces), in order.
std::vector<pugi::xml_node> alignmentsOf(const LandXmlFile& file);
std::vector<pugi::xml_node> surfacesOf(const LandXmlFile& file);

// The name attribute of an element, empty when it has none.
std::string nameOf(pugi::xml_node node);

// An alignment's start station and length in metres. Without a length it is
// the length of its plan; without staStart it starts at 0. An alignment with
// station equations is a TableError (its stations would not be distances).
struct AlignmentSpan {
  double staStart = 0;
  double length = 0;
};
AlignmentSpan alignmentSpan(LandXmlFile& file, pugi::xml_node alignment);

// The plan of an alignment from its CoordGeom: Line, Curve and clothoid
// Spiral elements. No CoordGeom, another element in it, or an element whose
// points or numbers cannot be read is a TableError naming the element.
PlanGeometry readPlan(LandXmlFile& file, pugi::xml_node alignment);

// The alignment's ProfAlign elements and ProfSurf elements, in order, from
// all its Profile elements.
std::vector<pugi::xml_node> profAlignsOf(pugi::xml_node alignment);
std::vector<pugi::xml_node> profSurfsOf(pugi::xml_node alignment);

// The points of a ProfAlign: PVI, ParaCurve, UnsymParaCurve and CircCurve, in
// order. A point that cannot be read is a TableError naming it.
std::vector<VerticalPoint> readDesign(const LandXmlFile& file, pugi::xml_node profAlign);

// The points of a ProfSurf: its PntList2D lists joined in order. Stations
// that go back are a TableError.
GroundLine readGroundLine(const LandXmlFile& file, pugi::xml_node profSurf);

// The terrain of a Surface: its Pnts and its visible Faces (those not marked
// i="1"). A surface of another kind than TIN, a point or face that cannot be
// read, or a face of a point the surface does not hold is a TableError.
Tin readTin(const LandXmlFile& file, pugi::xml_node surface);
