// Writes a drawing as DXF group codes.
#include "preview/dxf_writer.h"

#include <cstdio>

#include "preview/number_text.h"
#include "preview/pc_charset.h"

namespace {

// One group: its code right-aligned in three places, then its value, each on a line.
std::string group(int code, const std::string& value) {
  // Code 0 becomes "  0" and code 70 becomes " 70".
  char codeText[8];
  std::snprintf(codeText, sizeof codeText, "%3d", code);
  return std::string(codeText) + "\n" + value + "\n";
}

std::string group(int code, double value) { return group(code, numberText(value)); }

// The type of the argument picks the overload: group(70, 0) writes an integer and group(30, 0.0) a
// real, so the decimal point in a literal matters.
std::string group(int code, int value) { return group(code, std::to_string(value)); }

// The codes of y and z follow from that of x: 10 gives 10, 20 and 30, and 11 gives 11, 21 and 31.
// The drawing is flat, so z is 0.
std::string point(int code, Point at) {
  return group(code, at.x) + group(code + 10, at.y) + group(code + 20, 0.0);
}

// Group 0 must come first, as it starts a new entity. The layer is in upper case to match the name
// dxfLayerEntry writes, and BYLAYER is left out because it is what a reader assumes without group
// 6.
std::string common(const char* kind, const Shape& shape) {
  std::string text = group(0, kind) + group(8, upperCase(shape.layer));
  if (shape.linetype != "BYLAYER") text += group(6, upperCase(shape.linetype));
  return text;
}

// A text of the PC character set in the ANSI_1252 code page; characters it lacks are "?".
std::string ansiText(const std::string& text) {
  std::string out;
  for (char c : text) {
    // Without the cast, a char above 127 could be negative and give a wrong character number.
    const char32_t character = pcCharacter(static_cast<unsigned char>(c));
    // In these two ranges the character's number is also its byte in the code page. From 0x80 to
    // 0x9F the two differ, so that range is not passed through.
    out += character < 128 || (character >= 0xA0 && character <= 0xFF)
               ? static_cast<char>(character)
               : '?';
  }
  return out;
}

// The DXF alignment codes of a justification: horizontal (72) and vertical (73).
std::pair<int, int> alignmentOf(Justification justification) {
  using J = Justification;
  switch (justification) {
    case J::Left:
      return {0, 0};
    case J::Center:
      return {1, 0};
    case J::Right:
      return {2, 0};
    // Middle has a horizontal code of its own, 4, and is not the same as MiddleCenter, which is 1
    // with 2.
    case J::Middle:
      return {4, 0};
    case J::TopLeft:
      return {0, 3};
    case J::TopCenter:
      return {1, 3};
    case J::TopRight:
      return {2, 3};
    case J::MiddleLeft:
      return {0, 2};
    case J::MiddleCenter:
      return {1, 2};
    case J::MiddleRight:
      return {2, 2};
    case J::BottomLeft:
      return {0, 1};
    case J::BottomCenter:
      return {1, 1};
    case J::BottomRight:
      return {2, 1};
  }
  // Reached only by a value that is none of the enumerators.
  return {0, 0};
}

// `count` must equal the number of entries in the ready-made text; it is not checked here.
std::string table(const char* name, int count, const std::string& entries) {
  return group(0, "TABLE") + group(2, name) + group(70, count) + entries + group(0, "ENDTAB");
}

// The limits are points of two coordinates, so their callers leave out z.
std::string headerPoint(const char* name, Point at, bool withZ) {
  return group(9, name) + group(10, at.x) + group(20, at.y) + (withZ ? group(30, 0.0) : "");
}

}  // namespace

