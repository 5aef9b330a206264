// Writes a drawing as SVG.
#include "preview/svg_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "preview/colours.h"
#include "preview/linetypes.h"
#include "preview/number_text.h"
#include "preview/pc_charset.h"
#include "preview/sheets.h"
#include "preview/text_layout.h"

namespace {

// SVG's y axis points down while the drawing's points up, so y is negated on its way out and the
// rest of the geometry stays in drawing coordinates. A point at y 30 is written as -30. The append
// functions below negate y themselves, as they do not go through this helper.
std::string svgY(double y) { return numberText(-y); }

// The result starts with a space, so attributes can be joined directly after an element's name or
// after each other. The value is written as it is: text from the drawing has to go through xmlText
// first.
std::string attribute(const char* name, const std::string& value) {
  return std::string(" ") + name + "=\"" + value + "\"";
}

// The layer's group id: its name where that is a valid id, made unique.
std::string groupId(const std::string& name, std::set<std::string>& used,
                    const std::string& prefix) {
  // The prefix also gives a layer whose name starts with a digit an id that starts with a letter.
  std::string id = prefix;
  for (char c : name) {
    const bool plain = std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    id += plain ? c : '_';
  }
  std::string unique = id;
  // Two names can become equal once their characters are replaced: with the prefix "layer-", "A B"
  // and "A_B" both give "layer-A_B", and the second one met becomes "layer-A_B-2". The set is
  // shared by the whole document, so the order of calls decides which one gets the number.
  for (int n = 2; used.count(unique) > 0; ++n) unique = id + "-" + std::to_string(n);
  used.insert(unique);
  return unique;
}

// Gives the complete attribute with its leading space, or an empty string for a solid line, so
// callers append it without a test. An unknown line type is drawn solid too.
std::string dashAttribute(const Drawing& drawing, const Shape& shape, const Layer& layer) {
  const LinetypeDef* def = findLinetype(effectiveLinetype(shape, &layer));
  if (def == nullptr || def->pattern.empty()) return "";
  return attribute("stroke-dasharray", dashArray(def->pattern, drawing.ltscale));
}

std::string lineElement(Point a, Point b, const std::string& extra) {
  return "<line" + attribute("x1", numberText(a.x)) + attribute("y1", svgY(a.y)) +
         attribute("x2", numberText(b.x)) + attribute("y2", svgY(b.y)) + extra + "/>\n";
}

// A width of 0 writes nothing, so the shape inherits the hairline and the round caps of its
// layer's group. A real width needs butt caps, since round ones would lengthen the line by half
// its width at both ends.
std::string widthAttributes(double width) {
  if (width <= 0) return "";
  return attribute("stroke-width", numberText(width)) + attribute("stroke-linecap", "butt") +
         attribute("stroke-linejoin", "miter");
}

// Needs at least one vertex, because the uniform branch reads v[0]. The colour is used for the
// tapered segments alone; everything else takes its stroke from the layer's group.
std::string polylineElements(const PolylineShape& polyline, const std::string& dashes,
                             const std::string& colour) {
  const std::vector<PolylineVertex>& v = polyline.vertices;
  bool uniform = true;
  for (std::size_t i = 0; i + 1 < v.size(); ++i) {
    // A vertex's widths belong to the segment that starts there, so the loop stops before the last
    // vertex, whose widths are not looked at.
    uniform = uniform && v[i].startWidth == v[0].startWidth && v[i].endWidth == v[0].startWidth;
  }
  // A single path keeps the mitred joins at the corners and lets the dash pattern run on round
  // them; separate segments would start the pattern afresh at each vertex.
  if (uniform) {
    std::string d;
    for (std::size_t i = 0; i < v.size(); ++i) {
      d += (i == 0 ? "M" : " L") + numberText(v[i].at.x) + " " + svgY(v[i].at.y);
    }
    return "<path" + attribute("d", d) + widthAttributes(v[0].startWidth) + dashes + "/>\n";
  }
  // Segments of different widths: each on its own, a tapered one as a filled outline.
  std::string out;
  for (std::size_t i = 0; i + 1 < v.size(); ++i) {
    const Point a = v[i].at, b = v[i + 1].at;
    if (v[i].startWidth == v[i].endWidth) {
      out += lineElement(a, b, widthAttributes(v[i].startWidth) + dashes);
      continue;
    }
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    // A segment without length has no direction, and the normal below would divide by zero.
    if (length == 0) continue;
    // The unit normal, to the left of the way from a to b. The corners lie half a width along it
    // on either side: from (0,0) to (10,0), with widths 2 and 0, they are (0,1), (10,0), (10,0)
    // and (0,-1), a triangle.
    const double nx = -(b.y - a.y) / length, ny = (b.x - a.x) / length;
    const double ha = v[i].startWidth / 2, hb = v[i].endWidth / 2;
    const Point corners[] = {{a.x + nx * ha, a.y + ny * ha},
                             {b.x + nx * hb, b.y + ny * hb},
                             {b.x - nx * hb, b.y - ny * hb},
                             {a.x - nx * ha, a.y - ny * ha}};
    std::string points;
    for (const Point& p : corners) {
      if (!points.empty()) points += ' ';
      points += numberText(p.x) + "," + svgY(p.y);
    }
    // The outline already contains the width, so the stroke inherited from the layer is switched
    // off; it would make the segment thicker by a hairline.
    out += "<polygon" + attribute("points", points) + attribute("fill", colour) +
           attribute("stroke", "none") + "/>\n";
  }
  return out;
}

// Used when there is no stroke font. The viewer's own font sets the length of the text, so
// justification along it is left to text-anchor instead of being computed here.
std::string textElement(const TextShape& text, const std::string& colour) {
  using J = Justification;
  const J j = text.justification;
  const char* anchor = "start";
  if (j == J::Center || j == J::Middle || j == J::TopCenter || j == J::MiddleCenter ||
      j == J::BottomCenter) {
    anchor = "middle";
  } else if (j == J::Right || j == J::TopRight || j == J::MiddleRight || j == J::BottomRight) {
    anchor = "end";
  }
  // How far the baseline lies below the text's point, in the text's own direction.
  double baseline = 0;
  // This offset becomes the element's y attribute, which is measured before the transform and with
  // y down. A positive value therefore puts the baseline below the point: a top-justified text of
  // height 5 gets y 5 and hangs from its point.
  if (j == J::TopLeft || j == J::TopCenter || j == J::TopRight) baseline = text.height;
  if (j == J::Middle || j == J::MiddleLeft || j == J::MiddleCenter || j == J::MiddleRight) {
    baseline = text.height / 2;
  }
  if (j == J::BottomLeft || j == J::BottomCenter || j == J::BottomRight) {
    baseline = -text.height / 3;  // the descenders stand on the point
  }
  // SVG applies the list from right to left: mirrors and width factor first, then the slant, the
  // turn and last the move to the text's point. The order of these appends matters. Both angles
  // are negated because y points down.
  std::string transform = "translate(" + numberText(text.at.x) + " " + svgY(text.at.y) + ")";
  if (text.rotation != 0) transform += " rotate(" + numberText(-text.rotation) + ")";
  if (text.obliqueAngle != 0) transform += " skewX(" + numberText(-text.obliqueAngle) + ")";
  const double sx = text.widthFactor * (text.backwards ? -1 : 1);
  const double sy = text.upsideDown ? -1 : 1;
  // CAD heights measure capitals, but font-size measures the whole font, hence the division below:
  // height 3.6 gives font size 5.
  if (sx != 1 || sy != 1) transform += " scale(" + numberText(sx) + " " + numberText(sy) + ")";
  return "<text" + attribute("transform", transform) +
         (baseline != 0 ? attribute("y", numberText(baseline)) : "") +
         attribute("font-size", numberText(text.height / kCapHeight)) +
         attribute("text-anchor", anchor) + attribute("fill", colour) +
         attribute("stroke", "none") + " xml:space=\"preserve\">" + xmlText(text.text) +
         "</text>\n";
}

// A text drawn in the stroke font: one path of its strokes.
std::string strokeTextElement(const TextShape& text, const StrokeFont& font) {
  const TextLayout layout = layoutText(text, &font);
  std::string path = "<path d=\"";
  const std::size_t start = path.size();
  const auto addPoint = [&](const char* command, Point p) {
    // Each command comes with a leading space as separator; the first one in the path skips it by
    // starting at its second character.
    path += path.size() == start ? command + 1 : command;
    appendNumber(path, p.x);
    path += ' ';
    appendNumber(path, -p.y);
  };
  for (const std::vector<Point>& stroke : layout.strokes) {
    for (std::size_t i = 0; i < stroke.size(); ++i) addPoint(i == 0 ? " M" : " L", stroke[i]);
    // A stroke of one point is a dot. The line back to the same point has no length, but the round
    // caps inherited from the layer's group make it visible.
    if (stroke.size() == 1) addPoint(" L", stroke[0]);
  }
  if (path.size() == start) return "";
  path += '"';
  path += attribute("stroke-linejoin", "round");
  path += "><title>";
  path += xmlText(text.text);
  path += "</title></path>\n";
  return path;
}

// Both the definitions and their uses go through this test, so a glyph left out of the defs is
// never referred to by a text.
bool inked(const Glyph* glyph) { return glyph != nullptr && !glyph->strokes.empty(); }

// The id of a glyph's definition: its form's number and its byte.
void appendGlyphId(std::string& out, int form, unsigned char byte) {
  // Definition and use must build the same id, so both call this function. Byte 0x48 in form 0
  // gives "g0-48"; the byte always takes two digits.
  static const char hex[] = "0123456789abcdef";
  out += 'g';
  out += std::to_string(form);
  out += '-';
  out += hex[byte >> 4];
  out += hex[byte & 15];
}

// A text drawn in the stroke font: a group at its first glyph's origin, turned with the
// text, that uses the definition of each of its glyphs at the glyph's place along it.
void appendGlyphText(std::string& out, const TextShape& text, const StrokeFont& font,
                     const SvgGlyphs& glyphs) {
  const TextLayout layout = layoutText(text, &font, LayoutDetail::Glyphs);
  const PlacedGlyph* first = nullptr;
  for (const PlacedGlyph& glyph : layout.glyphs) {
    if (first == nullptr && inked(glyph.glyph)) first = &glyph;
  }
  // A text of blanks, or of glyphs without strokes, leaves no group and no title behind.
  if (first == nullptr) return;
  // The text must have been passed to noteGlyphs before the SvgGlyphs was built; otherwise its
  // form has no number and the ids below name no definition.
  const int form = glyphs.formNumber(glyphForm(text));
  // The glyphs of a text share their origins' offset across it.
  const Point origin = turnedPoint(text, layout, first->origin);
  const double c = layout.cosine, s = layout.sine;
  if (c == 1 && s == 0) {
    out += "<g transform=\"translate(";
  } else {
    out += "<g transform=\"matrix(";
    // The drawing's counterclockwise turn, written for a y axis that points down. For a text
    // turned 90 degrees the entries are 0 -1 1 0, which sends the text's direction to (0,-1),
    // upwards in the picture.
    for (const double entry : {c, -s, s, c}) {
      appendNumber(out, entry);
      out += ' ';
    }
  }
  appendNumber(out, origin.x);
  out += ' ';
  appendNumber(out, -origin.y);
  out += ")\"><title>";
  out += xmlText(text.text);
  out += "</title>";
  for (const PlacedGlyph& glyph : layout.glyphs) {
    if (!inked(glyph.glyph)) continue;
    out += "<use xlink:href=\"#";
    appendGlyphId(out, form, glyph.byte);
    out += '"';
    // The group already stands at the first inked glyph, so places are relative to it. Only the
    // turn is in the group: height, width factor, slant and mirrors are in the definitions, and
    // the origins include the width factor and mirror, so the distance is negative for a backwards
    // text.
    const double along = glyph.origin.x - first->origin.x;
    if (std::fabs(along) >= 1e-9) {
      out += " x=\"";
      appendNumber(out, along);
      out += '"';
    }
    out += "/>";
  }
  out += "</g>\n";
}

// `dashes` is a finished attribute with its leading space, or empty.
void appendLine(std::string& out, const LineShape& line, const std::string& dashes) {
  out += "<line x1=\"";
  appendNumber(out, line.from.x);
  out += "\" y1=\"";
  appendNumber(out, -line.from.y);
  out += "\" x2=\"";
  appendNumber(out, line.to.x);
  out += "\" y2=\"";
  appendNumber(out, -line.to.y);
  out += '"';
  out += dashes;
  out += "/>\n";
}

}  // namespace

