// Tests of the SVG writer: layer groups, colours, y upwards, dashes, widths and texts.
#include "preview/svg_writer.h"

#include <gtest/gtest.h>

#include "preview/interpreter.h"

namespace {

// Interprets the script and writes its picture with no view, bounds, sheet or stroke font set, so
// the whole drawing is shown and its texts come out as SVG text elements instead of glyph uses.
std::string svgOf(const std::string& script, bool dark = false) {
  SvgOptions options;
  options.darkBackground = dark;
  return svgText(interpretScript(script), options);
}

// Looks for an exact run of characters, so the order of attributes, the spacing and the number
// format of an expected part all count.
bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(SvgWriter, OneGroupPerLayerInItsColour) {
  const std::string script =
      "layer n ground s ground c 7  \r\nlayer n 5 s 5 c 5  \r\nlayer n a+b s a+b c 6  \r\n";
  const std::string light = svgOf(script);
  // The script never makes layer 0, yet the layer has its own group.
  EXPECT_TRUE(contains(light,
                       "<g id=\"layer-0\" inkscape:groupmode=\"layer\" inkscape:label=\"0\" "
                       "stroke=\"#000000\""));
  EXPECT_TRUE(contains(light,
                       "id=\"layer-ground\" inkscape:groupmode=\"layer\" "
                       "inkscape:label=\"ground\" stroke=\"#000000\""));
  EXPECT_TRUE(contains(light,
                       "id=\"layer-5\" inkscape:groupmode=\"layer\" inkscape:label=\"5\" "
                       "stroke=\"#0000ff\""));
  // The id takes an underscore for the plus sign, while the label keeps the layer's name as
  // written.
  EXPECT_TRUE(contains(light,
                       "id=\"layer-a_b\" inkscape:groupmode=\"layer\" "
                       "inkscape:label=\"a+b\" stroke=\"#ff00ff\""));
  EXPECT_TRUE(contains(light, "fill=\"#ffffff\"/>"));  // the background
  const std::string dark = svgOf(script, true);
  EXPECT_TRUE(contains(dark, "inkscape:label=\"ground\" stroke=\"#ffffff\""));
  EXPECT_TRUE(contains(dark, "fill=\"#000000\"/>"));
}

TEST(SvgWriter, YUpwardsAndTheWholeDrawingInView) {
  // Width 670 + 50 + 20 = 740 and height 1370 + 50 + 20 = 1440; the top edge, 1370 + 10, becomes
  // -1380.
  const std::string svg = svgOf("limits -50,-50\r\n670,1370\r\nline 20,10 @590<0 \r\n");
  // The limits and 10 mm for the texts around them; y counts downwards in SVG.
  EXPECT_TRUE(contains(svg, "width=\"740mm\" height=\"1440mm\" viewBox=\"-60 -1380 740 1440\""));
  EXPECT_TRUE(contains(svg, "<line x1=\"20\" y1=\"-10\" x2=\"610\" y2=\"-10\"/>"));
}

TEST(SvgWriter, WidePolylinesAndCircles) {
  // The first pline draws nothing but leaves its width of 2 in force for the second, so the order
  // of the commands matters.
  const std::string svg = svgOf(
      "pline 0,0 w 2  \r\npline 20,10 @590<0 @310<90 \r\n"
      "pline 0,0 w 0 2 10,0 \r\ncircle 585,295 15\r\n");
  // The relative points add up: 20 + 590 = 610 across, then 10 + 310 = 320 up, written as -320.
  EXPECT_TRUE(contains(svg,
                       "<path d=\"M20 -10 L610 -10 L610 -320\" stroke-width=\"2\" "
                       "stroke-linecap=\"butt\" stroke-linejoin=\"miter\"/>"));
  // A tapered segment is a filled outline from no width to 2.
  EXPECT_TRUE(contains(svg, "<polygon points=\"0,0 10,-1 10,1 0,0\""));
  EXPECT_TRUE(contains(svg, "<circle cx=\"585\" cy=\"-295\" r=\"15\"/>"));
}

struct DashCase {
  // Positive lengths are dashes, negative ones gaps and 0 a dot.
  std::vector<double> pattern;
  double ltscale;
  const char* dashes;
};

TEST(SvgWriter, DashArraysFromLineTypePatterns) {
  // An SVG dash array begins with a dash, so a leading gap needs a dash of 0 before it. The
  // closing 0 keeps the count even: SVG repeats an odd list, which would swap dashes and gaps on
  // the second pass.
  const DashCase cases[] = {
      {{.5, -.25}, 4, "2 1"},                       // DASHED
      {{0, -.25}, 2, "0 0.5"},                      // DOT: a dot is a dash of 0
      {{.5, -.25, 0, -.25}, 1, "0.5 0.25 0 0.25"},  // DASHDOT
      {{1.25, -.25, .25, -.25, .25, -.25}, 1, "1.25 0.25 0.25 0.25 0.25 0.25"},  // PHANTOM
      {{-1, 2}, 1, "0 1 2 0"},  // a pattern that starts with a gap
      {{}, 5, ""},
  };
  for (const DashCase& c : cases) {
    EXPECT_EQ(dashArray(c.pattern, c.ltscale), c.dashes) << c.dashes;
  }
  // The last LTSCALE scales every line, also those drawn before it.
  const std::string svg =
      svgOf("linetype load acad  set dashed \r\nline 0,0 10,0 \r\nltscale 5.333333\r\n");
  // The dash is 0.5 * 5.333333 and the gap 0.25 * 5.333333.
  EXPECT_TRUE(contains(svg,
                       "<line x1=\"0\" y1=\"0\" x2=\"10\" y2=\"0\" "
                       "stroke-dasharray=\"2.6666665 1.33333325\"/>"));
}

struct TextCase {
  const char* script;  // after style B of height 2.5 and width factor .8
  const char* element;
};

// The turn is negated because y counts downwards. The y attribute lowers the baseline from the
// text's point: half the height, 1.25, for middle and all of it, 2.5, for top.
TEST(SvgWriter, TextsAtTheirJustificationRotationAndWidth) {
  // Font size 2.5 / 0.72: capitals 2.5 mm high.
  const TextCase cases[] = {
      {"text j mc 40,25 90 STATION\r\n",
       "<text transform=\"translate(40 -25) rotate(-90) scale(0.8 1)\" y=\"1.25\" "
       "font-size=\"3.47222222\" text-anchor=\"middle\""},
      {"text j mr 90,39.33333 90     0.0\r\n",
       "<text transform=\"translate(90 -39.33333) rotate(-90) scale(0.8 1)\" y=\"1.25\" "
       "font-size=\"3.47222222\" text-anchor=\"end\""},
      {"text j ml 347,202.0833 90 N12\r\n",
       "<text transform=\"translate(347 -202.0833) rotate(-90) scale(0.8 1)\" y=\"1.25\" "
       "font-size=\"3.47222222\" text-anchor=\"start\""},
      {"text j r 66,141 0\r\n100\r\n",
       "<text transform=\"translate(66 -141) scale(0.8 1)\" font-size=\"3.47222222\" "
       "text-anchor=\"end\""},
      {"text j tl 1,2 20 A\r\n",
       "<text transform=\"translate(1 -2) rotate(-20) scale(0.8 1)\" y=\"2.5\""},
  };
  for (const TextCase& c : cases) {
    // The style fixes the height, so each text command goes from its point straight to the
    // rotation.
    const std::string svg = svgOf(std::string("style B romans 2.5 .8   \r\n\r\n") + c.script);
    EXPECT_TRUE(contains(svg, c.element)) << c.script << svg;
  }
  // Of the five blanks after the rotation the first ends it, and the other four belong to the
  // text.
  const std::string svg = svgOf("style B romans 2.5 .8   \r\n\r\ntext j mr 90,39 90     0.0\r\n");
  EXPECT_TRUE(contains(svg, "xml:space=\"preserve\">    0.0</text>"));
}

TEST(SvgWriter, TextsEscapedAndReadInThePcCharacterSet) {
  EXPECT_EQ(xmlText("A&B <1> \"x\""), "A&amp;B &lt;1&gt; &quot;x&quot;");
  // The literal is split because a hex escape takes in every hex digit that follows, and the E
  // would be read as one.
  EXPECT_EQ(xmlText("STRA\xE1"
                    "E M\x81HLE"),
            "STRA&#xDF;E M&#xFC;HLE");
  // XML 1.0 does not allow control character 1 even as a reference, so the replacement character
  // stands in for it.
  EXPECT_EQ(xmlText("\xF8 \x01"), "&#xB0; &#xFFFD;");
}

}  // namespace
