// End-to-end runs of lsection-table landxml: rows derived by hand, the drawing, and the refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/program_runner.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Every test first changes into a fresh TempFolder, so TABLE_DATA has to be an absolute path for
// the files below it to be found from there.
const fs::path kData = TABLE_DATA;
const fs::path kLandXml = fs::path(TABLE_DATA) / "landxml";

// The command line goes through /bin/sh, which splits `arguments` at blanks; a path that may hold
// blanks therefore has to arrive in single quotes, as the program's own does here. TABLE_EXE must
// be a string literal, because it is joined to its neighbours at compile time. The run leaves
// answers.txt, stdout.txt and stderr.txt in the current folder.
RunResult table(const std::string& arguments) { return runCommand("'" TABLE_EXE "' " + arguments); }

// Keeps the file's own name, so the command can then name it without a folder. It needs a live
// TempFolder, and copy_file throws when a file of that name is already there.
void copyIn(const fs::path& from) { fs::copy_file(from, from.filename()); }

// The station rows of a data file (its lines after the 22 of the header and
// column table).
std::vector<std::string> rowsOf(const std::string& data) {
  std::vector<std::string> lines = fileLines(data);
  // Without this check begin() + 22 would pass the end of a short file. A file that does not exist
  // reads as empty and also gives no rows, so the comparison in the test fails instead of the
  // access.
  if (lines.size() < 22) return {};
  return {lines.begin() + 22, lines.end()};
}

// A row of small.dat's columns: chain, dist, ground, line, and the remark's
// 21 blanks.
std::string smallRow(const std::string& name, const std::string& dist, const std::string& ground,
                     const std::string& design) {
  // Right-aligns in a field of 7: "0.000" gets two blanks in front. The text must not exceed 7
  // characters, since 7 - s.size() is unsigned and would wrap to a huge count.
  auto right = [](const std::string& s) { return std::string(7 - s.size(), ' ') + s; };
  // Counted from 0, the name stands at 1 to 7, dist at 9 to 15, ground at 17 to 23 and the design
  // level at 25 to 31. The closing bar keeps the blank remark from being lost at the end of the
  // line.
  return "S" + name + std::string(7 - name.size(), ' ') + " " + right(dist) + " " + right(ground) +
         " " + right(design) + " " + std::string(21, ' ') + "|";
}

// The straight alignment over the plane 100 + 0.01 E + 0.02 N along N 50:
// ground 101 + 0.01 s, design 100 + 0.01 s; small.dat's sheets of 50 m put a
// station at 50, on the diagonal between the two triangles.
const std::vector<std::string> kStraightRows = {smallRow("N0", "0.000", "101.000", "100.000"),
                                                smallRow("+20.00", "20.000", "101.200", "100.200"),
                                                smallRow("+40.00", "20.000", "101.400", "100.400"),
                                                smallRow("+50.00", "10.000", "101.500", "100.500"),
                                                smallRow("+60.00", "10.000", "101.600", "100.600"),
                                                smallRow("+80.00", "20.000", "101.800", "100.800"),
                                                smallRow("N1", "20.000", "102.000", "101.000")};

TEST(LandXml, StraightAlignmentOverTwoTrianglesGivesThePlanesLevels) {
  TempFolder folder;
  copyIn(kData / "small.dat");
  const RunResult result =
      table("landxml small.dat '" + (kLandXml / "straight_tin.xml").string() + "' new.dat");
  ASSERT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(result.output, "new.dat: 7 stations, route length 100\n");
  EXPECT_EQ(result.errors, "");
  // The template's header and column table, but the title, the alignment's
  // name (the route length is the template's 100 already).
  std::vector<std::string> head = fileLines("small.dat");
  head[0] = "TITLE:    Straight";
  const std::vector<std::string> written = fileLines("new.dat");
  ASSERT_GE(written.size(), 22u);
  EXPECT_EQ(std::vector<std::string>(written.begin(), written.begin() + 22),
            std::vector<std::string>(head.begin(), head.begin() + 22));
  EXPECT_EQ(rowsOf("new.dat"), kStraightRows);
}

// Compares with the very rows of the test before it, so an element missed because of its namespace
// shows as a missing or different row.
TEST(LandXml, ReadsTheSameUnderANationalProfilesNamespace) {
  TempFolder folder;
  copyIn(kData / "small.dat");
  const RunResult result = table("landxml small.dat '" +
                                 (kLandXml / "straight_tin_national.xml").string() + "' new.dat");
  ASSERT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(rowsOf("new.dat"), kStraightRows);
}

