// Tests of the LandXML reader: names under any namespace, units, points, faces and broken files.
#include "table/landxml_reader.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "table/table_error.h"

namespace {

// Reads the text as a LandXML file named t.xml.
std::unique_ptr<LandXmlFile> readText(const std::string& text) {
  // The fixed relative name is what the places in the expected messages begin with, as in
  // "t.xml:5". Each test makes its TempFolder before it calls this.
  writeFile("t.xml", text);
  return readLandXml("t.xml");
}

// Returns the message of the TableError that reading the text raises. Only readLandXml runs here,
// so a fault that shows when a plan or a terrain is read later is not caught by this helper.
std::string refusalOf(const std::string& text) {
  try {
    readText(text);
  } catch (const TableError& error) {
    return error.message;
  }
  // This text equals none of the expected messages, so a file that is wrongly accepted fails the
  // comparison and the output says why.
  return "not refused";
}

// A line of 50 m east to (N 0, E 0), a clothoid of 50 m from a tangent to
// radius 100 turning left, and 50 m of that circle (the clothoid ends heading
// 0.25 rad left of east, so the centre lies 100 m square to that at
// N 101.039344, E 24.948007), in a national profile's namespace under a prefix.
const char* const kNationalPlan = R"(<?xml version="1.0"?>
<nat:LandXML xmlns:nat="http://example.org/national-road-profile/2.0">
  <nat:CgPoints><nat:CgPoint name="BEGIN">0 -50 12.5</nat:CgPoint></nat:CgPoints>
  <nat:Alignments>
    <nat:Alignment name="A1" staStart="500" length="150">
      <nat:CoordGeom>
        <nat:Line><nat:Start pntRef="BEGIN"/><nat:End>0 0</nat:End></nat:Line>
        <nat:Spiral length="50" radiusStart="INF" radiusEnd="100" rot="ccw" spiType="clothoid">
          <nat:Start>0 0</nat:Start><nat:PI>0 33.3</nat:PI><nat:End>4.148102 49.688403</nat:End>
        </nat:Spiral>
        <nat:Curve rot="ccw" radius="100" length="50">
          <nat:Start>4.148102 49.688403</nat:Start><nat:Center>101.039344 24.948007</nat:Center>
          <nat:End>27.870457 93.111883</nat:End>
        </nat:Curve>
      </nat:CoordGeom>
    </nat:Alignment>
  </nat:Alignments>
</nat:LandXML>
)";

// Follows one alignment from its node to positions on its plan. The line's Start is given only as
// pntRef "BEGIN", so its place must come from the CgPoint, whose third number, 12.5, is an
// elevation and has no part in the plan.
TEST(ReadPlan, ReadsLinesSpiralsAndCurvesUnderAnyNamespace) {
  TempFolder folder;
  const std::unique_ptr<LandXmlFile> file = readText(kNationalPlan);
  const std::vector<pugi::xml_node> alignments = alignmentsOf(*file);
  ASSERT_EQ(alignments.size(), 1u);
  EXPECT_EQ(nameOf(alignments[0]), "A1");
  EXPECT_EQ(placeOf(*file, alignments[0]), "t.xml:5: Alignment \"A1\"");
  const AlignmentSpan span = alignmentSpan(*file, alignments[0]);
  EXPECT_EQ(span.staStart, 500);
  EXPECT_EQ(span.length, 150);
  const PlanGeometry plan = readPlan(*file, alignments[0]);
  // The message after << is evaluated only when the check fails, and then there is at least one
  // warning to index.
  EXPECT_TRUE(plan.warnings.empty()) << plan.warnings[0];
  // The line from E -50 to E 0, the spiral and the arc are 50 m each.
  EXPECT_NEAR(plan.length, 150, 1e-9);
  struct Case {
    double chainage;
    PlanPoint at;
  };
  // Chainages count from staStart, so the line covers 500 to 550, the spiral 550 to 600 and the
  // arc 600 to 650. At 575 the spiral is 25 m in: its heading has turned 25² / (2 * 100 * 50) =
  // 0.0625 rad and it stands about 25³ / (6 * 100 * 50) = 0.5208 m north. At 625 the heading is
  // 0.5 rad, so north is 101.039344 - 100 * cos 0.5 = 13.281088.
  for (const Case& c : {Case{500, {0, -50}}, Case{525, {0, -25}}, Case{575, {0.520688, 24.990236}},
                        Case{600, {4.148102, 49.688403}}, Case{625, {13.281088, 72.890561}},
                        Case{650, {27.870457, 93.111883}}}) {
    const PlanPoint p = planPosition(plan, c.chainage);
    // The coordinates in the file and in the cases are rounded to six decimals, so a tighter
    // tolerance would test the rounding.
    EXPECT_NEAR(p.north, c.at.north, 2e-6) << c.chainage;
    EXPECT_NEAR(p.east, c.at.east, 2e-6) << c.chainage;
  }
}

