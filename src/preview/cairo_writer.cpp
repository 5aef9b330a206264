// Draws a drawing's sheets onto cairo surfaces: PDF pages and PNG pictures.
#include "preview/cairo_writer.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>

#include "preview/colours.h"
#include "preview/linetypes.h"
#include "preview/pc_charset.h"
#include "preview/preview_error.h"
#include "preview/shape_cut.h"
#include "preview/svg_writer.h"
#include "preview/text_layout.h"

namespace {

void setColour(cairo_t* cr, Rgb colour) {
  cairo_set_source_rgb(cr, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0);
}

// The most dashes of one shape drawn as dashes; a shape with more is drawn solid, so
// that a tiny line type scale cannot make a picture's work endless.
constexpr double kMostDashes = 10000;

// Sets the dashes of the shape's line type for a path `length` long.
void setDashes(cairo_t* cr, const Drawing& drawing, const Shape& shape, const Layer& layer,
               double length) {
  const LinetypeDef* def = findLinetype(effectiveLinetype(shape, &layer));
  std::vector<double> turns;  // dash, gap, dash, gap, ... as in the SVG
  double period = 0;
  if (def != nullptr) {
    for (double element : def->pattern) {
      const bool dash = element >= 0;
      if (dash != (turns.size() % 2 == 0)) turns.push_back(0);
      turns.push_back(std::fabs(element) * drawing.ltscale);
      period += turns.back();
    }
  }
  if (turns.empty() || !(length / period <= kMostDashes)) {
    cairo_set_dash(cr, nullptr, 0, 0);
    return;
  }
  if (turns.size() % 2 == 1) turns.push_back(0);
  cairo_set_dash(cr, turns.data(), static_cast<int>(turns.size()), 0);
}

void strokeAt(cairo_t* cr, double width) {
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// Adds the parts of a run of points that lie in the box to the path, and gives their
// length.
double addRun(cairo_t* cr, const std::vector<Point>& points, const Box& box) {
  double length = 0;
  bool joined = false;  // the path's current point is the run's previous point
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const Point a = points[i], b = points[i + 1];
    const auto part = clipSegment(a, b, box);
    if (!part) {
      joined = false;
      continue;
    }
    const Point from = pointAlong(a, b, part->first), to = pointAlong(a, b, part->second);
    if (!joined || part->first > 0) cairo_move_to(cr, from.x, from.y);
    cairo_line_to(cr, to.x, to.y);
    length += std::hypot(to.x - from.x, to.y - from.y);
    joined = part->second >= 1;
  }
  return length;
}

// A polyline cut to the box, its widths at most `widest`.
void drawPolyline(cairo_t* cr, const Drawing& drawing, const Shape& shape, const Layer& layer,
                  const Box& box, double widest) {
  const std::vector<PolylineVertex>& v = std::get<PolylineShape>(shape.geometry).vertices;
  bool uniform = true;
  for (std::size_t i = 0; i + 1 < v.size(); ++i) {
    uniform = uniform && v[i].startWidth == v[0].startWidth && v[i].endWidth == v[0].startWidth;
  }
  if (uniform) {
    std::vector<Point> points;
    for (const PolylineVertex& vertex : v) points.push_back(vertex.at);
    const double length = addRun(cr, points, box);
    const bool wide = v[0].startWidth > 0;
    setDashes(cr, drawing, shape, layer, length);
    cairo_set_line_cap(cr, wide ? CAIRO_LINE_CAP_BUTT : CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, wide ? CAIRO_LINE_JOIN_MITER : CAIRO_LINE_JOIN_ROUND);
    strokeAt(cr, wide ? std::min(v[0].startWidth, widest) : kHairline);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    return;
  }
  for (std::size_t i = 0; i + 1 < v.size(); ++i) {
    const auto part = clipSegment(v[i].at, v[i + 1].at, box);
    if (!part) continue;
    const Point a = pointAlong(v[i].at, v[i + 1].at, part->first);
    const Point b = pointAlong(v[i].at, v[i + 1].at, part->second);
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    if (v[i].startWidth == v[i].endWidth) {
      cairo_move_to(cr, a.x, a.y);
      cairo_line_to(cr, b.x, b.y);
      setDashes(cr, drawing, shape, layer, length);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
      strokeAt(cr, v[i].startWidth > 0 ? std::min(v[i].startWidth, widest) : kHairline);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      continue;
    }
    if (length == 0) continue;
    const double nx = -(b.y - a.y) / length, ny = (b.x - a.x) / length;
    const double taper = v[i].endWidth - v[i].startWidth;
    const double ha = std::min(v[i].startWidth + taper * part->first, widest) / 2;
    const double hb = std::min(v[i].startWidth + taper * part->second, widest) / 2;
    cairo_move_to(cr, a.x + nx * ha, a.y + ny * ha);
    cairo_line_to(cr, b.x + nx * hb, b.y + ny * hb);
    cairo_line_to(cr, b.x - nx * hb, b.y - ny * hb);
    cairo_line_to(cr, a.x - nx * ha, a.y - ny * ha);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
}

// A text without the stroke font, in a sans-serif font whose capitals are its height.
void drawSansText(cairo_t* cr, const TextShape& text) {
  using J = Justification;
  const J j = text.justification;
  std::string utf8;
  for (char c : text.text) {
    const char32_t u = pcCharacter(static_cast<unsigned char>(c));
    if (u < 0x80) {
      utf8 += static_cast<char>(u);
    } else if (u < 0x800) {
      utf8 += static_cast<char>(0xC0 | (u >> 6));
      utf8 += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      utf8 += static_cast<char>(0xE0 | (u >> 12));
      utf8 += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  cairo_save(cr);
  cairo_translate(cr, text.at.x, text.at.y);
  cairo_rotate(cr, text.rotation * std::numbers::pi / 180);
  cairo_scale(cr, text.widthFactor * (text.backwards ? -1 : 1), text.upsideDown ? 1 : -1);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, text.height / kCapHeight);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, utf8.c_str(), &extents);
  double x = 0, y = 0;  // in the text's own units, y downwards
  if (j == J::Center || j == J::Middle || j == J::TopCenter || j == J::MiddleCenter ||
      j == J::BottomCenter) {
    x = -extents.x_advance / 2;
  } else if (j == J::Right || j == J::TopRight || j == J::MiddleRight || j == J::BottomRight) {
    x = -extents.x_advance;
  }
  if (j == J::TopLeft || j == J::TopCenter || j == J::TopRight) y = text.height;
  if (j == J::Middle || j == J::MiddleLeft || j == J::MiddleCenter || j == J::MiddleRight) {
    y = text.height / 2;
  }
  if (j == J::BottomLeft || j == J::BottomCenter || j == J::BottomRight) y = -text.height / 3;
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, utf8.c_str());
  cairo_restore(cr);
}

// A text cut to the box. Without the stroke font a text higher than the box is left
// out: its glyphs cannot be cut.
void drawText(cairo_t* cr, const TextShape& text, const StrokeFont* font, const Box& box) {
  if (font == nullptr) {
    if (text.height <= std::min(box.maxX - box.minX, box.maxY - box.minY)) drawSansText(cr, text);
    return;
  }
  const TextLayout layout = layoutText(text, font);
  Box outline;
  for (const Point& corner : layout.outline) addPoint(outline, corner);
  const bool whole = holds(box, outline);
  for (const std::vector<Point>& stroke : layout.strokes) {
    if (stroke.size() == 1) {
      const Point dot = stroke[0];
      if (dot.x < box.minX || dot.x > box.maxX || dot.y < box.minY || dot.y > box.maxY) continue;
      cairo_move_to(cr, dot.x, dot.y);
      cairo_line_to(cr, dot.x, dot.y);
    } else if (whole) {
      cairo_move_to(cr, stroke[0].x, stroke[0].y);
      for (std::size_t i = 1; i < stroke.size(); ++i) cairo_line_to(cr, stroke[i].x, stroke[i].y);
    } else {
      addRun(cr, stroke, box);
    }
  }
  strokeAt(cr, kHairline);
}

// Draws the page's part of the drawing in millimetres, `unit` device units to one.
void drawPage(cairo_t* cr, const Drawing& drawing, const Box& page, double unit,
              const PageOptions& options) {
  cairo_save(cr);
  cairo_scale(cr, unit, unit);
  setColour(cr, options.darkBackground ? Rgb{0, 0, 0} : Rgb{255, 255, 255});
  cairo_paint(cr);
  // y upwards as in the drawing.
  cairo_translate(cr, -page.minX, page.maxY);
  cairo_scale(cr, 1, -1);
  cairo_rectangle(cr, page.minX, page.minY, page.maxX - page.minX, page.maxY - page.minY);
  cairo_clip(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Every path is cut to a box round the page, and no stroke is wider than its margin.
  const Box cut = cutBox(page);
  const double widest = std::max(page.maxX - page.minX, page.maxY - page.minY);
  // Chords of circles that are cut lie within a tenth of a device unit of the circle.
  const double tolerance = 0.1 / unit;
  const std::vector<std::vector<std::size_t>> byLayer = shapesByLayer(drawing);
  for (std::size_t l = 0; l < drawing.layers.size(); ++l) {
    const Layer& layer = drawing.layers[l];
    setColour(cr, colourOf(layer.colour, options.darkBackground));
    for (const std::size_t i : byLayer[l]) {
      const Shape& shape = drawing.shapes[i];
      const Box box = shapeBox(shape);
      // Shapes far off the page are left out; a text's point may lie off its page.
      const double reach = std::holds_alternative<TextShape>(shape.geometry) ? 300 : 1;
      if (!box.empty && (box.maxX < page.minX - reach || box.minX > page.maxX + reach ||
                         box.maxY < page.minY - reach || box.minY > page.maxY + reach)) {
        continue;
      }
      if (const auto* line = std::get_if<LineShape>(&shape.geometry)) {
        const double length = addRun(cr, {line->from, line->to}, cut);
        setDashes(cr, drawing, shape, layer, length);
        strokeAt(cr, kHairline);
      } else if (std::holds_alternative<PolylineShape>(shape.geometry)) {
        drawPolyline(cr, drawing, shape, layer, cut, widest);
      } else if (const auto* circle = std::get_if<CircleShape>(&shape.geometry)) {
        double length = 2 * std::numbers::pi * circle->radius;
        if (holds(cut, box)) {
          cairo_new_sub_path(cr);
          cairo_arc(cr, circle->centre.x, circle->centre.y, circle->radius, 0,
                    2 * std::numbers::pi);
        } else {
          length = 0;
          for (const std::vector<Point>& arc : circleArcsIn(*circle, cut, tolerance)) {
            length += addRun(cr, arc, cut);
          }
        }
        setDashes(cr, drawing, shape, layer, length);
        strokeAt(cr, kHairline);
      } else if (const auto* text = std::get_if<TextShape>(&shape.geometry)) {
        cairo_set_dash(cr, nullptr, 0, 0);
        drawText(cr, *text, options.font, cut);
      }
    }
  }
  cairo_restore(cr);
}

void check(cairo_status_t status, const char* what) {
  if (status != CAIRO_STATUS_SUCCESS) {
    throw PreviewError{std::string("cannot write the ") + what + ": " +
                           cairo_status_to_string(status),
                       0};
  }
}

// Cairo's writes to a sink: the first error the sink gives is kept, to be thrown once
// cairo is done, and cairo is told the write failed.
struct SinkWriter {
  ByteSink* sink = nullptr;
  std::optional<PreviewError> error;

  static cairo_status_t write(void* closure, const unsigned char* data, unsigned int length) {
    SinkWriter& writer = *static_cast<SinkWriter*>(closure);
    if (writer.error) return CAIRO_STATUS_WRITE_ERROR;
    try {
      writer.sink->write({reinterpret_cast<const char*>(data), length});
    } catch (const PreviewError& error) {
      writer.error = error;
      return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
  }
  void rethrow() const {
    if (error) throw *error;
  }
};

std::string wholeNumber(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", value);
  return text;
}

}  // namespace

void writePdf(ByteSink& sink, const Drawing& drawing, const std::vector<Box>& pages,
              const PageOptions& options) {
  constexpr double kPointsPerMm = 72 / 25.4;
  for (const Box& page : pages) {
    const double width = page.maxX - page.minX, height = page.maxY - page.minY;
    if (width > kLargestPdfPage || height > kLargestPdfPage) {
      throw PreviewError{"a page of " + wholeNumber(width) + " by " + wholeNumber(height) +
                             " mm is larger than a PDF page can be (" +
                             wholeNumber(kLargestPdfPage) + " mm a side)",
                         0};
    }
  }
  SinkWriter writer{&sink, std::nullopt};
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(SinkWriter::write, &writer, 595, 842);
  cairo_t* cr = cairo_create(surface);
  for (const Box& page : pages) {
    cairo_pdf_surface_set_size(surface, (page.maxX - page.minX) * kPointsPerMm,
                               (page.maxY - page.minY) * kPointsPerMm);
    drawPage(cr, drawing, page, kPointsPerMm, options);
    cairo_show_page(cr);
  }
  const cairo_status_t drawn = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const cairo_status_t written = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  writer.rethrow();
  check(drawn, "PDF");
  check(written, "PDF");
}

void writePng(ByteSink& sink, const Drawing& drawing, const Box& page,
              const PageOptions& options) {
  const double width = std::max(1.0, std::round((page.maxX - page.minX) * options.pixelsPerMm));
  const double height = std::max(1.0, std::round((page.maxY - page.minY) * options.pixelsPerMm));
  // Cairo's pictures are at most 32767 pixels a side; the preview's at most kMostPixels.
  if (!(width <= 32767 && height <= 32767 && width * height <= kMostPixels)) {
    throw PreviewError{"a picture of " + wholeNumber(width) + " by " + wholeNumber(height) +
                           " pixels is too large for PNG (at most 32767 a side and " +
                           std::to_string(static_cast<long>(kMostPixels / 1e6)) +
                           " million in all): give --sheet",
                       0};
  }
  cairo_surface_t* surface = cairo_image_surface_create(
      CAIRO_FORMAT_RGB24, static_cast<int>(width), static_cast<int>(height));
  cairo_t* cr = cairo_create(surface);
  drawPage(cr, drawing, page, options.pixelsPerMm, options);
  const cairo_status_t drawn = cairo_status(cr);
  cairo_destroy(cr);
  SinkWriter writer{&sink, std::nullopt};
  const cairo_status_t written =
      drawn == CAIRO_STATUS_SUCCESS ? cairo_surface_write_to_png_stream(surface, SinkWriter::write,
                                                                        &writer)
                                    : drawn;
  cairo_surface_destroy(surface);
  writer.rethrow();
  check(written, "PNG");
}