TEST(LandXml, ConvertsAFileInFeetToRowsInMetres) {
  // 100 ft is 30.48 m; ground 90 ft (27.432 m) and design 100 ft (30.48 m)
  // rise at 10 %.
  TempFolder folder;
  copyIn(kData / "small.dat");
  const RunResult result =
      table("landxml small.dat '" + (kLandXml / "feet.xml").string() + "' new.dat");
  ASSERT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(result.output, "new.dat: 3 stations, route length 30.48\n");
  // The header must carry the length in metres too, not the 100 of the source file.
  EXPECT_EQ(fileLines("new.dat")[1], "ROUTELEN:      30.48");
  // Stations stand every 20 metres, not every 20 feet, so the lengths are converted before the
  // stations are placed. The last row is the end of the route: 30.48 - 20 = 10.48 m on, with
  // ground 27.432 + 3.048 = 30.480.
  EXPECT_EQ(rowsOf("new.dat"),
            (std::vector<std::string>{smallRow("N0", "0.000", "27.432", "30.480"),
                                      smallRow("+20.00", "20.000", "29.432", "32.480"),
                                      smallRow("+30.48", "10.480", "30.480", "33.528")}));
}

TEST(LandXml, TakesTheGroundFromTheNamedProfileOrTheTerrainFile) {
  TempFolder folder;
  copyIn(kData / "small.dat");
  const std::string alignment = "'" + (kLandXml / "straight_alignment.xml").string() + "'";
  const std::string terrain = "'" + (kLandXml / "straight_tin.xml").string() + "'";
  // The levels are written as the whole field of 7 characters, hence the leading blank in "
  // 90.000".
  struct Case {
    std::string options;
    const char* first;  // the ground at the start and at the end
    const char* last;
  };
  // Without options the ground starts at 90; --surface picks another one by name, and --terrain
  // takes the plane of the other file, 101 to 102. The last case also covers the spelling of
  // options with an equals sign.
  for (const Case& c : {Case{"", " 90.000", " 91.000"}, Case{"--surface New", " 95.000", " 96.000"},
                        Case{"--terrain " + terrain, "101.000", "102.000"},
                        Case{"--surface=Plane --terrain=" + terrain, "101.000", "102.000"}}) {
    SCOPED_TRACE(c.options);
    // Removes the result of the case before, so that a run that writes nothing cannot pass on old
    // rows.
    fs::remove("new.dat");
    const RunResult result = table("landxml " + c.options + " small.dat " + alignment + " new.dat");
    ASSERT_EQ(result.status, 0) << result.errors;
    const std::vector<std::string> rows = rowsOf("new.dat");
    ASSERT_EQ(rows.size(), 7u);
    // The ground field starts at character 17, counted from 0: the S, 7 of name, a blank, 7 of
    // dist and a blank come before it.
    EXPECT_EQ(rows.front().substr(17, 7), c.first);
    EXPECT_EQ(rows.back().substr(17, 7), c.last);
  }
}

// A row of road.dat's columns: chain, dist, ground, sdist (blank), line,
// lslope, slope and the remark's 21 blanks.
std::string roadRow(const std::string& name, const std::string& dist, const std::string& ground,
                    const std::string& design, const std::string& pvi = "",
                    std::string remark = "") {
  auto right = [](const std::string& s) { return std::string(7 - s.size(), ' ') + s; };
  remark.resize(21, ' ');
  return "S" + name + std::string(7 - name.size(), ' ') + " " + right(dist) + " " + right(ground) +
         " " + std::string(7, ' ') + " " + right(design) + " " + right(pvi) + " " + right(pvi) +
         " " + remark + "|";
}

