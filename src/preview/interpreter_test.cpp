// Tests of the interpreter: the shapes of each command shape, prompt counts and errors.
#include "preview/interpreter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "preview/preview_error.h"

namespace {

std::string num(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", value);
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

std::string at(Point p) { return num(p.x) + "," + num(p.y); }

const char* justificationName(Justification j) {
  static const char* const names[] = {"l",  "c",  "r",  "m",  "tl", "tc", "tr",
                                      "ml", "mc", "mr", "bl", "bc", "br"};
  return names[static_cast<int>(j)];
}

// A shape as one line: "layer[/linetype] kind points and properties".
std::string describe(const Shape& shape) {
  std::string head = shape.layer + (shape.linetype == "BYLAYER" ? "" : "/" + shape.linetype) + " ";
  if (const auto* line = std::get_if<LineShape>(&shape.geometry)) {
    return head + "line " + at(line->from) + " " + at(line->to);
  }
  if (const auto* polyline = std::get_if<PolylineShape>(&shape.geometry)) {
    std::string text = head + "pline";
    for (const PolylineVertex& v : polyline->vertices) {
      text += std::string(" ").append(at(v.at)) + " w" + num(v.startWidth) +
              (v.endWidth == v.startWidth ? std::string()
                                          : std::string("-").append(num(v.endWidth)));
    }
    return text;
  }
  if (const auto* circle = std::get_if<CircleShape>(&shape.geometry)) {
    return head + "circle " + at(circle->centre) + " r" + num(circle->radius);
  }
  const TextShape& text = std::get<TextShape>(shape.geometry);
  return head + "text " + justificationName(text.justification) + " " + at(text.at) + " h" +
         num(text.height) + " w" + num(text.widthFactor) + " rot" + num(text.rotation) + " " +
         text.style + " '" + text.text + "'";
}

std::vector<std::string> shapesOf(const std::string& script) {
  std::vector<std::string> shapes;
  for (const Shape& shape : interpretScript(script).shapes) shapes.push_back(describe(shape));
  return shapes;
}


struct ShapeCase {
  const char* script;
  std::vector<std::string> shapes;
};

TEST(Interpreter, CommandShapesOfTheScriptGiveTheirShapes) {
  const ShapeCase cases[] = {
      // Corner ticks and table lines: a polar point ended by a blank, the LINE by the line end.
      {"line -2,0 @4<0 \r\n", {"0 line -2,0 2,0"}},
      {"line 0,-2 @4<90 \r\n", {"0 line 0,-2 0,2"}},
      {"line 68.5,129.8 @9.6<270 \r\n", {"0 line 68.5,129.8 68.5,120.2"}},
      {"line 90,120 @-1.5<90 \r\n", {"0 line 90,120 90,118.5"}},
      // The ground line: many absolute points on one line.
      {"line 90,144 110,145.6 130,147.3 \r\n",
       {"0 line 90,144 110,145.6", "0 line 110,145.6 130,147.3"}},
      {"line 1,2 @3,4 \r\n", {"0 line 1,2 4,6"}},
      // The chords and links: the second point after the sign position, then an empty line.
      {"line 589.1422,195 560.8578,195\r\n\r\n", {"0 line 589.1422,195 560.8578,195"}},
      // The remark leader: 30 up, then 35 at 20 degrees; the empty line ends it.
      {"line 90,262 @30<90 @35<20\r\n\r\n",
       {"0 line 90,262 90,292", "0 line 90,292 122.8892,303.9707"}},
      // The frame: a one-point polyline sets the width of the next.
      {"pline 0,0 w 2  \r\npline 20,10 @590<0 @310<90 @590<180 @310<270 \r\n",
       {"0 pline 20,10 w2 610,10 w2 610,320 w2 20,320 w2 20,10 w2"}},
      {"pline 0,0 5,0 \r\n", {"0 pline 0,0 w0 5,0 w0"}},
      {"pline 0,0 w 1 3 5,0 10,0 \r\n", {"0 pline 0,0 w1-3 5,0 w3 10,0 w3"}},
      {"circle 585,295 15\r\n", {"0 circle 585,295 r15"}},
      {"circle 350,95 5\r\ncircle 1,1 d 4\r\n", {"0 circle 350,95 r5", "0 circle 1,1 r2"}},
      // Level numbers: style A in three lines, the text on the line after the rotation.
      {"style A romans\r\n2 .8   \r\n\r\ntext j r 66,141 0\r\n100\r\n",
       {"0 text r 66,141 h2 w0.8 rot0 A '100'"}},
      // Style B in one line and an empty one; the sheet number.
      {"style B romans 5 1   \r\n\r\ntext j mc 585,305 0 1\r\n",
       {"0 text mc 585,305 h5 w1 rot0 B '1'"}},
      // A font with a big font: one line, the width left at its default.
      {"style ghs romans,ghs 5    \r\ntext j mc 585,295 0 EXAMPLE ROAD KM 0+000\r\n",
       {"0 text mc 585,295 h5 w1 rot0 ghs 'EXAMPLE ROAD KM 0+000'"}},
      {"style ghs romans,ghs 2.5 .8   \r\ntext j mc 40,25 90 STATION\r\n",
       {"0 text mc 40,25 h2.5 w0.8 rot90 ghs 'STATION'"}},
      {"style B romans 2.5 1   \r\n\r\ntext j ml 347,202.0833 90 N12+120.00\r\n"
       "style ghs romans,ghs 2.5    \r\ntext j mc 366,240.99 20 PIPE CULVERT\r\n",
       {"0 text ml 347,202.0833 h2.5 w1 rot90 B 'N12+120.00'",
        "0 text mc 366,240.99 h2.5 w1 rot20 ghs 'PIPE CULVERT'"}},
      // Station texts keep their leading blanks; slope labels keep both.
      {"style B romans 2.5 .8   \r\n\r\ntext j mr 90,39.33333 90     0.0\r\n"
       "text j mc 100,50 0  1 \r\n",
       {"0 text mr 90,39.3333 h2.5 w0.8 rot90 B '    0.0'",
        "0 text mc 100,50 h2.5 w0.8 rot0 B ' 1 '"}},
      // An empty text draws nothing.
      {"style B romans 5 1   \r\n\r\ntext j mc 585,285 0 \r\n", {}},
      // A style of no height asks for the height of each text.
      {"text j c 1,2 3 45 abc\r\n", {"0 text c 1,2 h3 w1 rot45 STANDARD 'abc'"}},
      // Layers and line types: later shapes take the current ones.
      {"layer n 5 s 5 c 5  \r\nlinetype load acad  set dashed \r\nline 1,1 @2<0 \r\n"
       "layer s 0 \r\ncircle 2,2 1\r\n",
       {"5/DASHED line 1,1 3,1", "0/DASHED circle 2,2 r1"}},
      {"LINE 1,1 2,2 \r\n", {"0 line 1,1 2,2"}},
      {"limits -50,-50\r\n670,1370\r\nzoom a\r\nltscale 5.333333\r\n", {}},
  };
  for (const ShapeCase& c : cases) {
    EXPECT_EQ(shapesOf(c.script), c.shapes) << c.script;
  }
}

TEST(Interpreter, LayerLinesMakeSetAndColourLayers) {
  const Drawing drawing = interpretScript(
      "layer n ground s ground c 7  \r\n"
      "layer n cross s cross c 4  \r\n"
      "layer n remark s remark c 4  \r\n"
      "layer n remark s remark c 4  \r\n"  // again: nothing new
      "layer s ground \r\n"
      "layer c 2 cross \r\n"
      "line 0,0 1,1 \r\n");
  ASSERT_EQ(drawing.layers.size(), 4u);
  const std::pair<const char*, int> expected[] = {
      {"0", 7}, {"ground", 7}, {"cross", 2}, {"remark", 4}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(drawing.layers[i].name, expected[i].first);
    EXPECT_EQ(drawing.layers[i].colour, expected[i].second) << expected[i].first;
    EXPECT_EQ(drawing.layers[i].linetype, "CONTINUOUS");
  }
  ASSERT_EQ(drawing.shapes.size(), 1u);
  EXPECT_EQ(drawing.shapes[0].layer, "ground");
}

TEST(Interpreter, KeepsLimitsLtscaleAndTheLineTypesSet) {
  const Drawing drawing = interpretScript(
      "limits -50,-50\r\n670,1370\r\nzoom a\r\n"
      "linetype load acad  set dashed \r\n"
      "linetype load acad  set continuous \r\n"
      "linetype load acad  set dashed \r\n"
      "linetype load acad  set phantomx2 \r\n"
      "ltscale 5.333333\r\nzoom a\r\n");
  ASSERT_TRUE(drawing.limits.has_value());
  EXPECT_EQ(at(drawing.limits->lower), "-50,-50");
  EXPECT_EQ(at(drawing.limits->upper), "670,1370");
  EXPECT_DOUBLE_EQ(drawing.ltscale, 5.333333);
  EXPECT_EQ(drawing.linetypes, (std::vector<std::string>{"DASHED", "CONTINUOUS", "PHANTOMX2"}));
}

TEST(Interpreter, ReadsEveryNumberToTheNearestDouble) {
  // The short forms take a quicker road than from_chars; both must land on the double
  // the compiler makes of the same text.
  const std::pair<const char*, double> cases[] = {
      {"0.1", 0.1},
      {".6666667", .6666667},
      {"65390", 65390},
      {"-2", -2},
      {"+.5", .5},
      {"1.", 1.},
      {"419.6667", 419.6667},
      {"123456.789012345", 123456.789012345},   // 15 digits
      {"9007199254740993", 9007199254740993.0},  // 16 digits: past the exact integers
      {"0.30000000000000004", 0.30000000000000004},
      {"2.5e-3", 2.5e-3},
      {"0.000000000000000000000000001", 1e-27},
  };
  for (const auto& [text, value] : cases) {
    const Drawing drawing = interpretScript("circle 0," + std::string(text) + " 1\r\n");
    ASSERT_EQ(drawing.shapes.size(), 1u) << text;
    EXPECT_EQ(std::get<CircleShape>(drawing.shapes[0].geometry).centre.y, value) << text;
  }
  const Drawing negativeZero = interpretScript("circle -0,-0.0 1\r\n");
  EXPECT_TRUE(std::signbit(std::get<CircleShape>(negativeZero.shapes[0].geometry).centre.y));
}

struct ErrorCase {
  const char* script;
  int line;
  const char* message;
};

TEST(Interpreter, ReportsWhatItCannotPlaceWithItsLine) {
  const ErrorCase cases[] = {
      {"circle 1,1 5\r\nfrobnicate 1\r\n", 2, "unknown command 'frobnicate'"},
      // A negative second x would join the first point's y.
      {"line 5,195-3,195\r\n\r\n", 1, "line: cannot read '5,195-3,195' as a point"},
      {"line 0,0 12345678901234567.5.3,1 \r\n", 1, "line: cannot read '12345678901234567.5.3,1'"},
      {"circle 0,1e 1\r\n", 1, "circle: cannot read '0,1e' as a point"},
      {"zoom a\r\n\r\n", 2, "an empty answer at the command prompt would repeat the last command"},
      {"layer n a s a c 7   \r\n", 1, "an empty answer at the command prompt"},
      {"layer s box \r\n", 1, "layer: there is no layer 'box'"},
      {"layer n a s a c 0  \r\n", 1, "layer: '0' is not a colour number from 1 to 255"},
      {"layer f a \r\n", 1, "layer: 'f' is not an option the preview knows"},
      {"text j q 1,1 0 x\r\n", 1, "text: 'q' is not a justification the preview knows"},
      {"linetype load acad  set wavy \r\n", 1, "linetype: acad.lin has no line type 'wavy'"},
      {"zoom w 0,0 1,1\r\n", 1, "zoom: 'w' is not a zoom the preview knows"},
      {"ltscale x\r\n", 1, "ltscale: cannot read 'x' as a scale"},
      // Style B without its empty line: the next command answers the vertical question.
      {"style B romans 2.5 1   \r\nline 1,1 2,2 \r\n", 2, "style: 'line' is neither yes nor no"},
      // A big font gets no vertical question: an empty line after it meets the command prompt.
      {"style ghs romans,ghs 5    \r\n\r\n", 2, "an empty answer at the command prompt"},
  };
  for (const ErrorCase& c : cases) {
    try {
      interpretScript(c.script);
      ADD_FAILURE() << "no error for " << c.script;
    } catch (const PreviewError& error) {
      EXPECT_EQ(error.line, c.line) << c.script;
      EXPECT_EQ(error.message.find(c.message), 0u) << c.script << " gave: " << error.message;
    }
  }
}

// Numbers and sizes a hostile script gives, refused with the line they stand on before
// anything is drawn from them; the quick reading of a line leaves them to its command.
TEST(Interpreter, RefusesResultsBeyondTheRangeOfNumbersAndOverlongAnswers) {
  const std::string style = "style S romans 2.5 1 0 n n n\r\n";
  const std::string longText(4001, 'A');
  const struct {
    std::string script;
    int line;
    std::string message;
  } cases[] = {
      {"line 0,0 @1e308,0 @1e308,0 \r\n", 1,
       "line: '@1e308,0' gives a point beyond the range of numbers"},
      {"LINE 0,0 @1e308<0 @1e308<0 \r\n", 1,
       "line: '@1e308<0' gives a point beyond the range of numbers"},
      {"circle 0,0 1e308\r\n", 1, "circle: this takes the drawing beyond the range of numbers"},
      {"circle 1e308,0 1\r\ncircle -1e308,0 1\r\n", 2,
       "circle: this takes the drawing beyond the range of numbers"},
      {"limits -1e308,0 1e308,1\r\n", 1,
       "limits: this takes the drawing beyond the range of numbers"},
      {"pline 0,0 w 1e308  1,1 \r\n", 1,
       "pline: this takes the drawing beyond the range of numbers"},
      {"text 0,0 1e308 0 ABC\r\n", 1, "text: this takes the drawing beyond the range of numbers"},
      {style + "text j ml 0,0 0 x\r\nstyle T romans 1e306 1e3 0 n n n\r\ntext j ml 0,0 0 ABC\r\n",
       4, "text: this takes the drawing beyond the range of numbers"},
      {"ltscale 1e307\r\n", 1,
       "ltscale: the line type scale '1e307' takes the dashes beyond the range of numbers"},
      {"text 0,0 2.5 0 " + longText + "\r\n", 1,
       "text: a text of 4001 characters is longer than the 4000 the preview draws"},
      {style + "text j ml 0,0 0 " + longText + "\r\n", 2,
       "text: a text of 4001 characters is longer than the 4000 the preview draws"},
      {"layer m " + std::string(256, 'a') + " \r\n", 1,
       "layer: a layer name of 256 characters is longer than the 255 the CAD program takes"},
      {"style " + std::string(256, 'S') + " romans 2.5 1 0 n n n\r\n", 1,
       "style: a style name of 256 characters is longer than the 255 the CAD program takes"},
      // An answer is quoted by its first 80 characters.
      {"line 0,0 " + std::string(100, 'x') + " \r\n", 1,
       "line: cannot read '" + std::string(80, 'x') + "...' (100 characters) as a point"},
  };
  for (const auto& c : cases) {
    try {
      interpretScript(c.script);
      ADD_FAILURE() << "no error for " << c.script.substr(0, 60);
    } catch (const PreviewError& error) {
      EXPECT_EQ(error.line, c.line) << c.script.substr(0, 60);
      EXPECT_EQ(error.message, c.message) << c.script.substr(0, 60);
    }
  }
  // The largest that still fit: drawn.
  EXPECT_EQ(interpretScript("circle 100,100 1e300\r\ntext 0,0 2.5 0 " + std::string(4000, 'A') +
                            "\r\n")
                .shapes.size(),
            2u);
}

// What a script draws, or where it stops: the shapes, how it ends, or its error.
std::string outcomeOf(const std::string& script, Reading reading = Reading::kQuick) {
  try {
    const Drawing drawing = interpretScript(script, nullptr, reading);
    std::string text;
    for (const Shape& shape : drawing.shapes) text += describe(shape) + "\n";
    if (drawing.incomplete) {
      text += "ends at " + std::to_string(drawing.incomplete->lastLine) +
              (drawing.incomplete->insideCommand ? " inside " : " after ") +
              drawing.incomplete->command + " of " +
              std::to_string(drawing.incomplete->commandLine);
    }
    return text;
  } catch (const PreviewError& error) {
    return std::to_string(error.line) + ": " + error.message;
  }
}

// The quick reading of the commonest lines draws what their commands draw:
// lines it takes, and lines it must leave to the command because they read
// otherwise there, each read both ways.
TEST(Interpreter, LinesReadQuicklyDrawAsTheirCommandsDraw) {
  const std::string prelude =
      "layer n a s a c 1  \r\nstyle B romans 2.5 .8   \r\n\r\nline 7,7 8,8 \r\n";
  const char* const cases[] = {
      "layer s a \r\nline 1,1 @2<90 \r\nlayer s 0 \r\nline 1,1 @2<0 \r\nzoom a\r\n",
      "layer s A \r\nline 1,1 2,2 \r\n",  // names compare without case
      "layer s nosuch \r\n",
      "layer s a  \r\n",  // the second blank ends the command, the line end repeats it
      "layer s a \nline 1,1 2,2 \rline 3,3 4,4 \r\n",
      "layer s a ",
      "line 90,144 110,145.6 130,147.3 \r\n",
      "line 1,1 @2<30 \r\nline @1,1 @1<90 @-2,0.5 \r\ntext j ml @0,1 0 x\r\n",
      "line 1,1 2,2  \r\n",
      "line 1,1 2,2\r\n\r\n",
      "line 1,1 2,2 ",
      "line 1,1 2,2",
      "line 1,1 2,x \r\n",
      "line 1,1 2,2x \r\n",
      "line 1,1 @2<3<4 \r\n",
      "line 1,1 @2,3<4 \r\n",
      "line 1<1 2,2 \r\n",
      "line 1e2,5 @1.5E1<180 +.5,-0 \r\n",
      "line 1,1 \r\nline @1,1 2,2 \r\n",
      "line  1,1 2,2 \r\n",
      "text j mr 325,369.3333 90  206.94\r\ntext j mc 1,2 0 A \"B\", C \r\n",
      "text j mr 1,1 90 \r\nline @1,0 @1<0 \r\n",
      "text j mr 1,1 90",
      "text j mr 1,1 90 ",
      "text j mr 1,1 90 abc",
      "text j mr 1,1 90\r\nabc\r\n",
      "text j mr 1,1 90 \r\n",
      "text j q 1,1 0 x\r\n",
      "text j mr 1,1  abc\r\ntext j mr 1,1 45 abc\r\ntext j mr 1,1  abc\r\n",
      "text j mr 1,1 9O x\r\n",
      "text j mr 1,1x 0 x\r\n",
      "text j middle 1,1 0 x\r\ntext j  1,1 0 x\r\n",
      "style S romans 0 1   \r\n\r\ntext j c 1,2 3 45 abc\r\n",
      "LAYER s a \r\nLINE 1,1 2,2 \r\nTEXT J MR 1,2 90 abc\r\n",
      "line 1e400,2 3,4 \r\n",
      "text j ml 1,2 90 ends without a line end",
  };
  for (const char* c : cases) {
    const std::string script = prelude + c;
    EXPECT_EQ(outcomeOf(script), outcomeOf(script, Reading::kByCommand)) << c;
  }
}

struct EndCase {
  const char* script;
  std::optional<ScriptEnd> end;
  std::size_t shapes;
};

TEST(Interpreter, ScriptNotEndingWithZoomAllIsIncompleteAndDrawnAsFarAsItGoes) {
  const EndCase cases[] = {
      {"line 1,1 2,2 \r\nzoom a\r\n", std::nullopt, 1},
      {"zoom a\r\nline 1,1 2,2 \r\n", ScriptEnd{2, false, "line", 2}, 1},
      {"line 1,1 2,2 \r\nzoom e\r\n", ScriptEnd{2, false, "zoom", 2}, 1},
      {"", ScriptEnd{0, false, "", 0}, 0},
      // Cut inside a command: the segments it finished stand.
      {"circle 1,1 5\r\nline 1,1 2,2 3,3", ScriptEnd{2, true, "line", 2}, 3},
      {"style A romans\r\n2 .8   \r\n\r\ntext j r 66,141 0\r\n", ScriptEnd{4, true, "text", 4}, 0},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.script);
    const Drawing drawing = interpretScript(c.script);
    EXPECT_EQ(drawing.shapes.size(), c.shapes);
    ASSERT_EQ(drawing.incomplete.has_value(), c.end.has_value());
    if (!c.end) continue;
    EXPECT_EQ(drawing.incomplete->lastLine, c.end->lastLine);
    EXPECT_EQ(drawing.incomplete->insideCommand, c.end->insideCommand);
    EXPECT_EQ(drawing.incomplete->command, c.end->command);
    EXPECT_EQ(drawing.incomplete->commandLine, c.end->commandLine);
  }
}

struct CutCase {
  const char* endsAfter;  // the script is cut off right after the first occurrence of this
  ScriptEnd end;
  std::size_t shapes;
};

TEST(Interpreter, ScriptCutOffInsideALineIsDrawnBeforeTheCut) {
  const std::string script =
      "layer n a s a c 3  \r\n"
      "style B romans 2.5 .8   \r\n"
      "\r\n"
      "line 1,1 @.6666667<90 4,4 \r\n"
      "text j mr 5,5 90 206.94\r\n"
      "zoom a\r\n";
  const CutCase cases[] = {
      {"@.66", ScriptEnd{4, true, "line", 4}, 0},          // inside a point
      {"<90 4,", ScriptEnd{4, true, "line", 4}, 1},         // inside its second number
      {"2.5 .", ScriptEnd{2, true, "style", 2}, 0},         // inside a number
      {"3  \r\nsty", ScriptEnd{2, false, "layer", 1}, 0},  // inside a command word
      {"text j mr 5,", ScriptEnd{5, true, "text", 5}, 2},
      {"206.9", ScriptEnd{5, false, "text", 5}, 3},  // inside a text: drawn as far as it goes
  };
  for (const CutCase& c : cases) {
    const std::size_t at = script.find(c.endsAfter);
    ASSERT_NE(at, std::string::npos) << c.endsAfter;
    const std::string cut = script.substr(0, at + std::strlen(c.endsAfter));
    SCOPED_TRACE(cut);
    const Drawing drawing = interpretScript(cut);
    EXPECT_EQ(drawing.shapes.size(), c.shapes);
    ASSERT_TRUE(drawing.incomplete.has_value());
    EXPECT_EQ(drawing.incomplete->lastLine, c.end.lastLine);
    EXPECT_EQ(drawing.incomplete->insideCommand, c.end.insideCommand);
    EXPECT_EQ(drawing.incomplete->command, c.end.command);
    EXPECT_EQ(drawing.incomplete->commandLine, c.end.commandLine);
  }
  // Cut off after a zoom a, inside the next command word: incomplete too.
  const Drawing afterZoom = interpretScript(script + "li");
  ASSERT_TRUE(afterZoom.incomplete.has_value());
  EXPECT_EQ(afterZoom.incomplete->lastLine, 7);
  EXPECT_EQ(afterZoom.incomplete->command, "zoom");
  // The same answers on complete lines, and one on the cut line before its last
  // answer, stay errors.
  for (const char* tail : {"line 1,1 @.66 \r\n", "sty\r\n", "text j mr 5,5 - x\r\n",
                           "line 1,1 2,x 3"}) {
    try {
      interpretScript(script + tail);
      ADD_FAILURE() << "no error for " << tail;
    } catch (const PreviewError& error) {
      EXPECT_EQ(error.line, 7) << tail;
    }
  }
}

}  // namespace
