// PDF pages and PNG pictures of a drawing's sheets, drawn with cairo.
#pragma once

#include <string>

#include "preview/drawing.h"
#include "preview/stroke_font.h"

// How the pages are drawn: the part of the drawing each page shows, its background,
// the stroke font of the texts (a sans-serif font when there is none) and, for PNG,
// the pixels per millimetre.
struct PageOptions {
  bool darkBackground = false;
  const StrokeFont* font = nullptr;
  double pixelsPerMm = 4;
};

// A PDF with one page per box, in their order, each exactly the box's size in
// millimetres, so that it prints at true scale. Layer colours, line types, polyline
// widths and texts are drawn as in the SVG. A file that cannot be written is a
// PreviewError.
void writePdf(const std::string& path, const Drawing& drawing, const std::vector<Box>& pages,
              const PageOptions& options);

// A PNG picture of one box of the drawing.
void writePng(const std::string& path, const Drawing& drawing, const Box& page,
              const PageOptions& options);
