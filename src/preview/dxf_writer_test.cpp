// Tests of the DXF writer: entities, table entries and a whole file as group codes.
#include "preview/dxf_writer.h"

#include <gtest/gtest.h>

#include "preview/interpreter.h"

namespace {

// Takes the geometry by value, so a case can pass a LineShape, PolylineShape, CircleShape or
// TextShape and have it converted to the variant. With the default BYLAYER the expected entity has
// no group 6; a case that expects one names its line type.
Shape shapeOn(const char* layer, decltype(Shape::geometry) geometry,
              const char* linetype = "BYLAYER") {
  Shape shape;
  shape.geometry = std::move(geometry);
  shape.layer = layer;
  shape.linetype = linetype;
  return shape;
}

// Fixes the height at 2.5 and the width factor at 0.8, so every text case expects 2.5 under group
// 40 and 0.8 under 41. The slant and the mirroring flags keep the defaults of TextShape.
TextShape text(Point at, Justification justification, double rotation, const char* style,
               const char* content) {
  TextShape t;
  t.at = at;
  t.justification = justification;
  t.height = 2.5;
  t.rotation = rotation;
  t.style = style;
  t.widthFactor = 0.8;
  t.text = content;
  return t;
}

// One shape and the exact characters expected for it, with each group code padded to three columns
// on its own line and its value on the next.
struct EntityCase {
  const char* what;
  Shape shape;
  const char* dxf;
};

TEST(DxfWriter, EntitiesAsGroupCodes) {
  using J = Justification;
  // The two polylines differ in groups 40 and 41: vertices of width 2 carry both, vertices of
  // width 0 neither. Middle left shows that group 72 alone does not decide about the alignment
  // point: 72 is 0 as for a plain left text, but 73 is 2, so 11/21/31 are written. Where a hex
  // escape comes before the letter E, the literal is split, because E is a hex digit and would be
  // read as part of the escape.
  const EntityCase cases[] = {
      {"line", shapeOn("ground", LineShape{{90, 120}, {90, 144.00002}}),
       "  0\nLINE\n  8\nGROUND\n 10\n90\n 20\n120\n 30\n0\n 11\n90\n 21\n144.00002\n 31\n0\n"},
      {"line with its own line type", shapeOn("5", LineShape{{1, 2}, {3, 4}}, "DASHED"),
       "  0\nLINE\n  8\n5\n  6\nDASHED\n 10\n1\n 20\n2\n 30\n0\n 11\n3\n 21\n4\n 31\n0\n"},
      {"wide polyline",
       shapeOn("box", PolylineShape{{{{20, 10}, 2, 2}, {{610, 10}, 2, 2}, {{610, 320}, 2, 2}}}),
       "  0\nPOLYLINE\n  8\nBOX\n 66\n1\n 10\n0\n 20\n0\n 30\n0\n 70\n0\n"
       "  0\nVERTEX\n  8\nBOX\n 10\n20\n 20\n10\n 30\n0\n 40\n2\n 41\n2\n"
       "  0\nVERTEX\n  8\nBOX\n 10\n610\n 20\n10\n 30\n0\n 40\n2\n 41\n2\n"
       "  0\nVERTEX\n  8\nBOX\n 10\n610\n 20\n320\n 30\n0\n 40\n2\n 41\n2\n"
       "  0\nSEQEND\n  8\nBOX\n"},
      {"polyline without width", shapeOn("0", PolylineShape{{{{0, 0}, 0, 0}, {{5, 0}, 0, 0}}}),
       "  0\nPOLYLINE\n  8\n0\n 66\n1\n 10\n0\n 20\n0\n 30\n0\n 70\n0\n"
       "  0\nVERTEX\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n"
       "  0\nVERTEX\n  8\n0\n 10\n5\n 20\n0\n 30\n0\n"
       "  0\nSEQEND\n  8\n0\n"},
      {"circle", shapeOn("circ", CircleShape{{585, 295}, 15}, "PHANTOM"),
       "  0\nCIRCLE\n  8\nCIRC\n  6\nPHANTOM\n 10\n585\n 20\n295\n 30\n0\n 40\n15\n"},
      // A text with no justification stands on its first point alone.
      {"text at its start point", shapeOn("stpt", text({66, 141}, J::Left, 0, "A", "100")),
       "  0\nTEXT\n  8\nSTPT\n 10\n66\n 20\n141\n 30\n0\n 40\n2.5\n  1\n100\n 50\n0\n 41\n0.8\n"
       "  7\nA\n"},
      // Justified texts: alignment codes 72 and 73 and the alignment point 11/21/31.
      {"text r", shapeOn("stpt", text({66, 141}, J::Right, 0, "A", "100")),
       "  0\nTEXT\n  8\nSTPT\n 10\n66\n 20\n141\n 30\n0\n 40\n2.5\n  1\n100\n 50\n0\n 41\n0.8\n"
       "  7\nA\n 72\n2\n 11\n66\n 21\n141\n 31\n0\n 73\n0\n"},
      {"text mc", shapeOn("ground", text({40, 25}, J::MiddleCenter, 90, "ghs", "STATION")),
       "  0\nTEXT\n  8\nGROUND\n 10\n40\n 20\n25\n 30\n0\n 40\n2.5\n  1\nSTATION\n 50\n90\n"
       " 41\n0.8\n  7\nGHS\n 72\n1\n 11\n40\n 21\n25\n 31\n0\n 73\n2\n"},
      {"text ml", shapeOn("ground", text({347, 202.0833}, J::MiddleLeft, 90, "B", "N12+120.00")),
       "  0\nTEXT\n  8\nGROUND\n 10\n347\n 20\n202.0833\n 30\n0\n 40\n2.5\n  1\nN12+120.00\n"
       " 50\n90\n 41\n0.8\n  7\nB\n 72\n0\n 11\n347\n 21\n202.0833\n 31\n0\n 73\n2\n"},
      {"text mr, blanks kept",
       shapeOn("ground", text({90, 39.33333}, J::MiddleRight, 90, "B", "    0.0")),
       "  0\nTEXT\n  8\nGROUND\n 10\n90\n 20\n39.33333\n 30\n0\n 40\n2.5\n  1\n    0.0\n 50\n90\n"
       " 41\n0.8\n  7\nB\n 72\n2\n 11\n90\n 21\n39.33333\n 31\n0\n 73\n2\n"},
      // PC character set to ANSI_1252: sharp s stays, a box-drawing line has no place.
      {"text in ANSI_1252",
       shapeOn("0", text({0, 0}, J::Left, 20, "B",
                         "STRA\xE1"
                         "E \xC4")),
       "  0\nTEXT\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 40\n2.5\n  1\nSTRA\xDF"
       "E ?\n 50\n20\n"
       " 41\n0.8\n  7\nB\n"},
  };
  for (const EntityCase& c : cases) {
    // Compares whole strings, so the order of the groups and the form of the numbers count too: 90
    // has no decimals and 144.00002 keeps all five. A mismatch does not stop the loop.
    EXPECT_EQ(dxfEntity(c.shape), c.dxf) << c.what;
  }
}

TEST(DxfWriter, TableEntries) {
  // Group 40 is the length of one repeat, 0.5 + 0.25 = 0.75; gaps are negative under 49, and 73
  // counts the elements.
  EXPECT_EQ(dxfLinetypeEntry(*findLinetype("dashed")),
            "  0\nLTYPE\n  2\nDASHED\n 70\n0\n  3\nDashed __ __ __ __\n 72\n65\n 73\n2\n 40\n0.75\n"
            " 49\n0.5\n 49\n-0.25\n");
  // The dot is an element of length 0: it counts towards the 4 under 73 but adds nothing to the
  // length, 0.5 + 0.25 + 0 + 0.25 = 1.
  EXPECT_EQ(dxfLinetypeEntry(*findLinetype("DASHDOT")),
            "  0\nLTYPE\n  2\nDASHDOT\n 70\n0\n  3\nDash dot __ . __ . __ .\n 72\n65\n 73\n4\n"
            " 40\n1\n 49\n0.5\n 49\n-0.25\n 49\n0\n 49\n-0.25\n");
  // A solid line has no elements, so no group 49 follows the zero length.
  EXPECT_EQ(dxfLinetypeEntry(*findLinetype("continuous")),
            "  0\nLTYPE\n  2\nCONTINUOUS\n 70\n0\n  3\nSolid line\n 72\n65\n 73\n0\n 40\n0\n");
  EXPECT_EQ(dxfLayerEntry(Layer{"remark", 4, "CONTINUOUS"}),
            "  0\nLAYER\n  2\nREMARK\n 70\n0\n 62\n4\n  6\nCONTINUOUS\n");
  // The style name is written in upper case, but the font names stay as given. The height 5
  // appears under both 40 and 42.
  TextStyle ghs;
  ghs.name = "ghs";
  ghs.font = "romans";
  ghs.bigFont = "ghs";
  ghs.height = 5;
  EXPECT_EQ(dxfStyleEntry(ghs),
            "  0\nSTYLE\n  2\nGHS\n 70\n0\n 40\n5\n 41\n1\n 50\n0\n 71\n0\n"
            " 42\n5\n  3\nromans\n  4\nghs\n");
}

TEST(DxfWriter, WholeFileWithHeaderTablesAndEntities) {
  // The blanks are answers: after "c 6" an empty one gives the colour to the current layer, BOX,
  // and the line end closes the command. After "load acad" an empty one answers the file prompt.
  const Drawing drawing = interpretScript(
      "layer n box s box c 6  \r\nlinetype load acad  set dashed \r\nline 0,0 10,5 \r\n"
      "ltscale 2\r\n");
  // The script sets no limits, so the header has 420 by 297. CONTINUOUS is listed although only
  // DASHED was set, which makes the LTYPE count 2. STANDARD has height 0, yet group 42 holds 2.5,
  // and its missing big font still takes an empty line, since each code needs a value line.
  EXPECT_EQ(dxfText(drawing),
            "  0\nSECTION\n  2\nHEADER\n"
            "  9\n$ACADVER\n  1\nAC1009\n"
            "  9\n$DWGCODEPAGE\n  3\nANSI_1252\n"
            "  9\n$INSBASE\n 10\n0\n 20\n0\n 30\n0\n"
            "  9\n$EXTMIN\n 10\n0\n 20\n0\n 30\n0\n"
            "  9\n$EXTMAX\n 10\n10\n 20\n5\n 30\n0\n"
            "  9\n$LIMMIN\n 10\n0\n 20\n0\n"
            "  9\n$LIMMAX\n 10\n420\n 20\n297\n"
            "  9\n$LTSCALE\n 40\n2\n"
            "  9\n$INSUNITS\n 70\n4\n"
            "  0\nENDSEC\n"
            "  0\nSECTION\n  2\nTABLES\n"
            "  0\nTABLE\n  2\nLTYPE\n 70\n2\n"
            "  0\nLTYPE\n  2\nCONTINUOUS\n 70\n0\n  3\nSolid line\n 72\n65\n 73\n0\n 40\n0\n"
            "  0\nLTYPE\n  2\nDASHED\n 70\n0\n  3\nDashed __ __ __ __\n 72\n65\n 73\n2\n 40\n0.75\n"
            " 49\n0.5\n 49\n-0.25\n"
            "  0\nENDTAB\n"
            "  0\nTABLE\n  2\nLAYER\n 70\n2\n"
            "  0\nLAYER\n  2\n0\n 70\n0\n 62\n7\n  6\nCONTINUOUS\n"
            "  0\nLAYER\n  2\nBOX\n 70\n0\n 62\n6\n  6\nCONTINUOUS\n"
            "  0\nENDTAB\n"
            "  0\nTABLE\n  2\nSTYLE\n 70\n1\n"
            "  0\nSTYLE\n  2\nSTANDARD\n 70\n0\n 40\n0\n 41\n1\n 50\n0\n 71\n0\n 42\n2.5\n"
            "  3\ntxt\n  4\n\n"
            "  0\nENDTAB\n"
            "  0\nENDSEC\n"
            "  0\nSECTION\n  2\nENTITIES\n"
            "  0\nLINE\n  8\nBOX\n  6\nDASHED\n 10\n0\n 20\n0\n 30\n0\n 11\n10\n 21\n5\n 31\n0\n"
            "  0\nENDSEC\n"
            "  0\nEOF\n");
}

}  // namespace
