// Tests of the sheet spool: each band's shapes in the script's order, whenever the frames come.
#include "preview/sheet_spool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "preview/interpreter.h"

namespace {

// A frame of a sheet whose bottom is at y, 100 mm high.
std::string frame(int y) {
  return "pline 0,0 w 2  \r\npline 10," + std::to_string(y) + " @180<0 @100<90 @180<180 @100<270 \r\n";
}

// Shapes of every kind at heights from y, one of them exactly on y.
std::string shapes(int y, int n) {
  std::string script;
  for (int i = 0; i < n; ++i) {
    const std::string at = std::to_string(20 + i) + "," + std::to_string(y + 3 * i);
    script += "line " + at + " @" + std::to_string(1 + i % 5) + "<" + std::to_string(30 * i) + " \r\n";
    script += "text " + at + " 2.5 90 T" + std::to_string(i) + "\r\n";
    if (i % 4 == 0) script += "circle " + at + " 2\r\n";
    if (i % 7 == 0) script += "pline " + at + " @5<0 @5<90 \r\n";
    if (i % 9 == 0) script += "line " + at + " @3<-90 @20<-90 @40<90 \r\n";  // one LINE
  }
  return script;
}

// Spools every shape of the script and checks each band against the drawing held whole:
// the same sheets, and in band k exactly the shapes whose start findSheets' bands put on
// sheet k, in their order.
void expectBandsOfTheWholeDrawing(const std::string& script, std::size_t bandBytes,
                                  std::size_t heldBytes) {
  const Drawing whole = interpretScript(script);
  const std::vector<Sheet> sheets = findSheets(whole);
  SheetSpool spool(std::filesystem::temp_directory_path().string(), bandBytes, heldBytes);
  ShapeStarts starts;
  for (const Shape& shape : whole.shapes) {
    spool.add(shape, starts.next(shape).y, shapeBox(shape).minY);
  }
  spool.finish();
  ASSERT_EQ(spool.shapeCount(), whole.shapes.size());
  ASSERT_EQ(spool.sheets().size(), sheets.size());
  for (std::size_t k = 0; k < sheets.size(); ++k) {
    EXPECT_EQ(spool.sheets()[k].number, sheets[k].number);
    EXPECT_EQ(spool.sheets()[k].frame.minY, sheets[k].frame.minY);
    EXPECT_EQ(spool.sheets()[k].frameShape, sheets[k].frameShape);
  }
  ASSERT_EQ(spool.bandCount(), std::max<std::size_t>(1, sheets.size()));
  std::vector<std::vector<std::uint64_t>> expected(spool.bandCount());
  ShapeStarts expectedStarts;
  for (std::size_t i = 0; i < whole.shapes.size(); ++i) {
    const double start = expectedStarts.next(whole.shapes[i]).y;
    expected[sheets.empty() ? 0 : sheetAt(sheets, start)].push_back(i);
  }
  std::vector<SpooledShape> band;
  std::vector<std::pair<std::uint64_t, LineShape>> lines;
  for (std::size_t k = 0; k < spool.bandCount(); ++k) {
    SCOPED_TRACE("band " + std::to_string(k));
    spool.read(k, band);
    std::vector<std::uint64_t> ordinals;
    for (const SpooledShape& s : band) {
      ordinals.push_back(s.ordinal);
      const Shape& original = whole.shapes[s.ordinal];
      EXPECT_EQ(s.shape.layer, original.layer);
      EXPECT_EQ(s.shape.linetype, original.linetype);
      EXPECT_EQ(s.shape.geometry.index(), original.geometry.index());
      const Box a = shapeBox(s.shape), b = shapeBox(original);
      EXPECT_EQ(a.minX, b.minX);
      EXPECT_EQ(a.maxY, b.maxY);
      if (const auto* text = std::get_if<TextShape>(&s.shape.geometry)) {
        EXPECT_EQ(text->text, std::get<TextShape>(original.geometry).text);
        EXPECT_EQ(text->rotation, std::get<TextShape>(original.geometry).rotation);
      }
    }
    EXPECT_EQ(ordinals, expected[k]);
    spool.readLines(k, lines);
    std::vector<std::uint64_t> lineOrdinals, expectedLines;
    for (const auto& line : lines) lineOrdinals.push_back(line.first);
    for (const std::uint64_t i : expected[k]) {
      if (std::holds_alternative<LineShape>(whole.shapes[i].geometry)) expectedLines.push_back(i);
    }
    EXPECT_EQ(lineOrdinals, expectedLines);
  }
}

struct SpoolCase {
  const char* name;
  std::string script;
};

TEST(SheetSpool, EachBandHoldsItsSheetsShapesInTheScriptsOrder) {
  const SpoolCase cases[] = {
      // As lsection draws: every frame first.
      {"frames first", frame(0) + frame(110) + frame(220) + shapes(-5, 40) + shapes(105, 40)},
      // Frames after the shapes they divide, from the top down, and one in between.
      {"frames last", shapes(-5, 80) + frame(220) + shapes(100, 10) + frame(110) + frame(0)},
      // Two frames with one bottom: the later one's sheet holds that band.
      {"equal bottoms", frame(0) + shapes(0, 30) + frame(110) + frame(110) + shapes(100, 30)},
      {"no frame", shapes(0, 30)},
      {"one frame", shapes(-20, 30) + frame(0) + shapes(50, 5)},
  };
  for (const SpoolCase& c : cases) {
    SCOPED_TRACE(c.name);
    expectBandsOfTheWholeDrawing(c.script, 1 << 20, 16 << 20);
    // Written out in many small pieces.
    expectBandsOfTheWholeDrawing(c.script, 200, 1000);
  }
}

}  // namespace