TEST(LandXml, RoadWithParabolasAndACircularSagDrawsWithLsection) {
  // road.xml from station 1200 to 2200: PVIs 1200/100, 1500/115 with a
  // parabola of 200 m, 1800/100 with a circle of radius 3000, 2000/110 with a
  // parabola of 40 m in and 60 m out, 2200/105. Grades +5 %, -5 %, +5 %, -2.5 %.
  //  - Parabola: level(b + x) = level(b) + g1 x + (g2 - g1) / (2 L) x^2 from
  //    b = 1400 (110): 112.5 at 1500, 110 at 1600.
  //  - Circle: it touches each tangent R tan(turn / 2) = 3000 * 0.05 = 150
  //    along the slope from the PVI, 150 / sqrt(1.0025) = 149.812851 across:
  //    from 1650.187149 (level 115 - 0.05 * 150.187149 = 107.490643) to
  //    1949.812851; its centre stands R / cos(turn / 2) = 3003.747659 above
  //    the PVI, so its bottom is 103.747659 and at 1700 it is
  //    3103.747659 - sqrt(3000^2 - 100^2) = 105.414789 (a parabola of the
  //    same ends would give 103.745 and 105.414).
  //  - Unsymmetric parabola: e = (g2 - g1) L1 L2 / (2 (L1 + L2)) = -0.9, from
  //    1960 (108) to 2060 (108.5): 108 + 0.05 * 20 - 0.9 / 40^2 * 20^2 = 108.775
  //    at 1980, 109.1 at 2000, 108.5 + 0.025 * 20 - 0.9 / 60^2 * 20^2 = 108.9 at
  //    2040.
  // The curves' PVIs get their remarks: the parabola of 200 m between grades
  // 10 % apart has K = 200 / 10 = 20.0; the circle's arc is 3000 * 2 atan(0.05)
  // = 299.75; the unsymmetric one has K = (40 + 60) / 7.5 = 13.3.
  // The ground runs from 99 at 1200 to 104 at 1700, to 106 at 1900, then to
  // 103 at 2200.
  TempFolder folder;
  fs::copy_file(fs::path(LSECTION_EXAMPLES) / "road.dat", "road.dat");
  const RunResult result =
      table("landxml road.dat '" + (kLandXml / "road.xml").string() + "' new.dat");
  ASSERT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(result.output, "new.dat: 53 stations, route length 1000\n");
  EXPECT_EQ(result.errors, "");
  EXPECT_EQ(fileLines("new.dat")[1], "ROUTELEN:       1000");
  const std::vector<std::string> rows = rowsOf("new.dat");
  ASSERT_EQ(rows.size(), 53u);
  struct Row {
    std::size_t number;
    std::string text;
  };
  for (const Row& row :
       {Row{1, roadRow("N12", "0.000", "99.000", "100.000", "100.000")},
        Row{11, roadRow("N14", "20.000", "101.000", "110.000")},
        Row{16, roadRow("N15", "20.000", "102.000", "112.500", "115.000", "L=200.00 K=20.0")},
        Row{21, roadRow("N16", "20.000", "103.000", "110.000")},
        Row{24, roadRow("+50.187", "10.187", "103.502", "107.491")},
        Row{25, roadRow("+60.00", "9.813", "103.600", "107.016")},
        Row{27, roadRow("N17", "20.000", "104.000", "105.415")},  // and the sheet break
        Row{32, roadRow("N18", "20.000", "105.000", "103.748", "100.000", "L=299.75 R=3000")},
        Row{40, roadRow("+49.813", "9.813", "105.502", "107.491")},
        Row{42, roadRow("+80.00", "20.000", "105.200", "108.775")},
        Row{43, roadRow("N20", "20.000", "105.000", "109.100", "110.000", "L=40.00/60.00 K=13.3")},
        Row{45, roadRow("+40.00", "20.000", "104.600", "108.900")},
        Row{46, roadRow("+60.00", "20.000", "104.400", "108.500")},
        Row{53, roadRow("N22", "20.000", "103.000", "105.000", "105.000")}}) {
    EXPECT_EQ(rows[row.number - 1], row.text) << "row " << row.number;
  }

  const RunResult drawn = runProgram("new.dat\nnew\n");
  ASSERT_EQ(drawn.status, 0) << drawn.errors;
  EXPECT_EQ(drawn.output.substr(drawn.output.rfind("new.scr")).substr(0, 32),
            "new.scr: 2 sheets, 53 stations, ");
  EXPECT_EQ(drawn.errors, "") << "lsection warns of the data";
}

// One input that must be refused. `message` is the middle of the line on stderr; the test adds the
// program's name before it and "; nothing written" after it.
struct Refusal {
  const char* shows;
  std::string arguments;  // before the three files
  std::string xml;        // written as t.xml; empty to use road.xml
  std::string message;
};

// GoogleTest prints the parameter of a failed case through this operator, so the report shows the
// description instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Refusal& c) { return out << c.shows; }

// A LandXML file of one alignment of 100 m due east, its profile elements
// and its surfaces as given.
std::string alignmentXml(const std::string& profile, const std::string& surfaces = "") {
  return "<LandXML>\n"
         "<Alignments>\n"
         "<Alignment name=\"A\" length=\"100\">\n"
         "<CoordGeom><Line><Start>0 0</Start><End>0 100</End></Line></CoordGeom>\n" +
         profile + "</Alignment>\n</Alignments>\n" + surfaces + "</LandXML>\n";
}

const std::string kDesign = "<Profile><ProfAlign><PVI>0 100</PVI><PVI>100 101</PVI></ProfAlign>\n";

// A terrain of two triangles over easting 0 to 70 only.
const std::string kShortTerrain =
    "<Surfaces><Surface name=\"Short\">\n<Definition surfType=\"TIN\">\n"
    "<Pnts><P id=\"1\">-10 0 100</P><P id=\"2\">-10 70 100</P><P id=\"3\">10 70 100</P>"
    "<P id=\"4\">10 0 100</P></Pnts>\n"
    "<Faces><F>1 2 3</F><F>1 3 4</F></Faces>\n</Definition></Surface></Surfaces>\n";

class LandXmlRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(LandXmlRefusal, NamesTheFileTheElementAndItsLineAndWritesNothing) {
  const Refusal& c = GetParam();
  TempFolder folder;
  copyIn(kData / "small.dat");
  std::string xml = "t.xml";
  // A case without XML of its own uses road.xml under its real name, which its expected message
  // therefore begins with.
  if (c.xml.empty()) {
    copyIn(kLandXml / "road.xml");
    xml = "road.xml";
  } else {
    writeFile(xml, c.xml);
  }
  const RunResult result = table("landxml " + c.arguments + " small.dat " + xml + " new.dat");
  EXPECT_EQ(result.status, 1);
  // The whole of stderr is compared, so a second message or a warning beside the refusal fails the
  // case too.
  EXPECT_EQ(result.errors, "lsection-table: " + c.message + "; nothing written\n");
  EXPECT_FALSE(fs::exists("new.dat"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LandXmlRefusal,
    ::testing::Values(
        Refusal{"no alignment of that name", "--alignment Side", "",
                "road.xml: no Alignment is named \"Side\"; the file's alignments: \"Main\""},
        Refusal{"two alignments and none named", "",
                "<LandXML><Alignments><Alignment name=\"A\"/><Alignment name=\"B\"/>"
                "</Alignments></LandXML>",
                "t.xml: the file holds 2 alignments; name one with --alignment: \"A\", \"B\""},
        // Regression: the design level was cast to millimetres out of range.
        Refusal{"a PVI far above any level", "",
                "<LandXML><Alignments><Alignment name=\"A\" length=\"100\" staStart=\"0\">"
                "<CoordGeom><Line><Start>0 0</Start><End>0 100</End></Line></CoordGeom><Profile>"
                "<ProfSurf name=\"EG\"><PntList2D>0 90 100 91</PntList2D></ProfSurf>"
                "<ProfAlign name=\"FG\"><PVI>0 100</PVI><PVI>100 1e130</PVI></ProfAlign>"
                "</Profile></Alignment></Alignments></LandXML>",
                "t.xml: the station at 20 (row 2 of the data file): its design level 2e+129 m "
                "lies beyond a million metres, which no field of a data file holds"},
        // The schema leaves the ground between two lists of points blank.
        Refusal{"stations between a ProfSurf's two lists", "",
                alignmentXml("<Profile><ProfAlign><PVI>0 100</PVI><PVI>100 101</PVI></ProfAlign>\n"
                             "<ProfSurf><PntList2D>0 99 30 99.3</PntList2D><PntList2D>70 99.7 "
                             "100 100</PntList2D></ProfSurf></Profile>\n"),
                "t.xml:6: ProfSurf: 3 stations from 40 to 60 have no ground: they lie between two "
                "of the profile's lists of points (--from and --to convert the part of the alignment that has ground)"},
        // Regression: the station's chainage was printed as -9223372036854775.808.
        Refusal{"a staStart beyond a billion metres", "",
                "<LandXML><Alignments><Alignment name=\"A\" length=\"100\" staStart=\"1e308\"/>"
                "</Alignments></LandXML>",
                "t.xml:1: Alignment \"A\": its staStart \"1e308\" lies beyond a billion metres, "
                "farther than stations are placed"},
        // Regression: every name was listed, each whole, however many and long.
        Refusal{"twelve alignments, one with a long name", "",
                "<LandXML><Alignments><Alignment name=\"" + std::string(50, 'L') +
                    "\"/><Alignment name=\"A2\"/><Alignment name=\"A3\"/><Alignment "
                    "name=\"A4\"/><Alignment name=\"A5\"/><Alignment name=\"A6\"/><Alignment "
                    "name=\"A7\"/><Alignment name=\"A8\"/><Alignment name=\"A9\"/><Alignment "
                    "name=\"A10\"/><Alignment name=\"A11\"/><Alignment name=\"A12\"/>"
                    "</Alignments></LandXML>",
                "t.xml: the file holds 12 alignments; name one with --alignment: \"" +
                    std::string(37, 'L') +
                    "...\", \"A2\", \"A3\", \"A4\", \"A5\", \"A6\", \"A7\", \"A8\", \"A9\", \"A10\" "
                    "and 2 more"},
        Refusal{
            "no profile", "", alignmentXml(""),
            "t.xml:3: Alignment \"A\": it has no Profile with a ProfAlign, the vertical design"},
        Refusal{"stations off the surface", "",
                alignmentXml(kDesign + "</Profile>\n", kShortTerrain),
                "t.xml:9: Surface \"Short\": 2 stations from 80 to 100 have no ground: they lie "
                "outside the surface or in a gap of it (--from and --to convert the part of the alignment that has ground)"},
        Refusal{"a sampled ground that ends early", "",
                alignmentXml(kDesign + "<ProfSurf name=\"EG\">\n<PntList2D>0 99 90 100</PntList2D>"
                                       "</ProfSurf></Profile>\n"),
                "t.xml:6: ProfSurf \"EG\": the station at 100 has no ground: the profile does not "
                "reach there (--from and --to convert the part of the alignment that has ground)"},
        Refusal{"a broken XML file, with its line", "",
                "<LandXML>\n<Alignments>\n<Alignment name=\"A\">\n</Alignments>\n",
                "t.xml:4: the file is not well-formed XML: Start-end tags mismatch"},
        Refusal{"a level wider than its field even to the centimetre", "",
                alignmentXml("<Profile><ProfAlign><PVI>0 10000</PVI><PVI>100 10001</PVI>"
                             "</ProfAlign>\n<ProfSurf><PntList2D>0 99 100 100</PntList2D>"
                             "</ProfSurf></Profile>\n"),
                "t.xml:5: ProfAlign: the design level 10000.00 at 0 does not fit a field of 7 "
                "characters even to the centimetre (10000 m or more, -1000 m or less)"},
        Refusal{"a plan shorter than the alignment, for a terrain", "",
                "<LandXML>\n<Alignments>\n<Alignment name=\"A\" length=\"120\">\n"
                "<CoordGeom><Line><Start>0 0</Start><End>0 100</End></Line></CoordGeom>\n" +
                    kDesign + "</Profile></Alignment>\n</Alignments>\n" + kShortTerrain +
                    "</LandXML>\n",
                "t.xml:3: Alignment \"A\": its plan elements add up to 100 m, its length is 120 m"},
        Refusal{"an alignment longer than lsection's chainages",
                "", "<LandXML><Alignments>\n<Alignment name=\"Long\" length=\"120000\"/>"
                "</Alignments></LandXML>",
                "t.xml:2: Alignment \"Long\": its length 120000 m is outside the range -9999.9 "
                "to 99999.9 of the chainages that lsection can write to its working file "
                "data2.kil"},
        Refusal{"no ground at all", "", alignmentXml(kDesign + "</Profile>\n"),
                "t.xml:3: Alignment \"A\": it has no ProfSurf and the file no Surface for the "
                "ground; name a terrain model with --terrain"},
        Refusal{"a surface of no such name", "--surface Nope", "",
                "road.xml: no ProfSurf or Surface is named \"Nope\"; the alignment's ProfSurf: "
                "\"Existing ground\""}));

// Each row's distance is chosen so that lsection's single running chainage stays
// on the true chainage: on a 5 km route any interval converts, every sheet break
// has its station and the route ends at the last row. Regression: 0.1 and 0.3
// were refused for a running chainage that had drifted past the end or short of
// it, and 1.2 missed the sheet breaks after 2500 m.
TEST(LandXml, AnyIntervalConvertsALongRouteAndMeetsEveryBreak) {
  const std::string xml =
      "<LandXML><Alignments><Alignment name=\"Long\" length=\"5000\" staStart=\"0\">"
      "<CoordGeom><Line><Start>50 0</Start><End>50 5000</End></Line></CoordGeom><Profile>"
      "<ProfSurf name=\"EG\"><PntList2D>0 90 5000 91</PntList2D></ProfSurf>"
      "<ProfAlign name=\"FG\"><PVI>0 100</PVI><PVI>5000 101</PVI></ProfAlign></Profile>"
      "</Alignment></Alignments></LandXML>";
  for (const char* interval : {"0.1", "0.3", "1.2", "7.7"}) {
    SCOPED_TRACE(interval);
    TempFolder folder;
    copyIn(kData / "small.dat");
    writeFile("long.xml", xml);
    const RunResult result =
        table(std::string("landxml --interval ") + interval + " small.dat long.xml new.dat");
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(result.errors, "");
  }
}

// The title is the alignment's name, or --title; a name outside printable
// ASCII keeps the template's title, with a warning that names --title.
TEST(LandXml, TitleIsTheAlignmentsNameOrTheOneGiven) {
  const std::string xml = alignmentXml(
      "<Profile><ProfAlign><PVI>0 100</PVI><PVI>100 101</PVI></ProfAlign>\n"
      "<ProfSurf><PntList2D>0 99 100 100</PntList2D></ProfSurf></Profile>\n");
  TempFolder folder;
  copyIn(kData / "small.dat");
  writeFile("t.xml", xml);
  ASSERT_EQ(table("landxml small.dat t.xml new.dat").status, 0);
  EXPECT_EQ(fileLines("new.dat")[0], "TITLE:    A");
  const RunResult given = table("landxml --title 'MAIN ROAD, STAGE 2' small.dat t.xml new.dat");
  ASSERT_EQ(given.status, 0) << given.errors;
  EXPECT_EQ(fileLines("new.dat")[0], "TITLE:    MAIN ROAD, STAGE 2");

  std::string accented = xml;
  accented.replace(accented.find("name=\"A\""), 8, "name=\"CAF\xC3\x89\"");
  writeFile("t.xml", accented);
  const RunResult kept = table("landxml small.dat t.xml new.dat");
  ASSERT_EQ(kept.status, 0) << kept.errors;
  EXPECT_EQ(fileLines("new.dat")[0], fileLines("small.dat")[0]);
  EXPECT_NE(kept.errors.find("the template's title stays (--title sets one)"), std::string::npos)
      << kept.errors;
}

// --from and --to convert a part of the alignment, in its own stationing:
// 20 to 60 of a route of 100 whose ground ends at 60 gives a route of 40 m
// whose first row is at 20 (a distance of 0, the ground 99.2 and the design
// 100.2 there); a part outside the alignment is refused.
TEST(LandXml, FromAndToConvertAPartOfTheAlignment) {
  const std::string xml = alignmentXml(
      "<Profile><ProfAlign><PVI>0 100</PVI><PVI>100 101</PVI></ProfAlign>\n"
      "<ProfSurf><PntList2D>0 99 60 99.6</PntList2D></ProfSurf></Profile>\n");
  TempFolder folder;
  copyIn(kData / "small.dat");
  writeFile("t.xml", xml);
  const RunResult part = table("landxml --from 20 --to 60 small.dat t.xml new.dat");
  ASSERT_EQ(part.status, 0) << part.errors;
  EXPECT_EQ(part.output, "new.dat: 3 stations, route length 40\n");
  const std::vector<std::string> rows = fileLines("new.dat");
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[1], "ROUTELEN:         40");
  EXPECT_EQ(rows[22].substr(0, 32), "S20.00     0.000  99.200 100.200");
  const RunResult outside = table("landxml --from 20 --to 150 small.dat t.xml new.dat");
  EXPECT_EQ(outside.status, 1);
  EXPECT_EQ(outside.errors,
            "lsection-table: t.xml:3: Alignment \"A\": --from 20 and --to 150 are not a part of "
            "its stations, 0 to 100; nothing written\n");
}

// A start at 641.215 with 20 m: the regular stations stand on the whole
// multiples of 20 of the alignment's own stationing, 660, 680, ..., and at the
// whole 100 m, 700 (N7); the sheet break of the template's 50 m sheets stands
// at 691.215. The ground runs from 90 to 91 and the design from 100 to 101
// over the 100 m: 90.188 and 100.188 at 660. The interval station at 740
// stands 1.215 m before the end, closer than the 3 m the template's texts of
// 2.5 mm need at 1:1000 (and a fifth): it is left out, so the last row's
// distance is 21.215. Regression: the stations were 641.215 + 20 k, and no row
// stood on a whole 100 m.
TEST(LandXml, StationsStandOnRoundChainagesOfAFractionalStart) {
  const std::string xml =
      "<LandXML>\n<Alignments>\n<Alignment name=\"A\" length=\"100\" staStart=\"641.215\">\n"
      "<CoordGeom><Line><Start>0 0</Start><End>0 100</End></Line></CoordGeom>\n"
      "<Profile><ProfAlign><PVI>641.215 100</PVI><PVI>741.215 101</PVI></ProfAlign>\n"
      "<ProfSurf><PntList2D>641.215 90 741.215 91</PntList2D></ProfSurf></Profile>\n"
      "</Alignment>\n</Alignments>\n</LandXML>\n";
  TempFolder folder;
  copyIn(kData / "small.dat");
  writeFile("t.xml", xml);
  const RunResult result = table("landxml small.dat t.xml new.dat");
  ASSERT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(result.errors, "");
  EXPECT_EQ(result.output,
            "new.dat: 7 stations, route length 100, 1 mark left out closer than the spacing\n");
  std::vector<std::string> rows = fileLines("new.dat");
  rows.erase(rows.begin(), rows.begin() + 22);
  for (std::string& row : rows) row = row.substr(0, 32);
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "S641.215   0.000  90.000 100.000", "S660.00   18.785  90.188 100.188",
                      "S680.00   20.000  90.388 100.388", "S691.215  11.215  90.500 100.500",
                      "SN7        8.785  90.588 100.588", "S+20.00   20.000  90.788 100.788",
                      "S+41.215  21.215  91.000 101.000"}));
  // --spacing 0 keeps every mark, 740 among them.
  const RunResult every = table("landxml --spacing 0 small.dat t.xml new.dat");
  ASSERT_EQ(every.status, 0) << every.errors;
  EXPECT_EQ(every.output, "new.dat: 8 stations, route length 100\n");
}