std::string dxfEntity(const Shape& shape) {
  if (const auto* line = std::get_if<LineShape>(&shape.geometry)) {
    return common("LINE", shape) + point(10, line->from) + point(11, line->to);
  }
  if (const auto* polyline = std::get_if<PolylineShape>(&shape.geometry)) {
    // Widths are written for all vertices or for none. One vertex with a width is enough to give
    // each of them groups 40 and 41, so the whole list is looked through first.
    bool wide = false;
    for (const PolylineVertex& v : polyline->vertices) {
      wide = wide || v.startWidth != 0 || v.endWidth != 0;
    }
    // Group 66 announces that vertices follow, up to SEQEND. The point is a placeholder, as the
    // places are in the vertices, and 70 with 0 means an open polyline: a closed outline has to
    // repeat its first point.
    std::string text = common("POLYLINE", shape) + group(66, 1) + point(10, {0, 0}) + group(70, 0);
    for (const PolylineVertex& v : polyline->vertices) {
      text += group(0, "VERTEX") + group(8, upperCase(shape.layer)) + point(10, v.at);
      if (wide) text += group(40, v.startWidth) + group(41, v.endWidth);
    }
    return text + group(0, "SEQEND") + group(8, upperCase(shape.layer));
  }
  if (const auto* circle = std::get_if<CircleShape>(&shape.geometry)) {
    return common("CIRCLE", shape) + point(10, circle->centre) + group(40, circle->radius);
  }
  // Text is the last kind left. A new alternative in Shape::geometry needs its own branch above,
  // or std::get throws here.
  const TextShape& text = std::get<TextShape>(shape.geometry);
  std::string out = common("TEXT", shape) + point(10, text.at) + group(40, text.height) +
                    group(1, ansiText(text.text)) + group(50, text.rotation) +
                    group(41, text.widthFactor);
  if (text.obliqueAngle != 0) out += group(51, text.obliqueAngle);
  out += group(7, upperCase(text.style));
  // The flags add up: backwards is 2, upside down 4 and both together 6.
  const int flags = (text.backwards ? 2 : 0) + (text.upsideDown ? 4 : 0);
  if (flags != 0) out += group(71, flags);
  const auto [horizontal, vertical] = alignmentOf(text.justification);
  // Left at the baseline, 0 and 0, is the default and needs no alignment groups. TopRight writes
  // 72 with 2 and 73 with 3, and the same point under 10 and 11.
  if (horizontal != 0 || vertical != 0) {
    // The point of a justified text is its alignment point; the CAD program works out
    // the first point from the text's extents when it reads the file.
    out += group(72, horizontal) + point(11, text.at) + group(73, vertical);
  }
  return out;
}

std::string dxfLinetypeEntry(const LinetypeDef& linetype) {
  // The length of one repeat of the pattern. Gaps are negative and count by their size, so a dash
  // of 12 and a gap of -3 make 15.
  double length = 0;
  for (double element : linetype.pattern) length += element < 0 ? -element : element;
  // 65 is the format's fixed alignment code, the letter A. The count in group 73 must match the 49
  // groups that follow.
  std::string text = group(0, "LTYPE") + group(2, std::string(linetype.name)) + group(70, 0) +
                     group(3, std::string(linetype.description)) + group(72, 65) +
                     group(73, static_cast<int>(linetype.pattern.size())) + group(40, length);
  for (double element : linetype.pattern) text += group(49, element);
  return text;
}

std::string dxfLayerEntry(const Layer& layer) {
  return group(0, "LAYER") + group(2, upperCase(layer.name)) + group(70, 0) +
         group(62, layer.colour) + group(6, upperCase(layer.linetype));
}

std::string dxfStyleEntry(const TextStyle& style) {
  const int flags = (style.backwards ? 2 : 0) + (style.upsideDown ? 4 : 0);
  // Group 40 keeps a height of 0, which leaves the height open, while group 42 is the last height
  // used and gets 2.5 in that case. The flags have the same values as in dxfEntity.
  return group(0, "STYLE") + group(2, upperCase(style.name)) + group(70, 0) +
         group(40, style.height) + group(41, style.widthFactor) + group(50, style.obliqueAngle) +
         group(71, flags) + group(42, style.height > 0 ? style.height : 2.5) +
         group(3, style.font) + group(4, style.bigFont);
}

Box dxfExtents(const std::vector<Shape>& shapes) {
  Box extents;
  for (const Shape& shape : shapes) {
    const Box box = shapeBox(shape);
    addPoint(extents, {box.minX, box.minY});
    addPoint(extents, {box.maxX, box.maxY});
  }
  // A drawing without shapes gets extents of zero size at the origin.
  if (extents.empty) extents = {0, 0, 0, 0, false};
  return extents;
}