std::string dashArray(const std::vector<double>& pattern, double ltscale) {
  std::vector<double> turns;  // dash, gap, dash, gap, ...
  for (double element : pattern) {
    const bool dash = element >= 0;
    // Even places hold dashes and odd places gaps. When an element does not fit the next place, a
    // 0 is put in first, so a pattern that starts with a gap gets a dash of length 0 before it,
    // and two dashes in a row get a gap of 0.
    if (dash != (turns.size() % 2 == 0)) turns.push_back(0);
    turns.push_back(std::fabs(element) * ltscale);
  }
  // SVG repeats a list of odd length, which would swap dashes and gaps the second time round. {12,
  // -3, 5} becomes "12 3 5 0".
  if (turns.size() % 2 == 1) turns.push_back(0);
  std::string text;
  for (double turn : turns) {
    if (!text.empty()) text += ' ';
    text += numberText(turn);
  }
  return text;
}

std::string xmlText(const std::string& text) {
  std::string out;
  for (char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (c == '"') {
      // Attribute values are written between double quotes, so this quote has to be escaped; the
      // single quote may stay.
      out += "&quot;";
    } else if (byte >= 128) {
      char ref[16];
      // A numeric reference keeps the output plain ASCII whatever the character is.
      std::snprintf(ref, sizeof ref, "&#x%X;", static_cast<unsigned>(pcCharacter(byte)));
      out += ref;
    } else if (byte < 32 && c != '\t') {
      // XML 1.0 does not allow most control characters, even as references, so they become the
      // replacement character. Line breaks are replaced too; a tab stays.
      out += "&#xFFFD;";
    } else {
      out += c;
    }
  }
  return out;
}

