// Tests of the command line: the output name and format, and the arguments refused.
#include "preview/cli.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "preview/preview_error.h"

namespace {

// Checks parseArguments against tables of cases and runPreview by whole runs on small scripts. A
// run test makes a folder of its own under the system's temporary directory, writes a script there
// and passes string streams for the two outputs. It then compares the exit status, the printed
// text and, for the fonts, the SVG written beside the script, and removes the folder at the end.
// PREVIEW_DATA must be defined by the build as a string literal, since it is joined to "/font" at
// compile time.
struct ArgumentCase {
  std::vector<std::string> arguments;
  const char* output;
  OutputFormat format;
};

// The cases fix which source wins: a format option beats the extension of a given output name, so
// "--svg plan.dxf" writes SVG under the name plan.dxf. Without an option the extension decides, in
// either case of letters, and a name without one, "road", just gains ".svg".
TEST(Arguments, OutputNameAndFormat) {
  const ArgumentCase cases[] = {
      {{"road.scr"}, "road.svg", OutputFormat::Svg},
      {{"road.scr", "out.svg"}, "out.svg", OutputFormat::Svg},
      {{"road.scr", "--svg"}, "road.svg", OutputFormat::Svg},
      {{"road.scr", "--dxf"}, "road.dxf", OutputFormat::Dxf},
      {{"road.scr", "--dxf", "road2.dxf"}, "road2.dxf", OutputFormat::Dxf},
      {{"--dxf", "road.scr", "road2.dxf"}, "road2.dxf", OutputFormat::Dxf},
      {{"road.scr", "plan.DXF"}, "plan.DXF", OutputFormat::Dxf},
      {{"road.scr", "--svg", "plan.dxf"}, "plan.dxf", OutputFormat::Svg},
      {{"work/road.scr"}, "work/road.svg", OutputFormat::Svg},
      {{"road"}, "road.svg", OutputFormat::Svg},
      {{"road.scr", "--sheet", "2", "--dark", "--strict"}, "road.svg", OutputFormat::Svg},
      {{"road.scr", "--pdf"}, "road.pdf", OutputFormat::Pdf},
      {{"road.scr", "--png"}, "road.png", OutputFormat::Png},
      {{"road.scr", "sheet1.PNG"}, "sheet1.PNG", OutputFormat::Png},
      {{"road.scr", "print.pdf", "--sheet", "1"}, "print.pdf", OutputFormat::Pdf},
  };
  for (const ArgumentCase& c : cases) {
    const PreviewOptions options = parseArguments(c.arguments);
    // The script is the first argument except in the one case that starts with --dxf, which shows
    // that the option takes no value and may stand before the file names.
    EXPECT_EQ(options.script, c.arguments[0] == "--dxf" ? c.arguments[1] : c.arguments[0]);
    EXPECT_EQ(options.output, c.output) << c.output;
    EXPECT_EQ(options.format, c.format) << c.output;
  }
  // The table compares only script, output and format, so the values of the other options are
  // checked here on their own.
  const PreviewOptions options = parseArguments({"road.scr", "--sheet", "2", "--dark", "--strict"});
  EXPECT_EQ(options.sheet, 2);
  EXPECT_TRUE(options.dark);
  EXPECT_TRUE(options.strict);
}

// `message` is the start of the expected text, not always the whole of it.
struct RefusedCase {
  std::vector<std::string> arguments;
  const char* message;
};

TEST(Arguments, RefusedWithTheReason) {
  const RefusedCase cases[] = {
      {{}, "no script named"},
      {{"a.scr", "b.svg", "c.svg"}, "too many file names"},
      {{"road.scr", "--sheet"}, "--sheet needs a sheet number"},
      {{"road.scr", "--sheet", "0"}, "--sheet needs a sheet number from 1, not '0'"},
      {{"road.scr", "--sheet", "x"}, "--sheet needs a sheet number from 1, not 'x'"},
      {{"road.scr", "--svg", "--dxf"}, "--svg, --dxf, --pdf and --png exclude each other"},
      {{"road.scr", "--png", "--pdf"}, "--svg, --dxf, --pdf and --png exclude each other"},
      {{"road.scr", "--dxf", "--sheet", "1"}, "--sheet and --dark are not for DXF"},
      {{"road.scr", "--bogus"}, "unknown option --bogus"},
  };
  for (const RefusedCase& c : cases) {
    try {
      parseArguments(c.arguments);
      // Reached only when parseArguments did not throw. ADD_FAILURE records the failure without
      // leaving the test, so the remaining cases still run.
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const PreviewError& error) {
      // Position 0 means the message begins with the expected text; a text found further on, or
      // not at all, fails.
      EXPECT_EQ(error.message.find(c.message), 0u) << error.message;
      EXPECT_EQ(error.line, 0);
    }
  }
}

// The whole file as bytes, with line ends unchanged. A file that cannot be opened gives an empty
// string, so a missing output shows up as a failed search in the caller.
std::string readAll(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(Run, TextsInTheStrokeFontOrWithANoteInSansSerif) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("lsection-cli-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string script = (folder / "t.scr").string();
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before runPreview reads it.
  std::ofstream(script, std::ios::binary) << "text 10,10 9 0 HH\r\ntext 30,10 9 0 H\r\n";

  std::ostringstream out, err;
  EXPECT_EQ(runPreview({script}, out, err, {PREVIEW_DATA "/font"}), 0) << err.str();
  EXPECT_EQ(err.str(), "");
  std::string svg = readAll(folder / "t.svg");
  // H defined once, 9 high, and used by both texts: twice by "HH", 6 + 3 apart.
  EXPECT_NE(svg.find("<path id=\"g0-48\" d=\"M0 0 L0 -9 M6 0 L6 -9 M0 -4.5 L6 -4.5\""),
            std::string::npos)
      << svg;
  // The group stands at -10 for a text at y 10, because y grows downwards in SVG and upwards in
  // the drawing.
  EXPECT_NE(svg.find("<g transform=\"translate(10 -10)\"><title>HH</title><use "
                     "xlink:href=\"#g0-48\"/><use xlink:href=\"#g0-48\" x=\"9\"/></g>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<g transform=\"translate(30 -10)\"><title>H</title><use "
                     "xlink:href=\"#g0-48\"/></g>"),
            std::string::npos)
      << svg;
  // With the stroke font found, no text may be left as an SVG text element.
  EXPECT_EQ(svg.find("<text"), std::string::npos);

  std::ostringstream out2, err2;
  // The same script runs again and overwrites t.svg. A missing font is no error: the status stays
  // 0 and the note names the folders in the order they were given.
  EXPECT_EQ(runPreview({script}, out2, err2, {"/nonexistent-a", "/nonexistent-b"}), 0);
  EXPECT_EQ(err2.str(),
            "lsection-preview: no romans.lff in /nonexistent-a, /nonexistent-b (Debian package "
            "librecad-data, or set LSECTION_FONT_DIR): texts are drawn in a sans-serif font\n");
  svg = readAll(folder / "t.svg");
  // The text height of 9 becomes a font size of 12.5, a ratio of 0.72.
  EXPECT_NE(svg.find("font-size=\"12.5\""), std::string::npos) << svg;
  std::filesystem::remove_all(folder);
}

TEST(Run, ScriptCutOffIsDrawnWithANoteOnWhereItEnds) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("lsection-cut-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string script = (folder / "cut.scr").string();
  const struct {
    const char* text;
    const char* note;  // none for a complete script
  } cases[] = {
      {"line 1,1 2,2 \r\nzoom a\r\n", nullptr},
      {"line 1,1 2,2 \r\ntext 1,1 9 0", "it ends at line 2 inside the text command of line 2"},
      // Cut off inside a point, as a full disk leaves it.
      {"line 1,1 2,2 \r\nline 3,3 @.66", "it ends at line 2 inside the line command of line 2"},
      {"line 1,1 2,2 \r\nline 3,3 4,4 \r\n", "its last command is line at line 2"},
  };
  for (const auto& c : cases) {
    // Opening the stream truncates the file, so nothing of the case before is left behind a
    // shorter script.
    std::ofstream(script, std::ios::binary) << c.text;
    std::ostringstream out, err;
    // A script that is cut off is still drawn, and the status is 0 as for a complete one.
    EXPECT_EQ(runPreview({script}, out, err, {PREVIEW_DATA "/font"}), 0) << err.str();
    const std::string note = script + " is incomplete: ";
    // Only the start of the note is searched for here, so a note with any ending would fail a
    // complete script.
    if (c.note == nullptr) {
      EXPECT_EQ(out.str().find(note), std::string::npos) << out.str();
    } else {
      // The line ends on both sides require the note to be a line of its own, after at least one
      // other line.
      EXPECT_NE(out.str().find("\n" + note + c.note + ", not with zoom a (a stopped run?)\n"),
                std::string::npos)
          << out.str();
    }
  }
  std::filesystem::remove_all(folder);
}

TEST(Run, OneSheetIsCheckedAsInTheWholeDrawing) {
  // Sheet 2's line falls below its frame, through sheet 1's band into its frame.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("lsection-band-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string script = (folder / "fall.scr").string();
  // The frames span 10,10 to 190,90 and 10,110 to 190,190. The line's three segments have an end
  // at y 105 or 60, below the second frame's lower edge at 110, which gives the "3 lines" of the
  // finding.
  std::ofstream(script, std::ios::binary)
      << "pline 0,0 w 2  \r\npline 10,10 @180<0 @80<90 @180<180 @80<270 \r\n"
         "pline 0,0 w 2  \r\npline 10,110 @180<0 @80<90 @180<180 @80<270 \r\n"
         "line 100,150 100,105 120,60 140,150 \r\nzoom a\r\n";
  const std::string finding =
      "\nsheet 2: 3 lines lie below the frame: a level far below the datum?\n";
  const std::string clean =
      "\nevery sheet's elements lie inside its frame, and every text stands clear\n";
  const struct {
    std::vector<std::string> arguments;
    // A reference, so `finding` and `clean` must be declared before the table and outlive it.
    const std::string& line;
  } cases[] = {
      {{script}, finding}, {{script, "--sheet", "1"}, clean}, {{script, "--sheet", "2"}, finding}};
  // Sheet 1 alone must stay clear of sheet 2's stray line, though that line enters its frame. The
  // status is 0 even with a finding, since --strict is not given.
  for (const auto& c : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(runPreview(c.arguments, out, err, {PREVIEW_DATA "/font"}), 0) << err.str();
    // Drops the first line of the output but keeps its line end, which is why both expected texts
    // begin with one. Output without a line end would make substr throw and fail the test.
    const std::string report = out.str().substr(out.str().find('\n'));
    EXPECT_EQ(report, c.line) << c.arguments.size();
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
