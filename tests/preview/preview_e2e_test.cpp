// End-to-end runs: lsection, then lsection-preview, then real renderers of what it wrote.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "preview/preview_runs.h"
#include "support/closed_output.h"
#include "support/picture.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

using namespace previewRuns;

// How a picture's pixels stand to drawing millimetres: pixel x = (x - left) * scale,
// pixel y = (top - y) * scale.
struct PictureFrame {
  double left = 0;
  double top = 0;
  double scale = 1;
};

enum class Ink { Any, Dark, Magenta, White };

bool pixelIs(const unsigned char* p, Ink ink) {
  switch (ink) {
    case Ink::Any:
      return p[0] < 200 || p[1] < 200 || p[2] < 200;
    case Ink::Dark:  // black, or the grey of a hairline's edge
      return p[0] < 220 && std::abs(p[0] - p[1]) < 24 && std::abs(p[1] - p[2]) < 24;
    case Ink::Magenta:
      return p[0] > 180 && p[1] < 100 && p[2] > 180;
    case Ink::White:
      return p[0] > 240 && p[1] > 240 && p[2] > 240;
  }
  return false;
}

// Whether some pixel within `reach` mm of the drawing point (all of them, for White)
// has that ink.
bool inkNear(const Raster& picture, const PictureFrame& frame, double x, double y, Ink ink,
             double reach = 0.75) {
  const int cx = static_cast<int>((x - frame.left) * frame.scale);
  const int cy = static_cast<int>((frame.top - y) * frame.scale);
  const int r = std::max(1, static_cast<int>(reach * frame.scale));
  bool any = false, all = true;
  for (int py = cy - r; py <= cy + r; ++py) {
    for (int px = cx - r; px <= cx + r; ++px) {
      if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) continue;
      const bool is =
          pixelIs(&picture.rgb[(static_cast<std::size_t>(py) * picture.width + px) * 3], ink);
      any = any || is;
      all = all && is;
    }
  }
  return ink == Ink::White ? all : any;
}

// The viewBox of an SVG document: left, top (SVG y), width, height.
std::vector<double> viewBoxOf(const std::string& svg) {
  const std::size_t start = svg.find("viewBox=\"") + 9;
  std::istringstream numbers(svg.substr(start, svg.find('"', start) - start));
  std::vector<double> box(4);
  for (double& v : box) numbers >> v;
  return box;
}