// PVIs from 20 m to 80 m on a route of 100 m: the rows at 0 and 100 have no
// design level (the line column breaks its line there), with a warning that
// gives both stretches; --extend runs the end grades of 1 in 60 on, to 99.667
// and 101.333. Regression: the end grades ran on without a word.
TEST(LandXml, RowsBeforeTheFirstAndAfterTheLastPviHaveNoDesign) {
  const std::string xml = alignmentXml(
      "<Profile><ProfAlign><PVI>20 100</PVI><PVI>80 101</PVI></ProfAlign>\n"
      "<ProfSurf><PntList2D>0 99 100 100</PntList2D></ProfSurf></Profile>\n");
  TempFolder folder;
  copyIn(kData / "small.dat");
  writeFile("t.xml", xml);
  const RunResult result = table("landxml small.dat t.xml new.dat");
  ASSERT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(result.errors,
            "lsection-table: t.xml:5: ProfAlign: the rows before its first PVI, from 0 to 20 (20 "
            "m), and after its last, from 80 to 100 (20 m) have no design level: the file has none "
            "there (--extend runs the end grades on)\n");
  std::vector<std::string> rows = fileLines("new.dat");
  ASSERT_EQ(rows.size(), 29u);
  EXPECT_EQ(rows[22].substr(25, 7), "       ");
  EXPECT_EQ(rows[23].substr(25, 7), "100.000");
  EXPECT_EQ(rows[28].substr(25, 7), "       ");

  const RunResult extended = table("landxml --extend small.dat t.xml new.dat");
  ASSERT_EQ(extended.status, 0) << extended.errors;
  EXPECT_EQ(extended.errors, "");
  rows = fileLines("new.dat");
  ASSERT_EQ(rows.size(), 29u);
  EXPECT_EQ(rows[22].substr(25, 7), " 99.667");
  EXPECT_EQ(rows[28].substr(25, 7), "101.333");
}

