// Draws a drawing's sheets onto cairo surfaces: PDF pages and PNG pictures.
#include "preview/cairo_writer.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <optional>
#include <tuple>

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

// The line type a shape of the layer is drawn with along a path `length` long: none,
// for a solid line, when it has no dashes or would have too many.
const LinetypeDef* dashesOf(const Drawing& drawing, const Shape& shape, const Layer& layer,
                            double length) {
  const LinetypeDef* def = findLinetype(effectiveLinetype(shape, &layer));
  double period = 0;
  if (def != nullptr) {
    for (double element : def->pattern) period += std::fabs(element) * drawing.ltscale;
  }
  if (def == nullptr || def->pattern.empty() || !(length / period <= kMostDashes)) return nullptr;
  return def;
}

void setDashes(cairo_t* cr, const Drawing& drawing, const LinetypeDef* def) {
  if (def == nullptr) {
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

// Sets the dashes of the shape's line type for a path `length` long.
void setDashes(cairo_t* cr, const Drawing& drawing, const Shape& shape, const Layer& layer,
               double length) {
  setDashes(cr, drawing, dashesOf(drawing, shape, layer, length));
}

void strokeAt(cairo_t* cr, double width) {
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// The parts of a run of points that lie in the box, each a run of its own, and their
// length.
double clippedRuns(const std::vector<Point>& points, const Box& box,
                   std::vector<std::vector<Point>>& runs) {
  double length = 0;
  bool joined = false;  // the last run ends at the run's previous point
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const Point a = points[i], b = points[i + 1];
    const auto part = clipSegment(a, b, box);
    if (!part) {
      joined = false;
      continue;
    }
    const Point from = pointAlong(a, b, part->first), to = pointAlong(a, b, part->second);
    if (!joined || part->first > 0) runs.push_back({from});
    runs.back().push_back(to);
    length += std::hypot(to.x - from.x, to.y - from.y);
    joined = part->second >= 1;
  }
  return length;
}

void addRuns(cairo_t* cr, const std::vector<std::vector<Point>>& runs) {
  for (const std::vector<Point>& run : runs) {
    cairo_move_to(cr, run[0].x, run[0].y);
    for (std::size_t i = 1; i < run.size(); ++i) cairo_line_to(cr, run[i].x, run[i].y);
  }
}

// Adds the parts of a run of points that lie in the box to the path, and gives their
// length.
double addRun(cairo_t* cr, const std::vector<Point>& points, const Box& box) {
  std::vector<std::vector<Point>> runs;
  const double length = clippedRuns(points, box, runs);
  addRuns(cr, runs);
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

// The UTF-8 bytes of a character.
void appendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

// A text without the stroke font, in a sans-serif font whose capitals are its height.
void drawSansText(cairo_t* cr, const TextShape& text) {
  using J = Justification;
  const J j = text.justification;
  std::string utf8;
  for (char c : text.text) appendUtf8(utf8, pcCharacter(static_cast<unsigned char>(c)));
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

// A text as a path of its strokes, cut to the box. Without the stroke font a text higher
// than the box is left out: its glyphs cannot be cut.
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

// The stroke font as cairo user fonts: one font face for each form of the glyphs but
// their height, which the font's size gives with the text's turn. A glyph's index is
// the byte of the PC character set it draws; it is drawn in font space, where the
// capitals are 1 high, and stroked a hairline wide at the font's size. Font space has
// y upwards, as the page has: cairo turns it over in the PDF's Type 3 fonts, which
// readers of the text (pdftotext) then take for upright glyphs at every turn.
class GlyphFaces {
 public:
  explicit GlyphFaces(const StrokeFont* font) : font_(font) {}
  GlyphFaces(const GlyphFaces&) = delete;
  GlyphFaces& operator=(const GlyphFaces&) = delete;
  ~GlyphFaces() {
    for (auto& [form, face] : faces_) cairo_font_face_destroy(face);
  }

  // The face of a form; its height is left out.
  cairo_font_face_t* face(GlyphForm form) {
    form.height = 1;
    auto found = faces_.find(form);
    if (found != faces_.end()) return found->second;
    cairo_font_face_t* face = cairo_user_font_face_create();
    cairo_user_font_face_set_render_glyph_func(face, renderGlyph);
    cairo_font_face_set_user_data(face, &kFormKey, new FaceForm{font_, form},
                                  [](void* data) { delete static_cast<FaceForm*>(data); });
    faces_.emplace(form, face);
    return face;
  }

 private:
  struct FaceForm {
    const StrokeFont* font;
    GlyphForm form;
  };
  static inline const cairo_user_data_key_t kFormKey{};

  static cairo_status_t renderGlyph(cairo_scaled_font_t* scaledFont, unsigned long index,
                                    cairo_t* cr, cairo_text_extents_t* extents) {
    const auto* face = static_cast<const FaceForm*>(
        cairo_font_face_get_user_data(cairo_scaled_font_get_font_face(scaledFont), &kFormKey));
    const Glyph* glyph = pcGlyph(*face->font, static_cast<unsigned char>(index));
    if (glyph != nullptr) {
      for (const std::vector<Point>& stroke : glyph->strokes) {
        for (std::size_t i = 0; i < stroke.size(); ++i) {
          const Point p = formPoint(face->form, stroke[i]);
          if (i == 0) {
            cairo_move_to(cr, p.x, p.y);
          } else {
            cairo_line_to(cr, p.x, p.y);
          }
        }
        if (stroke.size() == 1) {
          const Point p = formPoint(face->form, stroke[0]);
          cairo_line_to(cr, p.x, p.y);
        }
      }
    }
    cairo_matrix_t size;
    cairo_scaled_font_get_font_matrix(scaledFont, &size);
    cairo_set_line_width(cr, kHairline / std::hypot(size.xx, size.yx));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // The advance to the next glyph's place, which text readers take for the glyph's
    // width when they look for the gaps between words.
    const double width = glyph != nullptr ? glyph->width : kFontCapHeight * 2 / 3;
    extents->x_advance = std::fabs((width + face->font->letterSpacing) / kFontCapHeight *
                                   face->form.widthFactor);
    return CAIRO_STATUS_SUCCESS;
  }

  const StrokeFont* font_;
  std::map<GlyphForm, cairo_font_face_t*> faces_;
};

// The texts of a layer that one scaled font shows, gathered to be shown in one call:
// their glyphs at their places and the characters each glyph stands for.
struct TextRun {
  cairo_font_face_t* face = nullptr;
  cairo_matrix_t matrix{};
  std::vector<cairo_glyph_t> glyphs;
  std::string utf8;
  std::vector<cairo_text_cluster_t> clusters;
};

// The runs of one layer by scaled font: the form of the glyphs and the turn.
using TextRuns = std::map<std::tuple<GlyphForm, double, double>, TextRun>;

void addToRun(TextRuns& runs, GlyphFaces& faces, const TextShape& text, const TextLayout& layout) {
  const GlyphForm form = glyphForm(text);
  TextRun& run = runs[{form, layout.cosine, layout.sine}];
  if (run.face == nullptr) {
    run.face = faces.face(form);
    const double h = text.height, c = layout.cosine, s = layout.sine;
    cairo_matrix_init(&run.matrix, h * c, h * s, -h * s, h * c, 0, 0);
  }
  for (const PlacedGlyph& glyph : layout.glyphs) {
    const Point at = turnedPoint(text, layout, glyph.origin);
    run.glyphs.push_back({glyph.byte, at.x, at.y});
    const std::size_t before = run.utf8.size();
    appendUtf8(run.utf8, pcCharacter(glyph.byte));
    run.clusters.push_back({static_cast<int>(run.utf8.size() - before), 1});
  }
}

void showRuns(cairo_t* cr, TextRuns& runs) {
  for (auto& [key, run] : runs) {
    if (run.glyphs.empty()) continue;
    cairo_set_font_face(cr, run.face);
    cairo_set_font_matrix(cr, &run.matrix);
    cairo_show_text_glyphs(cr, run.utf8.data(), static_cast<int>(run.utf8.size()),
                           run.glyphs.data(), static_cast<int>(run.glyphs.size()),
                           run.clusters.data(), static_cast<int>(run.clusters.size()),
                           static_cast<cairo_text_cluster_flags_t>(0));
  }
  runs.clear();
}

// True for a shape drawn as a hairline with round ends, of straight segments alone: a
// line or a polyline without width. A circle is stroked on its own.
bool isHairline(const Shape& shape) {
  if (std::holds_alternative<LineShape>(shape.geometry)) return true;
  const auto* polyline = std::get_if<PolylineShape>(&shape.geometry);
  if (polyline == nullptr) return false;
  for (const PolylineVertex& v : polyline->vertices) {
    if (v.startWidth != 0 || v.endWidth != 0) return false;
  }
  return true;
}

// True for a hairline whose segments all run along x or y. PDF readers (poppler) snap
// such hairlines to whole pixels, but only in a path that holds no other segment and
// no curve, so they are stroked apart from the others.
bool isUpright(const Shape& shape) {
  const auto upright = [](Point a, Point b) { return a.x == b.x || a.y == b.y; };
  if (const auto* line = std::get_if<LineShape>(&shape.geometry)) {
    return upright(line->from, line->to);
  }
  const std::vector<PolylineVertex>& v = std::get<PolylineShape>(shape.geometry).vertices;
  for (std::size_t i = 0; i + 1 < v.size(); ++i) {
    if (!upright(v[i].at, v[i + 1].at)) return false;
  }
  return true;
}

// True when a box, grown by `reach`, misses the page.
bool missesPage(const Box& box, const Box& page, double reach) {
  return !box.empty && (box.maxX < page.minX - reach || box.minX > page.maxX + reach ||
                        box.maxY < page.minY - reach || box.minY > page.maxY + reach);
}

// Draws the page's part of the drawing in millimetres, `unit` device units to one. The
// shapes of one layer share its colour, so its texts of one scaled font are shown in
// one call and, on a page of paths (`paths`: a PDF's, not a picture's, where a path of
// many crossing strokes takes the rasterizer time that grows with their square), its
// hairlines of one line type make one path, stroked once. With textsAsStrokes each
// shape is stroked on its own and each text as its strokes.
void drawPage(cairo_t* cr, const Drawing& drawing, const Box& page, double unit,
              const PageOptions& options, GlyphFaces& faces, bool paths) {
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
  const bool alone = options.textsAsStrokes;
  const std::vector<std::vector<std::size_t>> byLayer = shapesByLayer(drawing);
  // The hairlines of one line type, upright or not, cut to the box: stroked together.
  struct Hairlines {
    const LinetypeDef* linetype;
    bool upright;
    std::vector<std::vector<Point>> runs;
  };
  std::vector<Hairlines> hairlines;
  std::vector<std::vector<Point>> runs;
  TextRuns texts;
  for (std::size_t l = 0; l < drawing.layers.size(); ++l) {
    const Layer& layer = drawing.layers[l];
    setColour(cr, colourOf(layer.colour, options.darkBackground));
    hairlines.clear();
    for (const std::size_t i : byLayer[l]) {
      const Shape& shape = drawing.shapes[i];
      const Box box = shapeBox(shape);
      if (const auto* text = std::get_if<TextShape>(&shape.geometry)) {
        if (options.font == nullptr) {
          // A text's point may lie off its page.
          if (missesPage(box, page, 300)) continue;
          cairo_set_dash(cr, nullptr, 0, 0);
          drawText(cr, *text, options.font, cut);
          continue;
        }
        const TextLayout layout = layoutText(*text, options.font, LayoutDetail::Glyphs);
        Box ink;
        for (const Point& corner : layout.outline) addPoint(ink, corner);
        if (layout.blank || missesPage(ink, page, 1)) continue;
        // A text too small for a font's size, or larger than the box the page's paths
        // are cut to, is drawn as its strokes, cut to the box.
        if (alone || !(text->height >= 1e-3) || !holds(cut, ink)) {
          cairo_set_dash(cr, nullptr, 0, 0);
          drawText(cr, *text, options.font, cut);
        } else {
          addToRun(texts, faces, *text, layout);
        }
        continue;
      }
      // Shapes far off the page are left out.
      if (missesPage(box, page, 1)) continue;
      if (paths && !alone && isHairline(shape)) {
        runs.clear();
        double length = 0;
        if (const auto* line = std::get_if<LineShape>(&shape.geometry)) {
          length = clippedRuns({line->from, line->to}, cut, runs);
        } else {
          std::vector<Point> points;
          for (const PolylineVertex& v : std::get<PolylineShape>(shape.geometry).vertices) {
            points.push_back(v.at);
          }
          length = clippedRuns(points, cut, runs);
        }
        const LinetypeDef* def = dashesOf(drawing, shape, layer, length);
        const bool upright = isUpright(shape);
        std::size_t k = 0;
        while (k < hairlines.size() &&
               (hairlines[k].linetype != def || hairlines[k].upright != upright)) {
          ++k;
        }
        if (k == hairlines.size()) hairlines.push_back({def, upright, {}});
        hairlines[k].runs.insert(hairlines[k].runs.end(), runs.begin(), runs.end());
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
      }
    }
    for (const Hairlines& batch : hairlines) {
      setDashes(cr, drawing, batch.linetype);
      addRuns(cr, batch.runs);
      strokeAt(cr, kHairline);
    }
    showRuns(cr, texts);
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

struct PdfWriter::State {
  SinkWriter writer;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  PageOptions options;
  GlyphFaces faces;
  State(ByteSink& sink, const PageOptions& o) : writer{&sink, std::nullopt}, options(o), faces(o.font) {}
};

PdfWriter::PdfWriter(ByteSink& sink, const PageOptions& options)
    : state_(std::make_unique<State>(sink, options)) {
  state_->surface =
      cairo_pdf_surface_create_for_stream(SinkWriter::write, &state_->writer, 595, 842);
  state_->cr = cairo_create(state_->surface);
}

namespace {

// Stops on a page larger than a PDF page can be.
void refuseLargePdfPage(const Box& page) {
  const double width = page.maxX - page.minX, height = page.maxY - page.minY;
  if (width > kLargestPdfPage || height > kLargestPdfPage) {
    throw PreviewError{"a page of " + wholeNumber(width) + " by " + wholeNumber(height) +
                           " mm is larger than a PDF page can be (" +
                           wholeNumber(kLargestPdfPage) + " mm a side)",
                       0};
  }
}

}  // namespace

PdfWriter::~PdfWriter() {
  if (state_->cr != nullptr) cairo_destroy(state_->cr);
  if (state_->surface != nullptr) cairo_surface_destroy(state_->surface);
}

void PdfWriter::addPage(const Drawing& drawing, const Box& page) {
  constexpr double kPointsPerMm = 72 / 25.4;
  refuseLargePdfPage(page);
  const double width = page.maxX - page.minX, height = page.maxY - page.minY;
  cairo_pdf_surface_set_size(state_->surface, width * kPointsPerMm, height * kPointsPerMm);
  drawPage(state_->cr, drawing, page, kPointsPerMm, state_->options, state_->faces, true);
  cairo_show_page(state_->cr);
  state_->writer.rethrow();
  check(cairo_status(state_->cr), "PDF");
}

void PdfWriter::finish() {
  const cairo_status_t drawn = cairo_status(state_->cr);
  cairo_destroy(state_->cr);
  state_->cr = nullptr;
  cairo_surface_finish(state_->surface);
  const cairo_status_t written = cairo_surface_status(state_->surface);
  cairo_surface_destroy(state_->surface);
  state_->surface = nullptr;
  state_->writer.rethrow();
  check(drawn, "PDF");
  check(written, "PDF");
}

void writePdf(ByteSink& sink, const Drawing& drawing, const std::vector<Box>& pages,
              const PageOptions& options) {
  // Every page is refused before the first is written.
  for (const Box& page : pages) refuseLargePdfPage(page);
  PdfWriter pdf(sink, options);
  for (const Box& page : pages) pdf.addPage(drawing, page);
  pdf.finish();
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
  {
    GlyphFaces faces(options.font);
    drawPage(cr, drawing, page, options.pixelsPerMm, options, faces, false);
  }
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