// Has to skip the same blanks as layoutText, which places no glyph for them. The form is looked up
// at the first other character, so a text of blanks adds no form; the pointer stays good because
// map entries do not move.
void noteGlyphs(GlyphUse& use, const TextShape& text) {
  std::bitset<256>* bytes = nullptr;
  for (char c : text.text) {
    if (c == ' ' || c == '\t') continue;
    if (bytes == nullptr) bytes = &use[glyphForm(text)];
    bytes->set(static_cast<unsigned char>(c));
  }
}

// Without a font nothing is defined and formNumber gives -1 for every form.
SvgGlyphs::SvgGlyphs(const GlyphUse& use, const StrokeFont* font) {
  if (font == nullptr) return;
  for (const auto& entry : use) {
    // Named, not bound: a lambda may not capture a structured binding in C++20.
    const auto& form = entry.first;
    const auto& bytes = entry.second;
    // Forms are numbered from 0 in the map's order, so the same use gives the same ids again.
    const int number = static_cast<int>(forms_.size());
    forms_.emplace(form, number);
    for (int byte = 0; byte < 256; ++byte) {
      if (!bytes[byte]) continue;
      const Glyph* glyph = pcGlyph(*font, static_cast<unsigned char>(byte));
      if (!inked(glyph)) continue;
      std::string d;
      const auto addPoint = [&](char command, Point q) {
        // Size, width factor, slant and mirrors are worked into the path here. The turn is not, so
        // texts at different angles share a definition.
        const Point p = formPoint(form, q);
        if (!d.empty()) d += ' ';
        d += command;
        appendNumber(d, p.x);
        d += ' ';
        appendNumber(d, -p.y);
      };
      for (const std::vector<Point>& stroke : glyph->strokes) {
        for (std::size_t i = 0; i < stroke.size(); ++i) addPoint(i == 0 ? 'M' : 'L', stroke[i]);
        if (stroke.size() == 1) addPoint('L', stroke[0]);  // a dot
      }
      defs_ += "<path id=\"";
      appendGlyphId(defs_, number, static_cast<unsigned char>(byte));
      defs_ += "\" d=\"" + d + "\" stroke-linejoin=\"round\"/>\n";
    }
  }
  // The wrapper is added only round actual paths, so a picture without stroke glyphs gets no empty
  // element.
  if (!defs_.empty()) defs_ = "<defs>\n" + defs_ + "</defs>\n";
}