TEST(PreviewRun, RoadSvgRendersWithFramesGroundLineAndTable) {
  ASSERT_TRUE(haveProgram("rsvg-convert"))
      << "rsvg-convert not found: install the Debian package librsvg2-bin";
  ASSERT_TRUE(haveProgram("pngtopnm")) << "pngtopnm not found: install the Debian package netpbm";
  TempFolder work;
  writeScript(work.path, fs::path(LSECTION_EXAMPLES) / "road.dat", "road");

  // The bundled example is drawn clean: nothing outside a frame, every text clear.
  const RunResult preview = run(work.path, "'" PREVIEW_EXE "' road.scr --strict");
  ASSERT_EQ(preview.status, 0) << preview.output << preview.errors;
  EXPECT_EQ(preview.errors, "");
  EXPECT_EQ(preview.output.substr(preview.output.find('\n') + 1),
            "every sheet's elements lie inside its frame, and every text stands clear\n");
  EXPECT_EQ(preview.output.substr(0, preview.output.find(',')), "road.svg: 4 sheets");

  // 2 pixels per millimetre.
  const RunResult render = run(work.path,
                               "rsvg-convert --dpi-x 50.8 --dpi-y 50.8 road.svg -o road.png && "
                               "pngtopnm road.png > road.ppm");
  ASSERT_EQ(render.status, 0) << render.errors;
  const Raster picture = readPpm(work.path / "road.ppm");
  ASSERT_GT(picture.width, 0) << "unreadable PPM";
  const std::vector<double> box = viewBoxOf(readText(work.path / "road.svg"));
  const PictureFrame frame{box[0], -box[1], picture.width / box[2]};
  EXPECT_NEAR(picture.width / box[2], 2, 0.01);

  // road.dat's header: frames from 20,10 to 610,320 on sheets 330 mm apart; the table
  // from 30,20, eight rows of 10 mm, to 600 on full sheets; datum line at y 120.
  for (int sheet = 0; sheet < 4; ++sheet) {
    const double y = 330.0 * sheet;
    SCOPED_TRACE("sheet " + std::to_string(sheet + 1));
    EXPECT_TRUE(inkNear(picture, frame, 300, 10 + y, Ink::Magenta));   // frame, bottom
    EXPECT_TRUE(inkNear(picture, frame, 300, 320 + y, Ink::Magenta));  // top
    EXPECT_TRUE(inkNear(picture, frame, 20, 200 + y, Ink::Magenta));   // left
    EXPECT_TRUE(inkNear(picture, frame, 610, 200 + y, Ink::Magenta));  // right
    for (int row = 0; row <= 8; ++row) {
      EXPECT_TRUE(inkNear(picture, frame, 75, 20 + 10 * row + y, Ink::Dark)) << "row line " << row;
    }
    EXPECT_TRUE(inkNear(picture, frame, 30, 60 + y, Ink::Dark));    // table's left edge
    EXPECT_TRUE(inkNear(picture, frame, 70, 60 + y, Ink::Dark));    // caption block's edge
    EXPECT_TRUE(inkNear(picture, frame, 300, 120 + y, Ink::Dark));  // datum line
  }
  // The ground line: N0 at 100.40 and +20 at 100.56 over the datum 98 at 1:100, so
  // 24 and 25.6 mm above y 120; its middle between x 90 and 110.
  EXPECT_TRUE(inkNear(picture, frame, 100, 144.8, Ink::Dark));
  EXPECT_TRUE(inkNear(picture, frame, 90, 130, Ink::Dark));       // the station vertical at N0
  EXPECT_TRUE(inkNear(picture, frame, 100, 141, Ink::White, 1));  // below the ground line
  EXPECT_TRUE(inkNear(picture, frame, 300, 250, Ink::White, 5));  // sheet 1's empty profile
}

// The centres of the runs of rows (or columns) whose count of magenta pixels is at
// least 80% of the largest count: the frame edges that run across the picture.
std::vector<double> magentaRuns(const Raster& picture, bool rows) {
  const int lines = rows ? picture.height : picture.width;
  const int along = rows ? picture.width : picture.height;
  std::vector<int> counts(lines, 0);
  for (int i = 0; i < lines; ++i) {
    for (int j = 0; j < along; ++j) {
      const std::size_t pixel = rows ? static_cast<std::size_t>(i) * picture.width + j
                                     : static_cast<std::size_t>(j) * picture.width + i;
      counts[i] += pixelIs(&picture.rgb[pixel * 3], Ink::Magenta) ? 1 : 0;
    }
  }
  const int most = *std::max_element(counts.begin(), counts.end());
  std::vector<double> centres;
  for (int i = 0; i < lines && most > 0; ++i) {
    if (counts[i] < most * 8 / 10) continue;
    int end = i;
    while (end + 1 < lines && counts[end + 1] >= most * 8 / 10) ++end;
    centres.push_back((i + end) / 2.0);
    i = end;
  }
  return centres;
}

