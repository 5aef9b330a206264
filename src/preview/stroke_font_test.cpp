// Tests of the stroke font reader: spacing, glyph widths, copied glyphs, arcs, folders.
#include "preview/stroke_font.h"

#include <gtest/gtest.h>

#include <cmath>

#include "preview/preview_error.h"

namespace {

TEST(StrokeFont, ReadsSpacingStrokesCopiesAndArcs) {
  const StrokeFont font = parseStrokeFont(
      "# LetterSpacing:     2.5\n# WordSpacing: 7\n\n[0048] H\n0,0;0,9\n6,0;6,9\n0,4.5;6,4.5\n\n"
      "[00c4] X\nC0048\n2,10;7,11\n\n[006F] o\n0,2;4,2,A1\n");
  EXPECT_EQ(font.letterSpacing, 2.5);
  EXPECT_EQ(font.wordSpacing, 7);
  const Glyph& h = font.glyphs.at(U'H');
  ASSERT_EQ(h.strokes.size(), 3u);
  EXPECT_EQ(h.strokes[2][1].x, 6);
  EXPECT_EQ(h.strokes[2][1].y, 4.5);
  EXPECT_EQ(h.width, 6);
  // A copy takes the strokes of H and adds its own; its width is the wider of both.
  const Glyph& a = font.glyphs.at(0xC4);
  EXPECT_EQ(a.strokes.size(), 4u);
  EXPECT_EQ(a.width, 7);
  // Bulge 1 is a half circle turning counterclockwise from (0,2) to (4,2): round the
  // centre (2,2) through (2,0).
  const std::vector<Point>& arc = font.glyphs.at(U'o').strokes[0];
  ASSERT_GT(arc.size(), 4u);
  EXPECT_EQ(arc.back().x, 4);
  double lowest = 2;
  for (const Point& p : arc) {
    EXPECT_NEAR(std::hypot(p.x - 2, p.y - 2), 2, 1e-9);
    lowest = std::min(lowest, p.y);
  }
  EXPECT_NEAR(lowest, 0, 1e-9);
}

TEST(StrokeFont, UnreadableLinesNameTheirLine) {
  const struct {
    const char* text;
    int line;
  } cases[] = {
      {"[0041] A\n0,0;1\n", 2},
      {"[0041] A\n0,0;x,1\n", 2},
      {"0,0;1,1\n", 1},
      {"[0041] A\n\nC0042\n", 3},
      {"[0041] A\n1,1,A1;2,2\n", 2},
  };
  for (const auto& c : cases) {
    try {
      parseStrokeFont(c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const PreviewError& error) {
      EXPECT_EQ(error.line, c.line) << c.text;
    }
  }
}

TEST(StrokeFont, FirstFolderHoldingTheFontWins) {
  const std::string fixture = PREVIEW_DATA "/font";
  const std::optional<StrokeFont> font = loadRomans({"/nonexistent-folder", fixture});
  ASSERT_TRUE(font);
  EXPECT_EQ(font->glyphs.count(U'H'), 1u);
  EXPECT_FALSE(loadRomans({"/nonexistent-folder", PREVIEW_DATA}));
}

}  // namespace