// --no-remarks leaves the remark column blank at the curves' PVIs.
TEST(LandXml, NoRemarksOptionLeavesTheRemarkColumnBlank) {
  TempFolder folder;
  fs::copy_file(fs::path(LSECTION_EXAMPLES) / "road.dat", "road.dat");
  const RunResult result =
      table("landxml --no-remarks road.dat '" + (kLandXml / "road.xml").string() + "' new.dat");
  ASSERT_EQ(result.status, 0) << result.errors;
  const std::vector<std::string> rows = rowsOf("new.dat");
  ASSERT_EQ(rows.size(), 53u);
  EXPECT_EQ(rows[15], roadRow("N15", "20.000", "102.000", "112.500", "115.000"));
}

// Exports often put a partial or outdated profile first: --profile picks one by
// name; without it the first is used, and a warning lists them all with the
// stations their PVIs cover. Regression: the first was taken with only a count.
TEST(LandXml, ProfileOptionPicksTheProfAlignAndTheFirstIsNamedAmongAll) {
  const std::string xml = alignmentXml(
      "<Profile><ProfAlign name=\"Old\"><PVI>0 100</PVI><PVI>60 101</PVI></ProfAlign>\n"
      "<ProfAlign name=\"FG\"><PVI>0 90</PVI><PVI>100 91</PVI></ProfAlign>\n"
      "<ProfSurf><PntList2D>0 99 100 100</PntList2D></ProfSurf></Profile>\n");
  TempFolder folder;
  copyIn(kData / "small.dat");
  writeFile("t.xml", xml);
  const RunResult first = table("landxml small.dat t.xml new.dat");
  ASSERT_EQ(first.status, 0) << first.errors;
  EXPECT_EQ(first.errors.rfind(
                "lsection-table: t.xml:3: Alignment \"A\": it has 2 ProfAlign: \"Old\" (0 to 60), "
                "\"FG\" (0 to 100); the first, t.xml:5: ProfAlign \"Old\", is used (--profile "
                "picks one by name)\n",
                0),
            0u)
      << first.errors;
  const RunResult picked = table("landxml --profile FG small.dat t.xml new.dat");
  ASSERT_EQ(picked.status, 0) << picked.errors;
  EXPECT_EQ(picked.errors, "");
  EXPECT_EQ(fileLines("new.dat")[22].substr(25, 7), " 90.000");
  const RunResult missing = table("landxml --profile New small.dat t.xml new.dat");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.errors,
            "lsection-table: t.xml:3: Alignment \"A\": no ProfAlign is named \"New\"; its "
            "ProfAligns: \"Old\", \"FG\"; nothing written\n");
}