TEST(PreviewRun, RoadDxfReadByLibreCad) {
  ASSERT_TRUE(haveProgram("librecad")) << "librecad not found: install the Debian package librecad";
  ASSERT_TRUE(haveProgram("pdftoppm"))
      << "pdftoppm not found: install the Debian package poppler-utils";
  TempFolder work;
  writeScript(work.path, fs::path(LSECTION_EXAMPLES) / "road.dat", "road");
  const RunResult preview = run(work.path, "'" PREVIEW_EXE "' road.scr --dxf");
  ASSERT_EQ(preview.status, 0) << preview.errors;
  EXPECT_EQ(preview.output.substr(0, preview.output.find(',')), "road.dxf: 4 sheets");

  // LibreCAD prints the drawing fitted to an A4 page; Qt's offscreen platform needs no
  // display.
  const RunResult print = run(work.path,
                              "QT_QPA_PLATFORM=offscreen librecad dxf2pdf -a road.dxf && "
                              "pdftoppm -r 300 road.pdf road");
  ASSERT_EQ(print.status, 0) << print.errors;
  ASSERT_TRUE(fs::exists(work.path / "road.pdf")) << "LibreCAD read no drawing:\n" << print.errors;
  const Raster picture = readPpm(work.path / "road-1.ppm");
  ASSERT_GT(picture.width, 0) << "unreadable PPM";

  // The frames are the only magenta (layer box, colour 6): their bottom and top edges at
  // y 10, 320, 340, 650, 670, 980, 1000 and 1310, their sides at x 20 and 610. The
  // outer ones fix the scale; the inner ones must fall where it puts them.
  const std::vector<double> rows = magentaRuns(picture, true);
  const std::vector<double> columns = magentaRuns(picture, false);
  ASSERT_EQ(rows.size(), 8u);
  ASSERT_EQ(columns.size(), 2u);
  const double scale = (rows[7] - rows[0]) / (1310 - 10);  // pixel rows grow downwards
  EXPECT_NEAR((columns[1] - columns[0]) / (610 - 20), scale, scale * 0.01);
  const double edges[] = {10, 320, 340, 650, 670, 980, 1000, 1310};
  for (int k = 0; k < 8; ++k) {
    EXPECT_NEAR(rows[7 - k], rows[7] - (edges[k] - 10) * scale, 1.5) << "frame edge y " << edges[k];
  }
  const PictureFrame frame{20 - columns[0] / scale, 10 + rows[7] / scale, scale};

  for (int sheet = 0; sheet < 4; ++sheet) {
    const double y = 330.0 * sheet;
    SCOPED_TRACE("sheet " + std::to_string(sheet + 1));
    for (int row = 0; row <= 8; ++row) {
      EXPECT_TRUE(inkNear(picture, frame, 75, 20 + 10 * row + y, Ink::Dark, 1))
          << "row line " << row;
    }
    EXPECT_TRUE(inkNear(picture, frame, 30, 60 + y, Ink::Dark, 1));    // table's left edge
    EXPECT_TRUE(inkNear(picture, frame, 300, 120 + y, Ink::Dark, 1));  // datum line
  }
  EXPECT_TRUE(inkNear(picture, frame, 100, 144.8, Ink::Dark, 1));  // ground line, N0 to +20
  EXPECT_TRUE(inkNear(picture, frame, 90, 130, Ink::Dark, 1));     // station vertical at N0
  EXPECT_TRUE(inkNear(picture, frame, 300, 250, Ink::White, 5));   // sheet 1's empty profile
}