int SvgGlyphs::formNumber(const GlyphForm& form) const {
  const auto found = forms_.find(form);
  return found == forms_.end() ? -1 : found->second;
}

Box svgView(const SvgOptions& options, const Box& whole) {
  Box view = options.view.value_or(whole);
  // An empty drawing, or an empty view, still needs a page of some size.
  if (view.empty) view = {0, 0, 420, 297, false};
  // A view that was asked for is kept exactly. Otherwise the box is cut to the bounds first and
  // widened afterwards, so the margin may reach past them: a drawing from 0 to 420 with bounds
  // from 0 to 400 gives -10 to 410.
  if (!options.view) {
    if (options.bounds) {
      view.minX = std::max(view.minX, options.bounds->minX);
      view.minY = std::max(view.minY, options.bounds->minY);
      view.maxX = std::min(view.maxX, options.bounds->maxX);
      view.maxY = std::min(view.maxY, options.bounds->maxY);
    }
    // Room for the texts, which count by their points alone.
    view.minX -= 10, view.minY -= 10, view.maxX += 10, view.maxY += 10;
  }
  return view;
}

// Width and height are the same numbers in mm and in the viewBox, which makes one unit of the
// picture one millimetre. With y negated the top edge is -maxY: a box from (0,0) to (420,297)
// gives the viewBox "0 -297 420 297".
std::string svgStart(const Box& view, const SvgOptions& options, const SvgGlyphs& glyphs) {
  const std::string width = numberText(view.maxX - view.minX);
  const std::string height = numberText(view.maxY - view.minY);
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg +=
      "<svg xmlns=\"http://www.w3.org/2000/svg\" "
      "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
      "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\"" +
      attribute("width", width + "mm") + attribute("height", height + "mm") +
      attribute("viewBox",
                numberText(view.minX) + " " + svgY(view.maxY) + " " + width + " " + height) +
      attribute("font-family", "sans-serif") + ">\n";
  // The background comes before the groups because SVG paints in document order; later it would
  // cover the drawing.
  svg += "<rect" + attribute("x", numberText(view.minX)) + attribute("y", svgY(view.maxY)) +
         attribute("width", width) + attribute("height", height) +
         attribute("fill", options.darkBackground ? "#000000" : "#ffffff") + "/>\n";
  svg += glyphs.defs();
  return svg;
}

