// PDF pages and PNG pictures of a drawing's sheets, drawn with cairo.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "preview/drawing.h"
#include "preview/preview_files.h"
#include "preview/stroke_font.h"

// How the pages are drawn: the part of the drawing each page shows, its background,
// the stroke font of the texts (a sans-serif font when there is none) and, for PNG,
// the pixels per millimetre. Texts in the stroke font are shown through a font made of
// its glyphs, each glyph defined once (in the PDF a Type 3 font for each height,
// rotation and glyph form, holding the glyphs drawn with it, so that the texts can be
// searched and copied); `textsAsStrokes` draws each text as a path of its own strokes
// instead, as a picture to compare the glyphs with, and strokes every other shape on
// its own.
struct PageOptions {
  bool darkBackground = false;
  const StrokeFont* font = nullptr;
  double pixelsPerMm = 4;
  bool textsAsStrokes = false;
};

// The largest side of a PDF page, 14400 points (200 inches) as PDF readers take them,
// in millimetres.
constexpr double kLargestPdfPage = 14400 * 25.4 / 72;

// The most pixels of a PNG picture: 40 million, 160 MB while it is drawn.
constexpr double kMostPixels = 40e6;

// A PDF written page by page, each page exactly its box's size in millimetres, so that
// it prints at true scale. Layer colours, line types, polyline widths and texts are
// drawn as in the SVG; each page's shapes are cut to a box round it (cutBox) before
// their paths are built, and a shape of more than 10000 dashes is drawn solid. A page
// larger than kLargestPdfPage, or a sink that cannot be written, is a PreviewError, at
// the latest from finish.
class PdfWriter {
 public:
  PdfWriter(ByteSink& sink, const PageOptions& options);
  ~PdfWriter();
  PdfWriter(const PdfWriter&) = delete;
  PdfWriter& operator=(const PdfWriter&) = delete;

  // A page showing the box of the drawing's shapes.
  void addPage(const Drawing& drawing, const Box& page);
  // Writes the rest of the file to the sink.
  void finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// A PDF with one page per box, in their order, the pages checked before any is drawn.
void writePdf(ByteSink& sink, const Drawing& drawing, const std::vector<Box>& pages,
              const PageOptions& options);

// A PNG picture of one box of the drawing, drawn as the PDF's pages are. A picture of
// more than 32767 pixels a side or kMostPixels in all is a PreviewError.
void writePng(ByteSink& sink, const Drawing& drawing, const Box& page,
              const PageOptions& options);