// Sheet 1 of road.dat at 4 pixels per millimetre, its top left corner at 0,330: the
// frame, the table's row lines, the ground line and the texts of station N0.
void expectRoadSheetOne(const Raster& picture) {
  ASSERT_NEAR(picture.width, 620 * 4, 1);  // pdftoppm rounds the page up
  ASSERT_NEAR(picture.height, 330 * 4, 1);
  const PictureFrame frame{0, 330, 4};
  EXPECT_TRUE(inkNear(picture, frame, 300, 10, Ink::Magenta));   // frame, bottom
  EXPECT_TRUE(inkNear(picture, frame, 610, 200, Ink::Magenta));  // right
  for (int row = 0; row <= 8; ++row) {
    EXPECT_TRUE(inkNear(picture, frame, 75, 20 + 10 * row, Ink::Dark)) << "row line " << row;
  }
  EXPECT_TRUE(inkNear(picture, frame, 100, 144.8, Ink::Dark));  // ground line, N0 to +20
  // N0's name in row 1 and its ground level in row 3 stand upright with their ends
  // 0.67 mm below the rows' tops, centred on x 90: ink there, none in the empty cells
  // between the caption block and chainage 0.
  EXPECT_TRUE(inkNear(picture, frame, 90, 28, Ink::Dark, 0.5));
  EXPECT_TRUE(inkNear(picture, frame, 90, 47, Ink::Dark, 0.5));
  EXPECT_TRUE(inkNear(picture, frame, 80, 25, Ink::White, 2));
  EXPECT_TRUE(inkNear(picture, frame, 80, 45, Ink::White, 2));
  EXPECT_TRUE(inkNear(picture, frame, 300, 250, Ink::White, 5));  // the empty profile
}

TEST(PreviewRun, RoadPdfHasOneTrueSizePagePerSheet) {
  ASSERT_TRUE(haveProgram("pdftoppm"))
      << "pdftoppm not found: install the Debian package poppler-utils";
  TempFolder work;
  writeScript(work.path, fs::path(LSECTION_EXAMPLES) / "road.dat", "road");
  const RunResult preview = run(work.path, "'" PREVIEW_EXE "' road.scr --pdf");
  ASSERT_EQ(preview.status, 0) << preview.errors;
  EXPECT_EQ(preview.output.substr(0, preview.output.find(',')), "road.pdf: 4 sheets");

  const RunResult info = run(work.path, "pdfinfo road.pdf");
  ASSERT_EQ(info.status, 0) << info.errors;
  EXPECT_NE(info.output.find("Pages:           4\n"), std::string::npos) << info.output;
  // 620 by 330 mm in points of 1/72 inch.
  EXPECT_NE(info.output.find("Page size:       1757.48 x 935.433 pts"), std::string::npos)
      << info.output;
  const RunResult render = run(work.path, "pdftoppm -r 101.6 -f 1 -l 1 road.pdf page");
  ASSERT_EQ(render.status, 0) << render.errors;
  expectRoadSheetOne(readPpm(work.path / "page-1.ppm"));
}

TEST(PreviewRun, RoadPngOfOneSheetOrOfEach) {
  ASSERT_TRUE(haveProgram("pngtopnm")) << "pngtopnm not found: install the Debian package netpbm";
  TempFolder work;
  writeScript(work.path, fs::path(LSECTION_EXAMPLES) / "road.dat", "road");
  RunResult preview = run(work.path, "'" PREVIEW_EXE "' road.scr first.png --sheet 1");
  ASSERT_EQ(preview.status, 0) << preview.errors;
  EXPECT_EQ(preview.output.substr(0, preview.output.find(',')), "first.png: sheet 1 of 4 sheets");
  ASSERT_EQ(run(work.path, "pngtopnm first.png > first.ppm").status, 0);
  expectRoadSheetOne(readPpm(work.path / "first.ppm"));

  preview = run(work.path, "'" PREVIEW_EXE "' road.scr --png");
  ASSERT_EQ(preview.status, 0) << preview.errors;
  EXPECT_EQ(preview.output.substr(0, preview.output.find(',')),
            "road-1.png to road-4.png: 4 sheets");
  for (int sheet = 1; sheet <= 4; ++sheet) {
    EXPECT_TRUE(fs::exists(work.path / ("road-" + std::to_string(sheet) + ".png"))) << sheet;
  }
  EXPECT_FALSE(fs::exists(work.path / "road.png"));
  EXPECT_EQ(readText(work.path / "road-1.png"), readText(work.path / "first.png"));
}

