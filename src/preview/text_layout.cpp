// Laying out a text in the stroke font, as the CAD program places it.
#include "preview/text_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "preview/svg_writer.h"

namespace {

// Text units to drawing units: along and across the text before the justification's
// shift, then the oblique slant, the width factor, the mirrors, the turn and the point.
struct Placement {
  Point at;
  double cosine = 1;
  double sine = 0;
  double slant = 0;
  double along = 1;   // width factor, negative for a backwards text
  double across = 1;  // negative for an upside-down text
  double shiftX = 0;
  double shiftY = 0;

  Point place(double u, double v) const {
    u += shiftX;
    v += shiftY;
    u += v * slant;
    u *= along;
    v *= across;
    return {at.x + u * cosine - v * sine, at.y + u * sine + v * cosine};
  }
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

GlyphForm glyphForm(const TextShape& text) {
  return {text.height, text.widthFactor, text.obliqueAngle, text.backwards, text.upsideDown};
}

Point formPoint(const GlyphForm& form, Point q) {
  const double scale = form.height / kFontCapHeight;
  const double slant = std::tan(form.obliqueAngle * std::numbers::pi / 180);
  const double along = form.widthFactor * (form.backwards ? -1 : 1);
  const double across = form.upsideDown ? -1 : 1;
  return {(q.x * scale + q.y * scale * slant) * along, q.y * scale * across};
}

TextLayout layoutText(const TextShape& text, const StrokeFont* font, LayoutDetail detail) {
  using J = Justification;
  const J j = text.justification;
  const double scale = text.height / kFontCapHeight;
  TextLayout layout;
  // Each glyph's left edge along the text in drawing units, before the width factor,
  // stands in its origin's x until the placement below is known.
  double pen = 0;
  double width = 0;  // start to the right of the last glyph
  double inkLeft = -1;
  bool inked = false;  // a glyph with strokes was placed
  double minY = 0, maxY = 0;
  for (char c : text.text) {
    if (isBlank(c)) {
      pen += (font != nullptr ? font->wordSpacing * scale : 0.6 * text.height / kCapHeight);
      continue;
    }
    double glyphWidth = 0;
    if (font != nullptr) {
      const unsigned char byte = static_cast<unsigned char>(c);
      const Glyph* glyph = pcGlyph(*font, byte);
      glyphWidth = (glyph != nullptr ? glyph->width : kFontCapHeight * 2 / 3) * scale;
      if (glyph != nullptr && !glyph->strokes.empty()) {
        minY = inked ? std::min(minY, glyph->bottom * scale) : glyph->bottom * scale;
        maxY = inked ? std::max(maxY, glyph->top * scale) : glyph->top * scale;
        inked = true;
      }
      if (detail != LayoutDetail::Outline) layout.glyphs.push_back({byte, glyph, {pen, 0}});
    } else {
      glyphWidth = 0.6 * text.height / kCapHeight;
    }
    if (inkLeft < 0) inkLeft = pen;
    width = pen + glyphWidth;
    pen += glyphWidth + (font != nullptr ? font->letterSpacing * scale : 0);
  }

  Placement p;
  p.at = text.at;
  // Exact on multiples of 90 degrees; a text upright or turned a quarter, as most are,
  // is placed without a sine.
  if (text.rotation == 0) {
    p.cosine = 1, p.sine = 0;
  } else if (text.rotation == 90) {
    p.cosine = 0, p.sine = 1;
  } else {
    const double radians = text.rotation * std::numbers::pi / 180;
    p.cosine = std::cos(radians);
    p.sine = std::sin(radians);
    for (int quarter = 0; quarter < 4; ++quarter) {
      if (std::fabs(std::remainder(text.rotation - 90.0 * quarter, 360)) < 1e-12) {
        const double c[] = {1, 0, -1, 0};
        p.cosine = c[quarter];
        p.sine = c[(quarter + 3) % 4];
      }
    }
  }
  p.slant = std::tan(text.obliqueAngle * std::numbers::pi / 180);
  p.along = text.widthFactor * (text.backwards ? -1 : 1);
  p.across = text.upsideDown ? -1 : 1;
  if (j == J::Center || j == J::Middle || j == J::TopCenter || j == J::MiddleCenter ||
      j == J::BottomCenter) {
    p.shiftX = -width / 2;
  } else if (j == J::Right || j == J::TopRight || j == J::MiddleRight || j == J::BottomRight) {
    p.shiftX = -width;
  }
  if (j == J::TopLeft || j == J::TopCenter || j == J::TopRight) p.shiftY = -text.height;
  if (j == J::Middle || j == J::MiddleLeft || j == J::MiddleCenter || j == J::MiddleRight) {
    p.shiftY = -text.height / 2;
  }
  if (j == J::BottomLeft || j == J::BottomCenter || j == J::BottomRight) {
    p.shiftY = text.height / 3;
  }
  layout.cosine = p.cosine;
  layout.sine = p.sine;

  if (inkLeft < 0) {
    layout.outline.fill(text.at);
    return layout;
  }
  layout.blank = false;
  if (font == nullptr) maxY = text.height;  // the box of a font-less text: baseline to capitals
  for (PlacedGlyph& glyph : layout.glyphs) {
    const double left = glyph.origin.x;
    if (detail == LayoutDetail::Strokes && glyph.glyph != nullptr) {
      for (const std::vector<Point>& stroke : glyph.glyph->strokes) {
        std::vector<Point> out;
        out.reserve(stroke.size());
        for (const Point& q : stroke) out.push_back(p.place(left + q.x * scale, q.y * scale));
        layout.strokes.push_back(std::move(out));
      }
    }
    glyph.origin = {(left + p.shiftX + p.shiftY * p.slant) * p.along, p.shiftY * p.across};
  }
  const double left = inkLeft;
  layout.outline = {p.place(left, minY), p.place(width, minY), p.place(width, maxY),
                    p.place(left, maxY)};
  layout.length = (width - left) * std::fabs(text.widthFactor);
  layout.depth = maxY - minY;
  return layout;
}
