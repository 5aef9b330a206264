// Hostile scripts: huge numbers and sizes, and many layers, texts and frames, each of
// which lsection-preview must draw or refuse in bounded time and memory.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "support/program_runner.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// A sheet's frame from 0,0 to 420,297, which the script's shapes are cut round.
const std::string kFrame = "pline 0,0 w 2  420,0 420,297 0,297 0,0 \r\n";

// The script of `count` lines, each made by `line` from its number.
std::string repeated(int count, const std::function<std::string(int)>& line) {
  // The frame stays first and unchanged, so a caller can insert commands right behind it at offset
  // kFrame.size(), as the case with scaled dashes does.
  std::string script = kFrame;
  for (int i = 0; i < count; ++i) script += line(i);
  return script + "zoom a\r\n";
}

// One run of the preview and what it must give. An empty script stands for the script of the case
// before it, so such a case must keep its place in the table.
struct HostileCase {
  const char* what;
  std::string script;
  std::vector<std::string> arguments;  // after the script's name
  int status;
  std::string message;  // a part of what is printed
};

TEST(HostileScripts, EachIsDrawnOrRefusedInBoundedTimeAndMemory) {
  // Squared, 1e300 overflows a double, whose largest value is about 1.8e308, while 1e25 squared is
  // 1e50 and still fits, though 1e25 itself is far beyond a 64-bit integer.
  const std::string circle300 = kFrame + "circle 100,100 1e300\r\nzoom a\r\n";
  const std::string circle25 = kFrame + "circle 100,100 1e25\r\nzoom a\r\n";
  const HostileCase cases[] = {
      {"a circle of radius 1e300", circle300, {"--svg"}, 0, "1 circle crosses"},
      {"a circle of radius 1e300", circle300, {"--dxf"}, 0, "1 circle crosses"},
      {"a circle of radius 1e300", circle300, {"--pdf"}, 0, "1 circle crosses"},
      {"a circle of radius 1e300", circle300, {"--png"}, 0, "1 circle crosses"},
      {"a circle of radius 1e25", circle25, {"--pdf"}, 0, "1 circle crosses"},
      {"a circle of radius 1e25", circle25, {"--png"}, 0, "1 circle crosses"},
      {"a rim of radius 1e12 through the sheet",
       kFrame + "circle 200,-999999999900 1e12\r\nzoom a\r\n", {"--png"}, 0, "1 circle"},
      {"a line to 1e300 and back", kFrame + "line 10,10 1e300,10 10,20 \r\nzoom a\r\n",
       {"--png"}, 0, "2 lines"},
      {"a text 1e30 high", kFrame + "text 100,100 1e30 0 WIDE\r\nzoom a\r\n", {"--png"}, 0,
       "1 text"},
      {"a polyline 1e30 wide", kFrame + "pline 10,10 w 1e30  400,200 \r\nzoom a\r\n",
       {"--png"}, 0, "every sheet's elements"},
      {"dashes scaled to 1e-300",
       repeated(1000, [](int i) { return "line 10," + std::to_string(10 + i % 270) + " @400<0 \r\n"; })
           .insert(kFrame.size(), "linetype s dashed \r\nltscale 1e-300\r\n"),
       {"--png"}, 0, "every sheet's elements"},
      {"one text line of 10 MB", kFrame + "text 10,10 2.5 0 " + std::string(10 << 20, 'W') + "\r\n",
       {}, 1, "road.scr:2: text: a text of 10485760 characters is longer than the 4000"},
      {"100,000 texts crowding each other",
       repeated(100000,
                [](int i) {
                  // Text 401 stands at 1,1: columns and rows are 1 mm apart, closer than the
                  // height of 2.5. The 100,000 texts fill rows 0 to 249, so no two share a place.
                  return "text " + std::to_string(i % 400) + "," + std::to_string(i / 400 % 290) +
                         " 2.5 0 ABCDEFGHIJ\r\n";
                }),
       {}, 0, "texts of height 2.5 at 0 degrees overlap"},
      {"100,000 copies of one text", repeated(100000, [](int) { return "text 100,100 2.5 0 SAME\r\n"; }),
       {"--png"}, 0, "every text stands clear"},
      {"80,000 layers",
       repeated(80000,
                [](int i) {
                  // Each pass makes a new layer and draws one line on it. The frame, drawn before
                  // them, lies on one more, hence the 80001 in the message.
                  return "layer m L" + std::to_string(i) + " \r\nline 10," +
                         std::to_string(10 + i % 270) + " @400<0 \r\n";
                }),
       {"--png"}, 0, "on 80001 layers"},
      {"80,000 layers", "", {"--svg"}, 0, "on 80001 layers"},  // the script above
      {"200,000 lines through one middle",
       repeated(100000,
                [](int i) {
                  // The two lines of a pass point in opposite directions from 100,100, at 0 and
                  // 180 degrees for the first. With the frame's polyline they make 200001
                  // elements.
                  return "line 100,100 @10<" + std::to_string(i) + " \r\nline 100,100 @10<" +
                         std::to_string(i + 180) + " \r\n";
                }),
       {"--png"}, 0, "200001 elements"},
      {"100,000 lines through a table of small, tiny and huge texts, and stacked circles",
       [] {
         // Row lines from 10,10 and 10,100: 5,000 texts 0.3 high and 500 1e-5 high scattered
         // over the table, and one 1e30 high in it; 2,000 circles round one place outside
         // it, with 2,000 texts on their centre, and a circle of radius 1e300 round all.
         std::string script = kFrame + "line 10,10 @400<0 \r\nline 10,100 @400<0 \r\n";
         for (int i = 0; i < 5500; ++i) {
           // Positions in tenths of a millimetre, kept between the row lines at y 10 and 100: x
           // runs from 11.0 to 408.9 and y from 12.0 to 97.9. For i = 100 they are 3430 and 380,
           // written as 343.0,38.0.
           const int x = 110 + i * 73 % 3980, y = 120 + i * 37 % 860;
           script += "text " + std::to_string(x / 10) + "." + std::to_string(x % 10) + "," +
                     std::to_string(y / 10) + "." + std::to_string(y % 10) +
                     (i < 5000 ? " 0.3" : " 1e-5") + " 0 W\r\n";
         }
         script += "text 200,50 1e30 0 HUGE\r\ncircle 100,200 1e300\r\n";
         for (int i = 0; i < 2000; ++i) {
           // Whole numbers with e-3 give thousandths without rounding: radii from 15.000 to
           // 16.999, and texts at y 190.000 to 209.990, so their points stay within 10 of the
           // centre, inside the smallest circle.
           script += "circle 300,200 1" + std::to_string(5000 + i) + "e-3\r\ntext j mc 300," +
                     std::to_string(190000 + i * 10) + "e-3 2 0 N" + std::to_string(i) + "\r\n";
         }
         // Each line runs from the top of the sheet to y 5, through the whole table, and all of
         // them cross at 210,147.5: the first goes from 10,290 to 410,5, the 400th from 409,290 to
         // 11,5.
         for (int i = 0; i < 100000; ++i) {
           script += "line " + std::to_string(10 + i % 400) + ",290 " +
                     std::to_string(410 - i % 400) + ",5 \r\n";
         }
         return script + "zoom a\r\n";
       }(),
       {}, 0, "100000 lines run through"},
      {"20,000 frames, one sheet drawn",
       [] {
         std::string script;
         for (int i = 0; i < 20000; ++i) {
           // Frames 297 high every 330 leave gaps of 33 between sheets; the fifth spans y 1320 to
           // 1617.
           const std::string y = std::to_string(330 * i), top = std::to_string(330 * i + 297);
           script += "pline 0," + y + " w 2  420," + y + " 420," + top + " 0," + top + " 0," + y +
                     " \r\n";
         }
         return script + "zoom a\r\n";
       }(),
       {"--sheet", "5"}, 0, "sheet 5 of 20000 sheets"},
      {"a picture of 80,000 pixels a side",
       "pline 0,0 w 2  20000,0 20000,20000 0,20000 0,0 \r\nzoom a\r\n", {"--png"}, 1,
       "too large for PNG"},
      {"a point past the range of numbers", kFrame + "line 0,0 @1e308,0 @1e308,0 \r\n", {}, 1,
       "road.scr:2: line: '@1e308,0' gives a point beyond the range of numbers"},
  };
  TempFolder work;
  std::string last;
  for (const HostileCase& c : cases) {
    // For an empty script this refers to `last` itself, and the assignment below then leaves it
    // unchanged.
    const std::string& script = c.script.empty() ? last : c.script;
    last = script;
    // Several cases share a description, so the first argument is needed to tell them apart.
    SCOPED_TRACE(std::string(c.what) + (c.arguments.empty() ? "" : " " + c.arguments[0]));
    writeFile((work.path / "road.scr").string(), script);
    ProgramOptions options = inFolder(work.path);
    options.program = PREVIEW_EXE;
    options.arguments = {"road.scr"};
    options.arguments.insert(options.arguments.end(), c.arguments.begin(), c.arguments.end());
    // About three times the script and 200 MB, as the preview promises, and a minute on a
    // busy machine for what takes it a few seconds at most.
    options.memoryLimit = 3 * script.size() + (rlim_t{200} << 20);
    const auto start = std::chrono::steady_clock::now();
    const RunResult result = runProgram("", options, std::chrono::seconds(60));
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The time bound is the limit given to runProgram; the measured seconds are only printed on
    // failure.
    EXPECT_FALSE(result.timedOut) << seconds << " s";
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.status, c.status) << result.errors;
    // Reports go to standard output and refusals to standard error, so both are searched and a
    // case need not say which.
    EXPECT_NE((result.output + result.errors).find(c.message), std::string::npos)
        << result.output << result.errors;
  }
}

