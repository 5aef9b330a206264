// Tests of text layout: justification, rotation, width factor, blanks and extents.
#include "preview/text_layout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// H is 6 wide, and letters are 3 apart: "HH" at capital height 9 is 6 + 3 + 6 = 15 long.
StrokeFont testFont() {
  return parseStrokeFont("# LetterSpacing: 3\n# WordSpacing: 6.75\n[0048] H\n0,0;0,9\n6,0;6,9\n");
}

Box boxOf(const TextLayout& layout) {
  Box box;
  for (const Point& p : layout.outline) addPoint(box, p);
  return box;
}

struct LayoutCase {
  Justification justification;
  double rotation;
  double widthFactor;
  const char* text;
  Box expected;
};

TEST(TextLayout, PlacedAsTheCadProgramPlacesIt) {
  using J = Justification;
  const LayoutCase cases[] = {
      {J::Left, 0, 1, "HH", {100, 50, 115, 59}},
      {J::Center, 0, 1, "HH", {92.5, 50, 107.5, 59}},
      {J::Right, 0, 1, "HH", {85, 50, 100, 59}},
      {J::Middle, 0, 1, "HH", {92.5, 45.5, 107.5, 54.5}},
      {J::MiddleCenter, 0, 1, "HH", {92.5, 45.5, 107.5, 54.5}},
      {J::TopLeft, 0, 1, "HH", {100, 41, 115, 50}},
      {J::BottomRight, 0, 1, "HH", {85, 53, 100, 62}},
      // Turned a quarter: the text runs upwards and ends at its point.
      {J::MiddleRight, 90, 1, "HH", {95.5, 35, 104.5, 50}},
      {J::MiddleLeft, 180, 1, "HH", {85, 45.5, 100, 54.5}},
      {J::Right, 0, 0.5, "HH", {92.5, 50, 100, 59}},
      // Leading blanks move the glyphs; trailing blanks do not count in the width.
      {J::Right, 0, 1, "  HH  ", {85, 50, 100, 59}},
      {J::Left, 0, 1, " HH", {106.75, 50, 121.75, 59}},
      {J::Left, 0, 1, "H", {100, 50, 106, 59}},
  };
  const StrokeFont font = testFont();
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(std::string("'") + c.text + "' rotated " + std::to_string(c.rotation));
    TextShape text;
    text.at = {100, 50};
    text.height = 9;
    text.justification = c.justification;
    text.rotation = c.rotation;
    text.widthFactor = c.widthFactor;
    text.text = c.text;
    const TextLayout layout = layoutText(text, &font);
    const Box box = boxOf(layout);
    EXPECT_NEAR(box.minX, c.expected.minX, 1e-9);
    EXPECT_NEAR(box.minY, c.expected.minY, 1e-9);
    EXPECT_NEAR(box.maxX, c.expected.maxX, 1e-9);
    EXPECT_NEAR(box.maxY, c.expected.maxY, 1e-9);
    // The strokes fill that box.
    Box ink;
    for (const auto& stroke : layout.strokes) {
      for (const Point& p : stroke) addPoint(ink, p);
    }
    EXPECT_NEAR(ink.minX, box.minX, 1e-9);
    EXPECT_NEAR(ink.maxY, box.maxY, 1e-9);
  }
}

TEST(TextLayout, HeightScalesGlyphsAndBlanksAndUnknownCharactersHaveWidth) {
  const StrokeFont font = testFont();
  TextShape text;
  text.height = 2.5;
  text.text = "H H?";
  const TextLayout layout = layoutText(text, &font);
  // At 2.5 / 9 a unit: H 6, gap 3, blank 6.75, H 6, gap 3, and ? (no glyph) two thirds
  // of the capital height, 6.
  EXPECT_NEAR(layout.length, (6 + 3 + 6.75 + 6 + 3 + 6) * 2.5 / 9, 1e-9);
  EXPECT_NEAR(layout.depth, 2.5, 1e-9);
  text.text = "   ";
  EXPECT_TRUE(layoutText(text, &font).blank);
}

}  // namespace