TEST(ReadLandXml, ConvertsFeetToMetres) {
  TempFolder folder;
  const std::unique_ptr<LandXmlFile> file = readText(R"(<LandXML>
  <Units><Imperial linearUnit="foot" areaUnit="squareFoot"/></Units>
  <Alignments><Alignment name="F" staStart="1000" length="500">
    <Profile>
      <ProfSurf name="EG"><PntList2D>1000 90 1500 100</PntList2D></ProfSurf>
      <ProfAlign name="FG"><PVI>1000 100</PVI><ParaCurve length="200">1250 110</ParaCurve><PVI>1500 100</PVI></ProfAlign>
    </Profile>
  </Alignment></Alignments>
  <Surfaces><Surface name="S"><Definition surfType="TIN">
    <Pnts><P id="7">10 20 30</P><P id="8">10 30 30</P><P id="9">20 20 40</P></Pnts>
    <Faces><F>7 8 9</F></Faces>
  </Definition></Surface></Surfaces>
</LandXML>)");
  // Units names no elevationUnit here, so the levels checked below must be converted by this
  // linear factor too.
  EXPECT_DOUBLE_EQ(file->metresPerUnit, 0.3048);
  const pugi::xml_node alignment = alignmentsOf(*file)[0];
  const AlignmentSpan span = alignmentSpan(*file, alignment);
  EXPECT_DOUBLE_EQ(span.staStart, 304.8);
  EXPECT_DOUBLE_EQ(span.length, 152.4);
  const std::vector<VerticalPoint> design = readDesign(*file, profAlignsOf(alignment)[0]);
  ASSERT_EQ(design.size(), 3u);
  EXPECT_EQ(design[1].kind, VerticalKind::kParabola);
  EXPECT_DOUBLE_EQ(design[1].station, 1250 * 0.3048);
  EXPECT_DOUBLE_EQ(design[1].elevation, 110 * 0.3048);
  EXPECT_DOUBLE_EQ(design[1].length, 200 * 0.3048);
  // The PVI before it stands on the same line of the text. The ParaCurve has no name attribute, so
  // none follows.
  EXPECT_EQ(design[1].where, "t.xml:6: ParaCurve");
  const GroundLine ground = readGroundLine(*file, profSurfsOf(alignment)[0]);
  // The four numbers of the PntList2D are two pairs of station and level.
  ASSERT_EQ(ground.points.size(), 2u);
  EXPECT_DOUBLE_EQ(ground.points[1].station, 1500 * 0.3048);
  EXPECT_DOUBLE_EQ(ground.points[1].level, 100 * 0.3048);
  const Tin tin = readTin(*file, surfacesOf(*file)[0]);
  // The level rises one foot for each foot north of N 10, so N 12 gives 30 + 2 = 32 feet. The ids
  // 7 to 9 show that a face names its points by id and not by their position in the list.
  EXPECT_NEAR(*tinLevel(tin, 12 * 0.3048, 22 * 0.3048), 32 * 0.3048, 1e-9);
}

TEST(ReadLandXml, TakesTheElevationUnitWhereUnitsNameOne) {
  TempFolder folder;
  const std::unique_ptr<LandXmlFile> file = readText(
      R"(<LandXML><Units><Imperial linearUnit="USSurveyFoot" elevationUnit="meter"/></Units></LandXML>)");
  // The survey foot is longer than the foot of 0.3048 m by about two millionths, which comes to
  // some 0.6 m in a coordinate of a million feet. The two must not share a factor.
  EXPECT_DOUBLE_EQ(file->metresPerUnit, 1200.0 / 3937.0);
  EXPECT_DOUBLE_EQ(file->metresPerElevationUnit, 1);
  // The schema's own names of elevation units; "feet" was refused.
  for (const auto& [unit, metres] : {std::pair{"feet", 0.3048}, std::pair{"miles", 1609.344},
                                     std::pair{"kilometer", 1000.0}}) {
    SCOPED_TRACE(unit);
    const std::unique_ptr<LandXmlFile> named = readText(
        std::string(R"(<LandXML><Units><Metric linearUnit="meter" elevationUnit=")") + unit +
        R"("/></Units></LandXML>)");
    EXPECT_DOUBLE_EQ(named->metresPerElevationUnit, metres);
  }
}

