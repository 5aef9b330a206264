// Tests of the whole script drawn sheet after sheet: the same files and findings as the
// drawing held whole gives.
#include "preview/whole_script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "preview/cairo_writer.h"
#include "preview/dxf_writer.h"
#include "preview/interpreter.h"
#include "preview/svg_writer.h"
#include "support/temp_folder.h"

namespace {

std::string fixture(const std::string& name) {
  std::ifstream file(std::string(PREVIEW_DATA) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Two sheets whose frames come last, the upper one first, with what crosses their
// bands: a line from sheet 1 up into sheet 2's page, a text of sheet 2 turned to hang
// down into sheet 1's page, and a corner mark whose strokes lie on both sheets.
std::string acrossTheBands() {
  std::string script = "layer n box s box c 6  \r\nlayer n grid s grid c 7  \r\n";
  script += "line 30,50 30,150 \r\n";                   // sheet 1, up to y 150
  script += "line 40,150 50,120 60,95 70,130 \r\n";     // sheet 2's, down into sheet 1
  script += "text 50,112 9 270 HHHH\r\n";               // sheet 2, down to y 73
  script += "line 5,110 @4<0 \r\nline 7,108 @4<90 \r\n";  // a mark round 7,110
  script += "text 60,60 9 0 HH\r\ntext 62,62 9 0 H\r\n";  // overlapping texts
  // Eighteen lines through one middle on sheet 1, too many for a mark, two of them a
  // cross that reaches up into sheet 2.
  script += "line 140,95 160,115 \r\nline 160,95 140,115 \r\n";
  for (int i = 0; i < 16; ++i) script += "line 150,105 @1<" + std::to_string(10 * i) + " @2<" +
                                         std::to_string(10 * i + 180) + " \r\n";
  script += "circle 100,150 20\r\nlinetype s dashed \r\nline 20,180 180,180 \r\n";
  script += "layer s box \r\npline 0,0 w 2  \r\n";
  script += "pline 10,110 @180<0 @100<90 @180<180 @100<270 \r\n";
  script += "pline 10,0 @180<0 @100<90 @180<180 @100<270 \r\nzoom a\r\n";
  return script;
}

struct WholeCase {
  const char* name;
  std::string script;
};

std::vector<WholeCase> cases() {
  return {{"missing_break.scr", fixture("missing_break.scr")},
          {"illegible.scr", fixture("illegible.scr")},
          {"across the bands", acrossTheBands()},
          {"no frame", "text 10,10 9 0 HH\r\nline 0,0 50,50 \r\n"}};
}

WholeScriptResult drawWhole(const std::string& script, OutputFormat format,
                            const std::string& output, const StrokeFont* font) {
  PreviewOptions options;
  options.script = "in.scr";
  options.output = output;
  options.format = format;
  std::string current;
  std::vector<std::unique_ptr<OutputFile>> files;
  const WholeScriptResult result =
      drawWholeScript(script, options, font, ".", current, [&](const std::string& path) -> OutputFile& {
        files.push_back(std::make_unique<OutputFile>(path, FileIdentity{}));
        return *files.back();
      });
  for (const std::unique_ptr<OutputFile>& file : files) file->commit();
  return result;
}

// The PNG picture of a box of the drawing.
std::string pngOf(const Drawing& drawing, const Box& box, const PageOptions& page) {
  StringSink sink;
  writePng(sink, drawing, box, page);
  return sink.text;
}

TEST(SheetBySheet, FilesAndFindingsAsTheDrawingHeldWhole) {
  const std::optional<StrokeFont> font = loadRomans({PREVIEW_DATA "/font"});
  ASSERT_TRUE(font);
  for (const WholeCase& c : cases()) {
    SCOPED_TRACE(c.name);
    TempFolder work;
    const Drawing whole = interpretScript(c.script);
    const std::vector<Sheet> sheets = findSheets(whole);

    const WholeScriptResult svg = drawWhole(c.script, OutputFormat::Svg, "out.svg", &*font);
    SvgOptions svgOptions;
    svgOptions.font = &*font;
    svgOptions.bounds = drawingBounds(sheets);
    EXPECT_EQ(readFile("out.svg"), svgText(whole, svgOptions));
    EXPECT_EQ(svg.sheets, sheets.size());
    EXPECT_EQ(svg.elements, whole.shapes.size());
    EXPECT_EQ(svg.layers, whole.layers.size());
    std::vector<std::string> found, expected;
    for (const SheetFinding& f : svg.findings) found.push_back(findingText(f));
    for (const LegibilityFinding& f : svg.illegible) found.push_back(legibilityText(f));
    for (const SheetFinding& f : checkSheets(whole, sheets)) expected.push_back(findingText(f));
    for (const LegibilityFinding& f : checkLegibility(whole, sheets, &*font)) {
      expected.push_back(legibilityText(f));
    }
    EXPECT_EQ(found, expected);

    // The DXF's entities come sheet by sheet, each sheet's in the script's order.
    drawWhole(c.script, OutputFormat::Dxf, "out.dxf", &*font);
    std::string dxf = dxfStart(whole, dxfExtents(whole.shapes));
    for (std::size_t k = 0; k < std::max<std::size_t>(1, sheets.size()); ++k) {
      ShapeStarts starts;
      for (const Shape& shape : whole.shapes) {
        const double start = starts.next(shape).y;
        if (sheets.empty() || sheetAt(sheets, start) == k) dxf += dxfEntity(shape);
      }
    }
    EXPECT_EQ(readFile("out.dxf"), dxf + dxfEnd());

    // Each sheet's picture shows what the whole drawing shows on its page.
    const WholeScriptResult png = drawWhole(c.script, OutputFormat::Png, "out.png", &*font);
    PageOptions page;
    page.font = &*font;
    if (sheets.size() < 2) {
      EXPECT_EQ(png.written, "out.png");
      const Box box = sheets.empty() ? drawingBox(whole) : sheetPages(whole, sheets)[0];
      EXPECT_TRUE(readFile("out.png") == pngOf(whole, box, page));
    } else {
      EXPECT_EQ(png.written, "out-1.png to out-" + std::to_string(sheets.size()) + ".png");
      const std::vector<Box> pages = sheetPages(whole, sheets);
      for (std::size_t k = 0; k < sheets.size(); ++k) {
        const std::string name = "out-" + std::to_string(k + 1) + ".png";
        EXPECT_TRUE(readFile(name) == pngOf(whole, pages[k], page)) << name;
      }
    }
  }
}

}  // namespace