void writeSvgGroups(ByteSink& sink, const Drawing& drawing, const SvgOptions& options,
                    const SvgGlyphs& glyphs, std::optional<int> sheet,
                    std::set<std::string>& ids) {
  // Written out in parts, so that a long drawing's text is never held whole.
  constexpr std::size_t kPart = 1 << 16;
  std::string svg;
  // Each sheet repeats the layers, so the sheet's name goes into their ids: "layer-" alone, or
  // "sheet-2-layer-" within sheet 2.
  std::string prefix = "layer-";
  if (sheet) {
    const std::string name = "sheet-" + std::to_string(*sheet);
    prefix = name + "-layer-";
    svg += "<g" + attribute("id", groupId(name, ids, "")) +
           attribute("inkscape:groupmode", "layer") +
           attribute("inkscape:label", "sheet " + std::to_string(*sheet)) + ">\n";
  }
  const std::vector<std::vector<std::size_t>> byLayer = shapesByLayer(drawing);
  for (std::size_t l = 0; l < drawing.layers.size(); ++l) {
    const Layer& layer = drawing.layers[l];
    const std::string colour = hexColour(colourOf(layer.colour, options.darkBackground));
    // Shapes inherit stroke, width, caps and the missing fill from this group; the elements below
    // write only what differs. A layer without shapes gets its group as well.
    svg += "<g" + attribute("id", groupId(layer.name, ids, prefix)) +
           attribute("inkscape:groupmode", "layer") +
           attribute("inkscape:label", xmlText(layer.name)) + attribute("stroke", colour) +
           attribute("fill", "none") + attribute("stroke-width", numberText(kHairline)) +
           attribute("stroke-linecap", "round") + ">\n";
    // The dashes of the shapes' own line types, and of the layer's.
    std::map<std::string, std::string> dashes;
    for (const std::size_t i : byLayer[l]) {
      const Shape& shape = drawing.shapes[i];
      // The attribute is worked out once for each line type name met in this layer. The map starts
      // empty for the next layer, as the layer has a say in the result.
      auto found = dashes.find(shape.linetype);
      if (found == dashes.end()) {
        found = dashes.emplace(shape.linetype, dashAttribute(drawing, shape, layer)).first;
      }
      if (const auto* line = std::get_if<LineShape>(&shape.geometry)) {
        appendLine(svg, *line, found->second);
      } else if (const auto* polyline = std::get_if<PolylineShape>(&shape.geometry)) {
        svg += polylineElements(*polyline, found->second, colour);
      } else if (const auto* circle = std::get_if<CircleShape>(&shape.geometry)) {
        svg += "<circle" + attribute("cx", numberText(circle->centre.x)) +
               attribute("cy", svgY(circle->centre.y)) +
               attribute("r", numberText(circle->radius)) + found->second + "/>\n";
      } else if (const auto* text = std::get_if<TextShape>(&shape.geometry)) {
        if (options.font == nullptr) {
          svg += textElement(*text, colour);
        } else if (options.textsAsStrokes) {
          svg += strokeTextElement(*text, *options.font);
        } else {
          appendGlyphText(svg, *text, *options.font, glyphs);
        }
      }
      // Checked after each shape, so a part may exceed the limit by one shape's text. The rest
      // goes out after the last group is closed.
      if (svg.size() >= kPart) {
        sink.write(svg);
        svg.clear();
      }
    }
    svg += "</g>\n";
  }
  if (sheet) svg += "</g>\n";
  sink.write(svg);
}