// A highland design, 1000.00 to 1001.00, needs eight characters with three
// decimals: it is written to the centimetre, with one warning for all its
// rows (the stations every 20 m and the sheet break at 50 m), and the ground
// under 1000 m keeps its millimetres. Regression: it was refused.
TEST(LandXml, HighlandLevelsAreWrittenToTheCentimetre) {
  TempFolder folder;
  copyIn(kData / "small.dat");
  writeFile("t.xml", alignmentXml("<Profile><ProfAlign><PVI>0 1000</PVI><PVI>100 1001</PVI>"
                                  "</ProfAlign>\n<ProfSurf><PntList2D>0 99 100 100</PntList2D>"
                                  "</ProfSurf></Profile>\n"));
  const RunResult result = table("landxml small.dat t.xml new.dat");
  ASSERT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(result.errors,
            "lsection-table: t.xml: 7 levels are of 1000 m or more, or of -100 m or less, and "
            "written to the centimetre: with three decimals they would not fit their fields of 7 "
            "characters\n");
  const std::vector<std::string> rows = fileLines("new.dat");
  ASSERT_EQ(rows.size(), 29u);
  EXPECT_EQ(rows[22].substr(0, 32), "SN0        0.000  99.000 1000.00");
  EXPECT_EQ(rows[25].substr(0, 32), "S+50.00   10.000  99.500 1000.50");
  EXPECT_EQ(rows[28].substr(0, 32), "SN1       20.000 100.000 1001.00");
}

