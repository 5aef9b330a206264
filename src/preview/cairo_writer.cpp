// Draws a drawing's sheets onto cairo surfaces: PDF pages and PNG pictures.
#include "preview/cairo_writer.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>
#include <numbers>

#include "preview/colours.h"
#include "preview/linetypes.h"
#include "preview/pc_charset.h"
#include "preview/preview_error.h"
#include "preview/svg_writer.h"
#include "preview/text_layout.h"

namespace {

void setColour(cairo_t* cr, Rgb colour) {
  cairo_set_source_rgb(cr, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0);
}

void setDashes(cairo_t* cr, const Drawing& drawing, const Shape& shape) {
  const LinetypeDef* def = findLinetype(effectiveLinetype(drawing, shape));
  if (def == nullptr || def->pattern.empty()) {
    cairo_set_dash(cr, nullptr, 0, 0);
    return;
  }
  std::vector<double> turns;  // dash, gap, dash, gap, ... as in the SVG
  for (double element : def->pattern) {
    const bool dash = element >= 0;
    if (dash != (turns.size() % 2 == 0)) turns.push_back(0);
    turns.push_back(std::fabs(element) * drawing.ltscale);
  }
  if (turns.size() % 2 == 1) turns.push_back(0);
  cairo_set_dash(cr, turns.data(), static_cast<int>(turns.size()), 0);
}

void strokeAt(cairo_t* cr, double width) {
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void drawPolyline(cairo_t* cr, const PolylineShape& polyline) {
  const std::vector<PolylineVertex>& v = polyline.vertices;
  bool uniform = true;
  for (std::size_t i = 0; i + 1 < v.size(); ++i) {
    uniform = uniform && v[i].startWidth == v[0].startWidth && v[i].endWidth == v[0].startWidth;
  }
  if (uniform) {
    cairo_move_to(cr, v[0].at.x, v[0].at.y);
    for (std::size_t i = 1; i < v.size(); ++i) cairo_line_to(cr, v[i].at.x, v[i].at.y);
    const bool wide = v[0].startWidth > 0;
    cairo_set_line_cap(cr, wide ? CAIRO_LINE_CAP_BUTT : CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, wide ? CAIRO_LINE_JOIN_MITER : CAIRO_LINE_JOIN_ROUND);
    strokeAt(cr, wide ? v[0].startWidth : kHairline);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    return;
  }
  for (std::size_t i = 0; i + 1 < v.size(); ++i) {
    const Point a = v[i].at, b = v[i + 1].at;
    if (v[i].startWidth == v[i].endWidth) {
      cairo_move_to(cr, a.x, a.y);
      cairo_line_to(cr, b.x, b.y);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
      strokeAt(cr, v[i].startWidth > 0 ? v[i].startWidth : kHairline);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      continue;
    }
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    if (length == 0) continue;
    const double nx = -(b.y - a.y) / length, ny = (b.x - a.x) / length;
    const double ha = v[i].startWidth / 2, hb = v[i].endWidth / 2;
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

void drawText(cairo_t* cr, const TextShape& text, const StrokeFont* font) {
  if (font == nullptr) {
    drawSansText(cr, text);
    return;
  }
  const TextLayout layout = layoutText(text, font);
  for (const std::vector<Point>& stroke : layout.strokes) {
    cairo_move_to(cr, stroke[0].x, stroke[0].y);
    for (std::size_t i = 1; i < stroke.size(); ++i) cairo_line_to(cr, stroke[i].x, stroke[i].y);
    if (stroke.size() == 1) cairo_line_to(cr, stroke[0].x, stroke[0].y);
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
  for (const Layer& layer : drawing.layers) {
    setColour(cr, colourOf(layer.colour, options.darkBackground));
    for (const Shape& shape : drawing.shapes) {
      if (!sameName(shape.layer, layer.name)) continue;
      const Box box = shapeBox(shape);
      // Shapes far off the page are left out; a text's point may lie off its page.
      const double reach = std::holds_alternative<TextShape>(shape.geometry) ? 300 : 1;
      if (!box.empty && (box.maxX < page.minX - reach || box.minX > page.maxX + reach ||
                         box.maxY < page.minY - reach || box.minY > page.maxY + reach)) {
        continue;
      }
      if (std::holds_alternative<TextShape>(shape.geometry)) {
        cairo_set_dash(cr, nullptr, 0, 0);
      } else {
        setDashes(cr, drawing, shape);
      }
      if (const auto* line = std::get_if<LineShape>(&shape.geometry)) {
        cairo_move_to(cr, line->from.x, line->from.y);
        cairo_line_to(cr, line->to.x, line->to.y);
        strokeAt(cr, kHairline);
      } else if (const auto* polyline = std::get_if<PolylineShape>(&shape.geometry)) {
        drawPolyline(cr, *polyline);
      } else if (const auto* circle = std::get_if<CircleShape>(&shape.geometry)) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, circle->centre.x, circle->centre.y, circle->radius, 0, 2 * std::numbers::pi);
        strokeAt(cr, kHairline);
      } else if (const auto* text = std::get_if<TextShape>(&shape.geometry)) {
        drawText(cr, *text, options.font);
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

}  // namespace

void writePdf(const std::string& path, const Drawing& drawing, const std::vector<Box>& pages,
              const PageOptions& options) {
  constexpr double kPointsPerMm = 72 / 25.4;
  cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), 595, 842);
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
  check(drawn, "PDF");
  check(written, "PDF");
}

void writePng(const std::string& path, const Drawing& drawing, const Box& page,
              const PageOptions& options) {
  const double width = std::max(1.0, std::round((page.maxX - page.minX) * options.pixelsPerMm));
  const double height = std::max(1.0, std::round((page.maxY - page.minY) * options.pixelsPerMm));
  // Cairo's pictures are at most 32767 pixels a side.
  if (width > 32767 || height > 32767) {
    throw PreviewError{"a picture of " + std::to_string(std::lround(width)) + " by " +
                           std::to_string(std::lround(height)) +
                           " pixels is too large for PNG: give --sheet",
                       0};
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(width), static_cast<int>(height));
  cairo_t* cr = cairo_create(surface);
  drawPage(cr, drawing, page, options.pixelsPerMm, options);
  const cairo_status_t drawn = cairo_status(cr);
  cairo_destroy(cr);
  const cairo_status_t written =
      drawn == CAIRO_STATUS_SUCCESS ? cairo_surface_write_to_png(surface, path.c_str()) : drawn;
  cairo_surface_destroy(surface);
  check(written, "PNG");
}