TEST(PreviewRun, OneSheetHoldsOnlyThatSheetsElements) {
  TempFolder work;
  writeScript(work.path, fs::path(LSECTION_EXAMPLES) / "road.dat", "road");
  const RunResult preview = run(work.path, "'" PREVIEW_EXE "' road.scr two.svg --sheet 2");
  ASSERT_EQ(preview.status, 0) << preview.errors;
  EXPECT_EQ(preview.output.substr(0, preview.output.find(',')), "two.svg: sheet 2 of 4 sheets");
  // Remarks at 0 (sheet 1), 920 (sheet 2) and 1920 (sheet 4).
  const std::string svg = readText(work.path / "two.svg");
  EXPECT_NE(svg.find("<title>FARM ACCESS LEFT</title>"), std::string::npos);
  EXPECT_EQ(svg.find("<title>START OF ROAD</title>"), std::string::npos);
  EXPECT_EQ(svg.find("<title>END OF ROAD</title>"), std::string::npos);
}

TEST(PreviewRun, MissingBreakStationFailsTheStrictSheetCheck) {
  TempFolder work;
  writeScript(work.path, fs::path(PREVIEW_DATA) / "no_break.dat", "no_break");
  const RunResult preview = run(work.path, "'" PREVIEW_EXE "' no_break.scr --strict");
  EXPECT_EQ(preview.status, 2);
  // N6 to N10 past the break at 500: per station 3 ticks, a vertical and 4 texts; the
  // ground line from N4 on (5 segments) and the closing datum line from x 90 to 1090.
  EXPECT_NE(preview.output.find("\nsheet 1: 26 lines and 20 texts lie right of the frame: no "
                                "station exactly on the sheet break?\n"),
            std::string::npos)
      << preview.output;
  EXPECT_EQ(run(work.path, "'" PREVIEW_EXE "' no_break.scr").status, 0);
}

TEST(PreviewRun, LinesThroughTheTableFailTheStrictCheckAndARemarkKeepsClearOfTheCircle) {
  TempFolder work;
  writeScript(work.path, fs::path(PREVIEW_DATA) / "table_crossings.dat", "crossings");
  // Frames 290 mm high on sheets 310 apart; six rows of 10 mm from y 20 and the datum
  // line at 100, for the datum 98 on both sheets. The line column's 93.70 at 600, 700
  // and 800 lies 43 mm below the datum line, at 367 on sheet 2 from x 190 to 390: through
  // the chainages of row 4 (upright, their tops at 369.33); from 101.00 at 900 it falls
  // to 70.00 at 1000, 180 mm below the datum line: past the frame's bottom at 320, into
  // sheet 1's band, yet sheet 2's line (the second sheet's levels, 70.00 to 101.00, fit
  // no datum of its scale). The remark at 465, whose leader at x 555 would reach the
  // circle of radius 15 at 585,275, turns left and keeps clear of it.
  const std::string sheet2Frame =
      "sheet 2: 1 line crosses the bottom edge of the frame: drawn too close to the frame's "
      "bottom?\n";
  const std::string sheet2Table =
      "sheet 2: 3 lines run through 3 texts of the table, first the line from 190,367 to "
      "290,367 through \"   600.0\" at 190,369.3333: a level far below the datum?\n";
  const RunResult preview = run(work.path, "'" PREVIEW_EXE "' crossings.scr --strict");
  EXPECT_EQ(preview.status, 2);
  EXPECT_EQ(preview.output.substr(preview.output.find('\n') + 1), sheet2Frame + sheet2Table);
  EXPECT_NE(readText(work.path / "crossings.scr").find(" @30<90 @35<160\r\n"), std::string::npos);
  const RunResult second = run(work.path, "'" PREVIEW_EXE "' crossings.scr two.svg --sheet 2");
  EXPECT_EQ(second.status, 0);
  EXPECT_EQ(second.output.substr(second.output.find('\n') + 1), sheet2Frame + sheet2Table);
}

struct CommandCase {
  const char* script;  // written to bad.scr, or none
  const char* arguments;
  int status;
  const char* err;  // the start of what is printed on stderr
};