// Regression: of two systems of units, the last was taken without a word.
TEST(ReadLandXml, RefusesTwoSystemsOfUnitsThatDiffer) {
  TempFolder folder;
  // Naming a system twice is accepted as long as both give the same units.
  const std::unique_ptr<LandXmlFile> same = readText(
      R"(<LandXML><Units><Metric linearUnit="meter"/><Metric linearUnit="meter"/></Units></LandXML>)");
  EXPECT_EQ(same->metresPerUnit, 1);
  try {
    readText(R"(<LandXML><Units><Metric linearUnit="meter"/>
<Imperial linearUnit="foot"/></Units></LandXML>)");
    FAIL() << "not refused";
  } catch (const TableError& error) {
    EXPECT_NE(error.message.find(":2: Imperial: its units differ from those of "),
              std::string::npos)
        << error.message;
    EXPECT_NE(error.message.find("the file must name one system of units"), std::string::npos);
  }
}

TEST(ReadTin, LeavesOutInvisibleFacesAndBreaklines) {
  TempFolder folder;
  const std::unique_ptr<LandXmlFile> file = readText(R"(<LandXML><Surfaces><Surface name="S">
  <Definition surfType="TIN">
    <Pnts><P id="1">0 0 10</P><P id="2">0 10 10</P><P id="3">10 10 10</P><P id="4">10 0 10</P></Pnts>
    <Faces><F>1 2 3</F><F i="1">1 3 4</F></Faces>
  </Definition>
  <Watersheds/><Breaklines><Breakline><PntList3D>5 5 99 6 6 99</PntList3D></Breakline></Breaklines>
</Surface></Surfaces></LandXML>)");
  // The faces split a square of 10 m along its diagonal from point 1 to point 3. The breakline's
  // points at level 99 lie on that diagonal and must not become part of the terrain.
  const Tin tin = readTin(*file, surfacesOf(*file)[0]);
  EXPECT_EQ(tin.faces.size(), 1u);
  // N 2, E 8 lies in the visible face 1 2 3. N 8, E 2 lies in face 1 3 4, which is marked i="1",
  // so no level is found there.
  EXPECT_NEAR(*tinLevel(tin, 2, 8), 10, 1e-9);
  EXPECT_FALSE(tinLevel(tin, 8, 2));
}

// Regression: a cluster of points at 1.7e308 made the terrain's grid ask for
// more cells than exist, and the command ended with a length error.
TEST(ReadTin, RefusesAPointBeyondABillionMetres) {
  TempFolder folder;
  // Reading the file succeeds, since the points are not looked at until readTin. 1.7e308 still
  // fits a double, so it is the limit on distance that refuses it and not the parsing of the
  // number.
  const std::unique_ptr<LandXmlFile> file = readText(R"(<LandXML><Surfaces><Surface name="S">
  <Definition surfType="TIN">
    <Pnts><P id="1">0 0 10</P><P id="2">0 10 10</P><P id="3">1.7e308 10 10</P></Pnts>
    <Faces><F>1 2 3</F></Faces>
  </Definition>
</Surface></Surfaces></LandXML>)");
  try {
    readTin(*file, surfacesOf(*file)[0]);
    FAIL() << "not refused";
  } catch (const TableError& error) {
    EXPECT_NE(error.message.find(": P: its text \"1.7e308 10 10\" lies beyond a billion metres"),
              std::string::npos)
        << error.message;
  }
}

// Regression: a terrain of faces whose corners lie on a line put every station
// "outside the surface".
TEST(ReadTin, RefusesATerrainWithoutAFaceOfArea) {
  TempFolder folder;
  // All three points have northing 0, so the only face has no area.
  const std::unique_ptr<LandXmlFile> file = readText(R"(<LandXML><Surfaces><Surface name="S">
  <Definition surfType="TIN">
    <Pnts><P id="1">0 0 10</P><P id="2">0 10 10</P><P id="3">0 20 10</P></Pnts>
    <Faces><F>1 2 3</F></Faces>
  </Definition>
</Surface></Surfaces></LandXML>)");
  try {
    readTin(*file, surfacesOf(*file)[0]);
    FAIL() << "not refused";
  } catch (const TableError& error) {
    // The message names the Surface and not a face, because the terrain is refused for having no
    // face with an area at all.
    EXPECT_NE(error.message.find("Surface \"S\": none of its faces has an area"), std::string::npos)
        << error.message;
  }
}