TEST(HostileScripts, HugeNumbersAreWrittenInFullAndNothingIsInfinite) {
  TempFolder work;
  // Doubling 1e308 already gives infinity, so adding a margin or taking a width carelessly would
  // show up in the files.
  writeFile((work.path / "road.scr").string(),
            kFrame + "line 10,10 1e308,10 \r\ncircle 100,100 1e300\r\nzoom a\r\n");
  for (const char* format : {"--dxf", "--svg"}) {
    const RunResult result =
        runCommand("'" PREVIEW_EXE "' road.scr " + std::string(format), inFolder(work.path));
    ASSERT_EQ(result.status, 0) << result.errors;
    const std::string written = readFile((work.path / (format[2] == 'd' ? "road.dxf" : "road.svg")).string());
    // The double nearest 1e308 is not exactly that power of ten, so writing out its exact digits
    // would not match; the shortest digits padded with zeros do.
    EXPECT_NE(written.find("1" + std::string(308, '0')), std::string::npos) << format;
    EXPECT_NE(written.find("1" + std::string(300, '0')), std::string::npos) << format;
    // The whole file is searched, so a text or layer name containing these letters would fail too.
    EXPECT_EQ(written.find("inf"), std::string::npos) << format;
    EXPECT_EQ(written.find("nan"), std::string::npos) << format;
  }
  // The SVG's view stays round the frame: it reaches no farther than its size beyond it.
  const std::string svg = readFile((work.path / "road.svg").string());
  // The view reaches 430 beyond the frame on every side: width 420 + 2 * 430 = 1280, height 297 +
  // 2 * 430 = 1157. SVG's y grows downwards, so the top at 297 + 430 = 727 is written as -727.
  EXPECT_NE(svg.find("viewBox=\"-430 -727 1280 1157\""), std::string::npos)
      << svg.substr(0, 400);

  // Reading /dev/zero never reaches an end, so the refusal must not wait for the whole script.
  const RunResult zero = runCommand("'" PREVIEW_EXE "' /dev/zero out.svg", inFolder(work.path));
  EXPECT_EQ(zero.status, 1);
  EXPECT_EQ(zero.errors, "lsection-preview: /dev/zero: is a device, not a script\n");
}

}  // namespace