TEST(PreviewRun, ErrorsNameTheFileAndLine) {
  const CommandCase cases[] = {
      {"zoom a\r\nfrobnicate\r\n", "bad.scr", 1,
       "lsection-preview: bad.scr:2: unknown command 'frobnicate'\n"},
      {nullptr, "nosuch.scr", 1,
       "lsection-preview: nosuch.scr: cannot open the script: No such file or directory\n"},
      {nullptr, "", 2, "lsection-preview: no script named"},
      {nullptr, "road.scr --bogus", 2, "lsection-preview: unknown option --bogus"},
      {"zoom a\r\n", "bad.scr --sheet 1", 1,
       "lsection-preview: bad.svg: the drawing has 0 sheets, so there is no sheet 1\n"},
  };
  TempFolder work;
  for (const CommandCase& c : cases) {
    if (c.script != nullptr) std::ofstream(work.path / "bad.scr", std::ios::binary) << c.script;
    const RunResult result = run(work.path, std::string("'" PREVIEW_EXE "' ") + c.arguments);
    EXPECT_EQ(result.status, c.status) << c.arguments;
    EXPECT_EQ(result.errors.substr(0, std::string(c.err).size()), c.err) << c.arguments;
  }
  const RunResult help = run(work.path, "'" PREVIEW_EXE "' --help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.output.rfind("Usage: lsection-preview SCRIPT [OUTPUT]", 0), 0u);
}

// A script of one sheet: its frame from 0,0 to 420,297.
const std::string kFrame = "pline 0,0 w 2  420,0 420,297 0,297 0,0 \r\n";

// The names in the folder of the parts outputs are written under ("road.svg.part-..."),
// and of any other part.
std::vector<std::string> partsIn(const fs::path& folder) {
  std::vector<std::string> parts;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(".part") || name.find(".part-") != std::string::npos) parts.push_back(name);
  }
  return parts;
}

TEST(PreviewRun, RefusesAnOutputThatIsTheScriptByAnyName) {
  TempFolder work;
  const std::string script = kFrame + "zoom a\r\n";
  writeFile((work.path / "road.scr").string(), script);
  fs::create_symlink("road.scr", work.path / "link.svg");
  fs::create_hard_link(work.path / "road.scr", work.path / "hard.svg");
  writeFile((work.path / "road.svg").string(), script);  // a script named like an output
  const struct {
    const char* arguments;
    const char* output;
  } cases[] = {
      {"road.scr road.scr", "road.scr"},     {"road.scr ./road.scr", "./road.scr"},
      {"road.scr link.svg", "link.svg"},     {"road.scr hard.svg --svg", "hard.svg"},
      {"road.svg", "road.svg"},              {"road.scr ./link.svg --dxf", "./link.svg"},
  };
  for (const auto& c : cases) {
    const RunResult result = run(work.path, std::string("'" PREVIEW_EXE "' ") + c.arguments);
    EXPECT_EQ(result.status, 1) << c.arguments;
    EXPECT_EQ(result.errors, std::string("lsection-preview: ") + c.output +
                                 ": is the script itself (the same file by another name or a "
                                 "link); name another output\n");
    EXPECT_EQ(readText(work.path / "road.scr"), script) << c.arguments;
  }
  EXPECT_TRUE(fs::is_symlink(work.path / "link.svg"));
  EXPECT_EQ(partsIn(work.path), std::vector<std::string>{});
}