TEST(ReadLandXml, RefusesBrokenAndForeignFilesWithTheirLine) {
  TempFolder folder;
  struct Case {
    // A label for the output of a failed case; it is not compared.
    const char* shows;
    std::string text;
    std::string message;
  };
  for (const Case& c :
       {Case{"a tag left open", "<LandXML>\n<Alignments>\n<Alignment>\n</Alignments>\n</LandXML>\n",
             "t.xml:4: the file is not well-formed XML: Start-end tags mismatch"},
        Case{"not XML at all", "station,level\n0,100\n",
             "t.xml:2: the file is not well-formed XML: No document element found"},
        Case{"another root", "<?xml version=\"1.0\"?>\n<gml:FeatureCollection xmlns:gml=\"x\"/>",
             "t.xml:2: FeatureCollection: the file is not LandXML: its root element is "
             "FeatureCollection, not LandXML"},
        Case{"an unknown unit",
             "<LandXML>\n <Units><Metric linearUnit=\"furlong\"/></Units>\n</LandXML>",
             "t.xml:2: Metric: its linear unit \"furlong\" is none of meter, millimeter, "
             "centimeter, kilometer, foot, USSurveyFoot, inch and mile"}}) {
    EXPECT_EQ(refusalOf(c.text), c.message) << c.shows;
  }
}

TEST(ReadPlan, RefusesWhatItCannotRead) {
  TempFolder folder;
  struct Case {
    const char* element;
    std::string message;
  };
  // Most cases break one thing in an element. The cubic Spiral and the Line of length "ten" have
  // no points either, so they also fix the order of the checks: spiType and length are refused
  // before a missing point is.
  for (const Case& c :
       {Case{"<Line><Start>0 0</Start></Line>", "t.xml:2: Line: it has no End point"},
        Case{"<Line><Start>0 x</Start><End>1 1</End></Line>",
             "t.xml:2: Start: its text \"0 x\" is not a point: northing and easting, and "
             "perhaps an elevation"},
        Case{"<Curve radius=\"50\"><Start>0 0</Start><End>1 1</End></Curve>",
             "t.xml:2: Curve: its rot (cw or ccw) is missing"},
        Case{"<Spiral length=\"50\" radiusEnd=\"100\" rot=\"cw\" spiType=\"cubic\"/>",
             "t.xml:2: Spiral: its spiType \"cubic\" is not clothoid, the only spiral read"},
        Case{"<IrregularLine/>",
             "t.xml:2: IrregularLine: a plan element of this kind is not read; a CoordGeom "
             "may hold Line, Curve and Spiral"},
        Case{"<Line length=\"ten\"/>", "t.xml:2: Line: its length \"ten\" is not a number"},
        Case{"<Line><Start pntRef=\"P9\"/><End>1 1</End></Line>",
             "t.xml:2: Start: it refers to the point \"P9\", which no CgPoint of the file is "
             "named"}}) {
    const std::unique_ptr<LandXmlFile> file = readText(
        std::string("<LandXML><Alignments><Alignment name=\"A\" length=\"1\"><CoordGeom>\n") +
        c.element + "\n</CoordGeom></Alignment></Alignments></LandXML>");
    try {
      readPlan(*file, alignmentsOf(*file)[0]);
      // ADD_FAILURE lets the loop go on to the remaining cases, where FAIL would leave the test.
      ADD_FAILURE() << c.element << " is not refused";
    } catch (const TableError& error) {
      EXPECT_EQ(error.message, c.message);
    }
  }
}

TEST(MetresPer, KnowsLandXmlsUnitsOfLength) {
  EXPECT_EQ(metresPer("meter"), 1);
  EXPECT_EQ(metresPer("foot"), 0.3048);
  EXPECT_EQ(metresPer("USSurveyFoot"), 1200.0 / 3937.0);
  EXPECT_EQ(metresPer("kilometer"), 1000);
  // Names are matched with their case, and an unknown one gives 0 rather than an exception.
  EXPECT_EQ(metresPer("Meter"), 0);
}

}  // namespace