// The order is fixed: dxfStart ends with the ENTITIES section open, the entities go into it, and
// dxfEnd closes it. The extents stand in the header, so the shapes are gone through once before
// the first one is written.
void writeDxf(ByteSink& sink, const Drawing& drawing) {
  std::string dxf = dxfStart(drawing, dxfExtents(drawing.shapes));
  // Written out in parts, so that a long drawing's text is never held whole.
  constexpr std::size_t kPart = 1 << 16;
  for (const Shape& shape : drawing.shapes) {
    dxf += dxfEntity(shape);
    // The check follows a whole entity, so a part can be longer than 65536 bytes but does not end
    // inside an entity. What is left after the last shape goes out with the ending.
    if (dxf.size() >= kPart) {
      sink.write(dxf);
      dxf.clear();
    }
  }
  sink.write(dxf + dxfEnd());
}

std::string dxfText(const Drawing& drawing) {
  StringSink sink;
  writeDxf(sink, drawing);
  // A member of a local object is not moved on return by itself, so without std::move the whole
  // text would be copied.
  return std::move(sink.text);
}

// The first ENDSEC closes the ENTITIES section that dxfStart leaves open.
std::string dxfEnd() { return group(0, "ENDSEC") + group(0, "EOF"); }

std::string dxfStart(const Drawing& drawing, const Box& extents) {
  // Without LIMITS in the script, the limits are an A3 sheet lying on its side, 420 by 297.
  const Limits limits = drawing.limits.value_or(Limits{{0, 0}, {420, 297}});

  std::string dxf = group(0, "SECTION") + group(2, "HEADER");
  // AC1009 is the release 12 format, in which a polyline is a POLYLINE with VERTEX entities, as
  // dxfEntity writes it.
  dxf += group(9, "$ACADVER") + group(1, "AC1009");
  // Must agree with the bytes that ansiText makes.
  dxf += group(9, "$DWGCODEPAGE") + group(3, "ANSI_1252");
  dxf += headerPoint("$INSBASE", {0, 0}, true);
  dxf += headerPoint("$EXTMIN", {extents.minX, extents.minY}, true);
  dxf += headerPoint("$EXTMAX", {extents.maxX, extents.maxY}, true);
  dxf += headerPoint("$LIMMIN", limits.lower, false);
  dxf += headerPoint("$LIMMAX", limits.upper, false);
  dxf += group(9, "$LTSCALE") + group(40, drawing.ltscale);
  dxf += group(9, "$INSUNITS") + group(70, 4);  // millimetres
  dxf += group(0, "ENDSEC");

  std::vector<std::string> linetypeNames = {"CONTINUOUS"};
  // Keeps the order of first use and drops repeats. Names are compared in upper case, so "Dashed"
  // and "DASHED" give one entry.
  auto useLinetype = [&linetypeNames](const std::string& name) {
    const std::string upper = upperCase(name);
    for (const std::string& used : linetypeNames) {
      if (used == upper) return;
    }
    linetypeNames.push_back(upper);
  };
  for (const std::string& name : drawing.linetypes) useLinetype(name);
  for (const Layer& layer : drawing.layers) useLinetype(layer.linetype);
  std::string linetypes;
  int linetypeCount = 0;
  for (const std::string& name : linetypeNames) {
    // A name that findLinetype does not know gets no entry. The entries are therefore counted
    // apart, as the number of names could be higher than the count the table must state.
    if (const LinetypeDef* def = findLinetype(name)) {
      linetypes += dxfLinetypeEntry(*def);
      ++linetypeCount;
    }
  }
  std::string layers;
  for (const Layer& layer : drawing.layers) layers += dxfLayerEntry(layer);
  std::string styles;
  for (const TextStyle& style : drawing.styles) styles += dxfStyleEntry(style);
  // Line types come before the layers that refer to them by name.
  dxf += group(0, "SECTION") + group(2, "TABLES");
  dxf += table("LTYPE", linetypeCount, linetypes);
  dxf += table("LAYER", static_cast<int>(drawing.layers.size()), layers);
  dxf += table("STYLE", static_cast<int>(drawing.styles.size()), styles);
  dxf += group(0, "ENDSEC");

  dxf += group(0, "SECTION") + group(2, "ENTITIES");
  return dxf;
}