TEST(PreviewRun, FailedRunLeavesThePreviousOutputsAsTheyWere) {
  const std::string huge = "pline 0,0 w 2  20000,0 20000,297 0,297 0,0 \r\n";
  const std::string secondHuge = kFrame + "pline 0,330 w 2  9000,330 9000,9330 0,9330 0,330 \r\n";
  const struct {
    std::string script;
    const char* arguments;
    const char* error;  // the start of what is printed on stderr
  } cases[] = {
      {kFrame + "frobnicate\r\n", "road.scr", "lsection-preview: road.scr:2: unknown command"},
      {huge + "zoom a\r\n", "road.scr --png",
       "lsection-preview: road.png: a picture of 80080 by 1268 pixels is too large for PNG"},
      {huge + "zoom a\r\n", "road.scr --pdf",
       "lsection-preview: road.pdf: a page of 20020 by 317 mm is larger than a PDF page can be "
       "(5080 mm a side)"},
      // The second sheet's picture is refused after the first is written: neither takes
      // its name.
      {secondHuge + "zoom a\r\n", "road.scr --png",
       "lsection-preview: road-2.png: a picture of"},
      {kFrame + "zoom a\r\n", "road.scr --sheet 2",
       "lsection-preview: road.svg: the drawing has 1 sheets, so there is no sheet 2"},
  };
  for (const auto& c : cases) {
    TempFolder work;
    writeFile((work.path / "road.scr").string(), c.script);
    for (const char* name : {"road.svg", "road.png", "road.pdf", "road-1.png", "road-2.png"}) {
      writeFile((work.path / name).string(), "the last good drawing");
    }
    const RunResult result = run(work.path, std::string("'" PREVIEW_EXE "' ") + c.arguments);
    EXPECT_EQ(result.status, 1) << c.arguments;
    EXPECT_EQ(result.errors.rfind(c.error, 0), 0u) << result.errors;
    for (const char* name : {"road.svg", "road.png", "road.pdf", "road-1.png", "road-2.png"}) {
      EXPECT_EQ(readText(work.path / name), "the last good drawing") << c.arguments << ": " << name;
    }
    EXPECT_EQ(partsIn(work.path), std::vector<std::string>{}) << c.arguments;
  }
}

// A closed pipe on standard output is an error of its own, status 1, not the end
// of the program by SIGPIPE; the output is written all the same.
TEST(PreviewRun, ClosedPipeOnStandardOutputIsStatusOne) {
  TempFolder work;
  writeFile((work.path / "road.scr").string(), kFrame + "zoom a\r\n");
  const fs::path before = fs::current_path();
  fs::current_path(work.path);
  const ClosedOutputResult report = runWithClosedOutput(PREVIEW_EXE, {"road.scr"});
  const ClosedOutputResult help = runWithClosedOutput(PREVIEW_EXE, {"--help"});
  fs::current_path(before);
  EXPECT_EQ(report.signal, 0);
  EXPECT_EQ(report.status, 1);
  EXPECT_EQ(report.errors, "lsection-preview: cannot write the report to standard output\n");
  EXPECT_TRUE(fs::exists(work.path / "road.svg"));
  EXPECT_EQ(help.signal, 0);
  EXPECT_EQ(help.status, 1);
  EXPECT_EQ(help.errors, "lsection-preview: cannot write the help to standard output\n");
}

TEST(PreviewRun, ReportThatCannotBeWrittenIsStatusOne) {
  TempFolder work;
  writeFile((work.path / "road.scr").string(), kFrame + "zoom a\r\n");
  RunResult result = run(work.path, "'" PREVIEW_EXE "' road.scr > /dev/full");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.errors, "lsection-preview: cannot write the report to standard output\n");
  EXPECT_TRUE(fs::exists(work.path / "road.svg"));
  result = run(work.path, "'" PREVIEW_EXE "' --help > /dev/full");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.errors, "lsection-preview: cannot write the help to standard output\n");
}