// Regression: the search for CgPoints recursed over the document, and a point
// nested 50,000 elements deep ended the program by its stack.
TEST(LandXml, APointNestedDeepInTheDocumentIsFoundWithoutRecursion) {
  TempFolder folder;
  copyIn(kData / "small.dat");
  std::string xml = "<LandXML><CgPoints>";
  for (int i = 0; i < 50000; ++i) xml += "<Group>";
  xml += "<CgPoint name=\"P1\">0 0</CgPoint>";
  for (int i = 0; i < 50000; ++i) xml += "</Group>";
  xml += "</CgPoints><Alignments><Alignment name=\"A\" length=\"100\" staStart=\"0\"><CoordGeom>"
         "<Line><Start pntRef=\"P1\"/><End>0 100</End></Line></CoordGeom><Profile>"
         "<ProfSurf name=\"EG\"><PntList2D>0 90 100 100</PntList2D></ProfSurf>"
         "<ProfAlign name=\"FG\"><PVI>0 100</PVI><PVI>100 110</PVI></ProfAlign></Profile>"
         "</Alignment></Alignments></LandXML>";
  writeFile("deep.xml", xml);
  // On a stack of 256 KB, which a recursion over 50,000 elements overruns.
  const RunResult result =
      runCommand("ulimit -s 256; '" TABLE_EXE "' landxml small.dat deep.xml new.dat");
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.status, 0) << result.errors;
  EXPECT_TRUE(fs::exists("new.dat"));
}

// The folder is empty, so none of the files named here exists; status 2 with the usage must come
// from the arguments alone. A refusal of the data ends with status 1 instead.
TEST(LandXmlCommandLine, RefusesWrongArgumentsWithTheUsage) {
  TempFolder folder;
  for (const char* arguments :
       {"landxml small.dat", "landxml --interval 0 a b c", "landxml --interval x a b c",
        "landxml --frobnicate a b c", "landxml a b c --alignment"}) {
    const RunResult result = table(arguments);
    EXPECT_EQ(result.status, 2) << arguments;
    EXPECT_NE(result.errors.find("usage: lsection-table"), std::string::npos) << arguments;
  }
  // Help that was asked for is a success and goes to stdout, whereas the usage after a mistake
  // goes to stderr.
  const RunResult help = table("landxml --help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("lsection-table landxml [--alignment NAME]"), std::string::npos);
}

TEST(LandXmlCommandLine, TakesTheIntervalAndRefusesToWriteOverAnInput) {
  TempFolder folder;
  copyIn(kData / "small.dat");
  // Copied in because the second run names it as its output; the shared test data stays out of
  // reach.
  copyIn(kLandXml / "straight_tin.xml");
  ASSERT_EQ(table("landxml --interval 25 small.dat straight_tin.xml new.dat").status, 0);
  std::vector<std::string> names;
  for (const std::string& row : rowsOf("new.dat")) names.push_back(row.substr(1, 7));
  // The sheet break at 50 is itself a multiple of 25, so it adds no sixth station. The names keep
  // the blanks that fill their field of 7.
  EXPECT_EQ(names,
            (std::vector<std::string>{"N0     ", "+25.00 ", "+50.00 ", "+75.00 ", "N1     "}));

  const RunResult over = table("landxml small.dat straight_tin.xml straight_tin.xml");
  EXPECT_EQ(over.status, 1);
  EXPECT_EQ(over.errors,
            "lsection-table: straight_tin.xml: is also read by this command; name another file to "
            "write; nothing written\n");
}

}  // namespace
