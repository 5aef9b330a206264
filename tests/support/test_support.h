// Helpers for tests: a temporary working folder, files written and read byte for byte.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "context/run_context.h"

// A fresh temporary folder that is the current folder while the object lives.
struct TempFolder {
  std::filesystem::path path;
  std::filesystem::path previous;

  TempFolder() {
    previous = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "lsection-XXXXXX").string();
    path = mkdtemp(pattern.data());
    std::filesystem::current_path(path);
  }
  ~TempFolder() {
    std::filesystem::current_path(previous);
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

// Writes text to a file exactly as given.
inline void writeFile(const std::string& name, const std::string& text) {
  std::ofstream out(name, std::ios::binary);
  out << text;
}

// The bytes of a file; empty when it does not exist.
inline std::string readFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The bytes of a file the test needs as input (a fixture, an example); a file
// that is missing or cannot be read stops the test with its name.
inline std::string readFixture(const std::filesystem::path& name) {
  std::ifstream in(name, std::ios::binary);
  if (!in || !std::filesystem::is_regular_file(name)) {
    throw std::runtime_error("cannot read the fixture " + name.string());
  }
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw std::runtime_error("cannot read the fixture " + name.string());
  return text;
}

#ifdef LSECTION_REFERENCE
// The folder of reference routes that may stand beside the project; a check
// that uses it begins with SKIP_WITHOUT_REFERENCE().
inline const std::filesystem::path kReferenceFolder = LSECTION_REFERENCE;
#define SKIP_WITHOUT_REFERENCE()                        \
  if (!std::filesystem::is_directory(kReferenceFolder)) \
  GTEST_SKIP() << "extra check against " << kReferenceFolder.string() << ", which is absent"
#endif

// The line a complete run of the bundled example prints as the script road.scr,
// its size taken from the file in the current folder.
inline std::string exampleSummary() {
  return "road.scr: 4 sheets, 105 stations, " +
         std::to_string((std::filesystem::file_size("road.scr") + 999) / 1000) + " kB";
}

// Joins lines with CR LF after each, as the script and working files end them.
inline std::string crlf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The lines of a file that ends every line with CR LF; a line end of any
// other form is kept inside the line so that a comparison shows it.
inline std::vector<std::string> fileLines(const std::string& name) {
  std::string text = readFile(name);
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) lines.push_back(text.substr(start) + "<no line end>");
  return lines;
}

// A station row with the given texts at the starts of their columns (column k
// at character 8k - 6). With keepBlanks the row ends with a marker far to the
// right, so that blank fields keep their blanks when the row is read back.
inline std::string stationRow(const std::vector<std::pair<int, std::string>>& fields,
                              bool keepBlanks = true) {
  std::string row = "|";
  for (const auto& [k, text] : fields) {
    const std::size_t start = 8 * k - 7;
    if (row.size() < start + text.size()) row.resize(start + text.size(), ' ');
    row.replace(start, text.size(), text);
  }
  if (keepBlanks) {
    row.resize(72, ' ');
    row += "|";
  }
  return row;
}

// The drawing the column tests share: 1:1000 along and 1:100 up, so that
// chainage c lies at x = c + 100 on the first sheet and the datum line at
// y = 100; a table of six rows of 1 cm from y = 40; sheets of `sheetChainage`
// metres stacked 297 mm apart. The geometry is the layout's own, from these
// header fields: x0 = (1 + 1 + 6 + 2) * 10, table y0 = (2 + 2) * 10, datum
// y = (2 + 2 + 0 + 1 * 6) * 10, sheet height = (2 + 2 + 0 + 18 + 1.7 + 6) * 10.
inline void setUpColumnDrawing(RunContext& ctx, float routeLength, float sheetChainage = 500) {
  HeaderRecord& h = ctx.header;
  h.routeLength = routeLength;
  h.horizontalScale = 1000;
  h.verticalScale = 100;
  h.rowHeight = 1;
  h.rowCount = 6;
  h.frameLeft = 1;
  h.tableLeft = 1;
  h.captionWidth = 6;
  h.profileLeft = 2;
  h.frameBottom = 2;
  h.tableBottom = 2;
  h.profileGap = 0;
  h.profileHeight = 18;
  h.frameTop = 1.7f;
  h.segmentLength = sheetChainage;
  h.segmentsPerSheet = 1;
  computeSheetSize(ctx);
  computeFrameGeometry(ctx);
  computeProfileGeometry(ctx);
}

// Writes data2.kil for stations at the given chainages, all with ground level
// 100, and grah.kil with every station on datum 98 and no datum change; sets
// stationDatum and datumChangeText to match. The tables must exist.
inline void writeRouteOnDatum98(RunContext& ctx, const std::vector<float>& chainages) {
  std::vector<std::string> data2;
  std::vector<std::string> grah;
  float previous = 0;
  for (std::size_t i = 1; i <= chainages.size(); ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "N %5.1f  %7.1f  %6.2f", chainages[i - 1] - previous,
                  chainages[i - 1], 100.0);
    data2.push_back(line);
    previous = chainages[i - 1];
    grah.push_back("N     98        N");
    ctx.breakPoints.stationDatum[i] = 98;
    ctx.breakPoints.datumChangeText[i] = "       ";
  }
  writeFile("data2.kil", crlf(data2));
  writeFile("grah.kil", crlf(grah));
}

// Opens the script of a test run as out.scr in the current folder.
inline void openTestScript(RunContext& ctx) { createWriter(ctx.script, "out.scr"); }

// Closes the test script and returns its lines.
inline std::vector<std::string> closeTestScript(RunContext& ctx) {
  closeWriter(ctx.script);
  return fileLines("out.scr");
}