TEST(PreviewRun, ControlCharactersOfTextsAndNamesAreShownEscaped) {
  TempFolder work;
  // Two texts over each other, and a name with an escape and a tab.
  writeFile((work.path / "road.scr").string(),
            kFrame + "text 100,100 5 0 A\x1b[2JB\r\ntext 101,100 5 0 C\tD\r\nzoom a\r\n");
  RunResult result = run(work.path, "'" PREVIEW_EXE "' road.scr \"$(printf 'out\\033.svg')\"");
  EXPECT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(result.output.find('\x1b'), std::string::npos) << result.output;
  EXPECT_EQ(result.output.find('\t'), std::string::npos) << result.output;
  EXPECT_EQ(result.output.rfind("out\\x1B.svg: 1 sheet, ", 0), 0u) << result.output;
  EXPECT_NE(result.output.find("first \"A\\x1B[2JB\" at 100,100 over \"C\\tD\""),
            std::string::npos)
      << result.output;

  writeFile((work.path / "bad.scr").string(), "frob\x1bnicate\r\n");
  result = run(work.path, "'" PREVIEW_EXE "' bad.scr");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.errors, "lsection-preview: bad.scr:1: unknown command 'frob\\x1Bnicate'\n");
}

// A long script of one sheet: `lines` lines across its frame.
std::string longScript(int lines) {
  std::string script = kFrame;
  for (int i = 0; i < lines; ++i) {
    script += "line 10," + std::to_string(10 + i % 270) + " @400<0 \r\n";
  }
  return script + "zoom a\r\n";
}

TEST(PreviewRun, ScriptCutOrRewrittenWhileReadGivesNoSignal) {
  TempFolder work;
  const std::string script = longScript(1000000);
  for (const int wait : {0, 20, 100, 400}) {
    SCOPED_TRACE("cut after " + std::to_string(wait) + " ms");
    writeFile((work.path / "road.scr").string(), script);
    ProgramOptions options = inFolder(work.path);
    options.program = PREVIEW_EXE;
    options.arguments = {"road.scr", "--dxf"};
    const pid_t pid = startProgram("", options);
    std::this_thread::sleep_for(std::chrono::milliseconds(wait));
    // Cut to a third, then rewritten in place, as a run writing into the file would.
    fs::resize_file(work.path / "road.scr", script.size() / 3);
    std::ofstream(work.path / "road.scr", std::ios::binary | std::ios::in) << "circle 1,1 5\r\n";
    const RunResult result = finishProgram(pid, options, std::chrono::seconds(120));
    EXPECT_EQ(result.signal, 0);
    EXPECT_FALSE(result.timedOut);
    // Read whole, cut, or changed: drawn (as far as it goes) or a named error.
    EXPECT_TRUE(result.status == 0 ||
                (result.status == 1 && result.errors.rfind("lsection-preview: road.", 0) == 0))
        << result.status << " " << result.errors;
  }
}

TEST(PreviewRun, StoppedRunRemovesItsPartAndKeepsThePreviousOutput) {
  TempFolder work;
  // One page of 1500 by 1500 mm, 36 million pixels, that takes a while to draw.
  std::string script = "pline 0,0 w 2  1500,0 1500,1500 0,1500 0,0 \r\n";
  for (int i = 0; i < 200000; ++i) {
    script += "line 10," + std::to_string(10 + i % 1400) + " @1480<" + std::to_string(i % 7) + " \r\n";
  }
  writeFile((work.path / "road.scr").string(), script + "zoom a\r\n");
  writeFile((work.path / "road.png").string(), "the last good drawing");
  ProgramOptions options = inFolder(work.path);
  options.program = PREVIEW_EXE;
  options.arguments = {"road.scr", "--png"};
  const pid_t pid = startProgram("", options);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (partsIn(work.path).empty() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(partsIn(work.path).size(), 1u) << "the part never appeared";
  EXPECT_EQ(partsIn(work.path)[0].rfind("road.png.part-", 0), 0u) << partsIn(work.path)[0];
  kill(pid, SIGTERM);
  const RunResult result = finishProgram(pid, options, std::chrono::seconds(120));
  EXPECT_EQ(result.signal, SIGTERM) << result.status << " " << result.output;
  EXPECT_EQ(readText(work.path / "road.png"), "the last good drawing");
  EXPECT_EQ(partsIn(work.path), std::vector<std::string>{});
}

}  // namespace
