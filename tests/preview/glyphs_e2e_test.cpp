// End-to-end runs of the texts drawn through the stroke font's glyphs: the PDF's text,
// its fonts, and pages that look as the texts drawn stroke by stroke look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "preview/cairo_writer.h"
#include "preview/interpreter.h"
#include "preview/preview_runs.h"
#include "preview/sheets.h"
#include "preview/svg_writer.h"
#include "preview/text_layout.h"
#include "support/picture.h"
#include "support/temp_folder.h"

namespace {

using namespace previewRuns;

// The words of a text, split at blanks and line ends.
std::vector<std::string> wordsOf(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The place of each of `wanted` in `words`, in turn, each after the one before; the
// words' count for one not found.
std::vector<std::size_t> placesInTurn(const std::vector<std::string>& words,
                                      const std::vector<std::string>& wanted) {
  std::vector<std::size_t> places;
  std::size_t from = 0;
  for (const std::string& word : wanted) {
    const auto found = std::find(words.begin() + static_cast<long>(from), words.end(), word);
    places.push_back(static_cast<std::size_t>(found - words.begin()));
    from = found == words.end() ? words.size() : places.back() + 1;
  }
  return places;
}

TEST(PreviewGlyphs, PdfTextOfAPageReadsItsStationsLevelsAndRemarks) {
  ASSERT_TRUE(haveProgram("pdftotext"))
      << "pdftotext not found: install the Debian package poppler-utils";
  TempFolder work;
  writeScript(work.path, fs::path(LSECTION_EXAMPLES) / "road.dat", "road");
  ASSERT_EQ(run(work.path, "'" PREVIEW_EXE "' road.scr --pdf").status, 0);
  // In the order the page draws its texts: the stations of sheet 1 (0 to 500 m), each
  // with its distance, ground level and chainage first.
  const RunResult text = run(work.path, "pdftotext -raw -f 1 -l 1 road.pdf -");
  ASSERT_EQ(text.status, 0) << text.errors;
  const std::vector<std::string> words = wordsOf(text.output);
  const std::vector<std::string> stations = {"N0",     "+20.00", "+40.00", "+60.00", "+80.00",
                                             "N1",     "N2",     "N3",     "+10.50", "N4",
                                             "+80.00", "N5"};
  for (const std::size_t place : placesInTurn(words, stations)) {
    EXPECT_LT(place, words.size()) << text.output;
  }
  const std::vector<std::size_t> first = placesInTurn(words, {"0.0", "100.40", "0.0", "N0"});
  EXPECT_EQ(first.back(), first.front() + 3) << text.output;
  // The remarks, turned 20 degrees, and the title in its circle, each whole.
  for (const char* whole : {"START OF ROAD", "PIPE CULVERT DIA 1200", "ROAD 2 KM"}) {
    EXPECT_NE(text.output.find(whole), std::string::npos) << whole << "\n" << text.output;
  }
  // Sheet 4's remark, on its page alone.
  const RunResult last = run(work.path, "pdftotext -raw -f 4 -l 4 road.pdf -");
  EXPECT_NE(last.output.find("END OF ROAD"), std::string::npos) << last.output;
  EXPECT_EQ(text.output.find("END OF ROAD"), std::string::npos);
}

// The number after `key` in the text from `at` on.
int numberAfter(const std::string& text, const std::string& key, std::size_t at) {
  return std::atoi(text.c_str() + text.find(key, at) + key.size());
}

TEST(PreviewGlyphs, EachPdfFontHoldsEachCharacterDrawnWithItOnce) {
  TempFolder work;
  writeScript(work.path, fs::path(LSECTION_EXAMPLES) / "road.dat", "road");
  ASSERT_EQ(run(work.path, "'" PREVIEW_EXE "' road.scr --pdf").status, 0);
  // A font for each glyph form and turn of the texts, with their distinct characters
  // but blanks.
  const Drawing drawing = interpretScript(readText(work.path / "road.scr"));
  std::map<std::tuple<GlyphForm, double>, std::set<char>> characters;
  for (const Shape& shape : drawing.shapes) {
    if (const auto* text = std::get_if<TextShape>(&shape.geometry)) {
      for (char c : text->text) {
        if (c != ' ') characters[{glyphForm(*text), text->rotation}].insert(c);
      }
    }
  }
  std::vector<int> expected;
  for (const auto& [font, drawn] : characters) expected.push_back(static_cast<int>(drawn.size()));
  // Cairo numbers the glyphs of a Type 3 font from FirstChar to LastChar, one each.
  const std::string pdf = readText(work.path / "road.pdf");
  std::vector<int> glyphs;
  for (std::size_t at = pdf.find("/Subtype /Type3"); at != std::string::npos;
       at = pdf.find("/Subtype /Type3", at + 1)) {
    glyphs.push_back(numberAfter(pdf, "/LastChar", at) - numberAfter(pdf, "/FirstChar", at) + 1);
  }
  std::sort(expected.begin(), expected.end());
  std::sort(glyphs.begin(), glyphs.end());
  EXPECT_EQ(glyphs, expected);
}

// How far two pictures of one page differ. Each channel of a pixel is ink where it is
// darker than 200 of 255; `unmatched` counts the ink pixels of either picture that
// have no ink in the same channel at the same place or at one of its eight neighbours
// in the other; `darkness` is the ratio of the pictures' total darkness.
struct PictureDifference {
  long inkPixels = 0;
  long unmatched = 0;
  double darkness = 1;
};

PictureDifference differenceOf(const Raster& a, const Raster& b) {
  PictureDifference d;
  double dark[2] = {0, 0};
  for (int side = 0; side < 2; ++side) {
    const Raster& from = side == 0 ? a : b;
    const Raster& to = side == 0 ? b : a;
    for (int y = 0; y < from.height; ++y) {
      for (int x = 0; x < from.width; ++x) {
        for (int c = 0; c < 3; ++c) {
          const int value = from.rgb[(static_cast<std::size_t>(y) * from.width + x) * 3 + c];
          dark[side] += 255 - value;
          if (value >= 200) continue;
          ++d.inkPixels;
          bool matched = false;
          for (int dy = -1; dy <= 1 && !matched; ++dy) {
            for (int dx = -1; dx <= 1 && !matched; ++dx) {
              const int nx = x + dx, ny = y + dy;
              if (nx < 0 || ny < 0 || nx >= to.width || ny >= to.height) continue;
              matched = to.rgb[(static_cast<std::size_t>(ny) * to.width + nx) * 3 + c] < 200;
            }
          }
          if (!matched) ++d.unmatched;
        }
      }
    }
  }
  d.darkness = dark[0] > 0 ? dark[1] / dark[0] : 1;
  return d;
}

// The pages look the same when antialiasing moves edges by a pixel at most, but for
// one ink pixel in a thousand (a PDF reader sets each glyph of a font on whole pixels
// and snaps a hairline it strokes alone otherwise than one in a path with others),
// and the ink is as dark within 2%.
void expectSameLook(const Raster& strokes, const Raster& glyphs, const std::string& what) {
  SCOPED_TRACE(what);
  ASSERT_GT(strokes.width, 0);
  ASSERT_EQ(glyphs.width, strokes.width);
  ASSERT_EQ(glyphs.height, strokes.height);
  const PictureDifference d = differenceOf(strokes, glyphs);
  EXPECT_GT(d.inkPixels, 100000);
  EXPECT_LE(d.unmatched * 1000, d.inkPixels) << d.unmatched << " of " << d.inkPixels;
  EXPECT_NEAR(d.darkness, 1, 0.02);
}

TEST(PreviewGlyphs, PagesLookAsTheTextsDrawnStrokeByStroke) {
  ASSERT_TRUE(haveProgram("pdftoppm"))
      << "pdftoppm not found: install the Debian package poppler-utils";
  ASSERT_TRUE(haveProgram("rsvg-convert"))
      << "rsvg-convert not found: install the Debian package librsvg2-bin";
  ASSERT_TRUE(haveProgram("pngtopnm")) << "pngtopnm not found: install the Debian package netpbm";
  TempFolder work;
  writeScript(work.path, fs::path(LSECTION_EXAMPLES) / "road.dat", "road");
  for (const char* format : {"--pdf", "--png", "--svg"}) {
    ASSERT_EQ(run(work.path, std::string("'" PREVIEW_EXE "' road.scr ") + format).status, 0);
  }
  // The same drawing with each text a path of its strokes and each shape stroked alone.
  const std::optional<StrokeFont> font = loadRomans(fontFolders());
  ASSERT_TRUE(font) << "no romans.lff: install the Debian package librecad-data";
  const Drawing drawing = interpretScript(readText(work.path / "road.scr"));
  const std::vector<Sheet> sheets = findSheets(drawing);
  const std::vector<Box> pages = sheetPages(drawing, sheets);
  PageOptions strokes;
  strokes.font = &*font;
  strokes.textsAsStrokes = true;
  StringSink pdf, png;
  writePdf(pdf, drawing, pages, strokes);
  writePng(png, drawing, pages[0], strokes);
  writeFile((work.path / "strokes.pdf").string(), pdf.text);
  writeFile((work.path / "strokes.png").string(), png.text);
  SvgOptions svgStrokes;
  svgStrokes.font = &*font;
  svgStrokes.textsAsStrokes = true;
  svgStrokes.bounds = drawingBounds(sheets);
  writeFile((work.path / "strokes.svg").string(), svgText(drawing, svgStrokes));

  // At 4 pixels per millimetre.
  const RunResult render = run(
      work.path,
      "pdftoppm -r 101.6 road.pdf glyphs && pdftoppm -r 101.6 strokes.pdf strokes && "
      "pngtopnm road-1.png > glyphs.ppm && pngtopnm strokes.png > strokes.ppm && "
      "rsvg-convert --dpi-x 101.6 --dpi-y 101.6 road.svg -o glyphs-svg.png && "
      "rsvg-convert --dpi-x 101.6 --dpi-y 101.6 strokes.svg -o strokes-svg.png && "
      "pngtopnm glyphs-svg.png > glyphs-svg.ppm && pngtopnm strokes-svg.png > strokes-svg.ppm");
  ASSERT_EQ(render.status, 0) << render.errors;
  for (int page = 1; page <= 4; ++page) {
    const std::string n = std::to_string(page);
    expectSameLook(readPpm(work.path / ("strokes-" + n + ".ppm")),
                   readPpm(work.path / ("glyphs-" + n + ".ppm")), "PDF page " + n);
  }
  expectSameLook(readPpm(work.path / "strokes.ppm"), readPpm(work.path / "glyphs.ppm"),
                 "PNG of sheet 1");
  expectSameLook(readPpm(work.path / "strokes-svg.ppm"), readPpm(work.path / "glyphs-svg.ppm"),
                 "SVG");
  // The glyphs are shared: the SVG is several times smaller.
  EXPECT_LT(readText(work.path / "road.svg").size() * 2, readText(work.path / "strokes.svg").size());
}

}  // namespace