void writeSvg(ByteSink& sink, const Drawing& drawing, const SvgOptions& options) {
  // The definitions stand at the start of the document, so the glyphs of all texts are collected
  // before anything is written, and before the shapes are divided among sheets.
  GlyphUse use;
  for (const Shape& shape : drawing.shapes) {
    if (const auto* text = std::get_if<TextShape>(&shape.geometry)) noteGlyphs(use, *text);
  }
  // Texts drawn as strokes carry their own paths, so no definitions are made for them.
  const SvgGlyphs glyphs(use, options.textsAsStrokes ? nullptr : options.font);
  sink.write(svgStart(svgView(options, drawingBox(drawing)), options, glyphs));
  std::set<std::string> ids;
  const std::vector<Sheet> sheets = findSheets(drawing);
  // A given sheet number takes all shapes without dividing them, even when the drawing has several
  // frames.
  if (options.sheet || sheets.empty()) {
    writeSvgGroups(sink, drawing, options, glyphs, options.sheet, ids);
  } else {
    // Each sheet's group holds the shapes that start in its band.
    std::vector<std::vector<std::size_t>> bands(sheets.size());
    // One object serves the whole loop and sees each shape once, in drawing order; the bands keep
    // that order, which decides what is painted over what.
    ShapeStarts starts;
    for (std::size_t i = 0; i < drawing.shapes.size(); ++i) {
      bands[sheetAt(sheets, starts.next(drawing.shapes[i]).y)].push_back(i);
    }
    // Carries just the layers, LTSCALE and one sheet's shapes, so writeSvgGroups must not depend
    // on other fields of a Drawing.
    Drawing part;
    part.layers = drawing.layers;
    part.ltscale = drawing.ltscale;
    for (std::size_t k = 0; k < sheets.size(); ++k) {
      part.shapes.clear();
      for (const std::size_t i : bands[k]) part.shapes.push_back(drawing.shapes[i]);
      writeSvgGroups(sink, part, options, glyphs, sheets[k].number, ids);
    }
  }
  sink.write(svgEnd());
}

std::string svgText(const Drawing& drawing, const SvgOptions& options) {
  StringSink sink;
  writeSvg(sink, drawing, options);
  // A member of a local is not moved by a plain return, so the move saves a copy of the whole
  // document.
  return std::move(sink.text);
}
